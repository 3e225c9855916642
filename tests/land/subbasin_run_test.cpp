// The land phase inside a whole run of the example basin: every subbasin command fills its
// own routing slot every day, and the subbasin sums agree with the HRU sums.
#include <gtest/gtest.h>

#include "common/units.h"
#include "driver/driver.h"
#include "e2e/e2e_util.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

TEST(SubbasinRun, EverySubbasinFillsItsSlotEveryDay) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  units().close_all();
  parm = Parm();
  read_basin();
  openwth();
  testing::internal::CaptureStdout();
  simulate();
  testing::internal::GetCapturedStdout();
  units().close_all();

  ASSERT_EQ(parm.subtot, 3);
  const float days = 3.0f * 365.0f;  // 2001 to 2003
  for (int32_t k = 1; k <= 3; ++k) {
    // subbasin k writes slot k; with the loads at their floor of 1e-6 kg/ha, a day's organic
    // N is 1e-6 kg/ha over the subbasin's area
    const float area = parm.da_ha * parm.sub_fr(k);
    EXPECT_NEAR(parm.shyd(3, k), days * 1.0e-6f * area, 1e-3f * days * 1.0e-6f * area) << k;

    // precipitation of the subbasin = HRU precipitation weighted by the HRUs' areas, summed
    // over the run by the closings into the average-annual records
    float hru_rain = 0.0f;
    for (int32_t j = parm.hru1(k); j < parm.hru1(k) + parm.hrutot(k); ++j)
      hru_rain += parm.hruaao(1, j) * parm.hru_dafr(j) / parm.sub_fr(k);
    EXPECT_GT(parm.subaao(1, k), 1000.0f) << k;
    EXPECT_NEAR(parm.subaao(1, k), hru_rain, 1e-3f * hru_rain) << k;
  }
}

}  // namespace
}  // namespace kavo
