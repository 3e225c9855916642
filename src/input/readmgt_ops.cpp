// Management operation schedule of one HRU: from line 31 of its management file, rotation year
// by rotation year, the dated or heat-unit-triggered operations (planting, irrigation,
// fertiliser, pesticide, harvest, tillage, kill, grazing, automatic irrigation and
// fertilisation, street sweeping, release and impound, continuous fertiliser and pesticide)
// into the (rotation year, slot, HRU) schedule tables that the land phase fires day by day.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "common/error.h"
#include "common/text.h"
#include "common/units.h"
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/input_lines.h"
#include "state/parm.h"

namespace kavo {
namespace {

// The operation line being stored, for messages.
struct Where {
  const std::string& file;
  int line;
};

// Days of the months of a year that is not a leap year.
constexpr int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The date and amount of an operation line. A day beyond its month is kept (it gives a later
// day of the year, as the calendar counts on) and warned; a negative day, and a negative
// amount of water, fertiliser or pesticide, cannot be meant.
void check_date_and_amount(const OperationLine& op, const Where& at) {
  if (op.day < 0)
    throw InputError(at.file, at.line, std::to_string(op.day), "a day of 0 to 31 in columns 5-6");
  if (op.month >= 1 && op.day > kMonthDays[op.month - 1])
    warn(at.file, at.line,
         "day " + std::to_string(op.day) + " of month " + std::to_string(op.month) +
             " is beyond the month: taken as day " +
             std::to_string(jdt(parm.ndays, op.day, op.month)) + " of the year");
  const char* amount = nullptr;
  switch (op.code) {
    case 2:
      amount = "an irrigation depth [mm] of 0 or more";
      break;
    case 3:
    case 14:
      amount = "a fertiliser amount [kg/ha] of 0 or more";
      break;
    case 4:
    case 15:
      amount = "a pesticide amount [kg/ha] of 0 or more";
      break;
    default:
      break;
  }
  if (amount != nullptr && op.r4 < 0.0f)
    throw InputError(at.file, at.line, show(op.r4), std::string(amount) + " in columns 32-43");
}

// An amount or rate of an operation line (columns `columns`) that cannot be negative.
void check_amount(const Where& at, float v, const char* what, const char* columns) {
  if (v >= 0.0f) return;
  throw InputError(at.file, at.line, show(v),
                   std::string(what) + " of 0 or more in columns " + columns);
}

// A value of an operation line that the model replaces by `becomes` at 0 or below: a negative
// one cannot be meant and is warned.
void warn_negative(const Where& at, float v, const char* what, const char* columns,
                   const char* becomes) {
  if (v >= 0.0f) return;
  warn(at.file, at.line,
       std::string(what) + " " + show(v) + " in columns " + columns + " is negative: taken as " +
           becomes);
}

// A fraction or efficiency of an operation line that the model replaces by `becomes` at 0 or
// below: above 1 it ends the run, negative it is warned.
void check_fraction(const Where& at, float v, const char* what, const char* columns,
                    const char* becomes) {
  if (v > 1.0f)
    throw InputError(
        at.file, at.line, show(v),
        std::string(what) + " of at most 1 (0 or less for " + becomes + ") in columns " + columns);
  warn_negative(at, v, what, columns, becomes);
}

// A database record number must name one of the database's records, 1 to the largest number.
void check_record(const Where& at, int32_t number, int32_t largest, const char* what,
                  const char* columns) {
  if (number >= 1 && number <= largest) return;
  throw InputError(at.file, at.line, std::to_string(number),
                   std::string("a ") + what + " number of the " + what + " database (1 to " +
                       std::to_string(largest) + ") in columns " + columns);
}

// The slot an operation takes must lie within the extent that the count pass gave its table.
void check_slot(const Where& at, int32_t slot, int32_t extent, const char* kind, int32_t year) {
  if (slot <= extent) return;
  throw InputError(at.file, at.line,
                   std::string("a ") + kind + " operation needing slot " + std::to_string(slot),
                   "at most " + std::to_string(extent) + " " + kind + " slots in rotation year " +
                       std::to_string(year) + " (the extent counted at start-up)");
}

// A grazing or continuous-application period must last at least one day, or it never ends.
void check_length(const Where& at, int32_t days, const char* what, const char* columns) {
  if (days >= 1) return;
  throw InputError(at.file, at.line, std::to_string(days),
                   std::string("a ") + what + " length of at least 1 day in columns " + columns);
}

// Gives pesticide number p its slot in the table of pesticides in use, unless it has one.
void register_pesticide(const Where& at, int32_t p, const char* columns) {
  check_record(at, p, parm.nope.extent(1), "pesticide", columns);
  const int32_t last = std::min(parm.npmx, parm.npno.extent(1));
  for (int32_t k = 1; k <= last; ++k) {
    if (parm.npno(k) == p) return;
  }
  if (parm.npmx > parm.npno.extent(1)) {
    throw InputError(at.file, at.line, std::to_string(p),
                     "one of the " + std::to_string(parm.npno.extent(1) - 1) +
                         " pesticides in use counted at start-up");
  }
  parm.npno(parm.npmx) = p;
  parm.nope(p) = parm.npmx;
  parm.npmx += 1;
}

// Under input-error sampling (iclb 9) the amount just stored is perturbed by the HRU's bias b
// and spread s [%] of its input kind: amount x (1 + (b + s x psamp) / 100).
void sample_amount(float& amount, const decltype(parm.stpfrt)& error, int32_t j) {
  if (parm.iclb != 9) return;
  pinuesamp(parm.psamp, parm.isamp(6));
  amount = static_cast<float>(amount * (1.0 + (error(j, 1) + error(j, 2) * parm.psamp) / 100.0));
}

// A heat-unit trigger is stored only when the line gives one; otherwise the slot keeps its
// start value, which is never reached.
void store_trigger(float& slot, float h) {
  if (h > 0.0f) slot = h;
}

// Expected N removed with the yield of plant p [kg N/ha].
float expected_yield_n(int32_t p) {
  return parm.bio_e(p) * parm.cnyld(p) * (parm.hvsti(p) >= 1.0f ? 1000.0f : 350.0f);
}

// Ordinals of the operations within the rotation year being read.
struct Ordinals {
  int32_t crop = 1;  // current crop slot
  int32_t irr = 0, fert = 0, pest = 0, till = 0, cut = 0, graz = 0;
  int32_t air = 1;  // automatic irrigation: the settings stand one slot after the date
  int32_t afert = 0, sweep = 0, release = 0, cfert = 0, cpest = 0;
};

// Where the reading of one HRU's schedule stands: the HRU j and rotation year y, the ordinals
// of the year's operations, the plant carried from line to line, and the slot extents of the
// tables (the management reader has checked that they hold nrot + 1 rotation years).
struct Schedule {
  int32_t j = 0;
  int32_t y = 1;
  Ordinals n;
  bool growing = false;    // a plant is growing
  int32_t last_plant = 0;  // plant planted last
  int32_t m = 0;           // harvest-and-kill count of the year
  int32_t crops = parm.idplt.extent(2);
  int32_t apps = parm.cnop.extent(2);
  int32_t grazings = parm.igraz.extent(2);
  int32_t cuts = parm.ihvo.extent(2);
};

// The operation line being stored, with its date (a day of a non-leap year) and its heat-unit
// fraction.
struct Line {
  const OperationLine& op;
  const Where& at;
  int32_t date;
  float h;
};

// The slot of the next operation of a kind in the rotation year: the kind's ordinal advanced
// and checked against the extent of the kind's tables.
int32_t next_slot(const Schedule& s, const Line& l, int32_t& ordinal, int32_t extent,
                  const char* kind) {
  const int32_t k = ++ordinal;
  check_slot(l.at, k, extent, kind, s.y);
  return k;
}

// The line's date and heat-unit trigger into slot k of the operation's date and trigger tables.
template <class Dates, class Triggers>
void store_date(const Schedule& s, const Line& l, int32_t k, Dates& dates, Triggers& triggers) {
  dates(s.y, k, s.j) = l.date;
  store_trigger(triggers(s.y, k, s.j), l.h);
}

// 4. End of rotation year: the plant is carried into the next year.
void end_of_year(Schedule& s, const Line&) {
  const int32_t y = s.y, j = s.j;
  parm.idplt(y + 1, 1, j) = s.last_plant;
  if (parm.idplt(y, 1, j) == 0) parm.idplt(y, 1, j) = s.last_plant;
  if (parm.phu_plt(y, 1, j) == 0.0f) parm.phu_plt(y, 1, j) = parm.phu_plt(y, 2, j);
  s.m = s.growing ? 0 : 1;
}

// Planting: begins the growing season of the plant in the next crop slot.
void plant(Schedule& s, const Line& l) {
  const OperationLine& op = l.op;
  const int32_t y = s.y, j = s.j;
  const int32_t c = ++s.n.crop;
  check_slot(l.at, c + 1, s.crops, "crop", y);
  check_record(l.at, op.i1, parm.bio_e.extent(1), "plant", "20-23");
  warn_negative(l.at, op.r4, "the heat units to maturity", "32-43", "1700");
  check_amount(l.at, op.r5, "a leaf area index at planting [m2/m2]", "45-50");
  check_amount(l.at, op.r6, "a biomass at planting [kg/ha]", "52-62");
  // heat units to maturity [deg C days]: below 700 taken as 1700, at most 3500
  float phu = op.r4 < 700.0f ? 1700.0f : op.r4;
  phu = std::min(phu, 3500.0f);
  parm.idplt(y, c, j) = op.i1;
  parm.idplt(y, c + 1, j) = op.i1;
  parm.iplant(y, c, j) = l.date;
  parm.phu_plt(y, c, j) = phu;
  parm.phu_plt(y, c + 1, j) = phu;
  store_trigger(parm.phup(y, c, j), l.h > 0.5f ? 0.15f : l.h);
  parm.lai_init(y, c, j) = op.r5;
  parm.bio_init(y, c, j) = op.r6;  // [kg/ha]
  parm.hi_targ(y, c, j) = op.r7;
  parm.bio_targ(y, c, j) = op.r8 * 1000.0f;  // [t/ha] to [kg/ha]
  parm.cnop_plt(y, c, j) = op.r9;
  parm.curyr_mat(j) = op.i3;  // age of the trees [years]
  parm.tnylda(y, c, j) = expected_yield_n(op.i1);
  s.growing = true;
  s.last_plant = op.i1;
}

// Irrigation.
void irrigation(Schedule& s, const Line& l) {
  const int32_t y = s.y, j = s.j;
  const int32_t k = next_slot(s, l, s.n.irr, s.apps, "irrigation");
  store_date(s, l, k, parm.iir, parm.phuirr);
  parm.irr_amt(y, k, j) = l.op.r4;  // [mm]
  parm.irr_salt(y, k, j) = l.op.r5;
  parm.kirr(j) = "x";
}

// Fertiliser application; a line without a fertiliser takes no slot.
void fertiliser(Schedule& s, const Line& l) {
  const OperationLine& op = l.op;
  if (op.i1 <= 0) return;
  const int32_t y = s.y, j = s.j;
  const int32_t k = next_slot(s, l, s.n.fert, s.apps, "fertiliser");
  check_record(l.at, op.i1, parm.fminn.extent(1), "fertiliser", "20-23");
  check_fraction(l.at, op.r5, "the fraction in the top 10 mm", "45-50", "0.2");
  store_date(s, l, k, parm.ifert, parm.phun);
  parm.ifrttyp(y, k, j) = op.i1;
  parm.frt_kg(y, k, j) = op.r4;  // [kg/ha]
  parm.frt_surface(y, k, j) = op.r5 <= 0.000001f ? 0.2f : op.r5;
  // 3. input-error sampling of the amount
  sample_amount(parm.frt_kg(y, k, j), parm.stpfrt, j);
}

// Pesticide application.
void pesticide(Schedule& s, const Line& l) {
  const OperationLine& op = l.op;
  const int32_t y = s.y, j = s.j;
  const int32_t k = next_slot(s, l, s.n.pest, s.apps, "pesticide");
  register_pesticide(l.at, op.i1, "20-23");
  store_date(s, l, k, parm.ipst, parm.phupst);
  parm.ipest(y, k, j) = op.i1;
  parm.pst_kg(y, k, j) = op.r4;  // active ingredient [kg/ha]
  parm.hrupest(j) = 1;
  // 3. input-error sampling of the amount
  sample_amount(parm.pst_kg(y, k, j), parm.stppst, j);
}

// Harvest and kill of the crop in the current slot.
void harvest_and_kill(Schedule& s, const Line& l) {
  const int32_t y = s.y, j = s.j;
  const int32_t c = s.n.crop;
  check_slot(l.at, c + 1, s.crops, "crop", y);
  check_slot(l.at, s.m + 1, s.crops, "harvest-and-kill", y);
  store_date(s, l, c, parm.ihv, parm.phuh);
  store_trigger(parm.phuh(y, c + 1, j), l.h);
  parm.cnop_hv(y, c, j) = l.op.r4;
  const int32_t m = ++s.m;
  if (m > 1 && parm.ihv(y, m - 1, j) < 1) parm.ihv(y, m - 1, j) = parm.ihv(y, m, j);
  s.growing = false;
}

// Tillage.
void tillage(Schedule& s, const Line& l) {
  const OperationLine& op = l.op;
  const int32_t y = s.y, j = s.j;
  const int32_t k = next_slot(s, l, s.n.till, s.apps, "tillage");
  check_record(l.at, op.i1, parm.effmix.extent(1), "tillage", "20-23");
  store_date(s, l, k, parm.iop, parm.phut);
  parm.idtill(y, k, j) = op.i1;
  parm.cnop(y, k, j) = op.r4;
}

// Harvest only.
void harvest_only(Schedule& s, const Line& l) {
  const int32_t y = s.y, j = s.j;
  const int32_t k = next_slot(s, l, s.n.cut, s.cuts, "harvest-only");
  check_fraction(l.at, l.op.r4, "the harvest efficiency", "32-43", "1");
  store_date(s, l, k, parm.ihvo, parm.phuho);
  parm.harveff(y, k, j) = l.op.r4 <= 0.0f ? 1.0f : l.op.r4;
  parm.hi_ovr(y, k, j) = l.op.r5;
}

// Kill of the crop in the current slot.
void kill(Schedule& s, const Line& l) {
  store_date(s, l, s.n.crop, parm.ikill, parm.phuk);
  s.growing = false;
}

// Grazing.
void grazing(Schedule& s, const Line& l) {
  const OperationLine& op = l.op;
  const int32_t y = s.y, j = s.j;
  const int32_t k = next_slot(s, l, s.n.graz, s.grazings, "grazing");
  check_length(l.at, op.i1, "grazing", "20-23");
  check_amount(l.at, op.r4, "a biomass eaten [kg/ha/day]", "32-43");
  check_amount(l.at, op.r5, "a biomass trampled [kg/ha/day]", "45-50");
  warn_negative(l.at, op.r6, "the manure [kg/ha/day]", "52-62", "0.95 of the biomass eaten");
  const float manure = op.r6 <= 0.0f ? 0.95f * op.r4 : op.r6;  // [kg/ha/day]
  if (manure > 0.0f) check_record(l.at, op.i2, parm.fminn.extent(1), "fertiliser", "25-27");
  store_date(s, l, k, parm.igraz, parm.phug);
  parm.grz_days(y, k, j) = op.i1;
  parm.manure_id(y, k, j) = op.i2;
  parm.bio_eat(y, k, j) = op.r4;   // [kg/ha/day]
  parm.bio_trmp(y, k, j) = op.r5;  // [kg/ha/day]
  parm.manure_kg(y, k, j) = manure;
  if (parm.bio_min(j) <= 0.0001f) parm.bio_min(j) = 3000.0f;  // [kg/ha]
}

// Automatic irrigation: the date at slot n - 1, the settings in force from it at slot n.
void auto_irrigation(Schedule& s, const Line& l) {
  const int32_t y = s.y, j = s.j;
  const int32_t k = next_slot(s, l, s.n.air, s.apps, "automatic-irrigation");
  store_date(s, l, k - 1, parm.iairr, parm.phuai);
  parm.wstrs_id(y, k, j) = l.op.i1 < 1 ? 1 : l.op.i1;
  parm.auto_wstr(y, k, j) = l.op.r4;
  parm.kirr(j) = "x";
}

// Automatic fertilisation: settings of the HRU, the last line wins.
void auto_fertilisation(Schedule& s, const Line& l) {
  const OperationLine& op = l.op;
  if (op.i1 <= 0) return;
  const int32_t j = s.j;
  next_slot(s, l, s.n.afert, s.apps, "automatic-fertilisation");  // counted, not stored
  check_record(l.at, op.i1, parm.fminn.extent(1), "fertiliser", "20-23");
  warn_negative(l.at, op.r5, "the mineral N per application [kg N/ha]", "45-50", "200");
  warn_negative(l.at, op.r6, "the mineral N per year [kg N/ha]", "52-62", "300");
  warn_negative(l.at, op.r7, "the application efficiency", "64-67", "1.3");
  check_fraction(l.at, op.r8, "the fraction in the top 10 mm", "69-74", "0.2");
  parm.iafrttyp(j) = op.i1;
  parm.auto_nstrs(j) = op.r4;
  parm.auto_napp(j) = op.r5 <= 0.0f ? 200.0f : op.r5;  // [kg N/ha]
  parm.auto_nyr(j) = op.r6 <= 0.0f ? 300.0f : op.r6;   // [kg N/ha]
  parm.auto_eff(j) = op.r7 <= 0.0f ? 1.3f : op.r7;
  parm.afrt_surface(j) = op.r8 <= 0.000001f ? 0.2f : op.r8;
}

// Street sweeping.
void street_sweeping(Schedule& s, const Line& l) {
  const int32_t y = s.y, j = s.j;
  const int32_t k = next_slot(s, l, s.n.sweep, s.apps, "street-sweeping");
  if (!(l.op.r4 >= 0.0f && l.op.r4 <= 1.0f))
    throw InputError(l.at.file, l.at.line, show(l.op.r4),
                     "a removal efficiency from 0 to 1 in columns 32-43");
  check_fraction(l.at, l.op.r5, "the fraction of the curb length swept", "45-50", "1");
  store_date(s, l, k, parm.isweep, parm.phusw);
  parm.sweepeff(y, k, j) = l.op.r4;
  parm.fr_curb(y, k, j) = l.op.r5 <= 0.0f ? 1.0f : l.op.r5;
}

// Release or impound: the date at slot n, the switch in force from it at slot n + 1.
void release_impound(Schedule& s, const Line& l) {
  const int32_t y = s.y, j = s.j;
  const int32_t k = ++s.n.release;
  check_slot(l.at, k + 1, s.apps, "release/impound", y);
  store_date(s, l, k, parm.irelease, parm.phuimp);
  parm.imp_trig(y, k + 1, j) = l.op.i1;
}

// Continuous fertiliser.
void continuous_fertiliser(Schedule& s, const Line& l) {
  const OperationLine& op = l.op;
  const int32_t y = s.y, j = s.j;
  const int32_t k = next_slot(s, l, s.n.cfert, s.apps, "continuous-fertiliser");
  check_length(l.at, op.i1, "continuous-fertiliser", "20-23");
  check_record(l.at, op.i2, parm.fminn.extent(1), "fertiliser", "25-27");
  store_date(s, l, k, parm.icfert, parm.phucf);
  parm.fert_days(y, k, j) = op.i1;
  parm.cfrt_id(y, k, j) = op.i2;
  parm.cfrt_kg(y, k, j) = op.r4;  // [kg/ha]
  parm.ifrt_freq(y, k, j) = op.i3 < 1 ? 1 : op.i3;
}

// Continuous pesticide.
void continuous_pesticide(Schedule& s, const Line& l) {
  const OperationLine& op = l.op;
  const int32_t y = s.y, j = s.j;
  const int32_t k = next_slot(s, l, s.n.cpest, s.apps, "continuous-pesticide");
  check_length(l.at, op.i2, "continuous-pesticide", "25-27");
  register_pesticide(l.at, op.i1, "20-23");
  store_date(s, l, k, parm.icpest, parm.phucp);
  parm.cpst_id(y, k, j) = op.i1;
  parm.pest_days(y, k, j) = op.i2;
  parm.cpst_kg(y, k, j) = op.r4;  // [kg/ha]
  parm.ipst_freq(y, k, j) = op.i3 < 1 ? 1 : op.i3;
  parm.hrupest(j) = 1;
}

// The store of each operation code, 0 (end of rotation year) to 15; a line of any other code is
// not an operation and is passed over.
using Store = void (*)(Schedule&, const Line&);
constexpr Store kStores[] = {
    end_of_year,            // 0
    plant,                  // 1
    irrigation,             // 2
    fertiliser,             // 3
    pesticide,              // 4
    harvest_and_kill,       // 5
    tillage,                // 6
    harvest_only,           // 7
    kill,                   // 8
    grazing,                // 9
    auto_irrigation,        // 10
    auto_fertilisation,     // 11
    street_sweeping,        // 12
    release_impound,        // 13
    continuous_fertiliser,  // 14
    continuous_pesticide,   // 15
};

// The next operation line of the HRU's management file, with its month and date checked.
OperationLine next_operation(const Schedule& s, const std::string& file) {
  std::string text;
  if (!units().read_line(kMgtUnit, text)) {
    throw InputError(file, units().line_number(kMgtUnit) + 1, "end of file",
                     "an operation line (rotation year " + std::to_string(s.y) + " of " +
                         std::to_string(parm.nrot(s.j)) + " has no end-of-year line)");
  }
  const int line = units().line_number(kMgtUnit);
  const OperationLine op = parse_operation_line(text, file, line);
  if (op.month < 0 || op.month > 12)
    throw InputError(file, line, std::to_string(op.month), "a month of 0 to 12 in columns 2-3");
  check_date_and_amount(op, Where{file, line});
  return op;
}

// Closes the rotation: year 1 carries the plant planted last in the rotation, a later year
// without a plant of its own carries the one of the year before, and so does the expected N
// yield of a year without one.
void close_rotation(const Schedule& s) {
  const int32_t j = s.j;
  const int32_t nrot = parm.nrot(j);
  parm.idplt(1, 1, j) = s.last_plant;
  for (int32_t yr = 2; yr <= nrot; ++yr) {
    if (parm.idplt(yr, 1, j) == 0) parm.idplt(yr, 1, j) = parm.idplt(yr - 1, 1, j);
  }
  for (int32_t yr = 2; yr <= nrot; ++yr) {
    if (parm.tnylda(yr, 2, j) == 0.0f) parm.tnylda(yr, 2, j) = parm.tnylda(yr - 1, 2, j);
    if (parm.tnylda(yr, 1, j) == 0.0f) parm.tnylda(yr, 1, j) = parm.tnylda(yr, 2, j);
  }
}

}  // namespace

// Reads the operation schedule of HRU ihru from its management file, open on unit 109 after
// header line 30, up to the end line of rotation year nrot. The header has left the plant
// growing at the start (igro 1) in crop slot 1 of rotation year 1.
void readmgt_ops() {
  const int32_t j = parm.ihru;
  const std::string file = units().file_name(kMgtUnit);
  Schedule s;
  s.j = j;
  s.growing = parm.igro(j) == 1;
  s.last_plant = s.growing ? parm.idplt(1, 1, j) : 0;
  s.m = s.growing ? 0 : 1;

  for (;;) {
    // 1. the next operation line and its date; 2. the operation into its slot
    const OperationLine op = next_operation(s, file);
    const Where at{file, units().line_number(kMgtUnit)};
    const Line l{op, at, jdt(parm.ndays, op.day, op.month), op.heat_units};
    if (op.code >= 0 && op.code < static_cast<int32_t>(std::size(kStores)))
      kStores[op.code](s, l);
    else
      warn(file, at.line,
           "the operation code " + std::to_string(op.code) +
               " in columns 17-18 is not one of 0 to 15: the line is passed over");

    if (ends_rotation_year(op.code)) {
      if (s.y == parm.nrot(j)) break;
      ++s.y;
      s.n = Ordinals{};
    }
  }

  // 5. close the rotation
  close_rotation(s);
}

}  // namespace kavo
