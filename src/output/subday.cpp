// The subbasin table ("output.sub"): daily, monthly, yearly and average-annual lines of every
// subbasin with the selected columns of the 18 subbasin output variables.
#include <cstdint>
#include <string_view>

#include "common/write.h"
#include "helpers/units.h"
#include "output/output.h"
#include "output/tables.h"
#include "state/parm.h"

namespace kavo {

namespace {

using tables::Period;

constexpr std::string_view kLine = "('BIGSUB',I4,1X,I8,1X,I4,E10.5,18F10.3)";
constexpr std::string_view kLineAa = "('BIGSUB',I4,1X,I8,1X,F4.1,E10.5,18F10.3)";

// Row of the period sums (submono, subyro, subaao) that each output variable is taken from;
// 0 for the soil water, a state printed as it stands.
constexpr int32_t kRow[19] = {0, 1, 2, 5, 6, 0, 13, 3, 12, 4, 7, 8, 9, 10, 11, 14, 15, 16, 17};

// Writes one line of subbasin j: key columns, then the selected values in list order. `mon`
// is the day, month or year; `years` the number of years of an average-annual line.
void sub_line(Period p, int32_t j, int32_t mon, float years) {
  // -- 1, 2: all 18 values
  float v[19] = {};
  if (p == Period::day) {
    v[1] = parm.sub_subp(j);
    v[2] = parm.sub_snom(j);
    v[3] = parm.sub_pet(j);
    v[4] = parm.sub_etday(j);
    v[5] = parm.sub_sw(j);
    v[6] = parm.sub_sep(j);
    v[7] = parm.sub_qd(j);
    v[8] = parm.sub_gwq(j);
    v[9] = parm.sub_wyld(j);
    v[10] = parm.sub_sedy(j) / (parm.da_ha * parm.sub_fr(j));  // [t/ha]
    v[11] = parm.sub_yorgn(j);
    v[12] = parm.sub_yorgp(j);
    v[13] = parm.sub_no3(j);
    v[14] = parm.sub_solp(j);
    v[15] = parm.sub_sedpa(j) + parm.sub_sedps(j);
    v[16] = parm.sub_latq(j);
    v[17] = parm.sub_latno3(j);
    v[18] = parm.sub_gwno3(j);
  } else {
    const Array<float, 2>& sums = tables::period_sums(p, parm.submono, parm.subyro, parm.subaao);
    for (int32_t k = 1; k <= 18; ++k)
      if (kRow[k] != 0) v[k] = sums(kRow[k], j);
    v[5] = parm.sub_sw(j);
  }

  // -- 3, 4: key columns and the selected values
  FormatWrite w(kOutputSubUnit, p == Period::average ? kLineAa : kLine);
  w << j << parm.subgis(j);
  tables::period_columns(w, p, mon, years, parm.sub_km(j));
  tables::selected_values(w, v, parm.ipdvab, parm.itotb);
  w.close();
}

}  // namespace

// Day's line of the subbasin that holds the current HRU ihru, day iida.
void subday() {
  sub_line(Period::day, parm.hru_sub(parm.ihru), parm.iida, 0.0f);
}

// Lines of the month mo_chk for subbasins 1..subtot.
void submon() {
  for (int32_t j = 1; j <= parm.subtot; ++j) sub_line(Period::month, j, parm.mo_chk, 0.0f);
}

// Lines of the year iyr for subbasins 1..subtot.
void subyr() {
  for (int32_t j = 1; j <= parm.subtot; ++j) sub_line(Period::year, j, parm.iyr, 0.0f);
}

// Average-annual lines of subbasins 1..subtot over `years` years.
void subaa(float years) {
  for (int32_t j = 1; j <= parm.subtot; ++j) sub_line(Period::average, j, 0, years);
}

}  // namespace kavo
