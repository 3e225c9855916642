#include <gtest/gtest.h>

#include <array>
#include <cstdio>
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

using test::Counts;
using test::ScratchDir;

const char* const kFixture = KAVO_FIXTURES "/sub_pothole";

std::string name13(const std::string& s) {
  return s + std::string(13 - s.size(), ' ');
}

std::string hru_line(const std::string& hru, const std::string& gw = "g9.gw") {
  if (hru.empty()) return std::string(65, ' ');
  return name13(hru) + name13("m0.mgt") + name13("soil.sol") + name13("soil.chm") + name13(gw);
}

std::string f8_line(const std::vector<float>& v) {
  std::string s;
  char buf[16];
  for (int k = 0; k < 10; ++k) {
    std::snprintf(buf, sizeof buf, "%8.3f", k < static_cast<int>(v.size()) ? v[k] : 0.0f);
    s += buf;
  }
  return s;
}

// A subbasin file whose HRU list and a few settings are given by the test; the HRU, soil,
// management and groundwater files come from the fixture folder.
struct SubFile {
  std::array<int, 5> gauges{1, 1, 1, 1, 1};
  std::vector<float> band_fr;
  std::string ch_n = "0.050";
  std::string wgn = "sub.wgn";
  int hrutot = 3;
  std::string pothole, floodplain, riparian;
  std::vector<std::string> regular{"h1.hru", "h2.hru", "h3.hru"};

  std::string text() const {
    std::vector<std::string> l = {"Subbasin", "  12.5  | SUB_KM", "  0.0030", "Position", " 45.0",
                                  " 300.0"};
    for (int g : gauges) l.push_back("  " + std::to_string(g) + "  | gauge");
    l.push_back(name13(wgn) + "| WGNFILE");
    l.push_back("  2   | FCST_REG");
    l.push_back("Elevation bands");
    l.push_back("ELEVB");
    l.push_back(f8_line({400.0f, 500.0f, 600.0f}));
    l.push_back("ELEVB_FR");
    l.push_back(f8_line(band_fr));
    l.push_back("SNOEB");
    l.push_back(f8_line({}));
    for (const char* v : {" 0.0", " -6.0", " 0.0", "Channel", " 1.0", " 0.01", " 3.0", " 0.5"})
      l.push_back(v);
    l.push_back(" " + ch_n + "  | CH_N");
    l.push_back("Pond");
    l.push_back(name13(""));
    l.push_back("Water use");
    l.push_back(name13(""));
    l.push_back("CO2");
    l.push_back(" 350.0");
    for (int k = 0; k < 8; ++k) {
      l.push_back("Climate change");
      l.push_back(f8_line({}));
    }
    l.push_back("HRUs");
    l.push_back("  " + std::to_string(hrutot) + "  | HRUTOT");
    l.push_back("HRU: General");
    l.push_back("Pothole");
    l.push_back(hru_line(pothole, "pot.gw"));
    l.push_back("Floodplain");
    l.push_back(hru_line(floodplain));
    l.push_back("Riparian");
    l.push_back(hru_line(riparian));
    l.push_back("HRUs");
    for (const std::string& h : regular) l.push_back(hru_line(h));
    std::string out;
    for (const std::string& s : l) out += s + "\n";
    return out;
  }
};

// Model state for subbasin `sub` read after `nhru_before` HRUs; all weather measured with two
// gauges of each kind unless a test changes it.
void fresh_state(int sub, int nhru_before, int mhru = 12) {
  Counts c;
  c.mhru = mhru;
  c.msub = 5;
  test::fresh_parm(c);
  parm.i = sub;
  parm.nhru = nhru_before;
  parm.pcpsim = parm.tmpsim = parm.slrsim = parm.rhsim = parm.wndsim = 1;
  parm.ipet = 1;
  parm.nrtot = parm.nttot = parm.nstot = parm.nhtot = parm.nwtot = 2;
  parm.idist = 1;  // mixed exponential amounts: the generator reader draws no samples
}

