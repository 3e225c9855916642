// Daily soil-water and aquifer closure over the routines of the soil-water day of one land HRU:
// soil temperature, percolation, potential and actual evapotranspiration, groundwater and the
// lag of runoff and subsurface flow, run in the land phase's order on given rain and runoff.
// Every day SW_END - SW_INIT = PRECIP - SURQ_GEN - PERC - LATQ - QTILE - ET within 0.005 mm.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "input/input.h"
#include "land/hydrology.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

struct DayFlows {
  float sw_init, sw_end, precip, surq_gen, perc, latq, qtile, et;
  float shallow0, shallow1, deep0, deep1, rchrg, gwseep, revap, gwq;
};

// Three-layer loam-like profile (to 10, 300, 1000 mm), warm measured weather, Priestley-Taylor,
// no plant, no snow, short lateral (and tile) travel times: everything generated reaches the
// channel the same day.
class SoilWaterDay : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mlyr = 5;
    test::fresh_parm(c);
    parm.ihru = 1;
    parm.hru_sub(1) = 1;
    parm.hru_dafr(1) = 1.0f;
    parm.sol_nly(1) = 3;
    const float z[] = {10.0f, 300.0f, 1000.0f}, fc[] = {2.0f, 60.0f, 140.0f},
                ul[] = {4.0f, 100.0f, 220.0f}, k[] = {20.0f, 10.0f, 5.0f},
                hk[] = {1.0f, 4.0f, 16.0f}, st[] = {1.5f, 55.0f, 150.0f};
    float sw = 0.0f;
    for (int ly = 1; ly <= 3; ++ly) {
      parm.sol_z(ly, 1) = z[ly - 1];
      parm.sol_fc(ly, 1) = fc[ly - 1];
      parm.sol_ul(ly, 1) = ul[ly - 1];
      parm.sol_k(ly, 1) = k[ly - 1];
      parm.sol_hk(ly, 1) = hk[ly - 1];
      parm.sol_st(ly, 1) = st[ly - 1];
      parm.sol_tmp(ly, 1) = 12.0f;
      sw += st[ly - 1];
    }
    parm.sol_sw(1) = sw;
    parm.sol_sumfc(1) = 202.0f;
    parm.sol_sumul(1) = 324.0f;
    parm.sol_avbd(1) = 1.45f;
    soil_depth_factors(1);  // as the soil set-up works them out from the profile
    parm.sol_alb(1) = 0.15f;
    parm.esco(1) = 0.95f;
    parm.hru_slp(1) = 0.08f;
    parm.slsoil(1) = 30.0f;
    parm.dep_imp(1) = 2500.0f;
    parm.tdrain(1) = 24.0f;
    parm.tmp_an(1) = 11.0f;
    parm.sub_elev(1) = 300.0f;
    parm.ipet = 0;
    parm.icrk = 0;
    parm.brt(1) = 0.6f;
    parm.lat_ttime(1) = 1.0f - std::exp(-1.0f / 0.05f);   // 0.05 day travel time
    parm.tile_ttime(1) = 1.0f - std::exp(-24.0f / 1.0f);  // 1 h drain time
    // aquifers: no delay, 10 % to the deep aquifer
    parm.gw_delaye(1) = 0.0f;
    parm.alpha_bfe(1) = std::exp(-0.048f);
    parm.rchrg_dp(1) = 0.1f;
    parm.gwqmn(1) = 30.0f;
    parm.gw_revap(1) = 0.05f;
    parm.revapmn(1) = 20.0f;
    parm.gw_nloss(1) = 1.0f;
    parm.shallst(1) = 40.0f;
    parm.deepst(1) = 500.0f;
  }

  // One HRU day: precipitation and generated runoff given; the other land processes (canopy,
  // snow, plant uptake, nutrients) do nothing on this HRU.
  DayFlows day(int d, float precip, float runoff) {
    // daily resets of the fluxes
    parm.sepbtm(1) = 0.0f;
    parm.latq(1) = 0.0f;
    for (int ly = 1; ly <= 3; ++ly) {
      parm.sol_prk(ly, 1) = 0.0f;
      parm.flat(ly, 1) = 0.0f;
    }
    parm.qtile = 0.0f;
    parm.pet_day = 0.0f;
    parm.ep_max = 0.0f;
    parm.ep_day = 0.0f;
    parm.es_day = 0.0f;
    parm.canev = 0.0f;
    parm.snoev = 0.0f;
    // warm weather of the day
    parm.tmx(1) = 24.0f + (d % 4);
    parm.tmn(1) = 10.0f + (d % 3);
    parm.tmpav(1) = 0.5f * (parm.tmx(1) + parm.tmn(1));
    parm.hru_rmx(1) = 30.0f;
    parm.hru_ra(1) = precip > 0.0f ? 8.0f : 24.0f;
    parm.rhd(1) = precip > 0.0f ? 0.9f : 0.55f;

    DayFlows f{};
    f.sw_init = parm.sol_sw(1);
    f.shallow0 = parm.shallst(1);
    f.deep0 = parm.deepst(1);
    f.precip = precip;

    albedo();
    solt();
    parm.surfq(1) = runoff;
    parm.inflpcp = std::fmax(0.0f, precip - runoff);
    soil_percolation_factors(1);  // as the soil set-up works them out from the profile
    percmain();
    etpot();
    etact();
    parm.etday = parm.ep_day + parm.es_day + parm.canev;
    gwmod();
    gw_no3();
    gwnutr();
    surfstor();
    substor();

    f.sw_end = parm.sol_sw(1);
    f.surq_gen = parm.surfq(1);
    f.perc = parm.sepbtm(1);
    f.latq = parm.latq(1);
    f.qtile = parm.qtile;
    f.et = parm.etday;
    f.shallow1 = parm.shallst(1);
    f.deep1 = parm.deepst(1);
    f.rchrg = parm.rchrg(1);
    f.gwseep = parm.gwseep;
    f.revap = parm.revapday;
    f.gwq = parm.gw_q(1);
    return f;
  }

  // Runs the days and checks every day's soil-water and aquifer closure.
  std::vector<DayFlows> run_and_check() {
    const float precip[] = {0.0f, 25.0f, 8.0f, 0.0f,  70.0f, 45.0f, 0.0f,
                            3.0f, 0.0f,  0.0f, 15.0f, 0.0f,  0.0f,  0.0f};
    const float runoff[] = {0.0f, 2.0f, 0.0f, 0.0f, 15.0f, 10.0f, 0.0f,
                            0.0f, 0.0f, 0.0f, 1.0f, 0.0f,  0.0f,  0.0f};
    std::vector<DayFlows> days;
    float sw_prev = parm.sol_sw(1);
    for (int d = 0; d < 14; ++d) {
      SCOPED_TRACE(d + 1);
      const DayFlows f = day(d, precip[d], runoff[d]);
      EXPECT_EQ(f.sw_init, sw_prev);
      float layers = 0.0f;
      for (int ly = 1; ly <= 3; ++ly) layers += parm.sol_st(ly, 1);
      EXPECT_NEAR(f.sw_end, layers, 1e-4f);
      EXPECT_NEAR(f.sw_end - f.sw_init, f.precip - f.surq_gen - f.perc - f.latq - f.qtile - f.et,
                  0.005f);
      // aquifers: recharge equals percolation without delay; shallow store by recharge - deep
      // recharge - revap - baseflow, deep store by deep recharge
      EXPECT_NEAR(f.rchrg, f.perc, 1e-6f);
      EXPECT_NEAR(f.shallow1 - f.shallow0, f.rchrg - f.gwseep - f.revap - f.gwq, 1e-4f);
      EXPECT_NEAR(f.deep1 - f.deep0, f.gwseep, 1e-4f);
      EXPECT_GE(f.shallow1, std::fmin(f.shallow0 + f.rchrg - f.gwseep, parm.revapmn(1)) - 1e-5f);
      sw_prev = f.sw_end;
      days.push_back(f);
    }
    return days;
  }
};

