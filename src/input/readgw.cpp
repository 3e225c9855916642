// Groundwater file: initial aquifer storage, recharge delay, baseflow recession, revap and
// deep percolation, groundwater height, nitrate and phosphorus of one HRU.
#include <cmath>
#include <string>

#include "common/read.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

// Reads the groundwater file of HRU ihru (open on unit 110) and derives the daily recession,
// delay and nitrate persistence factors and the revap coefficient of the subbasin's reach.
void readgw() {
  const int32_t j = parm.ihru;
  std::string titldum;
  parm.hlife_ngw(j) = 0.0f;

  // -- lines 1 to 9 are mandatory
  read_text(kGwUnit, titldum);
  read_free(kGwUnit, ReadMode::mandatory, parm.shallst(j));
  reader::check_not_negative(kGwUnit, parm.shallst(j), "an initial shallow aquifer storage [mm]");
  read_free(kGwUnit, ReadMode::mandatory, parm.deepst(j));
  reader::warn_negative(kGwUnit, parm.deepst(j), "the initial deep aquifer storage", "1000 mm");
  read_free(kGwUnit, ReadMode::mandatory, parm.delay(j));
  reader::warn_negative(kGwUnit, parm.delay(j), "the groundwater delay", "1 day");
  read_free(kGwUnit, ReadMode::mandatory, parm.alpha_bf(j));
  reader::check_not_negative(kGwUnit, parm.alpha_bf(j), "a baseflow recession constant [1/day]");
  read_free(kGwUnit, ReadMode::mandatory, parm.gwqmn(j));
  reader::check_not_negative(kGwUnit, parm.gwqmn(j), "a threshold depth for return flow [mm]");
  read_free(kGwUnit, ReadMode::mandatory, parm.gw_revap(j));
  reader::check_range(kGwUnit, parm.gw_revap(j), 0.0f, 1.0f, "a revap coefficient");
  read_free(kGwUnit, ReadMode::mandatory, parm.revapmn(j));
  reader::check_not_negative(kGwUnit, parm.revapmn(j), "a threshold depth for revap [mm]");
  read_free(kGwUnit, ReadMode::mandatory, parm.rchrg_dp(j));
  reader::check_range(kGwUnit, parm.rchrg_dp(j), 0.0f, 1.0f, "a deep aquifer percolation fraction");

  // -- from line 10 the file may end at any line
  reader::OptionalTail tail(kGwUnit);
  tail.values(parm.gwht(j));
  reader::check_not_negative(kGwUnit, parm.gwht(j), "an initial groundwater height [m]");
  tail.values(parm.gw_spyld(j));
  reader::check_range(kGwUnit, parm.gw_spyld(j), 0.0f, 1.0f, "a specific yield [m3/m3]");
  tail.values(parm.shallst_n(j));
  reader::check_not_negative(kGwUnit, parm.shallst_n(j), "a shallow aquifer nitrate [mg/L]");
  tail.values(parm.gwminp(j));
  reader::check_not_negative(kGwUnit, parm.gwminp(j), "a groundwater soluble P [mg/L]");
  tail.values(parm.hlife_ngw(j));
  reader::warn_negative(kGwUnit, parm.hlife_ngw(j), "the nitrate half-life", "365 days");

  // 1.-3. defaults
  if (parm.deepst(j) <= 0.0f) parm.deepst(j) = 1000.0f;
  if (parm.delay(j) <= 1.0e-6f) parm.delay(j) = 1.0f;
  if (parm.hlife_ngw(j) <= 0.0f) parm.hlife_ngw(j) = 365.0f;

  // 4.-7. daily factors; nitrate [mg/L] x aquifer water [mm] / 100 -> [kg N/ha]
  parm.alpha_bfe(j) = std::exp(-parm.alpha_bf(j));
  parm.gw_delaye(j) = std::exp(-1.0f / (parm.delay(j) + 1.0e-6f));
  parm.shallst_n(j) = parm.shallst_n(j) * parm.shallst(j) / 100.0f;
  parm.gw_nloss(j) = std::exp(-0.693f / parm.hlife_ngw(j));

  // 8. the reach's bank storage takes the revap coefficient of the subbasin's last HRU
  parm.ch_revap(parm.i) = parm.gw_revap(j);

  units().close(kGwUnit);
}

}  // namespace kavo
