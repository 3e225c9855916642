// Daily output and accumulation: the day's basin, HRU pesticide and reach lines of the daily
// print option, the reach velocities of "tempvel", and the day added into the month's sums.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "common/write.h"
#include "helpers/units.h"
#include "output/output.h"
#include "output/periods.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr std::string_view kBasinLine = "(I5,13F7.2,2F5.2,1X,4F8.2)";

// Format of the "tempvel" line, written into `buf`: 500 velocity fields, or one per reach when
// there are more, so that every reach's velocity of the day stands on the day's one line.
std::string_view velocity_format(int32_t nrch, char (&buf)[32]) {
  const int n = std::snprintf(buf, sizeof buf, "(2I5,%dF12.4)", std::max<int32_t>(500, nrch));
  return std::string_view(buf, static_cast<size_t>(n));
}

}  // namespace

// The day's lines and sums; called by the driver once per day of a reported year.
void writed() {
  // -- 1: daily print option
  if (parm.iprint == 1) {
    // -- 1.1: basin line, sediment in [t/ha]
    if (const int unit = periods::std_unit(); unit != 0) {
      FormatWrite w(unit, kBasinLine);
      w << parm.iida;
      for (int32_t item : {1, 3, 4, 104, 5, 109, 35, 7, 108, 6}) w << parm.wshddayo(item);
      w << parm.wshddayo(12) / parm.da_ha;
      for (int32_t item : {42, 45, 46, 44, 40, 43, 41}) w << parm.wshddayo(item);
      w.close();
    }
    // -- 1.2: HRU pesticide lines, dissolved and sorbed loads in surface runoff [mg]
    periods::hru_pest_lines(parm.hrupstd, parm.iida);
    // -- 1.3: reach lines
    rchday();
  }

  // -- 2: reach velocities of the day [m/s]
  {
    char buf[32];
    FormatWrite w(kTempvelUnit, velocity_format(parm.nrch, buf));
    w << parm.iida << parm.iyr;
    if (parm.nrch > 0) w.reals(&parm.vel_chan(1), static_cast<size_t>(parm.nrch));
    w.close();
  }

  // -- 3: sediment yield from [t] to [t/ha]
  parm.wshddayo(12) = parm.wshddayo(12) / parm.da_ha;

  // -- 4: the day into the month's sums
  periods::add_into(parm.wshdmono, parm.wshddayo);
  periods::add_into(parm.wpstmono, parm.wpstdayo);
  periods::add_into(parm.hrupstm, parm.hrupstd);
}

}  // namespace kavo
