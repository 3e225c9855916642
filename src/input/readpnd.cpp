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
  // a value with no default cannot be negative; one that takes a default at 0 or below (here
  // or in the impoundment set-up) is warned when negative
  auto amount = [&](float& v, const char* what) {
    f.values(v);
    reader::check_not_negative(kPndUnit, v, what);
  };
  auto defaulted = [&](float& v, const char* what, const char* becomes) {
    f.values(v);
    reader::warn_negative(kPndUnit, v, what, becomes);
  };
  defaulted(p.pnd_psa, "the pond area at the principal spillway PND_PSA [ha]",
            "0 (0.08 ha per 10^4 m3 of the principal volume)");
  // (the initial volume is limited to the principal volume as read: a negative one would make
  // it negative, so it cannot take the default as 0 does)
  amount(p.pnd_pvol, "a pond volume at the principal spillway PND_PVOL [10^4 m3]");
  defaulted(p.pnd_esa, "the pond area at the emergency spillway PND_ESA [ha]",
            "0 (1.5 times the principal area)");
  defaulted(p.pnd_evol, "the pond volume at the emergency spillway PND_EVOL [10^4 m3]",
            "0 (1.11 times the principal volume)");
  amount(p.pnd_vol, "an initial pond volume PND_VOL [10^4 m3]");
  amount(p.pnd_sed, "an initial pond sediment concentration PND_SED [mg/L]");
  amount(p.pnd_nsed, "an equilibrium pond sediment concentration PND_NSED [mg/L]");
  amount(p.pnd_k, "a pond bottom conductivity PND_K [mm/h]");
  f.values(p.iflod1);
  f.values(p.iflod2);
  f.values(p.ndtarg);
  reader::warn_negative(kPndUnit, p.ndtarg, "the release time NDTARG [days]", "15 days");
  amount(p.psetlp[0], "a pond phosphorus settling rate PSETLP1 [m/year]");
  amount(p.psetlp[1], "a pond phosphorus settling rate PSETLP2 [m/year]");
  amount(p.nsetlp[0], "a pond nitrogen settling rate NSETLP1 [m/year]");
  amount(p.nsetlp[1], "a pond nitrogen settling rate NSETLP2 [m/year]");
  defaulted(p.chlap, "the pond chlorophyll-a coefficient CHLAP", "1");
  defaulted(p.seccip, "the pond water-clarity coefficient SECCIP", "1");
  amount(p.pnd_no3, "an initial pond nitrate concentration PND_NO3 [mg/L]");
  amount(p.pnd_solp, "an initial pond soluble P concentration PND_SOLP [mg/L]");
  amount(p.pnd_orgn, "an initial pond organic N concentration PND_ORGN [mg/L]");
  amount(p.pnd_orgp, "an initial pond organic P concentration PND_ORGP [mg/L]");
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
  defaulted(p.wet_nsa, "the wetland area at the normal level WET_NSA [ha]",
            "0 (0.08 ha per 10^4 m3 of the normal volume)");
  // (an initial volume above the normal volume as read becomes 0.95 of it: a negative one would
  // make it negative)
  amount(p.wet_nvol, "a wetland volume at the normal level WET_NVOL [10^4 m3]");
  defaulted(p.wet_mxsa, "the wetland area at the maximum level WET_MXSA [ha]",
            "0 (1.5 times the normal area)");
  defaulted(p.wet_mxvol, "the wetland volume at the maximum level WET_MXVOL [10^4 m3]",
            "0 (1.11 times the normal volume)");
  defaulted(p.wet_vol, "the initial wetland volume WET_VOL [10^4 m3]", "0 (the normal volume)");
  amount(p.wet_sed, "an initial wetland sediment concentration WET_SED [mg/L]");
  amount(p.wet_nsed, "an equilibrium wetland sediment concentration WET_NSED [mg/L]");
  amount(p.wet_k, "a wetland bottom conductivity WET_K [mm/h]");
  amount(p.psetlw[0], "a wetland phosphorus settling rate PSETLW1 [m/year]");
  amount(p.psetlw[1], "a wetland phosphorus settling rate PSETLW2 [m/year]");
  amount(p.nsetlw[0], "a wetland nitrogen settling rate NSETLW1 [m/year]");
  amount(p.nsetlw[1], "a wetland nitrogen settling rate NSETLW2 [m/year]");
  defaulted(p.chlaw, "the wetland chlorophyll-a coefficient CHLAW", "1");
  defaulted(p.secciw, "the wetland water-clarity coefficient SECCIW", "1");
  amount(p.wet_no3, "an initial wetland nitrate concentration WET_NO3 [mg/L]");
  amount(p.wet_solp, "an initial wetland soluble P concentration WET_SOLP [mg/L]");
  amount(p.wet_orgn, "an initial wetland organic N concentration WET_ORGN [mg/L]");
  amount(p.wet_orgp, "an initial wetland organic P concentration WET_ORGP [mg/L]");
  defaulted(p.evpnd, "the pond evaporation coefficient EVPND", "0.6");
  defaulted(p.evwet, "the wetland evaporation coefficient EVWET", "0.6");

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