// Runs readsub on a file of the scratch folder with "input.std" open on unit 1; returns the
// text written to "input.std".
std::string run_readsub(const ScratchDir& dir, const std::string& file) {
  units().open(kInputStdUnit, "input.std", FileMode::write);
  units().open(kSubUnit, file);
  readsub();
  units().close(kInputStdUnit);
  return dir.read("input.std");
}

// A pothole and three regular HRUs after five HRUs of earlier subbasins: numbers 6 to 9, the
// pothole first; every HRU points to the pothole; the subbasin's values reach every HRU.
TEST(Readsub, PotholeAndThreeHrusAfterFiveEarlierHrus) {
  ScratchDir dir;
  dir.copy_from(kFixture);
  fresh_state(3, 5);
  parm.subgis(3) = 77;
  parm.da_km = 4.0f;
  testing::internal::CaptureStderr();
  const std::string std_text = run_readsub(dir, "sub3.sub");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kavo: warning: sub3.sub: line 18: the elevation-band area fractions sum to 0.9 and do "
            "not cover the subbasin: the bands are used as given\n"
            "kavo: warning: sub3.sub: line 53: the area fractions of the subbasin's 4 HRUs (line 2 "
            "of their HRU files) sum to 0.65, not 1: the HRUs cover that share of the subbasin's "
            "area\n");

  EXPECT_EQ(parm.hrutot(3), 4);
  EXPECT_EQ(parm.hru1(3), 6);
  for (int j = 6; j <= 9; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(parm.ipot(j), 6);
    EXPECT_EQ(parm.hru_sub(j), 3);
    EXPECT_EQ(parm.hru_seq(j), j - 5);
    EXPECT_EQ(parm.hrugis(j), 77);
    EXPECT_FLOAT_EQ(parm.sno_hru(j), 5.0f);
    EXPECT_FLOAT_EQ(parm.ch_l1(j), 2.5f);
    EXPECT_FLOAT_EQ(parm.snoeb(2, j), 2.0f);
    EXPECT_FLOAT_EQ(parm.hru_km(j), parm.hru_fr(j) * 10.0f);
  }
  EXPECT_EQ(parm.ipot(5), 0);
  EXPECT_EQ(parm.hru_sub(10), 0);
  EXPECT_EQ(parm.ihru, 9);
  EXPECT_EQ(parm.nhru, 5);  // the caller adds hrutot

  // files of each HRU went to that HRU: the pothole's volumes, h1's fraction, h3's aquifer
  EXPECT_FLOAT_EQ(parm.pot_vol(6), 20.0f * 10.0f * 100.0f);  // 20 mm over 100 ha
  EXPECT_FLOAT_EQ(parm.pot_vol(8), 0.0f);
  EXPECT_FLOAT_EQ(parm.hru_fr(7), 0.3f);
  EXPECT_FLOAT_EQ(parm.shallst(9), 1000.0f);
  EXPECT_FLOAT_EQ(parm.ch_revap(3), 0.1f);  // the last HRU's revap coefficient

  // defaults and clamps after the HRU list
  EXPECT_FLOAT_EQ(parm.harg_petco(3), 0.0023f);
  EXPECT_EQ(parm.fcst_reg(3), 1);
  EXPECT_FLOAT_EQ(parm.co2(3), 330.0f);
  EXPECT_FLOAT_EQ(parm.ch_s(1, 3), 1.0e-4f);
  EXPECT_FLOAT_EQ(parm.ch_n(1, 3), 0.005f);
  EXPECT_FLOAT_EQ(parm.da_km, 14.0f);
  EXPECT_FLOAT_EQ(parm.tlaps(3), -6.0f);
  EXPECT_FLOAT_EQ(parm.rfinc(3, 7), 7.0f);
  EXPECT_FLOAT_EQ(parm.tmpinc(3, 12), 6.0f);
  EXPECT_FLOAT_EQ(parm.radinc(3, 1), 0.2f);
  EXPECT_FLOAT_EQ(parm.huminc(3, 6), 0.06f);
  EXPECT_FLOAT_EQ(parm.elevb(3, 3), 550.0f);

  // the water-use file reached every HRU of the subbasin
  EXPECT_FLOAT_EQ(parm.wupnd(7, 9), 2.0f);
  EXPECT_FLOAT_EQ(parm.wurch(12, 3), 0.5f);

  // band fractions 0.3, 0.3, 0.3: reported, and the run went on to the end of the file
  EXPECT_EQ(std_text,
            "ERROR: Elevation Band Fractions in Subbasin    3 do not add up to 100% of subbasin "
            "area!\n");
  EXPECT_FLOAT_EQ(parm.elevb_fr(1, 3), 0.3f);
}

