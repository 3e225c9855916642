// The per-reach and per-reservoir lists of irrigated HRUs that the diversions walk.
#include <gtest/gtest.h>

#include <vector>

#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

std::vector<int32_t> walk(int32_t first) {
  std::vector<int32_t> hrus;
  for (int32_t i = first; i != 0; i = parm.irr_next(i)) hrus.push_back(i);
  return hrus;
}

// Sources by HRU: reach 2, reservoir 1, reach 2, shallow aquifer of subbasin 2, reach 9 (no
// such reach), reservoir 1, reach 1. Each list holds its HRUs in HRU order (the order in which
// they draw on the source); an out-of-range number and an aquifer source list nothing; a
// second build after a change starts afresh.
TEST(IrrSourceIndex, ListsEachSourcesHrusInHruOrder) {
  test::Counts c;
  c.mhru = 7;
  c.msub = 3;
  c.mch = 3;
  c.mres = 2;
  test::fresh_parm(c);
  parm.nhru = 7;
  const int32_t src[] = {1, 2, 1, 3, 1, 2, 1};
  const int32_t num[] = {2, 1, 2, 2, 9, 1, 1};
  for (int32_t j = 1; j <= 7; ++j) {
    parm.irrsc(j) = src[j - 1];
    parm.irrno(j) = num[j - 1];
  }
  irr_source_index();
  EXPECT_EQ(walk(parm.irr_first_rch(1)), (std::vector<int32_t>{7}));
  EXPECT_EQ(walk(parm.irr_first_rch(2)), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(walk(parm.irr_first_rch(3)), (std::vector<int32_t>{}));
  EXPECT_EQ(walk(parm.irr_first_res(1)), (std::vector<int32_t>{2, 6}));
  EXPECT_EQ(walk(parm.irr_first_res(2)), (std::vector<int32_t>{}));

  parm.irrsc(3) = 5;
  parm.irrno(6) = 2;
  irr_source_index();
  EXPECT_EQ(walk(parm.irr_first_rch(2)), (std::vector<int32_t>{1}));
  EXPECT_EQ(walk(parm.irr_first_res(1)), (std::vector<int32_t>{2}));
  EXPECT_EQ(walk(parm.irr_first_res(2)), (std::vector<int32_t>{6}));
}

}  // namespace
}  // namespace kavo
