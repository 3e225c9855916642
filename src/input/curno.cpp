// Curve-number parameters of an HRU and the S-curve fit through two points.
#include <algorithm>
#include <cmath>

#include "input/input.h"
#include "state/parm.h"

namespace kavo {

// Coefficients c1, c2 of the S-curve y = x / (x + exp(c1 - c2 x)) through the points
// (x3, x1) and (x4, x2). The arithmetic is not guarded: callers whose points could make it
// undefined check the results themselves.
void ascrv(float x1, float x2, float x3, float x4, float& c1, float& c2) {
  const float t1 = std::log(x3 / x1 - x3);
  const float t2 = std::log(x4 / x2 - x4);
  c2 = (t1 - t2) / (x4 - x3);
  c1 = t1 + c2 * x3;
}

// From the moisture condition II curve number cnn of HRU j: the dry (I) and wet (III) curve
// numbers, the retention parameter smx [mm] at condition I, the shape coefficients wrt of the
// retention / soil-water curve and the starting plant-ET retention index sci [mm].
void curno(float cnn, int32_t j) {
  const float c2 = 100.0f - cnn;
  parm.cn1(j) = std::max(cnn - 20.0f * c2 / (c2 + std::exp(2.533f - 0.0636f * c2)), 0.4f * cnn);
  parm.cn3(j) = cnn * std::exp(0.006729f * c2);

  // -- retention parameters at conditions I and III [mm]
  parm.smx(j) = 254.0f * (100.0f / parm.cn1(j) - 1.0f);
  const float s3 = 254.0f * (100.0f / parm.cn3(j) - 1.0f);

  // -- retention equals s3 at field capacity and 2.54 mm at saturation
  ascrv(1.0f - s3 / parm.smx(j), 1.0f - 2.54f / parm.smx(j), parm.sol_sumfc(j), parm.sol_sumul(j),
        parm.wrt(1, j), parm.wrt(2, j));

  parm.sci(j) = 0.9f * parm.smx(j);
}

}  // namespace kavo
