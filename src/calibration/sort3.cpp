// Ranking of the search's points by their criterion (sort3) and ordering of the sub-complex
// positions (sort1): the heapsorts of the search, whose order of equal criteria the trial
// sequence depends on.
#include <utility>

#include "calibration/melquor.h"

namespace kavo {

// Index heapsort of the first n points by ascending criterion, then every point moved to its
// rank; points of equal criterion end in the order the heap gives them.
void sort3(std::vector<ScePoint>& pts, int32_t n) {
  if (n < 2) return;
  // -- index(1..n), 1-based as the heap walks it
  std::vector<int32_t> index(static_cast<size_t>(n) + 1);
  for (int32_t i = 1; i <= n; ++i) index[i] = i;
  auto g = [&](int32_t k) { return pts[static_cast<size_t>(index[k] - 1)].g; };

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
        break;
      }
    }
    const double q = pts[static_cast<size_t>(t - 1)].g;
    int32_t i = l;
    int32_t j = l + l;
    while (j <= ir) {
      if (j < ir && g(j) < g(j + 1)) ++j;
      if (q < g(j)) {
        index[i] = index[j];
        i = j;
        j += j;
      } else {
        break;
      }
    }
    index[i] = t;
  }

  // -- rearrange the points into the ranked order
  std::vector<ScePoint> ranked(static_cast<size_t>(n));
  for (int32_t k = 1; k <= n; ++k)
    ranked[static_cast<size_t>(k - 1)] = std::move(pts[static_cast<size_t>(index[k] - 1)]);
  for (int32_t k = 0; k < n; ++k) pts[static_cast<size_t>(k)] = std::move(ranked[k]);
}

// Heapsort of the sub-complex positions, ascending.
void sort1(std::vector<int32_t>& lcs) {
  const int32_t n = static_cast<int32_t>(lcs.size());
  if (n < 2) return;
  auto ra = [&](int32_t k) -> int32_t& { return lcs[static_cast<size_t>(k - 1)]; };
  int32_t l = n / 2 + 1;
  int32_t ir = n;
  for (;;) {
    int32_t rra = 0;
    if (l > 1) {
      --l;
      rra = ra(l);
    } else {
      rra = ra(ir);
      ra(ir) = ra(1);
      --ir;
      if (ir == 1) {
        ra(1) = rra;
        return;
      }
    }
    int32_t i = l;
    int32_t j = l + l;
    while (j <= ir) {
      if (j < ir && ra(j) < ra(j + 1)) ++j;
      if (rra < ra(j)) {
        ra(i) = ra(j);
        i = j;
        j += j;
      } else {
        break;
      }
    }
    ra(i) = rra;
  }
}

}  // namespace kavo
