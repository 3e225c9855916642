// Reservoir file with its outflow files, and the lake water-quality file with its defaults:
// every entry optional, the spillway default chain, conversions, totals, the surface-area law,
// the monthly outflow table and the daily outflow file left open; settling rates, initial
// masses and the lake defaults.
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

// The entries of a reservoir file, as written (lines 2 to 38 without the headings); a field
// left empty is not written, and the file ends at the first empty one from `end`.
struct Res {
  std::string sub = "2", mores = "1", iyres = "2000", esa = "150.0", evol = "200.0", psa = "100.0",
              pvol = "100.0", vol = "80.0", sed = "500.0", nsed = "20.0", d50 = "5.0", k = "0.5",
              iresco = "0";
  std::string oflowmx1 = "10 10 10 10 10 10", oflowmx2 = "20 20 20 20 20 20";
  std::string oflowmn1 = "1 1 1 1 1 1", oflowmn2 = "2 2 2 2 2 2";
  std::string rr = "2.0", mono = "", flod1 = "4", flod2 = "9", ndtarg = "10";
  std::string starg1 = "90 90 90 90 90 90", starg2 = "95 95 95 95 95 95";
  std::string dayo = "", wuresn1 = "0.1 0.1 0.1 0.1 0.1 0.1", wuresn2 = "0.2 0.2 0.2 0.2 0.2 0.2";
  std::string wurtnf = "0.5", evrsv = "0.7";
  int lines = 38;  // the file keeps its first `lines` lines
};

std::string res_file(const Res& r) {
  auto v = [](const std::string& s) { return "   " + s + "    | value\n"; };
  auto name = [](const std::string& s) { return s + std::string(13 - s.size(), ' ') + "| name\n"; };
  std::vector<std::string> l = {"Reservoir file of a test basin\n",
                                v(r.sub),
                                v(r.mores),
                                v(r.iyres),
                                v(r.esa),
                                v(r.evol),
                                v(r.psa),
                                v(r.pvol),
                                v(r.vol),
                                v(r.sed),
                                v(r.nsed),
                                v(r.d50),
                                v(r.k),
                                v(r.iresco),
                                "Maximum daily outflow, January to June\n",
                                v(r.oflowmx1),
                                "Maximum daily outflow, July to December\n",
                                v(r.oflowmx2),
                                "Minimum daily outflow, January to June\n",
                                v(r.oflowmn1),
                                "Minimum daily outflow, July to December\n",
                                v(r.oflowmn2),
                                v(r.rr),
                                name(r.mono),
                                v(r.flod1),
                                v(r.flod2),
                                v(r.ndtarg),
                                "Target storage, January to June\n",
                                v(r.starg1),
                                "Target storage, July to December\n",
                                v(r.starg2),
                                name(r.dayo),
                                "Withdrawal, January to June\n",
                                v(r.wuresn1),
                                "Withdrawal, July to December\n",
                                v(r.wuresn2),
                                v(r.wurtnf),
                                v(r.evrsv)};
  std::string s;
  for (int n = 0; n < r.lines && n < static_cast<int>(l.size()); ++n) s += l[n];
  return s;
}

class Readres : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.msub = 3;  // two subbasins
    c.mres = 2;
    c.myr = 5;  // three years
    test::fresh_parm(c);
    parm.nbyr = 3;
    parm.i = 2;
  }
  void read(const std::string& text) {
    dir_.write("lake.res", text);
    units().open(kResUnit, "lake.res");
    readres();
  }
  void read(const Res& r) { read(res_file(r)); }
  InputError error_of(const Res& r) {
    return test::input_error_of([&] { read(r); });
  }
  ScratchDir dir_;
};

