// Save, concentration-save, record and structure commands under hourly routing: 24 lines a
// day in their columns, an hourly save file read back hour for hour, the day of a
// concentration save rebuilt from its hours, the hours of a constant record, and the hours of
// a structure re-aerated one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::lines_of;

float field(const std::string& line, size_t first, size_t width) {
  return std::stof(line.substr(first - 1, width));
}

class SaveHourly : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhyd = 4;
    c.mrecc = 2;
    test::fresh_parm(c);
    parm.ievent = 3;
    parm.iyr = 2001;
    parm.iida = 1;
    parm.ihout = 2;
    parm.inum2 = 1;
    parm.inum3 = 0;
  }
  // Slot 2 with an hourly day: hour h carries 1000 h m3 at 10 + h deg C, loads growing with
  // the row and the hour, bacteria concentrations 100 + h and 50.
  static void fill_hours() {
    for (int32_t h = 1; h <= 24; ++h) {
      for (int32_t k = 1; k <= parm.mvaro; ++k) parm.hhvaroute(k, 2, h) = 0.5f * k * h;
      parm.hhvaroute(1, 2, h) = 10.0f + h;
      parm.hhvaroute(2, 2, h) = 1000.0f * h;
      parm.hhvaroute(18, 2, h) = 100.0f + h;
      parm.hhvaroute(19, 2, h) = 50.0f;
    }
  }
  std::vector<std::string> written(const std::string& name) {
    units().close_all();
    return lines_of(dir_.read(name));
  }
  test::ScratchDir dir_;
};

// Table layout: day, year and hour 0 to 23, then the hour's values; comma layout without date.
TEST_F(SaveHourly, TwentyFourSaveLinesADay) {
  fill_hours();
  units().open(save_unit(1), "save1.out", FileMode::write);
  parm.inum1 = 1;
  save();
  units().open(save_unit(2), "save2.out", FileMode::write);
  parm.inum1 = 2;
  parm.inum3 = 1;
  save();
  const std::vector<std::string> t = written("save1.out");
  const std::vector<std::string> c = lines_of(dir_.read("save2.out"));
  ASSERT_EQ(t.size(), 24u);
  ASSERT_EQ(c.size(), 24u);
  for (int32_t h = 1; h <= 24; ++h) {
    const std::string& l = t[h - 1];
    EXPECT_EQ(l.substr(0, 12),
              "   1 2001 " + std::string(h - 1 < 10 ? " " : "") + std::to_string(h - 1));
    EXPECT_NEAR(field(l, 14, 11), 1000.0f * h, 1e-3f * h);       // water
    EXPECT_NEAR(field(l, 14 + 12 * 13, 11), 100.0f + h, 1e-3f);  // persistent bacteria
    EXPECT_NEAR(field(l, 14 + 12 * 18, 11), 10.0f + h, 0.05f);   // temperature
    EXPECT_EQ(c[h - 1].find("2001"), std::string::npos);
    EXPECT_NEAR(std::stof(c[h - 1].substr(0, 11)), 1000.0f * h, 1e-3f * h);
  }
}

// Concentration save: 24 lines with the hour's flow [m3/s] and concentrations.
TEST_F(SaveHourly, TwentyFourConcentrationLinesADay) {
  fill_hours();
  units().open(conc_unit(1), "conc1.out", FileMode::write);
  parm.inum1 = 1;
  saveconc();
  const std::vector<std::string> l = written("conc1.out");
  ASSERT_EQ(l.size(), 24u);
  for (int32_t h = 1; h <= 24; ++h) {
    const float q = 1000.0f * h;
    EXPECT_EQ(std::stoi(l[h - 1].substr(10, 3)), h - 1);
    EXPECT_NEAR(field(l[h - 1], 14, 11), q / 3600.0f, 5e-3f * q / 3600.0f);
    EXPECT_NEAR(field(l[h - 1], 25, 11), 0.5f * 3 * h * 1e6f / q, 1e-2f);  // sediment mg/L
    EXPECT_NEAR(field(l[h - 1], 14 + 11 * 13, 11), 100.0f + h, 0.1f);      // bacteria as is
  }
}