// Special HRUs are numbered first, and only when named; the regular lines fill up hrutot.
TEST(Readsub, NumbersSpecialHrusOnlyWhenNamed) {
  struct Case {
    const char* what;
    std::string pothole, floodplain, riparian;
    int hrutot;
    std::vector<std::string> regular;
    std::vector<int> ipot, ifld, irip;  // for HRUs nhru+1 ..
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"no special HRUs",
       "",
       "",
       "",
       3,
       {"h1.hru", "h2.hru", "h3.hru"},
       {0, 0, 0},
       {0, 0, 0},
       {0, 0, 0},
       "kavo: warning: s.sub: line 53: the area fractions of the subbasin's 3 HRUs (line 2 of "
       "their HRU files) sum to 0.55, not 1: the HRUs cover that share of the subbasin's area\n"},
      {"floodplain only",
       "",
       "h3.hru",
       "",
       3,
       {"h1.hru", "h2.hru"},
       {0, 0, 0},
       {1, 1, 1},
       {0, 0, 0},
       ""},
      {"pothole and riparian",
       "pot.hru",
       "",
       "h3.hru",
       3,
       {"h1.hru"},
       {1, 0, 1},
       {0, 0, 0},
       {0, 2, 2},
       "kavo: warning: s.sub: line 53: the area fractions of the subbasin's 3 HRUs (line 2 of "
       "their HRU files) sum to 0.4, not 1: the HRUs cover that share of the subbasin's area\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.copy_from(kFixture);
    SubFile f;
    f.pothole = c.pothole;
    f.floodplain = c.floodplain;
    f.riparian = c.riparian;
    f.hrutot = c.hrutot;
    f.regular = c.regular;
    dir.write("s.sub", f.text());
    fresh_state(2, 0);
    testing::internal::CaptureStderr();
    run_readsub(dir, "s.sub");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warning);
    EXPECT_EQ(parm.hru1(2), 1);
    for (int s = 1; s <= c.hrutot; ++s) {
      SCOPED_TRACE(s);
      EXPECT_EQ(parm.ipot(s), c.ipot[s - 1]);
      EXPECT_EQ(parm.ifld(s), c.ifld[s - 1]);
      EXPECT_EQ(parm.irip(s), c.irip[s - 1]);
      EXPECT_EQ(parm.hru_sub(s), 2);
    }
    EXPECT_EQ(parm.hru_sub(c.hrutot + 1), 0);
  }
}

// Written only for a sum strictly between 1e-5 and 0.99; nothing is corrected. (A sum above 1
// is rejected: see the bad-input tables.)
TEST(Readsub, ElevationBandMessageOnlyForAPartialCover) {
  const std::string msg =
      "ERROR: Elevation Band Fractions in Subbasin    2 do not add up to 100% of subbasin "
      "area!\n";
  const std::vector<std::pair<std::vector<float>, std::string>> cases = {
      {{0.3f, 0.3f, 0.3f}, msg}, {{0.5f, 0.48f}, msg}, {{0.6f, 0.405f}, ""}, {{}, ""},
      {{0.5f, 0.5f}, ""},
  };
  for (const auto& [fr, expected] : cases) {
    ScratchDir dir;
    dir.copy_from(kFixture);
    SubFile f;
    f.band_fr = fr;
    dir.write("s.sub", f.text());
    fresh_state(2, 0);
    EXPECT_EQ(run_readsub(dir, "s.sub"), expected) << fr.size();
    if (!fr.empty()) {
      EXPECT_FLOAT_EQ(parm.elevb_fr(1, 2), fr[0]);
    }
  }
}

