#include "input/input.h"

namespace kavo {

// Curve-number parameters from a curve number (still to come).
void curno(float cnn, int32_t j) { (void)cnn; (void)j; }

// S-curve coefficients through two points (still to come).
void ascrv(float x1, float x2, float x3, float x4, float& c1, float& c2) { (void)x1; (void)x2; (void)x3; (void)x4; c1 = 0.0f; c2 = 0.0f; }

}  // namespace kavo
