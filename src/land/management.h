// Land phase: applied management of the HRU day: fertiliser, pesticide, grazing and irrigation.
// Every routine works on the current HRU ihru.
#pragma once
#include <cstdint>

namespace kavo {

// Scheduled fertiliser application at the current fertiliser slot.
void fert();
// Continuous fertiliser application.
void confert();
// Scheduled pesticide application at the current pesticide slot.
void apply();
// Continuous pesticide application.
void conapply();
// Grazing.
void graze();
// Scheduled irrigation from a source inside the land phase.
void irrsub();
// Automatic irrigation from a source inside the land phase.
void autoirr();
// Planting of the crop of the next crop slot.
void plantop();
// Harvest of the yield and kill of the plant.
void harvkillop();
// Harvest of part of the biomass; the plant grows on.
void harvestop();
// Kill of the plant without a yield.
void killop();
// Automatic nitrogen fertilisation on plant nitrogen stress.
void anfert();

}  // namespace kavo
