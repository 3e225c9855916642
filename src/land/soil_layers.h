// Land phase: one HRU's values of a soil-layer array as a column indexed by layer.
#pragma once
#include <cstdint>

#include "common/array.h"

namespace kavo {

// The values of HRU j of a layer array (layer index fastest, HRU slowest) as a column indexed
// by layer from 1: col(k) is the element a(k, j), the HRU's offset worked out once for a loop
// over its layers. Indexes are checked as the array checks them.
class LayerColumn {
 public:
  LayerColumn(Array<float, 2>& a, int32_t j) : n_(a.extent(1)) {
#ifdef KAVO_CHECKED
    if (j < 1 || j > a.extent(2)) array_index_fault(2, j, a.extent(2));
#endif
    p_ = a.data() + static_cast<int64_t>(j - 1) * n_;
  }
  float& operator()(int32_t k) const {
#ifdef KAVO_CHECKED
    if (k < 1 || k > n_) array_index_fault(1, k, n_);
#endif
    return p_[k - 1];
  }

 private:
  float* p_ = nullptr;
  int32_t n_;
};

}  // namespace kavo
