// The example basin read in process, through the start-up sequence up to the initialisation
// after reading: every file is read with the values it was written with, and the derived
// profile and rotation values follow from them. A column slip in any file of the example
// shows here as a value read wrong, not only as a run that fails.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/units.h"
#include "driver/driver.h"
#include "e2e/e2e_util.h"
#include "input/input.h"
#include "state/parm.h"
#include "state/state.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// The start-up of the main program from the count pass to the opening of the measured-weather
// files (the input summary and headings left out), on a model state not yet allocated.
void read_example() {
  units().close_all();
  parm = Parm();
  read_basin();
  openwth();
}

class ExampleRead : public testing::Test {
 protected:
  void SetUp() override {
    dir_.copy_from(e2e::kDemo);
    read_example();
  }
  test::ScratchDir dir_;
};

// Three subbasins of four HRUs each, numbered in file order, whose HRU fractions fill the
// subbasin, and a watershed area that is the sum of the subbasin areas.
TEST_F(ExampleRead, SubbasinsAndHrus) {
  EXPECT_EQ(parm.subtot, 3);
  EXPECT_EQ(parm.nrch, 3);
  ASSERT_EQ(parm.nhru, 12);
  float area = 0.0f;
  for (int32_t k = 1; k <= 3; ++k) {
    EXPECT_EQ(parm.hrutot(k), 4) << k;
    EXPECT_EQ(parm.hru1(k), 4 * (k - 1) + 1) << k;
    EXPECT_GT(parm.sub_km(k), 8.0f) << k;
    EXPECT_LT(parm.sub_km(k), 25.0f) << k;
    EXPECT_EQ(parm.irgage(k), k) << "one rain gauge per subbasin";
    EXPECT_NEAR(parm.sub_lat(k), 43.0f, 0.01f) << k;
    area += parm.sub_km(k);
    float fr = 0.0f;
    for (int32_t j = parm.hru1(k); j < parm.hru1(k) + 4; ++j) {
      EXPECT_EQ(parm.hru_sub(j), k) << j;
      fr += parm.hru_fr(j);
    }
    EXPECT_NEAR(fr, 1.0f, 1e-5f) << "subbasin " << k;
  }
  EXPECT_NEAR(parm.da_km, area, 1e-3f);
  // the upland subbasin has three elevation bands covering all of it
  EXPECT_NEAR(parm.elevb_fr(1, 1) + parm.elevb_fr(2, 1) + parm.elevb_fr(3, 1), 1.0f, 1e-6f);
  EXPECT_EQ(parm.elevb_fr(1, 2), 0.0f);
}

// Weather: measured precipitation from one file of three gauges, the rest generated; the
// generator statistics of each subbasin's station.
TEST_F(ExampleRead, WeatherSources) {
  EXPECT_EQ(parm.pcpsim, 1);
  EXPECT_EQ(parm.nrgage, 1);
  EXPECT_EQ(parm.nrtot, 3);
  EXPECT_EQ(parm.tmpsim, 2);
  EXPECT_EQ(parm.slrsim, 2);
  EXPECT_EQ(parm.rhsim, 2);
  EXPECT_EQ(parm.wndsim, 2);
  EXPECT_EQ(parm.elevp(1), 334);
  EXPECT_EQ(parm.elevp(2), 302);
  EXPECT_EQ(parm.elevp(3), 265);
  EXPECT_EQ(parm.nbyr, 3);
  EXPECT_EQ(parm.iyr, 2001);
  for (int32_t k = 1; k <= 3; ++k) {
    EXPECT_NEAR(parm.wlat(k), 43.0f, 0.01f) << k;
    EXPECT_GT(parm.tmpmx(7, k), parm.tmpmx(1, k)) << "July warmer than January";
    EXPECT_GT(parm.pcpdays(k), 90.0f) << k;
    EXPECT_LT(parm.pcpdays(k), 140.0f) << k;
  }
}