// With inum2 other than 1 the day is rebuilt from the hours: water and amounts summed, the
// temperature and bacteria the volume-weighted means; and it stays so in the slot.
TEST_F(SaveHourly, ConcentrationSaveRebuildsTheDayFromItsHours) {
  fill_hours();
  for (int32_t k = 1; k <= parm.mvaro; ++k) parm.varoute(k, 2) = -7.0f;
  units().open(conc_unit(1), "conc1.out", FileMode::write);
  parm.inum1 = 1;
  parm.inum2 = 0;
  saveconc();
  double q = 0, t = 0, b = 0, sed = 0;
  for (int32_t h = 1; h <= 24; ++h) {
    q += 1000.0 * h;
    t += (10.0 + h) * 1000.0 * h;
    b += (100.0 + h) * 1000.0 * h;
    sed += 1.5 * h;
  }
  EXPECT_NEAR(parm.varoute(2, 2), q, 1e-3);
  EXPECT_NEAR(parm.varoute(3, 2), sed, 1e-3);
  EXPECT_NEAR(parm.varoute(1, 2), t / q, 1e-3);
  EXPECT_NEAR(parm.varoute(18, 2), b / q, 1e-3);
  EXPECT_NEAR(parm.varoute(19, 2), 50.0f, 1e-4f);
  const std::vector<std::string> l = written("conc1.out");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_NEAR(field(l[0], 16, 11), q / 86400.0, 5e-3 * q / 86400.0);
}

// A nearly dry day (0.048 m3 over its hours, not above 0.1 m3) rebuilt from its hours: the line
// is zeros and the temperature and bacteria means 0, but the slot keeps the water and the sum
// of every amount for the commands that follow.
TEST_F(SaveHourly, NearlyDryDayRebuiltKeepsItsAmounts) {
  fill_hours();
  for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(2, 2, h) = 0.002f;
  units().open(conc_unit(1), "conc1.out", FileMode::write);
  parm.inum1 = 1;
  parm.inum2 = 0;
  saveconc();
  EXPECT_NEAR(parm.varoute(2, 2), 0.048f, 1e-6f);
  for (int32_t k = 3; k <= parm.mvaro; ++k) {
    const float want = k == 18 || k == 19 ? 0.0f : 0.5f * k * 300.0f;  // 0.5 k (1 + ... + 24)
    EXPECT_NEAR(parm.varoute(k, 2), want, 1e-5f * want) << k;
  }
  EXPECT_EQ(parm.varoute(1, 2), 0.0f);
  const std::vector<std::string> l = written("conc1.out");
  ASSERT_EQ(l.size(), 1u);
  for (int k = 0; k < 19; ++k) EXPECT_EQ(field(l[0], 16 + 11 * k, 11), 0.0f) << k;
}

// A constant record under hourly routing: each hour a 24th of every load, the bacteria
// concentrations unchanged in every hour.
TEST_F(SaveHourly, ConstantRecordSpreadsItsDayOverTheHours) {
  parm.inum1 = 1;
  parm.flocnst(1) = 24000.0f;
  parm.sedcnst(1) = 2.4f;
  parm.no3cnst(1) = 48.0f;
  parm.bactpcnst(1) = 300.0f;
  parm.bactlpcnst(1) = 30.0f;
  reccnst();
  for (int32_t h = 1; h <= 24; ++h) {
    EXPECT_FLOAT_EQ(parm.hhvaroute(2, 2, h), 1000.0f);
    EXPECT_FLOAT_EQ(parm.hhvaroute(3, 2, h), 0.1f);
    EXPECT_FLOAT_EQ(parm.hhvaroute(6, 2, h), 2.0f);
    EXPECT_FLOAT_EQ(parm.hhvaroute(18, 2, h), 300.0f);
    EXPECT_FLOAT_EQ(parm.hhvaroute(19, 2, h), 30.0f);
  }
}

// An hourly save file read back by the hourly record command gives the saved hours, and the
// day as the sum of the hours (bacteria as the volume-weighted mean).
TEST_F(SaveHourly, SaveFileReadsBackAsAnHourlyRecordFile) {
  dir_.write("fig.fig",
             "save           9     2     4     1     0\n          back.sav\nfinish         0\n");
  units().open(kFigUnit, "fig.fig");
  readfig();
  parm.inum1 = 4;
  parm.inum2 = 1;
  parm.inum3 = 0;
  fill_hours();
  save();
  units().close(save_unit(4));

  dir_.write("fig.fig", "rechour        6     3     4\n          back.sav\nfinish         0\n");
  units().open(kFigUnit, "fig.fig");
  readfig();
  parm.id1 = 1;
  parm.i = 1;  // the first simulated day, the day the save file holds
  parm.ihout = 3;
  parm.inum1 = 4;
  rechour();
  double q = 0, b = 0;
  for (int32_t h = 1; h <= 24; ++h) {
    EXPECT_NEAR(parm.hhvaroute(2, 3, h), 1000.0f * h, 1e-3f * h);
    EXPECT_NEAR(parm.hhvaroute(18, 3, h), 100.0f + h, 1e-3f);
    q += 1000.0 * h;
    b += (100.0 + h) * 1000.0 * h;
  }
  EXPECT_NEAR(parm.varoute(2, 3), q, 1e-4 * q);
  EXPECT_NEAR(parm.varoute(18, 3), b / q, 1e-3);
}

