// Transmission losses in the tributary channels and water use of a land HRU.
#include <gtest/gtest.h>

#include <cstdint>

#include "land/hydrology.h"
#include "land/land_setup.h"

namespace kavo {
namespace {

// A 1-km2 HRU with 10 mm of runoff reaching a 2-m wide, 1-km long tributary of bed conductivity
// chk [mm/h], at peak rate pk [m3/s].
void tributary(float chk, float qday, float pk) {
  test::land_hru();
  parm.ch_k(1, 1) = chk;
  parm.ch_w(1, 1) = 2.0f;
  parm.ch_l1(1) = 1.0f;
  parm.qday = qday;
  parm.peakr = pk;
  parm.shallst(1) = 100.0f;
}

TEST(Tran, LossesReduceRunoffAndPeakAndRechargeTheShallowAquifer) {
  const struct {
    float chk, pk;
    float want_q, want_pk;
  } cases[] = {
      {5.0f, 1.0f, 9.837822f, 0.967564f},   // small bed loss: no volume term (e <= 0.01)
      {50.0f, 0.5f, 6.898528f, 0.201155f},  // larger loss with the volume term
  };
  for (const auto& c : cases) {
    tributary(c.chk, 10.0f, c.pk);
    tran();
    EXPECT_NEAR(parm.qday, c.want_q, 2e-4f) << c.chk;
    EXPECT_NEAR(parm.peakr, c.want_pk, 2e-5f) << c.chk;
    EXPECT_NEAR(parm.tloss + parm.qday, 10.0f, 1e-5f) << c.chk;
    EXPECT_NEAR(parm.shallst(1), 100.0f + parm.tloss, 1e-5f) << c.chk;
  }
}

TEST(Tran, LeakyBedTakesAllTheRunoffOfASmallEvent) {
  tributary(50.0f, 1.0f, 0.01f);  // x = 3.18: the bed takes more than the event brings
  tran();
  EXPECT_EQ(parm.qday, 0.0f);
  EXPECT_EQ(parm.peakr, 0.0f);
  EXPECT_FLOAT_EQ(parm.tloss, 1.0f);
  EXPECT_FLOAT_EQ(parm.shallst(1), 101.0f);
}

TEST(Tran, NoBedConductivityLosesNothing) {
  tributary(0.0f, 10.0f, 1.0f);
  tran();
  EXPECT_EQ(parm.qday, 10.0f);
  EXPECT_EQ(parm.peakr, 1.0f);
  EXPECT_EQ(parm.tloss, 0.0f);
  EXPECT_EQ(parm.shallst(1), 100.0f);
}

TEST(Watuse, WithdrawsTheMonthsUseAndEmptiesAStoreAtMostToZero) {
  test::land_hru();
  parm.i_mo = 7;
  parm.hru_ha(1) = 100.0f;
  parm.pnd_vol(1) = 5000.0f;
  parm.shallst(1) = 10.0f;
  parm.deepst(1) = 0.5f;
  parm.wupnd(7, 1) = 0.2f;   // 2000 m3 a day
  parm.wushal(7, 1) = 0.1f;  // 1000 m3 a day over 100 ha: 1 mm
  parm.wudeep(7, 1) = 0.1f;  // 1 mm asked, 0.5 mm there
  parm.wushal(6, 1) = 5.0f;  // another month's use does not count
  watuse();
  EXPECT_FLOAT_EQ(parm.pnd_vol(1), 3000.0f);
  EXPECT_FLOAT_EQ(parm.shallst(1), 9.0f);
  EXPECT_EQ(parm.deepst(1), 0.0f);
  watbal();  // keeps no balance: changes nothing
  EXPECT_FLOAT_EQ(parm.shallst(1), 9.0f);
}

}  // namespace
}  // namespace kavo
