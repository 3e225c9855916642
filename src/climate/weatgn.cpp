#include "climate/climate.h"

namespace kavo {

// Weather generator (still to come).
void weatgn(int32_t j) { (void)j; }

// Temperature generator (still to come).
void tgen(int32_t j) { (void)j; }

// Cloud cover generator (still to come).
void clgen(int32_t j) { (void)j; }

// Solar radiation generator (still to come).
void slrgen(int32_t j) { (void)j; }

// Humidity generator (still to come).
void rhgen(int32_t j) { (void)j; }

// Wind generator (still to come).
void wndgen(int32_t j) { (void)j; }

}  // namespace kavo
