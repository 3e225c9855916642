// The input summary "input.std", the header of the standard report and the heading lines of
// "hyd.out" and "chan.deg": method lines, seed columns, the input tables and a golden file of
// a complete fixture basin.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/text.h"
#include "common/units.h"
#include "helpers/units.h"
#include "output/output.h"
#include "output/output_setup.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;
using test::file_lines;
using test::kBannerLine;
using test::lines_of;

// A model state of two subbasins and three HRUs with a program title and a one-line project
// title; the files of std1 and std2 open.
void setup(bool project = false) {
  test::Counts c;
  c.mhru = 3;
  c.msub = 3;
  c.mch = 3;
  c.mcrdb = 3;
  test::fresh_parm(c);
  test::set_titles();
  for (int32_t k = 1; k <= 9; ++k) parm.idg(k) = k;
  units().open(kInputStdUnit, "input.std", FileMode::write);
  units().open(kOutputStdUnit, "output.std", FileMode::write);
  units().open(kHydOutUnit, "hyd.out", FileMode::write);
  units().open(kChanDegUnit, "chan.deg", FileMode::write);
  if (project) units().open(kOutput2StdUnit, "output2.std", FileMode::write);
}

// The lines of "input.std" from the empty line before the precipitation heading to the end.
std::vector<std::string> method_section(const test::ScratchDir& dir) {
  std::vector<std::string> lines = file_lines(dir, "input.std");
  for (size_t k = 1; k < lines.size(); ++k)
    if (lines[k] == "         Precipitation data used in run:")
      return std::vector<std::string>(lines.begin() + static_cast<long>(k - 1), lines.end());
  ADD_FAILURE() << "no precipitation heading";
  return {};
}

// ---- the method lines

struct MethodCase {
  const char* name;
  std::function<void()> set;
  std::vector<std::string> lines;
};

// Lines of the section that every case shares: the weather headings, the rainfall/runoff
// heading and (switch values 0) the method lines.
const std::string kPcp = "         Precipitation data used in run:";
const std::string kTmp = "         Temperature data used in run:";
const std::string kRro = "         Rainfall/Runoff/Routing Option:";
const std::string kDailyCn[3] = {"          Daily rainfall data",
                                 "          Runoff estimated with curve number method",
                                 "          Daily stream routing"};
const std::string kZeroMethods[4] = {"           Variable Storage routing method",
                                     "           Channel dimensions remain constant",
                                     "           Subbasin algae/CBOD loadings not modeled",
                                     "           In-stream nutrient transformations not modeled"};

std::vector<std::string> section(const std::vector<std::string>& weather,
                                 const std::vector<std::string>& pet,
                                 const std::vector<std::string>& event,
                                 const std::vector<std::string>& methods) {
  std::vector<std::string> s = {""};
  s.insert(s.end(), weather.begin(), weather.end());
  s.insert(s.end(), pet.begin(), pet.end());
  s.push_back("");
  s.push_back(kRro);
  s.insert(s.end(), event.begin(), event.end());
  s.insert(s.end(), methods.begin(), methods.end());
  return s;
}

const std::vector<std::string> kNoWeather = {kPcp, "", kTmp};
const std::vector<std::string> kPt = {"", "         PET method used: Priestley-Taylor"};
const std::vector<std::string> kCn(std::begin(kDailyCn), std::end(kDailyCn));
const std::vector<std::string> kZero(std::begin(kZeroMethods), std::end(kZeroMethods));

