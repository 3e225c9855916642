// Concentration-save command: the day's content of slot ihout written as flow [m3/s] and
// concentrations to concentration file inum1.
#include "common/write.h"
#include "helpers/units.h"
#include "routing/records.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

// The 24 hourly lines of a concentration file under hourly routing (still to come).
void conc_hours(int, int32_t) {}

// Under hourly routing, the daily record of the slot rebuilt from its 24 hours before the
// daily line is written (still to come).
void conc_day_from_hours(int32_t) {}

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
}

}  // namespace kavo
