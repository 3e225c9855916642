// The example basin with three reservoirs in a row below its outlet (spillways with a
// withdrawal, target storage, measured daily outflow), run for one year with daily printing:
// every operating day of every reservoir keeps its water balance as "output.rsv" shows it, and
// a measured outflow file that ends before the run does stops it naming the file and the day.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "e2e/e2e_util.h"
#include "support/test_support.h"

namespace kavo {
namespace {

std::string command(const char* name, int code, int slot, int n1, int n2) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%-10s%6d%6d%6d%6d%6d\n", name, code, slot, n1, n2, 0);
  return buf;
}
std::string name_line(const char* a, const char* b = "") {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%10s%-13s%-13s\n", "", a, b);
  return buf;
}

// A reservoir file in subbasin 3: surfaces 20 and 30 ha at the principal and emergency
// spillways; volumes [10^4 m3] principal `pvol`, emergency `evol`, start `vol`; bottom
// conductivity 0.5 mm/h; withdrawal 0.1 x 10^4 m3/day of which 30 % returns.
struct ResFile {
  int iresco = 0;
  const char *pvol = "10.000", *evol = "20.000", *vol = "10.000";
  const char *oflowmn = "0.0", *oflowmx = "0.0";  // [m3/s], every month
  const char* daily = "";
};

std::string reservoir_file(const ResFile& r) {
  auto value = [](const std::string& v, const char* label) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%12s    | %s\n", v.c_str(), label);
    return std::string(buf);
  };
  auto six = [](const char* v) {
    std::string s;
    for (int k = 0; k < 6; ++k) s += std::string(" ") + v;
    return s + "\n";
  };
  char name[64];
  std::snprintf(name, sizeof name, "%-13s   | RESDAYO\n", r.daily);
  return " .res file Reservoir below reach 3\n" + value("3", "RES_SUB") + value("1", "MORES") +
         value("2000", "IYRES") + value("30.000", "RES_ESA [ha]") +
         value(r.evol, "RES_EVOL [10^4 m3]") + value("20.000", "RES_PSA [ha]") +
         value(r.pvol, "RES_PVOL [10^4 m3]") + value(r.vol, "RES_VOL [10^4 m3]") +
         value("400.000", "RES_SED [mg/L]") + value("100.000", "RES_NSED [mg/L]") +
         value("10.000", "D50 [um]") + value("0.500", "RES_K [mm/h]") +
         value(std::to_string(r.iresco), "IRESCO") + " Maximum outflow, Jan-Jun\n" +
         six(r.oflowmx) + " Maximum outflow, Jul-Dec\n" + six(r.oflowmx) +
         " Minimum outflow, Jan-Jun\n" + six(r.oflowmn) + " Minimum outflow, Jul-Dec\n" +
         six(r.oflowmn) + value("0.050", "RES_RR [m3/s]") + "                | RESMONO\n" +
         value("4", "IFLOD1R") + value("9", "IFLOD2R") + value("5", "NDTARGR") +
         " Target storage, Jan-Jun\n" + six("0.0") + " Target storage, Jul-Dec\n" + six("0.0") +
         name + " Withdrawal, Jan-Jun\n" + six("0.1") + " Withdrawal, Jul-Dec\n" + six("0.1") +
         value("0.300", "WURTNF") + value("0.600", "EVRSV");
}

const char* const kLake =
    " .lwq file Reservoir 1\n Nutrients\n           5    | IRES1\n          10    | IRES2\n"
    "      10.000    | PSETLR1 [m/year]\n      10.000    | PSETLR2\n"
    "       5.500    | NSETLR1\n       5.500    | NSETLR2\n       1.000    | CHLAR\n"
    "       1.000    | SECCIR\n       0.050    | RES_ORGPI [mg/L]\n"
    "       0.050    | RES_SOLPI\n       0.500    | RES_ORGNI\n"
    "       1.000    | RES_NO3I\n       0.100    | RES_NH3I\n"
    "       0.010    | RES_NO2I\n";

// Start volumes [m3]: the reader keeps each at most a tenth of the way above the principal
// volume.
constexpr float kStart[4] = {0.0f, 1.0e5f, 1.1e5f, 3.0e4f};

