#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::ScratchDir;

// An HRU file of the given value lines after its heading (line 2 on).
std::string hru_file(const std::vector<std::string>& values) {
  std::string s = "HRU file\n";
  for (const std::string& v : values) s += v + "    | value\n";
  return s;
}

// The first eight lines: fraction, slope length, slope, n, lateral time, sediment, length.
const std::vector<std::string> kHead = {"0.25", "22.128", "0.05", "0.14", "4.0", "20.0", "0.0"};

// HRU 2 of subbasin 1 (area 8 km2), basin esco 0.8, epco 1.5 and impervious depth 2500 mm.
void read_hru(const ScratchDir& dir, const std::string& text, int ipot = 0) {
  test::Counts c;
  c.mhru = 3;
  test::fresh_parm(c);
  parm.i = 1;
  parm.ihru = 2;
  parm.sub_km(1) = 8.0f;
  parm.esco.fill(0.8f);
  parm.epco.fill(1.5f);
  parm.depimp_bsn = 2500.0f;
  parm.ipot(2) = ipot;
  dir.write("a.hru", text);
  units().open(kHruUnit, "a.hru");
  readhru();
}

// A file of 8 lines: the tail keeps its start values and the defaults apply.
TEST(Readhru, EightLinesTakeTheTailDefaults) {
  ScratchDir dir;
  read_hru(dir, hru_file(kHead));
  EXPECT_FLOAT_EQ(parm.canmx(2), 0.0f);
  EXPECT_FLOAT_EQ(parm.esco(2), 0.8f);  // basin value
  EXPECT_FLOAT_EQ(parm.epco(2), 1.0f);  // basin value outside 0..1
  EXPECT_FLOAT_EQ(parm.dep_imp(2), 2500.0f);
  EXPECT_FLOAT_EQ(parm.ddrain(2), 1000.0f);
  EXPECT_FLOAT_EQ(parm.tdrain(2), 24.0f);
  EXPECT_FLOAT_EQ(parm.gdrain(2), 96.0f);
  EXPECT_FLOAT_EQ(parm.evpot(2), 0.5f);
  EXPECT_FLOAT_EQ(parm.slsoil(2), 22.128f);  // slope length when 0
  EXPECT_FLOAT_EQ(parm.lat_sed(2), 0.02f);   // 20 mg/L as g/L
  EXPECT_FLOAT_EQ(parm.hru_km(2), 2.0f);
  EXPECT_FLOAT_EQ(parm.hru_ha(2), 200.0f);
  EXPECT_FALSE(units().is_open(kHruUnit));
}

TEST(Readhru, SevenLinesAreAnError) {
  ScratchDir dir;
  std::vector<std::string> head = kHead;
  head.pop_back();
  EXPECT_THROW(read_hru(dir, hru_file(head)), InputError);
}

// Slope 0.05 and slope length 22.128 m: the length factor is 1.
TEST(Readhru, UsleLsOfTheUnitLength) {
  ScratchDir dir;
  read_hru(dir, hru_file(kHead));
  const float a = std::sin(std::atan(0.05f));
  EXPECT_FLOAT_EQ(parm.usle_ls(2), 65.41f * a * a + 4.56f * a + 0.065f);
  EXPECT_NEAR(parm.usle_ls(2), 0.45583f, 5e-5f);
}

// The steepness term takes the square of the slope sine before its coefficient: at these
// slopes 65.41 a a, taken from the left, lands on a neighbouring float.
TEST(Readhru, UsleLsSquaresTheSlopeSineFirst) {
  for (const char* slope : {"0.032", "0.048", "0.071"}) {
    ScratchDir dir;
    std::vector<std::string> head = kHead;
    head[2] = slope;
    read_hru(dir, hru_file(head));
    const float a = std::sin(std::atan(std::stof(slope)));
    EXPECT_EQ(parm.usle_ls(2), 65.41f * (a * a) + 4.56f * a + 0.065f) << slope;
  }
}