// Every evapotranspiration method, every runoff method, the weather sources and the method
// switches; a value outside the listed ones writes no line (only the heading, if any).
TEST(InputSummary, MethodLines) {
  const std::string gauges_read = "          Multiple gages read for watershed";
  const std::string gauges_sim = "          Multiple gages simulated for watershed";
  const MethodCase cases[] = {
      {"all switches 0", [] {}, section(kNoWeather, kPt, kCn, kZero)},
      {"Penman-Monteith", [] { parm.ipet = 1; },
       section(kNoWeather, {"", "         PET method used: Penman-Monteith"}, kCn, kZero)},
      {"Hargreaves", [] { parm.ipet = 2; },
       section(kNoWeather, {"", "         PET method used: Hargreaves"}, kCn, kZero)},
      {"PET read in", [] { parm.ipet = 3; },
       section(kNoWeather, {"", "         PET method used: read in values"}, kCn, kZero)},
      {"PET method 4", [] { parm.ipet = 4; }, section(kNoWeather, {}, kCn, kZero)},
      {"Green & Ampt, daily", [] { parm.ievent = 1; },
       section(
           kNoWeather, kPt,
           {"          Daily rainfall data", "          Runoff estimated with Green & Ampt method",
            "          Daily stream routing"},
           kZero)},
      {"Green & Ampt, subdaily", [] { parm.ievent = 2; },
       section(kNoWeather, kPt,
               {"          Subdaily rainfall data",
                "          Runoff estimated with Green & Ampt method",
                "          Daily stream routing"},
               kZero)},
      {"hourly routing", [] { parm.ievent = 3; },
       section(kNoWeather, kPt,
               {"          Subdaily rainfall data",
                "          Runoff estimated with Green & Ampt method",
                "          Hourly stream routing"},
               kZero)},
      {"runoff method 4", [] { parm.ievent = 4; }, section(kNoWeather, kPt, {}, kZero)},
      {"measured daily rainfall, generated temperature",
       [] {
         parm.pcpsim = 1;
         parm.tmpsim = 2;
       },
       section({kPcp, gauges_read, "             Daily rainfall data used", "", kTmp, gauges_sim},
               kPt, kCn, kZero)},
      // a 15-minute step prints its number in I2, directly followed by "min"
      {"measured 15-minute rainfall",
       [] {
         parm.pcpsim = 1;
         parm.tmpsim = 1;
         parm.ievent = 2;
         parm.idt = 15;
       },
       section(
           {kPcp, gauges_read, "             Subdaily rainfall data used, summarized every 15min",
            "", kTmp, gauges_read},
           kPt,
           {"          Subdaily rainfall data",
            "          Runoff estimated with Green & Ampt method",
            "          Daily stream routing"},
           kZero)},
      {"generated rainfall, temperature source 3",
       [] {
         parm.pcpsim = 2;
         parm.tmpsim = 3;
       },
       section({kPcp, gauges_sim, "", kTmp}, kPt, kCn, kZero)},
      {"every method switch 1, crack flow",
       [] {
         parm.irte = 1;
         parm.ideg = 1;
         parm.isubwq = 1;
         parm.iwq = 1;
         parm.icrk = 1;
       },
       section(kNoWeather, kPt, kCn,
               {"           Muskingum routing method",
                "           Channel dimensions change due to deposition/degradation",
                "           Subbasin algae/CBOD loadings modeled",
                "           In-stream nutrient transformations modeled using QUAL2E equations", "",
                "         Crack flow modeled"})},
      {"method switches 2",
       [] {
         parm.irte = 2;
         parm.ideg = 2;
         parm.isubwq = 2;
         parm.iwq = 2;
         parm.icrk = 2;
       },
       section(kNoWeather, kPt, kCn, {})},
  };
  for (const MethodCase& c : cases) {
    test::ScratchDir dir;
    setup();
    c.set();
    std1();
    EXPECT_EQ(method_section(dir), c.lines) << c.name;
  }
}

// ---- the run summary, the seed lines and the headers of the other files

