// Ranking of the search's points by their criterion (sort3) and ordering of the sub-complex
// positions (sort1): the index heapsort of the search, whose order of equal criteria the trial
// sequence depends on.
#include <utility>

#include "calibration/melquor.h"

namespace kavo {

namespace {

// Index heapsort of n items by ascending key(i), i = 1..n: the items' numbers in ranked order
// (element 0 unused); items of equal key end in the order the heap gives them.
template <class Key>
std::vector<int32_t> heap_order(int32_t n, Key key) {
  std::vector<int32_t> index(static_cast<size_t>(n) + 1);
  for (int32_t i = 1; i <= n; ++i) index[i] = i;
  if (n < 2) return index;
  int32_t l = n / 2 + 1;
  int32_t ir = n;
  for (;;) {
    int32_t t = 0;
    if (l > 1) {
      --l;
      t = index[l];
    } else {
      t = index[ir];
      index[ir] = index[1];
      --ir;
      if (ir == 1) {
        index[1] = t;
        return index;
      }
    }
    const auto q = key(t);
    int32_t i = l;
    int32_t j = l + l;
    while (j <= ir) {
      if (j < ir && key(index[j]) < key(index[j + 1])) ++j;
      if (q < key(index[j])) {
        index[i] = index[j];
        i = j;
        j += j;
      } else {
        break;
      }
    }
    index[i] = t;
  }
}

// The items of v rearranged into the order of index(1..n).
template <class T>
void rearrange(std::vector<T>& v, const std::vector<int32_t>& index, int32_t n) {
  std::vector<T> ranked(static_cast<size_t>(n));
  for (int32_t k = 1; k <= n; ++k)
    ranked[static_cast<size_t>(k - 1)] = std::move(v[static_cast<size_t>(index[k] - 1)]);
  for (int32_t k = 0; k < n; ++k) v[static_cast<size_t>(k)] = std::move(ranked[k]);
}

}  // namespace

// The first n points by ascending criterion; parameters, objective values and run numbers
// travel with their point. Fewer than two points are left as they are.
void sort3(std::vector<ScePoint>& pts, int32_t n) {
  if (n < 2) return;
  const auto index = heap_order(n, [&](int32_t k) { return pts[static_cast<size_t>(k - 1)].g; });
  rearrange(pts, index, n);
}

// The sub-complex positions ascending (they are distinct, so any order of equals is moot).
void sort1(std::vector<int32_t>& lcs) {
  const int32_t n = static_cast<int32_t>(lcs.size());
  if (n < 2) return;
  const auto index = heap_order(n, [&](int32_t k) { return lcs[static_cast<size_t>(k - 1)]; });
  rearrange(lcs, index, n);
}

}  // namespace kavo