// Profiles: a 10 mm top layer is added to each soil, and the rooting depth is the lesser of
// the soil's and the first crop's (corn 2.0 m, pasture 1.3 m, forest 3.5 m).
TEST_F(ExampleRead, SoilProfilesAndRootingDepths) {
  struct Hru {
    int32_t j;
    int32_t layers;
    float bottom, zmx;
  };
  // subbasin 1: corn-soybean on silt loam, pasture on clay loam, forest on sandy loam,
  // soybean-corn on clay loam
  const Hru hrus[] = {{1, 6, 1600.0f, 1600.0f},
                      {2, 5, 1500.0f, 1300.0f},
                      {3, 4, 1400.0f, 1400.0f},
                      {4, 5, 1500.0f, 1500.0f}};
  for (const Hru& h : hrus) {
    EXPECT_EQ(parm.sol_nly(h.j), h.layers) << h.j;
    EXPECT_EQ(parm.sol_z(1, h.j), 10.0f) << h.j;
    EXPECT_EQ(parm.sol_z(h.layers, h.j), h.bottom) << h.j;
    EXPECT_EQ(parm.sol_zmx(h.j), h.zmx) << h.j;
  }
  EXPECT_EQ(parm.hydgrp(1), "B");
  EXPECT_EQ(parm.hydgrp(2), "C");
  EXPECT_EQ(parm.hydgrp(3), "A");
}

// Managements: the two-year rotation carries soybean into year 1 and corn into year 2; the
// pasture and the forest grow from the start; atrazine is the one pesticide in use and the
// routed one.
TEST_F(ExampleRead, ManagementAndPesticides) {
  EXPECT_EQ(parm.nrot(1), 2);
  EXPECT_EQ(parm.idplt(1, 1, 1), 2);
  EXPECT_EQ(parm.idplt(2, 1, 1), 1);
  EXPECT_EQ(parm.nrot(2), 1);
  EXPECT_EQ(parm.igro(2), 1);
  EXPECT_EQ(parm.idplt(1, 1, 2), 4);
  EXPECT_EQ(parm.igro(3), 1);
  EXPECT_EQ(parm.idplt(1, 1, 3), 5);
  EXPECT_EQ(parm.nrot(4), 2);
  EXPECT_EQ(parm.idplt(1, 1, 4), 1) << "the out-of-phase rotation plants corn last";
  for (int32_t j = 1; j <= 12; ++j) {
    EXPECT_GE(parm.cn2(j), 35.0f) << j;
    EXPECT_LE(parm.cn2(j), 98.0f) << j;
  }
  EXPECT_EQ(parm.npmx, 1);
  EXPECT_EQ(parm.npno(1), 1);
  EXPECT_EQ(parm.irtpest, 1);
}

// Databases: records in file order 1, 2, 4, 5, 3 stored under their numbers.
TEST_F(ExampleRead, Databases) {
  EXPECT_EQ(parm.cpnm(1), "CORN");
  EXPECT_EQ(parm.cpnm(3), "WWHT");
  EXPECT_EQ(parm.cpnm(5), "FRSD");
  EXPECT_EQ(parm.idc(5), 7);
  EXPECT_EQ(parm.rdmx(1), 2.0f);
  EXPECT_EQ(parm.bmx_trees(5), 300000.0f);
  EXPECT_EQ(parm.tillnm(3), "CHISPLOW");
  EXPECT_EQ(parm.deptil(3), 150.0f);
  EXPECT_EQ(parm.skoc(1), 100.0f);
  EXPECT_EQ(parm.fminn(3), 0.18f);
  EXPECT_EQ(parm.urbname(2), "UCOM");
  EXPECT_EQ(parm.wurch(5, 3), 0.5f) << "subbasin 3 draws from its reach in May";
  EXPECT_EQ(parm.wurch(5, 1), 0.0f);
}

// The stream water-quality files of the three reaches, read as written (daily routing).
TEST_F(ExampleRead, StreamWaterQuality) {
  for (int32_t k = 1; k <= 3; ++k) {
    EXPECT_FLOAT_EQ(parm.rs1(k), 1.0f) << k;
    EXPECT_FLOAT_EQ(parm.rk2(k), 50.0f) << k;
    EXPECT_FLOAT_EQ(parm.rk3(k), 0.36f) << k;
    EXPECT_FLOAT_EQ(parm.bc4(k), 0.35f) << k;
    EXPECT_FLOAT_EQ(parm.chpst_koc(k), 0.001f) << k;
    EXPECT_FLOAT_EQ(parm.sedpst_act(k), 0.03f) << k;
  }
}

}  // namespace
}  // namespace kavo
