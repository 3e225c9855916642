// Area fractions and drainage areas along the routing-command list, and the open-water rule
// they share with the land phase.
#include <gtest/gtest.h>

#include <algorithm>

#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

class Rteinit : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhru = 4;
    c.msub = 3;
    c.mch = 3;
    c.mhyd = 8;
    c.mcrdb = 3;
    test::fresh_parm(c);
    parm.bio_e(1) = 30.0f;  // a growing plant
    parm.bio_e(2) = 0.0f;   // open water
  }
  int32_t entries_ = 0;
  void command(int32_t code, int32_t slot, int32_t n1 = 0, int32_t n2 = 0, float real = 0.0f) {
    ++entries_;
    parm.icodes(entries_) = code;
    parm.ihouts(entries_) = slot;
    parm.inum1s(entries_) = n1;
    parm.inum2s(entries_) = n2;
    parm.rnum1s(entries_) = real;
  }
  // Subbasin k of area km [km2], counted into the watershed.
  void subbasin(int32_t k, float km) {
    parm.subtot += 1;
    parm.sub_km(k) = km;
    parm.da_km += km;
  }
  // HRU j of subbasin k, area km [km2], rotation years nrot, first plant.
  void hru(int32_t j, int32_t k, float km, int32_t nrot, int32_t plant) {
    parm.nhru = std::max(parm.nhru, j);
    parm.hru_sub(j) = k;
    parm.hru_km(j) = km;
    parm.nrot(j) = nrot;
    parm.idplt(1, 1, j) = plant;
  }
};

// Two subbasins of 30 and 20 km2: reach 1 routes subbasin 1, an add joins it with subbasin 2,
// reach 2 routes the sum.
TEST_F(Rteinit, DrainageAreasOfTwoSubbasinsWithARouteAndAnAdd) {
  subbasin(1, 30.0f);
  subbasin(2, 20.0f);
  command(1, 1, 1);     // subbasin 1 -> slot 1
  command(1, 2, 2);     // subbasin 2 -> slot 2
  command(2, 3, 1, 1);  // route reach 1, inflow slot 1 -> slot 3
  command(5, 4, 3, 2);  // add slots 3 and 2 -> slot 4
  command(2, 5, 2, 4);  // route reach 2, inflow slot 4 -> slot 5
  command(0, 0);
  rteinit();
  const float slot[] = {30.0f, 20.0f, 30.0f, 50.0f, 50.0f};
  for (int s = 1; s <= 5; ++s) EXPECT_FLOAT_EQ(parm.hyd_dakm(s), slot[s - 1]) << "slot " << s;
  EXPECT_FLOAT_EQ(parm.rch_dakm(1), 30.0f);
  EXPECT_FLOAT_EQ(parm.rch_dakm(2), 50.0f);  // the route command's area replaces the subbasin's
  EXPECT_FLOAT_EQ(parm.da_ha, 5000.0f);
  EXPECT_FLOAT_EQ(parm.sub_fr(1), 0.6f);
  EXPECT_FLOAT_EQ(parm.sub_fr(2), 0.4f);
}

TEST_F(Rteinit, RecordCommandsOrderAndTheEndOfTheList) {
  subbasin(1, 50.0f);
  command(2, 1, 1, 2);          // route reach 1 from slot 2, written only later: 0
  command(1, 2, 1);             // subbasin 1 -> slot 2
  command(7, 3, 1, 0, 250.0f);  // monthly record of 250 km2 -> slot 3
  command(5, 4, 2, 3);          // add: 300 km2
  command(3, 5, 1, 4);          // reservoir from slot 4
  command(0, 0);
  command(1, 6, 1);  // after the end: ignored by both walks
  command(10, 7, 1, 0, 99.0f);
  rteinit();
  EXPECT_FLOAT_EQ(parm.hyd_dakm(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.rch_dakm(1), 50.0f);  // the later subbasin command stays
  EXPECT_FLOAT_EQ(parm.hyd_dakm(3), 250.0f);
  EXPECT_FLOAT_EQ(parm.hyd_dakm(4), 300.0f);
  EXPECT_FLOAT_EQ(parm.hyd_dakm(5), 300.0f);
  EXPECT_FLOAT_EQ(parm.hyd_dakm(6), 0.0f);
  EXPECT_FLOAT_EQ(parm.hyd_dakm(7), 0.0f);
}

// Every record command carries the area on its line into its slot, whatever its kind; the
// other commands that write a slot carry none.
TEST_F(Rteinit, RecordCommandsOfEveryKindCarryTheirArea) {
  struct Case {
    int32_t code;
    float area;  // drainage area of the slot [km2]
  };
  const Case cases[] = {{6, 120.0f}, {7, 120.0f}, {8, 120.0f}, {10, 120.0f}, {11, 120.0f},
                        {4, 0.0f},   {9, 0.0f},   {12, 0.0f},  {14, 0.0f},   {16, 0.0f}};
  for (const Case& c : cases) {
    SetUp();
    entries_ = 0;
    command(c.code, 1, 0, 0, 120.0f);
    command(0, 0);
    rteinit();
    EXPECT_FLOAT_EQ(parm.hyd_dakm(1), c.area) << "code " << c.code;
  }
}

// The land fraction of a subbasin leaves out its open-water HRUs, by the rule the land phase
// simulates them with: a rotation whose first crop does not grow.
TEST_F(Rteinit, LandFractionLeavesOutOpenWater) {
  subbasin(1, 6.0f);
  subbasin(2, 4.0f);
  hru(1, 1, 3.0f, 1, 1);  // land
  hru(2, 1, 3.0f, 1, 2);  // open water
  hru(3, 2, 2.0f, 1, 2);  // open water
  hru(4, 2, 2.0f, 0, 2);  // no rotation: simulated as land whatever its first crop
  rteinit();
  EXPECT_FLOAT_EQ(parm.hru_dafr(1), 0.3f);
  EXPECT_FLOAT_EQ(parm.hru_dafr(3), 0.2f);
  EXPECT_FLOAT_EQ(parm.subfr_nowtr(1), 0.3f);
  EXPECT_FLOAT_EQ(parm.subfr_nowtr(2), 0.2f);

  // a subbasin made only of open water keeps 0
  SetUp();
  subbasin(1, 5.0f);
  hru(1, 1, 5.0f, 2, 2);
  rteinit();
  EXPECT_FLOAT_EQ(parm.hru_dafr(1), 1.0f);
  EXPECT_EQ(parm.subfr_nowtr(1), 0.0f);
}

TEST_F(Rteinit, OpenWaterRule) {
  struct Case {
    int32_t nrot, plant;
    float bio_e;
    bool water;
  };
  const Case cases[] = {
      {1, 1, 30.0f, false},                         // growing plant
      {1, 1, 0.0f, true},                           // plant that does not grow
      {1, 1, 1.0e-6f, true},                        // at the limit
      {1, 1, 2.0e-6f, false}, {0, 1, 0.0f, false},  // no rotation: land
      {1, 0, 0.0f, false},                          // no plant in the first slot: land
  };
  for (const Case& c : cases) {
    parm.nrot(1) = c.nrot;
    parm.idplt(1, 1, 1) = c.plant;
    parm.bio_e(1) = c.bio_e;
    EXPECT_EQ(water_hru(1), c.water) << c.nrot << " " << c.plant << " " << c.bio_e;
  }
}

}  // namespace
}  // namespace kavo
