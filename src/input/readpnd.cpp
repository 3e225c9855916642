// Pond and wetland file of a subbasin: the share of the area that drains into ponds and
// wetlands, their spillway and water-level areas and volumes, initial water, sediment and
// nutrients, bottom conductivity, the pond release rules, the settling rates of the two
// settling seasons, chlorophyll-a, water-clarity and evaporation coefficients.
#include <algorithm>
#include <cstdint>

#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

namespace {

// The values of one pond and wetland file, as read (volumes [10^4 m3], areas [ha],
// concentrations [mg/L], settling rates [m/year]); every value starts at 0.
struct PondFile {
  float pnd_fr = 0.0f, pnd_psa = 0.0f, pnd_pvol = 0.0f, pnd_esa = 0.0f, pnd_evol = 0.0f;
  float pnd_vol = 0.0f, pnd_sed = 0.0f, pnd_nsed = 0.0f, pnd_k = 0.0f;
  int32_t iflod1 = 0, iflod2 = 0, ndtarg = 0;
  float psetlp[2] = {}, nsetlp[2] = {};
  float chlap = 0.0f, seccip = 0.0f;
  float pnd_no3 = 0.0f, pnd_solp = 0.0f, pnd_orgn = 0.0f, pnd_orgp = 0.0f;
  int32_t ipnd1 = 0, ipnd2 = 0;
  float wet_fr = 0.0f, wet_nsa = 0.0f, wet_nvol = 0.0f, wet_mxsa = 0.0f, wet_mxvol = 0.0f;
  float wet_vol = 0.0f, wet_sed = 0.0f, wet_nsed = 0.0f, wet_k = 0.0f;
  float psetlw[2] = {}, nsetlw[2] = {};
  float chlaw = 0.0f, secciw = 0.0f;
  float wet_no3 = 0.0f, wet_solp = 0.0f, wet_orgn = 0.0f, wet_orgp = 0.0f;
  float evpnd = 0.0f, evwet = 0.0f;
};

// A coefficient at or below 0 takes its default.
void positive_or(float& v, float def) {
  if (v <= 0.0f) v = def;
}

}  // namespace