TEST_F(Readres, FullFileConvertedToModelUnits) {
  read(Res{});
  const int32_t i = 2;
  EXPECT_EQ(parm.res_sub(i), 2);
  EXPECT_EQ(parm.mores(i), 1);
  EXPECT_EQ(parm.iyres(i), 2000);
  EXPECT_FLOAT_EQ(parm.res_esa(i), 150.0f);
  EXPECT_FLOAT_EQ(parm.res_psa(i), 100.0f);
  EXPECT_FLOAT_EQ(parm.res_evol(i), 200.0e4f);
  EXPECT_FLOAT_EQ(parm.res_pvol(i), 100.0e4f);
  EXPECT_FLOAT_EQ(parm.res_vol(i), 80.0e4f);
  EXPECT_FLOAT_EQ(parm.res_sed(i), 500.0e-6f);
  EXPECT_FLOAT_EQ(parm.res_nsed(i), 20.0e-6f);
  EXPECT_FLOAT_EQ(parm.res_k(i), 0.5f);
  EXPECT_EQ(parm.iresco(i), 0);
  EXPECT_FLOAT_EQ(parm.res_rr(i), 2.0f * 86400.0f);
  EXPECT_EQ(parm.iflod1r(i), 4);
  EXPECT_EQ(parm.iflod2r(i), 9);
  EXPECT_EQ(parm.ndtargr(i), 10);
  for (int32_t mon = 1; mon <= 12; ++mon) {
    const bool first = mon <= 6;
    EXPECT_FLOAT_EQ(parm.oflowmx(mon, i), (first ? 10.0f : 20.0f) * 86400.0f) << mon;
    EXPECT_FLOAT_EQ(parm.oflowmn(mon, i), (first ? 1.0f : 2.0f) * 86400.0f) << mon;
    EXPECT_FLOAT_EQ(parm.starg(mon, i), (first ? 90.0f : 95.0f) * 1.0e4f) << mon;
    EXPECT_FLOAT_EQ(parm.wuresn(mon, i), (first ? 0.1f : 0.2f) * 1.0e4f) << mon;
  }
  EXPECT_FLOAT_EQ(parm.wurtnf(i), 0.5f);
  EXPECT_FLOAT_EQ(parm.evrsv(i), 0.7f);
  EXPECT_FLOAT_EQ(parm.sed_stlr(i), std::exp(-0.184f * 5.0f));
  // totals: one reservoir, its water [m3] and sediment [t]
  EXPECT_FLOAT_EQ(parm.wshd_resfr, 1.0f);
  EXPECT_FLOAT_EQ(parm.wshd_resv, 80.0e4f);
  EXPECT_FLOAT_EQ(parm.wshd_ressed, 80.0e4f * 500.0e-6f);
  // the other reservoir is not touched
  EXPECT_EQ(parm.res_pvol(1), 0.0f);
  EXPECT_EQ(parm.starg(1, 1), 0.0f);
  EXPECT_FALSE(units().is_open(kResUnit));
}

// A file with only its heading (and one without even that) gets the whole default chain.
TEST_F(Readres, HeadingOnlyGivesTheDefaultReservoir) {
  for (const char* text : {"Reservoir file\n", ""}) {
    SetUp();
    read(std::string(text));
    const int32_t i = 2;
    EXPECT_EQ(parm.res_sub(i), 1);
    EXPECT_EQ(parm.ndtargr(i), 15);
    EXPECT_FLOAT_EQ(parm.res_pvol(i), 6.0e8f);
    EXPECT_FLOAT_EQ(parm.res_evol(i), 6.66e8f);
    EXPECT_FLOAT_EQ(parm.res_psa(i), 4800.0f);
    EXPECT_FLOAT_EQ(parm.res_esa(i), 7200.0f);
    EXPECT_EQ(parm.res_vol(i), 0.0f);
    EXPECT_FLOAT_EQ(parm.evrsv(i), 0.6f);
    EXPECT_FLOAT_EQ(parm.sed_stlr(i), std::exp(-1.84f));
    EXPECT_NEAR(parm.sed_stlr(i), 0.159f, 0.001f);
    // b = log10 1.5 / log10 1.11, about 3.9: above 0.9, so the principal pair sets the law
    EXPECT_FLOAT_EQ(parm.br2(i), 0.9f);
    EXPECT_FLOAT_EQ(parm.br1(i), 4800.0f / std::pow(6.0e8f, 0.9f));
    EXPECT_EQ(parm.iresco(i), 0);
    EXPECT_FLOAT_EQ(parm.wshd_resfr, 1.0f);
    EXPECT_EQ(parm.wshd_resv, 0.0f);
  }
}

