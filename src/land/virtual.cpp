// HRU to subbasin summation: the subbasin's daily sums, its outflow in the routing record
// (daily, and hourly through the unit hydrograph), the command summary and the month sums.
#include <algorithm>
#include <array>
#include <cmath>

#include "helpers/helpers.h"
#include "land/summation.h"
#include "output/output.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Floor of the nine HRU nutrient loads before they are summed [kg/ha].
constexpr float kLoadFloor = 1.0e-6f;

// Adds the HRU's 24 hours of runoff q [mm] and their air temperatures t [deg C] into the hourly
// sums of its subbasin, qd (runoff, weighted by the HRU's share w of the watershed) and wtmp
// (outflow temperature times runoff, by its share fr of the subbasin); the runs are the
// arrays' own, hour 1 first, and none overlaps another.
void hourly_sums(const float* __restrict q, const float* __restrict t, float w, float fr,
                 float* __restrict qd, float* __restrict wtmp) {
  for (int32_t h = 0; h < 24; ++h) {
    qd[h] += q[h] * w;
    wtmp[h] += (0.75f * t[h] + 5.0f) * q[h] * fr;
  }
}

// Adds HRU j into the daily sums of subbasin k (weighted by its share of the watershed) and,
// with sub-daily routing, into the hourly sums.
void add_hru(int32_t k, int32_t j) {
  const float w = parm.hru_dafr(j);

  // -- the air temperatures of the 24 hours, for sub-daily routing only (tair_day keeps the
  //    day's extremes for the next day); taken first, so that its stores have reached the cache
  //    when the hourly sums below load them four at a time, in groups other than its own
  const bool hourly = parm.ievent > 2;
  std::array<float, 24> t;
  if (hourly) tair_day(j, t.data());

  // -- the nine loads are raised to their floor in place, for the rest of the day
  for (auto* a : {&parm.no3gw, &parm.surqno3, &parm.latno3, &parm.surqsolp, &parm.minpgw,
                  &parm.sedorgn, &parm.sedorgp, &parm.sedminpa, &parm.sedminps})
    (*a)(j) = std::max((*a)(j), kLoadFloor);

  // -- water [mm]
  parm.sub_subp(k) += parm.subp(j) * w;
  parm.sub_pet(k) += parm.pet_day * w;
  parm.sub_etday(k) += parm.etday * w;
  parm.sub_snom(k) += parm.snomlt * w;
  parm.sub_sumfc(k) += parm.sol_sumfc(j) * w;
  parm.sub_sw(k) += parm.sol_sw(j) * w;
  parm.sub_sep(k) += parm.sepbtm(j) * w;
  parm.sub_qd(k) += parm.qday * w;
  parm.sub_gwq(k) += parm.gw_q(j) * w;
  parm.sub_wyld(k) += parm.qdr(j) * w;
  parm.sub_latq(k) += parm.latq(j) * w;

  // -- nutrients [kg/ha] and bacteria [count/ha]
  parm.sub_no3(k) += parm.surqno3(j) * w;
  parm.sub_latno3(k) += parm.latno3(j) * w;
  parm.sub_gwno3(k) += parm.no3gw(j) * w;
  parm.sub_solp(k) += parm.surqsolp(j) * w;
  parm.sub_gwsolp(k) += parm.minpgw(j) * w;
  parm.sub_yorgn(k) += parm.sedorgn(j) * w;
  parm.sub_yorgp(k) += parm.sedorgp(j) * w;
  parm.sub_sedpa(k) += parm.sedminpa(j) * w;
  parm.sub_sedps(k) += parm.sedminps(j) * w;
  parm.sub_bactp(k) += (parm.bactrop + parm.bactsedp) * w;
  parm.sub_bactlp(k) += (parm.bactrolp + parm.bactsedlp) * w;

  // -- outflow temperature weighted by the water yield [deg C mm]
  parm.sub_wtmp(k) += (0.75f * parm.tmpav(j) + 5.0f) * parm.qdr(j) * w;

  // -- masses: sediment [t], routed pesticide [mg], chlorophyll-a, CBOD, oxygen [kg]
  parm.sub_sedy(k) += parm.sedyld(j);
  if (parm.irtpest > 0) {
    parm.sub_solpst(k) += parm.hrupstd(parm.irtpest, 1, j) + parm.hrupstd(parm.irtpest, 4, j);
    parm.sub_sorpst(k) += parm.hrupstd(parm.irtpest, 2, j);
  }
  const float ha = parm.hru_ha(j);
  parm.sub_chl(k) += parm.chl_a(j) * 1.0e-6f * parm.qday * 10.0f * ha * parm.qdfr;
  parm.sub_cbod(k) += parm.cbodu(j) * 0.001f * 10.0f * ha * parm.qdr(j) * parm.qdfr;
  parm.sub_dox(k) += (parm.doxq(j) * parm.qdfr + (1.0f - parm.qdfr) * parm.soxy) * parm.qdr(j) *
                     10.0f * ha * 0.001f;

  // -- hourly runoff [mm] and its temperature, for sub-daily routing only
  if (hourly)
    hourly_sums(&parm.hhqday(1), t.data(), w, parm.hru_fr(j), &parm.sub_hhqd(k, 1),
                &parm.sub_hhwtmp(k, 1));
}

