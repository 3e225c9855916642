// Land phase: water of the HRU day: albedo and soil temperature, surface processes, percolation,
// evapotranspiration, groundwater, runoff lag storage and water use. Every routine works on the
// current HRU ihru.
#pragma once
#include <cstdint>

namespace kavo {

// Albedo of the HRU surface for the day.
void albedo();
// Soil temperature of every layer of the HRU.
void solt();
// Surface processes of the HRU day: canopy, snow, runoff, peak rate, tributary losses.
void surface();
// Percolation, lateral flow, crack bypass and tile drainage through the soil profile.
void percmain();
// Potential evapotranspiration of the HRU by the basin's method.
void etpot();
// Actual evapotranspiration: canopy, sublimation, soil evaporation.
void etact();
// Shallow and deep aquifers: recharge, baseflow, revap, deep seepage.
void gwmod();
// Nitrate and soluble phosphorus in groundwater flow.
void gwnutr();
// Nitrate of the shallow aquifer.
void gw_no3();
// Lag of surface runoff and its loads.
void surfstor();
// Lag of lateral and tile flow and their loads.
void substor();
// Water use withdrawals of the HRU.
void watuse();
// Daily water balance of the HRU.
void watbal();

// ---- Percolation internals (called by percmain)
// Crack bypass flow of the day's infiltration through the soil profile.
void percmacro();
// Percolation sepday and lateral flow latlyr out of soil layer ly.
void percmicro(int32_t& ly);
// Water above saturation in soil layer ly after its percolation.
void sat_excess(int32_t& ly);

}  // namespace kavo