// A structure under hourly routing copies every hour and re-aerates each hour with its own
// temperature, oxygen and volume; an hour of 0.0001 m3 or less keeps its copied oxygen.
TEST(StructureHourly, ReaeratesHourByHour) {
  test::fresh_parm();
  parm.ievent = 3;
  for (int32_t h = 1; h <= 24; ++h) {
    for (int32_t k = 1; k <= parm.mvaro; ++k) parm.hhvaroute(k, 1, h) = 100.0f + k;
    parm.hhvaroute(1, 1, h) = 20.0f;
    parm.hhvaroute(2, 1, h) = h == 5 ? 0.00005f : 1000.0f;
    parm.hhvaroute(17, 1, h) = 5.0f;  // 5 mg/L in 1000 m3
  }
  parm.varoute(2, 1) = 23000.0f;
  parm.varoute(1, 1) = 20.0f;
  parm.varoute(17, 1) = 115.0f;
  parm.inum1 = 1;
  parm.ihout = 2;
  parm.rnum1 = 2.0f;
  structure();
  for (int32_t h = 1; h <= 24; ++h) {
    EXPECT_NEAR(parm.hhvaroute(17, 2, h), h == 5 ? 5.0f : 7.04625f, 3e-4f) << h;
    for (int32_t k = 1; k <= parm.mvaro; ++k)
      if (k != 17) {
        EXPECT_EQ(parm.hhvaroute(k, 2, h), parm.hhvaroute(k, 1, h)) << k;
      }
  }
  EXPECT_NEAR(parm.soxy, 9.0925f, 3e-4f);
}

// The hourly calibration record: 24 lines a day with the hour 0 to 23 in columns 12-13 and
// the hour's 22 values from column 14, zeros for an hour of 0.01 m3 or less.
TEST(AutocalHourly, TwentyFourLinesADay) {
  test::ScratchDir dir;
  test::Counts c;
  c.mhyd = 4;
  c.nauto = 1;
  test::fresh_parm(c);
  parm.ievent = 3;
  parm.iyr = 2001;
  parm.iida = 45;
  parm.curyr = 1;
  parm.ihout = 2;
  parm.inum1 = 1;
  parm.inum2 = 1;
  for (int32_t h = 1; h <= 24; ++h) {
    parm.hhvaroute(2, 2, h) = h == 24 ? 0.01f : 3600.0f;  // 1 m3/s
    parm.hhvaroute(6, 2, h) = 3.6f;                       // nitrate 1 mg/L
    parm.hhvaroute(4, 2, h) = 0.36f;                      // organic N 0.1 mg/L
  }
  units().open(autocal_unit(1), "autocal1.out", FileMode::write);
  autocal();
  units().close_all();
  const std::vector<std::string> l = lines_of(dir.read("autocal1.out"));
  ASSERT_EQ(l.size(), 24u);
  auto col = [](const std::string& s, int k) { return s.substr(13 + 11 * (k - 1), 11); };
  for (int32_t h = 1; h <= 24; ++h) {
    const std::string& line = l[h - 1];
    ASSERT_EQ(line.size(), 255u);
    EXPECT_EQ(line.substr(0, 13),
              " 2001   45 " + std::string(h - 1 < 10 ? " " : "") + std::to_string(h - 1));
    if (h == 24) {
      for (int k = 1; k <= 22; ++k) EXPECT_EQ(col(line, k), "  0.000E+00") << k;
      continue;
    }
    EXPECT_EQ(col(line, 1), "  0.100E+01");
    EXPECT_EQ(col(line, 5), "  0.100E+01");
    EXPECT_EQ(col(line, 21), "  0.110E+01");  // total N
  }
}

}  // namespace
}  // namespace kavo
