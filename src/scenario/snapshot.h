// The pairs of the initial-state snapshot: each saved copy with the state variable it copies.
// storeinitial takes them in this order; the rewind puts them back group by group, each in
// its own step, and the tests check every pair through the same lists.
#pragma once

#include <algorithm>
#include <string>

#include "common/array.h"
#include "common/error.h"
#include "state/parm.h"

namespace kavo {

// Copies every element of `from` into `to` over the full allocated extents. The pair has one
// type and one storage order, so the copy is one block; extents that differ would mean the
// state was dimensioned otherwise than the snapshot supports, and end the run.
template <class T, int R, int S>
void copy_whole(Array<T, R, S>& to, const Array<T, R, S>& from, const char* name) {
  for (int d = 1; d <= R; ++d)
    if (to.extent(d) != from.extent(d))
      throw InputError("the saved copy of " + std::string(name) + " has extent " +
                       std::to_string(to.extent(d)) + " in dimension " + std::to_string(d) +
                       ", the variable " + std::to_string(from.extent(d)));
  std::copy(from.begin(), from.end(), to.begin());
}

// Calls f(copy, variable, name) for the 6 weather-generator statistics of the snapshot, which
// a forecast start replaces.
template <class F>
void for_each_generator_pair(F&& f) {
  Parm& p = parm;
  f(p.otmpmx, p.tmpmx, "tmpmx");
  f(p.otmpmn, p.tmpmn, "tmpmn");
  f(p.otmpstdmx, p.tmpstdmx, "tmpstdmx");
  f(p.otmpstdmn, p.tmpstdmn, "tmpstdmn");
  f(p.opcp_stat, p.pcp_stat, "pcp_stat");
  f(p.opr_w, p.pr_w, "pr_w");
}

// The stores of the snapshot, in the order it takes them, one list per step of the rewind
// that puts them back. Each calls f(copy, variable, name) for its pairs.

// Snow [mm].
template <class F>
void for_each_snow_pair(F&& f) {
  Parm& p = parm;
  f(p.orig_snoeb, p.snoeb, "snoeb");
  f(p.orig_snohru, p.sno_hru, "sno_hru");
}

// Plants: growth state, leaf area, biomass, heat units and yield.
template <class F>
void for_each_plant_pair(F&& f) {
  Parm& p = parm;
  f(p.orig_igro, p.igro, "igro");
  f(p.orig_alai, p.laiday, "laiday");
  f(p.orig_bioms, p.bio_ms, "bio_ms");
  f(p.orig_phu, p.phu_plt, "phu_plt");
  f(p.orig_phuacc, p.phuacc, "phuacc");
  f(p.orig_tnylda, p.tnylda, "tnylda");
}

// Soil: mixing, pesticides, nutrient pools, temperature, residue, water and cracks.
template <class F>
void for_each_soil_pair(F&& f) {
  Parm& p = parm;
  f(p.orig_sumix, p.sumix, "sumix");
  f(p.orig_pltpst, p.plt_pst, "plt_pst");
  f(p.orig_solpst, p.sol_pst, "sol_pst");
  f(p.orig_solno3, p.sol_no3, "sol_no3");
  f(p.orig_solorgn, p.sol_orgn, "sol_orgn");
  f(p.orig_solorgp, p.sol_orgp, "sol_orgp");
  f(p.orig_solsolp, p.sol_solp, "sol_solp");
  f(p.orig_soltmp, p.sol_tmp, "sol_tmp");
  f(p.orig_solrsd, p.sol_rsd, "sol_rsd");
  f(p.orig_solcov, p.sol_cov, "sol_cov");
  f(p.orig_solfop, p.sol_fop, "sol_fop");
  f(p.orig_solfon, p.sol_fon, "sol_fon");
  f(p.orig_solaorgn, p.sol_aorgn, "sol_aorgn");
  f(p.orig_solactp, p.sol_actp, "sol_actp");
  f(p.orig_solstap, p.sol_stap, "sol_stap");
  f(p.orig_solst, p.sol_st, "sol_st");
  f(p.orig_solsw, p.sol_sw, "sol_sw");
  f(p.orig_volcr, p.volcr, "volcr");
}

// Aquifers [mm].
template <class F>
void for_each_aquifer_pair(F&& f) {
  Parm& p = parm;
  f(p.orig_shallst, p.shallst, "shallst");
  f(p.orig_deepst, p.deepst, "deepst");
}

// Potholes, ponds and wetlands of the HRUs.
template <class F>
void for_each_impoundment_pair(F&& f) {
  Parm& p = parm;
  f(p.orig_potvol, p.pot_vol, "pot_vol");
  f(p.orig_potsed, p.pot_sed, "pot_sed");
  f(p.orig_potno3, p.pot_no3, "pot_no3");
  f(p.orig_pndvol, p.pnd_vol, "pnd_vol");
  f(p.orig_pndsed, p.pnd_sed, "pnd_sed");
  f(p.orig_pndno3, p.pnd_no3, "pnd_no3");
  f(p.orig_pndsolp, p.pnd_solp, "pnd_solp");
  f(p.orig_pndorgp, p.pnd_orgp, "pnd_orgp");
  f(p.orig_pndorgn, p.pnd_orgn, "pnd_orgn");
  f(p.orig_wetvol, p.wet_vol, "wet_vol");
  f(p.orig_wetsed, p.wet_sed, "wet_sed");
  f(p.orig_wetno3, p.wet_no3, "wet_no3");
  f(p.orig_wetorgn, p.wet_orgn, "wet_orgn");
  f(p.orig_wetorgp, p.wet_orgp, "wet_orgp");
  f(p.orig_wetsolp, p.wet_solp, "wet_solp");
}

// Pesticide of the reach bed.
template <class F>
void for_each_reach_bed_pair(F&& f) {
  Parm& p = parm;
  f(p.orig_sedpstconc, p.sedpst_conc, "sedpst_conc");
}

// Reservoirs: water, sediment, pesticides and nutrients.
template <class F>
void for_each_reservoir_pair(F&& f) {
  Parm& p = parm;
  f(p.orig_resvol, p.res_vol, "res_vol");
  f(p.orig_ressed, p.res_sed, "res_sed");
  f(p.orig_lkpstconc, p.lkpst_conc, "lkpst_conc");
  f(p.orig_lkspstconc, p.lkspst_conc, "lkspst_conc");
  f(p.orig_ressolp, p.res_solp, "res_solp");
  f(p.orig_resorgp, p.res_orgp, "res_orgp");
  f(p.orig_resno3, p.res_no3, "res_no3");
  f(p.orig_resno2, p.res_no2, "res_no2");
  f(p.orig_resnh3, p.res_nh3, "res_nh3");
  f(p.orig_resorgn, p.res_orgn, "res_orgn");
}

// Calls f(copy, variable, name) for the 54 stores of the snapshot, in the order it takes them.
template <class F>
void for_each_store_pair(F&& f) {
  for_each_snow_pair(f);
  for_each_plant_pair(f);
  for_each_soil_pair(f);
  for_each_aquifer_pair(f);
  for_each_impoundment_pair(f);
  for_each_reach_bed_pair(f);
  for_each_reservoir_pair(f);
}

// Both lists: every pair of the snapshot, the generator statistics first.
template <class F>
void for_each_snapshot_pair(F&& f) {
  for_each_generator_pair(f);
  for_each_store_pair(f);
}

}  // namespace kavo
