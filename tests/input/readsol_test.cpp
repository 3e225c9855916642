/*
 * Checks the soil reader by what it leaves in the shared model state. A test fills a soil
 * description, has it written as text to a scratch folder, opens that file on the soil unit and
 * calls readsol(), then looks at the values stored for HRU 1. Values that readsol() combines with
 * the file, such as crop rotation, initial residue and layer chemistry, are put into parm between
 * the state reset and the read. Because parm and the units are global, a test that reads more than
 * one profile resets the state before each further read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/soil_file.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::SoilSpec;

// One HRU, a plant database of 3 records; the soil file is written and read as HRU 1.
class ReadSol : public ::testing::Test {
 protected:
  // Also called from inside test bodies, so that nothing from an earlier read carries over. The 12
  // layers leave room for the layers the reader adds.
  void SetUp() override {
    test::Counts c;
    c.mlyr = 12;
    c.mcrdb = 3;
    test::fresh_parm(c);
    parm.ihru = 1;
  }
  // The order matters: the file must exist before the unit is opened, and readsol() takes its
  // input from the open unit and its HRU from parm.ihru.
  void read(const SoilSpec& s) {
    dir.write("soil.sol", test::soil_text(s));
    units().open(kSolUnit, "soil.sol");
    readsol();
  }
  // Bottom depths in mm of the layers in use, top to bottom. Comparing the whole vector checks the
  // layer count as well.
  std::vector<float> depths() const {
    std::vector<float> z;
    for (int32_t l = 1; l <= parm.sol_nly(1); ++l) z.push_back(parm.sol_z(l, 1));
    return z;
  }
  test::ScratchDir dir;
};

TEST_F(ReadSol, ReadsProfileAndTopLayerValuesFromTheirColumns) {
  SoilSpec s;
  s.name = "SILTY CLAY LOAM";
  s.group = "C";
  s.crk = 0.25f;
  s.silt = 35.0f;
  s.rock = 4.0f;
  s.usle_k = 0.28f;
  s.cbn = {1.2f, 0.8f, 0.3f};
  s.clay = {22.0f, 25.0f, 30.0f};
  read(s);
  // The name has 15 characters and is stored with one trailing blank.
  EXPECT_EQ(parm.snam(1), "SILTY CLAY LOAM ");
  EXPECT_EQ(parm.hydgrp(1), "C");
  EXPECT_FLOAT_EQ(parm.sol_crk(1), 0.25f);
  EXPECT_FLOAT_EQ(parm.anion_excl(1), 0.5f);
  EXPECT_FLOAT_EQ(parm.silt(1), 35.0f);
  EXPECT_FLOAT_EQ(parm.rock(1), 4.0f);
  EXPECT_FLOAT_EQ(parm.usle_k(1), 0.28f);
  EXPECT_FLOAT_EQ(parm.sol_alb(1), 0.2f);
  // the added 10 mm layer carries the first layer's properties
  ASSERT_EQ(parm.sol_nly(1), 4);
  // The first file value appears twice because layer 1 is the added one; the arrays count from 0
  // and the layers from 1.
  const float cbn[] = {1.2f, 1.2f, 0.8f, 0.3f};
  const float clay[] = {22.0f, 22.0f, 25.0f, 30.0f};
  for (int l = 1; l <= 4; ++l) {
    EXPECT_FLOAT_EQ(parm.sol_cbn(l, 1), cbn[l - 1]) << "layer " << l;
    EXPECT_FLOAT_EQ(parm.sol_clay(l, 1), clay[l - 1]) << "layer " << l;
    EXPECT_FLOAT_EQ(parm.sol_k(l, 1), 10.0f);
  }
  EXPECT_FALSE(units().is_open(kSolUnit));
}

TEST_F(ReadSol, DepthFieldWithoutPointHasTwoImpliedDecimals) {
  dir.write("soil.sol", [] {
    std::string t = test::soil_text(SoilSpec{});
    // replace the depth line by one whose fields hold digits only
    const std::string old =
        test::layer_line(" Depth                [mm]:", {300.0f, 600.0f, 1000.0f});
    // Three fields of 12 columns follow the 27-column label; 30000 without a point reads as 300.00
    // mm.
    const std::string digits =
        test::pad(" Depth                [mm]:", 27) + "       30000       60000      100000\n";
    // If the depth line were not found, replace() would throw at position npos, so the test cannot
    // pass on an unaltered file.
    t.replace(t.find(old), old.size(), digits);
    return t;
  }());
  units().open(kSolUnit, "soil.sol");
  readsol();
  EXPECT_EQ(depths(), (std::vector<float>{10.0f, 300.0f, 600.0f, 1000.0f}));
}

// Layer count, the 10 mm top layer and the boundary at the rooting depth.
struct ProfileCase {
  // Shown when a case fails.
  const char* what;
  std::vector<float> z;
  float zmx;   // soil rooting depth [mm]
  float rdmx;  // root depth of the first crop [m]; 0: no rotation
  std::vector<float> expect_z;
  float expect_zmx;
};

TEST_F(ReadSol, ReshapesTheProfile) {
  // The smaller of soil and crop rooting depth counts, with crop metres turned into mm: 0.5 m is
  // 500 mm and beats 800. With no soil value the profile depth stands in, so 1000 beats a crop's
  // 1500. At 450 the next boundary, 600, is 150 mm away and a layer is inserted; at 320 and 580
  // the next boundary is only 30 or 20 mm below and is moved instead.
  const ProfileCase cases[] = {
      {"thick first layer gets a 10 mm top layer",
       {300, 600, 1000},
       0,
       0,
       {10, 300, 600, 1000},
       1000},
      {"first layer of 10 mm is kept", {10, 300}, 0, 0, {10, 300}, 300},
      {"rooting depth 450 splits the layer ending at 600",
       {10, 300, 600, 1000},
       450,
       2.0f,
       {10, 300, 450, 600, 1000},
       450},
      {"rooting depth 320 moves the boundary at 350",
       {10, 300, 350, 1000},
       320,
       0,
       {10, 300, 320, 1000},
       320},
      {"rooting depth 580 moves the boundary at 600",
       {10, 300, 600, 1000},
       580,
       0,
       {10, 300, 580, 1000},
       580},
      {"deepest layer is never split", {10, 300, 600, 1000}, 980, 0, {10, 300, 600, 1000}, 980},
      {"rooting depth 0.5 mm moves the first boundary",
       {10, 300, 600, 1000},
       0.5f,
       0,
       {0.5f, 300, 600, 1000},
       0.5f},
      {"shallower crop roots win", {10, 300, 600, 1000}, 800, 0.5f, {10, 300, 500, 600, 1000}, 500},
      {"no soil value: profile depth against crop",
       {10, 300, 600, 1000},
       0,
       1.5f,
       {10, 300, 600, 1000},
       1000},
      // The boundary at 300 already lies at the rooting depth; moving the one at 340 onto it
      // would leave a layer without thickness.
      {"boundary already at the rooting depth",
       {10, 300, 340, 1000},
       300,
       0,
       {10, 300, 340, 1000},
       300},
  };
  for (const ProfileCase& c : cases) {
    SetUp();
    SoilSpec s;
    s.z = c.z;
    s.zmx = c.zmx;
    // The cases have two to four layers, so the other layer values are sized to match the depths.
    const size_t n = c.z.size();
    s.bd.assign(n, 1.4f);
    s.awc.assign(n, 0.1f);
    s.k.assign(n, 5.0f);
    s.cbn.assign(n, 1.0f);
    s.clay.assign(n, 15.0f);
    if (c.rdmx > 0.0f) {
      // The first crop of the rotation points to plant record 2, whose root depth is then used.
      parm.nrot(1) = 1;
      parm.idplt(1, 1, 1) = 2;
      parm.rdmx(2) = c.rdmx;
    }
    read(s);
    EXPECT_EQ(depths(), c.expect_z) << c.what;
    EXPECT_FLOAT_EQ(parm.sol_zmx(1), c.expect_zmx) << c.what;
  }
}

// Plant number 0 names no record, so the soil's own 450 mm must stand although a rotation exists.
TEST_F(ReadSol, RotationWithoutAPlantInTheFirstCropSlotGivesNoCropRootDepth) {
  parm.nrot(1) = 1;  // idplt(1, 1, 1) stays 0: no plant
  SoilSpec s;
  s.zmx = 450;
  read(s);
  EXPECT_FLOAT_EQ(parm.sol_zmx(1), 450.0f);
  EXPECT_EQ(depths(), (std::vector<float>{10, 300, 450, 600, 1000}));
}

TEST_F(ReadSol, InsertedLayersCarryTheLayerChemistryButNotThePesticide) {
  // as left by the soil-chemistry reader, in the file's layers
  for (int l = 1; l <= 3; ++l) {
    parm.sol_no3(l, 1) = static_cast<float>(l);
    parm.sol_orgn(l, 1) = 10.0f * l;
    parm.sol_solp(l, 1) = 100.0f * l;
    parm.sol_orgp(l, 1) = 1000.0f * l;
  }
  parm.sol_pst(1, 1, 1) = 2.5f;
  SoilSpec s;
  s.zmx = 450;  // 10/300/450/600/1000 after both insertions
  read(s);
  ASSERT_EQ(depths(), (std::vector<float>{10, 300, 450, 600, 1000}));
  // File layer behind each final layer: 10 and 300 come from the first, 450 and 600 from the
  // second, 1000 from the third.
  const float file_layer[] = {1, 1, 2, 2, 3};
  for (int l = 1; l <= 5; ++l) {
    const float f = file_layer[l - 1];
    EXPECT_FLOAT_EQ(parm.sol_no3(l, 1), f) << "layer " << l;
    EXPECT_FLOAT_EQ(parm.sol_orgn(l, 1), 10.0f * f) << "layer " << l;
    EXPECT_FLOAT_EQ(parm.sol_solp(l, 1), 100.0f * f) << "layer " << l;
    EXPECT_FLOAT_EQ(parm.sol_orgp(l, 1), 1000.0f * f) << "layer " << l;
  }
  // The pesticide stays in the top layer alone; copying it into the layer below would add mass.
  EXPECT_FLOAT_EQ(parm.sol_pst(1, 1, 1), 2.5f);
  EXPECT_FLOAT_EQ(parm.sol_pst(1, 1, 2), 0.0f);
}

TEST_F(ReadSol, AppliesDefaultsAndClamps) {
  SoilSpec s;
  s.z = {10, 300, 600, 1000};
  s.alb = 0.05f;
  s.anion = 0.0f;
  s.bd = {0.0f, 2.4f, 1.6f, 1.6f};
  s.awc = {-0.1f, 0.0f, 0.2f, 0.2f};
  s.k = {5, 5, 5, 5};
  s.cbn = {1, 1, 1, 1};
  s.clay = {10, 10, 10, 10};
  parm.rsdin(1) = 1500.0f;
  testing::internal::CaptureStderr();
  read(s);
  // The whole text is compared, which also proves that the zero bulk density and zero water
  // capacity take their defaults silently.
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "kavo: warning: soil.sol: line 9: the bulk density 2.40 of soil layer 2 is outside 0 to "
      "2 Mg/m3: taken as 2\n"
      "kavo: warning: soil.sol: line 10: the available water capacity -0.10 of soil layer 1 "
      "is negative: taken as 0.005\n");
  EXPECT_FLOAT_EQ(parm.sol_alb(1), 0.1f);
  EXPECT_FLOAT_EQ(parm.anion_excl(1), 0.5f);
  EXPECT_FLOAT_EQ(parm.sol_bd(1, 1), 1.3f);
  EXPECT_FLOAT_EQ(parm.sol_bd(2, 1), 2.0f);
  EXPECT_FLOAT_EQ(parm.sol_bd(3, 1), 1.6f);
  EXPECT_FLOAT_EQ(parm.sol_awc(1, 1), 0.005f);
  EXPECT_FLOAT_EQ(parm.sol_awc(2, 1), 0.005f);
  EXPECT_FLOAT_EQ(parm.sol_awc(3, 1), 0.2f);
  EXPECT_FLOAT_EQ(parm.sol_rsd(1, 1), 1500.0f);

  // The reset also clears the initial residue set above.
  SetUp();
  s.anion = 1.0f;
  read(s);
  EXPECT_FLOAT_EQ(parm.anion_excl(1), 0.99f);
  EXPECT_FLOAT_EQ(parm.sol_rsd(1, 1), 0.0f);  // no initial residue given
}

TEST_F(ReadSol, LastLineMayBeMissingButEarlierLinesMayNot) {
  SoilSpec s;
  s.ec_line = false;
  read(s);
  EXPECT_EQ(parm.sol_nly(1), 4);

  SetUp();
  std::string t = test::soil_text(SoilSpec{});
  // cut the file after line 17 (albedo): the erodibility line is missing
  size_t pos = 0;
  for (int n = 0; n < 17; ++n) pos = t.find('\n', pos) + 1;
  dir.write("short.sol", t.substr(0, pos));
  units().open(kSolUnit, "short.sol");
  EXPECT_THROW(readsol(), InputError);
}

// Inputs that would leave layers without thickness or an endless percolation time.
TEST_F(ReadSol, RejectsEmptyProfilesAndZeroConductivity) {
  struct Bad {
    const char* what;
    SoilSpec s;
    const char* line;   // "line <n>" in the message
    const char* words;  // names the layer and the value
  };
  SoilSpec blank;
  blank.z = {};
  SoilSpec tiny;
  tiny.z = {0.001f, 300.0f};
  SoilSpec zero_k;
  // The message must count layers as in the file: this is layer 2 there, even though a 10 mm layer
  // would be added above it.
  zero_k.k = {10.0f, 0.0f, 10.0f};
  SoilSpec upward;
  upward.z = {300.0f, 300.0f, 1000.0f};
  const Bad cases[] = {
      {"blank depth line", blank, "line 8", "layer 1"},
      {"first depth 0.001 mm", tiny, "line 8", "layer 1"},
      {"saturated conductivity 0 in layer 2", zero_k, "line 11", "layer 2"},
      {"layer ending where the one above ends", upward, "line 8", "layer 2"},
  };
  for (const Bad& c : cases) {
    SetUp();
    try {
      read(c.s);
      // Reached only when the read returns normally.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const InputError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("soil.sol"), std::string::npos) << c.what << ": " << m;
      EXPECT_NE(m.find(c.line), std::string::npos) << c.what << ": " << m;
      EXPECT_NE(m.find(c.words), std::string::npos) << c.what << ": " << m;
    }
  }
}

TEST_F(ReadSol, ProfileTooDeepForTheLayerArraysIsRefused) {
  test::Counts c;
  // The top layer alone would still fit, 3 + 1 = 4; the split makes 5.
  c.mlyr = 4;  // room for 3 layers read, but not for both additions
  test::fresh_parm(c);
  parm.ihru = 1;
  SoilSpec s;
  s.zmx = 450;  // a 10 mm top layer and a split: 5 layers
  dir.write("soil.sol", test::soil_text(s));
  units().open(kSolUnit, "soil.sol");
  EXPECT_THROW(readsol(), InputError);
}

}  // namespace
}  // namespace kavo
