// Basin water-quality file: constants of the in-stream algae, nutrient and oxygen model
// (unit 101, opened by readbsn).
#include <string>

#include "common/read.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Reads lines 1 to 21; the end of the file ends the reading quietly and the values not read
// keep their start values.
void read_values() {
  reader::OptionalTail tail(kWwqUnit);
  tail.heading();
  tail.values(parm.lao);
  tail.values(parm.igropt);
  float* const reals[] = {&parm.ai0,     &parm.ai1, &parm.ai2,       &parm.ai3,     &parm.ai4,
                          &parm.ai5,     &parm.ai6, &parm.mumax,     &parm.rhoq,    &parm.tfact,
                          &parm.k_l,     &parm.k_n, &parm.k_p,       &parm.lambda0, &parm.lambda1,
                          &parm.lambda2, &parm.p_n, &parm.chla_subco};
  for (float* v : reals) tail.values(*v);
}

void floor_default(float& v, float dflt) {
  if (v <= 0.0f) v = dflt;
}

}  // namespace

// Reads the basin water-quality file, applies its defaults, converts the light constant to
// MJ/(m2 h) and, with hourly routing, turns the daily algal rates into hourly ones.
void readwwq() {
  read_values();

  if (parm.igropt < 1) parm.igropt = 2;
  floor_default(parm.ai0, 50.0f);
  floor_default(parm.ai1, 0.08f);
  floor_default(parm.ai2, 0.015f);
  floor_default(parm.ai3, 1.6f);
  floor_default(parm.ai4, 2.0f);
  floor_default(parm.ai5, 3.5f);
  floor_default(parm.ai6, 1.07f);
  floor_default(parm.mumax, 2.0f);
  floor_default(parm.rhoq, 0.3f);
  floor_default(parm.tfact, 0.3f);
  floor_default(parm.k_l, 0.75f);
  floor_default(parm.k_n, 0.02f);
  floor_default(parm.k_p, 0.025f);
  floor_default(parm.lambda0, 1.0f);
  floor_default(parm.lambda1, 0.03f);
  floor_default(parm.lambda2, 0.054f);
  floor_default(parm.p_n, 0.5f);
  floor_default(parm.chla_subco, 1.0f);

  // -- light half-saturation: kJ/(m2 min) to MJ/(m2 h)
  parm.k_l = parm.k_l * 0.001f * 60.0f;

  parm.lao = 2;

  // -- hourly routing: growth and respiration rates per hour [1/h]
  if (parm.ievent == 3) {
    parm.mumax = parm.mumax / 24.0f;
    parm.rhoq = parm.rhoq / 24.0f;
  }

  units().close(kWwqUnit);
}

}  // namespace kavo
