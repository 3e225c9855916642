// Helpers of the end-to-end tests: the example basin, line-wise file edits in a scratch copy,
// and the standard output of a complete run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace kavo::e2e {

inline const std::filesystem::path kDemo = std::filesystem::path(KAVO_EXAMPLES) / "demo";

// The example basins (folders of examples/) that the end-to-end checks of the outputs run,
// one name a line. Each check reads what it needs of a basin from the basin itself and skips
// what the basin lacks (no reservoir, no daily land step, ...).
inline const std::vector<std::string> kExamples = {
    "demo",
    "valley",
    "storm",
};

// Years the example basin simulates ("file.cio" line 8).
constexpr int kDemoYears = 3;

using test::expected_run;
using test::joined;
using test::lines_of;

// Replaces line n (from 1) of a file of the scratch folder.
inline void replace_line(const test::ScratchDir& dir, const std::string& file, int n,
                         const std::string& text) {
  std::vector<std::string> lines = lines_of(dir.read(file));
  lines.at(n - 1) = text;
  dir.write(file, joined(lines));
}

}  // namespace kavo::e2e
