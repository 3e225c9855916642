// The count pass: reads just enough of the input files to find the extent of every array of the
// model state, before anything is read in full (start-up) and again before a calibration re-run.
#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/read.h"
#include "common/text.h"
#include "common/units.h"
#include "state/input_lines.h"
#include "state/parm.h"
#include "state/state.h"

namespace kavo {

namespace {

// Units of the count pass: "file.cio", one subbasin file, the configuration file, the five
// databases, and the soil, management and soil-chemistry file of one HRU.
constexpr int kCio = 1, kSub = 2, kFig = 3, kPlant = 4, kTill = 5, kPest = 6, kFert = 7, kUrban = 8,
              kSoil = 9, kMgt = 10, kChm = 11;

// Closes every unit of the pass when it returns, normally or by an input error.
struct CloseUnits {
  ~CloseUnits() {
    for (int u = kCio; u <= kChm; ++u) units().close(u);
  }
};

void pass_over(int unit, int n) {
  for (int k = 0; k < n; ++k) mandatory_record(unit, "a line");
}

int32_t free_integer(int unit) {
  int32_t v = 0;
  read_free(unit, ReadMode::mandatory, v);
  return v;
}

// The name field of columns 1-13 of "file.cio".
std::string name13(const std::string& text) {
  return fixed_width(text, 13);
}

// A gauge count of "file.cio" (the next free-format value): the largest gauge total sizes
// every gauge array, so a count beyond what the weather files can hold (`most`, `why`) ends
// the run naming the line and the value before it sizes them.
int32_t gauge_count(int32_t most, const std::string& what, const std::string& why) {
  const int32_t v = free_integer(kCio);
  if (v > most) {
    throw InputError("file.cio", units().line_number(kCio), std::to_string(v),
                     what + " of at most " + std::to_string(most) + " (" + why + ")");
  }
  return v;
}

// The files, total gauges and gauges per file of precipitation or temperature (lines 18-20 or
// 22-24; `code` R or T). Gauges per file size the arrays only when the total is 0 or less (the
// total is then files times gauges per file).
void read_gauges(int32_t& files, int32_t& total, int32_t& per_file, const std::string& kind,
                 const std::string& code) {
  const std::string of_a_record = "the values one record of a measured-weather file holds";
  files = gauge_count(kMaxWeatherFiles, "a number of " + kind + " files (N" + code + "GAGE)",
                      "the files the three name lines hold");
  total = gauge_count(kMaxWeatherFiles * kMaxRecordGauges,
                      "a number of " + kind + " gauges (N" + code + "TOT)",
                      std::to_string(kMaxWeatherFiles) + " files of " +
                          std::to_string(kMaxRecordGauges) + " gauges");
  per_file =
      gauge_count(total > 0 ? std::numeric_limits<int32_t>::max() : kMaxRecordGauges,
                  "a number of " + kind + " gauges per file (N" + code + "GFIL)", of_a_record);
}

// Marks pesticide number p as in use; a number beyond the pesticide database has no flag.
void mark_pesticide(int32_t p, int unit) {
  if (p <= 0) return;
  if (p > parm.pstflg.extent(1)) {
    throw InputError(units().file_name(unit), units().line_number(unit), std::to_string(p),
                     "a pesticide number of the pesticide database (1 to " +
                         std::to_string(parm.pstflg.extent(1)) + ")");
  }
  parm.pstflg(p) = 1;
}

// Largest record number of a database of one-line (or two-line) records, read to its end.
// The record number comes from a fixed-column field of the record's first line; a record cut
// short by the end of the file does not count. At least 1.
int32_t database_count(int unit, const char* number_format, int lines_per_record) {
  int32_t count = 0;
  if (units().is_open(unit)) {
    for (;;) {
      int32_t number = 0;
      if (!read_fixed(unit, number_format, ReadMode::optional, number)) break;
      if (!skip_records(unit, lines_per_record - 1, ReadMode::optional)) break;
      count = std::max(count, number);
    }
  }
  return count <= 0 ? 1 : count;
}

// Largest plant number the plant arrays are sized to: the other databases' record numbers are
// bounded by their 3- and 4-digit fields, the plant number (free format) by this; a larger number
// would size every plant array to it.
constexpr int32_t kMaxPlantNumber = 9999;

// The plant database: five lines to a record, the number the first free-format value.
int32_t plant_count() {
  int32_t count = 0;
  if (units().is_open(kPlant)) {
    for (;;) {
      int32_t number = 0;
      if (!read_free(kPlant, ReadMode::optional, number)) break;
      const int line = units().line_number(kPlant);
      if (!skip_records(kPlant, 4, ReadMode::optional)) break;
      if (number > kMaxPlantNumber) {
        throw InputError(
            units().file_name(kPlant), line, std::to_string(number),
            "a plant number of the plant database (1 to " + std::to_string(kMaxPlantNumber) + ")");
      }
      count = std::max(count, number);
    }
  }
  return count <= 0 ? 1 : count;
}

// Soil file of one HRU: the layer count from the depths of line 8.
void scan_soil() {
  pass_over(kSoil, 7);
  const std::string text = mandatory_record(kSoil, "the layer depth line");
  const SoilDepths d =
      parse_soil_depths(text, units().file_name(kSoil), units().line_number(kSoil));
  parm.mlyr = std::max(parm.mlyr, d.nly);
}

// Management file of one HRU: the rotation length from line 29 and, per rotation year, the
// operations of each kind. The planting counter starts each year at 1, so a year of k plantings
// needs k + 1 crop and application slots; each group is the largest of separate counts.
void scan_management() {
  pass_over(kMgt, 28);
  const int32_t nrot = free_integer(kMgt);
  parm.mnr = std::max(parm.mnr, nrot);
  pass_over(kMgt, 1);
  if (nrot <= 0) return;

  int32_t year = 1;
  int32_t plantings = 1;
  std::array<int32_t, 17> n{};  // operations of codes 2 to 16 in the year
  for (;;) {
    const std::string text =
        mandatory_record(kMgt, "an operation line (rotation year " + std::to_string(year) + " of " +
                                   std::to_string(nrot) + " has no end-of-year line)");
    const OperationLine op =
        parse_operation_line(text, units().file_name(kMgt), units().line_number(kMgt));
    if (ends_rotation_year(op.code)) {
      parm.mcr = std::max({parm.mcr, plantings, n[5], n[8]});
      parm.mapp = std::max({parm.mapp, plantings, n[2], n[3], n[4], n[6], n[10], n[11], n[12],
                            n[13], n[14], n[15], n[16]});
      parm.mgr = std::max(parm.mgr, n[9]);
      parm.mcut = std::max(parm.mcut, n[7]);
      if (++year > nrot) break;
      plantings = 1;
      n.fill(0);
    } else if (op.code == 1) {
      ++plantings;
    } else if (op.code >= 2 && op.code <= 16) {
      ++n[op.code];
      if (op.code == 4 || op.code == 15) mark_pesticide(op.i1, kMgt);
    }
  }
}

// Soil-chemistry file of one HRU: the pesticide numbers, the first value of each line from
// line 12 on. A missing or short file contributes nothing.
void scan_chemistry() {
  if (!units().is_open(kChm)) return;
  if (!skip_records(kChm, 11, ReadMode::optional)) return;
  for (;;) {
    int32_t p = 0;
    if (!read_free(kChm, ReadMode::optional, p)) break;
    mark_pesticide(p, kChm);
  }
}

// Opens a file that the pass must read, named on line `line` of `file`: a name of a file that
// does not exist ends the run naming that line (not through the file's first line, as an empty
// file would).
void open_existing(int unit, const std::string& name, const std::string& file, int line,
                   const std::string& what) {
  const std::string opened = opened_name(name);
  units().open(unit, opened);
  if (units().missing(unit)) {
    throw InputError(file, line, std::string(trim(opened)),
                     "the name of an existing " + what + " (no such file)");
  }
}

// Opens one file of an HRU named on the subbasin file's HRU line just read; a blank name for a
// file that must be read is an error of that line.
void open_hru_file(int unit, const std::string& name, const char* what) {
  if (blank(name)) {
    throw InputError(units().file_name(kSub), units().line_number(kSub), "a blank name",
                     std::string("the name of the HRU's ") + what + " file");
  }
  open_existing(unit, name, units().file_name(kSub), units().line_number(kSub),
                std::string(what) + " file");
}

// Scans the soil, management and soil-chemistry file of one HRU.
void scan_hru(const HruLine& h) {
  open_hru_file(kSoil, h.solfile, "soil");
  open_hru_file(kMgt, h.mgtfile, "management");
  if (!blank(h.chmfile)) units().open(kChm, opened_name(h.chmfile));
  scan_soil();
  scan_management();
  scan_chemistry();
  units().close(kChm);
  units().close(kMgt);
  units().close(kSoil);
}

// Subbasin command: the HRU count of the subbasin file named on the command's next line, then
// the pre-scan of its HRUs.
void scan_subbasin(const std::string& name_line) {
  const CommandFiles f = parse_command_files(name_line);
  if (blank(f.name1)) {
    throw InputError(units().file_name(kFig), units().line_number(kFig), "a blank name",
                     "the subbasin file name in columns 11-23");
  }
  open_existing(kSub, f.name1, units().file_name(kFig), units().line_number(kFig), "subbasin file");
  pass_over(kSub, 52);
  int32_t nsubhru = free_integer(kSub);
  // the HRU lines first: a count the file does not hold ends there, before it is added up
  hruallo(nsubhru);
  parm.mhru += nsubhru;
  units().close(kSub);
}

// The configuration file: every command line up to the one that ends the list.
void scan_configuration(int32_t& saves) {
  const std::string fig = units().file_name(kFig);
  for (;;) {
    const std::string text =
        mandatory_record(kFig, "a command line (the list has no end line of code 0)");
    const CommandLine c = parse_command_head(text, fig, units().line_number(kFig));
    if (c.comment) continue;
    ++parm.ncmdlines;
    std::string next;
    if (command_has_file_line(c.icode)) {
      next = mandatory_record(kFig, "the file-name line of the command on line " +
                                        std::to_string(units().line_number(kFig)));
    }
    switch (c.icode) {
      case 1:
        ++parm.msub;
        scan_subbasin(next);
        break;
      case 2:
        ++parm.mch;
        break;
      case 3:
        ++parm.mres;
        break;
      case 4:
        ++parm.mtran;
        break;
      case 6:
        ++parm.mrech;
        break;
      case 7:
        ++parm.mrecm;
        break;
      case 8:
        ++parm.mrecy;
        break;
      case 9:
      case 14:
        ++saves;
        break;
      case 10:
        ++parm.mrecd;
        break;
      case 11:
        ++parm.mrecc;
        break;
      case 16:
        ++parm.nauto;
        break;
      default:
        break;
    }
    parm.mhyd = std::max(parm.mhyd, c.ihout);
    if (ends_command_list(c.icode)) break;
  }
}

void at_least_1(int32_t& count) {
  if (count <= 0) count = 1;
}

// The count pass of start-up (allocates pstflg) or of a re-run (clears the existing pstflg).
void count_pass(bool startup) {
  CloseUnits closer;

  // -- 1. start values of what "file.cio" gives
  parm.title.fill(std::string(4, ' '));
  parm.nrgage = parm.ntgage = parm.nrtot = parm.nttot = parm.nrgfil = parm.ntgfil = 0;
  parm.nstot = parm.nhtot = parm.nwtot = 0;
  parm.mstep = parm.myr = 0;

  // -- 2. "file.cio" lines 1 to 53
  units().open(kCio, "file.cio");
  pass_over(kCio, 2);
  for (int l = 0; l < 3; ++l) {
    const std::string text = fixed_width(mandatory_record(kCio, "a title line"), 80);
    for (int k = 0; k < 20; ++k) parm.title(20 * l + k + 1) = text.substr(4 * k, 4);
  }
  pass_over(kCio, 1);
  const std::string figfile =
      name13(mandatory_record(kCio, "the watershed configuration file name"));
  const int figline = units().line_number(kCio);
  parm.myr = free_integer(kCio);
  check_years(parm.myr, units().line_number(kCio));  // before it sizes the yearly tables
  pass_over(kCio, 6);
  parm.mstep = free_integer(kCio);
  pass_over(kCio, 2);
  read_gauges(parm.nrgage, parm.nrtot, parm.nrgfil, "precipitation", "R");
  pass_over(kCio, 1);
  read_gauges(parm.ntgage, parm.nttot, parm.ntgfil, "temperature", "T");
  pass_over(kCio, 1);
  parm.nstot = gauge_count(kMaxRecordGauges, "a number of solar radiation gauges (NSTOT)",
                           "the values one record of its file holds");
  pass_over(kCio, 1);
  parm.nhtot = gauge_count(kMaxRecordGauges, "a number of relative humidity gauges (NHTOT)",
                           "the values one record of its file holds");
  pass_over(kCio, 1);
  parm.nwtot = gauge_count(kMaxRecordGauges, "a number of wind speed gauges (NWTOT)",
                           "the values one record of its file holds");
  pass_over(kCio, 18);
  const std::string plantdb = name13(mandatory_record(kCio, "the plant database name"));
  const std::string tilldb = name13(mandatory_record(kCio, "the tillage database name"));
  const std::string pestdb = name13(mandatory_record(kCio, "the pesticide database name"));
  const std::string fertdb = name13(mandatory_record(kCio, "the fertiliser database name"));
  const std::string urbandb = name13(mandatory_record(kCio, "the urban database name"));

  // -- 3. years and sub-daily steps
  parm.myr += 2;
  parm.mstep = parm.mstep > 0 ? 1440 / parm.mstep + 1 : 2;

  // -- 4. open the configuration file and the databases (a blank database name: no database)
  if (blank(figfile)) {
    throw InputError("file.cio", figline, "a blank name", "the watershed configuration file name");
  }
  open_existing(kFig, figfile, "file.cio", figline, "watershed configuration file");
  const std::pair<int, const std::string*> databases[] = {
      {kPlant, &plantdb}, {kTill, &tilldb}, {kPest, &pestdb}, {kFert, &fertdb}, {kUrban, &urbandb}};
  for (const auto& [unit, name] : databases) {
    if (!blank(*name)) units().open(unit, opened_name(*name));
  }

  // -- 5. start values of the counts
  parm.mhru = 0;
  parm.mch = parm.msub = parm.mhyd = 1;
  parm.mres = parm.mlyr = parm.mpst = parm.mcr = parm.mapp = parm.mgr = parm.mcut = parm.mnr = 0;
  parm.mrecc = parm.mrecd = parm.mrech = parm.mrecm = parm.mrecy = parm.mtran = parm.nauto = 0;
  parm.mcrdb = 0;
  parm.ncmdlines = 0;
  int32_t saves = 0;

  // -- 6. databases: largest record numbers
  parm.mcrdb = plant_count();
  parm.mudb = database_count(kUrban, "(I3)", 2);
  parm.mfdb = database_count(kFert, "(I4)", 1);
  parm.mpdb = database_count(kPest, "(I3)", 1);
  parm.mtil = database_count(kTill, "(I4)", 1);

  // -- 7. pesticide-in-use flags
  if (startup) parm.pstflg.allocate("pstflg", {parm.mpdb});
  parm.pstflg.fill(0);

  // -- 8. the routing-command list, with every subbasin and its HRUs
  scan_configuration(saves);

  // -- 9. floors and margins
  for (int32_t* c : {&parm.mhru, &parm.msub, &parm.mch, &parm.mrecc, &parm.mrecd, &parm.mrech,
                     &parm.mrecm, &parm.mrecy, &parm.mres}) {
    at_least_1(*c);
  }
  parm.mhyd += parm.nauto + parm.mtran + saves + 1;
  ++parm.mcr;
  ++parm.mapp;
  ++parm.mgr;
  ++parm.mcut;
  ++parm.mnr;
  parm.mlyr += 2;
  parm.mpst = 1;
  for (int32_t p = 1; p <= parm.pstflg.extent(1); ++p) parm.mpst += parm.pstflg(p);
  // Gauge arrays hold the totals as the measured-weather readers use them, after the
  // defaults of "file.cio" for precipitation and temperature.
  parm.mrg = std::max({parm.nhtot, parm.nwtot, parm.nstot,
                       gauge_total(parm.nttot, parm.ntgage, parm.ntgfil),
                       gauge_total(parm.nrtot, parm.nrgage, parm.nrgfil)});
  at_least_1(parm.mrg);
  // -- 10. every unit of the pass is closed by `closer`
}

// One count of a re-run and the extent its arrays were allocated with at start-up.
struct Extent {
  const char* name;
  int64_t count;
  int64_t allocated;
};

// A re-run count above the extent allocated at start-up would overrun the arrays, which are
// never enlarged: the run ends naming the count.
void check_extents() {
  const Parm& p = parm;
  const Extent extents[] = {
      {"mhru", p.mhru, p.hru_sub.extent(1)},
      {"msub", p.msub, p.sub_km.extent(1)},
      {"mch", p.mch, p.algae.extent(1)},  // the reach arrays
      {"mres", p.mres, p.res_sub.extent(1)},
      {"mhyd", p.mhyd, p.varoute.extent(2)},
      {"ncmdlines", p.ncmdlines, int64_t{p.icodes.extent(1)} - 1},  // and the entry after them
      {"mlyr", p.mlyr, p.sol_z.extent(1)},
      {"mnr", p.mnr, p.idplt.extent(1)},
      {"mcr", p.mcr, p.idplt.extent(2)},
      {"mapp", p.mapp, p.cnop.extent(2)},
      {"mgr", p.mgr, p.igraz.extent(2)},
      {"mcut", p.mcut, p.ihvo.extent(2)},
      {"mcrdb", p.mcrdb, p.idc.extent(1)},
      {"mfdb", p.mfdb, p.fminn.extent(1)},
      {"mpdb", p.mpdb, p.skoc.extent(1)},
      {"mtil", p.mtil, p.effmix.extent(1)},
      {"mudb", p.mudb, p.fimp.extent(1)},
      {"mpst", p.mpst, p.npno.extent(1)},
      {"mrg", p.mrg, p.elevp.extent(1)},
      {"mrecc", p.mrecc, p.flocnst.extent(1)},
      {"mrecd", p.mrecd, p.ifirstr.extent(1)},
      {"mrech", p.mrech, p.ifirsthr.extent(1)},
      {"mrecm", p.mrecm, p.flomon.extent(1)},
      {"mrecy", p.mrecy, p.floyr.extent(1)},
      {"nauto", p.nauto, p.itelmon.extent(1)},
      {"myr", p.myr, p.floyr.extent(2)},
      {"mstep", p.mstep, p.rainsub.extent(2)},
  };
  for (const Extent& e : extents) {
    if (e.count > e.allocated) {
      throw InputError("re-run count " + std::string(e.name) + " = " + std::to_string(e.count) +
                       " exceeds " + std::to_string(e.allocated) +
                       ", the extent allocated at start-up: the input files must not need "
                       "larger arrays between runs");
    }
  }
}

}  // namespace

// Count pass at start-up: sets every count variable, the title and the gauge scalars of
// "file.cio", and allocates and marks the pesticide-in-use flags.
void getallo() {
  count_pass(true);
}

// Count pass before a calibration re-run: counts again from the same start values, marks the
// existing pesticide flags afresh and ends the run when a count exceeds its allocated extent.
void getallo2() {
  count_pass(false);
  check_extents();
}

// HRU file pre-scan of one subbasin: from line 54 of the subbasin file open on unit 2, the
// soil, management and soil-chemistry files of every HRU taken raise the running maxima of
// layers, rotation years and operations per year, and mark the pesticides in use.
void hruallo(int32_t& nsubhru) {
  read_hru_list(kSub, nsubhru, [](HruKind, const HruLine& h) { scan_hru(h); });
}

}  // namespace kavo
