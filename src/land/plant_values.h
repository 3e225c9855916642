// Land phase: plant-database values of an HRU's current crop, with explicit values for an HRU
// that carries no plant (current plant number 0), so no process reads a database row 0.
#pragma once
#include <cstdint>

namespace kavo {

// Cover-factor logarithm that makes the erosion cover factor the bare-soil one, 0.8 (ln 0.8).
inline constexpr float kBareSoilCvm = -0.2231f;

// Plant-database number of the current crop of HRU j, idplt(nro, icr, j); 0 when the HRU
// carries no plant or the number lies outside the plant database.
int32_t current_plant(int32_t j);
// Natural logarithm of the minimum USLE cover factor of HRU j's current plant, cvm; without a
// plant the bare-soil value kBareSoilCvm.
float plant_cvm(int32_t j);
// Residue decomposition coefficient of HRU j's current plant, rsdco_pl [1/day]; without a
// plant the basin coefficient rsdco.
float plant_rsdco(int32_t j);
// Plant class idc (1..7) of HRU j's current plant; without a plant class 0, which no process
// treats as a class of its own (no dormancy, full rooting depth, no fixation).
int32_t plant_idc(int32_t j);

}  // namespace kavo
