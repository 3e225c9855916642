/*
 * Allocates the model state from small counts and checks that its array extents follow.
 */
#include <gtest/gtest.h>

#include "state/parm.h"
#include "state/state.h"

namespace kavo {
namespace {

TEST(ParmSmoke, AllocatesWithSmallCounts) {
  parm = Parm();
  parm.mhru = 3;
  parm.msub = 4;
  parm.mch = 3;
  parm.mlyr = 6;
  parm.mpst = 2;
  parm.mstep = 2;
  parm.myr = 7;
  allocate_parms();
  EXPECT_EQ(parm.sol_st.extent(1), 6);
  EXPECT_EQ(parm.sol_st.extent(2), 3);
  // Three HRUs stay below the minimum sizes, 20 here and 6300 next.
  EXPECT_EQ(parm.ipdhru.extent(1), 20);
  EXPECT_EQ(parm.hydgrp.extent(1), 6300);
}

}  // namespace
}  // namespace kavo
