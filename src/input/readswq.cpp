// Stream water-quality file: the in-stream rate constants of algae, nitrogen, phosphorus,
// carbonaceous oxygen demand and dissolved oxygen of one reach, and the constants of the routed
// pesticide in the reach water and its bed sediment.
#include <string>

#include "common/text.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

namespace {

// One constant of the file: where it is stored, its name for messages and its default.
struct Constant {
  Array<float, 1>* v;
  const char* what;
  float def;
};

// The rate constants of lines 3 to 19 (rk3 apart: it has no default), each taking its default
// when read as <= 0.
const Constant kRates[] = {
    {&parm.rs1, "the local algal settling rate RS1 [m/day]", 1.0f},
    {&parm.rs2, "the benthic source rate of dissolved P RS2 [mg/m2/day]", 0.05f},
    {&parm.rs3, "the benthic source rate of ammonium N RS3 [mg/m2/day]", 0.5f},
    {&parm.rs4, "the organic N settling rate RS4 [1/day]", 0.05f},
    {&parm.rs5, "the organic P settling rate RS5 [1/day]", 0.05f},
    {&parm.rs6, "the rate constant RS6", 2.5f},
    {&parm.rs7, "the rate constant RS7", 2.5f},
    {&parm.rk1, "the CBOD deoxygenation rate RK1 [1/day]", 1.71f},
    {&parm.rk2, "the reaeration rate RK2 [1/day]", 50.0f},
    {&parm.rk3, "", 0.0f},  // no default
    {&parm.rk4, "the sediment oxygen demand rate RK4 [mg O2/m2/day]", 2.0f},
    {&parm.rk5, "the rate constant RK5", 2.0f},
    {&parm.rk6, "the rate constant RK6", 1.71f},
    {&parm.bc1, "the ammonium to nitrite oxidation rate BC1 [1/day]", 0.55f},
    {&parm.bc2, "the nitrite to nitrate oxidation rate BC2 [1/day]", 1.1f},
    {&parm.bc3, "the organic N hydrolysis rate BC3 [1/day]", 0.21f},
    {&parm.bc4, "the organic P mineralisation rate BC4 [1/day]", 0.35f},
};

// The pesticide constants of lines 21 to 30, each taking its default when read at or below
// 1e-6.
const Constant kPesticide[] = {
    {&parm.chpst_rea, "the pesticide reaction rate CHPST_REA [1/day]", 0.007f},
    {&parm.chpst_vol, "the pesticide volatilisation coefficient CHPST_VOL [m/day]", 0.01f},
    {&parm.chpst_koc, "the pesticide partition coefficient CHPST_KOC [m3/g]", 0.0f},
    {&parm.chpst_stl, "the settling velocity of sorbed pesticide CHPST_STL [m/day]", 1.0f},
    {&parm.chpst_rsp, "the pesticide resuspension velocity CHPST_RSP [m/day]", 0.002f},
    {&parm.chpst_mix, "the pesticide mixing velocity CHPST_MIX [m/day]", 0.001f},
    {&parm.sedpst_conc, "the initial bed-sediment pesticide concentration SEDPST_CONC [mg/m3]",
     0.0f},
    {&parm.sedpst_rea, "the bed-sediment pesticide reaction rate SEDPST_REA [1/day]", 0.05f},
    {&parm.sedpst_bry, "the pesticide burial velocity SEDPST_BRY [m/day]", 0.002f},
    {&parm.sedpst_act, "the depth of the active bed-sediment layer SEDPST_ACT [m]", 0.03f},
};

// Reads constant c of reach i from the next line; a negative value, which takes the default,
// is warned naming the line.
void read_constant(reader::OptionalTail& f, const Constant& c, int32_t i) {
  if (f.values((*c.v)(i))) reader::warn_negative(kSwqUnit, (*c.v)(i), c.what, show(c.def));
}

}  // namespace

// Reads the stream water-quality file of reach i (open on unit 104, possibly empty): every
// line is optional and an unreadable value keeps its previous content. Applies the defaults
// and, with hourly routing (ievent > 2), turns the daily rates of the in-stream processes into
// hourly ones.
void readswq() {
  const int32_t i = parm.i;

  // -- the reach number indexes every reach array
  reader::check_command_number(kSwqUnit, i, parm.rs1.extent(1), "reach", "the reaches");

  // 1. lines 1 to 30 in order, up to the end of the file
  reader::OptionalTail f(kSwqUnit, ReadMode::tolerant);
  f.heading(2);
  for (const Constant& c : kRates) {
    if (c.v != &parm.rk3) {
      read_constant(f, c, i);
    } else if (f.values(parm.rk3(i))) {
      // a negative settling loss would make oxygen demand out of nothing
      reader::check_not_negative(kSwqUnit, parm.rk3(i), "a CBOD settling loss rate RK3 [1/day]");
    }
  }
  f.heading();
  for (const Constant& c : kPesticide) read_constant(f, c, i);

  // 2. defaults of the rate constants (value <= 0; rk3 has none) and of the pesticide
  // constants (value <= 1e-6)
  for (const Constant& c : kRates) {
    if (c.v != &parm.rk3 && (*c.v)(i) <= 0.0f) (*c.v)(i) = c.def;
  }
  for (const Constant& c : kPesticide) {
    if ((*c.v)(i) <= 1.0e-6f) (*c.v)(i) = c.def;
  }

  // 3. hourly routing works with rates per hour; rs6, rs7, rk5, rk6 and the pesticide
  // constants stay per day
  if (parm.ievent > 2) {
    for (Array<float, 1>* rate :
         {&parm.rs1, &parm.rs2, &parm.rs3, &parm.rs4, &parm.rs5, &parm.rk1, &parm.rk2, &parm.rk3,
          &parm.rk4, &parm.bc1, &parm.bc2, &parm.bc3, &parm.bc4})
      (*rate)(i) = (*rate)(i) / 24.0f;
  }

  // 4.
  units().close(kSwqUnit);
}

}  // namespace kavo
