// Save command: the day's content of slot ihout written as amounts to save file inum1, in the
// layout of a daily point-source record file (or as bare comma-separated values).
#include "common/write.h"
#include "helpers/units.h"
#include "routing/records.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

// The 24 hourly lines of a save file under hourly routing: in the table layout each with the
// day, the year and the hour 0 to 23, in the comma layout without a date.
void save_hours(int unit, int32_t slot, bool table) {
  for (int32_t h = 1; h <= 24; ++h) {
    FormatWrite w(unit,
                  table ? "(1X,I3,1X,I4,1X,I2,1X,18(E11.5,1X),F11.1)" : "(18(E11.5,','),F11.1)");
    if (table) w << parm.iida << parm.iyr << h - 1;
    for (int32_t row : kLoadRows) w << parm.hhvaroute(row, slot, h);
    w << parm.hhvaroute(1, slot, h);
    w.close();
  }
}

}  // namespace

// The 19 values as they stand in the slot, no conversion: the 18 loads in their record order
// and the water temperature last. Written on every simulated day, skipped years included.
void save() {
  const int32_t n = parm.inum1;
  if (n < 1 || n > kMaxSaveFile) return;
  const int32_t slot = parm.ihout;
  const int unit = save_unit(n);
  const bool table = parm.inum3 == 0;

  if (parm.ievent > 2 && parm.inum2 == 1) {
    save_hours(unit, slot, table);
    return;
  }
  FormatWrite w(unit, table ? "(1X,I3,1X,I4,4X,18(E11.5,1X),F11.1)" : "(18(E11.5,','),F11.1)");
  if (table) w << parm.iida << parm.iyr;
  for (int32_t row : kLoadRows) w << parm.varoute(row, slot);
  w << parm.varoute(1, slot);
  w.close();
}

}  // namespace kavo
