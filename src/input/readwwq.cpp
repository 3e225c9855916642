// Basin water-quality file: constants of the in-stream algae, nutrient and oxygen model
// (unit 101, opened by readbsn).
#include <string>

#include "common/read.h"
#include "common/text.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

namespace {

// A real constant of the file: where it is stored, its name for messages, its default (taken
// when it is read as 0 or below) and, for a fraction, the most it can be (0: no bound).
struct Constant {
  float* v;
  const char* what;
  float def;
  float most;
};

const Constant kConstants[] = {
    {&parm.ai0, "the ratio of chlorophyll-a to algal biomass AI0", 50.0f, 0.0f},
    {&parm.ai1, "the fraction of algal biomass that is nitrogen AI1", 0.08f, 1.0f},
    {&parm.ai2, "the fraction of algal biomass that is phosphorus AI2", 0.015f, 1.0f},
    {&parm.ai3, "the oxygen produced per unit of algal growth AI3", 1.6f, 0.0f},
    {&parm.ai4, "the oxygen taken up per unit of algal respiration AI4", 2.0f, 0.0f},
    {&parm.ai5, "the oxygen taken up per unit of ammonia oxidised AI5", 3.5f, 0.0f},
    {&parm.ai6, "the oxygen taken up per unit of nitrite oxidised AI6", 1.07f, 0.0f},
    {&parm.mumax, "the maximum algal growth rate MUMAX [1/day]", 2.0f, 0.0f},
    {&parm.rhoq, "the algal respiration rate RHOQ [1/day]", 0.3f, 0.0f},
    {&parm.tfact, "the photosynthetically active fraction of solar radiation TFACT", 0.3f, 1.0f},
    {&parm.k_l, "the light half-saturation coefficient K_L [kJ/(m2 min)]", 0.75f, 0.0f},
    {&parm.k_n, "the nitrogen half-saturation constant K_N [mg N/L]", 0.02f, 0.0f},
    {&parm.k_p, "the phosphorus half-saturation constant K_P [mg P/L]", 0.025f, 0.0f},
    {&parm.lambda0, "the non-algal light extinction coefficient LAMBDA0 [1/m]", 1.0f, 0.0f},
    {&parm.lambda1, "the linear algal self-shading coefficient LAMBDA1", 0.03f, 0.0f},
    {&parm.lambda2, "the non-linear algal self-shading coefficient LAMBDA2", 0.054f, 0.0f},
    {&parm.p_n, "the algal preference factor for ammonia P_N", 0.5f, 1.0f},
    {&parm.chla_subco, "the subbasin chlorophyll-a coefficient CHLA_SUBCO", 1.0f, 0.0f},
};

// Reads lines 1 to 21; the end of the file ends the reading quietly and the values not read
// keep their start values. Each value is checked on its line: a negative value, which takes
// the default, is warned; a fraction above its whole is refused.
void read_values() {
  reader::OptionalTail tail(kWwqUnit);
  tail.heading();
  if (tail.values(parm.lao) && parm.lao != 0 && parm.lao != 2)
    reader::warn_value(kWwqUnit, parm.lao, "the light averaging option LAO",
                       "is not 2: taken as 2, the only option");
  if (tail.values(parm.igropt)) {
    if (parm.igropt < 0)
      reader::warn_value(kWwqUnit, parm.igropt, "the algal growth rate option IGROPT",
                         "is negative: taken as 2 (limiting nutrient)");
    else if (parm.igropt > 3)
      reader::warn_value(kWwqUnit, parm.igropt, "the algal growth rate option IGROPT",
                         "is not one of 1 to 3: the algae do not grow");
  }
  for (const Constant& c : kConstants) {
    if (!tail.values(*c.v)) continue;
    reader::warn_negative(kWwqUnit, *c.v, c.what, show(c.def));
    if (c.most > 0.0f && *c.v > c.most)
      reader::reject(kWwqUnit, *c.v, std::string(c.what) + " of at most " + show(c.most));
  }
}

}  // namespace

// Reads the basin water-quality file, applies its defaults, converts the light constant to
// MJ/(m2 h) and, with hourly routing, turns the daily algal rates into hourly ones.
void readwwq() {
  read_values();

  if (parm.igropt < 1) parm.igropt = 2;
  for (const Constant& c : kConstants)
    if (*c.v <= 0.0f) *c.v = c.def;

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
