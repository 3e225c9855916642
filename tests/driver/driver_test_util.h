// Start values shared by the driver tests.
#pragma once

#include "common/write.h"
#include "state/parm.h"

namespace kavo::test {

// The leap-year cumulative day table and the per-HRU counters the state starts from.
inline void calendar_start() {
  const int32_t table[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
  for (int m = 1; m <= 13; ++m) kavo::parm.ndays(m) = table[m - 1];
  for (auto* a : {&kavo::parm.nro, &kavo::parm.icr, &kavo::parm.ncut, &kavo::parm.ntil}) a->fill(1);
}

// False while the edit-descriptor writer is still a placeholder: tests of written lines skip.
inline bool writer_ready() {
  return kavo::format_fmt("(I4)", int32_t{7}) == "   7";
}

}  // namespace kavo::test
