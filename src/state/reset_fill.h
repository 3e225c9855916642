// Whole-variable assignments of the four reset routines (internal to state/).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <type_traits>

namespace kavo::reset {

// One of the four reset routines zero0, zero1, zero2, zeroini.
using Routine = void (*)();

// Sets every variable whose declaration in parm_vars.inc names `self` among its reset routines
// to its declared start value: a number, or every element of an array over the extents it was
// allocated with.
void declared_starts(Routine self);

// Sets `var` to `value` (every element of an array) when `self` is one of `routines`.
template <class V, class X>
void start(Routine self, std::initializer_list<Routine> routines, V& var, const X& value) {
  if (std::find(routines.begin(), routines.end(), self) == routines.end()) return;
  if constexpr (std::is_arithmetic_v<V>)
    var = static_cast<V>(value);
  else
    var.fill(static_cast<typename V::value_type>(value));
}

}  // namespace kavo::reset