// Banner, title, run length and area; the cycle count; nine seed lines of HRU 1 with the
// text in columns 10-55 and the seed in 57-70, each purpose through its stream number idg.
// The standard report gets the header alone, "output2.std" only in a project run; "hyd.out"
// and "chan.deg" their headings.
TEST(InputSummary, RunSummarySeedsAndHeaders) {
  for (bool project : {false, true}) {
    test::ScratchDir dir;
    setup(project);
    parm.isproj = project ? 1 : 0;
    parm.nbyr = 12;
    parm.da_km = 1234.5678f;
    parm.igen = 7;
    for (int32_t k = 1; k <= 9; ++k) parm.idg(k) = 10 - k;  // the order gcycl may leave
    for (int32_t s = 1; s <= 10; ++s) parm.rndseed(s, 1) = 1000 * s + (s == 1 ? 1234567890 : 0);
    parm.rndseed(1, 2) = 5;  // HRU 2: never printed
    std1();

    const std::vector<std::string> header = {"1",
                                             kBannerLine,
                                             "",
                                             "    " + fixed_width("Little Creek test basin", 80),
                                             std::string(84, ' '),
                                             std::string(84, ' '),
                                             "         Number of years in run:   12",
                                             "         Area of watershed:     1234.568 km2"};
    const auto in = file_lines(dir, "input.std");
    ASSERT_GE(in.size(), 19u);
    EXPECT_EQ(std::vector<std::string>(in.begin(), in.begin() + 8), header);
    EXPECT_EQ(in[8], "         Random number generator cycles:    7");
    EXPECT_EQ(in[9], "");
    const char* purposes[9] = {"wet/dry day prob  ", "radiation         ", "precipitation     ",
                               "0.5 hr rainfall   ", "wind speed        ", "irrigation        ",
                               "relative humidity ", "max temperature   ", "min temperature   "};
    for (int32_t k = 1; k <= 9; ++k) {
      const std::string& line = in[9 + static_cast<size_t>(k)];
      ASSERT_EQ(line.size(), 70u) << line;
      EXPECT_EQ(line.substr(0, 9), std::string(9, ' '));
      EXPECT_EQ(line.substr(9, 46), std::string("Initial random number seed: ") + purposes[k - 1]);
      EXPECT_EQ(line[55], ' ');
      EXPECT_EQ(std::stoi(line.substr(56, 14)), parm.rndseed(10 - k, 1)) << k;
    }
    EXPECT_EQ(in[10].substr(56), "          9000");  // wet/dry days: stream 9
    EXPECT_EQ(in[18], "         Initial random number seed: min temperature        1234568890");

    EXPECT_EQ(file_lines(dir, "output.std"), header);
    EXPECT_EQ(file_lines(dir, "output2.std"), project ? header : std::vector<std::string>{});
    EXPECT_EQ(file_lines(dir, "hyd.out"),
              (std::vector<std::string>{
                  " code        hyd                          flow (m^3)     sed (t)  org n (kg)  "
                  "org p (kg) nitrate(kg)  sol. p(kg)sol. pst(mg)"}));
    EXPECT_EQ(file_lines(dir, "chan.deg"),
              (std::vector<std::string>{"", " Initial Dimen Channel Dimensions ",
                                        " Reach    Depth (m)  Width (m)  Slope (m/m)"}));
  }
}

// The cycle count 0 prints the default-numbers line.
TEST(InputSummary, NoCyclesUseTheDefaultNumbers) {
  test::ScratchDir dir;
  setup();
  std1();
  const auto in = file_lines(dir, "input.std");
  ASSERT_GE(in.size(), 9u);
  EXPECT_EQ(in[8], "         Random number generator cycles: 0, use default numbers");
}

// ---- the input tables

