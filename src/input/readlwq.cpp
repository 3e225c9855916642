// Lake water-quality file of a reservoir: nutrient settling rates of the two settling seasons,
// chlorophyll-a and water-clarity coefficients, initial nutrient concentrations of the stored
// water and the constants of the lake pesticide balance; and the defaults of the lake
// coefficients that every reservoir gets.
#include <cmath>
#include <string>

#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

namespace {

// A lake coefficient at or below 1e-6 takes its default.
void lake_default(Array<float, 1>& v, int32_t i, float def) {
  if (v(i) <= 1.0e-6f) v(i) = def;
}

}  // namespace

// Reads the lake water-quality file of reservoir i (open on unit 106), after the reservoir
// file: every line is optional and an unreadable value keeps its previous content. Turns the
// settling rates into [m/day] and the initial concentrations into masses of the reservoir's
// initial volume and surface area.
void readlwq() {
  const int32_t i = parm.i;

  // -- the reservoir number indexes every reservoir array
  reader::check_command_number(kLwqUnit, i, parm.res_vol.extent(1), "reservoir",
                               "the reservoir commands");

  // 1. initial concentrations of the stored water [mg/L]
  float orgpi = 0.0f, solpi = 0.0f, orgni = 0.0f, no3i = 0.0f, nh3i = 0.0f, no2i = 0.0f;

  // 2. the lines in order, up to the end of the file
  reader::OptionalTail f(kLwqUnit, ReadMode::tolerant);
  f.heading(2);
  f.values(parm.ires1(i));
  f.values(parm.ires2(i));
  f.values(parm.psetlr(1, i));
  f.values(parm.psetlr(2, i));
  f.values(parm.nsetlr(1, i));
  f.values(parm.nsetlr(2, i));
  f.values(parm.chlar(i));
  f.values(parm.seccir(i));
  f.values(orgpi);
  f.values(solpi);
  f.values(orgni);
  f.values(no3i);
  f.values(nh3i);
  f.values(no2i);
  f.heading();
  f.values(parm.lkpst_conc(i));
  f.values(parm.lkpst_rea(i));
  f.values(parm.lkpst_vol(i));
  f.values(parm.lkpst_koc(i));
  f.values(parm.lkpst_stl(i));
  f.values(parm.lkpst_rsp(i));
  f.values(parm.lkpst_mix(i));
  f.values(parm.lkspst_conc(i));
  f.values(parm.lkspst_rea(i));
  f.values(parm.lkspst_bry(i));
  f.values(parm.lkspst_act(i));

  // 3. settling rates [m/year] -> [m/day]
  parm.psetlr(1, i) = parm.psetlr(1, i) / 365.0f;
  parm.psetlr(2, i) = parm.psetlr(2, i) / 365.0f;
  parm.nsetlr(1, i) = parm.nsetlr(1, i) / 365.0f;
  parm.nsetlr(2, i) = parm.nsetlr(2, i) / 365.0f;

  // initial nutrients [kg] = concentration [mg/L] x volume [m3] / 1000
  const float vol = parm.res_vol(i);
  parm.res_orgp(i) = orgpi * vol / 1000.0f;
  parm.res_solp(i) = solpi * vol / 1000.0f;
  parm.res_orgn(i) = orgni * vol / 1000.0f;
  parm.res_no3(i) = no3i * vol / 1000.0f;
  parm.res_nh3(i) = nh3i * vol / 1000.0f;
  parm.res_no2(i) = no2i * vol / 1000.0f;

  // initial pesticide [mg]: in the water, concentration [mg/m3] x volume [m3]; in the active
  // bed layer, concentration x depth [m] x surface area at the initial volume [ha -> m2]
  parm.lkpst_mass(i) = parm.lkpst_conc(i) * vol;
  parm.lkspst_mass(i) = parm.lkspst_conc(i) * parm.lkspst_act(i) *
                        (parm.br1(i) * std::pow(vol, parm.br2(i))) * 10000.0f;

  // 4.
  units().close(kLwqUnit);
}

// Gives every lake coefficient of reservoir i still at or below 1e-6 its default, whether or
// not a lake water-quality file was read. It runs after the initial masses are formed.
void lwqdef() {
  const int32_t i = parm.i;
  if (i < 1 || i > parm.chlar.extent(1))
    throw InputError(
        "reservoir number " + std::to_string(i) + " of a reservoir command is outside 1 to " +
        std::to_string(parm.chlar.extent(1)) + ", the reservoir commands counted at start-up");
  lake_default(parm.chlar, i, 1.0f);
  lake_default(parm.seccir, i, 1.0f);
  lake_default(parm.lkpst_conc, i, 0.0f);    // [mg/m3]
  lake_default(parm.lkpst_rea, i, 0.007f);   // [1/day]
  lake_default(parm.lkpst_vol, i, 0.01f);    // [m/day]
  lake_default(parm.lkpst_koc, i, 0.0f);     // [m3/g]
  lake_default(parm.lkpst_stl, i, 1.0f);     // [m/day]
  lake_default(parm.lkpst_rsp, i, 0.002f);   // [m/day]
  lake_default(parm.lkpst_mix, i, 0.001f);   // [m/day]
  lake_default(parm.lkspst_conc, i, 0.0f);   // [mg/m3]
  lake_default(parm.lkspst_rea, i, 0.05f);   // [1/day]
  lake_default(parm.lkspst_bry, i, 0.002f);  // [m/day]
  lake_default(parm.lkspst_act, i, 0.03f);   // [m]
}

}  // namespace kavo
