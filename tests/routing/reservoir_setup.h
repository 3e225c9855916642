// A model state with one reservoir for the tests of the reservoir command: reservoir 1 lies in
// subbasin 1 (HRUs 1 and 2, 1000 ha; HRU 3 lies in subbasin 2); the day's inflow comes in
// slot 2 and the outflow goes to slot 3. The reservoir operates from January 2000; the day is
// in January 2001, the first simulated year.
#pragma once

#include "state/parm.h"
#include "support/test_support.h"

namespace kavo::test {

// The spillway reservoir of the worked example: start and principal volume 1e6 m3, emergency
// volume 2e6 m3, release rate 5e4 m3/day, 0.5 of the excess sediment concentration stays
// suspended a day, no surface (no rain, evaporation or seepage), no sediment stored and an
// equilibrium concentration of 0.
inline void one_reservoir() {
  Counts c;
  c.mhru = 3;
  c.msub = 3;
  c.mres = 1;
  c.mhyd = 4;
  c.myr = 3;
  fresh_parm(c);
  parm.nhru = 3;
  parm.nres = 1;
  parm.hru_sub(1) = 1;
  parm.hru_sub(2) = 1;
  parm.hru_sub(3) = 2;
  parm.hru1(1) = 1;
  parm.hrutot(1) = 2;
  parm.hru1(2) = 3;
  parm.hrutot(2) = 1;
  parm.da_ha = 2000.0f;
  parm.sub_fr(1) = 0.5f;
  parm.sub_fr(2) = 0.5f;
  parm.iyr = 2001;
  parm.curyr = 1;
  parm.nbyr = 1;
  parm.i_mo = 1;
  parm.iida = 1;
  parm.iscen = 1;

  parm.res_sub(1) = 1;
  parm.iyres(1) = 2000;
  parm.mores(1) = 1;
  parm.iresco(1) = 0;
  parm.res_vol(1) = 1.0e6f;
  parm.res_pvol(1) = 1.0e6f;
  parm.res_evol(1) = 2.0e6f;
  parm.res_rr(1) = 5.0e4f;
  parm.sed_stlr(1) = 0.5f;
  parm.evrsv(1) = 0.6f;
  parm.ndtargr(1) = 10;
  parm.lkspst_act(1) = 0.03f;
  parm.chlar(1) = 1.0f;
  parm.seccir(1) = 1.0f;

  parm.inum1 = 1;
  parm.inum2 = 2;
  parm.ihout = 3;
}

// A surface for the same reservoir: area [ha] = 1e-4 x volume [m3], 100 ha at 1e6 m3;
// bottom conductivity 0.5 mm/h; 5 mm potential evapotranspiration and 10 mm rain in the
// subbasin. At 1e6 m3 that gives 3000 m3 evaporation, 12000 m3 seepage and 10000 m3 rain.
inline void with_surface() {
  parm.br1(1) = 1.0e-4f;
  parm.br2(1) = 1.0f;
  parm.res_k(1) = 0.5f;
  parm.sub_pet(1) = 5.0f;
  parm.sub_subp(1) = 10.0f;
}

}  // namespace kavo::test
