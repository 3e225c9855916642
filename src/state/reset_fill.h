// Whole-variable assignments shared by the four reset routines (internal to state/).
#pragma once

namespace kavo::reset {

// Sets every element of each array, over the extents it was allocated with, to 0.
template <class... A>
void zero(A&... a) {
  (a.fill(typename A::value_type{}), ...);
}

// Sets each single value to 0.
template <class... S>
void zero_values(S&... s) {
  ((s = S{}), ...);
}

}  // namespace kavo::reset
