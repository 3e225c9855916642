// The reservoir's water and sediment balance: the worked spillway example, the water and
// sediment balances day by day under each outflow method, the outflow limits, the withdrawal,
// the empty store, the seasons of the target storage and the measured daily outflow file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/read.h"
#include "common/units.h"
#include "helpers/units.h"
#include "routing/reservoir_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

class Res : public testing::Test {
 protected:
  void SetUp() override { test::one_reservoir(); }
};

// One reservoir day through the whole command with the given inflow [m3] and sediment [t].
void day_of(float inflow, float sediment = 0.0f) {
  parm.varoute(2, 2) = inflow;
  parm.varoute(3, 2) = sediment;
  routres();
}

// The worked example: 3e5 m3 with 13 t into the full principal pool; then a fresh reservoir
// receiving 1.5e6 m3, which rises above the emergency volume.
TEST_F(Res, WorkedSpillwayExample) {
  day_of(3.0e5f, 13.0f);
  EXPECT_FLOAT_EQ(parm.resflwo, 5.0e4f);
  EXPECT_NEAR(parm.resflwo / 86400.0f, 0.5787f, 0.00005f);
  EXPECT_FLOAT_EQ(parm.varoute(2, 3), 5.0e4f);
  EXPECT_FLOAT_EQ(parm.res_vol(1), 1.25e6f);
  EXPECT_FLOAT_EQ(parm.res_sed(1) * 1.0e6f, 5.0f);  // 10 mg/L mixed, half the excess settles
  EXPECT_FLOAT_EQ(parm.ressedo, 0.25f);
  EXPECT_FLOAT_EQ(parm.ressedc, 13.0f - 0.25f - 6.25f);
  EXPECT_EQ(parm.resev + parm.ressep + parm.respcp + parm.ressa, 0.0f);

  test::one_reservoir();
  day_of(1.5e6f);
  EXPECT_FLOAT_EQ(parm.resflwo, 550000.0f);  // 5e5 above the emergency volume + 5e4
  EXPECT_FLOAT_EQ(parm.res_vol(1), 1.95e6f);

  // an emergency spillway only 2e4 m3 above the principal one: above it, the principal
  // spillway releases at most that volume, whatever its rate of 5e4 m3/day
  test::one_reservoir();
  parm.res_evol(1) = 1.02e6f;
  day_of(1.5e5f);
  EXPECT_FLOAT_EQ(parm.resflwo, 1.5e5f);  // 1.3e5 above the emergency volume + 2e4
  EXPECT_FLOAT_EQ(parm.res_vol(1), 1.0e6f);
}

// Between the spillways at most the release rate leaves; at the principal volume nothing.
TEST_F(Res, SpillwayReleaseBetweenTheVolumes) {
  day_of(2.0e4f);
  EXPECT_FLOAT_EQ(parm.resflwo, 2.0e4f);
  EXPECT_FLOAT_EQ(parm.res_vol(1), 1.0e6f);
  day_of(0.0f);
  EXPECT_EQ(parm.resflwo, 0.0f);
  EXPECT_FLOAT_EQ(parm.res_vol(1), 1.0e6f);
}

// ---------------------------------------------------------------------------------------
// Balances day by day, for each outflow method.

struct MethodCase {
  const char* name;
  std::function<void(const test::ScratchDir&)> setup;
  std::vector<float> inflows;  // [m3/day]
};

class ResBalance : public testing::TestWithParam<MethodCase> {};

