// One fuzz target of the input readers: the bytes of each run stand for one input file
// (KAVO_FUZZ_FILE) of the fuzzing basin (tests/fixtures/fuzz_basin, KAVO_FUZZ_BASIN). Every
// run starts from a fresh model state and a fresh copy of the basin, reads the basin as the
// program's start-up does and, with KAVO_FUZZ_RUN, also runs the basin's five simulated days
// (for files the model reads day by day). A run that ends in InputError passes; a crash, a
// sanitizer report, a bounds fault (std::out_of_range of the checked arrays), any other
// exception or a hang is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "common/error.h"
#include "common/units.h"
#include "driver/driver.h"
#include "input/input.h"
#include "output/output.h"
#include "state/parm.h"

#ifndef KAVO_FUZZ_FILE
#error "KAVO_FUZZ_FILE names the basin file the fuzz bytes replace"
#endif
#ifndef KAVO_FUZZ_RUN
#define KAVO_FUZZ_RUN 0
#endif

namespace fs = std::filesystem;

namespace {

// The basin's files, held in memory, and the scratch folder (the working directory) they are
// written into before every run.
struct Basin {
  std::map<std::string, std::string> files;
  fs::path dir;

  Basin() {
    for (const auto& entry : fs::directory_iterator(KAVO_FUZZ_BASIN)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (files.count(KAVO_FUZZ_FILE) == 0) {
      std::cerr << "fuzz basin has no file " << KAVO_FUZZ_FILE << '\n';
      std::abort();
    }
    std::string pattern = (fs::temp_directory_path() / "kavo-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    fs::current_path(dir);
    // the model's progress lines are of no use here
    std::cout.rdbuf(nullptr);
  }

  // Every basin file as it was, the fuzzed one as given, nothing else in the folder (a run
  // may have created or overwritten files).
  void restore(std::string_view fuzzed) const {
    std::set<std::string> keep;
    for (const auto& [name, text] : files) keep.insert(name);
    for (const auto& entry : fs::directory_iterator(dir))
      if (keep.count(entry.path().filename().string()) == 0) fs::remove_all(entry.path());
    for (const auto& [name, text] : files) {
      std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
      if (name == KAVO_FUZZ_FILE)
        out.write(fuzzed.data(), static_cast<std::streamsize>(fuzzed.size()));
      else
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Basin basin;
  basin.restore(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    kavo::units().close_all();
  } catch (const kavo::InputError&) {
  }
  kavo::parm = kavo::Parm();
  try {
    kavo::read_basin();
    if (KAVO_FUZZ_RUN) {
      kavo::std1();
      kavo::std2();
      kavo::openwth();
      kavo::headout();
      kavo::parm.scenario = 1;
      kavo::parm.iscen = 1;
      kavo::simulate();
    }
  } catch (const kavo::InputError&) {
    // the one accepted way to reject a file
  }
  try {
    kavo::units().close_all();
  } catch (const kavo::InputError&) {
  }
  return 0;
}