// Two subbasins: subbasin 1 with HRUs 1 to 3, subbasin 2 without HRUs; two reaches.
void two_subbasins() {
  parm.subtot = 2;
  parm.nhru = 3;
  parm.nrch = 2;
  parm.hrutot(1) = 3;
  parm.hru1(1) = 1;
  parm.hrutot(2) = 0;
  parm.hru1(2) = 0;
  parm.sub_lat(1) = 43.002f;
  parm.sub_elev(1) = 334.0f;
  parm.sub_lat(2) = -1.5f;
  parm.sub_elev(2) = 1200.25f;
  parm.elevb_fr(1, 2) = 0.3f;
  parm.pnd_fr(1) = 0.1f;
  parm.wet_fr(1) = 0.2f;
  parm.cpnm(1) = "CORN";
  parm.cpnm(2) = "FRSD";
  for (int32_t j = 1; j <= 3; ++j) {
    parm.hru_sub(j) = 1;
    parm.hru_ha(j) = 100.0f * static_cast<float>(j);
    parm.hru_fr(j) = 0.25f;
    parm.cn1(j) = 50.0f;
    parm.cn2(j) = 70.0f;
    parm.cn3(j) = 85.0f;
  }
  parm.idplt(1, 1, 1) = 1;
  parm.idplt(1, 1, 2) = 0;  // HRU 2: no crop
  parm.idplt(1, 1, 3) = 2;
  parm.snam(1) = fixed_width("SILTLOAM", 16);
  parm.snam(2) = fixed_width("VERYLONGSOILNAME", 16);
  parm.snam(3) = fixed_width("SAND", 16);
  parm.hydgrp(2) = "C";
  parm.kirr(2) = "x";
  parm.iurban(1) = 1;
  parm.ddrain(3) = 900.0f;
  parm.ipot(1) = 2;
  parm.ipot(2) = 2;
  parm.ipot(3) = 2;
  parm.hrupest(3) = 1;
  parm.biomix(2) = 0.2f;
  parm.sol_sumwp(2) = 72.54f;
  parm.sol_sumfc(2) = 131.0f;
  parm.sol_sumul(2) = 502.0f;
  parm.sol_zmx(2) = 1400.0f;
  parm.sol_alb(2) = 0.2f;
  parm.usle_k(2) = 0.22f;
  parm.usle_p(2) = 1.0f;
  parm.usle_ls(2) = 2.44f;
  parm.sol_sw(2) = 48.52f;
  parm.delay(2) = 21.0f;
  parm.alpha_bf(2) = 0.038f;
  parm.gwqmn(2) = 500.0f;
  parm.gw_revap(2) = 0.062f;
  parm.revapmn(2) = 750.0f;
  parm.rchrg_dp(2) = 0.05f;
  parm.gwno3(2) = 1.5f;
  parm.gwminp(2) = 0.01f;
  parm.ch_l1(1) = 1.25f;  // [km] over its share 0.25: 5 km
  parm.ch_s(1, 1) = 0.009f;
  parm.ch_w(1, 1) = 3.49f;
  parm.ch_k(1, 1) = 0.5f;
  parm.ch_n(1, 1) = 0.014f;
  parm.ch_l2(1) = 8.79f;
  parm.ch_s(2, 1) = 0.0039f;
  parm.ch_w(2, 1) = 10.67f;
  parm.ch_d(1) = 1.33f;
  parm.ch_k(2, 1) = 2.0f;
  parm.ch_n(2, 1) = 0.035f;
  parm.ch_d(2) = 2.17f;
  parm.ch_w(2, 2) = 17.33f;
  parm.ch_s(2, 2) = 0.0038f;
  parm.msk_co1 = 0.75f;
  parm.msk_co2 = 0.25f;
  parm.phi(10, 1) = 2.0f;
  parm.phi(13, 1) = 4.0f;
}

// The lines of a table of "input.std": those after its heading's two lines.
std::vector<std::string> table(const std::vector<std::string>& lines, const std::string& title,
                               size_t n) {
  for (size_t k = 0; k + 2 + n <= lines.size(); ++k)
    if (lines[k] == "         " + title)
      return std::vector<std::string>(lines.begin() + static_cast<long>(k + 2),
                                      lines.begin() + static_cast<long>(k + 2 + n));
  ADD_FAILURE() << "no table " << title;
  return std::vector<std::string>(n);
}

