// Channel travel-time coefficients: the trapezoidal section of a reach's main channel and its
// flow, velocity, wave celerity and storage time at bankfull and at a tenth of bankfull depth.
#include <cmath>

#include "helpers/helpers.h"
#include "input/input.h"
#include "state/parm.h"

namespace kavo {

// Side slope chside(k) and the 13 coefficients phi(:, k) of reach k from its bankfull width
// and depth [m], slope [m/m], roughness and length [km]. The reach reader keeps width and
// depth above 0, so the section always has a positive hydraulic radius.
void ttcoef(int32_t k) {
  // 1. every coefficient starts from 0 (rows 2 to 4 stay 0)
  for (int32_t row = 1; row <= 13; ++row) parm.phi(row, k) = 0.0f;

  const float w = parm.ch_w(2, k);  // bankfull width [m]
  const float d = parm.ch_d(k);     // bankfull depth [m]
  const float n = parm.ch_n(2, k);  // Manning roughness
  const float s = parm.ch_s(2, k);  // slope [m/m]
  const float l = parm.ch_l2(k);    // length [km]

  // 2. banks of 2 horizontal to 1 vertical, unless the bottom would vanish: then the bottom
  // takes half the top width and the banks meet the top at depth d
  float z = 2.0f;
  float b = w - 2.0f * z * d;  // bottom width [m]
  if (b <= 0.0f) {
    b = 0.5f * w;
    z = (w - b) / (2.0f * d);
  }
  parm.chside(k) = z;

  // 3. bottom width and bankfull depth
  parm.phi(6, k) = b;
  parm.phi(7, k) = d;

  // 4. bankfull section: area [m2], wetted perimeter [m], hydraulic radius [m]
  const float a = (b + z * d) * d;
  const float p = b + 2.0f * d * std::sqrt(z * z + 1.0f);
  const float r = a / p;
  parm.phi(1, k) = a;

  // 5. flow at bankfull depth [m3/s]
  parm.phi(5, k) = qman(a, r, n, s);

  // 6. velocity [m/s], celerity [m/s] and storage time [h] at bankfull depth
  parm.phi(8, k) = qman(1.0f, r, n, s);
  parm.phi(9, k) = parm.phi(8, k) * 5.0f / 3.0f;
  parm.phi(10, k) = l / parm.phi(9, k) / 3.6f;

  // 7. section at a tenth of bankfull depth, same bottom and banks
  const float d1 = 0.1f * d;
  const float a1 = (b + z * d1) * d1;
  const float p1 = b + 2.0f * d1 * std::sqrt(z * z + 1.0f);
  const float r1 = a1 / p1;

  // 8. velocity, celerity and storage time at a tenth of bankfull depth
  parm.phi(11, k) = qman(1.0f, r1, n, s);
  parm.phi(12, k) = parm.phi(11, k) * 5.0f / 3.0f;
  parm.phi(13, k) = l / parm.phi(12, k) / 3.6f;
}

}  // namespace kavo
