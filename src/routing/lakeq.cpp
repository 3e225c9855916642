// Lake pesticide: one pesticide through the lake water and its active bed-sediment layer by
// reaction, volatilisation, settling, resuspension, diffusion, bed reaction and burial, and its
// dissolved and sorbed parts released with the outflow. Each loss is limited to the mass left
// at that point, so neither store becomes negative.
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void lakeq() {
  const int32_t j = parm.inum1;
  const float v = parm.res_vol(j);  // [m3], end of the day

  // 1. a lake of 1 m3 or less stores and releases nothing
  if (v <= 1.0f) {
    parm.solpesto = 0.0f;
    parm.sorpesto = 0.0f;
    return;
  }

  // 2. depth [m] (none for a lake without surface: its depth-dependent exchanges are 0) and
  // the dissolved fractions in the water and in the bed
  const float area = parm.ressa * 10000.0f;  // [m2]
  const bool has_depth = area > 0.0f;
  const float depth = has_depth ? v / area : 0.0f;
  const float fd = 1.0f / (parm.res_sed(j) * parm.lkpst_koc(j) * 1000000.0f + 1.0f);
  const float fs = 1.0f - fd;
  const float fb = 1.0f / (0.8f + 520000.0f * parm.lkpst_koc(j));
  const float act = parm.lkspst_act(j);  // [m]

  // 3. the day's inflow joins the water [mg]
  parm.respesti = parm.solpesti + parm.sorpesti;
  float w = parm.respesti + parm.lkpst_mass(j);
  float b = parm.lkspst_mass(j);

  // 4. reaction in the water
  parm.reactw = parm.lkpst_rea(j) * w;
  w = w - parm.reactw;

  // 5. volatilisation of the dissolved part
  float x = has_depth ? parm.lkpst_vol(j) * fd * w / depth : 0.0f;
  if (x > w) {
    parm.volatpst = w;
    w = 0.0f;
  } else {
    parm.volatpst = x;
    w = w - x;
  }

  // 6. settling of the sorbed part into the bed
  x = has_depth ? parm.lkpst_stl(j) * fs * w / depth : 0.0f;
  if (x > w) {
    parm.setlpst = w;
    b = b + w;
    w = 0.0f;
  } else {
    parm.setlpst = x;
    w = w - x;
    b = b + x;
  }

  // 7. resuspension from the bed
  x = parm.lkpst_rsp(j) * b / act;
  if (x > b) {
    parm.resuspst = b;
    w = w + b;
    b = 0.0f;
  } else {
    parm.resuspst = x;
    b = b - x;
    w = w + x;
  }

  // 8. diffusion, positive from the bed to the water
  x = parm.lkpst_mix(j) * (fb * b / act - (has_depth ? fd * w / depth : 0.0f));
  if (x > 0.0f) {
    if (x > b) {
      parm.difus = b;
      w = w + b;
      b = 0.0f;
    } else {
      parm.difus = x;
      w = w + x;
      b = b - x;
    }
  } else {
    if (-x > w) {
      parm.difus = -w;
      b = b + w;
      w = 0.0f;
    } else {
      parm.difus = x;
      w = w + x;
      b = b - x;
    }
  }

  // 9. reaction in the bed
  x = parm.lkspst_rea(j) * b;
  if (x > b) {
    parm.reactb = b;
    b = 0.0f;
  } else {
    parm.reactb = x;
    b = b - x;
  }

  // 10. burial below the active layer
  x = parm.lkspst_bry(j) * b / act;
  if (x > b) {
    parm.bury = b;
    b = 0.0f;
  } else {
    parm.bury = x;
    b = b - x;
  }

  // 11. dissolved outflow
  x = fd * parm.resflwo * w / v;
  if (x > w) {
    parm.solpesto = w;
    w = 0.0f;
  } else {
    parm.solpesto = x;
    w = w - x;
  }

  // 12. sorbed outflow, from what the dissolved outflow left
  x = parm.resflwo * fs * w / v;
  if (x > w) {
    parm.sorpesto = w;
    w = 0.0f;
  } else {
    parm.sorpesto = x;
    w = w - x;
  }

  // 13. the stores [mg] and their concentrations [mg/m3]
  parm.lkpst_mass(j) = w;
  parm.lkspst_mass(j) = b;
  parm.lkpst_conc(j) = w / v;
  parm.lkspst_conc(j) = b / (act * parm.ressa * 10000.0f + 1.0f);
}

}  // namespace kavo
