// Daily climate driver: every HRU's precipitation, temperatures, radiation, humidity and wind
// of the day, measured or generated, then the input-error perturbation, the monthly
// climate-change shifts and the elevation bands.
#include <algorithm>
#include <string>
#include <string_view>

#include "climate/climate.h"
#include "common/error.h"
#include "common/read.h"
#include "common/units.h"
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr int kBands = 10;  // elevation bands per subbasin

// The day's measured potential evapotranspiration petmeas [mm]: the first call searches the
// file for the first simulated day, later calls take the next record without a date check.
void read_pet() {
  const int unit = kPetUnit;
  auto next = [unit](int32_t day) {
    std::string_view rec;
    if (!units().read_view(unit, rec))
      throw InputError(file_of(unit), units().line_number(unit) + 1, "end of file",
                       "the measured potential evapotranspiration of year " +
                           std::to_string(parm.iyr) + " day " + std::to_string(day));
    return rec;
  };
  // The record is read before its line number is taken, so that a message names its own line.
  if (parm.ifirstpet != 0) {
    parm.ifirstpet = 0;
    int32_t year = 0, day = 0;
    do {
      const std::string_view rec = next(parm.id1);
      FixedRead r(rec, "(I4,I3,F5.1)", units().file_name(unit), units().line_number(unit),
                  ReadMode::mandatory);
      r >> year >> day >> parm.petmeas;
    } while (!(year == parm.iyr && day == parm.id1));
    return;
  }
  const std::string_view rec = next(parm.i);
  FixedRead r(rec, "(7X,F5.1)", units().file_name(unit), units().line_number(unit),
              ReadMode::mandatory);
  r >> parm.petmeas;
}

// HRU j takes the generated weather of HRU g, the HRU of its subbasin that generated it
// (whose values are not changed again before every HRU has its weather).
void copy_generated(int32_t j, int32_t g) {
  if (parm.tmpsim == 2) {
    parm.tmx(j) = parm.tmx(g);
    parm.tmn(j) = parm.tmn(g);
  }
  if (parm.pcpsim == 2) {
    parm.subp(j) = parm.subp(g);
    if (parm.ievent > 0) {
      for (int32_t h = 1; h <= 24; ++h) parm.hhsubp(j, h) = parm.hhsubp(g, h);
      for (int32_t s = 1; s <= parm.nstep; ++s) parm.rainsub(j, s) = parm.rainsub(g, s);
    }
  }
  if (parm.rhsim == 2) parm.rhd(j) = parm.rhd(g);
  if (parm.slrsim == 2) {
    parm.hru_ra(j) = parm.hru_ra(g);
    parm.hru_rmx(j) = parm.hru_rmx(g);
    parm.dayl(j) = parm.dayl(g);
    parm.npcp(j) = parm.npcp(g);
    for (int32_t h = 1; h <= 24; ++h) parm.frad(j, h) = parm.frad(g, h);
  }
  if (parm.wndsim == 2) parm.u10(j) = parm.u10(g);
}

// HRU j, the first of its subbasin, generates the weather that is not measured.
void generate(int32_t j) {
  if (parm.pcpsim == 2) pgen(j);
  if (parm.tmpsim == 2) {
    weatgn(j);
    tgen(j);
  }
  if (parm.slrsim == 2) {
    clgen(j);
    slrgen(j);
  }
  if (parm.rhsim == 2) rhgen(j);
  if (parm.ipet == 1 && parm.wndsim == 2) wndgen(j);
}

// True when the run has sub-daily precipitation: a daily run (ievent 0) never writes the
// sub-daily and hourly values, which stay 0, so they need no scaling there.
bool subdaily_run() {
  return parm.ievent > 0 && parm.nstep > 0;
}