// The spillway default chain in its order: principal volume from the emergency volume as read,
// emergency volume from the new principal one, areas from the principal volume and area.
TEST_F(Readres, SpillwayDefaultChain) {
  struct Case {
    const char *pvol, *evol, *psa, *esa;
    float pvol_m3, evol_m3, psa_ha, esa_ha;
  };
  const Case cases[] = {
      {"0", "100", "0", "0", 90.0e4f, 100.0e4f, 7.2f, 10.8f},
      {"50", "0", "0", "0", 50.0e4f, 55.5e4f, 4.0f, 6.0f},
      {"-5", "3", "0", "0", 6.0e8f, 3.0e4f, 4800.0f, 7200.0f},  // sum not above 0: 60000
      {"-1", "100", "0", "0", 90.0e4f, 100.0e4f, 7.2f, 10.8f},
      {"0", "0", "20", "0", 6.0e8f, 6.66e8f, 20.0f, 30.0f},
      {"80", "120", "0", "25", 80.0e4f, 120.0e4f, 6.4f, 25.0f},
  };
  for (const Case& c : cases) {
    SetUp();
    Res r;
    r.pvol = c.pvol;
    r.evol = c.evol;
    r.psa = c.psa;
    r.esa = c.esa;
    r.vol = "0";
    testing::internal::CaptureStderr();
    read(r);
    // a negative volume takes the default as 0 does, and is warned
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(
        err.find("RES_PVOL [10^4 m3] " + std::string(c.pvol) + " is negative") != std::string::npos,
        c.pvol[0] == '-')
        << err;
    EXPECT_FLOAT_EQ(parm.res_pvol(2), c.pvol_m3) << c.pvol << " " << c.evol;
    EXPECT_FLOAT_EQ(parm.res_evol(2), c.evol_m3) << c.pvol << " " << c.evol;
    EXPECT_FLOAT_EQ(parm.res_psa(2), c.psa_ha) << c.pvol << " " << c.evol;
    EXPECT_FLOAT_EQ(parm.res_esa(2), c.esa_ha) << c.pvol << " " << c.evol;
  }
}

// The initial volume is cut to the principal volume plus a tenth of the flood pool.
TEST_F(Readres, InitialVolumeLimit) {
  struct Case {
    const char* vol;
    float stored;
  };
  for (const Case& c : {Case{"150", 110.0e4f}, Case{"110", 110.0e4f}, Case{"50", 50.0e4f}}) {
    SetUp();
    Res r;
    r.pvol = "100";
    r.evol = "200";
    r.vol = c.vol;
    read(r);
    EXPECT_FLOAT_EQ(parm.res_vol(2), c.stored) << c.vol;
    EXPECT_FLOAT_EQ(parm.wshd_resv, c.stored) << c.vol;
  }
}

// A negative initial volume has no surface area (the area law would take a power of it, and
// the lake's bed pesticide mass would not be a number): the run ends naming the file, the line
// and the value. An empty reservoir (0) is read.
TEST_F(Readres, NegativeInitialVolumeIsRefused) {
  Res r;
  r.vol = "-5.0";
  const InputError e = error_of(r);
  EXPECT_EQ(e.file(), "lake.res");
  EXPECT_EQ(e.line(), 9);
  EXPECT_EQ(e.found(), "-5");
  EXPECT_EQ(parm.wshd_resfr, 0.0f);  // nothing added to the totals

  SetUp();
  r.vol = "0";
  read(r);
  EXPECT_EQ(parm.res_vol(2), 0.0f);
  EXPECT_EQ(parm.wshd_resv, 0.0f);
}

// Area law area = br1 x volume^br2 through the spillway pairs: the emergency pair and its
// exponent when that is at most 0.9, else exponent 0.9 through the principal pair; equal
// volumes or areas use the principal pair without logarithms; volumes closer than 1e-4 in
// log10 use 0.001 as the difference.
TEST_F(Readres, SurfaceAreaLaw) {
  struct Case {
    const char* name;
    const char *psa, *esa, *pvol, *evol;
    float br2;
    bool through_emergency;
    const char* warning;
  };
  const float b_mild = std::log10(1.5f) / std::log10(2.0f);  // about 0.585
  const float b_close = (std::log10(100.1f) - std::log10(100.0f)) / 0.001f;
  const Case cases[] = {
      {"mild", "100", "150", "100", "200", b_mild, true, ""},
      {"steep", "100", "300", "100", "110", 0.9f, false, ""},
      {"equal volumes", "100", "150", "100", "100", 0.9f, false,
       "kavo: warning: lake.res: line 6: the emergency spillway (area 150 ha, volume 100 10^4 m3) "
       "is not above the principal spillway (area 100 ha, volume 100 10^4 m3): the surface area "
       "follows the fixed exponent 0.9\n"},
      {"smaller emergency area", "100", "90", "100", "200", 0.9f, false,
       "kavo: warning: lake.res: line 6: the emergency spillway (area 90 ha, volume 200 10^4 m3) "
       "is not above the principal spillway (area 100 ha, volume 100 10^4 m3): the surface area "
       "follows the fixed exponent 0.9\n"},
      {"volumes 1e-5 apart in log10", "100", "100.1", "100000", "100002.3", b_close, true, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    Res r;
    r.psa = c.psa;
    r.esa = c.esa;
    r.pvol = c.pvol;
    r.evol = c.evol;
    testing::internal::CaptureStderr();
    read(r);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warning) << c.name;
    const int32_t i = 2;
    EXPECT_NEAR(parm.br2(i), c.br2, 1e-5f) << c.name;
    const float a =
        parm.br1(i) *
        std::pow(c.through_emergency ? parm.res_evol(i) : parm.res_pvol(i), parm.br2(i));
    EXPECT_NEAR(a, c.through_emergency ? parm.res_esa(i) : parm.res_psa(i), 1e-3f) << c.name;
  }
}

