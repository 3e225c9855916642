// Reservoir command: one day's inflow through one reservoir, with the day's reset, the start of
// operation, seepage back to the subbasin's shallow aquifers, the output slot, the monthly
// sums and the daily line of "output.rsv".
#include <array>

#include "common/write.h"
#include "helpers/units.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr std::string_view kResDayLine = "('RES   ',I8,1X,I4,41E12.4)";

// Inflow rows of the seven nutrient pairs, in the order of the monthly sums and the daily line:
// organic N, organic P, nitrate, nitrite, ammonia, mineral P, chlorophyll-a.
constexpr std::array<int32_t, 7> kNutrientInRows = {4, 5, 6, 15, 14, 7, 13};

// Concentration of a stored mass [kg] in the reservoir's water at the end of the day [mg/L].
float conc(float mass, int32_t j) {
  return mass / (parm.res_vol(j) + 0.1f) * 1000.0f;
}

// Unit of the daily reservoir lines: "output.rsv" in the first run, "output2.rsv" in the
// second scenario of a project run, none in later forecast cycles (0).
int rsv_day_unit() {
  if (parm.iscen == 1) return kOutputRsvUnit;
  if (parm.isproj == 1) return kOutput2RsvUnit;
  return 0;
}

}  // namespace

void resinit() {
  const int32_t j = parm.inum1;
  const int32_t in = parm.inum2;
  const int32_t out = parm.ihout;

  // -- the day's reservoir quantities
  for (float* s : {&parm.resflwo, &parm.resev,    &parm.ressep,   &parm.respcp,   &parm.ressa,
                   &parm.ressedo, &parm.ressedc,  &parm.resorgno, &parm.resorgpo, &parm.resno3o,
                   &parm.resno2o, &parm.resnh3o,  &parm.ressolpo, &parm.reschlao, &parm.respesti,
                   &parm.reactw,  &parm.volatpst, &parm.setlpst,  &parm.resuspst, &parm.difus,
                   &parm.reactb,  &parm.bury,     &parm.solpesto, &parm.sorpesto})
    *s = 0.0f;

  // -- the day's inflow: water [m3], sediment [t], dissolved and sorbed pesticide [mg]; the
  // subbasin's potential evapotranspiration [mm]
  parm.resflwi = parm.varoute(2, in);
  parm.ressedi = parm.varoute(3, in);
  parm.solpesti = parm.varoute(11, in);
  parm.sorpesti = parm.varoute(12, in);
  parm.pet_day = parm.sub_pet(parm.res_sub(j));

  // -- the output slot; a reservoir that writes into its own inflow slot keeps the inflow
  // until the outflow replaces it, so the nutrient step still finds it
  if (out != in)
    for (int32_t k = 1; k <= parm.mvaro; ++k) parm.varoute(k, out) = 0.0f;
}

