// The ledger of a run of an example basin: the run made in process with daily printing of
// every HRU column, watched through the land processes of the subbasin commands and after every
// command of the day's list. For every HRU-day it holds the HRU's stores when its land day
// begins and ends and the flows of the day that no output column carries, taken from the model
// state; for every routing command the flows of its reach or reservoir; and what changed the
// HRUs' stores between their land days (the routing phase, other HRUs' irrigation and pothole
// inflow). The balance tests join it with the printed daily lines of "output.hru" and
// "output.wtr".
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kavo::e2e {

// Water stores of an HRU [mm over the HRU].
enum Store {
  kCanopy,   // water on the canopy
  kSnow,     // snow water (over the elevation bands with bands)
  kSoil,     // soil profile
  kSurfLag,  // surface runoff held back by the runoff lag
  kLatLag,   // lateral flow held back
  kTileLag,  // tile flow held back
  kTransit,  // bottom percolation on its way to the shallow aquifer (the recharge delay)
  kShallow,  // shallow aquifer
  kDeep,     // deep aquifer
  kPothole,  // the HRU's own pothole
  kPond,     // the HRU's pond
  kWetland,  // the HRU's wetland
  kStores
};
using Stores = std::array<double, kStores>;
const char* store_name(int s);

// Nitrogen and phosphorus of an HRU's soil (every pool of every layer: nitrate, ammonium,
// active and stable humus N, fresh residue N; soluble, active and stable mineral P, humus P,
// fresh residue P) and of its plant [kg/ha].
struct NP {
  double soil_n = 0, plant_n = 0, soil_p = 0, plant_p = 0;
};

// The land-day steps that change soil or plant N and P, each watched on its own.
enum NutrientStep {
  kStepFert,     // scheduled fertiliser
  kStepConfert,  // continuous fertiliser
  kStepGraze,    // grazing: eaten, trampled, manure
  kStepCrpmd,    // the plant: uptake, fixation, automatic fertiliser, harvest, kill, leaf fall
  kStepEtact,    // soil evaporation lifts nitrate from layer 2 to 1
  kStepNminrl,   // mineralisation, residue decay, denitrification
  kStepNitvol,   // nitrification, volatilisation
  kStepPminrl,   // mineral P exchange
  kStepOrgn,     // organic N with the sediment
  kStepPsed,     // P with the sediment
  kStepNrain,    // nitrate and ammonium of the rain
  kStepNlch,     // nitrate in runoff, lateral and tile flow, percolation
  kStepSolp,     // soluble P in runoff, leaching to layer 2
  kSteps
};
const char* step_name(int s);

// One HRU's land day.
struct HruDay {
  int day = 0;
  Stores start{}, end{};
  NP n0, n1;                      // at the start and the end of the day
  std::array<NP, kSteps> step{};  // what each step changed
  bool planted = false;           // a planting (a new crop slot) in the plant driver
  // -- water of the day [mm over the HRU]
  double subp = 0;    // the HRU's precipitation (the PRECIP column)
  double precip = 0;  // precipitation on the HRU: with elevation bands, the bands' own
  double ovrlnd = 0;  // overland flow from the reach
  bool surface_ran = false;
  double released = 0;          // surface runoff let out by the runoff lag, before tributary losses
  double pot_sent = 0;          // surface runoff sent to the subbasin's pothole by this HRU
  double pot_own_in = 0;        // of it, into the HRU's own pothole
  bool own_impounding = false;  // the HRU's own pothole impounds today
  double lat_gen = 0, tile_gen = 0, lat_rel = 0, tile_rel = 0;      // lateral and tile flow
  double qdr_before_wet = 0, qdr_after_wet = 0, qdr_after_pnd = 0;  // water yield
  double wet_sa = 0, pnd_sa = 0;         // surface of the wetland and the pond at the start [ha]
  double irr_soil = 0, irr_pot = 0;      // irrigation received in the land phase
  double irr_from_outside = 0;           // of it, from outside the basin
  double irr_shallow = 0, irr_deep = 0;  // taken from this HRU's aquifers by its own irrigation
  double use_shallow = 0, use_deep = 0, use_pond = 0;  // water use
  // -- state at the end of the day
  double snofall = 0, snomlt = 0, snoev = 0, canev = 0, es = 0, ep = 0, et = 0;
  double surfq = 0, qday = 0, tloss = 0, latq = 0, gwq = 0, qtile = 0, qdr = 0;
  double sepbtm = 0, rchrg = 0, gwseep = 0, revap = 0, aird = 0;
  double potpcp = 0, potev = 0, potsep = 0, potflwo = 0;
  double pndpcp = 0, pndflwi = 0, pndev = 0, pndsep = 0, pndflwo = 0;  // [mm]
  double wetpcp = 0, wetflwi = 0, wetev = 0, wetsep = 0, wetflwo = 0;  // [mm]
  // -- the plant
  int plant = 0;            // plant database number of the current crop slot at the day's end
  double lai = 0, bio = 0;  // leaf area index and biomass [kg/ha] at the day's end
  bool crp_grows = false, crp_killed = false, crp_dormant = false;  // around the plant driver
  int crp_plant = 0;  // the plant the driver worked on
  double crp_bio0 = 0, crp_bio1 = 0, crp_rwt0 = 0, crp_phuacc0 = 0;
  double crp_yield = 0;    // yield of the day's harvest [kg/ha] (harvest only: with clippings)
  double crp_residue = 0;  // residue the driver's operations left on the top layer [kg/ha]
  double grazed = 0, trampled = 0;  // eaten and trampled by grazing [kg/ha]
  // -- nitrogen and phosphorus of the day [kg/ha]
  double fertn = 0, fertp = 0, cfertn = 0, cfertp = 0, auton = 0, autop = 0;
  double grazn = 0, grazp = 0, fixn = 0, nplnt = 0, pplnt = 0, no3pcp = 0;
  double rain_no3 = 0, rain_nh3 = 0;  // the rain's at its concentrations over the day's water
  double wdntl = 0, voln = 0;         // denitrified; volatilised (the watershed sum's change)
  double yieldn = 0, yieldp = 0;      // removed with harvests (the watershed sums' change)
  double surqno3 = 0, latno3 = 0, percn = 0, sedorgn = 0;  // N leaving the soil
  double surqsolp = 0, sedp = 0;                           // P leaving the soil
};

// What a routing command did on one day [m3].
struct CommandDay {
  int entry = 0, code = 0, day = 0;
  int object = 0;        // reach or reservoir
  double in = 0;         // water in (the inflow slot's, less the overland share)
  double in_hourly = 0;  // the same from the hourly record (hourly routing)
  double overland = 0;   // the share spread over the subbasin's HRUs
  double out = 0;        // water written into the output slot
  double evap = 0, tloss = 0, bank_revap = 0, to_deep = 0, seep = 0, rain = 0;
  double use = 0;  // water use: the month's withdrawal (the reach's: at most)
  double use_max = 0;
  double use_return = 0;  // share of a reservoir's withdrawal returned to its outflow
  double to_hrus = 0;     // water the HRUs gained during the command (irrigation, seepage, deep)
  double store0 = 0, store1 = 0, bank0 = 0, bank1 = 0;  // reach or reservoir, bank
};

// What changed an HRU's stores between its land days, by cause [mm over the HRU, whole run].
struct Between {
  Stores routing{};  // the routing commands (seepage, reach losses, diversions)
  Stores others{};   // other HRUs' land days (their irrigation, their pothole inflow)
  Stores gap{};      // neither: every other change (the gap check's sum of its days)
  double largest_gap = 0;
};

struct Ledger {
  std::string example;
  int status = 0;  // 0 when the run completed
  std::string error;
  int nhru = 0;
  std::vector<double> hru_ha;  // [ha], index from 1
  std::vector<int> hru_sub;
  std::vector<bool> pothole_hru, has_pond, has_wetland, has_bands;
  std::map<int, std::string> plant_names;         // plant database number: its code
  std::map<int, int> plant_class;                 // plant database number: its class (idc)
  std::vector<std::vector<HruDay>> days;          // [HRU][day of the run]
  std::vector<Between> between;                   // [HRU]
  std::vector<std::vector<CommandDay>> commands;  // [command entry][day of the run]
  std::vector<double> first_stores_m3, last_stores_m3;
  std::vector<Stores> initial, final;              // stores of each HRU at the start and end
  double channel_store0 = 0, channel_store1 = 0;   // reaches, banks and reservoirs [m3]
  double overland_pending = 0;                     // overland flow left for a next day [m3]
  double subbasin_yield = 0;                       // water the subbasin commands wrote [m3]
  double record_water = 0;                         // water the record commands wrote [m3]
  double outlet = 0;                               // water of the last command's slot [m3]
  std::string output_hru, output_wtr, output_std;  // the run's printed tables
  std::map<std::string, double> watershed;         // watershed sums of the run [mm]
};

// The ledger of an example's run (made once per program). A name "<example>_overland" runs
// the example with a fifth of the inflow of each of its route commands but the first spread
// as overland flow over the reach's subbasin (the examples have none of their own).
const Ledger& example_ledger(const std::string& name);
// The example folder of a ledger name.
std::string example_folder(const std::string& name);

}  // namespace kavo::e2e
