// Channel travel-time coefficients: the worked trapezoid, the narrow-channel branch, the
// cleared rows and repeatability.
#include <gtest/gtest.h>

#include <cmath>

#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

class Ttcoef : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.msub = 3;
    c.mch = 3;
    test::fresh_parm(c);
  }
  // Reach k: width w [m], depth d [m], slope s, length l [km], roughness n.
  void reach(int32_t k, float w, float d, float s, float l, float n) {
    parm.ch_w(2, k) = w;
    parm.ch_d(k) = d;
    parm.ch_s(2, k) = s;
    parm.ch_l2(k) = l;
    parm.ch_n(2, k) = n;
  }
};

// Width 10 m, depth 1 m, slope 0.001, length 10 km, roughness 0.05.
TEST_F(Ttcoef, WorkedTrapezoid) {
  reach(2, 10.0f, 1.0f, 0.001f, 10.0f, 0.05f);
  for (int row = 1; row <= 13; ++row) parm.phi(row, 2) = 99.0f;  // rows 2 to 4 must clear
  ttcoef(2);
  EXPECT_FLOAT_EQ(parm.chside(2), 2.0f);
  struct Row {
    int row;
    float value, tol;
  };
  const Row rows[] = {{1, 8.0f, 1e-6f},    {2, 0.0f, 0.0f},      {3, 0.0f, 0.0f},
                      {4, 0.0f, 0.0f},     {5, 4.228f, 5e-4f},   {6, 6.0f, 0.0f},
                      {7, 1.0f, 0.0f},     {8, 0.5285f, 5e-5f},  {9, 0.8809f, 5e-5f},
                      {10, 3.153f, 5e-4f}, {11, 0.1328f, 5e-5f}, {12, 0.2213f, 5e-5f},
                      {13, 12.55f, 5e-3f}};
  for (const Row& r : rows) EXPECT_NEAR(parm.phi(r.row, 2), r.value, r.tol) << "row " << r.row;
  // the celerity is 5/3 of the velocity and the storage time the length over it, in hours
  EXPECT_FLOAT_EQ(parm.phi(9, 2), parm.phi(8, 2) * 5.0f / 3.0f);
  EXPECT_FLOAT_EQ(parm.phi(10, 2), 10.0f / parm.phi(9, 2) / 3.6f);
  // other reaches are untouched
  EXPECT_EQ(parm.phi(5, 1), 0.0f);
  EXPECT_EQ(parm.chside(1), 0.0f);
}

// A channel too narrow for 2:1 banks: the bottom takes half the top width and the banks
// meet the top at bankfull depth (z = w / 4d); w - 4d exactly 0 takes this branch too.
TEST_F(Ttcoef, NarrowChannel) {
  struct Case {
    float w, d, b, z;
  };
  for (const Case& c : {Case{3.0f, 1.0f, 1.5f, 0.75f}, Case{4.0f, 1.0f, 2.0f, 1.0f},
                        Case{1.0f, 0.5f, 0.5f, 0.5f}}) {
    reach(1, c.w, c.d, 0.002f, 2.0f, 0.04f);
    ttcoef(1);
    EXPECT_FLOAT_EQ(parm.phi(6, 1), c.b) << "width " << c.w;
    EXPECT_FLOAT_EQ(parm.chside(1), c.z) << "width " << c.w;
    EXPECT_FLOAT_EQ(parm.phi(1, 1), (c.b + c.z * c.d) * c.d) << "width " << c.w;
    EXPECT_GT(parm.phi(13, 1), parm.phi(10, 1)) << "shallow water travels slower";
  }
}

TEST_F(Ttcoef, SecondCallGivesIdenticalCoefficients) {
  reach(2, 7.3f, 0.9f, 0.0037f, 4.2f, 0.033f);
  ttcoef(2);
  float first[14];
  for (int row = 1; row <= 13; ++row) first[row] = parm.phi(row, 2);
  const float side = parm.chside(2);
  ttcoef(2);
  for (int row = 1; row <= 13; ++row) EXPECT_EQ(parm.phi(row, 2), first[row]) << "row " << row;
  EXPECT_EQ(parm.chside(2), side);
}

}  // namespace
}  // namespace kavo