// Multiplies HRU j's sub-daily and hourly precipitation [mm] by f, floored at 0.
void scale_subdaily(int32_t j, double f) {
  if (!subdaily_run()) return;
  for (int32_t s = 1; s <= parm.nstep; ++s)
    parm.rainsub(j, s) = static_cast<float>(std::max(0.0, parm.rainsub(j, s) * f));
  for (int32_t h = 1; h <= 24; ++h)
    parm.hhsubp(j, h) = static_cast<float>(std::max(0.0, parm.hhsubp(j, h) * f));
}

// Input-error perturbation of the calibration's uncertainty mode: a fresh sample for each
// quantity of each HRU, in double precision.
void perturb_inputs() {
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    pinuesamp(parm.psamp, parm.isamp(1));
    const double f = 1.0 + (parm.stprain(j, 1) + parm.stprain(j, 2) * parm.psamp) / 100.0;
    parm.subp(j) = static_cast<float>(std::max(0.0, parm.subp(j) * f));
    scale_subdaily(j, f);

    pinuesamp(parm.psamp, parm.isamp(2));
    const double d = parm.stptemp(j, 1) + parm.stptemp(j, 2) * parm.psamp;
    parm.tmx(j) = static_cast<float>(parm.tmx(j) + d);
    parm.tmn(j) = static_cast<float>(parm.tmn(j) + d);
    parm.tmpav(j) = static_cast<float>(parm.tmpav(j) + d);

    pinuesamp(parm.psamp, parm.isamp(3));
    parm.hru_ra(j) = static_cast<float>(
        std::max(0.0, parm.hru_ra(j) + parm.stprad(j, 1) + parm.stprad(j, 2) * parm.psamp));

    pinuesamp(parm.psamp, parm.isamp(4));
    const double rh = parm.rhd(j) + parm.stprhd(j, 1) + parm.stprhd(j, 2) * parm.psamp;
    parm.rhd(j) = static_cast<float>(std::clamp(rh, 0.01, 0.99));
  }
}

// Monthly climate-change shifts of the subbasin: rainfall [%], temperature [deg C], radiation
// [MJ/m2] and humidity [fraction], the humidity kept within 0.01..0.99.
void climate_shifts() {
  const int32_t m = parm.i_mo;
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    const int32_t sb = parm.hru_sub(j);
    if (sb < 1) continue;  // an HRU outside every subbasin has no subbasin shifts
    const float f = 1.0f + parm.rfinc(sb, m) / 100.0f;
    parm.subp(j) = std::max(0.0f, parm.subp(j) * f);
    if (subdaily_run()) {
      for (int32_t s = 1; s <= parm.nstep; ++s)
        parm.rainsub(j, s) = std::max(0.0f, parm.rainsub(j, s) * f);
      for (int32_t h = 1; h <= 24; ++h) parm.hhsubp(j, h) = std::max(0.0f, parm.hhsubp(j, h) * f);
    }
    parm.tmx(j) += parm.tmpinc(sb, m);
    parm.tmn(j) += parm.tmpinc(sb, m);
    parm.tmpav(j) += parm.tmpinc(sb, m);
    parm.hru_ra(j) = std::max(0.0f, parm.hru_ra(j) + parm.radinc(sb, m));
    parm.rhd(j) = std::clamp(parm.rhd(j) + parm.huminc(sb, m), 0.01f, 0.99f);
  }
}

