// Reservoir water and sediment balance: surface area, rain on the surface, evaporation,
// seepage, the outflow by the reservoir's outflow method within the month's limits, the
// month's withdrawal with its returned part, and settling of the suspended sediment towards
// its equilibrium concentration.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/error.h"
#include "common/read.h"
#include "common/units.h"
#include "helpers/units.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Target storage of method 2 for the month [m3]: the month's own target, or by season the
// emergency volume (months strictly between iflod1r and iflod2r, wrapping over the year end
// when iflod1r is not below iflod2r), else a target that rises from the principal towards the
// emergency volume as the subbasin's soils dry.
float target_storage(int32_t j, int32_t s, int32_t mo) {
  const float t = parm.starg(mo, j);
  if (t > 0.0f) return t;
  const int32_t m1 = parm.iflod1r(j), m2 = parm.iflod2r(j);
  const bool flood = m1 < m2 ? (mo > m1 && mo < m2) : (mo > m1 || mo < m2);
  if (flood) return parm.res_evol(j);
  // a subbasin without field capacity counts as wet: its soils have nothing left to dry
  const float wet =
      parm.sub_sumfc(s) > 0.0f ? std::min(parm.sub_sw(s) / parm.sub_sumfc(s), 1.0f) : 1.0f;
  return parm.res_pvol(j) + 0.5f * (1.0f - wet) * (parm.res_evol(j) - parm.res_pvol(j));
}

// Method 3: the day's mean outflow [m3/s] from the next record of the reservoir's daily
// outflow file. A file that ends, or a record that is not a number, stops the run naming the
// file, its line, the reservoir and the day.
float measured_daily_outflow(int32_t j) {
  const int unit = resout_unit(j);
  auto what = [j] {
    return "the measured outflow [m3/s] of reservoir " + std::to_string(j) + " for day " +
           std::to_string(parm.iida) + " of " + std::to_string(parm.iyr);
  };
  float q = 0.0f;
  bool ok = false;
  try {
    FixedRead r(unit, "(F8.2)", ReadMode::optional);
    r >> q;
    ok = r.ok();
  } catch (const InputError& e) {
    if (e.file().empty()) throw;
    throw InputError(e.file(), e.line(), e.found(), e.expected() + " (" + what() + ")");
  }
  if (!ok)
    throw InputError(units().file_name(unit), units().line_number(unit) + 1, "end of file", what());
  return q;
}

}  // namespace

void res() {
  const int32_t j = parm.inum1;
  const int32_t s = parm.res_sub(j);
  const int32_t mo = parm.i_mo;
  const float v0 = parm.res_vol(j);  // [m3]
  const float c0 = parm.res_sed(j);  // [t/m3]

  // 1. surface area at the start of the day [ha]
  const float a0 = parm.br1(j) * std::pow(v0, parm.br2(j));

  // 2. evaporation, seepage and rain on the surface [m3]
  parm.resev = 10.0f * parm.evrsv(j) * parm.pet_day * a0;
  parm.ressep = parm.res_k(j) * a0 * 240.0f;
  parm.respcp = parm.sub_subp(s) * a0 * 10.0f;

  // 3. water before the outflow [m3]
  const float v = parm.respcp + parm.resflwi - parm.resev - parm.ressep + v0;

  // 4. outflow by the outflow method [m3]
  float q = 0.0f;
  switch (parm.iresco(j)) {
    case 0: {  // uncontrolled principal and emergency spillways
      const float pvol = parm.res_pvol(j), evol = parm.res_evol(j);
      if (v > pvol) {
        if (v > evol)
          q = (v - evol) + std::min(evol - pvol, parm.res_rr(j));
        else
          q = std::min(v - pvol, parm.res_rr(j));
      }
      break;
    }
    case 1:  // measured average daily outflow of the month
      q = parm.res_out(j, mo, parm.curyr);
      break;
    case 2: {  // release towards the month's target storage
      const float t = target_storage(j, s, mo);
      if (v > t) q = (v - t) / static_cast<float>(parm.ndtargr(j));
      break;
    }
    case 3:  // measured daily outflow
      q = measured_daily_outflow(j) * 86400.0f;
      break;
    default:
      break;
  }

  // 5. an empty reservoir: a small remainder joins the seepage, a shortfall is taken from the
  // seepage first and then from the evaporation
  if (v < 0.001f) {
    parm.res_vol(j) = 0.0f;
    const float d = v + parm.ressep;
    if (d < 0.0f) {
      parm.resev = parm.resev + d;
      parm.ressep = 0.0f;
    } else {
      parm.ressep = d;
    }
    parm.res_sed(j) = 0.0f;
    parm.resflwo = 0.0f;
    parm.ressa = 0.0f;
    return;
  }

  // 6. sediment mixed into the water [t/m3]
  float c = std::max(0.0f, (c0 * v0 + parm.ressedi) / v);

  // 7. the month's outflow limits; never more than the water there is
  q = std::max(parm.oflowmn(mo, j), q);
  if (q > parm.oflowmx(mo, j) && parm.oflowmx(mo, j) > 0.0f) q = parm.oflowmx(mo, j);
  if (v - q < 0.0f) q = v;

  // 8. the month's withdrawal [m3], at most what is left
  const float v1 = std::max(0.0f, v - q);
  float w = parm.wuresn(mo, j);
  if (v1 - w < 0.0f) {
    w = v1;
    parm.res_vol(j) = 0.0f;
  } else {
    parm.res_vol(j) = v1 - w;
  }

  // 9. the returned part of the withdrawal leaves with the outflow
  parm.resflwo = q + w * parm.wurtnf(j);

  // 10. settling of the concentration above equilibrium; what neither leaves nor stays
  // suspended has settled [t] (withdrawn water carries no sediment)
  if (c > parm.res_nsed(j)) c = (c - parm.res_nsed(j)) * parm.sed_stlr(j) + parm.res_nsed(j);
  parm.res_sed(j) = c;
  parm.ressedo = parm.resflwo * c;
  parm.ressedc = parm.ressedi - parm.ressedo - c * parm.res_vol(j) + c0 * v0;

  // 11. surface area at the end of the day [ha]
  parm.ressa = parm.res_vol(j) > 0.0f ? parm.br1(j) * std::pow(parm.res_vol(j), parm.br2(j)) : 0.0f;
}

}  // namespace kavo
