// Fatal conditions of a run: bad input, allocation failures and every other stop.
#pragma once

#include <stdexcept>
#include <string>

namespace kavo {

// One error type for every fatal condition. It carries the file, the line, the text found
// and what was expected when it comes from reading; other stops carry a message only.
// main() catches it, writes "kavo: <what()>" to standard error, closes every unit, exits 1.
class InputError : public std::runtime_error {
 public:
  // "<file>: line <line>: expected <expected>, found "<found>""; an end of file in a file that
  // does not exist reads "found no such file". found may be "end of file" or
  // "end of line" (written without quotes).
  InputError(std::string file, int line, std::string found, std::string expected);
  // Any other fatal condition, with its own message.
  explicit InputError(const std::string& message);

  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& found() const { return found_; }
  const std::string& expected() const { return expected_; }

 private:
  std::string file_;
  int line_ = 0;
  std::string found_;
  std::string expected_;
};

// One warning line on standard error, "kavo: warning: <file>: line <n>: <message>" (without
// the line part when `line` is 0): a value the model gives a meaning to (a default, a clamp, a
// repair) that cannot be what the user meant. The run goes on. A line already written (the same
// file read again for another HRU) is not written again.
void warn(const std::string& file, int line, const std::string& message);

}  // namespace kavo