TEST(Readsub, ManningRoughnessOfTributariesIsClamped) {
  for (const auto& [n, expected] : std::vector<std::pair<std::string, float>>{
           {"0.000", 0.005f}, {"1.500", 0.7f}, {"0.050", 0.05f}}) {
    ScratchDir dir;
    dir.copy_from(kFixture);
    SubFile f;
    f.ch_n = n;
    dir.write("s.sub", f.text());
    fresh_state(2, 0);
    run_readsub(dir, "s.sub");
    EXPECT_FLOAT_EQ(parm.ch_n(1, 2), expected) << n;
  }
}

// File names in capitals with leading blanks open the lower-case, left-justified files.
TEST(Readsub, FileNamesAreNormalised) {
  ScratchDir dir;
  dir.copy_from(kFixture);
  SubFile f;
  f.regular = {"  H1.HRU", "h2.hru", "h3.hru"};
  f.wgn = " SUB.WGN";
  dir.write("s.sub", f.text());
  fresh_state(2, 0);
  run_readsub(dir, "s.sub");
  EXPECT_FLOAT_EQ(parm.hru_fr(1), 0.3f);  // from h1.hru
}

InputError read_error(const SubFile& f) {
  ScratchDir dir;
  dir.copy_from(kFixture);
  dir.write("s.sub", f.text());
  return test::input_error_of([&] { run_readsub(dir, "s.sub"); });
}

// More special HRUs than the subbasin's HRU count would number HRUs of the next subbasin.
TEST(Readsub, RejectsMoreSpecialHrusThanTheHruCount) {
  SubFile f;
  f.pothole = "pot.hru";
  f.floodplain = "h1.hru";
  f.hrutot = 1;
  f.regular = {};
  fresh_state(2, 0);
  const InputError e = read_error(f);
  EXPECT_NE(std::string(e.what()).find("s.sub: line 58"), std::string::npos) << e.what();
  EXPECT_EQ(parm.hru_sub(2), 0);
}

TEST(Readsub, RejectsAnHruCountBeyondTheModelState) {
  SubFile f;
  fresh_state(2, 10, 12);  // room for two more HRUs, the file has three
  const InputError e = read_error(f);
  EXPECT_EQ(e.line(), 53);
}

// A measured weather variable needs a gauge of its file; generated weather ignores the gauge.
TEST(Readsub, ChecksTheGaugeOfMeasuredWeather) {
  struct Case {
    int which;  // 0 precipitation .. 4 wind
    int gauge;
    bool measured;
    int ipet;
    bool rejected;
  };
  const std::vector<Case> cases = {
      {0, 0, true, 1, true},   {0, 3, true, 1, true}, {0, 2, true, 1, false},
      {0, 0, false, 1, false}, {1, 0, true, 1, true}, {2, 5, true, 1, true},
      {3, -1, true, 1, true},  {4, 0, true, 1, true}, {4, 0, true, 2, false},
      {4, 9, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variable " << c.which << " gauge " << c.gauge);
    ScratchDir dir;
    dir.copy_from(kFixture);
    SubFile f;
    f.gauges[c.which] = c.gauge;
    dir.write("s.sub", f.text());
    fresh_state(2, 0);
    parm.ipet = c.ipet;
    int32_t* sim[5] = {&parm.pcpsim, &parm.tmpsim, &parm.slrsim, &parm.rhsim, &parm.wndsim};
    *sim[c.which] = c.measured ? 1 : 2;
    if (c.rejected) {
      try {
        run_readsub(dir, "s.sub");
        ADD_FAILURE() << "no InputError";
      } catch (const InputError& e) {
        EXPECT_EQ(e.line(), 7 + c.which);
        EXPECT_EQ(e.found(), std::to_string(c.gauge));
      }
    } else {
      EXPECT_NO_THROW(run_readsub(dir, "s.sub"));
    }
  }
}

}  // namespace
}  // namespace kavo
