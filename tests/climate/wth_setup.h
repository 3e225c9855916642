// A small measured-weather basin for the climate tests: subbasin 1 holds HRUs 1 to 3 and reads
// gauge 1, subbasin 2 holds HRU 4 and reads gauge 2; both take their generator statistics from
// the fixture station (elevation 300 m), January 2001 from day 1, fixed seeds.
#pragma once

#include <cstdint>
#include <filesystem>

#include "climate/climate.h"
#include "common/units.h"
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo::test {

inline const std::filesystem::path kWthDaily = std::filesystem::path(KAVO_FIXTURES) / "wth_daily";
inline const std::filesystem::path kWthSubdaily =
    std::filesystem::path(KAVO_FIXTURES) / "wth_subdaily";

// Allocates the state for the basin (nstep sub-daily steps), reads the station into both
// subbasins and sets every weather source to "neither" (0); the caller sets the switches.
inline void wth_basin(const ScratchDir& dir, const std::filesystem::path& fixture,
                      int32_t nstep = 0) {
  dir.copy_from(fixture);
  Counts c;
  c.mhru = 4;
  c.msub = 3;
  c.mrg = 2;
  c.mstep = nstep + 1;
  fresh_parm(c);
  const int32_t nd[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
  for (int m = 1; m <= 13; ++m) parm.ndays(m) = nd[m - 1];
  parm.pcf.fill(1.0f);
  parm.dorm_hr = -1.0f;
  parm.adj_pkr = 1.0f;
  parm.idaf = 1;
  parm.igen = 0;
  gcycl();
  const int32_t hrus[2] = {3, 1};
  parm.nhru = 0;
  for (int32_t sb = 1; sb <= 2; ++sb) {
    parm.i = sb;
    parm.hrutot(sb) = hrus[sb - 1];
    parm.hru1(sb) = parm.nhru + 1;
    for (int32_t j = parm.nhru + 1; j <= parm.nhru + hrus[sb - 1]; ++j) {
      parm.sol_nly(j) = 2;
      parm.hru_sub(j) = sb;
      parm.tconc(j) = 1.0f;
    }
    units().open(kWgnUnit, "station.wgn");
    readwgn();
    parm.nhru += hrus[sb - 1];
    parm.irgage(sb) = parm.itgage(sb) = parm.isgage(sb) = parm.ihgage(sb) = parm.iwgage(sb) = sb;
  }
  parm.npcp.fill(1);
  parm.pcpsim = parm.tmpsim = parm.slrsim = parm.rhsim = parm.wndsim = 0;
  parm.ipet = 0;
  parm.ievent = 0;
  parm.nstep = nstep;
  parm.idt = nstep > 0 ? 1440 / nstep : 0;
  parm.iyr = 2001;
  parm.id1 = 1;
  parm.i = 1;
  parm.iida = 1;
  parm.i_mo = 1;
}

// Daily reset of the weather values, then day d of January 2001.
inline void wth_day(int32_t d) {
  for (auto* a : {&parm.subp, &parm.tmx, &parm.tmn, &parm.tmpav, &parm.hru_ra, &parm.hru_rmx,
                  &parm.rhd, &parm.u10, &parm.dayl})
    a->fill(0.0f);
  for (auto* a : {&parm.frad, &parm.hhsubp, &parm.rainsub}) a->fill(0.0f);
  for (auto* a : {&parm.pcpband, &parm.tavband, &parm.tmnband, &parm.tmxband}) a->fill(0.0f);
  parm.i = d;
  parm.iida = d;
}

}  // namespace kavo::test
