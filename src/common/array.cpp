/*
 * Builds the exception text for a subscript that fails Array's bounds check.
 */
#include "common/array.h"

#include <stdexcept>

namespace kavo {

// `dim` is 1-based: check() adds 1 to its own 0-based dimension.
void array_index_fault(int dim, int64_t index, int64_t extent) {
  throw std::out_of_range("array index " + std::to_string(index) + " outside 1.." +
                          std::to_string(extent) + " in dimension " + std::to_string(dim));
}

}  // namespace kavo