// Six-month groups take the next six values wherever the lines break; an unreadable entry
// keeps its previous content (then its default) and the reading goes on; a file ending
// inside the entries leaves the rest as they were, the defaults still applied.
TEST_F(Readres, GroupsUnreadableEntriesAndEarlyEnd) {
  Res r;
  r.oflowmx1 = "1 2 3\n 4 5 6";  // one group over two lines; the heading follows
  r.oflowmn1 = "1 2 x 4 5 6";    // a bad value inside a group: only that month keeps its content
  r.esa = "x50.0";
  r.iresco = "O";
  r.evrsv = "abc";
  testing::internal::CaptureStderr();
  read(r);
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "kavo: warning: lake.res: line 5: \"x50.0\" is not a real number: the value is left as "
      "it was\n"
      "kavo: warning: lake.res: line 14: \"O\" is not an integer: the value is left as it was\n"
      "kavo: warning: lake.res: line 21: \"x\" is not a real number: the value is left as it "
      "was\n"
      "kavo: warning: lake.res: line 39: \"abc\" is not a real number: the value is left as it "
      "was\n");
  for (int32_t mon = 1; mon <= 6; ++mon)
    EXPECT_FLOAT_EQ(parm.oflowmx(mon, 2), mon * 86400.0f) << mon;
  EXPECT_FLOAT_EQ(parm.oflowmx(7, 2), 20.0f * 86400.0f);
  EXPECT_FLOAT_EQ(parm.oflowmn(2, 2), 2.0f * 86400.0f);
  EXPECT_EQ(parm.oflowmn(3, 2), 0.0f);
  EXPECT_FLOAT_EQ(parm.oflowmn(4, 2), 4.0f * 86400.0f);
  EXPECT_FLOAT_EQ(parm.oflowmn(7, 2), 2.0f * 86400.0f);
  EXPECT_FLOAT_EQ(parm.res_esa(2), 150.0f);  // 1.5 x psa
  EXPECT_EQ(parm.iresco(2), 0);
  EXPECT_FLOAT_EQ(parm.evrsv(2), 0.6f);
  EXPECT_FLOAT_EQ(parm.res_psa(2), 100.0f);  // the reading went on

  SetUp();
  r = Res{};
  r.lines = 23;  // ends after the release rate
  read(r);
  EXPECT_FLOAT_EQ(parm.res_rr(2), 2.0f * 86400.0f);
  EXPECT_EQ(parm.ndtargr(2), 15);
  EXPECT_EQ(parm.starg(1, 2), 0.0f);
  EXPECT_FLOAT_EQ(parm.evrsv(2), 0.6f);
  EXPECT_FALSE(units().is_open(kResUnit));
}

// Totals add up over the reservoirs read.
TEST_F(Readres, TotalsOverTwoReservoirs) {
  read(Res{});
  parm.i = 1;
  Res r;
  r.vol = "20";
  r.sed = "100";
  read(r);
  EXPECT_FLOAT_EQ(parm.wshd_resfr, 2.0f);
  EXPECT_FLOAT_EQ(parm.wshd_resv, 100.0e4f);
  EXPECT_FLOAT_EQ(parm.wshd_ressed, 80.0e4f * 500.0e-6f + 20.0e4f * 100.0e-6f);
}

