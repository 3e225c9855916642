// The land day's one-entry memos (the uptake curves of each layer, the weather values the HRUs
// of a subbasin share) never change a result: every day's values are those of a cleared memo,
// bit for bit, as the rooting depth, the uptake parameters and the temperature change or stay.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "land/hydrology.h"
#include "land/nutrients.h"
#include "land/pesticides.h"
#include "land/plant_setup.h"
#include "land/plants.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

std::vector<uint32_t>& operator<<(std::vector<uint32_t>& v, float x) {
  v.push_back(std::bit_cast<uint32_t>(x));
  return v;
}

// Water, nitrogen and phosphorus uptake of an annual over ten days: the rooting depth grows
// (heat units), stays, then stays at its maximum; N and P uptake parameters equal or not.
// With `clear` every memo is cleared before each day.
std::vector<uint32_t> uptake_days(float p_updis, bool clear) {
  test::plant_hru();
  parm.p_updis = p_updis;
  parm.uobp = 1.0f - std::exp(-p_updis);
  parm.bio_ms(1) = 2000.0f;
  const float phuacc[] = {0.05f, 0.1f, 0.1f, 0.1f, 0.2f, 0.3f, 0.5f, 0.6f, 0.6f, 0.05f};
  std::vector<uint32_t> v;
  for (const float h : phuacc) {
    if (clear) {
      parm.swu_memo.fill(0.0f);
      parm.upt_memo.fill(0.0f);
    }
    test::start_day();
    parm.phuacc(1) = h;
    parm.ep_max = 4.0f;
    parm.bioday = 150.0f;
    for (int32_t k = 1; k <= 3; ++k) parm.sol_st(k, 1) += 2.0f;  // the day's rain
    swu();
    nup();
    npup();
    v << parm.sol_rd << parm.ep_day << parm.strsw(1) << parm.nplnt(1) << parm.pplnt(1)
      << parm.strsn(1) << parm.strsp(1);
    for (int32_t k = 1; k <= 3; ++k)
      v << parm.sol_st(k, 1) << parm.sol_no3(k, 1) << parm.sol_solp(k, 1);
  }
  return v;
}

TEST(LandMemos, UptakeOfEachDayIsThatOfAClearedMemo) {
  for (const float p_updis : {20.0f, 10.0f}) {
    EXPECT_EQ(uptake_days(p_updis, false), uptake_days(p_updis, true)) << "P_UPDIS " << p_updis;
  }
}

// Albedo, potential and actual evapotranspiration, bacteria die-off and saturation oxygen of one
// HRU through a run of day temperatures and residue covers that repeat, change and return, as
// the HRUs of a subbasin see them.
std::vector<uint32_t> weather_days(bool clear) {
  test::fresh_parm();
  parm.ihru = 1;
  parm.curyr = 1;
  parm.hru_sub(1) = 1;
  parm.hru_ra(1) = 20.0f;
  parm.hru_rmx(1) = 28.0f;
  parm.rhd(1) = 0.5f;
  parm.sub_elev(1) = 500.0f;
  parm.ipet = 0;
  parm.isubwq = 0;
  parm.wpq20 = 0.2f;
  parm.wps20 = 0.04f;
  parm.bactminp = 5.0f;
  parm.sol_bd(1, 1) = 1.4f;
  parm.sol_z(1, 1) = 10.0f;
  parm.bactkdq = 75.0f;
  parm.sol_nly(1) = 1;
  parm.sol_evden(1, 1) = 20.0f;
  parm.sol_fc(1, 1) = 10.0f;
  parm.esco(1) = 0.95f;
  parm.sol_alb(1) = 0.15f;
  const float covers[] = {0.0f, 0.0f, 500.0f, 500.0f, 0.0f, 3000.0f, 3000.0f, 500.0f, 1.0e6f, 0.0f};
  const float lai[] = {0.0f, 1.0f, 1.0f, 2.0f, 2.0f, 0.0f, 2.0f, 2.0f, 1.0f, 1.0f};
  const float temps[] = {20.0f, 20.0f, 5.0f, 20.0f, -0.0f, 0.0f, 0.0f, 35.0f, -237.3f, 20.0f};
  const float thbact[] = {1.07f, 1.07f, 1.07f, 1.04f, 1.04f, 1.04f, 1.04f, 1.07f, 1.07f, 1.07f};
  std::vector<uint32_t> v;
  for (size_t d = 0; d < std::size(temps); ++d) {
    if (clear) {
      parm.ee_memo.fill(0.0f);
      parm.bact_memo.fill(0.0f);
      parm.oxy_memo.fill(0.0f);
      parm.cov_memo.fill(0.0f);
    }
    parm.tmpav(1) = temps[d];
    parm.thbact = thbact[d];
    parm.sol_cov(1) = covers[d];
    parm.laiday(1) = lai[d];
    parm.pet_day = 0.0f;
    parm.sol_st(1, 1) = 5.0f;
    parm.bactpq(1) = 500.0f;
    parm.bactps(1) = 3000.0f;
    albedo();
    etpot();
    etact();
    bacteria();
    subwq();
    v << parm.albday << parm.pet_day << parm.vpd << parm.ep_max << parm.es_day << parm.sol_st(1, 1)
      << parm.bactpq(1) << parm.bactps(1) << parm.soxy;
  }
  return v;
}

TEST(LandMemos, WeatherValuesOfEachDayAreThoseOfAClearedMemo) {
  EXPECT_EQ(weather_days(false), weather_days(true));
}

// Penman-Monteith's transpiration of a growing plant through a run of canopy heights that stay,
// change and return (below 1 cm, below and above the 1 m of the wind measurement and the 2 m of
// the roughness power), with a wind and a temperature of its own each day.
std::vector<uint32_t> canopy_days(bool clear) {
  test::plant_hru();
  parm.ipet = 1;
  parm.rhd(1) = 0.4f;
  parm.hru_rmx(1) = 28.0f;
  parm.sub_elev(1) = 300.0f;
  parm.gsi(1) = 0.006f;
  parm.vpd2(1) = 0.1f;
  parm.laiday(1) = 3.0f;
  const float cht[] = {0.0f, 0.005f, 0.5f, 0.5f, 1.5f, 1.5f, 2.5f, 2.5f, 1.5f, 0.5f, 3.0f, 0.0f};
  const float wind[] = {2.0f, 2.0f, 3.0f, 0.0f, 3.0f, 1.0f, 4.0f, 4.0f, 2.0f, 2.0f, 5.0f, 1.0f};
  const float temps[] = {20.0f, 20.0f, 25.0f, 25.0f, 10.0f, 30.0f,
                         30.0f, 5.0f,  20.0f, 20.0f, 15.0f, 20.0f};
  std::vector<uint32_t> v;
  for (size_t d = 0; d < std::size(cht); ++d) {
    if (clear) {
      parm.ee_memo.fill(0.0f);
      parm.pet_memo.fill(0.0f);
    }
    parm.cht(1) = cht[d];
    parm.u10(1) = wind[d];
    parm.tmpav(1) = temps[d];
    etpot();
    v << parm.pet_day << parm.ep_max << parm.vpd << parm.u10(1);
  }
  return v;
}

TEST(LandMemos, CropTranspirationOfEachDayIsThatOfAClearedMemo) {
  const std::vector<uint32_t> kept = canopy_days(false);
  EXPECT_EQ(kept, canopy_days(true));
  // the heights change the transpiration: the memo is not passed over
  EXPECT_NE(kept[5 * 4 + 1], kept[7 * 4 + 1]);
}

}  // namespace
}  // namespace kavo
