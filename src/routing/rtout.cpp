// Reach outflow record: the route command's output slot, the reach's daily output row and its
// monthly sums, from the day's reach quantities and the concentrations of the water leaving.
#include <algorithm>

#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Output-slot rows formed from a concentration [mg/L] times the outflow, in kg.
constexpr int32_t kConcRows[] = {4, 5, 6, 7, 13, 14, 15, 16, 17};

// Monthly-sum row k takes daily row kMonthFrom[k - 1] (row 42 of the sums is not used).
constexpr int32_t kMonthFrom[41] = {1,  2,  5,  6,  7,  8,  9,  10, 11, 3,  4,  40, 41, 42,
                                    12, 13, 18, 19, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                                    36, 20, 21, 14, 15, 16, 17, 22, 23, 24, 25, 38, 39};

}  // namespace

void rtout() {
  const int32_t r = parm.inum1;
  const int32_t in = parm.inum2;
  const int32_t out = parm.ihout;
  const float f = 1.0f - parm.rnum1;  // share of the inflow that stayed in the channel
  const float wtr = parm.rtwtr;

  // -- output slot, daily (rows not set keep the 0 of the day's reset)
  parm.varoute(1, out) = 0.0f;
  parm.varoute(2, out) = wtr;
  parm.varoute(3, out) = parm.sedrch;
  if (parm.ievent < 3) {
    const float conc[] = {parm.organicn(r), parm.organicp(r), parm.nitraten(r),
                          parm.disolvp(r),  parm.chlora(r),   parm.ammonian(r),
                          parm.nitriten(r), parm.rch_cbod(r), parm.rch_dox(r)};
    for (int32_t k = 0; k < 9; ++k) parm.varoute(kConcRows[k], out) = conc[k] * wtr / 1000.0f;
    parm.varoute(11, out) = parm.solpesto * wtr;
    parm.varoute(12, out) = parm.sorpesto * wtr;
  }
  parm.varoute(18, out) = parm.rch_bactp(r);
  parm.varoute(19, out) = parm.rch_bactlp(r);
  for (int32_t k = 20; k <= 22; ++k) parm.varoute(k, out) = f * parm.varoute(k, in);

  // -- output slot, hourly: the daily load rows are the sums of the hours (added hour after
  // hour in locals, stored after the last hour)
  if (parm.ievent >= 3) {
    float day[9];
    for (int32_t k = 0; k < 9; ++k) day[k] = parm.varoute(kConcRows[k], out);
    float day_solpst = parm.varoute(11, out);
    float day_sorpst = parm.varoute(12, out);
    for (int32_t h = 1; h <= 24; ++h) {
      const float hw = parm.hrtwtr(h);
      const float conc[] = {parm.horgn(h), parm.horgp(h), parm.hno3(h),
                            parm.hsolp(h), parm.hchla(h), parm.hnh4(h),
                            parm.hno2(h),  parm.hbod(h),  parm.hdisox(h)};
      parm.hhvaroute(1, out, h) = 0.0f;
      parm.hhvaroute(2, out, h) = hw;
      parm.hhvaroute(3, out, h) = parm.hsedyld(h);
      for (int32_t k = 0; k < 9; ++k) {
        const float load = conc[k] * hw / 1000.0f;
        parm.hhvaroute(kConcRows[k], out, h) = load;
        day[k] += load;
      }
      const float solpst = parm.hsolpst(h) * hw;
      const float sorpst = parm.hsorpst(h) * hw;
      parm.hhvaroute(11, out, h) = solpst;
      parm.hhvaroute(12, out, h) = sorpst;
      day_solpst += solpst;
      day_sorpst += sorpst;
      parm.hhvaroute(18, out, h) = parm.hbactp(h);
      parm.hhvaroute(19, out, h) = parm.hbactlp(h);
      for (int32_t k = 20; k <= 22; ++k) parm.hhvaroute(k, out, h) = f * parm.hhvaroute(k, in, h);
    }
    for (int32_t k = 0; k < 9; ++k) parm.varoute(kConcRows[k], out) = day[k];
    parm.varoute(11, out) = day_solpst;
    parm.varoute(12, out) = day_sorpst;
    // the bacteria rows are concentrations: the day's are the volume-weighted means of the
    // hours that carried water, so the two records agree
    float q = 0.0f, bp = 0.0f, blp = 0.0f;
    for (int32_t h = 1; h <= 24; ++h) {
      q += parm.hrtwtr(h);
      bp += parm.hbactp(h) * parm.hrtwtr(h);
      blp += parm.hbactlp(h) * parm.hrtwtr(h);
    }
    if (q > 0.0f) {
      parm.varoute(18, out) = bp / q;
      parm.varoute(19, out) = blp / q;
    }
  }

  // -- reach daily row: flows [m3/s], sediment [t, mg/L], loads in and out [kg, mg]
  auto dy = [r](int32_t k) -> float& { return parm.rchdy(k, r); };
  dy(1) = f * parm.varoute(2, in) / 86400.0f;
  dy(2) = wtr / 86400.0f;
  dy(3) = parm.rtevp / 86400.0f;
  dy(4) = parm.rttlc / 86400.0f;
  dy(5) = f * parm.varoute(3, in);
  dy(6) = parm.sedrch;
  dy(7) = wtr <= 0.01f ? 0.0f : std::min(parm.sedrch / wtr * 1000000.0f, 200000.0f);
  // pairs of (in, out) rows and the slot row they come from
  constexpr int32_t pairs[][2] = {{8, 4},   {10, 5},  {12, 6},  {14, 14}, {16, 15}, {18, 7},
                                  {20, 13}, {22, 16}, {24, 17}, {26, 11}, {28, 12}};
  for (const auto& pr : pairs) {
    dy(pr[0]) = f * parm.varoute(pr[1], in);
    dy(pr[0] + 1) = parm.varoute(pr[1], out);
  }
  dy(30) = parm.reactw;
  dy(31) = parm.volatpst;
  dy(32) = parm.setlpst;
  dy(33) = parm.resuspst;
  dy(34) = -parm.difus;
  dy(35) = parm.reactb;
  dy(36) = parm.bury;
  dy(37) = 1000.0f * parm.ch_w(2, r) * parm.ch_l2(r) * parm.sedpst_act(r) * parm.sedpst_conc(r);
  dy(38) = parm.varoute(18, out);
  dy(39) = parm.varoute(19, out);
  for (int32_t k = 40; k <= 42; ++k) dy(k) = parm.varoute(k - 20, out);

  // -- monthly sums, every routed day
  for (int32_t k = 1; k <= 41; ++k) parm.rchmono(k, r) += parm.rchdy(kMonthFrom[k - 1], r);
}

}  // namespace kavo
