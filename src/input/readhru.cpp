// HRU file: area share, slope, overland and lateral flow, canopy, compensation factors,
// residue, enrichment ratios, pothole description and tile drainage of one HRU.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/read.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

// USLE slope length-steepness factor from the slope [m/m] and the slope length [m].
float usle_ls_factor(float slope, float length) {
  const float m = 0.6f * (1.0f - std::exp(-35.835f * slope));
  const float a = std::sin(std::atan(slope));
  return std::pow(length / 22.128f, m) * (65.41f * (a * a) + 4.56f * a + 0.065f);
}

// Reads the HRU file of HRU ihru in subbasin i (open on unit 108) and derives usle_ls, hru_km
// and hru_ha.
void readhru() {
  const int32_t j = parm.ihru;
  const int32_t i = parm.i;
  std::string titldum;
  float esco_hru = 0.0f;
  float epco_hru = 0.0f;

  // -- lines 1 to 8 are mandatory
  read_text(kHruUnit, titldum);
  read_free(kHruUnit, ReadMode::mandatory, parm.hru_fr(j));
  if (parm.hru_fr(j) > 1.0f)
    reader::reject(kHruUnit, parm.hru_fr(j), "an HRU fraction of at most 1");
  reader::warn_negative(kHruUnit, parm.hru_fr(j), "the HRU fraction", "1e-07");
  read_free(kHruUnit, ReadMode::mandatory, parm.slsubbsn(j));
  reader::warn_negative(kHruUnit, parm.slsubbsn(j), "the slope length", "50 m");
  read_free(kHruUnit, ReadMode::mandatory, parm.hru_slp(j));
  if (parm.hru_slp(j) < 0.0f || parm.hru_slp(j) > 1.0f)
    reader::warn_value(kHruUnit, parm.hru_slp(j), "the slope",
                       "is outside 0.0001 to 1 m/m: taken as the nearest of the two");
  read_free(kHruUnit, ReadMode::mandatory, parm.ov_n(j));
  reader::check_not_negative(kHruUnit, parm.ov_n(j), "an overland Manning roughness");
  read_free(kHruUnit, ReadMode::mandatory, parm.lat_ttime(j));
  reader::warn_negative(kHruUnit, parm.lat_ttime(j), "the lateral flow travel time",
                        "0 (computed from the slope length and the soil conductivity)");
  read_free(kHruUnit, ReadMode::mandatory, parm.lat_sed(j));
  reader::check_not_negative(kHruUnit, parm.lat_sed(j), "a lateral sediment concentration [mg/L]");
  read_free(kHruUnit, ReadMode::mandatory, parm.slsoil(j));
  reader::warn_negative(kHruUnit, parm.slsoil(j), "the lateral slope length", "the slope length");

  // -- from line 9 the file may end at any line
  reader::OptionalTail tail(kHruUnit);
  tail.values(parm.canmx(j));
  reader::check_not_negative(kHruUnit, parm.canmx(j), "a canopy storage [mm]");
  if (tail.values(esco_hru) && esco_hru > 1.0f)
    reader::reject(kHruUnit, esco_hru, "a soil evaporation compensation factor of at most 1");
  reader::warn_negative(kHruUnit, esco_hru, "the soil evaporation compensation factor",
                        "the basin's");
  if (tail.values(epco_hru) && (epco_hru < 0.0f || epco_hru > 1.0f))
    reader::warn_value(
        kHruUnit, epco_hru, "the plant uptake compensation factor",
        epco_hru < 0.0f ? "is negative: taken as the basin's" : "is above 1: taken as 1");
  tail.values(parm.rsdin(j));
  reader::check_not_negative(kHruUnit, parm.rsdin(j), "an initial residue [kg/ha]");
  tail.values(parm.erorgn(j));
  reader::warn_negative(kHruUnit, parm.erorgn(j), "the organic N enrichment ratio",
                        "0 (the ratio computed each day)");
  tail.values(parm.erorgp(j));
  reader::warn_negative(kHruUnit, parm.erorgp(j), "the organic P enrichment ratio",
                        "0 (the ratio computed each day)");
  tail.values(parm.pot_fr(j));
  reader::check_range(kHruUnit, parm.pot_fr(j), 0.0f, 1.0f, "a pothole fraction");
  tail.values(parm.fld_fr(j));
  tail.values(parm.rip_fr(j));
  tail.heading();
  if (parm.ipot(j) == j) {
    tail.values(parm.pot_tile(j));
    reader::check_not_negative(kHruUnit, parm.pot_tile(j), "a pothole tile outflow [mm/day]");
    tail.values(parm.pot_volx(j));
    reader::check_not_negative(kHruUnit, parm.pot_volx(j), "a pothole maximum volume [mm]");
    tail.values(parm.pot_vol(j));
    reader::check_not_negative(kHruUnit, parm.pot_vol(j), "a pothole initial volume [mm]");
    tail.values(parm.pot_nsed(j));
    reader::check_not_negative(kHruUnit, parm.pot_nsed(j),
                               "a pothole normal sediment concentration [mg/L]");
    tail.values(parm.pot_no3l(j));
    reader::check_range(kHruUnit, parm.pot_no3l(j), 0.0f, 1.0f,
                        "a pothole nitrate loss fraction [1/day]");
  } else {
    // the pothole lines of an HRU that is not the pothole are passed over whatever they hold
    tail.heading(5);
  }
  tail.values(parm.dep_imp(j));
  reader::warn_negative(kHruUnit, parm.dep_imp(j), "the depth to the impervious layer",
                        "the basin's");
  tail.values(parm.tdrain(j));
  reader::warn_negative(kHruUnit, parm.tdrain(j), "the tile drain time", "24 h");
  tail.values(parm.gdrain(j));
  reader::warn_negative(kHruUnit, parm.gdrain(j), "the tile lag", "96 h");
  tail.values(parm.ddrain(j));
  reader::warn_negative(kHruUnit, parm.ddrain(j), "the tile depth", "1000 mm");
  tail.values(parm.evpot(j));
  reader::warn_negative(kHruUnit, parm.evpot(j), "the pothole evaporation coefficient", "0.5");

  // 1.-2. the HRU's compensation factors replace the basin values when given
  if (esco_hru > 1.0e-4f) parm.esco(j) = esco_hru;
  if (epco_hru > 1.0e-4f) parm.epco(j) = epco_hru;

  // 3.-11. defaults and clamps
  if (parm.dep_imp(j) <= 0.0f) parm.dep_imp(j) = parm.depimp_bsn;
  if (parm.ddrain(j) <= 0.0f) parm.ddrain(j) = 1000.0f;
  if (parm.tdrain(j) <= 0.0f) parm.tdrain(j) = 24.0f;
  if (parm.gdrain(j) <= 0.0f) parm.gdrain(j) = 96.0f;
  if (parm.hru_fr(j) <= 0.0f) parm.hru_fr(j) = 1.0e-7f;
  if (parm.slsubbsn(j) <= 0.0f) parm.slsubbsn(j) = 50.0f;
  parm.hru_slp(j) = std::min(1.0f, std::max(1.0e-4f, parm.hru_slp(j)));
  if (parm.slsoil(j) <= 0.0f) parm.slsoil(j) = parm.slsubbsn(j);
  if (parm.esco(j) <= 0.0f) parm.esco(j) = 0.95f;
  if (parm.epco(j) <= 0.0f || parm.epco(j) > 1.0f) parm.epco(j) = 1.0f;
  if (parm.evpot(j) <= 0.0f) parm.evpot(j) = 0.5f;

  // 12. USLE LS factor
  parm.usle_ls(j) = usle_ls_factor(parm.hru_slp(j), parm.slsubbsn(j));

  // 13. HRU area [km2], [ha], from the subbasin area (its default taken when it was read)
  parm.hru_km(j) = parm.hru_fr(j) * parm.sub_km(i);
  parm.hru_ha(j) = 100.0f * parm.hru_km(j);

  // 14. lateral sediment concentration [mg/L] -> [g/L]
  parm.lat_sed(j) = 0.001f * parm.lat_sed(j);

  // 15. pothole depths [mm] -> volumes [m3]
  parm.pot_vol(j) = parm.pot_vol(j) * 10.0f * parm.hru_ha(j);
  parm.pot_volx(j) = parm.pot_volx(j) * 10.0f * parm.hru_ha(j);
  parm.pot_tile(j) = parm.pot_tile(j) * 10.0f * parm.hru_ha(j);

  units().close(kHruUnit);
}

}  // namespace kavo
