// Helpers of the model-state tests: walking every variable of parm by name.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "state/parm.h"

namespace kavo::test {

template <class T>
struct ArrayTraits : std::false_type {};
template <class T, int R, int S>
struct ArrayTraits<Array<T, R, S>> : std::true_type {
  using element = T;
  static constexpr int rank = R;
};
template <class V>
inline constexpr bool is_array_v = ArrayTraits<std::remove_cvref_t<V>>::value;

// Extents of every array of the model state, by name.
inline std::map<std::string, std::vector<int32_t>> array_extents() {
  std::map<std::string, std::vector<int32_t>> m;
  parm.for_each_variable([&](std::string_view name, auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    if constexpr (is_array_v<V>) {
      std::vector<int32_t> e;
      for (int d = 1; d <= ArrayTraits<V>::rank; ++d) e.push_back(v.extent(d));
      m[std::string(name)] = e;
    }
  });
  return m;
}

}  // namespace kavo::test