// Turns the sums of subbasin k into depths over the subbasin [mm, kg/ha] and the mean outflow
// temperature [deg C].
void divide_sums(int32_t k) {
  const float fr = parm.sub_fr(k);
  for (auto* a :
       {&parm.sub_subp, &parm.sub_pet, &parm.sub_etday, &parm.sub_no3, &parm.sub_latno3,
        &parm.sub_gwno3, &parm.sub_solp, &parm.sub_gwsolp, &parm.sub_yorgn, &parm.sub_yorgp,
        &parm.sub_sedpa, &parm.sub_sedps, &parm.sub_bactp, &parm.sub_bactlp})
    (*a)(k) = (*a)(k) / fr;

  // -- water terms over the land HRUs; a subbasin of open water only has none
  const float land = parm.subfr_nowtr(k);
  for (auto* a : {&parm.sub_snom, &parm.sub_sumfc, &parm.sub_sw, &parm.sub_sep, &parm.sub_qd,
                  &parm.sub_gwq, &parm.sub_wyld, &parm.sub_latq})
    (*a)(k) = land > 1.0e-6f ? (*a)(k) / land : 0.0f;

  parm.sub_wtmp(k) = parm.sub_wyld(k) > 0.1f ? parm.sub_wtmp(k) / (parm.sub_wyld(k) * land) : 0.0f;
}

// Sub-daily hydrograph of subbasin k: hourly runoff over the subbasin spread by its unit
// hydrograph, plus what earlier days carried into today; the part falling after hour 24 is
// carried into the subbasin's next days.
void convolve(int32_t k) {
  const float fr = parm.sub_fr(k);
  for (int32_t h = 1; h <= 24; ++h) {
    parm.sub_hhqd(k, h) = parm.sub_hhqd(k, h) / fr;
    parm.sub_hhwtmp(k, h) =
        parm.sub_hhqd(k, h) > 0.1f ? parm.sub_hhwtmp(k, h) / parm.sub_hhqd(k, h) : 0.0f;
  }

  const int32_t nb = std::min(parm.itb(k), parm.uh.extent(2));
  parm.hqd.fill(0.0f);
  // An hour without runoff (a zero of either sign) adds a zero to each of its hours where every
  // ordinate is finite; the sums start at +0 and so never hold -0, which such an addition alone
  // could change, so those hours are passed over.
  bool finite = true;
  for (int32_t m = 1; m <= nb; ++m) finite = finite && std::isfinite(parm.uh(k, m));
  for (int32_t h = 1; h <= 24; ++h) {
    const float q = parm.sub_hhqd(k, h);
    if (finite && q == 0.0f) continue;
    for (int32_t m = 1; m <= nb; ++m) parm.hqd(h + m - 1) += parm.uh(k, m) * q;
  }

  for (int32_t h = 1; h <= 24; ++h) parm.sub_hhqd(k, h) = parm.hqd(h) + parm.hqdsave(h, k);

  // -- new carry-over; the old one counts as 0 beyond its 49th hour
  const int32_t nsave = parm.hqdsave.extent(1);
  for (int32_t m = 1; m <= nb; ++m) {
    const float old = m + 24 <= nsave ? parm.hqdsave(m + 24, k) : 0.0f;
    parm.hqdsave(m, k) = old + parm.hqd(m + 24);
  }
}

// Daily routing record of subbasin k in slot s, and its addition into the command summary.
void daily_record(int32_t k, int32_t s, float area) {
  for (int32_t r = 1; r <= 33; ++r) parm.varoute(r, s) = 0.0f;
  parm.varoute(1, s) = parm.sub_wtmp(k);
  parm.varoute(2, s) = parm.sub_wyld(k) * area * 10.0f;
  parm.varoute(3, s) = parm.sub_sedy(k);
  parm.varoute(4, s) = parm.sub_yorgn(k) * area;
  parm.varoute(5, s) = (parm.sub_yorgp(k) + parm.sub_sedps(k)) * area;
  parm.varoute(6, s) = (parm.sub_no3(k) + parm.sub_latno3(k) + parm.sub_gwno3(k)) * area;
  parm.varoute(7, s) = (parm.sub_gwsolp(k) + parm.sub_solp(k) + parm.sub_sedpa(k)) * area;
  parm.varoute(11, s) = parm.sub_solpst(k);
  parm.varoute(12, s) = parm.sub_sorpst(k);
  parm.varoute(13, s) = parm.sub_chl(k);
  parm.varoute(16, s) = parm.sub_cbod(k);
  parm.varoute(17, s) = parm.sub_dox(k);
  if (parm.varoute(2, s) > 0.1f) {
    parm.varoute(18, s) = parm.sub_bactp(k) * area / parm.varoute(2, s);
    parm.varoute(19, s) = parm.sub_bactlp(k) * area / parm.varoute(2, s);
  }

  static constexpr int32_t kSummaryRows[7] = {2, 3, 4, 5, 6, 7, 11};
  for (int32_t r = 0; r < 7; ++r) parm.shyd(r + 1, s) += parm.varoute(kSummaryRows[r], s);
}

