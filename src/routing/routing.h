// What the rest of the program may call of the routing phase.
#pragma once

#include <cstdint>

namespace kavo {

// Reach routing command.
void route();
// Reservoir routing command.
void routres();
// Water transfer command.
void transfer();
// Add command.
void addh();
// Hourly record command.
void rechour();
// Monthly record command.
void recmon();
// Yearly record command.
void recyear();
// Save command.
void save();
// Daily record command.
void recday();
// Constant record command.
void reccnst();
// Structure command.
void structure();
// Save-as-concentrations command.
void saveconc();
// Calibration-record command.
void autocal();

// Start-up completion of the command list's reaches: a route command's reach without channel
// coefficients (no HRUs in its subbasin) gets them from its reach file; a reach whose bankfull
// flow is still not above 0 stops the run naming the command and its reach.
void check_route_channels();

// ---- Steps of the route command, in their order of call (all work on reach inum1)
// Reset of the day's reach quantities and of the output slot.
void rchinit();
// Share rnum1 of the inflow spread as overland flow onto the reach's subbasin.
void rtover();
// Daily variable-storage routing of the reach's water.
void rtday();
// Daily Muskingum routing of the reach's water.
void rtmusk();
// Hourly variable-storage routing of the reach's water.
void rthourly();
// Hourly Muskingum routing of the reach's water.
void rthmusk();
// Daily channel sediment routing.
void rtsed();
// Hourly channel sediment routing.
void rthsed();
// Daily in-stream water quality, full kinetics.
void watqual();
// Daily in-stream water quality, alternative kinetics.
void watqual2();
// Daily conservative pass-through of the in-stream loads.
void noqual();
// Hourly in-stream water quality, full kinetics.
void hhwatqual();
// Hourly conservative pass-through of the in-stream loads.
void hhnoqual();
// Daily in-stream pesticide.
void rtpest();
// Hourly in-stream pesticide.
void rthpest();
// In-stream bacteria.
void rtbact();
// Irrigation diversions from the reach.
void irr_rch();
// Water use from the reach.
void rchuse();
// Reach outflow record: output slot, daily reach row and monthly sums.
void rtout();

// ---- Steps of the reservoir command, in their order of call (all work on reservoir inum1)
// Reset of the day's reservoir quantities, the day's inflow and the output slot.
void resinit();
// Irrigation diversions from the reservoir.
void irr_res();
// Water and sediment balance of the reservoir: surface, rain, evaporation, seepage, outflow,
// withdrawal and settling.
void res();
// Nutrient settling, chlorophyll-a, Secchi depth and nutrient release of the reservoir.
void resnut();
// Pesticide in the lake water and its active bed sediment.
void lakeq();

// ---- Shared by the irrigation diversions from reaches and reservoirs
// Kind of irrigation HRU i takes today: 1 its scheduled operation (dated, else by heat
// units), 2 automatic irrigation on water stress or soil water deficit (it overrides 1),
// 0 none.
int32_t irrigation_kind(int32_t i);
// Depth [mm] that irrigation of the kind asks for on HRU i.
float irrigation_request(int32_t i, int32_t kind);
// Applies d [mm] to HRU i (a pothole HRU into its pothole, else into the soil) and gives the
// volume used [m3], the volume the source loses.
float irrigation_apply(int32_t i, float d);

// Start-up check of the command list: every transfer command's source and destination reach
// or reservoir lies within the reach and reservoir arrays, else the run stops naming the
// command.
void check_transfers();
}  // namespace kavo
