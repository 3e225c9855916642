// Concentration-save command: the day's content of slot ihout written as flow [m3/s] and
// concentrations to concentration file inum1.
#include "common/write.h"
#include "helpers/units.h"
#include "routing/records.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

// The 24 hourly lines of a concentration file under hourly routing, each with the year, the
// day and the hour 0 to 23; an hour of 0.01 m3 of water or less writes zeros.
void conc_hours(int unit, int32_t slot) {
  for (int32_t h = 1; h <= 24; ++h) {
    const ConcValues c = record_concentrations(
        [slot, h](int32_t k) { return parm.hhvaroute(k, slot, h); }, 3600.0f, 0.01f);
    FormatWrite w(unit, "(1X,I4,2X,I3,1X,I2,19(1X,E10.3))");
    w << parm.iyr << parm.iida << h - 1;
    for (float v : c) w << v;
    w.close();
  }
}

// Under hourly routing, the daily record of the slot rebuilt from its 24 hours before the
// daily line is written (and kept for the commands that follow): the water and every amount
// summed, the temperature and the bacteria the volume-weighted means of the hours. The means
// are taken only for a day of more than 0.1 m3 of water (else 0); the amounts are summed
// whatever the water, so a nearly dry day does not lose its loads for the commands after it.
void conc_day_from_hours(int32_t slot) {
  float q = 0.0f;
  for (int32_t h = 1; h <= 24; ++h) q += parm.hhvaroute(2, slot, h);
  for (int32_t k = 1; k <= parm.mvaro; ++k) {
    float v = 0.0f;
    if (k == 2) {
      v = q;
    } else if (k == 1 || k == 18 || k == 19) {
      v = hours_mean(slot, k, q);
    } else {
      for (int32_t h = 1; h <= 24; ++h) v += parm.hhvaroute(k, slot, h);
    }
    parm.varoute(k, slot) = v;
  }
}

}  // namespace

// Written on every simulated day, skipped years included; a day of 0.1 m3 of water or less
// writes zeros.
void saveconc() {
  const int32_t n = parm.inum1;
  if (n < 1 || n > kMaxConcFile) return;
  const int32_t slot = parm.ihout;
  const int unit = conc_unit(n);

  if (parm.ievent > 2) {
    if (parm.inum2 == 1) {
      conc_hours(unit, slot);
      return;
    }
    conc_day_from_hours(slot);
  }

  // 1., 2. the day's concentrations, or zeros
  const ConcValues c =
      record_concentrations([slot](int32_t k) { return parm.varoute(k, slot); }, 86400.0f, 0.1f);
  FormatWrite w(unit, "(1X,I4,2X,I3,3X,A2,19(1X,E10.3))");
  w << parm.iyr << parm.iida << " 0";
  for (float v : c) w << v;
  w.close();
}

}  // namespace kavo