// Hourly routing record of subbasin k in slot s: the day's water yield spread over the hours
// by the convolved runoff, the rest evenly; the loads follow the hourly share of the yield.
void hourly_record(int32_t k, int32_t s, float area) {
  const float wyld = parm.sub_wyld(k);
  float hourly_sum = 0.0f;
  for (int32_t h = 1; h <= 24; ++h) hourly_sum += parm.sub_hhqd(k, h);

  // When the convolved runoff exceeds the day's yield the hours are scaled down to the yield,
  // so the hourly record never carries more water or load than the daily one.
  std::array<float, 25> hwyld{};  //[mm] index 1..24: the subbasin's hourly water yield
  if (hourly_sum > wyld) {
    const float scale = hourly_sum > 0.0f ? wyld / hourly_sum : 0.0f;
    for (int32_t h = 1; h <= 24; ++h) hwyld[h] = parm.sub_hhqd(k, h) * scale;
  } else {
    const float rest = std::max(0.0f, wyld - hourly_sum);
    for (int32_t h = 1; h <= 24; ++h) hwyld[h] = parm.sub_hhqd(k, h) + rest / 24.0f;
  }

  static constexpr int32_t kLoadRows[12] = {3, 4, 5, 6, 7, 11, 12, 13, 16, 17, 18, 19};
  float day_loads[12];  // the day's loads of the daily record, shared out over the hours
  for (int32_t i = 0; i < 12; ++i) day_loads[i] = parm.varoute(kLoadRows[i], s);
  // every row of every hour 0 first: the slot's hours are one block of the record (the slot its
  // slowest dimension, the row fastest), cleared in two runs of 12 hours (the C library fills
  // each with vector stores)
  static_assert(decltype(parm.hhvaroute)::order == 231);
  const int32_t rows = parm.hhvaroute.extent(1);  // the rows of one hour
  for (int32_t h = 1; h <= 24; h += 12) std::fill_n(&parm.hhvaroute(1, s, h), rows * 12, 0.0f);
  for (int32_t h = 1; h <= 24; ++h) {
    if (!(hwyld[h] > 0.0f)) continue;
    const float share = wyld > 0.001f ? hwyld[h] / wyld : 0.0f;
    parm.hhvaroute(2, s, h) = hwyld[h] * area * 10.0f;
    parm.hhvaroute(1, s, h) = parm.sub_hhwtmp(k, h);
    for (int32_t i = 0; i < 12; ++i) parm.hhvaroute(kLoadRows[i], s, h) = day_loads[i] * share;
  }
}

// Month sums of subbasin k (reported years only).
void month_sums(int32_t k, float area) {
  const float v[17] = {parm.sub_subp(k),        parm.sub_snom(k),
                       parm.sub_qd(k),          parm.sub_wyld(k),
                       parm.sub_pet(k),         parm.sub_etday(k),
                       parm.sub_sedy(k) / area, parm.sub_yorgn(k),
                       parm.sub_yorgp(k),       parm.sub_no3(k),
                       parm.sub_solp(k),        parm.sub_gwq(k),
                       parm.sub_sep(k),         parm.sub_sedpa(k) + parm.sub_sedps(k),
                       parm.sub_latq(k),        parm.sub_latno3(k),
                       parm.sub_gwno3(k)};
  for (int32_t r = 1; r <= 17; ++r) parm.submono(r, k) += v[r - 1];
}

}  // namespace

void virtual_() {
  const int32_t j = parm.ihru;
  const int32_t k = parm.inum1;
  const bool reported = parm.curyr > parm.nyskip;

  // -- 1. the HRU's daily output lines, before its inflows are cleared
  if (parm.iprint == 1 && reported) {
    hruday();
    impndday();
  }

  // -- 2. the HRU into the subbasin sums
  add_hru(k, j);

  // -- 3. after the subbasin's last HRU: close the subbasin day
  if (parm.iihru == parm.hrutot(k)) {
    const int32_t s = parm.ihout;
    const float area = parm.da_ha * parm.sub_fr(k);  //[ha]
    divide_sums(k);
    if (parm.ievent > 2) convolve(k);
    daily_record(k, s, area);
    if (parm.ievent > 2) hourly_record(k, s, area);
    if (reported) {
      month_sums(k, area);
      if (parm.iprint == 1) subday();
    }
  }

  // -- 4. the HRU's inflows of the day are used up
  parm.aird(j) = 0.0f;
  parm.shallirr(j) = 0.0f;
  parm.deepirr(j) = 0.0f;
  parm.ovrlnd(j) = 0.0f;
  parm.potflwi(j) = 0.0f;
  parm.potsedi(j) = 0.0f;
}

}  // namespace kavo