// Method 1: nbyr + 2 groups of twelve monthly outflows [m3/s] into res_out [m3/day], the name
// turned to lower case; the years after the file ends keep 0, and a year cut short keeps the
// months it holds, converted.
TEST_F(Readres, MonthlyOutflowFile) {
  std::string out = "Monthly outflow [m3/s]\n";
  for (int y = 1; y <= 2; ++y) {
    for (int m = 1; m <= 12; ++m) out += " " + std::to_string(y) + "." + std::to_string(m);
    out += "\n";
  }
  out += " 3.1 3.2\n 3.3\n";  // year 3 holds three months
  dir_.write("outmon.dat", out);
  Res r;
  r.iresco = "1";
  r.mono = "OUTMON.DAT";
  read(r);
  for (int y = 1; y <= 2; ++y)
    for (int m = 1; m <= 12; ++m)
      EXPECT_FLOAT_EQ(parm.res_out(2, m, y),
                      std::stof(std::to_string(y) + "." + std::to_string(m)) * 86400.0f)
          << y << " " << m;
  EXPECT_FLOAT_EQ(parm.res_out(2, 1, 3), 3.1f * 86400.0f);
  EXPECT_FLOAT_EQ(parm.res_out(2, 3, 3), 3.3f * 86400.0f);
  EXPECT_EQ(parm.res_out(2, 4, 3), 0.0f);
  for (int y = 4; y <= 5; ++y) EXPECT_EQ(parm.res_out(2, 1, y), 0.0f) << y;
  EXPECT_EQ(parm.res_out(1, 1, 1), 0.0f);
  EXPECT_FALSE(units().is_open(kResMonOutUnit));

  // five groups for three years: a sixth is not read
  SetUp();
  out = "Monthly outflow\n";
  for (int y = 1; y <= 6; ++y) out += " 12*" + std::to_string(y) + ".0\n";
  dir_.write("outmon.dat", out);
  read(r);
  EXPECT_FLOAT_EQ(parm.res_out(2, 12, 5), 5.0f * 86400.0f);
}

// Method 3: the daily outflow file stays open on the reservoir's own key past its heading.
TEST_F(Readres, DailyOutflowFileStaysOpen) {
  dir_.write("outday.dat", "Daily outflow [m3/s]\n    1250\n   13.75\n");
  Res r;
  r.iresco = "3";
  r.dayo = "OutDay.dat";
  read(r);
  ASSERT_TRUE(units().is_open(resout_unit(2)));
  EXPECT_FALSE(units().is_open(kResUnit));
  std::string line;
  ASSERT_TRUE(units().read_line(resout_unit(2), line));
  EXPECT_EQ(line, "    1250");
  // the other methods open no outflow file, whatever names are given
  SetUp();
  r.iresco = "2";
  r.mono = "outmon.dat";
  read(r);
  EXPECT_FALSE(units().is_open(resout_unit(2)));
}

// The outflow files' headings are mandatory: a missing or empty file ends the run naming it;
// a blank name ends it naming the reservoir file and the line of the name.
TEST_F(Readres, OutflowFileErrors) {
  struct Case {
    const char* name;
    const char* iresco;
    const char* file;     // name in the reservoir file
    const char* content;  // nullptr: no such file
    const char* err_file;
    int line;
  };
  const Case cases[] = {
      {"monthly missing", "1", "gone.dat", nullptr, "gone.dat", 1},
      {"monthly empty", "1", "empty.dat", "", "empty.dat", 1},
      {"monthly blank name", "1", "", nullptr, "lake.res", 24},
      {"daily missing", "3", "gone.dat", nullptr, "gone.dat", 1},
      {"daily empty", "3", "empty.dat", "", "empty.dat", 1},
      {"daily blank name", "3", "", nullptr, "lake.res", 32},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.content) dir_.write(c.file, c.content);
    Res r;
    r.iresco = c.iresco;
    (std::string(c.iresco) == "1" ? r.mono : r.dayo) = c.file;
    const InputError e = error_of(r);
    EXPECT_EQ(e.file(), c.err_file) << c.name << ": " << e.what();
    EXPECT_EQ(e.line(), c.line) << c.name << ": " << e.what();
  }
  // a blank name in a file that ends before the name names the line after its last
  SetUp();
  Res r;
  r.iresco = "3";
  r.lines = 30;
  const InputError e = error_of(r);
  EXPECT_EQ(e.file(), "lake.res");
  EXPECT_EQ(e.line(), 31);
  // an unreadable monthly outflow ends the run naming the outflow file and line
  SetUp();
  dir_.write("outmon.dat", "Monthly outflow\n 1 2 3 4 5 6 7 8 9 10 11 12\n 1 2 x\n");
  r = Res{};
  r.iresco = "1";
  r.mono = "outmon.dat";
  const InputError bad = error_of(r);
  EXPECT_EQ(bad.file(), "outmon.dat");
  EXPECT_EQ(bad.line(), 3);
}

