// The HRU table ("output.hru", "output2.hru"): daily, monthly, yearly and average-annual lines
// of the listed HRUs with the selected columns of the 68 HRU output variables.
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

constexpr std::string_view kLine = "(A4,I4,1X,I8,1X,I4,1X,I4,1X,I4,E10.5,69F10.3)";
constexpr std::string_view kLineAa = "(A4,I4,1X,I8,1X,I4,1X,I4,1X,F4.1,E10.5,69F10.3)";

// Row of the period sums (hrumono, hruyro, hruaao) that each output variable is taken from;
// 0 for the columns that are states or plant values of the period.
constexpr int32_t kRow[69] = {0,                                       // (unused)
                              1,  2,  3,  22, 25, 12, 21, 0,  11, 9,   // 1-10
                              8,  7,  23, 24, 0,  0,  19, 4,  13, 5,   // 11-20
                              6,  10, 20, 57, 55, 56, 30, 58, 14, 61,  // 21-30
                              45, 46, 28, 29, 26, 27, 17, 18, 54, 47,  // 31-40
                              52, 49, 50, 53, 51, 43, 44, 48, 40, 42,  // 41-50
                              35, 36, 67, 37, 38, 41, 65, 39, 66, 31,  // 51-60
                              32, 33, 34, 0,  0,  0,  63, 64};         // 61-68

// Output variables that are day means over the period: the row sum divided by the period's D.
constexpr bool day_mean(int32_t k) {
  return k == 7 || (k >= 23 && k <= 28);
}

// Unit of the HRU lines of this run: "output.hru" in the first run, "output2.hru" in the
// second scenario of a project run, none in later forecast cycles (0).
int hru_unit() {
  if (parm.iscen == 1) return kOutputHruUnit;
  if (parm.isproj == 1) return kOutput2HruUnit;
  return 0;
}

// HRU j is one of the first itoth entries of the HRU print list. The default list 1..mhru
// holds j at position j; a list from the input holds at most 20 entries.
bool listed(int32_t j) {
  if (j <= parm.itoth && j <= parm.ipdhru.extent() && parm.ipdhru(j) == j) return true;
  for (int32_t k = 1; k <= parm.itoth; ++k)
    if (parm.ipdhru(k) == j) return true;
  return false;
}

// The day's values of the current HRU j.
void day_values(int32_t j, float (&v)[69]) {
  v[1] = parm.subp(j);
  v[2] = parm.snofall;
  v[3] = parm.snomlt;
  v[4] = parm.aird(j);
  v[5] = parm.pet_day;
  v[6] = parm.etday;
  v[7] = parm.sol_cnsw(j);
  v[8] = parm.sol_sw(j);
  v[9] = parm.sepbtm(j);
  v[10] = parm.rchrg(j);
  v[11] = parm.gwseep;
  v[12] = parm.revapday;
  v[13] = parm.shallirr(j);
  v[14] = parm.deepirr(j);
  v[15] = parm.shallst(j);
  v[16] = parm.deepst(j);
  v[17] = parm.surfq(j);
  v[18] = parm.qday + parm.tloss;
  v[19] = parm.tloss;
  v[20] = parm.latq(j);
  v[21] = parm.gw_q(j);
  v[22] = parm.qdr(j);
  v[23] = parm.cnday(j);
  v[24] = parm.tmpav(j);
  v[25] = parm.tmx(j);
  v[26] = parm.tmn(j);
  v[27] = parm.sol_tmp(2, j);
  v[28] = parm.hru_ra(j);
  v[29] = parm.sedyld(j) / parm.hru_ha(j);
  v[30] = parm.usle;
  v[31] = parm.fertn;
  v[32] = parm.fertp;
  v[33] = parm.auton;
  v[34] = parm.autop;
  v[35] = parm.grazn;
  v[36] = parm.grazp;
  v[37] = parm.cfertn;
  v[38] = parm.cfertp;
  v[39] = parm.no3pcp;
  v[40] = parm.fixn;
  v[41] = parm.rmn2tl;
  v[42] = parm.hmntl;
  v[43] = parm.rwntl;
  v[44] = parm.rmptl;
  v[45] = parm.hmptl;
  v[46] = parm.rmp1tl;
  v[47] = parm.roctl;
  v[48] = parm.wdntl;
  v[49] = parm.nplnt(j);
  v[50] = parm.pplnt(j);
  v[51] = parm.sedorgn(j);
  v[52] = parm.sedorgp(j);
  v[53] = parm.sedminpa(j) + parm.sedminps(j);
  v[54] = parm.surqno3(j);
  v[55] = parm.latno3(j);
  v[56] = parm.percn(j);
  v[57] = parm.no3gw(j);
  v[58] = parm.surqsolp(j);
  v[59] = parm.minpgw(j);
  v[60] = 1.0f - parm.strsw(j);
  v[61] = 1.0f - parm.strstmp(j);
  v[62] = 1.0f - parm.strsn(j);
  v[63] = 1.0f - parm.strsp(j);
  v[64] = parm.bio_ms(j) / 1000.0f;
  v[65] = parm.laiday(j);
  v[66] = 0.0f;
  v[67] = parm.bactrop + parm.bactsedp;
  v[68] = parm.bactrolp + parm.bactsedlp;
}