// Every table of std2 line by line: flags "x" or blank, an HRU without a crop as "NOCR" in the
// curve-number table, a long soil name cut to 8 characters there and whole in table 2, a
// subbasin without HRUs with no pond or wetland flag and no tributary length, the Muskingum
// constant [h]; "chan.deg" the main-channel dimensions of each reach.
TEST(InputSummary, TablesLineByLine) {
  for (int32_t irte : {0, 1}) {
    test::ScratchDir dir;
    setup();
    two_subbasins();
    parm.irte = irte;
    std2();
    const auto in = file_lines(dir, "input.std");

    EXPECT_EQ(
        table(in, "Subbasin Input Summary:", 2),
        (std::vector<std::string>{"            1    43.00   334.00     3   x              x",
                                  "            2    -1.50  1200.25     0          x        "}));
    EXPECT_EQ(
        table(in, "HRU CN Input Summary Table:", 3)[1],
        "            1     2     200.00  NOCR  VERYLONG   50.0   70.0   85.0                  "
        "  72.5                    131.0                502.0");
    EXPECT_EQ(table(in, "HRU CN Input Summary Table:", 3)[0].substr(32, 16), "CORN  SILTLOAM  ");
    EXPECT_EQ(table(in, "HRU CN Input Summary Table:", 3)[2].substr(32, 16), "FRSD  SAND      ");
    EXPECT_EQ(
        table(in, "HRU Input Summary Table 2:", 3)[1],
        "            1     2     200.00 VERYLONGSOILNAME   C          1400.00   0.20   0.22   "
        "1.00    2.44    131.000         48.520");
    // urban, irrigation, drain-tile, pothole and pesticide flags in columns 34, 40, 49, 58, 65
    const auto flags = [](std::string key, std::vector<size_t> at, const char* biomix) {
      key.resize(75, ' ');
      for (size_t c : at) key[c - 1] = 'x';
      return key.substr(0, 70) + biomix;
    };
    EXPECT_EQ(
        table(in, "HRU Input Summary Table 3:", 3),
        (std::vector<std::string>{flags("            1     1     100.00", {34}, "  0.00"),
                                  flags("            1     2     200.00", {40, 58}, "  0.20"),
                                  flags("            1     3     300.00", {49, 65}, "  0.00")}));
    EXPECT_EQ(table(in, "HRU Input Summary Table 4 (Groundwater):", 3)[1],
              "            1     2     200.00        21.000         0.038    500.000   0.062      "
              "750.000  0.050    1.500     0.010");
    EXPECT_EQ(
        table(in, "HRU Input Summary Table 1:", 3)[2],
        "            1     3     300.00 0.000       0.00    0.000     70.00        0.000 0.00 "
        "0.00");

    const std::string musk = irte == 1 ? "  2.500" : "";  // 0.75 x 2 + 0.25 x 4 [h]
    const auto rows = table(in, "Tributary/Main Channel Characteristics", 3);
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end()),
              (std::vector<std::string>{
                  "            1        5.00 0.009     3.49      0.5000 0.014       8.79 0.004    "
                  "10.67     1.33      2.0000 0.035" +
                      musk,
                  "            2        0.00 0.000     0.00      0.0000 0.000       0.00 0.004    "
                  "17.33     2.17      0.0000 0.000" +
                      std::string(irte == 1 ? "  0.000" : "")}));
    const size_t heading = in.size() - 5;
    EXPECT_EQ(in[heading], "         Tributary/Main Channel Characteristics");
    EXPECT_EQ(in[heading + 1].size(), irte == 1 ? 119u : 112u);
    EXPECT_EQ(in[heading + 2].substr(in[heading + 2].size() - 6), irte == 1 ? " MSK_K" : "     N");

    EXPECT_EQ(file_lines(dir, "chan.deg"),
              (std::vector<std::string>{"   1      1.3300     10.6700      0.0039",
                                        "   2      2.1700     17.3300      0.0038"}));
  }
}

// ---- a complete basin

// The fixture basin "std_small" (one subbasin of two HRUs, Muskingum routing, Hargreaves,
// crack flow, elevation bands that do not cover the subbasin) run for ten days: its
// "input.std" as the golden file has it, with the reader's elevation-band message before the
// summary; the header of "output.std" followed by the first year's heading.
TEST(InputSummary, GoldenFileOfAFixtureBasin) {
  const fs::path folder = fs::path(KAVO_FIXTURES) / "std_small";
  test::ScratchDir dir;
  dir.copy_from(folder);
  const test::RunResult r = test::run_kavo(dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  test::ScratchDir golden;
  golden.copy_from(fs::path(KAVO_FIXTURES) / "golden");
  EXPECT_EQ(lines_of(dir.read("input.std")), lines_of(golden.read("std_small_input.std")));

  const auto std = lines_of(dir.read("output.std"));
  ASSERT_GE(std.size(), 18u);
  EXPECT_EQ(std[0], "1");
  EXPECT_EQ(std[1], kBannerLine);
  EXPECT_EQ(std[3], "    " + fixed_width("Input-summary fixture: one subbasin of two HRUs", 80));
  EXPECT_EQ(std[6], "         Number of years in run:    1");
  EXPECT_EQ(std[7], "         Area of watershed:       22.406 km2");
  EXPECT_EQ(std[8], "1");
  EXPECT_EQ(std[9], "    " + fixed_width("KAVO  May '02 VERSION2003", 80));
  EXPECT_EQ(std[14], "Annual Summary for Watershed in year    1 of simulation");
  EXPECT_EQ(lines_of(dir.read("chan.deg"))[3], "   1      1.3300     10.6700      0.0039");
}

}  // namespace
}  // namespace kavo
