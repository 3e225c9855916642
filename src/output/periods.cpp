/*
 * Formats the pesticide, reservoir and basin lines and rolls one period's sums into another's. The
 * line writers take the sums to print as arguments, so the same code serves more than one period.
 * The Sums getters hand out references to the shared tables in parm, so add_sums and clear_sums
 * change those tables directly. A period must be added to the next one before it is cleared, or
 * its totals are lost.
 */
#include "output/periods.h"

#include <string_view>

#include "common/write.h"
#include "helpers/units.h"
#include "state/parm.h"

namespace kavo::periods {

namespace {

constexpr std::string_view kPestLine = "(1X,I4,1X,I4,1X,I3,1X,250(E16.4,1X))";
// The 4X stands in for the 1X,I3 of the line above, which keeps the load columns aligned.
constexpr std::string_view kPestLineYear = "(1X,I4,1X,I4,4X,1X,250(E16.4,1X))";
constexpr std::string_view kResLine = "('RES   ',I8,1X,I4,41E12.4)";

// Rows of the reservoir sums behind values 2 to 29 and 31 to 41 of a reservoir line (value 1
// is the volume, value 30 the Secchi depth); a negative row is divided by the day count.
constexpr int32_t kResRow[42] = {0,   0,   -1, -2,  19,  17, 18,  3,   4,  -5,  22,  // 1-10
                                 23,  -38, 24, 25,  -36, 26, 27,  -39, 28, 29,       // 11-20
                                 -40, 30,  31, -41, 32,  33, -37, 34,  35, 0,        // 21-30
                                 6,   7,   8,  9,   10,  11, 12,  13,  14, -15,      // 31-40
                                 -16};                                               // 41

// Dissolved and sorbed loads of HRU j in surface runoff, over the pesticides in use.
float runoff_load(const Array<float, 3>& loads, int32_t j) {
  float s = 0.0f;
  for (int32_t k = 1; k <= parm.npmx; ++k) s += loads(k, 1, j) + loads(k, 2, j);
  return s;
}

void pest_lines(const Array<float, 3>& loads, bool year, int32_t mon) {
  if (parm.iprp != 1) return;
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    // Written as a negated comparison so that a NaN load is skipped as well as a zero one.
    if (parm.hrupest(j) != 1 || !(runoff_load(loads, j) > 0.0f)) continue;
    FormatWrite w(kOutputPstUnit, year ? kPestLineYear : kPestLine);
    w << j << parm.iyr;
    // The number of integers written must match the chosen format; the yearly one has no field for
    // `mon`.
    if (!year) w << mon;
    for (int32_t k = 1; k <= parm.npmx; ++k) w << loads(k, 1, j) << loads(k, 2, j);
    w.close();
  }
}

}  // namespace

void reservoir_line(int unit, int32_t j, int32_t mon, const Array<float, 2>& sums, float d) {
  FormatWrite w(unit, kResLine);
  w << j << mon << parm.res_vol(j);
  for (int32_t k = 2; k <= 41; ++k) {
    const int32_t r = kResRow[k];
    // Must be tested before the row is used, because entry 30 is 0 and names no row. Otherwise the
    // sign decides: k = 2 gives -1, so row 1 is divided by `d`, while k = 4 gives 19 and prints
    // row 19 undivided.
    if (k == 30)
      w << parm.res_seci(j);
    else if (r < 0)
      w << sums(-r, j) / d;
    else
      w << sums(r, j);
  }
  w.close();
}

int std_unit() {
  if (parm.iscen == 1) return kOutputStdUnit;
  if (parm.isproj == 1) return kOutput2StdUnit;
  return 0;
}

int rsv_unit() {
  if (parm.iscen == 1) return kOutputRsvUnit;
  if (parm.isproj == 1) return kOutput2RsvUnit;
  return 0;
}

void hru_pest_lines(const Array<float, 3>& loads, int32_t mon) {
  pest_lines(loads, false, mon);
}

void hru_pest_lines_year(const Array<float, 3>& loads) {
  pest_lines(loads, true, 0);
}

void basin_line(int unit, std::string_view format, int32_t label, const Array<float, 1>& sums) {
  FormatWrite w(unit, format);
  w << label;
  for (int32_t item : {1, 3, 4, 104, 5, 109}) w << sums(item);
  // Comes from the daily basin table, not from `sums`, because it is a state and not a total.
  w << parm.wshddayo(35);
  for (int32_t item : {7, 108, 6, 12, 42, 45, 46, 44, 40, 43, 41}) w << sums(item);
  w.close();
}

Sums month_sums() {
  // The order must follow the fields of Sums; several share a type, so a swap would still compile.
  return {parm.wshdmono, parm.wpstmono, parm.hrumono, parm.wtrmon,
          parm.submono,  parm.rchmono,  parm.resoutm, parm.hrupstm};
}
Sums year_sums() {
  return {parm.wshdyro, parm.wpstyro, parm.hruyro,  parm.wtryr,
          parm.subyro,  parm.rchyro,  parm.resouty, parm.hrupsty};
}
Sums average_sums() {
  return {parm.wshdaao, parm.wpstaao, parm.hruaao,  parm.wtraa,
          parm.subaao,  parm.rchaao,  parm.resouta, parm.hrupsta};
}

// Leaves `from` unchanged, so adding it again without clear_sums in between would count the period
// twice.
void add_sums(const Sums& to, const Sums& from) {
  add_into(to.basin, from.basin);
  add_into(to.basin_pest, from.basin_pest);
  add_into(to.hru, from.hru);
  add_into(to.impnd, from.impnd);
  add_into(to.sub, from.sub);
  add_into(to.rch, from.rch);
  add_into(to.res, from.res);
  add_into(to.hru_pest, from.hru_pest);
}

void clear_sums(const Sums& s) {
  s.basin.fill(0.0f);
  s.basin_pest.fill(0.0f);
  s.hru.fill(0.0f);
  s.impnd.fill(0.0f);
  s.sub.fill(0.0f);
  s.rch.fill(0.0f);
  s.res.fill(0.0f);
  s.hru_pest.fill(0.0f);
}

}  // namespace kavo::periods
