// Filter strips: what the strip traps of the runoff loads and of the subsurface nitrate, by
// load balances (load in = load trapped + load passed) and the trapping figures of its width.
#include <gtest/gtest.h>

#include <cmath>

#include "land/urban.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// HRU 1 with a strip of `width` m; trapping efficiency and bacteria pass fraction as the
// management reader derives them from the width.
void strip(float width) {
  test::Counts c;
  c.mpst = 2;
  test::fresh_parm(c);
  parm.ihru = 1;
  parm.npmx = 2;
  parm.filterw(1) = width;
  parm.trapeff(1) = std::min(1.0f, 0.367f * std::pow(width, 0.2967f));
  parm.fsred(1) = std::max(0.0f, 1.0f - (4.5f * width + 12.0f) / 100.0f);
  parm.hru_dafr(1) = 0.25f;
}

// The runoff loads of one day, in the order of the list below.
struct Loads {
  float v[17];
};
float* load(int32_t i) {
  float* p[17] = {&parm.sedyld(1),     &parm.sedorgn(1),     &parm.sedorgp(1),
                  &parm.sedminpa(1),   &parm.sedminps(1),    &parm.surqno3(1),
                  &parm.surqsolp(1),   &parm.pst_surq(1, 1), &parm.pst_surq(2, 1),
                  &parm.pst_sed(1, 1), &parm.pst_sed(2, 1),  &parm.bactrop,
                  &parm.bactrolp,      &parm.bactsedp,       &parm.bactsedlp,
                  &parm.latno3(1),     &parm.no3gw(1)};
  return p[i];
}
Loads fill_loads() {
  Loads in{};
  for (int32_t i = 0; i < 17; ++i) {
    in.v[i] = 1.5f + 0.75f * static_cast<float>(i);
    *load(i) = in.v[i];
  }
  return in;
}

// A 10 m strip traps 72.67 % of sediment, attached and dissolved nutrients and pesticides,
// lets 43 % of the bacteria pass, and leaves the subsurface nitrate to buffer.
TEST(FilterStrip, TenMetreStripTrapsByItsEfficiency) {
  strip(10.0f);
  parm.hrupest(1) = 1;
  parm.curyr = 2;
  parm.nyskip = 1;
  parm.sbactrop = 1.0f;
  EXPECT_NEAR(parm.trapeff(1), 0.7267f, 1e-4f);
  const Loads in = fill_loads();
  filter();
  for (int32_t i = 0; i < 17; ++i) {
    const float share = i < 11 ? parm.trapeff(1) : i < 15 ? 1.0f - parm.fsred(1) : 0.0f;
    const float trapped = in.v[i] * share;
    EXPECT_NEAR(in.v[i], trapped + *load(i), 1e-5f * in.v[i]) << "load " << i;
    EXPECT_GE(*load(i), 0.0f) << i;
  }
  EXPECT_NEAR(parm.sedyld(1), in.v[0] * 0.2733f, 1e-4f * in.v[0]);
  EXPECT_NEAR(parm.bactrop, in.v[11] * 0.43f, 1e-5f * in.v[11]);
  // the watershed sums take the bacteria that pass, weighted by the HRU's area
  EXPECT_NEAR(parm.sbactrop, 1.0f + 0.25f * parm.bactrop, 1e-5f);
  EXPECT_NEAR(parm.sbactrolp, 0.25f * parm.bactrolp, 1e-6f);
  EXPECT_NEAR(parm.sbactsedp, 0.25f * parm.bactsedp, 1e-6f);
  EXPECT_NEAR(parm.sbactsedlp, 0.25f * parm.bactsedlp, 1e-6f);
}

// Without pesticides in the HRU the pesticide loads stay; in a skipped year the watershed
// bacteria sums stay.
TEST(FilterStrip, PesticidesOnlyWhenTheHruHoldsThemSumsOnlyInReportedYears) {
  strip(10.0f);
  parm.hrupest(1) = 0;
  parm.curyr = 1;
  parm.nyskip = 1;
  const Loads in = fill_loads();
  filter();
  for (int32_t i = 7; i < 11; ++i) EXPECT_EQ(*load(i), in.v[i]) << i;
  EXPECT_LT(parm.sedyld(1), in.v[0]);
  EXPECT_EQ(parm.sbactrop, 0.0f);
  EXPECT_EQ(parm.sbactsedlp, 0.0f);
}

// Nitrate of lateral and groundwater flow that passes the buffer, by width: none trapped up
// to 2.37 m, linear beyond, and all of it from about 48.5 m on (never a negative load).
TEST(FilterStrip, BufferFactorByWidthHeldToOneAtMost) {
  struct Case {
    float width, pass;
  } cases[] = {
      {1.0f, 1.0f},       {2.0f, 1.0f},       {2.36f, 1.0f},  {10.0f, 0.834692f},
      {40.0f, 0.184862f}, {48.0f, 0.011574f}, {100.0f, 0.0f}, {500.0f, 0.0f},
  };
  for (const Case& c : cases) {
    strip(c.width);
    parm.latno3(1) = 4.0f;
    parm.no3gw(1) = 2.0f;
    buffer();
    EXPECT_NEAR(parm.latno3(1), 4.0f * c.pass, 1e-5f) << c.width;
    EXPECT_NEAR(parm.no3gw(1), 2.0f * c.pass, 1e-5f) << c.width;
    EXPECT_GE(parm.latno3(1), 0.0f) << c.width;
    EXPECT_GE(parm.no3gw(1), 0.0f) << c.width;
  }
  // a 100 m strip traps every runoff load whole, none goes negative
  strip(100.0f);
  parm.hrupest(1) = 1;
  const Loads in = fill_loads();
  filter();
  buffer();
  for (int32_t i = 0; i < 17; ++i) {
    EXPECT_EQ(*load(i), 0.0f) << i;
    EXPECT_GT(in.v[i], 0.0f);
  }
  // a 2 m strip still traps 45.08 % of the runoff loads
  strip(2.0f);
  EXPECT_NEAR(parm.trapeff(1), 0.4508f, 1e-4f);
}

}  // namespace
}  // namespace kavo
