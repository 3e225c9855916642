// Potholes: the share of runoff the contributing HRUs send, the pothole's water balance day by
// day (volume(d) = volume(d-1) + inflow + rain - evaporation - seepage - outflow, m3) with the
// seepage found again in the soil profile, the surface limit, the seepage and evaporation
// stops, the tile step, the release day and the impound gate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "land/impoundments.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

constexpr int32_t kPot = 1;        // the pothole HRU
constexpr int32_t kOther = 2;      // an HRU draining to it
constexpr float kHa = 10.0f;       // area of each HRU [ha]
constexpr float kH = 10.0f * kHa;  // [m3/mm]

// Two HRUs of 10 ha in a reported year; the first holds the subbasin's pothole (impounding,
// 3000 m3 of water, up to 8000 m3, tiles of 50 m3/day), the second drains 60 % of its runoff to
// it. Three soil layers (10, 300, 1000 mm) with porosity 0.45, at 40 % of field capacity.
void potholes() {
  test::Counts c;
  c.mhru = 2;
  c.mlyr = 4;
  test::fresh_parm(c);
  parm.curyr = 2;
  parm.nyskip = 1;
  parm.iida = 150;
  parm.evlai = 3.0f;
  for (int32_t j : {kPot, kOther}) {
    parm.hru_ha(j) = kHa;
    parm.hru_dafr(j) = 0.5f;
    parm.hru_slp(j) = 0.02f;
    parm.ipot(j) = kPot;
    parm.nro(j) = 1;
    parm.nrelease(j) = 1;  // as the yearly reset leaves it
    parm.sol_nly(j) = 3;
    const float z[3] = {10.0f, 300.0f, 1000.0f};
    float top = 0.0f;
    for (int32_t l = 1; l <= 3; ++l) {
      parm.sol_z(l, j) = z[l - 1];
      parm.sol_por(l, j) = 0.45f;
      parm.sol_st(l, j) = 0.06f * (z[l - 1] - top);
      top = z[l - 1];
    }
    parm.sol_sw(j) = 60.0f;
    parm.sol_sumfc(j) = 150.0f;
    parm.sol_k(1, j) = 2.0f;
    parm.evpot(j) = 0.5f;
  }
  parm.pot_fr(kPot) = 0.5f;
  parm.pot_fr(kOther) = 0.6f;
  parm.imp_trig(1, 1, kPot) = 0;
  parm.pot_vol(kPot) = 3000.0f;
  parm.pot_volx(kPot) = 8000.0f;
  parm.pot_tile(kPot) = 50.0f;
  parm.pot_sed(kPot) = 0.5f;
  parm.pot_no3(kPot) = 2.0f;
  parm.pot_nsed(kPot) = 50.0f;
  parm.pot_no3l(kPot) = 0.1f;
  parm.sed_stl(kPot) = 0.3f;
}

// The day of HRU j: surface runoff [mm], sediment [t], surface nitrate [kg/ha], rain and PET
// [mm], the daily outputs reset. The rain reaches the ground whole (precipday), as the land day
// leaves it on an HRU whose surface processes do not run.
void day(int32_t j, float qday, float sed, float no3, float rain, float pet) {
  parm.ihru = j;
  parm.qday = qday;
  parm.sedyld(j) = sed;
  parm.surqno3(j) = no3;
  parm.subp(j) = rain;
  parm.precipday = rain;
  parm.pet_day = pet;
  parm.potsedo = 0.0f;
  parm.potpcpmm = parm.potevmm = parm.potsepmm = parm.potflwo = 0.0f;
}

float soil_water(int32_t j) {
  float s = 0.0f;
  for (int32_t l = 1; l <= parm.sol_nly(j); ++l) s += parm.sol_st(l, j);
  return s;
}

