#include "common/error.h"

#include <filesystem>
#include <iostream>
#include <set>

namespace kavo {

namespace {

std::string compose(const std::string& file, int line, const std::string& found,
                    const std::string& expected) {
  std::string text = file + ": line " + std::to_string(line) + ": expected " + expected;
  if (found == "end of file") {
    // A missing input file opens as an empty one; say so, since that is the usual cause.
    std::error_code ec;
    if (!file.empty() && !std::filesystem::exists(file, ec)) return text + ", found no such file";
    return text + ", found end of file";
  }
  if (found == "end of line") return text + ", found " + found;
  return text + ", found \"" + found + "\"";
}

}  // namespace

InputError::InputError(std::string file, int line, std::string found, std::string expected)
    : std::runtime_error(compose(file, line, found, expected)),
      file_(std::move(file)),
      line_(line),
      found_(std::move(found)),
      expected_(std::move(expected)) {}

InputError::InputError(const std::string& message) : std::runtime_error(message) {}

namespace {

// The warnings written so far: a file read for several HRUs (a soil or management file shared
// by many) is warned about once, not once per HRU. Only what goes to standard error depends on
// it, never a value of the model.
std::set<std::string>& warned() {
  static std::set<std::string> lines;
  return lines;
}

}  // namespace

void warn(const std::string& file, int line, const std::string& message) {
  std::string text = "kavo: warning: " + file;
  if (line > 0) text += ": line " + std::to_string(line);
  text += ": " + message;
  if (!warned().insert(text).second) return;
  std::cout.flush();
  std::cerr << text << '\n';
}

}  // namespace kavo
