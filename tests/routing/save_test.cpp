// The save and concentration-save commands: exact columns of their lines, the values they
// hold, file numbers out of range, and a save file read back as a daily record file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"
#include "input/input.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;
using test::lines_of;

// Routing-record row of each saved value, in the order of a save line (temperature last).
constexpr int32_t kSaveRows[19] = {2,  3,  4,  5,  6,  14, 15, 7,  16, 17,
                                   13, 11, 12, 18, 19, 20, 21, 22, 1};

// The real number in columns first .. first + width - 1 (1-based) of a line.
float field(const std::string& line, size_t first, size_t width) {
  return std::stof(line.substr(first - 1, width));
}

class Save : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhyd = 4;
    test::fresh_parm(c);
    parm.iyr = 2001;
    parm.iida = 1;
    parm.ihout = 2;
    parm.inum2 = 0;
    parm.inum3 = 0;
  }
  // Slot 2 of a day: 86400 m3 of water at 15 deg C, and each other row a distinct load.
  static void fill_slot(float water) {
    for (int32_t k = 1; k <= parm.mvaro; ++k) parm.varoute(k, 2) = 1.25f * k * k;
    parm.varoute(2, 2) = water;
    parm.varoute(1, 2) = 15.0f;
  }
  std::vector<std::string> written(const std::string& name) {
    units().close_all();
    return lines_of(dir_.read(name));
  }
  test::ScratchDir dir_;
};

// Day 1 of 2001 with 86400 m3: the date in columns 2-4 and 6-9, value k in the 11 columns
// from 14 + 12 (k - 1), the temperature F11.1 in columns 230-240.
TEST_F(Save, TableLineHoldsTheSlotAsItStands) {
  units().open(save_unit(1), "save1.out", FileMode::write);
  fill_slot(86400.0f);
  parm.inum1 = 1;
  save();
  parm.iida = 2;
  parm.varoute(2, 2) = 0.0f;  // a day without water keeps the other rows as they stand
  save();
  const std::vector<std::string> lines = written("save1.out");
  ASSERT_EQ(lines.size(), 2u);
  const std::string& l = lines[0];
  ASSERT_EQ(l.size(), 240u);
  EXPECT_EQ(l.substr(0, 13), "   1 2001    ");
  EXPECT_EQ(l.substr(13, 11), "0.86400E+05");
  for (int k = 1; k <= 18; ++k) {
    const size_t c = 14 + 12 * (k - 1);
    EXPECT_EQ(l[c + 10], ' ') << k;  // the blank after each value
    const float want = parm.varoute(kSaveRows[k - 1], 2);
    const float got = field(l, c, 11);
    if (k > 1) {
      EXPECT_NEAR(got, want, 1e-5f * want) << "value " << k;
    }
  }
  EXPECT_EQ(l.substr(229), "       15.0");
  EXPECT_EQ(lines[1].substr(0, 24), "   2 2001    0.00000E+00");
  EXPECT_NEAR(field(lines[1], 26, 11), parm.varoute(3, 2), 1e-5f * parm.varoute(3, 2));
}