// Numbers that index arrays: the reservoir number of the command and the reservoir's
// subbasin.
TEST_F(Readres, ReservoirAndSubbasinNumbersAreChecked) {
  for (int32_t n : {0, 3}) {
    SetUp();
    parm.i = n;
    const InputError e = error_of(Res{});
    EXPECT_NE(std::string(e.what()).find("lake.res: reservoir number " + std::to_string(n)),
              std::string::npos)
        << e.what();
  }
  SetUp();
  Res r;
  r.sub = "3";  // two subbasins
  const InputError e = error_of(r);
  EXPECT_EQ(e.file(), "lake.res");
  EXPECT_EQ(e.line(), 2);
  EXPECT_EQ(e.found(), "3");
  // 0 takes the default 1
  SetUp();
  r.sub = "0";
  read(r);
  EXPECT_EQ(parm.res_sub(2), 1);
}

// ---------------------------------------------------------------------------------------
// Lake water-quality file and defaults

// The lines of a lake water-quality file (3 to 16, then 18 to 28), as many as given.
std::string lwq_file(const std::vector<std::string>& values) {
  std::string s = "Lake water quality\nNutrients\n";
  for (size_t n = 0; n < values.size(); ++n) {
    if (n == 14) s += "Pesticide\n";
    s += "   " + values[n] + "   | value\n";
  }
  return s;
}

const std::vector<std::string> kLwq = {"5",   "10",   "36.5",  "73.0",  "18.25", "3.65",  "0.8",
                                       "1.2", "0.5",  "0.1",   "1.5",   "2",     "0.3",   "0.05",
                                       "4.0", "0.01", "0.02",  "0.001", "0.9",   "0.003", "0.002",
                                       "6.0", "0.04", "0.003", "0.05"};

class Readlwq : public Readres {
 protected:
  // Reads a reservoir with an initial volume of 10^6 m3 (100 x 10^4), then the lake file.
  void read_lake(const std::vector<std::string>& values) {
    Res r;
    r.vol = "100";
    r.pvol = "100";
    read(r);
    dir_.write("lake.lwq", lwq_file(values));
    units().open(kLwqUnit, "lake.lwq");
    readlwq();
    lwqdef();
  }
};

TEST_F(Readlwq, SettlingRatesAndInitialMasses) {
  read_lake(kLwq);
  const int32_t i = 2;
  EXPECT_EQ(parm.ires1(i), 5);
  EXPECT_EQ(parm.ires2(i), 10);
  EXPECT_FLOAT_EQ(parm.psetlr(1, i), 0.1f);
  EXPECT_FLOAT_EQ(parm.psetlr(2, i), 0.2f);
  EXPECT_FLOAT_EQ(parm.nsetlr(1, i), 0.05f);
  EXPECT_FLOAT_EQ(parm.nsetlr(2, i), 0.01f);
  EXPECT_FLOAT_EQ(parm.chlar(i), 0.8f);
  EXPECT_FLOAT_EQ(parm.seccir(i), 1.2f);
  // concentration [mg/L] x 10^6 m3 / 1000 [kg]
  EXPECT_FLOAT_EQ(parm.res_orgp(i), 500.0f);
  EXPECT_FLOAT_EQ(parm.res_solp(i), 100.0f);
  EXPECT_FLOAT_EQ(parm.res_orgn(i), 1500.0f);
  EXPECT_FLOAT_EQ(parm.res_no3(i), 2000.0f);
  EXPECT_FLOAT_EQ(parm.res_nh3(i), 300.0f);
  EXPECT_FLOAT_EQ(parm.res_no2(i), 50.0f);
  EXPECT_FLOAT_EQ(parm.lkpst_conc(i), 4.0f);
  EXPECT_FLOAT_EQ(parm.lkpst_rea(i), 0.01f);
  EXPECT_FLOAT_EQ(parm.lkpst_vol(i), 0.02f);
  EXPECT_FLOAT_EQ(parm.lkpst_koc(i), 0.001f);
  EXPECT_FLOAT_EQ(parm.lkpst_stl(i), 0.9f);
  EXPECT_FLOAT_EQ(parm.lkpst_rsp(i), 0.003f);
  EXPECT_FLOAT_EQ(parm.lkpst_mix(i), 0.002f);
  EXPECT_FLOAT_EQ(parm.lkspst_conc(i), 6.0f);
  EXPECT_FLOAT_EQ(parm.lkspst_rea(i), 0.04f);
  EXPECT_FLOAT_EQ(parm.lkspst_bry(i), 0.003f);
  EXPECT_FLOAT_EQ(parm.lkspst_act(i), 0.05f);
  // pesticide [mg]: water 4 mg/m3 x 10^6 m3; bed 6 mg/m3 x 0.05 m x the area at 10^6 m3 [m2]
  EXPECT_FLOAT_EQ(parm.lkpst_mass(i), 4.0e6f);
  const float area_ha = parm.br1(i) * std::pow(1.0e6f, parm.br2(i));
  EXPECT_NEAR(area_ha, 100.0f, 1e-2f);  // the principal pair: 100 ha at 10^6 m3
  EXPECT_FLOAT_EQ(parm.lkspst_mass(i), 6.0f * 0.05f * area_ha * 10000.0f);
  EXPECT_FALSE(units().is_open(kLwqUnit));
}

