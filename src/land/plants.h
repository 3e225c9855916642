// Land phase: plants of the HRU day: the plant driver and the operations it dispatches.
// Every routine works on the current HRU ihru.
#pragma once
#include <cstdint>

namespace kavo {

// Plant driver: growth, dormancy and the operations scheduled by date or heat units.
void crpmd();
// Dispatcher of the scheduled plant operations: planting, dormancy, harvests, kill, tillage.
void operatn();
// One day of plant growth: heat units, biomass, roots, leaf area, height, harvest index.
void grow();
// Temperature stress factor strstmp of the plant.
void tstr();
// tstr, nup and npup of the HRU's current plant p (current_plant, at least 1), for grow, which
// has looked it up already and changes no crop before them.
void tstr(int32_t p);
// Rooting depth, water uptake by layer and water stress of the plant.
void swu();
// Nitrogen demand, nitrate uptake by layer and nitrogen stress of the plant.
void nup();
void nup(int32_t p);
// Phosphorus demand, labile P uptake by layer and phosphorus stress of the plant.
void npup();
void npup(int32_t p);
// Nitrogen fixed by a legume [kg N/ha] when the soil nitrate does not meet its demand.
void nfix();
// Nutrient stress factor from the actual and optimal nutrient content of the plant [kg/ha].
void nuts(float& u1, float& u2, float& uu);
// Dormancy of the plant on short days, by plant class.
void dormant();

}  // namespace kavo