TEST(Readhru, SlopeFractionAndLengthDefaults) {
  struct Case {
    std::string fr, length, slope;
    float hru_fr, slsubbsn, hru_slp;
    std::string warnings;
  };
  for (const Case& c : std::vector<Case>{
           {"0.0", "0.0", "0.0", 1e-7f, 50.0f, 1e-4f, ""},
           {"0.5", "30.0", "2.0", 0.5f, 30.0f, 1.0f,
            "kavo: warning: a.hru: line 4: the slope 2 is outside 0.0001 to 1 m/m: taken as the "
            "nearest of the two\n"},
           {"-1.0", "-5.0", "0.3", 1e-7f, 50.0f, 0.3f,
            "kavo: warning: a.hru: line 2: the HRU fraction -1 is negative: taken as 1e-07\n"
            "kavo: warning: a.hru: line 3: the slope length -5 is negative: taken as 50 m\n"}}) {
    ScratchDir dir;
    std::vector<std::string> head = kHead;
    head[0] = c.fr;
    head[1] = c.length;
    head[2] = c.slope;
    testing::internal::CaptureStderr();
    read_hru(dir, hru_file(head));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warnings) << c.fr;
    EXPECT_FLOAT_EQ(parm.hru_fr(2), c.hru_fr) << c.fr;
    EXPECT_FLOAT_EQ(parm.slsubbsn(2), c.slsubbsn) << c.length;
    EXPECT_FLOAT_EQ(parm.hru_slp(2), c.hru_slp) << c.slope;
    EXPECT_FLOAT_EQ(parm.hru_km(2), c.hru_fr * 8.0f);  // never zero
  }
}

// The HRU's compensation factors replace the basin's only above 1e-4.
TEST(Readhru, CompensationFactorsAboveTheThresholdOnly) {
  ScratchDir dir;
  std::vector<std::string> v = kHead;
  v.insert(v.end(), {"1.0", "0.00005", "0.3"});
  read_hru(dir, hru_file(v));
  EXPECT_FLOAT_EQ(parm.canmx(2), 1.0f);
  EXPECT_FLOAT_EQ(parm.esco(2), 0.8f);
  EXPECT_FLOAT_EQ(parm.epco(2), 0.3f);
}

// The pothole lines 19 to 23: values of the pothole HRU (mm turned into m3), passed over
// whatever they hold for any other HRU.
TEST(Readhru, PotholeLinesOnlyForThePotholeHru) {
  std::vector<std::string> v = kHead;
  v.insert(v.end(), {"1.0", "0.9", "0.9", "100.0", "1.5", "1.2", "0.4", "0.0", "0.0"});
  const std::string before = hru_file(v) + "Pothole\n";
  const std::string tail = "1500.0\n10.0\n20.0\n800.0\n0.7\n";
  {
    ScratchDir dir;
    read_hru(dir, before + "2.0\n100.0\n20.0\n50.0\n0.1\n" + tail, 2);
    EXPECT_FLOAT_EQ(parm.pot_tile(2), 2.0f * 10.0f * 200.0f);
    EXPECT_FLOAT_EQ(parm.pot_volx(2), 100.0f * 10.0f * 200.0f);
    EXPECT_FLOAT_EQ(parm.pot_vol(2), 20.0f * 10.0f * 200.0f);
    EXPECT_FLOAT_EQ(parm.pot_nsed(2), 50.0f);
    EXPECT_FLOAT_EQ(parm.pot_no3l(2), 0.1f);
    EXPECT_FLOAT_EQ(parm.pot_fr(2), 0.4f);
    EXPECT_FLOAT_EQ(parm.rsdin(2), 100.0f);
    EXPECT_FLOAT_EQ(parm.dep_imp(2), 1500.0f);
    EXPECT_FLOAT_EQ(parm.evpot(2), 0.7f);
  }
  {
    ScratchDir dir;
    read_hru(dir, before + "abc\n\nx y\n-\n?\n" + tail, 6);
    EXPECT_FLOAT_EQ(parm.pot_tile(2), 0.0f);
    EXPECT_FLOAT_EQ(parm.pot_volx(2), 0.0f);
    EXPECT_FLOAT_EQ(parm.pot_vol(2), 0.0f);
    EXPECT_FLOAT_EQ(parm.pot_nsed(2), 0.0f);
    EXPECT_FLOAT_EQ(parm.dep_imp(2), 1500.0f);
    EXPECT_FLOAT_EQ(parm.tdrain(2), 10.0f);
    EXPECT_FLOAT_EQ(parm.gdrain(2), 20.0f);
    EXPECT_FLOAT_EQ(parm.ddrain(2), 800.0f);
    EXPECT_FLOAT_EQ(parm.evpot(2), 0.7f);
  }
}

}  // namespace
}  // namespace kavo
