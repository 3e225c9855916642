#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "state/reset_fill.h"
#include "state/state.h"

namespace kavo {

namespace {

// Days of a leap year before the first day of each month, and the days of the year.
constexpr std::array<int32_t, 13> kLeapDays = {0,   31,  60,  91,  121, 152, 182,
                                               213, 244, 274, 305, 335, 366};

}  // namespace

// Reset of the basin scalars: run settings, basin parameters, run counters and watershed
// totals to 0, six optional file names to blanks, the first-read flags of the humidity,
// evapotranspiration, radiation and wind files and the pesticide sequence to 1, and the
// month table ndays.
void zeroini() {
  // plain values: every declaration that names zeroini (0, or 1 for the first-read flags of
  // the humidity, evapotranspiration, radiation and wind files and the pesticide sequence)
  reset::declared_starts(zeroini);
  // optional file names of the master control file
  parm.atmofile = std::string(13, ' ');
  parm.calfile = std::string(13, ' ');
  parm.petfile = std::string(13, ' ');
  parm.rhfile = std::string(13, ' ');
  parm.slrfile = std::string(13, ' ');
  parm.wndfile = std::string(13, ' ');
  // the month table, element by element over its allocated extent
  for (int32_t m = 1; m <= parm.ndays.extent(1) && m <= 13; ++m)
    parm.ndays(m) = kLeapDays[static_cast<size_t>(m - 1)];
}

}  // namespace kavo