// A file ending after line 10 leaves the six nutrient masses and the pesticide masses at 0,
// and every lake pesticide coefficient at its default; a reservoir without a lake file gets
// the same defaults from lwqdef alone.
TEST_F(Readlwq, EarlyEndAndNoFileTakeTheDefaults) {
  for (bool file : {true, false}) {
    SetUp();
    if (file) {
      read_lake(std::vector<std::string>(kLwq.begin(), kLwq.begin() + 8));
    } else {
      read(Res{});
      lwqdef();
    }
    const int32_t i = 2;
    EXPECT_EQ(parm.res_orgp(i) + parm.res_solp(i) + parm.res_orgn(i) + parm.res_no3(i) +
                  parm.res_nh3(i) + parm.res_no2(i),
              0.0f)
        << file;
    EXPECT_EQ(parm.lkpst_mass(i), 0.0f) << file;
    EXPECT_EQ(parm.lkspst_mass(i), 0.0f) << file;
    EXPECT_FLOAT_EQ(parm.chlar(i), file ? 0.8f : 1.0f) << file;
    EXPECT_FLOAT_EQ(parm.seccir(i), file ? 1.2f : 1.0f) << file;
    EXPECT_EQ(parm.lkpst_conc(i), 0.0f) << file;
    EXPECT_FLOAT_EQ(parm.lkpst_rea(i), 0.007f) << file;
    EXPECT_FLOAT_EQ(parm.lkpst_vol(i), 0.01f) << file;
    EXPECT_EQ(parm.lkpst_koc(i), 0.0f) << file;
    EXPECT_FLOAT_EQ(parm.lkpst_stl(i), 1.0f) << file;
    EXPECT_FLOAT_EQ(parm.lkpst_rsp(i), 0.002f) << file;
    EXPECT_FLOAT_EQ(parm.lkpst_mix(i), 0.001f) << file;
    EXPECT_EQ(parm.lkspst_conc(i), 0.0f) << file;
    EXPECT_FLOAT_EQ(parm.lkspst_rea(i), 0.05f) << file;
    EXPECT_FLOAT_EQ(parm.lkspst_bry(i), 0.002f) << file;
    EXPECT_FLOAT_EQ(parm.lkspst_act(i), 0.03f) << file;
    EXPECT_FLOAT_EQ(parm.psetlr(1, i), file ? 0.1f : 0.0f) << file;
  }
}

// The lake defaults replace values at or below 1e-6 (inclusive); a bed concentration without a
// layer depth fills the default depth of the active layer (it once gave a bed mass of 0, the
// mass being formed before the depth took its default).
TEST_F(Readlwq, DefaultThresholdsAndTheBedMassOfTheDefaultDepth) {
  std::vector<std::string> v = kLwq;
  v[6] = "0.000001";  // chlar
  v[7] = "0.000002";  // seccir
  v[17] = "-0.5";     // lkpst_koc
  v[24] = "0";        // lkspst_act
  testing::internal::CaptureStderr();
  read_lake(v);
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "kavo: warning: lake.lwq: line 21: the pesticide partition coefficient LKPST_KOC [m3/g] "
      "-0.5 is negative: taken as 0\n");
  EXPECT_FLOAT_EQ(parm.chlar(2), 1.0f);
  EXPECT_FLOAT_EQ(parm.seccir(2), 2.0e-6f);
  EXPECT_EQ(parm.lkpst_koc(2), 0.0f);
  EXPECT_FLOAT_EQ(parm.lkspst_act(2), 0.03f);
  EXPECT_FLOAT_EQ(parm.lkspst_conc(2), 6.0f);
  const float area_ha = parm.br1(2) * std::pow(1.0e6f, parm.br2(2));
  EXPECT_FLOAT_EQ(parm.lkspst_mass(2), 6.0f * 0.03f * area_ha * 10000.0f);
}