TEST_P(ResBalance, WaterAndSedimentBalanceDayByDay) {
  const MethodCase& c = GetParam();
  test::ScratchDir dir;
  test::one_reservoir();
  test::with_surface();
  parm.res_sed(1) = 200.0e-6f;
  parm.res_nsed(1) = 50.0e-6f;
  c.setup(dir);
  const float f = parm.wurtnf(1);
  int emptied = 0, withdrawn = 0;
  for (size_t d = 0; d < c.inflows.size(); ++d) {
    const std::string where = std::string(c.name) + " day " + std::to_string(d + 1);
    const float v0 = parm.res_vol(1), c0 = parm.res_sed(1);
    const float sed_in = 1.0e-4f * c.inflows[d];
    day_of(c.inflows[d], sed_in);
    const float v1 = parm.res_vol(1);
    const float tol = 2e-6f * (v0 + c.inflows[d]) + 0.01f;

    // water: start + inflow + rain = outflow + evaporation + seepage + withdrawal kept + end
    ASSERT_GE(parm.resev, 0.0f) << where;
    ASSERT_GE(parm.ressep, 0.0f) << where;
    ASSERT_GE(parm.resflwo, 0.0f) << where;
    ASSERT_GE(v1, 0.0f) << where;
    const float kept = v0 + c.inflows[d] + parm.respcp - parm.resev - parm.ressep - parm.resflwo -
                       v1;  // withdrawal net of its returned part
    const float w_max = parm.wuresn(parm.i_mo, 1);
    EXPECT_GE(kept, -tol) << where;
    EXPECT_LE(kept, w_max * (1.0f - f) + tol) << where;
    if (v1 > 0.0f) {
      EXPECT_NEAR(kept, w_max * (1.0f - f), tol) << where;
    }
    if (v1 == 0.0f) ++emptied;
    if (kept > 1.0f) ++withdrawn;
    // the day's slot and the end-of-day surface
    EXPECT_FLOAT_EQ(parm.varoute(2, 3), parm.resflwo) << where;
    EXPECT_FLOAT_EQ(parm.ressa, parm.br1(1) * v1) << where;

    // sediment: start + inflow = outflow + settled + end; the outflow at the end concentration
    const float stol = 1e-5f * (c0 * v0 + sed_in) + 1e-5f;
    EXPECT_NEAR(c0 * v0 + sed_in, parm.ressedo + parm.ressedc + parm.res_sed(1) * v1, stol)
        << where;
    EXPECT_FLOAT_EQ(parm.ressedo, parm.resflwo * parm.res_sed(1)) << where;
  }
  if (parm.wuresn(1, 1) > 0.0f) {
    EXPECT_GT(withdrawn, 0) << c.name;
  }
  if (std::string(c.name) == "MeasuredMonthlyDrainsTheStore") {
    EXPECT_GT(emptied, 0);
  }
}

const std::vector<float> kInflows = {0.0f,   5.0e4f, 3.0e5f, 1.5e6f, 0.0f,
                                     2.0e4f, 0.0f,   8.0e5f, 1.0e3f, 0.0f};

const MethodCase kMethods[] = {
    {"SpillwaysWithSurface", [](const test::ScratchDir&) {}, kInflows},
    {"SpillwaysWithLimitsAndWithdrawal",
     [](const test::ScratchDir&) {
       parm.oflowmn(1, 1) = 1.0e4f;
       parm.oflowmx(1, 1) = 3.0e4f;
       parm.wuresn(1, 1) = 2.0e4f;
       parm.wurtnf(1) = 0.25f;
     },
     kInflows},
    {"MeasuredMonthlyDrainsTheStore",
     [](const test::ScratchDir&) {
       parm.iresco(1) = 1;
       parm.res_out(1, 1, 1) = 5.0e5f;
       parm.wuresn(1, 1) = 5.0e3f;
     },
     kInflows},
    {"TargetStorage",
     [](const test::ScratchDir&) {
       parm.iresco(1) = 2;
       parm.starg(1, 1) = 1.2e6f;
       parm.ndtargr(1) = 4;
     },
     kInflows},
    {"MeasuredDaily",
     [](const test::ScratchDir& dir) {
       parm.iresco(1) = 3;
       std::string text = "Daily outflow [m3/s]\n";
       for (float q : {0.0f, 1.5f, 3.0f, 12.5f, 0.2f, 40.0f, 5.0f, 0.0f, 2.0f, 100.0f}) {
         char buf[16];
         std::snprintf(buf, sizeof buf, "%8.2f\n", q);
         text += buf;
       }
       dir.write("lake.dou", text);
       units().open(resout_unit(1), "lake.dou", FileMode::read);
       skip_records(resout_unit(1), 1);
     },
     kInflows},
    {"UnknownMethodReleasesNothing", [](const test::ScratchDir&) { parm.iresco(1) = 7; }, kInflows},
};

