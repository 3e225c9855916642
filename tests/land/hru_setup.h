// The start that the one-HRU land test states share: a fresh model state with HRU 1 current, in
// subbasin 1, and the profile sums of its layer pools.
#pragma once

#include <cstdint>

#include "state/parm.h"
#include "support/test_support.h"

namespace kavo::test {

// Fresh model state of the counts `c` with HRU 1 current, lying in subbasin 1.
inline void one_hru(const Counts& c) {
  fresh_parm(c);
  parm.ihru = 1;
  parm.hru_sub(1) = 1;
}

// Sum over the soil layers of HRU 1 of a layer array [mm or kg/ha].
inline float layer_sum(const Array<float, 2>& a) {
  float s = 0.0f;
  for (int32_t l = 1; l <= parm.sol_nly(1); ++l) s += a(l, 1);
  return s;
}

}  // namespace kavo::test