// Reads the pond and wetland file of subbasin i (open on unit 104): every line is optional and
// an unreadable value stays 0. Applies the defaults and limits, turns the settling rates into
// [m/day] and the initial concentrations into masses [kg] of the initial volumes, and gives
// every HRU nhru + 1 .. nhru + hrutot(i) of the subbasin the same values.
void readpnd() {
  const int32_t i = parm.i;
  PondFile p;

  // 1. the lines in order, up to the end of the file
  reader::OptionalTail f(kPndUnit, ReadMode::tolerant);
  f.heading(2);
  f.values(p.pnd_fr);
  reader::check_range(kPndUnit, p.pnd_fr, 0.0f, 1.0f, "a fraction of the area draining into ponds");
  f.values(p.pnd_psa);
  f.values(p.pnd_pvol);
  f.values(p.pnd_esa);
  f.values(p.pnd_evol);
  f.values(p.pnd_vol);
  f.values(p.pnd_sed);
  f.values(p.pnd_nsed);
  f.values(p.pnd_k);
  f.values(p.iflod1);
  f.values(p.iflod2);
  f.values(p.ndtarg);
  f.values(p.psetlp[0]);
  f.values(p.psetlp[1]);
  f.values(p.nsetlp[0]);
  f.values(p.nsetlp[1]);
  f.values(p.chlap);
  f.values(p.seccip);
  f.values(p.pnd_no3);
  f.values(p.pnd_solp);
  f.values(p.pnd_orgn);
  f.values(p.pnd_orgp);
  f.heading();
  f.values(p.ipnd1);
  f.values(p.ipnd2);
  f.heading();
  f.values(p.wet_fr);
  // (a project run with the other configuration layout has no wetlands: the value is not used)
  if (parm.isproj != 2) {
    reader::check_range(kPndUnit, p.wet_fr, 0.0f, 1.0f,
                        "a fraction of the area draining into wetlands");
    if (p.pnd_fr + p.wet_fr > 1.0f)
      reader::reject(kPndUnit, p.wet_fr,
                     "a wetland fraction that, with the pond fraction " + reader::shown(p.pnd_fr) +
                         ", is at most the whole area");
  }
  f.values(p.wet_nsa);
  f.values(p.wet_nvol);
  f.values(p.wet_mxsa);
  f.values(p.wet_mxvol);
  f.values(p.wet_vol);
  f.values(p.wet_sed);
  f.values(p.wet_nsed);
  f.values(p.wet_k);
  f.values(p.psetlw[0]);
  f.values(p.psetlw[1]);
  f.values(p.nsetlw[0]);
  f.values(p.nsetlw[1]);
  f.values(p.chlaw);
  f.values(p.secciw);
  f.values(p.wet_no3);
  f.values(p.wet_solp);
  f.values(p.wet_orgn);
  f.values(p.wet_orgp);
  f.values(p.evpnd);
  f.values(p.evwet);

  // 2. a project run has no wetlands
  if (parm.isproj == 2) p.wet_fr = 0.0f;

  // 3. days to release the water above the pond's target storage
  if (p.ndtarg < 1) p.ndtarg = 15;

  // 4. initial volumes [10^4 m3]: the pond's within its principal spillway volume, the
  // wetland's cut to 95 % of its normal volume when above it
  p.pnd_vol = std::min(p.pnd_vol, p.pnd_pvol);
  if (p.wet_vol > p.wet_nvol) p.wet_vol = 0.95f * p.wet_nvol;

  // 5. chlorophyll-a, water-clarity and evaporation coefficients
  positive_or(p.chlap, 1.0f);
  positive_or(p.chlaw, 1.0f);
  positive_or(p.seccip, 1.0f);
  positive_or(p.secciw, 1.0f);
  positive_or(p.evpnd, 0.6f);
  positive_or(p.evwet, 0.6f);

  // 6. settling rates [m/year] -> [m/day]
  for (int s = 0; s < 2; ++s) {
    p.psetlp[s] = p.psetlp[s] / 365.0f;
    p.nsetlp[s] = p.nsetlp[s] / 365.0f;
    p.psetlw[s] = p.psetlw[s] / 365.0f;
    p.nsetlw[s] = p.nsetlw[s] / 365.0f;
  }

  // 7. initial nutrients [kg] = concentration [mg/L] x 10 x volume [10^4 m3]
  p.pnd_no3 = p.pnd_no3 * 10.0f * p.pnd_vol;
  p.pnd_solp = p.pnd_solp * 10.0f * p.pnd_vol;
  p.pnd_orgn = p.pnd_orgn * 10.0f * p.pnd_vol;
  p.pnd_orgp = p.pnd_orgp * 10.0f * p.pnd_vol;
  p.wet_no3 = p.wet_no3 * 10.0f * p.wet_vol;
  p.wet_solp = p.wet_solp * 10.0f * p.wet_vol;
  p.wet_orgn = p.wet_orgn * 10.0f * p.wet_vol;
  p.wet_orgp = p.wet_orgp * 10.0f * p.wet_vol;

  // 8. every HRU of the subbasin gets the subbasin's values
  for (int32_t s = 1; s <= parm.hrutot(i); ++s) {
    const int32_t j = parm.nhru + s;
    parm.pnd_fr(j) = p.pnd_fr;
    parm.pnd_psa(j) = p.pnd_psa;
    parm.pnd_pvol(j) = p.pnd_pvol;
    parm.pnd_esa(j) = p.pnd_esa;
    parm.pnd_evol(j) = p.pnd_evol;
    parm.pnd_vol(j) = p.pnd_vol;
    parm.pnd_sed(j) = p.pnd_sed;
    parm.pnd_nsed(j) = p.pnd_nsed;
    parm.pnd_k(j) = p.pnd_k;
    parm.iflod1(j) = p.iflod1;
    parm.iflod2(j) = p.iflod2;
    parm.ndtarg(j) = p.ndtarg;
    parm.chlap(j) = p.chlap;
    parm.seccip(j) = p.seccip;
    parm.pnd_no3(j) = p.pnd_no3;
    parm.pnd_solp(j) = p.pnd_solp;
    parm.pnd_orgn(j) = p.pnd_orgn;
    parm.pnd_orgp(j) = p.pnd_orgp;
    parm.ipnd1(j) = p.ipnd1;
    parm.ipnd2(j) = p.ipnd2;
    parm.wet_fr(j) = p.wet_fr;
    parm.wet_nsa(j) = p.wet_nsa;
    parm.wet_nvol(j) = p.wet_nvol;
    parm.wet_mxsa(j) = p.wet_mxsa;
    parm.wet_mxvol(j) = p.wet_mxvol;
    parm.wet_vol(j) = p.wet_vol;
    parm.wet_sed(j) = p.wet_sed;
    parm.wet_nsed(j) = p.wet_nsed;
    parm.wet_k(j) = p.wet_k;
    parm.chlaw(j) = p.chlaw;
    parm.secciw(j) = p.secciw;
    parm.wet_no3(j) = p.wet_no3;
    parm.wet_solp(j) = p.wet_solp;
    parm.wet_orgn(j) = p.wet_orgn;
    parm.wet_orgp(j) = p.wet_orgp;
    parm.evpnd(j) = p.evpnd;
    parm.evwet(j) = p.evwet;
    for (int s2 = 1; s2 <= 2; ++s2) {
      parm.psetlp(s2, j) = p.psetlp[s2 - 1];
      parm.nsetlp(s2, j) = p.nsetlp[s2 - 1];
      parm.psetlw(s2, j) = p.psetlw[s2 - 1];
      parm.nsetlw(s2, j) = p.nsetlw[s2 - 1];
    }
  }

  // 9.
  units().close(kPndUnit);
}

}  // namespace kavo
