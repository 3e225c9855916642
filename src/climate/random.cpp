#include "climate/climate.h"

namespace kavo {

// Uniform deviate (still to come).
float aunif(int32_t& x1) { (void)x1; return 0.0f; }

// Normal deviate (still to come).
float dstn1(float& rn1, float& rn2) { (void)rn1; (void)rn2; return 0.0f; }

// Triangular deviate (still to come).
float atri(float& at1, float& at2, float& at3, int32_t& at4i) { (void)at1; (void)at2; (void)at3; (void)at4i; return 0.0f; }

// Generator seeds (still to come).
void gcycl() {}

}  // namespace kavo
