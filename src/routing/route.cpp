// Route command: one day's water, sediment and loads through the main channel of one reach,
// with the day's reset, the overland share, bank storage and water use around the reach
// processes.
#include <algorithm>
#include <string>

#include "common/error.h"
#include "common/text.h"
#include "input/input.h"
#include "routing/channel_section.h"
#include "routing/records.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

// Every route command's reach gets its channel coefficients from its reach file. The
// hydrologic initialisation computes them for the reaches of subbasins with HRUs only, so a
// reach fed only by other reaches (a subbasin without HRUs, or no subbasin of its number) gets
// them here. A reach whose channel still carries no flow at bankfull depth cannot be routed.
void check_route_channels() {
  const int32_t entries = parm.icodes.extent(1);
  for (int32_t e = 1; e <= entries && parm.icodes(e) != 0; ++e) {
    if (parm.icodes(e) != 2) continue;
    const int32_t r = parm.inum1s(e);
    const bool known = r >= 1 && r <= parm.phi.extent(2);
    if (known && !(parm.phi(5, r) > 0.0f) && parm.ch_l2(r) > 0.0f) ttcoef(r);
    if (!known)
      throw InputError(std::string(trim(parm.figfile)) + ": line " +
                       std::to_string(parm.icmdline(e)) + ": the route command's reach " +
                       std::to_string(r) + " is outside the reaches counted at start-up (1 to " +
                       std::to_string(parm.phi.extent(2)) + ")");
    if (!(parm.phi(5, r) > 0.0f))
      throw InputError(reach_file_of(r) + ": its main channel of width " + show(parm.ch_w(2, r)) +
                       " m (line 2), depth " + show(parm.ch_d(r)) + " m (line 3), slope " +
                       show(parm.ch_s(2, r)) + " (line 4) and roughness " + show(parm.ch_n(2, r)) +
                       " (line 6) carries no flow at bankfull depth");
  }
}

void rchinit() {
  const int32_t r = parm.inum1;
  const int32_t out = parm.ihout;

  // 1. the output slot, daily and (hourly routing) hourly
  for (int32_t k = 1; k <= parm.mvaro; ++k) parm.varoute(k, out) = 0.0f;
  if (parm.ievent > 2) clear_hourly_record(out);

  // 2. the hourly reach values
  for (auto* a :
       {&parm.halgae, &parm.hbod,    &parm.hchla,  &parm.hdepth, &parm.hdisox, &parm.hharea,
        &parm.hhstor, &parm.hhtime,  &parm.hnh4,   &parm.hno2,   &parm.hno3,   &parm.horgn,
        &parm.horgp,  &parm.hrchwtr, &parm.hrtwtr, &parm.hsdti,  &parm.hsedst, &parm.hsedyld,
        &parm.hsolp,  &parm.hsolpst, &parm.hsorpst})
    a->fill(0.0f);

  // 3. the day's reach scalars
  for (float* s :
       {&parm.bury,     &parm.difus,  &parm.peakr,    &parm.qdbank,   &parm.rcharea, &parm.rchdep,
        &parm.reactb,   &parm.reactw, &parm.revapday, &parm.resuspst, &parm.rtevp,   &parm.rttime,
        &parm.rttlc,    &parm.rtwtr,  &parm.sdti,     &parm.sedrch,   &parm.setlpst, &parm.solpesto,
        &parm.sorpesto, &parm.soxy,   &parm.volatpst})
    *s = 0.0f;

  // 4. the subbasin's potential evapotranspiration [mm] and the water in the reach [m3]
  parm.pet_day = parm.sub_pet(r);
  parm.rchwtr = parm.rchstor(r);
}

// The overland depth [mm] and the nutrients [kg/ha] go to every HRU of the subbasin alike,
// whatever its own area. A subbasin without area has nothing to spread them on: the share
// then leaves the system, as its sediment, pesticide and bacteria always do.
void rtover() {
  if (!(parm.rnum1 > 0.0001f)) return;
  const int32_t r = parm.inum1;
  const int32_t in = parm.inum2;
  const float f = parm.rnum1;

  // 1. subbasin area [ha]
  const float area = parm.da_ha * parm.sub_fr(r);
  if (area == 0.0f) return;

  // 2. water and first-layer nutrients of the overland share
  for (int32_t i = 1; i <= parm.nhru; ++i) {
    if (parm.hru_sub(i) != r) continue;
    parm.ovrlnd(i) = parm.varoute(2, in) * f / (10.0f * area);
    parm.sol_orgn(1, i) += parm.varoute(4, in) * f / area;
    parm.sol_orgp(1, i) += parm.varoute(5, in) * f / area;
    parm.sol_no3(1, i) += (parm.varoute(6, in) + parm.varoute(15, in)) * f / area;
    parm.sol_solp(1, i) += parm.varoute(7, in) * f / area;
    parm.sol_nh3(1, i) += parm.varoute(14, in) * f / area;
  }
}