// Every line, daily and hourly, is what the save file's layout writes value after value:
// (1X,I3,1X,I4,4X,18(E11.5,1X),F11.1) and (1X,I3,1X,I4,1X,I2,1X,18(E11.5,1X),F11.1), for
// loads of any sign and size (negative, -0, subnormal, the largest, NaN, infinite) as well as
// the common amounts of 0 or more, and lines where only one load is negative.
TEST_F(Save, LinesAreTheLayoutWrittenValueByValue) {
  std::mt19937 g(3);
  const float specials[] = {0.0f,      -0.0f,    1.0e-40f, -1.0e-40f,     3.4e38f,
                            -3.4e38f,  9.99995f, -0.5f,    std::nanf(""), INFINITY,
                            -INFINITY, 1.0e20f,  1.0e-20f, 123456.7f,     99999.5f};
  auto value = [&](bool negative_too) {
    switch (g() % 4) {
      case 0:
        return specials[g() % std::size(specials)];
      case 1: {
        uint32_t bits = static_cast<uint32_t>(g());
        if (!negative_too) bits &= 0x7fffffffu;
        float x;
        std::memcpy(&x, &bits, sizeof x);
        return x;
      }
      default:
        return std::ldexp(static_cast<float>(g() % 100000), static_cast<int>(g() % 40) - 20);
    }
  };
  units().open(save_unit(3), "save3.out", FileMode::write);
  parm.inum1 = 3;
  std::vector<std::string> want;
  for (int line = 0; line < 3000; ++line) {
    const bool hourly = line % 2 == 1;
    parm.ievent = hourly ? 3 : 0;
    parm.inum2 = hourly ? 1 : 0;
    const int negatives = line % 3;  // 0: none, 1: one, 2: any
    const int32_t one = 1 + static_cast<int32_t>(g() % 18);
    for (int32_t h = 1; h <= 24; ++h)
      for (int32_t r : kSaveRows) {
        const bool neg = negatives == 2 || (negatives == 1 && kSaveRows[one - 1] == r);
        float x = value(neg);
        if (negatives == 1 && kSaveRows[one - 1] == r) x = -std::fabs(x);
        parm.hhvaroute(r, 2, h) = x;
        parm.varoute(r, 2) = x;
      }
    save();
    for (int32_t h = 1; h <= (hourly ? 24 : 1); ++h) {
      std::string text;
      FormatWrite w(text, hourly ? "(1X,I3,1X,I4,1X,I2,1X,18(E11.5,1X),F11.1)"
                                 : "(1X,I3,1X,I4,4X,18(E11.5,1X),F11.1)");
      w << parm.iida << parm.iyr;
      if (hourly) w << h - 1;
      for (int32_t r : kSaveRows) w << (hourly ? parm.hhvaroute(r, 2, h) : parm.varoute(r, 2));
      w.close();
      text.pop_back();
      want.push_back(text);
    }
  }
  const std::vector<std::string> got = written("save3.out");
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], want[k]) << "line " << k + 1;
}

