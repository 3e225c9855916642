// Free-format (list-directed) lines of the calibration tools, on standard output and in their
// report files.
#pragma once

#include <iostream>
#include <string>

#include "common/write.h"

namespace kavo {

// One free-format line on standard output.
template <class... T>
void console_line(const T&... items) {
  std::string out;
  {
    ListWrite w(out);
    ((w << items), ...);
    w.close();
  }
  std::cout << out;
}

// One free-format line on a unit.
template <class... T>
void list_line(int unit, const T&... items) {
  ListWrite w(unit);
  ((w << items), ...);
  w.close();
}

}  // namespace kavo