// The period values of HRU j from its sums, day means over the period's days.
void period_values(int32_t j, Period p, float (&v)[69]) {
  const Array<float, 2>& sums = tables::period_sums(p, parm.hrumono, parm.hruyro, parm.hruaao);
  const float days = tables::period_days(p);
  for (int32_t k = 1; k <= 68; ++k) {
    if (kRow[k] == 0) continue;
    v[k] = day_mean(k) ? sums(kRow[k], j) / days : sums(kRow[k], j);
  }
  // -- states at the time of writing
  v[8] = parm.sol_sw(j);
  v[15] = parm.shallst(j);
  v[16] = parm.deepst(j);
  // -- plant: standing crop on monthly lines, harvest of the year or its average otherwise
  switch (p) {
    case Period::month:
      v[64] = parm.bio_ms(j) / 1000.0f;
      v[65] = parm.laiday(j);
      v[66] = parm.bio_ms(j) / 1000.0f * (1.0f - parm.rwt(j)) * parm.hvstiadj(j);
      break;
    case Period::year:
      v[64] = parm.bio_yrms(j);
      v[65] = parm.lai_yrmx(j);
      v[66] = parm.yldanu(j);
      break;
    default:
      v[64] = parm.bio_aams(j);
      v[65] = parm.lai_aamx(j);
      v[66] = parm.yldaa(j);
      break;
  }
}

// Writes one line of HRU j: key columns, then the selected values in list order. `mon` is the
// day, month or year; `years` the number of years of an average-annual line.
void hru_line(int unit, Period p, int32_t j, int32_t sub, int32_t mon, float years) {
  // -- 1, 2: all 68 values
  float v[69] = {};
  if (p == Period::day)
    day_values(j, v);
  else
    period_values(j, p, v);

  // -- 3 to 5: key columns and the selected values
  FormatWrite w(unit, p == Period::average ? kLineAa : kLine);
  tables::hru_key(w, p, j, sub, mon, years);
  tables::selected_values(w, v, parm.ipdvas, parm.itots);
  w.close();
}

// Lines of every listed HRU for a closing period.
void hru_period(Period p, int32_t mon, float years) {
  const int unit = hru_unit();
  if (unit == 0) return;
  for (int32_t j = 1; j <= parm.nhru; ++j)
    if (listed(j)) hru_line(unit, p, j, parm.hru_sub(j), mon, years);
}

}  // namespace

// Day's line of the current HRU ihru (subbasin command inum1, day iida).
void hruday() {
  const int unit = hru_unit();
  if (unit == 0 || !listed(parm.ihru)) return;
  hru_line(unit, Period::day, parm.ihru, parm.inum1, parm.iida, 0.0f);
}

// Lines of the month mo_chk for every listed HRU.
void hrumon() {
  hru_period(Period::month, parm.mo_chk, 0.0f);
}

// Lines of the year iyr for every listed HRU.
void hruyr() {
  hru_period(Period::year, parm.iyr, 0.0f);
}

// Average-annual lines of every listed HRU over `years` years.
void hruaa(float years) {
  hru_period(Period::average, 0, years);
}

}  // namespace kavo
