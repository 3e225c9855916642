// Helpers of the end-to-end tests: the example basin, line-wise file edits in a scratch copy,
// and the standard output of a complete run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace kavo::e2e {

inline const std::filesystem::path kDemo = std::filesystem::path(KAVO_EXAMPLES) / "demo";

// Years the example basin simulates ("file.cio" line 8).
constexpr int kDemoYears = 3;

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> v;
  size_t start = 0;
  for (size_t p; (p = text.find('\n', start)) != std::string::npos; start = p + 1)
    v.push_back(text.substr(start, p - start));
  if (start < text.size()) v.push_back(text.substr(start));
  return v;
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// Standard output of a run of `years` years, `runs` times over: the banner, one line per
// simulated year, an empty line and the completion message.
inline std::vector<std::string> expected_run(int years, int runs = 1) {
  std::vector<std::string> v = {
      "                KAVO2003               ",
      "                 KAVO                 ",
      "               PC Version             ",
      " Program reading from file.cio . . . executing",
      "",
  };
  for (int r = 0; r < runs; ++r)
    for (int y = 1; y <= years; ++y) {
      std::string n = std::to_string(y);
      v.push_back("  Executing year" + std::string(5 - n.size(), ' ') + n);
    }
  v.push_back("");
  v.push_back(" Execution successfully completed ");
  return v;
}

// Replaces line n (from 1) of a file of the scratch folder.
inline void replace_line(const test::ScratchDir& dir, const std::string& file, int n,
                         const std::string& text) {
  std::vector<std::string> lines = lines_of(dir.read(file));
  lines.at(n - 1) = text;
  dir.write(file, joined(lines));
}

}  // namespace kavo::e2e