// A contributing HRU with fraction 1 sends all its surface runoff, sediment and nitrate to the
// pothole and keeps none; with 0.6 it keeps 40 %.
TEST(Pothole, ContributorSendsItsShare) {
  potholes();
  parm.pot_fr(kOther) = 1.0f;
  day(kOther, 12.0f, 0.8f, 0.3f, 20.0f, 3.0f);
  pothole();
  EXPECT_EQ(parm.qday, 0.0f);
  EXPECT_EQ(parm.sedyld(kOther), 0.0f);
  EXPECT_EQ(parm.surqno3(kOther), 0.0f);
  EXPECT_FLOAT_EQ(parm.pot_vol(kPot), 3000.0f + 12.0f * kH);
  EXPECT_FLOAT_EQ(parm.potflwi(kPot), 12.0f * kH);
  EXPECT_FLOAT_EQ(parm.pot_sed(kPot), 1.3f);
  EXPECT_FLOAT_EQ(parm.potsedi(kPot), 0.8f);
  EXPECT_FLOAT_EQ(parm.pot_no3(kPot), 2.0f + 3.0f);
  EXPECT_EQ(parm.potflwo, 0.0f);  // the contributor's own outputs

  potholes();
  day(kOther, 10.0f, 1.0f, 0.5f, 0.0f, 3.0f);
  pothole();
  EXPECT_FLOAT_EQ(parm.qday, 4.0f);
  EXPECT_FLOAT_EQ(parm.sedyld(kOther), 0.4f);
  EXPECT_FLOAT_EQ(parm.surqno3(kOther), 0.2f);
  EXPECT_FLOAT_EQ(parm.pot_vol(kPot), 3000.0f + 6.0f * kH);
}

// Thirty days of the pothole HRU with a contributor before it: the pothole's water closes each
// day, its seepage is found in the soil (nothing leaves the profile), and the HRU's surface
// runoff is what it kept plus the pothole's outflow; the sums grow by the daily outputs.
TEST(Pothole, DayByDayWaterBalance) {
  potholes();
  int spills = 0, seeps = 0;
  float spadyo = 0.0f;
  for (int d = 1; d <= 30; ++d) {
    const float wet = d % 4 == 0 ? 40.0f : (d % 3 == 0 ? 8.0f : 0.0f);
    parm.laiday(kPot) = 0.1f * static_cast<float>(d);
    parm.potflwi(kPot) = 0.0f;
    day(kOther, wet, 0.1f * wet, 0.05f * wet, wet, 4.0f);
    pothole();
    const float vol0 = parm.pot_vol(kPot) - parm.potflwi(kPot);  // before today's inflow
    const float sw0 = soil_water(kPot);
    const float q = 0.5f * wet;
    day(kPot, q, 0.05f * wet, 0.02f * wet, wet, 4.0f);
    pothole();
    const float vol = parm.pot_vol(kPot);
    const float in = parm.potflwi(kPot);
    const float r = parm.potpcpmm * kH, ev = parm.potevmm * kH, s = parm.potsepmm * kH;
    const float out = parm.potflwo * kH;
    EXPECT_NEAR(vol, vol0 + in + r - ev - s - out, 1e-5f * (vol0 + in + r + 1.0f)) << "day " << d;
    EXPECT_NEAR(soil_water(kPot) - sw0, s / kH, 1e-4f) << "day " << d;
    EXPECT_FLOAT_EQ(parm.sol_sw(kPot), soil_water(kPot));
    EXPECT_NEAR(parm.qday, q * 0.5f + out / kH, 1e-4f);
    EXPECT_LE(parm.potsa(kPot), kHa);
    EXPECT_NEAR(r, wet * kH, 1e-3f);  // the rain on the whole HRU
    if (out > parm.pot_tile(kPot) + 1e-3f) ++spills;
    if (s > 0.0f) ++seeps;
    spadyo += parm.potflwo * 0.5f;
  }
  EXPECT_GT(spills, 0);
  EXPECT_GT(seeps, 5);
  EXPECT_NEAR(parm.spadyo, spadyo, 1e-4f);
}

