// A one-HRU land state for the tests of the HRU processes: HRU 1 in subbasin 1, plant 1 in crop
// slot 1 of rotation year 1, fixed starting seeds, a mild day without snow or frozen soil.
#pragma once

#include <cstdint>

#include "helpers/helpers.h"
#include "land/hru_setup.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo::test {

// Fresh model state for HRU 1 with `mstep` sub-daily elements; idt 0 gives a daily run.
inline void land_hru(int32_t idt = 0) {
  Counts c;
  c.mstep = idt > 0 ? 1440 / idt + 1 : 2;
  c.mlyr = 5;
  one_hru(c);
  parm.idt = idt;
  parm.nstep = idt > 0 ? 1440 / idt : 0;
  parm.ievent = idt > 0 ? 2 : 0;
  parm.nro(1) = 1;
  parm.icr(1) = 1;
  parm.igen = 0;
  gcycl();
  parm.i_mo = 4;
  parm.iida = 100;
  // weather of the day and snow parameters: warm enough for rain, no pack
  parm.tmpav(1) = 10.0f;
  parm.tmx(1) = 15.0f;
  parm.sftmp = 1.0f;
  parm.smtmp = 0.5f;
  parm.smfmx = 4.5f;
  parm.smfmn = 4.5f;
  parm.timp = 1.0f;
  parm.snocovmx = 1.0f;
  // soil and curve number: retention 50 mm from the plant method, unfrozen
  parm.sol_nly(1) = 2;
  parm.sol_tmp(1, 1) = 5.0f;
  parm.sol_tmp(2, 1) = 5.0f;
  parm.icn = 1;
  parm.sci(1) = 50.0f;
  parm.smx(1) = 200.0f;
  parm.sol_sw(1) = 50.0f;
  parm.sol_sumfc(1) = 100.0f;
  parm.sol_k(1, 1) = 10.0f;
  parm.sol_por(1, 1) = 0.45f;
  parm.wfsh(1) = 100.0f;
  // runoff lag and peak rate
  parm.brt(1) = 1.0f;
  parm.tconc(1) = 1.0f;
  parm.hru_km(1) = 1.0f;
  parm.hru_ha(1) = 100.0f;
  parm.amp_r(parm.i_mo, 1) = 0.5f;
}

// Plant 1 in crop slot 1 with a canopy of `cap` mm today (maximum storage cap at full leaf area).
inline void canopy(float cap) {
  parm.idplt(1, 1, 1) = 1;
  parm.blai(1) = 4.0f;
  parm.laiday(1) = 4.0f;
  parm.canmx(1) = cap;
}

// The day's water input: daily, or spread evenly over the first `steps` sub-daily steps and the
// matching hours.
inline void rain(float mm, int32_t steps = 0) {
  parm.subp(1) = mm;
  parm.precipday = mm;
  if (steps > 0) {
    for (int32_t s = 1; s <= steps; ++s) parm.precipdt(s + 1) = mm / static_cast<float>(steps);
    const int32_t hours = (steps * parm.idt + 59) / 60;
    for (int32_t h = 1; h <= hours; ++h) parm.hhprecip(h) = mm / static_cast<float>(hours);
  }
}

}  // namespace kavo::test
