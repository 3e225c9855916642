// Pieces shared by the writers of file headers and of the standard report: a formatted write
// whose records lose their trailing blanks, and the banner and title block at the top of a
// file or report section.
#pragma once

#include <string>
#include <string_view>

#include "common/units.h"
#include "common/write.h"

namespace kavo::banner {

// The records of one formatted statement, each without its trailing blanks (a short project
// title or pesticide name would otherwise leave them), appended to the unit.
class TrimmedWrite {
 public:
  TrimmedWrite(int unit, std::string_view format) : unit_(unit), w_(out_, format) {}
  ~TrimmedWrite() noexcept(false) {
    w_.end();
    size_t b = 0;
    for (size_t e; (e = out_.find('\n', b)) != std::string::npos; b = e + 1) {
      std::string_view rec(out_.data() + b, e - b);
      size_t last = rec.find_last_not_of(' ');
      units().write_line(unit_, last == std::string_view::npos ? "" : rec.substr(0, last + 1));
    }
  }
  TrimmedWrite(const TrimmedWrite&) = delete;
  TrimmedWrite& operator=(const TrimmedWrite&) = delete;
  template <class T>
  TrimmedWrite& operator<<(const T& v) {
    w_ << v;
    return *this;
  }

 private:
  int unit_;
  std::string out_;
  FormatWrite w_;
};

// Banner (a line "1", then the program title, date and time) and the three lines of the
// project title after an empty line: the top of every output file and of the input summary.
void header_block(int unit);

// Banner of a section of the standard report: the line "1" and the program title alone (its
// format stops at the first date field), then the project title block.
void report_banner(int unit);

}  // namespace kavo::banner
