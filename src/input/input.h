// What the rest of the program may call of the input readers and the initialisation after reading.
#pragma once

#include <cstdint>

namespace kavo {

// Master control file "file.cio" and the opening of the output files.
void readfile();
// Watershed configuration: the routing-command list and the files its commands name.
void readfig();
// The routing-command list as a whole, before the first day: every slot read is written by an
// earlier command, one subbasin command per subbasin, transfers and the HRUs' reach and
// reservoir irrigation sources among the reaches and reservoirs of the list.
void check_configuration();
// Basin file.
void readbsn();
// Basin water-quality file.
void readwwq();
// Forecast statistics file.
void readfcst();
// Plant database.
void readcrop();
// Tillage database.
void readtill();
// Pesticide database.
void readpest();
// Fraction of a pesticide that remains after one day for a half-life [days] (decay_f, decay_s);
// 0 when the half-life is 0 or less.
float pest_decay(float hlife);
// Fertiliser database.
void readfert();
// Urban database.
void readurban();
// Atmospheric deposition file.
void readatmodep();
// Initialisation after reading.
void readinpt();
// Lists, per reach and per reservoir, the HRUs irrigated from it, in HRU order.
void irr_source_index();
// Subbasin file of subbasin i and its HRUs.
void readsub();
// HRU file of HRU ihru.
void readhru();
// USLE slope length-steepness factor usle_ls from the slope [m/m] and the slope length [m].
float usle_ls_factor(float slope, float length);
// Groundwater file of HRU ihru.
void readgw();
// Water-use file of subbasin i.
void readwus();
// Withdrawal set-up of subbasin i.
void h2omgt_init();
// Management file of HRU ihru: header and general HRU settings, then the schedule.
void readmgt();
// Management operation schedule of HRU ihru (from line 31 of its management file). Called by
// readmgt when nrot(ihru) > 0. It starts with a plant growing when igro(ihru) is 1 (last
// planted plant idplt(1, 1, ihru), harvest-and-kill count 0), else with none (0, count 1).
void readmgt_ops();
// Soil file of HRU ihru.
void readsol();
// Soil-chemistry file of HRU ihru.
void readchm();
// Weather-generator file of subbasin i.
void readwgn();
// Pond and wetland file of subbasin i.
void readpnd();
// Reach file of reach i.
void readrte();
// Stream water-quality file of reach i.
void readswq();
// Reservoir file of reservoir i.
void readres();
// Lake water-quality file of reservoir i.
void readlwq();
// Lake water-quality defaults of reservoir i.
void lwqdef();
// Constant point-source record file of record set i.
void readcnst();
// Monthly point-source record file of record set i.
void readmon();
// Yearly point-source record file of record set i.
void readyr();
// Soil physical initialisation of HRU ihru.
void soil_phys();
// Depth factors of the soil profile of HRU j that the daily soil temperature, soil evaporation
// and volatilisation use (sol_dmx, sol_dlog, sol_evden, sol_voldf): set with the profile.
void soil_depth_factors(int32_t j);
// Percolation factors of the soil profile of HRU j (sol_prkf, imp_dist, imp_div), from its
// travel times sol_hk, its depths and the impervious layer's depth: set with the profile.
void soil_percolation_factors(int32_t j);
// Soil chemical initialisation of HRU ihru.
void soil_chem();
// Drainage areas and area fractions along the command list.
void rteinit();
// True when HRU j is simulated as open water: it has a rotation (nrot > 0) and the plant of
// crop slot 1 of rotation year 1 has a radiation-use efficiency bio_e of at most 1e-6. An
// empty slot (plant 0) is land. The land phase and the land-area fractions both use it.
bool water_hru(int32_t j);
// Hydrologic initialisation and unit hydrograph.
void hydroinit();
// Impoundment initialisation.
void impnd_init();
// Opening of the measured-weather files and reading of their headings.
void openwth();
// Curve-number parameters cn1, cn3, smx, wrt, sci of HRU j from the curve number cnn.
void curno(float cnn, int32_t j);
// Coefficients of the S-curve y = x / (x + exp(c1 - c2 x)) through (x3, x1) and (x4, x2).
void ascrv(float x1, float x2, float x3, float x4, float& c1, float& c2);
// Channel travel-time coefficients chside(k) and phi(:, k) of reach k.
void ttcoef(int32_t k);

}  // namespace kavo