// Hourly lines whose values repeat the hour before, bit for bit or but for a sign of zero, a
// NaN's payload, one unit in the last place or one load turned negative (the other layout), are
// each what the layout writes value after value; over days and years that change while the
// values stay, two save files written in turn, and both layouts.
TEST_F(Save, HoursRepeatingTheHourBeforeAreWhatTheLayoutWrites) {
  enum Change { kSame, kZeroSign, kNanPayload, kOneUlp, kNegative, kFresh };
  const Change changes[] = {kSame,       kSame,   kSame,     kSame, kZeroSign,
                            kNanPayload, kOneUlp, kNegative, kFresh};
  std::mt19937 g(11);
  auto fresh = [&g](float* v) {
    for (int k = 0; k < 19; ++k)
      v[k] = g() % 3 == 0
                 ? 0.0f
                 : std::ldexp(static_cast<float>(g() % 100000), static_cast<int>(g() % 40) - 20);
  };
  auto bits = [](float x) {
    uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
  };
  auto from_bits = [](uint32_t b) {
    float x;
    std::memcpy(&x, &b, sizeof x);
    return x;
  };
  units().open(save_unit(3), "save3.out", FileMode::write);
  units().open(save_unit(4), "save4.out", FileMode::write);
  units().open(save_unit(5), "save5.out", FileMode::write);
  parm.ievent = 3;
  parm.inum2 = 1;
  std::vector<std::string> want[3];
  float v[19];
  fresh(v);
  for (int day = 0; day < 600; ++day) {
    const int file = day % 3;  // files 3 and 4 the table layout, 5 the comma layout
    parm.inum1 = 3 + file;
    parm.inum3 = file == 2 ? 1 : 0;
    parm.iida = 1 + day % 365;
    parm.iyr = 2001 + day / 365;
    for (int32_t h = 1; h <= 24; ++h) {
      if (h > 1 || day % 4 != 0) {  // every fourth day begins as the day before ended
        const int k = static_cast<int>(g() % 19);
        switch (changes[g() % std::size(changes)]) {
          case kSame:
            break;
          case kZeroSign:
            v[k] = bits(v[k]) == 0 ? -0.0f : bits(v[k]) == 0x80000000u ? 0.0f : v[k];
            break;
          case kNanPayload:
            v[k] = from_bits(0x7fc00000u | (static_cast<uint32_t>(g()) & 0xffu));
            break;
          case kOneUlp:
            v[k] = from_bits(bits(v[k]) + 1);
            break;
          case kNegative:
            v[k] = -std::fabs(v[k]);
            break;
          case kFresh:
            fresh(v);
            break;
        }
      }
      for (int k = 0; k < 19; ++k) parm.hhvaroute(kSaveRows[k], 2, h) = v[k];
      std::string text;
      FormatWrite w(
          text, file == 2 ? "(18(E11.5,','),F11.1)" : "(1X,I3,1X,I4,1X,I2,1X,18(E11.5,1X),F11.1)");
      if (file != 2) w << parm.iida << parm.iyr << h - 1;
      for (float x : v) w << x;
      w.close();
      text.pop_back();
      want[file].push_back(text);
    }
    save();
  }
  units().close_all();
  for (int file = 0; file < 3; ++file) {
    const std::vector<std::string> got =
        lines_of(dir_.read("save" + std::to_string(3 + file) + ".out"));
    ASSERT_EQ(got.size(), want[file].size());
    for (size_t k = 0; k < got.size(); ++k)
      ASSERT_EQ(got[k], want[file][k]) << "file " << 3 + file << " line " << k + 1;
  }
}

// The comma layout: the 19 values without a date, each ended by a comma but the last.
TEST_F(Save, CommaLineHasNoDate) {
  units().open(save_unit(10), "save10.out", FileMode::write);
  fill_slot(86400.0f);
  parm.inum1 = 10;
  parm.inum3 = 1;
  save();
  const std::vector<std::string> lines = written("save10.out");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 18u * 12u + 11u);
  EXPECT_EQ(lines[0].substr(0, 12), "0.86400E+05,");
  EXPECT_EQ(lines[0].substr(216), "       15.0");
}

// File numbers outside 1..10 (save) and 1..50 (concentration save) write nothing anywhere.
TEST_F(Save, FileNumbersOutOfRangeWriteNothing) {
  fill_slot(86400.0f);
  for (int32_t n : {0, 11, -1}) {
    parm.inum1 = n;
    save();
  }
  for (int32_t n : {0, 51}) {
    parm.inum1 = n;
    saveconc();
  }
  units().close_all();
  EXPECT_TRUE(fs::is_empty(dir_.path()));
}