// Elevation bands: temperatures shifted by the lapse rate tlaps [deg C/km] and precipitation
// by plaps [mm/km per wet day] from the reference elevation of the gauge or generator station
// to each band, then the HRU's values become the area-weighted sums over the bands (not
// renormalised: fractions adding up to 0.5 halve them).
void elevation_bands() {
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    const int32_t sb = parm.hru_sub(j);
    if (sb < 1) continue;
    if (!(parm.elevb(1, sb) > 0.0f && parm.elevb_fr(1, sb) > 0.0f)) continue;

    // -- reference elevations [m]
    const float tref =
        parm.tmpsim == 1 ? static_cast<float>(parm.elevt(parm.itgage(sb))) : parm.welev(sb);
    const float pref =
        parm.pcpsim == 1 ? static_cast<float>(parm.elevp(parm.irgage(sb))) : parm.welev(sb);

    // -- band values, up to the first band with a negative fraction
    float shift = 0.0f;
    int32_t nb = 0;
    for (int32_t b = 1; b <= kBands; ++b) {
      if (parm.elevb_fr(b, sb) < 0.0f) break;
      nb = b;
      const float dt = (parm.elevb(b, sb) - tref) * parm.tlaps(sb) / 1000.0f;
      const float dp = (parm.elevb(b, sb) - pref) * parm.plaps(sb) / 1000.0f;
      parm.tavband(b, j) = parm.tmpav(j) + dt;
      parm.tmxband(b, j) = parm.tmx(j) + dt;
      parm.tmnband(b, j) = parm.tmn(j) + dt;
      parm.pcpband(b, j) = parm.subp(j) > 0.01f ? std::max(0.0f, parm.subp(j) + dp) : 0.0f;
      shift += parm.elevb_fr(b, sb) * dp;
    }
    const float ratio = parm.subp(j) < 0.01f ? 0.0f : shift / parm.subp(j);

    // -- area-weighted sums over the same bands
    parm.tmpav(j) = 0.0f;
    parm.tmx(j) = 0.0f;
    parm.tmn(j) = 0.0f;
    parm.subp(j) = 0.0f;
    for (int32_t b = 1; b <= nb; ++b) {
      const float fr = parm.elevb_fr(b, sb);
      parm.tmpav(j) += fr * parm.tavband(b, j);
      parm.tmx(j) += fr * parm.tmxband(b, j);
      parm.tmn(j) += fr * parm.tmnband(b, j);
      parm.subp(j) += fr * parm.pcpband(b, j);
    }

    // -- sub-daily and hourly values scaled by the relative change of the day
    if (subdaily_run()) {
      for (int32_t s = 1; s <= parm.nstep; ++s)
        if (parm.rainsub(j, s) > 0.01f)
          parm.rainsub(j, s) = std::max(0.0f, parm.rainsub(j, s) + ratio * parm.rainsub(j, s));
      for (int32_t h = 1; h <= 24; ++h)
        if (parm.hhsubp(j, h) > 0.01f)
          parm.hhsubp(j, h) = std::max(0.0f, parm.hhsubp(j, h) + ratio * parm.hhsubp(j, h));
    }
  }
}

}  // namespace

// The day's weather of every HRU.
void clicon() {
  // -- 1. measured data, for all HRUs at once
  if (parm.pcpsim == 1) pmeas();
  if (parm.tmpsim == 1) tmeas();
  if (parm.slrsim == 1) smeas();
  if (parm.rhsim == 1) hmeas();
  if (parm.wndsim == 1 && parm.ipet == 1) wmeas();

  // -- 2. measured potential evapotranspiration
  if (parm.ipet == 3) read_pet();

  // -- 3. generated weather: the first HRU of each subbasin generates, the others copy
  FirstHruGenerates share;
  int32_t g = 0;  // the HRU that generated last
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    share(
        parm.hru_sub(j),
        [j, &g] {
          generate(j);
          g = j;
        },
        [j, &g] { copy_generated(j, g); });
    parm.tmpav(j) = (parm.tmx(j) + parm.tmn(j)) * 0.5f;
  }

  // -- wet/dry state of the day from its precipitation, now that every HRU has it: the
  //    radiation set-up alone would take it before generated precipitation exists when
  //    radiation is measured, and not at all when radiation is neither measured nor generated
  for (int32_t j = 1; j <= parm.nhru; ++j) parm.npcp(j) = parm.subp(j) >= 0.1f ? 2 : 1;

  // -- 4. input-error perturbation
  if (parm.iclb == 9) perturb_inputs();

  // -- 5. monthly climate-change shifts
  climate_shifts();

  // -- 6. elevation bands
  elevation_bands();
}

}  // namespace kavo
