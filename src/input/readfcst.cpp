// Forecast statistics file: the monthly temperature and precipitation statistics of each
// forecast region, which replace the stations' statistics from the forecast start day on.
#include <algorithm>
#include <string>

#include "common/error.h"
#include "common/read.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

namespace {}  // namespace

// Reads the forecast statistics file (open on unit 109) and derives, per region and month, the
// wet-day chain, the wet-day fraction and the mean precipitation per wet day as the
// weather-generator file does. Leaves i at the last region number read.
void readfcst() {
  std::string titldum;
  int32_t nregions = 0;
  float pmo[12] = {};   // mean precipitation of the month [mm]
  float pcpd[12] = {};  // mean number of wet days of the month
  float v[12];

  read_text(kFcstUnit, titldum, ReadMode::mandatory);
  read_fixed(kFcstUnit, "(I6)", ReadMode::mandatory, nregions);

  for (int32_t k = 1; k <= nregions; ++k) {
    read_text(kFcstUnit, titldum, ReadMode::mandatory);
    int32_t r = 0;
    read_fixed(kFcstUnit, "(I6)", ReadMode::mandatory, r);
    if (r < 1) r = 1;
    // the region arrays hold regions 1 .. their extent; a larger number has no place
    const int32_t nmax = parm.ftmpmx.extent(2);
    if (r > nmax)
      throw InputError(units().file_name(kFcstUnit), units().line_number(kFcstUnit),
                       std::to_string(r),
                       "a forecast region number from 1 to " + std::to_string(nmax));
    parm.i = r;

    reader::read_months(kFcstUnit, v);
    for (int m = 1; m <= 12; ++m) parm.ftmpmx(m, r) = v[m - 1];
    reader::read_months(kFcstUnit, v);
    for (int m = 1; m <= 12; ++m) parm.ftmpmn(m, r) = v[m - 1];
    reader::read_months(kFcstUnit, v);
    for (int m = 1; m <= 12; ++m) parm.ftmpstdmx(m, r) = v[m - 1];
    reader::read_months(kFcstUnit, v);
    for (int m = 1; m <= 12; ++m) parm.ftmpstdmn(m, r) = v[m - 1];
    reader::read_months(kFcstUnit, pmo);
    reader::read_months(kFcstUnit, v);
    for (int m = 1; m <= 12; ++m) parm.fpcp_stat(m, 2, r) = v[m - 1];
    reader::read_months(kFcstUnit, v);
    for (int m = 1; m <= 12; ++m) parm.fpcp_stat(m, 3, r) = v[m - 1];
    reader::read_months(kFcstUnit, v);
    for (int m = 1; m <= 12; ++m) parm.fpr_w(1, m, r) = v[m - 1];
    reader::read_months(kFcstUnit, v);
    for (int m = 1; m <= 12; ++m) parm.fpr_w(2, m, r) = v[m - 1];
    reader::read_months(kFcstUnit, pcpd);

    // -- wet-day chain, wet-day fraction and precipitation per wet day
    for (int m = 1; m <= 12; ++m) {
      const float fdays = static_cast<float>(parm.ndays(m + 1) - parm.ndays(m));
      parm.fpr_w(3, m, r) =
          reader::wet_day_chain(parm.fpr_w(1, m, r), parm.fpr_w(2, m, r), pcpd[m - 1], fdays);
      parm.fpcp_stat(m, 1, r) = pmo[m - 1] / pcpd[m - 1];
      parm.fpcp_stat(m, 3, r) = std::max(0.2f, parm.fpcp_stat(m, 3, r));
    }
  }

  units().close(kFcstUnit);
}

}  // namespace kavo