// The surface of the cone never exceeds the HRU, however flat the HRU.
TEST(Pothole, SurfaceAtMostTheHru) {
  potholes();
  parm.hru_slp(kPot) = 1.0e-4f;
  parm.pot_vol(kPot) = 7000.0f;
  day(kPot, 0.0f, 0.0f, 0.0f, 10.0f, 0.0f);
  pothole();
  EXPECT_FLOAT_EQ(parm.potsa(kPot), kHa);
  EXPECT_FLOAT_EQ(parm.potpcpmm, 10.0f);  // rain on the whole HRU

  potholes();
  day(kPot, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  pothole();
  const float cone = 3.1416f * std::pow(3.0f * 3000.0f / (3.1416f * 0.02f), 0.66666f) / 10000.0f;
  EXPECT_FLOAT_EQ(parm.potsa(kPot), cone);
  EXPECT_LT(cone, kHa);
}

// Seepage at full rate below half of field capacity, falling off linearly above it and stopping
// at field capacity; evaporation falls off with the leaf area and stops at evlai.
TEST(Pothole, SeepageAndEvaporationStops) {
  struct Case {
    float sw, lai;
    float seep_factor, evap_factor;
  } cases[] = {{60.0f, 0.0f, 1.0f, 1.0f},
               {112.5f, 1.5f, 0.25f, 0.5f},
               {150.0f, 3.0f, 0.0f, 0.0f},
               {200.0f, 4.0f, 0.0f, 0.0f}};
  for (const Case& k : cases) {
    potholes();
    parm.sol_sw(kPot) = k.sw;
    parm.laiday(kPot) = k.lai;
    parm.pot_tile(kPot) = 0.0f;
    day(kPot, 0.0f, 0.0f, 0.0f, 0.0f, 5.0f);
    const float sa = 3.1416f * std::pow(3.0f * 3000.0f / (3.1416f * 0.02f), 0.66666f) / 10000.0f;
    pothole();
    EXPECT_NEAR(parm.potsepmm * kH, 240.0f * 2.0f * sa * k.seep_factor, 1e-3f) << k.sw;
    EXPECT_NEAR(parm.potevmm * kH, 5.0f * 10.0f * 0.5f * sa * k.evap_factor, 1e-3f) << k.lai;
  }
}

// Tile outflow: with more than 1 m3 left the sediment and nitrate move in proportion to the
// water left (never more than the pothole holds); with 1 m3 or less left the pothole HRU's
// sediment yield and surface nitrate of the day are 0.
TEST(Pothole, TileStep) {
  potholes();
  parm.sol_sw(kPot) = 150.0f;  // no seepage
  parm.evlai = 0.0f;           // no evaporation
  day(kPot, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  pothole();
  EXPECT_FLOAT_EQ(parm.pot_vol(kPot), 2950.0f);
  EXPECT_FLOAT_EQ(parm.potflwo, 50.0f / kH);
  EXPECT_FLOAT_EQ(parm.potsedo, 0.5f * 50.0f / 2950.0f);
  EXPECT_FLOAT_EQ(parm.sedyld(kPot), parm.potsedo);
  EXPECT_FLOAT_EQ(parm.surqno3(kPot), 2.0f * 50.0f / 2950.0f / kHa);
  EXPECT_FLOAT_EQ(parm.pot_no3(kPot), (2.0f - 2.0f * 50.0f / 2950.0f) * 0.9f);

  potholes();
  parm.sol_sw(kPot) = 150.0f;
  parm.evlai = 0.0f;
  parm.pot_tile(kPot) = 2999.5f;
  day(kPot, 4.0f, 0.3f, 0.2f, 0.0f, 0.0f);
  parm.pot_fr(kPot) = 0.0001f;
  pothole();
  EXPECT_LE(parm.pot_vol(kPot), 1.0f);
  EXPECT_EQ(parm.sedyld(kPot), 0.0f);
  EXPECT_EQ(parm.surqno3(kPot), 0.0f);
  EXPECT_EQ(parm.potsedo, 0.0f);
  EXPECT_GT(parm.pot_sed(kPot), 0.0f);  // the sediment stays in the pothole

  // tiles taking more than they leave move at most what the pothole holds
  potholes();
  parm.sol_sw(kPot) = 150.0f;
  parm.evlai = 0.0f;
  parm.pot_tile(kPot) = 2000.0f;
  day(kPot, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  pothole();
  EXPECT_FLOAT_EQ(parm.pot_vol(kPot), 1000.0f);
  EXPECT_FLOAT_EQ(parm.potsedo, 0.5f);
  EXPECT_EQ(parm.pot_sed(kPot), 0.0f);
  EXPECT_EQ(parm.pot_no3(kPot), 0.0f);
}

// Spill above the largest volume carries sediment and nitrate in proportion to the excess over
// that volume; a pothole of no volume spills everything it holds.
TEST(Pothole, Spill) {
  potholes();
  parm.sol_sw(kPot) = 150.0f;
  parm.evlai = 0.0f;
  parm.pot_tile(kPot) = 0.0f;
  parm.pot_vol(kPot) = 8400.0f;
  day(kPot, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  pothole();
  EXPECT_FLOAT_EQ(parm.pot_vol(kPot), 8000.0f);
  EXPECT_FLOAT_EQ(parm.potflwo, 400.0f / kH);
  EXPECT_FLOAT_EQ(parm.qday, 400.0f / kH);
  EXPECT_FLOAT_EQ(parm.potsedo, 0.5f * 400.0f / 8000.0f);

  potholes();
  parm.pot_volx(kPot) = 0.0f;
  parm.sol_sw(kPot) = 150.0f;
  day(kPot, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  pothole();
  EXPECT_EQ(parm.pot_vol(kPot), 0.0f);
  EXPECT_FLOAT_EQ(parm.potflwo, 3000.0f / kH);
  EXPECT_FLOAT_EQ(parm.potsedo, 0.5f);
  EXPECT_EQ(parm.pot_sed(kPot), 0.0f);
  EXPECT_EQ(parm.pot_no3(kPot), 0.0f);
  // named leak: the empty pothole then sets the HRU's sediment and nitrate of the day to 0,
  // so the spilled 0.5 t and 2 kg are recorded as leaving (potsedo) but reach no yield
  EXPECT_EQ(parm.sedyld(kPot), 0.0f);
  EXPECT_EQ(parm.surqno3(kPot), 0.0f);
}

// Mended: seepage is limited to what the soil profile can still hold, so no water leaves the
// profile without a flux and the rest stays in the pothole.
TEST(Pothole, SeepageLimitedToWhatTheProfileCanHold) {
  potholes();
  // layers at their pore volumes but 2 mm in the middle one
  parm.sol_st(1, kPot) = 4.5f;
  parm.sol_st(2, kPot) = 0.45f * 290.0f - 2.0f;
  parm.sol_st(3, kPot) = 0.45f * 700.0f;
  parm.sol_sw(kPot) = 60.0f;  // the seepage factor as if the profile were dry
  parm.sol_k(1, kPot) = 50.0f;
  parm.pot_tile(kPot) = 0.0f;
  parm.evlai = 0.0f;
  const float sw0 = soil_water(kPot);
  day(kPot, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  pothole();
  EXPECT_NEAR(parm.potsepmm, 2.0f, 1e-4f);
  EXPECT_NEAR(soil_water(kPot), sw0 + 2.0f, 1e-3f);
  EXPECT_NEAR(parm.pot_vol(kPot), 3000.0f - 2.0f * kH, 1e-2f);
  EXPECT_NEAR(parm.sol_st(2, kPot), 0.45f * 290.0f, 1e-3f);
  EXPECT_FLOAT_EQ(parm.sol_st(1, kPot), 4.5f);
}

// Release (the gate left open by the model): on the date of the current release/impound
// operation, when it switches to release, the pothole empties into the surface runoff with its
// sediment and nitrate, and the tiles take nothing.
TEST(Pothole, ReleaseDayEmptiesIt) {
  potholes();
  parm.irelease(1, 1, kPot) = 150;
  parm.imp_trig(1, 2, kPot) = 1;
  parm.sol_sw(kPot) = 150.0f;
  parm.evlai = 0.0f;
  day(kPot, 2.0f, 0.1f, 0.1f, 0.0f, 0.0f);
  pothole();
  EXPECT_EQ(parm.pot_vol(kPot), 0.0f);
  EXPECT_EQ(parm.pot_sed(kPot), 0.0f);
  EXPECT_EQ(parm.pot_no3(kPot), 0.0f);
  const float v = 3000.0f + 1.0f * kH;  // with half of the day's runoff
  EXPECT_FLOAT_EQ(parm.potflwo, v / kH);
  EXPECT_FLOAT_EQ(parm.qday, 1.0f + v / kH);
  EXPECT_FLOAT_EQ(parm.potsedo, 0.55f);
  EXPECT_FLOAT_EQ(parm.sedyld(kPot), 0.05f + 0.55f);
  EXPECT_FLOAT_EQ(parm.surqno3(kPot), 0.05f + (2.0f + 0.05f * kHa) / kHa);

  // a date that is not today, or an operation that impounds again, releases nothing
  for (int32_t setting : {0, 1}) {
    potholes();
    parm.irelease(1, 1, kPot) = setting == 1 ? 151 : 150;
    parm.imp_trig(1, 2, kPot) = setting == 1 ? 1 : 0;
    parm.sol_sw(kPot) = 150.0f;
    parm.evlai = 0.0f;
    day(kPot, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    pothole();
    EXPECT_FLOAT_EQ(parm.pot_vol(kPot), 2950.0f);
  }
}

// A pothole that is not impounding does nothing: the runoff stays with the HRUs and the outputs
// are 0. Mended: an HRU with a pothole fraction in a subbasin without a pothole does nothing.
TEST(Pothole, GateAndSubbasinWithoutPothole) {
  potholes();
  parm.imp_trig(1, 1, kPot) = 1;
  day(kOther, 5.0f, 0.2f, 0.1f, 10.0f, 3.0f);
  pothole();
  EXPECT_EQ(parm.qday, 5.0f);
  EXPECT_EQ(parm.pot_vol(kPot), 3000.0f);
  day(kPot, 5.0f, 0.2f, 0.1f, 10.0f, 3.0f);
  pothole();
  EXPECT_EQ(parm.qday, 5.0f);
  EXPECT_EQ(parm.pot_vol(kPot), 3000.0f);
  EXPECT_EQ(parm.potpcpmm, 0.0f);
  EXPECT_EQ(parm.potflwo, 0.0f);
  EXPECT_EQ(parm.spadyrfv, 0.0f);

  potholes();
  parm.ipot(kOther) = 0;
  day(kOther, 5.0f, 0.2f, 0.1f, 10.0f, 3.0f);
  pothole();
  EXPECT_EQ(parm.qday, 5.0f);
  EXPECT_EQ(parm.sedyld(kOther), 0.2f);
}

// The watershed sums grow only in reported years.
TEST(Pothole, SumsOnlyInReportedYears) {
  potholes();
  parm.curyr = 1;
  day(kPot, 0.0f, 0.0f, 0.0f, 10.0f, 3.0f);
  pothole();
  EXPECT_GT(parm.potpcpmm, 0.0f);
  EXPECT_EQ(parm.spadyrfv, 0.0f);
  EXPECT_EQ(parm.spadyo, 0.0f);
  parm.curyr = 2;
  day(kPot, 0.0f, 0.0f, 0.0f, 10.0f, 3.0f);
  pothole();
  EXPECT_FLOAT_EQ(parm.spadyrfv, parm.potpcpmm * 0.5f);
  EXPECT_FLOAT_EQ(parm.spadyev, parm.potevmm * 0.5f);
  EXPECT_FLOAT_EQ(parm.spadysp, parm.potsepmm * 0.5f);
  EXPECT_FLOAT_EQ(parm.spadyo, parm.potflwo * 0.5f);
}

}  // namespace
}  // namespace kavo
