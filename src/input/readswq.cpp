// Stream water-quality file: the in-stream rate constants of algae, nitrogen, phosphorus,
// carbonaceous oxygen demand and dissolved oxygen of one reach, and the constants of the routed
// pesticide in the reach water and its bed sediment.
#include <string>

#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

namespace {

// A rate constant read as <= 0 takes its default.
void rate_default(float& v, float def) {
  if (v <= 0.0f) v = def;
}

// A pesticide constant read at or below 1e-6 takes its default.
void pesticide_default(float& v, float def) {
  if (v <= 1.0e-6f) v = def;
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
  f.values(parm.rs1(i));
  f.values(parm.rs2(i));
  f.values(parm.rs3(i));
  f.values(parm.rs4(i));
  f.values(parm.rs5(i));
  f.values(parm.rs6(i));
  f.values(parm.rs7(i));
  f.values(parm.rk1(i));
  f.values(parm.rk2(i));
  f.values(parm.rk3(i));
  f.values(parm.rk4(i));
  f.values(parm.rk5(i));
  f.values(parm.rk6(i));
  f.values(parm.bc1(i));
  f.values(parm.bc2(i));
  f.values(parm.bc3(i));
  f.values(parm.bc4(i));
  f.heading();
  f.values(parm.chpst_rea(i));
  f.values(parm.chpst_vol(i));
  f.values(parm.chpst_koc(i));
  f.values(parm.chpst_stl(i));
  f.values(parm.chpst_rsp(i));
  f.values(parm.chpst_mix(i));
  f.values(parm.sedpst_conc(i));
  f.values(parm.sedpst_rea(i));
  f.values(parm.sedpst_bry(i));
  f.values(parm.sedpst_act(i));

  // 2. defaults of the rate constants (rk3 has none) and of the pesticide constants
  rate_default(parm.rs1(i), 1.0f);   // [m/day]
  rate_default(parm.rs2(i), 0.05f);  // [mg P/m2/day]
  rate_default(parm.rs3(i), 0.5f);   // [mg N/m2/day]
  rate_default(parm.rs4(i), 0.05f);  // [1/day]
  rate_default(parm.rs5(i), 0.05f);  // [1/day]
  rate_default(parm.rs6(i), 2.5f);
  rate_default(parm.rs7(i), 2.5f);
  rate_default(parm.rk1(i), 1.71f);  // [1/day]
  rate_default(parm.rk2(i), 50.0f);  // [1/day]
  rate_default(parm.rk4(i), 2.0f);   // [mg O2/m2/day]
  rate_default(parm.rk5(i), 2.0f);
  rate_default(parm.rk6(i), 1.71f);
  rate_default(parm.bc1(i), 0.55f);               // [1/day]
  rate_default(parm.bc2(i), 1.1f);                // [1/day]
  rate_default(parm.bc3(i), 0.21f);               // [1/day]
  rate_default(parm.bc4(i), 0.35f);               // [1/day]
  pesticide_default(parm.chpst_rea(i), 0.007f);   // [1/day]
  pesticide_default(parm.chpst_vol(i), 0.01f);    // [m/day]
  pesticide_default(parm.chpst_koc(i), 0.0f);     // [m3/g]
  pesticide_default(parm.chpst_stl(i), 1.0f);     // [m/day]
  pesticide_default(parm.chpst_rsp(i), 0.002f);   // [m/day]
  pesticide_default(parm.chpst_mix(i), 0.001f);   // [m/day]
  pesticide_default(parm.sedpst_conc(i), 0.0f);   // [mg/m3]
  pesticide_default(parm.sedpst_rea(i), 0.05f);   // [1/day]
  pesticide_default(parm.sedpst_bry(i), 0.002f);  // [m/day]
  pesticide_default(parm.sedpst_act(i), 0.03f);   // [m]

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