// The example for one year with daily lines, and the three reservoirs below reach 3 (slot 8):
// 1 spillways, 2 target storage, 3 measured daily outflow of `days` records.
void reservoir_basin(const test::ScratchDir& dir, int days) {
  dir.copy_from(e2e::kDemo);
  e2e::replace_line(dir, "file.cio", 8, "               1    | NBYR : Number of years simulated");
  e2e::replace_line(dir, "file.cio", 59, "               1    | IPRINT: print code");
  std::vector<std::string> fig = test::lines_of(dir.read("basin.fig"));
  std::vector<std::string> added =
      test::lines_of(command("reservoir", 3, 9, 1, 8) + name_line("lake1.res", "lake1.lwq") +
                     command("reservoir", 3, 10, 2, 9) + name_line("lake2.res") +
                     command("reservoir", 3, 11, 3, 10) + name_line("lake3.res"));
  fig.insert(fig.end() - 1, added.begin(), added.end());
  dir.write("basin.fig", test::joined(fig));

  ResFile r1;
  dir.write("lake1.res", reservoir_file(r1));
  dir.write("lake1.lwq", kLake);
  ResFile r2;
  r2.iresco = 2;
  r2.vol = "12.000";
  dir.write("lake2.res", reservoir_file(r2));
  ResFile r3;
  r3.iresco = 3;
  r3.pvol = "5.000";
  r3.evol = "8.000";
  r3.vol = "3.000";
  r3.oflowmn = "0.02";
  r3.oflowmx = "0.4";
  r3.daily = "lake3.dou";
  dir.write("lake3.res", reservoir_file(r3));
  std::string dou = " Daily outflow [m3/s]\n";
  for (int d = 0; d < days; ++d) dou += d % 7 < 3 ? "    0.01\n" : "    0.35\n";
  dir.write("lake3.dou", dou);
}

// Every operating day of every reservoir: volume(d) = volume(d-1) + inflow + rain -
// evaporation - seepage - outflow - withdrawal net of its returned part (no HRU irrigates from
// them), each term as printed to four significant digits. The withdrawal is the full
// 1000 m3/day whenever water is left at the end of the day, at most that on a day the store
// empties.
TEST(ReservoirBasin, DailyWaterBalanceOfEveryReservoirFromTheDailyLines) {
  test::ScratchDir dir;
  reservoir_basin(dir, 366);
  const test::RunResult run = test::run_kavo(dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.err, "");

  std::map<int, float> vol = {{1, kStart[1]}, {2, kStart[2]}, {3, kStart[3]}};
  std::map<int, int> days, emptied, spilled, last;
  for (const std::string& l : test::lines_of(dir.read("output.rsv"))) {
    if (l.rfind("RES   ", 0) != 0) continue;
    const int j = std::stoi(l.substr(6, 8));
    const int day = std::stoi(l.substr(15, 4));
    std::vector<double> v(42);
    for (int k = 1; k <= 41; ++k) v[k] = std::stod(l.substr(19 + 12 * (k - 1), 12));
    ASSERT_EQ(day, last[j] + 1) << "reservoir " << j;
    last[j] = day;

    const double in = v[2] * 86400.0, out = v[3] * 86400.0;
    const double pcp = v[4], ev = v[5], sep = v[6];
    const double change = v[1] - vol[j];
    const double kept = in + pcp - ev - sep - out - change;  // withdrawal net of its return
    double tol = 0.0;
    for (double t : {in, out, pcp, ev, sep, v[1], static_cast<double>(vol[j])})
      tol += 5e-4 * std::fabs(t);
    tol += 1.0;
    const std::string where = "reservoir " + std::to_string(j) + " day " + std::to_string(day);
    EXPECT_GE(kept, -tol) << where << "\n" << l;
    EXPECT_LE(kept, 700.0 + tol) << where << "\n" << l;
    if (v[1] > 0.0) {
      EXPECT_NEAR(kept, 700.0, tol) << where << "\n" << l;
    }
    if (v[1] == 0.0) ++emptied[j];
    if (out > 0.0) ++spilled[j];
    EXPECT_GE(v[9], 0.0) << where;
    vol[j] = static_cast<float>(v[1]);
    ++days[j];
  }
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(days[j], 365) << j;
    EXPECT_GT(spilled[j], 0) << j;
  }
}

// The measured daily outflow file holds 100 days: the run stops on day 101, naming the file,
// the line after its last and the day.
TEST(ReservoirBasin, MeasuredOutflowFileEndingEarlyStopsTheRun) {
  test::ScratchDir dir;
  reservoir_basin(dir, 100);
  const test::RunResult run = test::run_kavo(dir.path());
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> err = test::lines_of(run.err);
  ASSERT_EQ(err.size(), 1u) << run.err;
  EXPECT_EQ(err[0].rfind("kavo: lake3.dou: line 102: ", 0), 0u) << err[0];
  EXPECT_NE(err[0].find("reservoir 3 for day 101 of 2001"), std::string::npos) << err[0];
  EXPECT_NE(err[0].find("end of file"), std::string::npos) << err[0];
}

}  // namespace
}  // namespace kavo
