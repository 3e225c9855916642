// The impoundment table ("output.wtr"): daily, monthly, yearly and average-annual lines of the
// pond, wetland and pothole of every HRU that has one, all 40 columns.
#include <cstdint>
#include <string_view>

#include "common/write.h"
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "output/output.h"
#include "output/tables.h"
#include "state/parm.h"

namespace kavo {

namespace {

using tables::Period;

// The three volumes (values 8, 22, 36) in exponent form, the rest fixed-point; the last F10.3
// of the format has no value.
constexpr std::string_view kLine =
    "(A4,I4,1X,I8,1X,I4,1X,I4,1X,I4,8F10.3,E10.4,13F10.3,E10.4,13F10.3,E10.4,5F10.3)";
constexpr std::string_view kLineAa =
    "(A4,I4,1X,I8,1X,I4,1X,I4,1X,F4.1,8F10.3,E10.4,13F10.3,E10.4,13F10.3,E10.4,5F10.3)";

// HRU j drains into a pond or a wetland, or holds its subbasin's pothole.
bool qualifies(int32_t j) {
  return parm.ipot(j) == j || parm.pnd_fr(j) >= 0.01f || parm.wet_fr(j) >= 0.01f;
}

// Organic N, NO3, organic P, mineral P and chlorophyll a [mg/L] of a store of `vol` [m3]
// holding the masses [kg]; all 0 when the store holds 1 m3 or less.
void concentrations(float vol, float orgn, float no3, float orgp, float minp, float chla,
                    float* c) {
  if (vol > 1.0f) {
    c[0] = 1000.0f * orgn / vol;
    c[1] = 1000.0f * no3 / vol;
    c[2] = 1000.0f * orgp / vol;
    c[3] = 1000.0f * minp / vol;
    c[4] = 1000.0f * chla / vol;
  } else {
    c[0] = c[1] = c[2] = c[3] = c[4] = 0.0f;
  }
}

// Writes one line of HRU j: key columns, then the 40 values. `mon` is the day, month or year;
// `years` the number of years of an average-annual line.
void impnd_line(Period p, int32_t j, int32_t sub, int32_t mon, float years) {
  float v[41] = {};
  const float a = 10.0f * parm.hru_ha(j);  // [m3/mm]
  const float h = parm.hru_ha(j);          // [ha]

  // -- fluxes of the day or sums of the period
  if (p == Period::day) {
    v[1] = parm.pndpcp / a;
    v[2] = parm.pndflwi / a;
    v[3] = parm.pndsedin / h;
    v[4] = parm.pndev / a;
    v[5] = parm.pndsep / a;
    v[6] = parm.pndflwo / a;
    v[7] = parm.pndsedo / h;
    v[15] = parm.wetpcp / a;
    v[16] = parm.wetflwi / a;
    v[17] = parm.wetsedi / h;
    v[18] = parm.wetev / a;
    v[19] = parm.wetsep / a;
    v[20] = parm.wetflwo / a;
    v[21] = parm.wetsedo / h;
    v[29] = parm.potpcpmm;
    v[30] = parm.potflwi(j) / a;
    v[31] = parm.potsedi(j) / h;
    v[32] = parm.potevmm;
    v[33] = parm.potsepmm;
    v[34] = parm.potflwo;
    v[35] = parm.potsedo / h;
    v[38] = parm.qday + parm.tloss;
    v[39] = parm.ep_day;
    v[40] = parm.es_day;
  } else {
    const Array<float, 2>& w = tables::period_sums(p, parm.wtrmon, parm.wtryr, parm.wtraa);
    const Array<float, 2>& hs = tables::period_sums(p, parm.hrumono, parm.hruyro, parm.hruaao);
    v[1] = w(3, j);
    v[2] = w(4, j);
    v[3] = w(5, j);
    v[4] = w(1, j);
    v[5] = w(2, j);
    v[6] = w(6, j);
    v[7] = w(7, j);
    for (int32_t k = 15; k <= 21; ++k) v[k] = w(k - 7, j);  // rows 8 to 14
    v[29] = w(15, j);
    v[30] = w(19, j);
    v[31] = w(20, j);
    v[32] = w(16, j);
    v[33] = w(17, j);
    v[34] = w(18, j);
    v[35] = w(21, j);
    v[38] = hs(4, j);
    v[39] = hs(15, j);
    v[40] = hs(16, j);
  }

  // -- states at the time of writing
  v[8] = parm.pnd_vol(j);
  concentrations(parm.pnd_vol(j), parm.pnd_orgn(j),
                 parm.pnd_no3(j) + parm.pnd_no3s(j) + parm.pnd_no3g(j), parm.pnd_orgp(j),
                 parm.pnd_solp(j) + parm.pnd_psed(j) + parm.pnd_solpg(j), parm.pnd_chla(j), &v[9]);
  v[14] = secchi_depth(parm.seccip(j), parm.pnd_chlc(j));
  v[22] = parm.wet_vol(j);
  concentrations(parm.wet_vol(j), parm.wet_orgn(j),
                 parm.wet_no3(j) + parm.wet_no3s(j) + parm.wet_no3g(j), parm.wet_orgp(j),
                 parm.wet_solp(j) + parm.wet_solpg(j) + parm.wet_psed(j), parm.wet_chla(j), &v[23]);
  v[28] = secchi_depth(parm.secciw(j), parm.wet_chlc(j));
  v[36] = parm.pot_vol(j);
  v[37] = parm.potsa(j);

  // -- the line
  FormatWrite out(kOutputWtrUnit, p == Period::average ? kLineAa : kLine);
  tables::hru_key(out, p, j, sub, mon, years);
  out.reals(&v[1], 40);
  out.close();
}

// Lines of every qualifying HRU for a closing period.
void impnd_period(Period p, int32_t mon, float years) {
  for (int32_t j = 1; j <= parm.nhru; ++j)
    if (qualifies(j)) impnd_line(p, j, parm.hru_sub(j), mon, years);
}

}  // namespace

// Day's line of the current HRU ihru (subbasin command inum1, day iida), when it qualifies.
void impndday() {
  if (qualifies(parm.ihru)) impnd_line(Period::day, parm.ihru, parm.inum1, parm.iida, 0.0f);
}

// Lines of the month mo_chk for every qualifying HRU.
void impndmon() {
  impnd_period(Period::month, parm.mo_chk, 0.0f);
}

// Lines of the year iyr for every qualifying HRU.
void impndyr() {
  impnd_period(Period::year, parm.iyr, 0.0f);
}

// Average-annual lines of every qualifying HRU over `years` years.
void impndaa(float years) {
  impnd_period(Period::average, 0, years);
}

}  // namespace kavo