// Concentrations: the worked day of 86400 m3 gives 1 m3/s, and every load its mg/L (ug/L for
// chlorophyll-a); bacteria as they stand; 0.1 m3 of water or less gives zeros.
TEST_F(Save, ConcentrationLineHoldsFlowAndConcentrations) {
  units().open(conc_unit(50), "conc50.out", FileMode::write);
  parm.inum1 = 50;
  for (float water : {86400.0f, 0.1f, 0.05f, 0.0f}) {
    fill_slot(water);
    parm.varoute(3, 2) = 8.64f;     // t of sediment: 100 mg/L
    parm.varoute(6, 2) = 86.4f;     // kg of nitrate N: 1 mg/L
    parm.varoute(13, 2) = 0.864f;   // kg of chlorophyll-a: 10 ug/L
    parm.varoute(11, 2) = 8.64e6f;  // mg of soluble pesticide: 0.1 mg/L
    parm.varoute(18, 2) = 300.0f;   // bacteria per 100 mL
    saveconc();
  }
  const std::vector<std::string> lines = written("conc50.out");
  ASSERT_EQ(lines.size(), 4u);
  const std::string& l = lines[0];
  ASSERT_EQ(l.size(), 15u + 19u * 11u);
  EXPECT_EQ(l.substr(0, 15), " 2001    1    0");
  // value k in the 10 columns from 17 + 11 (k - 1)
  auto value = [&](const std::string& s, int k) { return field(s, 17 + 11 * (k - 1), 10); };
  EXPECT_EQ(l.substr(15, 11), "  0.100E+01");
  EXPECT_FLOAT_EQ(value(l, 2), 100.0f);
  EXPECT_FLOAT_EQ(value(l, 5), 1.0f);
  EXPECT_FLOAT_EQ(value(l, 11), 10.0f);
  EXPECT_FLOAT_EQ(value(l, 12), 0.1f);
  EXPECT_FLOAT_EQ(value(l, 14), 300.0f);
  // the others to the 3 digits of the field
  auto near = [&](int k, float want) { EXPECT_NEAR(value(l, k), want, 5e-3f * want) << k; };
  near(6, parm.varoute(14, 2) * 1000.0f / 86400.0f);   // ammonium N
  near(8, parm.varoute(7, 2) * 1000.0f / 86400.0f);    // mineral P
  near(10, parm.varoute(17, 2) * 1000.0f / 86400.0f);  // dissolved oxygen
  near(13, parm.varoute(12, 2) / 86400000.0f);         // sorbed pesticide
  near(15, parm.varoute(19, 2));                       // less-persistent bacteria
  near(16, parm.varoute(20, 2) * 1000.0f / 86400.0f);  // metal 1
  near(18, parm.varoute(22, 2) * 1000.0f / 86400.0f);  // metal 3
  EXPECT_FLOAT_EQ(value(l, 19), 15.0f);
  for (size_t d = 1; d < 4; ++d) {
    EXPECT_EQ(lines[d].substr(0, 15), " 2001    1    0");
    for (int k = 1; k <= 19; ++k) EXPECT_EQ(value(lines[d], k), 0.0f) << d << " " << k;
  }
}

// A save file written by the save command, headings by the configuration reader, is a daily
// record file: the daily record command gives back rows 2-7 and 11-22 to 5 significant
// digits, row 1 (the saved temperature) as 0.
TEST_F(Save, SaveFileReadsBackAsADailyRecordFile) {
  dir_.write("fig.fig",
             "save           9     2     4     0     0\n          back.sav\nfinish         0\n");
  units().open(kFigUnit, "fig.fig");
  readfig();
  parm.inum1 = 4;
  const float scale[3] = {1.0f, 3.3333333e-4f, 7.7777e6f};
  for (int d = 1; d <= 3; ++d) {
    parm.iida = d;
    fill_slot(86400.0f * d);
    for (int32_t k = 3; k <= parm.mvaro; ++k) parm.varoute(k, 2) *= scale[d - 1];
    save();
  }
  units().close(save_unit(4));

  dir_.write("fig.fig", "recday        10     3     4\n          back.sav\nfinish         0\n");
  units().open(kFigUnit, "fig.fig");
  readfig();
  parm.id1 = 1;
  parm.ihout = 3;
  for (int d = 1; d <= 3; ++d) {
    parm.i = d;
    recday();
    EXPECT_EQ(parm.varoute(1, 3), 0.0f) << d;
    for (int32_t k = 2; k <= 22; ++k) {
      if (k >= 8 && k <= 10) {
        EXPECT_EQ(parm.varoute(k, 3), 0.0f) << d << " row " << k;
        continue;
      }
      float want = 1.25f * k * k * scale[d - 1];
      if (k == 2) want = 86400.0f * d;
      EXPECT_NEAR(parm.varoute(k, 3), want, 5e-5f * want) << "day " << d << " row " << k;
    }
  }
}

}  // namespace
}  // namespace kavo
