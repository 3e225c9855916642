// A one-HRU model state for the tests of the management operations: HRU 1 in subbasin 1, a
// rotation of one year, plant 1 growing in crop slot 1, a soil of four layers to
// 10/150/400/1000 mm, two fertilisers, two pesticides in use and two tillage implements.
#pragma once

#include <cmath>
#include <cstdint>

#include "land/hru_setup.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo::test {

inline void operations_hru() {
  Counts c;
  c.mnr = 3;
  c.mcr = 4;
  c.mapp = 4;
  c.mgr = 3;
  c.mcut = 3;
  c.mcrdb = 2;
  c.mfdb = 2;
  c.mpdb = 2;
  c.mtil = 2;
  c.mpst = 3;
  c.mlyr = 6;
  one_hru(c);
  parm.hru_dafr(1) = 0.5f;
  parm.curyr = 1;
  parm.nyskip = 0;
  parm.iida = 100;
  parm.nrot(1) = 1;
  parm.nro(1) = 1;
  parm.icr(1) = 1;
  parm.ncut(1) = 1;
  parm.ntil(1) = 1;
  parm.nfert(1) = parm.npest(1) = parm.ncf(1) = parm.ncpest(1) = parm.ngr(1) = 1;
  parm.nair(1) = parm.nrelease(1) = parm.nirr(1) = parm.nsweep(1) = 1;
  parm.igro(1) = 1;
  parm.idplt(1, 1, 1) = 1;
  parm.strsn(1) = parm.strsp(1) = parm.strsw(1) = 1.0f;

  // -- soil profile and the curve-number parameters' water contents [mm]
  parm.sol_nly(1) = 4;
  const float z[] = {10.0f, 150.0f, 400.0f, 1000.0f};
  for (int32_t l = 1; l <= 4; ++l) parm.sol_z(l, 1) = z[l - 1];
  parm.sol_sumfc(1) = 200.0f;
  parm.sol_sumul(1) = 300.0f;

  // -- two pesticides in use, database numbers 1 and 2 in slots 1 and 2
  parm.npmx = 3;
  parm.npno(1) = 1;
  parm.npno(2) = 2;
  parm.nope(1) = 1;
  parm.nope(2) = 2;
}

// Curve number at moisture condition III that curno gives for CN2 cn: it tells which curve
// number the HRU's parameters were last computed from.
inline float cn3_of(float cn) {
  return cn * std::exp(0.006729f * (100.0f - cn));
}

}  // namespace kavo::test