// A negative initial pesticide concentration takes its default 0 before the masses are formed
// (a negative mass otherwise); a negative layer depth takes the default depth, as 0 does.
TEST_F(Readlwq, NegativePesticideValuesTakeTheirDefaultsBeforeTheMasses) {
  std::vector<std::string> v = kLwq;
  v[14] = "-4.0";  // lkpst_conc
  v[24] = "-0.5";  // lkspst_act
  testing::internal::CaptureStderr();
  read_lake(v);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kavo: warning: lake.lwq: line 18: the initial lake pesticide concentration LKPST_CONC "
            "[mg/m3] -4 is negative: taken as 0\n"
            "kavo: warning: lake.lwq: line 28: the depth of the active bed-sediment layer "
            "LKSPST_ACT [m] -0.5 is negative: taken as 0.03\n");
  EXPECT_EQ(parm.lkpst_conc(2), 0.0f);
  EXPECT_EQ(parm.lkpst_mass(2), 0.0f);
  EXPECT_FLOAT_EQ(parm.lkspst_act(2), 0.03f);
  const float area_ha = parm.br1(2) * std::pow(1.0e6f, parm.br2(2));
  EXPECT_FLOAT_EQ(parm.lkspst_mass(2), 6.0f * 0.03f * area_ha * 10000.0f);

  SetUp();
  v = kLwq;
  v[21] = "-6.0";  // lkspst_conc
  testing::internal::CaptureStderr();
  read_lake(v);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kavo: warning: lake.lwq: line 25: the initial bed-sediment pesticide concentration "
            "LKSPST_CONC [mg/m3] -6 is negative: taken as 0\n");
  EXPECT_EQ(parm.lkspst_conc(2), 0.0f);
  EXPECT_EQ(parm.lkspst_mass(2), 0.0f);
}

// Values that no default covers end the run naming the line: a month outside the year, a
// negative settling rate or initial concentration.
TEST_F(Readlwq, ValuesWithoutADefaultAreChecked) {
  struct Case {
    size_t index;  // in kLwq
    const char* value;
    const char* found;  // as the message shows it
  };
  const Case cases[] = {{0, "-1", "-1"},
                        {1, "13", "13"},
                        {3, "-73.0", "-73"},
                        {8, "-0.5", "-0.5"},
                        {13, "-0.05", "-0.05"}};
  for (const Case& c : cases) {
    SetUp();
    std::vector<std::string> v = kLwq;
    v[c.index] = c.value;
    const InputError e = test::input_error_of([&] { read_lake(v); });
    EXPECT_EQ(e.file(), "lake.lwq") << c.value;
    EXPECT_EQ(e.line(), static_cast<int>(c.index) + 3) << c.value;
    EXPECT_EQ(e.found(), c.found) << e.what();
  }
}

// An unreadable value keeps its previous content and the next lines are read in their places.
TEST_F(Readlwq, UnreadableValueKeepsItsPreviousContent) {
  std::vector<std::string> v = kLwq;
  v[2] = "3x.5";  // psetlr(1)
  v[11] = "two";  // nitrate
  testing::internal::CaptureStderr();
  read_lake(v);
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "kavo: warning: lake.lwq: line 5: \"3x.5\" is not a real number: the value is left as "
      "it was\n"
      "kavo: warning: lake.lwq: line 14: \"two\" is not a real number: the value is left as it "
      "was\n");
  EXPECT_EQ(parm.psetlr(1, 2), 0.0f);
  EXPECT_FLOAT_EQ(parm.psetlr(2, 2), 0.2f);
  EXPECT_EQ(parm.res_no3(2), 0.0f);
  EXPECT_FLOAT_EQ(parm.res_nh3(2), 300.0f);
  EXPECT_FLOAT_EQ(parm.lkspst_act(2), 0.05f);
}

}  // namespace
}  // namespace kavo