INSTANTIATE_TEST_SUITE_P(Methods, ResBalance, testing::ValuesIn(kMethods),
                         [](const testing::TestParamInfo<MethodCase>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------
// Outflow limits, withdrawal and the empty store.

// A measured outflow above the water there is takes all of it and the store ends empty.
TEST_F(Res, MeasuredOutflowAboveTheWaterEmptiesTheStore) {
  parm.iresco(1) = 1;
  parm.res_out(1, 1, 1) = 5.0e6f;
  day_of(1.0e5f, 1.0f);
  EXPECT_FLOAT_EQ(parm.resflwo, 1.1e6f);
  EXPECT_EQ(parm.res_vol(1), 0.0f);
  EXPECT_EQ(parm.ressa, 0.0f);
  // the water leaves at the settled concentration: half of the day's sediment settles
  EXPECT_FLOAT_EQ(parm.ressedo, 0.5f);
  EXPECT_FLOAT_EQ(parm.ressedc, 0.5f);
}

// The month's minimum applies to every method, a measured outflow included; a minimum above
// the water is cut to the water. The maximum caps; 0 sets none.
TEST_F(Res, MonthlyMinimumAndMaximum) {
  parm.iresco(1) = 1;
  parm.res_out(1, 1, 1) = 1.0e4f;
  parm.oflowmn(1, 1) = 3.0e4f;
  day_of(0.0f);
  EXPECT_FLOAT_EQ(parm.resflwo, 3.0e4f);
  parm.oflowmn(1, 1) = 5.0e6f;
  day_of(0.0f);
  EXPECT_FLOAT_EQ(parm.resflwo, 9.7e5f);
  EXPECT_EQ(parm.res_vol(1), 0.0f);

  test::one_reservoir();
  parm.oflowmx(1, 1) = 2.0e5f;
  day_of(1.5e6f);  // the spillways would release 5.5e5
  EXPECT_FLOAT_EQ(parm.resflwo, 2.0e5f);
  EXPECT_FLOAT_EQ(parm.res_vol(1), 2.3e6f);
}

// A withdrawal above what the outflow leaves takes the rest; its returned share of what was
// actually withdrawn joins the outflow.
TEST_F(Res, WithdrawalAboveTheRemainderTakesIt) {
  parm.iresco(1) = 1;
  parm.res_out(1, 1, 1) = 6.0e5f;
  parm.wuresn(1, 1) = 1.0e6f;
  parm.wurtnf(1) = 0.4f;
  day_of(0.0f);
  EXPECT_EQ(parm.res_vol(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.resflwo, 6.0e5f + 0.4f * 4.0e5f);

  test::one_reservoir();
  parm.wuresn(1, 1) = 1.0e5f;
  parm.wurtnf(1) = 0.4f;
  day_of(1.5e5f);
  EXPECT_FLOAT_EQ(parm.res_vol(1), 1.0e6f);  // 5e4 over the spillway, 1e5 withdrawn
  EXPECT_FLOAT_EQ(parm.resflwo, 5.0e4f + 4.0e4f);
}

// A day whose losses exceed the water: volume, sediment, outflow and sediment outflow end at
// 0; the shortfall clears the seepage first and then reduces the evaporation. A remainder of
// the seepage that the water could still supply is kept as seepage.
TEST_F(Res, EmptyStore) {
  test::with_surface();
  parm.br1(1) = 1.0f;  // 100 ha at 100 m3
  parm.sub_subp(1) = 0.0f;
  parm.res_vol(1) = 100.0f;
  parm.res_sed(1) = 1.0e-3f;
  parm.iresco(1) = 1;
  parm.res_out(1, 1, 1) = 50.0f;
  day_of(0.0f, 2.0f);
  EXPECT_FLOAT_EQ(parm.resev, 100.0f);  // 3000 of evaporation, 2900 short
  EXPECT_EQ(parm.ressep, 0.0f);
  EXPECT_EQ(parm.res_vol(1), 0.0f);
  EXPECT_EQ(parm.res_sed(1), 0.0f);
  EXPECT_EQ(parm.resflwo, 0.0f);
  EXPECT_EQ(parm.ressedo, 0.0f);
  EXPECT_EQ(parm.ressedc, 0.0f);  // the 2.1 t in the vanished water leave without a flux
  EXPECT_EQ(parm.ressa, 0.0f);

  parm.res_vol(1) = 100.0f;
  parm.sub_pet(1) = 0.0f;
  day_of(0.0f);
  EXPECT_EQ(parm.resev, 0.0f);
  EXPECT_FLOAT_EQ(parm.ressep, 100.0f);
  EXPECT_EQ(parm.res_vol(1), 0.0f);

  // an empty store stays empty and dry the next day
  day_of(0.0f);
  EXPECT_EQ(parm.res_vol(1), 0.0f);
  EXPECT_EQ(parm.resev + parm.ressep + parm.respcp + parm.resflwo, 0.0f);

  // a reservoir without surface whose water stays below 0.001 m3 is empty, the remainder
  // joining the seepage; 0.002 m3 stay
  for (const float v : {0.0005f, 0.002f}) {
    test::one_reservoir();
    parm.res_vol(1) = 0.0f;
    day_of(v);
    const bool empty = v < 0.001f;
    EXPECT_FLOAT_EQ(parm.res_vol(1), empty ? 0.0f : v) << v << " m3";
    EXPECT_FLOAT_EQ(parm.ressep, empty ? v : 0.0f) << v << " m3";
    EXPECT_EQ(parm.resflwo, 0.0f) << v << " m3";
  }
}

// Below the equilibrium concentration nothing settles; above it only the excess decays.
TEST_F(Res, SettlingOfTheExcessOnly) {
  parm.res_nsed(1) = 20.0e-6f;
  parm.res_sed(1) = 10.0e-6f;
  day_of(0.0f);
  EXPECT_FLOAT_EQ(parm.res_sed(1), 10.0e-6f);
  EXPECT_NEAR(parm.ressedc, 0.0f, 1e-5f);
  parm.res_sed(1) = 100.0e-6f;
  day_of(0.0f);
  EXPECT_FLOAT_EQ(parm.res_sed(1), 60.0e-6f);  // (100 - 20) x 0.5 + 20 mg/L
  EXPECT_NEAR(parm.ressedc, 40.0f, 1e-3f);     // 40 mg/L of 1e6 m3
}

// ---------------------------------------------------------------------------------------
// Target storage: the month's own target, else the emergency volume in the flood season and a
// soil-dependent target outside it.

struct SeasonCase {
  int32_t m1, m2;
  std::vector<int32_t> flood;  // months with the emergency volume as target
};

class ResSeason : public testing::TestWithParam<SeasonCase> {};

TEST_P(ResSeason, EmergencyVolumeInTheFloodSeasonOnly) {
  const SeasonCase& c = GetParam();
  for (int32_t mo = 1; mo <= 12; ++mo) {
    test::one_reservoir();
    parm.iresco(1) = 2;
    parm.iflod1r(1) = c.m1;
    parm.iflod2r(1) = c.m2;
    parm.sub_sw(1) = 50.0f;
    parm.sub_sumfc(1) = 100.0f;  // half the field capacity: target a quarter above principal
    parm.res_vol(1) = 2.5e6f;
    parm.i_mo = mo;
    day_of(0.0f);
    const bool flood = std::count(c.flood.begin(), c.flood.end(), mo) > 0;
    EXPECT_FLOAT_EQ(parm.resflwo, flood ? 5.0e4f : 1.25e5f) << "month " << mo;
  }
}

INSTANTIATE_TEST_SUITE_P(Seasons, ResSeason,
                         testing::Values(SeasonCase{4, 9, {5, 6, 7, 8}},
                                         SeasonCase{10, 3, {11, 12, 1, 2}}));

// The month's own target wins; the soil-dependent target is the principal volume for wet
// soils and halfway to the emergency volume for dry ones. A subbasin without field capacity
// counts as wet (no division by 0).
TEST_F(Res, TargetStorageOfTheMonthAndOfTheSoil) {
  struct Case {
    float starg, sw, fc;
  };
  const Case cases[] = {{2.0e6f, 0.0f, 100.0f}, {0.0f, 150.0f, 100.0f}, {0.0f, 0.0f, 100.0f},
                        {-1.0f, 0.0f, 100.0f},  {0.0f, 20.0f, 0.0f},    {0.0f, 25.0f, 100.0f}};
  for (const Case& c : cases) {
    test::one_reservoir();
    parm.iresco(1) = 2;
    parm.iflod1r(1) = 4;
    parm.iflod2r(1) = 9;
    parm.starg(1, 1) = c.starg;
    parm.sub_sw(1) = c.sw;
    parm.sub_sumfc(1) = c.fc;
    parm.res_vol(1) = 2.5e6f;
    day_of(0.0f);
    EXPECT_TRUE(std::isfinite(parm.resflwo));
    // target: 2e6, 1e6, 1.5e6, 1.5e6, 1e6, 1.375e6; released over 10 days
    const float t = c.starg > 0.0f ? c.starg
                    : c.fc > 0.0f  ? 1.0e6f + 0.5f * (1.0f - std::min(c.sw / c.fc, 1.0f)) * 1.0e6f
                                   : 1.0e6f;
    EXPECT_FLOAT_EQ(parm.resflwo, (2.5e6f - t) / 10.0f) << c.starg << " " << c.sw << " " << c.fc;
  }
}

// ---------------------------------------------------------------------------------------
// Measured daily outflow file.

// One record a day in m3/s; a file that ends before the run does stops it naming the file,
// the line, the reservoir and the day; so does a record that is not a number.
TEST_F(Res, MeasuredDailyOutflowFile) {
  test::ScratchDir dir;
  parm.iresco(1) = 3;
  dir.write("lake.dou", "Daily outflow [m3/s]\n    1.50\n    2.25\n");
  units().open(resout_unit(1), "lake.dou", FileMode::read);
  skip_records(resout_unit(1), 1);
  parm.res_vol(1) = 1.5e6f;
  day_of(0.0f);
  EXPECT_FLOAT_EQ(parm.resflwo, 1.5f * 86400.0f);
  parm.iida = 2;
  day_of(0.0f);
  EXPECT_FLOAT_EQ(parm.resflwo, 2.25f * 86400.0f);
  parm.iida = 3;
  const InputError e = test::input_error_of([] { day_of(0.0f); });
  EXPECT_EQ(e.file(), "lake.dou");
  EXPECT_EQ(e.line(), 4);
  EXPECT_EQ(e.found(), "end of file");
  EXPECT_NE(e.expected().find("reservoir 1"), std::string::npos) << e.what();
  EXPECT_NE(e.expected().find("day 3 of 2001"), std::string::npos) << e.what();

  dir.write("bad.dou", "Daily outflow [m3/s]\n    1.x0\n");
  units().close(resout_unit(1));
  units().open(resout_unit(1), "bad.dou", FileMode::read);
  skip_records(resout_unit(1), 1);
  const InputError b = test::input_error_of([] { day_of(0.0f); });
  EXPECT_EQ(b.file(), "bad.dou");
  EXPECT_EQ(b.line(), 2);
  EXPECT_EQ(b.found(), "1.x0");
  EXPECT_NE(b.expected().find("day 3 of 2001"), std::string::npos) << b.what();
}

}  // namespace
}  // namespace kavo
