// Land phase: erosion and the nitrogen and phosphorus of the HRU day.
// Every routine works on the current HRU ihru.
#pragma once
#include <cstdint>

namespace kavo {

// Mineralisation and decay of nitrogen and residue.
void nminrl();
// Nitrification and ammonia volatilisation.
void nitvol();
// Nitrate in rainfall.
void nrain();
// Nitrate in surface runoff, lateral flow and percolation.
void nlch();
// Mineral phosphorus pools.
void pminrl();
// Soluble phosphorus in surface runoff and percolation.
void solp();
// Enrichment ratio of the sediment (iwave 0: the HRU form).
void enrsb(int32_t& iwave);
// Organic nitrogen with sediment (iwave 0: the HRU form).
void orgn(int32_t& iwave);
// Phosphorus attached to sediment (iwave 0: the HRU form).
void psed(int32_t& iwave);
// Chlorophyll-a, BOD and dissolved oxygen of the surface runoff.
void subwq();
// Sediment in lateral and groundwater flow.
void latsed();

// ---- Erosion routines called by the surface processes
// Rainfall erosion index of the day (one draw of the HRU's half-hour rainfall stream when the
// day's rain is above 1e-4 mm).
void eiusle();
// MUSLE sediment yield of the day and the USLE soil loss for the report (iwave 0: the HRU form).
void ysed(int32_t& iwave);

}  // namespace kavo
