// Forecast statistics file: the monthly temperature and precipitation statistics of each
// forecast region, which replace the stations' statistics from the forecast start day on.
#include <algorithm>
#include <string>
#include <vector>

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

  read_text(kFcstUnit, titldum, ReadMode::mandatory);
  read_fixed(kFcstUnit, "(I6)", ReadMode::mandatory, nregions);
  reader::warn_negative(kFcstUnit, nregions, "the number of forecast regions",
                        "0: no region is read");

  // the region arrays hold regions 1 .. their extent; a larger number has no place
  const int32_t nmax = parm.ftmpmx.extent(2);
  std::vector<int> read_on(static_cast<size_t>(nmax) + 1, 0);  // line of each region's number
  for (int32_t k = 1; k <= nregions; ++k) {
    read_text(kFcstUnit, titldum, ReadMode::mandatory);
    int32_t r = 0;
    read_fixed(kFcstUnit, "(I6)", ReadMode::mandatory, r);
    reader::warn_negative(kFcstUnit, r, "the forecast region number", "region 1");
    if (r < 1) r = 1;
    if (r > nmax)
      throw InputError(units().file_name(kFcstUnit), units().line_number(kFcstUnit),
                       std::to_string(r),
                       "a forecast region number from 1 to " + std::to_string(nmax));
    // a region given twice keeps the statistics given last: the earlier ones are lost
    if (read_on[r] > 0)
      warn(units().file_name(kFcstUnit), units().line_number(kFcstUnit),
           "forecast region " + std::to_string(r) +
               " is given a second time: its statistics "
               "replace those of line " +
               std::to_string(read_on[r]));
    read_on[r] = units().line_number(kFcstUnit);
    parm.i = r;

    reader::ClimateMonths c;
    reader::read_climate_months(kFcstUnit, c);

    // -- wet-day chain, wet-day fraction and precipitation per wet day
    for (int m = 1; m <= 12; ++m) {
      parm.ftmpmx(m, r) = c.tmpmx[m - 1];
      parm.ftmpmn(m, r) = c.tmpmn[m - 1];
      parm.ftmpstdmx(m, r) = c.tmpstdmx[m - 1];
      parm.ftmpstdmn(m, r) = c.tmpstdmn[m - 1];
      parm.fpcp_stat(m, 2, r) = c.pcpstd[m - 1];
      parm.fpcp_stat(m, 3, r) = c.skew[m - 1];
      parm.fpr_w(1, m, r) = c.pr_wd[m - 1];
      parm.fpr_w(2, m, r) = c.pr_ww[m - 1];
      const float fdays = static_cast<float>(parm.ndays(m + 1) - parm.ndays(m));
      parm.fpr_w(3, m, r) =
          reader::wet_day_chain(parm.fpr_w(1, m, r), parm.fpr_w(2, m, r), c.pcpd[m - 1], fdays);
      parm.fpcp_stat(m, 1, r) = c.pmo[m - 1] / c.pcpd[m - 1];
      parm.fpcp_stat(m, 3, r) = std::max(0.2f, parm.fpcp_stat(m, 3, r));
    }
  }

  units().close(kFcstUnit);
}

}  // namespace kavo
