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

// ---- Surface hydrology of the HRU day: canopy, snow, runoff, lag, peak rate, tributary losses
// Canopy interception of the day's rain.
void canopyint();
// Snowfall, snow-pack temperature and snowmelt (elevation bands when the subbasin has them).
void snom();
// Curve number of the day from the retention of the soil water or plant method.
void dailycn();
// Surface runoff of the day by the chosen method (curve number or Green & Ampt).
void volq();
// Surface runoff by the daily curve-number equation.
void surq_daycn();
// Crack volume of the soil profile.
void crackvol();
// Surface runoff taken by the soil cracks.
void crackflow();
// Surface runoff by Green & Ampt infiltration over the sub-daily steps.
void surq_greenampt();
// Runoff lag: the surface runoff reaching the main channel today.
void surfst_h2o();
// Fraction of the day's rain in its most intense half hour (iwave 0: the HRU form).
void alph(int32_t& iwave);
// Peak runoff rate by the rational formula (iwave 0: the HRU form).
void pkq(int32_t& iwave);
// Transmission losses of the surface runoff in the tributary channels.
void tran();

// ---- Percolation internals (called by percmain)
// Crack bypass flow of the day's infiltration through the soil profile.
void percmacro();
// Percolation sepday and lateral flow latlyr out of soil layer ly.
void percmicro(int32_t& ly);
// Water above saturation in soil layer ly after its percolation.
void sat_excess(int32_t& ly);

}  // namespace kavo
