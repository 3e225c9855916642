/*
 * Prepares model state and working folders for the tests, runs the built executable and supplies
 * the output to expect from it. The state helpers all work on the shared parm object, while
 * ScratchDir changes the working directory of the whole process and closes the shared units. A
 * listener registered during static initialisation puts a ScratchDir around each test, so nested
 * ones must end in reverse order. Output captured by run_kavo can be split with lines_of and
 * compared with expected_run.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "common/error.h"
#include "common/units.h"
#include "state/parm.h"
#include "state/state.h"

namespace kavo::test {

namespace fs = std::filesystem;

void set_counts(const Counts& c) {
  parm = Parm();
  parm.mhru = c.mhru;
  parm.msub = c.msub;
  parm.mch = c.mch;
  parm.mres = c.mres;
  parm.mhyd = c.mhyd;
  parm.mlyr = c.mlyr;
  parm.mnr = c.mnr;
  parm.mapp = c.mapp;
  parm.mcr = c.mcr;
  parm.mgr = c.mgr;
  parm.mcut = c.mcut;
  parm.mcrdb = c.mcrdb;
  parm.mfdb = c.mfdb;
  parm.mpdb = c.mpdb;
  parm.mtil = c.mtil;
  parm.mudb = c.mudb;
  parm.mpst = c.mpst;
  parm.mrg = c.mrg;
  parm.mrecc = c.mrecc;
  parm.mrecd = c.mrecd;
  parm.mrech = c.mrech;
  parm.mrecm = c.mrecm;
  parm.mrecy = c.mrecy;
  parm.mtran = c.mtran;
  parm.nauto = c.nauto;
  parm.myr = c.myr;
  parm.mstep = c.mstep;
  parm.ncmdlines = c.ncmdlines;
}

void fresh_parm(const Counts& c) {
  units().close_all();
  set_counts(c);
  // Must follow set_counts, since the size comes from the mpdb just stored.
  parm.pstflg.allocate("pstflg", {parm.mpdb});
  allocate_parms();
}

void leap_year_months() {
  // Entry m is the number of days before month m: March gets 31 + 29 = 60, and entry 13 closes the
  // year at 366.
  const int32_t nd[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
  for (int m = 1; m <= 13; ++m) parm.ndays(m) = nd[m - 1];
}

void weather_defaults() {
  leap_year_months();
  parm.pcf.fill(1.0f);
  parm.ireg.fill(1);
  parm.dorm_hr = -1.0f;
  parm.adj_pkr = 1.0f;
  parm.idaf = 1;
}

// Catches InputError only; any other exception passes on to the caller. ADD_FAILURE does not stop
// the test, hence the placeholder return.
InputError input_error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const InputError& e) {
    return e;
  }
  ADD_FAILURE() << "no input error";
  return InputError("");
}

float s_curve(float x, float c1, float c2) {
  return x / (x + std::exp(c1 - c2 * x));
}

ScratchDir::ScratchDir() {
  static std::atomic<int> counter{0};
  previous_ = fs::current_path();
  // The process id keeps concurrent test programs apart, the counter keeps folders within one
  // process apart.
  path_ = fs::temp_directory_path() /
          ("kavo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A reused process id could meet a folder left by an earlier run, so it is cleared first.
  fs::remove_all(path_);
  fs::create_directories(path_);
  units().close_all();
  fs::current_path(path_);
}

ScratchDir::~ScratchDir() {
  units().close_all();
  // The error_code overloads report failure without throwing, as an exception leaving a destructor
  // would end the program.
  std::error_code ec;
  fs::current_path(previous_, ec);
  fs::remove_all(path_, ec);
}

void ScratchDir::write(std::string_view name, std::string_view text) const {
  std::ofstream f(path_ / std::string(name), std::ios::binary);
  f << text;
}

std::string ScratchDir::read(std::string_view name) const {
  std::ifstream f(path_ / std::string(name), std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void ScratchDir::copy_from(const fs::path& folder) const {
  fs::copy(folder, path_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

RunResult run_kavo(const fs::path& folder) {
  RunResult r;
  fs::path out = folder / ".kavo-stdout";
  fs::path err = folder / ".kavo-stderr";
  // The redirections are opened after the cd, so folder must be absolute. Input from /dev/null
  // gives end of file at once instead of waiting for a terminal.
  std::string cmd = "cd '" + folder.string() + "' && '" KAVO_EXE "' > '" + out.string() + "' 2> '" +
                    err.string() + "' < /dev/null";
  int raw = std::system(cmd.c_str());
  // WEXITSTATUS has meaning only after a normal exit; otherwise the status is -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = slurp(out);
  r.err = slurp(err);
  fs::remove(out);
  fs::remove(err);
  return r;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> v;
  size_t start = 0;
  for (size_t p; (p = text.find('\n', start)) != std::string::npos; start = p + 1)
    v.push_back(text.substr(start, p - start));
  // Keeps a last line without a line end: "a\n\nb" gives "a", "", "b", while "a\n" gives just "a".
  if (start < text.size()) v.push_back(text.substr(start));
  return v;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

const std::vector<std::string>& banner_lines() {
  static const std::vector<std::string> lines = {
      "                KAVO2003               ",
      "                 KAVO                 ",
      "               PC Version             ",
      " Program reading from file.cio . . . executing",
      "",
  };
  return lines;
}

namespace {

// The folder the test program was started from, taken before the first test runs.
const fs::path& start_folder_path() {
  static const fs::path start = fs::current_path();
  return start;
}

// Runs every test in an empty scratch folder of its own, removed after the test: whatever a
// test writes without a scratch folder of its own (an output unit written without a file
// name lands in "fort." and the unit number) stays out of the folder the program was started
// from. A test's own ScratchDir nests inside it.
class ScratchFolderPerTest : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override { dir_ = std::make_unique<ScratchDir>(); }
  void OnTestEnd(const testing::TestInfo&) override { dir_.reset(); }

 private:
  std::unique_ptr<ScratchDir> dir_;
};

const bool kScratchFolderPerTest = [] {
  // Fixes the start folder before any ScratchDir can change it; the listener list then owns the
  // new listener.
  start_folder_path();
  testing::UnitTest::GetInstance()->listeners().Append(new ScratchFolderPerTest);
  return true;
}();

}  // namespace

const fs::path& start_folder() {
  return start_folder_path();
}

std::vector<std::string> expected_run(int years, int runs) {
  std::vector<std::string> v = banner_lines();
  for (int r = 0; r < runs; ++r)
    for (int y = 1; y <= years; ++y) {
      std::string n = std::to_string(y);
      // Right-aligns the year in five columns, so year 12 gets three spaces; years must not exceed
      // five digits.
      v.push_back("  Executing year" + std::string(5 - n.size(), ' ') + n);
    }
  v.push_back("");
  v.push_back(" Execution successfully completed ");
  return v;
}

}  // namespace kavo::test