void routres() {
  const int32_t j = parm.inum1;
  const int32_t in = parm.inum2;
  const int32_t out = parm.ihout;
  const bool hourly = parm.ievent > 2;
  const bool reported = parm.curyr > parm.nyskip;

  // 1. the day's reset
  resinit();

  // 2. the reservoir operates from the first day of month mores of year iyres
  const bool operating =
      parm.iyr > parm.iyres(j) || (parm.iyr == parm.iyres(j) && parm.i_mo >= parm.mores(j));

  // the nutrient inflows of the day [kg], kept before the outflow is written (the output slot
  // may be the inflow slot)
  std::array<float, 7> nut_in{};
  for (size_t k = 0; k < kNutrientInRows.size(); ++k)
    nut_in[k] = parm.varoute(kNutrientInRows[k], in);

  // concentrations of the stored nutrients at the end of the day [mg/L], in the order of
  // kNutrientInRows without chlorophyll-a (0 on a day the reservoir does not operate)
  std::array<float, 6> c{};

  if (operating) {
    // 3. diversion, water and sediment, nutrients, pesticide
    irr_res();
    res();
    resnut();
    lakeq();

    // 4. seepage [m3] as a depth [mm] over the subbasin's area into its shallow aquifers; a
    // subbasin without area has nowhere to take it, and it leaves the basin
    const int32_t s = parm.res_sub(j);
    if (parm.ressep > 0.0f) {
      const float area = parm.da_ha * 10.0f * parm.sub_fr(s);
      if (area > 0.0f) {
        const float depth = parm.ressep / area;
        for (int32_t k = 1; k <= parm.nhru; ++k)
          if (parm.hru_sub(k) == s) parm.shallst(k) += depth;
      }
    }

    // 5. the output slot: rows 18 to 22 (bacteria and metals) pass through unchanged
    const std::array<float, 17> rows = {
        0.0f,          parm.resflwo, parm.ressedo, parm.resorgno, parm.resorgpo, parm.resno3o,
        parm.ressolpo, 0.0f,         0.0f,         0.0f,          parm.solpesto, parm.sorpesto,
        parm.reschlao, parm.resnh3o, parm.resno2o, 0.0f,          0.0f};
    for (int32_t k = 1; k <= 17; ++k) parm.varoute(k, out) = rows[k - 1];
    if (out != in)
      for (int32_t k = 18; k <= 22; ++k) parm.varoute(k, out) = parm.varoute(k, in);
    for (int32_t k = 23; k <= parm.mvaro; ++k) parm.varoute(k, out) = 0.0f;

    // 6. hourly routing: each hour carries a 24th of the day's amounts and the day's bacteria
    // concentrations unchanged (rows 23 to 33 are not written)
    if (hourly) {
      float hour[22];  // each row's value of every hour
      for (int32_t k = 1; k <= 22; ++k) {
        const bool carried = (k >= 2 && k <= 7) || (k >= 11 && k <= 15) || k >= 20;
        if (k == 18 || k == 19)
          hour[k - 1] = parm.varoute(k, out);
        else
          hour[k - 1] = carried ? parm.varoute(k, out) / 24.0f : 0.0f;
      }
      for (int32_t h = 1; h <= 24; ++h)
        for (int32_t k = 1; k <= 22; ++k) parm.hhvaroute(k, out, h) = hour[k - 1];
    }

    c = {conc(parm.res_orgn(j), j), conc(parm.res_orgp(j), j), conc(parm.res_no3(j), j),
         conc(parm.res_no2(j), j),  conc(parm.res_nh3(j), j),  conc(parm.res_solp(j), j)};

    // 7. the month's sums and the basin's day: settled sediment [t], net gain of water [m3]
    if (reported) {
      auto m = [j](int32_t row) -> float& { return parm.resoutm(row, j); };
      m(1) += parm.resflwi / 86400.0f;
      m(2) += parm.resflwo / 86400.0f;
      m(3) += parm.ressedi;
      m(4) += parm.ressedo;
      m(5) += parm.res_sed(j) * 1000000.0f;
      m(6) += parm.respesti;
      m(7) += parm.reactw;
      m(8) += parm.volatpst;
      m(9) += parm.setlpst;
      m(10) += parm.resuspst;
      m(11) -= parm.difus;
      m(12) += parm.reactb;
      m(13) += parm.bury;
      m(14) += parm.solpesto + parm.sorpesto;
      m(15) += parm.lkpst_conc(j);
      m(16) += parm.lkspst_conc(j);
      m(17) += parm.resev;
      m(18) += parm.ressep;
      m(19) += parm.respcp;
      m(20) += parm.resflwi;
      m(21) += parm.resflwo;
      const std::array<float, 7> nut_out = {parm.resorgno, parm.resorgpo, parm.resno3o,
                                            parm.resno2o,  parm.resnh3o,  parm.ressolpo,
                                            parm.reschlao};
      for (int32_t k = 0; k < 7; ++k) {
        m(22 + 2 * k) += nut_in[k];
        m(23 + 2 * k) += nut_out[k];
      }
      // organic P, soluble P, organic N, nitrate, nitrite, ammonia [mg/L]
      m(36) += c[1];
      m(37) += c[5];
      m(38) += c[0];
      m(39) += c[2];
      m(40) += c[3];
      m(41) += c[4];
      parm.wshddayo(11) += parm.ressedc;
      parm.wshddayo(34) += parm.resflwi - parm.resflwo;
    }
  } else {
    // 9. not yet operating: the inflow passes through unchanged, daily and hourly
    if (out != in) {
      for (int32_t k = 1; k <= parm.mvaro; ++k) parm.varoute(k, out) = parm.varoute(k, in);
      if (hourly)
        for (int32_t h = 1; h <= 24; ++h)
          for (int32_t k = 1; k <= parm.mvaro; ++k)
            parm.hhvaroute(k, out, h) = parm.hhvaroute(k, in, h);
    }
  }

  // 10. the daily line
  if (parm.iprint != 1 || !reported) return;
  const int unit = rsv_day_unit();
  if (unit == 0) return;
  const float sed = operating ? parm.res_sed(j) * 1000000.0f : 0.0f;
  const std::array<float, 7> nut_out = {parm.resorgno, parm.resorgpo, parm.resno3o, parm.resno2o,
                                        parm.resnh3o,  parm.ressolpo, parm.reschlao};
  FormatWrite w(unit, kResDayLine);
  w << j << parm.iida << parm.res_vol(j) << parm.resflwi / 86400.0f << parm.resflwo / 86400.0f
    << parm.respcp << parm.resev << parm.ressep << parm.ressedi << parm.ressedo << sed;
  // organic N, organic P, nitrate, nitrite, ammonia, mineral P: in, out, concentration
  for (int32_t k = 0; k < 6; ++k) w << nut_in[k] << nut_out[k] << c[k];
  w << nut_in[6] << nut_out[6] << parm.res_seci(j) << parm.respesti << parm.reactw << parm.volatpst
    << parm.setlpst << parm.resuspst << parm.difus << parm.reactb << parm.bury
    << parm.solpesto + parm.sorpesto << parm.lkpst_conc(j) << parm.lkspst_conc(j);
  w.close();
}

}  // namespace kavo