void rchuse() {
  const int32_t r = parm.inum1;

  // 1. the month's withdrawal [m3] and the outflow before it
  const float w = 10000.0f * parm.wurch(parm.i_mo, r);
  const float q0 = parm.rtwtr;

  // 2. the outflow loses the withdrawal, hour by hour with hourly routing
  parm.rtwtr = std::max(0.0f, parm.rtwtr - w);
  if (parm.ievent > 2)
    for (int32_t h = 1; h <= 24; ++h) parm.hrtwtr(h) = std::max(0.0f, parm.hrtwtr(h) - w / 24.0f);

  // 3. sediment leaves in proportion to the water left
  if (parm.rtwtr != q0 && q0 > 0.01f) {
    parm.sedrch = std::max(0.0f, parm.sedrch * parm.rtwtr / q0);
    if (parm.ievent > 2) {
      const float ratio = parm.rtwtr / q0;  // the same daily ratio for every hour
      for (int32_t h = 1; h <= 24; ++h) {
        parm.hsedyld(h) = parm.hsedyld(h) * ratio;
        if (parm.hrtwtr(h) == 0.0f) parm.hsedyld(h) = 0.0f;
      }
    }
  }
}

void route() {
  const int32_t r = parm.inum1;
  const bool hourly = parm.ievent > 2;

  // 1.-3. the day's reset, the overland share, no velocity yet
  rchinit();
  rtover();
  parm.vel_chan(r) = 0.0f;

  // 4. water routing by time step and method; other method codes route nothing
  if (!hourly) {
    if (parm.irte == 0)
      rtday();
    else if (parm.irte == 1)
      rtmusk();
  } else {
    if (parm.irte == 0)
      rthourly();
    else if (parm.irte == 1)
      rthmusk();
  }

  // 5. a canal keeps its routed outflow in its storage, so no hour lets it out either: each
  // hour's outflow [m3] stays in the reach from the end of its hour on, and the storage of
  // hour 24 is the day's
  if (parm.icanal(r) == 1) {
    parm.rchstor(r) += parm.rtwtr;
    parm.rtwtr = 0.0f;
    if (hourly) {
      float kept = 0.0f;
      for (int32_t h = 1; h <= 24; ++h) {
        parm.hrchwtr(h) += kept;
        kept += parm.hrtwtr(h);
        parm.hhstor(h) += kept;
        parm.hrtwtr(h) = 0.0f;
      }
    }
  }

  // 6. transmission loss [m3]: the bank's share into bank storage, the rest spread as a depth
  // [mm] over the deep aquifers of the subbasin; a subbasin without area loses that share
  if (parm.rttlc > 0.0f) {
    parm.bankst(r) += parm.rttlc * (1.0f - parm.trnsrch);
    const float area = parm.da_ha * 10.0f * parm.sub_fr(r);
    if (area != 0.0f) {
      const float depth = parm.rttlc * parm.trnsrch / area;
      const int32_t last = parm.hru1(r) + parm.hrutot(r) - 1;
      for (int32_t i = parm.hru1(r); i <= last; ++i) parm.deepst(i) += depth;
    }
  }

  // 7. bank storage [m3]: revap (mm x km x m), then the recession back into the reach
  parm.revapday =
      std::min(parm.pet_day * parm.ch_revap(r) * parm.ch_l2(r) * parm.ch_w(2, r), parm.bankst(r));
  parm.qdbank = (1.0f - parm.alpha_bnke(r)) * (parm.bankst(r) - parm.revapday);
  parm.bankst(r) = parm.bankst(r) - parm.revapday - parm.qdbank;
  parm.rtwtr = parm.rtwtr + parm.qdbank;
  if (hourly) {
    const float hour = parm.qdbank / 24.0f;  // each hour's share of the bank return flow
    for (int32_t h = 1; h <= 24; ++h) parm.hrtwtr(h) += hour;
  }

  // 8. sediment: a reach fed by its own subbasin's slot passes it through untouched
  if (parm.inum2 == parm.inum1) {
    const float f = 1.0f - parm.rnum1;
    if (!hourly) {
      if (parm.rtwtr > 0.0f && parm.rchdep > 0.0f) parm.sedrch = f * parm.varoute(3, parm.inum2);
    } else {
      for (int32_t h = 1; h <= 24; ++h)
        if (parm.hrtwtr(h) > 0.0f && parm.hdepth(h) > 0.0f) {
          parm.hsedyld(h) = f * parm.hhvaroute(3, parm.inum2, h);
          parm.sedrch += parm.hsedyld(h);
        }
    }
  } else if (!hourly) {
    rtsed();
  } else {
    rthsed();
  }

  // 9. in-stream water quality; the alternative kinetics have no hourly form
  if (!hourly) {
    if (parm.iwq == 2)
      watqual2();
    else if (parm.iwq == 1)
      watqual();
    else if (parm.iwq == 0)
      noqual();
  } else {
    if (parm.iwq == 1)
      hhwatqual();
    else if (parm.iwq == 0)
      hhnoqual();
  }

  // 10.-14. pesticide, bacteria, irrigation diversions, water use, outflow record
  if (!hourly)
    rtpest();
  else
    rthpest();
  rtbact();
  irr_rch();
  rchuse();
  rtout();
}

}  // namespace kavo
