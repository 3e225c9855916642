// Shared helpers of the tests: a freshly allocated model state and scratch folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kavo {
class InputError;
}

namespace kavo::test {

// Counts for a small model state; the defaults give a one-HRU basin.
struct Counts {
  int32_t mhru = 1, msub = 2, mch = 2, mres = 1, mhyd = 4, mlyr = 12;
  int32_t mnr = 2, mapp = 2, mcr = 2, mgr = 2, mcut = 2;
  int32_t mcrdb = 1, mfdb = 1, mpdb = 1, mtil = 1, mudb = 1, mpst = 2, mrg = 1;
  int32_t mrecc = 1, mrecd = 1, mrech = 1, mrecm = 1, mrecy = 1, mtran = 0, nauto = 0;
  int32_t myr = 3, mstep = 2, ncmdlines = 0;
};

// Replaces the model state by a new one and sets the counts; allocates nothing.
void set_counts(const Counts& c);

// Replaces the model state by a new one, sets the counts, allocates `pstflg` and every array,
// and runs the four reset routines (through allocate_parms). Closes every unit first.
void fresh_parm(const Counts& c = {});

// Sets the month table of a leap year (ndays) and the weather-generator settings that the
// reset routines give, explicitly: rainfall correction 1, urban precipitation region 1,
// dormancy threshold from the latitude (-1), peak-rate adjustment 1, first day of the run 1.
void weather_defaults();
// Sets only the month table of a leap year.
void leap_year_months();

// The input error that f raises; when it raises none, a test failure and an error with no
// file, line or message.
InputError input_error_of(const std::function<void()>& f);

// The S-shaped curve x / (x + exp(c1 - c2 x)) whose coefficients ascrv fits (snow cover,
// leaf area, nutrient fractions).
float s_curve(float x, float c1, float c2);

// The folder the test program was started from. Every test runs in a scratch folder of its
// own (made empty before the test and removed after it), so nothing is written there.
const std::filesystem::path& start_folder();

// A scratch folder that becomes the working directory for the object's lifetime; the previous
// working directory is restored and the folder removed afterwards. Every unit is closed on
// both ends.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file (relative to the folder) with the given text.
  void write(std::string_view name, std::string_view text) const;
  // The text of a file of the folder ("" when it does not exist).
  std::string read(std::string_view name) const;
  // Copies every file of a folder (e.g. a fixture basin) into this one.
  void copy_from(const std::filesystem::path& folder) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Result of running the built program in a folder.
struct RunResult {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};
// Runs the kavo executable with the given folder as working directory.
RunResult run_kavo(const std::filesystem::path& folder);

// The lines of a text (without their line ends) and the text of lines (each ended by '\n').
std::vector<std::string> lines_of(const std::string& text);
std::string joined(const std::vector<std::string>& lines);

// The five lines of the start-up banner on standard output.
const std::vector<std::string>& banner_lines();
// Standard output of a run of `years` years, `runs` times over: the banner, one line per
// simulated year, an empty line and the completion message.
std::vector<std::string> expected_run(int years, int runs = 1);

}  // namespace kavo::test
