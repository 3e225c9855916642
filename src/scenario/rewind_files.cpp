// Re-positioning of the measured-data files between runs: every measured-weather, daily and
// hourly record and daily reservoir-outflow file back behind its headings, as after start-up,
// and the readers' first-read flags set, so that each dated reader skips forward to the first
// simulated day again.
#include <cstdint>
#include <string>

#include "common/read.h"
#include "common/text.h"
#include "common/units.h"
#include "helpers/units.h"
#include "scenario/scenario.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Back to the first record of `unit`, then its `headings` heading lines read and discarded
// (the openers read as many at start-up; a file without them ends the run).
void rewind_past(int unit, int headings) {
  units().rewind(unit);
  skip_records(unit, headings, ReadMode::mandatory);
}

}  // namespace

void reset_weather_flags() {
  parm.ifirstpcp.fill(1);
  parm.ifirstt.fill(1);
  parm.ifirsth = 1;
  parm.ifirstpet = 1;
  parm.ifirsts = 1;
  parm.ifirstw = 1;
}

void rewind_files() {
  // 1. first-read flags of the hourly and daily record readers
  parm.ifirsthr.fill(1);
  parm.ifirstr.fill(1);

  // 2. record files, found by walking the whole command list (past its end code too); the
  // current-command fields are set as the command loop sets them
  for (int32_t k = 1; k <= parm.icodes.extent(); ++k) {
    parm.icode = parm.icodes(k);
    parm.ihout = parm.ihouts(k);
    parm.inum1 = parm.inum1s(k);
    parm.inum2 = parm.inum2s(k);
    parm.inum3 = parm.inum3s(k);
    parm.rnum1 = parm.rnum1s(k);
    parm.inum4 = parm.inum4s(k);
    if (parm.icode == 6) rewind_past(rechour_unit(parm.inum1), 6);
    if (parm.icode == 10) rewind_past(recday_unit(parm.inum1), 6);
  }

  // 3.-4. precipitation and temperature files: 3 title lines and the gauge elevations, which
  // keep the values read at start-up
  for (int32_t k = 1; k <= parm.nrgage; ++k)
    if (!blank(parm.rfile(k))) rewind_past(pcp_unit(k), 4);
  for (int32_t k = 1; k <= parm.ntgage; ++k)
    if (!blank(parm.tfile(k))) rewind_past(tmp_unit(k), 4);

  // 5. radiation, humidity, wind and potential evapotranspiration: one title line each
  if (!blank(parm.slrfile)) rewind_past(kSlrUnit, 1);
  if (!blank(parm.rhfile)) rewind_past(kHmdUnit, 1);
  if (!blank(parm.wndfile)) rewind_past(kWndUnit, 1);
  if (!blank(parm.petfile)) rewind_past(kPetUnit, 1);

  // 6. daily outflow files of the reservoirs with measured daily outflow
  for (int32_t j = 1; j <= parm.nres; ++j)
    if (parm.iresco(j) == 3) rewind_past(resout_unit(j), 1);
}

}  // namespace kavo
