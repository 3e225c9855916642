// Lake water-quality file of a reservoir: nutrient settling rates of the two settling seasons,
// chlorophyll-a and water-clarity coefficients, initial nutrient concentrations of the stored
// water and the constants of the lake pesticide balance; and the defaults of the lake
// coefficients that every reservoir gets.
#include <cmath>
#include <string>
#include <utility>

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

  // 2. the lines in order, up to the end of the file; each value is checked on its line
  reader::OptionalTail f(kLwqUnit, ReadMode::tolerant);
  f.heading(2);
  // the mid-year settling season: months ires1 to ires2, 0 when not given
  if (f.values(parm.ires1(i)))
    reader::check_range(kLwqUnit, parm.ires1(i), 0, 12,
                        "a first month of the mid-year settling season IRES1");
  if (f.values(parm.ires2(i))) {
    reader::check_range(kLwqUnit, parm.ires2(i), 0, 12,
                        "a last month of the mid-year settling season IRES2");
    if (parm.ires1(i) > parm.ires2(i))
      reader::warn_value(kLwqUnit, parm.ires2(i), "the last settling month IRES2",
                         "is before the first, " + std::to_string(parm.ires1(i)) +
                             ": no month belongs to the mid-year season and the rates of the "
                             "rest of the year apply all year");
  }
  // settling rates [m/year] and initial concentrations [mg/L] have no default: never negative
  const std::pair<float*, const char*> settling[] = {
      {&parm.psetlr(1, i), "a mid-year phosphorus settling rate PSETLR1 [m/year]"},
      {&parm.psetlr(2, i), "a phosphorus settling rate PSETLR2 [m/year]"},
      {&parm.nsetlr(1, i), "a mid-year nitrogen settling rate NSETLR1 [m/year]"},
      {&parm.nsetlr(2, i), "a nitrogen settling rate NSETLR2 [m/year]"}};
  for (const auto& [v, what] : settling)
    if (f.values(*v)) reader::check_not_negative(kLwqUnit, *v, what);
  if (f.values(parm.chlar(i)))
    reader::warn_negative(kLwqUnit, parm.chlar(i), "the chlorophyll-a coefficient CHLAR", "1");
  if (f.values(parm.seccir(i)))
    reader::warn_negative(kLwqUnit, parm.seccir(i), "the water-clarity coefficient SECCIR", "1");
  const std::pair<float*, const char*> initial[] = {
      {&orgpi, "an initial organic P concentration [mg/L]"},
      {&solpi, "an initial soluble P concentration [mg/L]"},
      {&orgni, "an initial organic N concentration [mg/L]"},
      {&no3i, "an initial nitrate N concentration [mg/L]"},
      {&nh3i, "an initial ammonia N concentration [mg/L]"},
      {&no2i, "an initial nitrite N concentration [mg/L]"}};
  for (const auto& [v, what] : initial)
    if (f.values(*v)) reader::check_not_negative(kLwqUnit, *v, what);
  f.heading();
  // pesticide constants: a value at or below 1e-6 takes its default in lwqdef; a negative
  // initial concentration, which would form a negative mass below, is taken as 0 at once
  const struct {
    float* v;
    const char* what;
    const char* becomes;
  } pesticide[] = {
      {&parm.lkpst_conc(i), "the initial lake pesticide concentration LKPST_CONC [mg/m3]", "0"},
      {&parm.lkpst_rea(i), "the lake pesticide reaction rate LKPST_REA [1/day]", "0.007"},
      {&parm.lkpst_vol(i), "the pesticide volatilisation coefficient LKPST_VOL [m/day]", "0.01"},
      {&parm.lkpst_koc(i), "the pesticide partition coefficient LKPST_KOC [m3/g]", "0"},
      {&parm.lkpst_stl(i), "the settling velocity of sorbed pesticide LKPST_STL [m/day]", "1"},
      {&parm.lkpst_rsp(i), "the pesticide resuspension velocity LKPST_RSP [m/day]", "0.002"},
      {&parm.lkpst_mix(i), "the pesticide mixing velocity LKPST_MIX [m/day]", "0.001"},
      {&parm.lkspst_conc(i), "the initial bed-sediment pesticide concentration LKSPST_CONC [mg/m3]",
       "0"},
      {&parm.lkspst_rea(i), "the bed-sediment pesticide reaction rate LKSPST_REA [1/day]", "0.05"},
      {&parm.lkspst_bry(i), "the pesticide burial velocity LKSPST_BRY [m/day]", "0.002"},
      {&parm.lkspst_act(i), "the depth of the active bed-sediment layer LKSPST_ACT [m]", "0.03"},
  };
  for (const auto& p : pesticide)
    if (f.values(*p.v)) reader::warn_negative(kLwqUnit, *p.v, p.what, p.becomes);
  for (float* conc : {&parm.lkpst_conc(i), &parm.lkspst_conc(i)})
    if (*conc < 0.0f) *conc = 0.0f;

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
  // The active layer is taken with its depth after the default (0.03 m for a depth at or
  // below 1e-6, set by lwqdef): a concentration given without a depth fills the layer the
  // lake then has, instead of leaving the bed without pesticide.
  const float act = parm.lkspst_act(i) <= 1.0e-6f ? 0.03f : parm.lkspst_act(i);
  parm.lkspst_mass(i) =
      parm.lkspst_conc(i) * act * (parm.br1(i) * std::pow(vol, parm.br2(i))) * 10000.0f;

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