// Free drainage: percolation, lateral flow and evaporation every day close the balance.
TEST_F(SoilWaterDay, DailyClosure) {
  const std::vector<DayFlows> days = run_and_check();
  float perc = 0.0f, latq = 0.0f, et = 0.0f;
  for (const DayFlows& f : days) {
    perc += f.perc;
    latq += f.latq;
    et += f.et;
    EXPECT_EQ(f.qtile, 0.0f);
  }
  EXPECT_GT(perc, 1.0f);
  EXPECT_GT(latq, 0.1f);
  EXPECT_GT(et, 10.0f);
}

// Tile drains at 800 mm over an impervious layer at 1200 mm: the tile flow closes it.
TEST_F(SoilWaterDay, DailyClosureWithTiles) {
  parm.dep_imp(1) = 1200.0f;
  parm.ddrain(1) = 800.0f;
  const std::vector<DayFlows> days = run_and_check();
  float tile = 0.0f;
  for (const DayFlows& f : days) tile += f.qtile;
  EXPECT_GT(tile, 1.0f);
}

// A bottom layer on the impervious layer fills the profile from below: the water pushed out of
// layer 1 is counted in the day's generated runoff and the balance still closes.
TEST_F(SoilWaterDay, DailyClosureOfASaturatedProfile) {
  parm.dep_imp(1) = 1000.0f;
  parm.hru_slp(1) = 0.0f;
  parm.sol_st(1, 1) = 3.9f;
  parm.sol_st(2, 1) = 99.0f;
  parm.sol_st(3, 1) = 218.0f;
  parm.sol_sw(1) = 3.9f + 99.0f + 218.0f;
  float lag_before = parm.surf_bs(1, 1);
  const std::vector<DayFlows> days = run_and_check();
  float extra = 0.0f, perc = 0.0f;
  for (size_t d = 0; d < days.size(); ++d) {
    perc += days[d].perc;
    extra += days[d].surq_gen;
  }
  EXPECT_EQ(perc, 0.0f);
  // generated runoff beyond the given runoff went into the lag store
  EXPECT_GT(extra, 28.0f + 1.0f);
  EXPECT_GT(parm.surf_bs(1, 1), lag_before);
}

}  // namespace
}  // namespace kavo
