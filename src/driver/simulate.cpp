// Year and day loops of one simulation period.
#include <algorithm>
#include <iostream>
#include <string>

#include "climate/climate.h"
#include "common/error.h"
#include "common/write.h"
#include "driver/driver.h"
#include "helpers/helpers.h"
#include "land/land.h"
#include "output/output.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Forecast start day: generated weather from now on, new random streams for this run, and the
// generator statistics of each subbasin's forecast region (the fraction of wet days stays).
void forecast_switch() {
  parm.ffcst = 1;
  parm.pcpsim = 2;
  parm.tmpsim = 2;
  parm.rhsim = 2;
  parm.slrsim = 2;
  parm.wndsim = 2;
  parm.igen += parm.iscen;
  gcycl();
  for (int32_t j = 1; j <= parm.subtot; ++j) {
    int32_t r = std::max(parm.fcst_reg(j), 1);
    if (r > parm.ftmpmx.extent(2))
      throw InputError("forecast region " + std::to_string(r) + " of subbasin " +
                       std::to_string(j) + " has no statistics in the forecast file");
    for (int32_t m = 1; m <= 12; ++m) {
      parm.pr_w(1, m, j) = parm.fpr_w(1, m, r);
      parm.pr_w(2, m, j) = parm.fpr_w(2, m, r);
      for (int32_t k = 1; k <= 3; ++k) parm.pcp_stat(m, k, j) = parm.fpcp_stat(m, k, r);
      parm.tmpmx(m, j) = parm.ftmpmx(m, r);
      parm.tmpmn(m, j) = parm.ftmpmn(m, r);
      parm.tmpstdmx(m, j) = parm.ftmpstdmx(m, r);
      parm.tmpstdmn(m, j) = parm.ftmpstdmn(m, r);
    }
  }
}

// Year end of HRU j: biological mixing, tree age, next rotation year, operation counters,
// carry-over of a crop still growing, running mean of the expected N yield [kg N/ha].
void year_end(int32_t j) {
  if (parm.biomix(j) > 0.001f) tillmix(j, parm.biomix(j));

  const int32_t r = parm.nro(j);
  const int32_t c = parm.icr(j);
  const int32_t k = parm.idplt(r, c, j);
  if (k >= 1 && parm.idc(k) == 7)
    parm.curyr_mat(j) = std::min(parm.curyr_mat(j) + 1, parm.mat_yrs(k));

  parm.nro(j) = r + 1 > parm.nrot(j) ? 1 : r + 1;
  parm.icr(j) = 1;
  parm.ncut(j) = 1;
  parm.ntil(j) = 1;

  const int32_t n = parm.nro(j);
  if (parm.igro(j) == 1) {
    // North of the equator the growing cycle starts over with the calendar year.
    if (parm.sub_lat(parm.hru_sub(j)) > 0.0f) {
      parm.phuacc(j) = 0.0f;
      parm.laimxfr(j) = 0.0f;
      parm.hvstiadj(j) = 0.0f;
    }
    parm.phu_plt(n, 1, j) = parm.phu_plt(r, c, j);
    parm.idplt(n, 1, j) = parm.idplt(r, c, j);
    parm.hi_targ(n, 1, j) = parm.hi_targ(r, c, j);
    parm.ncrops(r, c, j) += 1;
  }

  const float y = static_cast<float>(parm.curyr);
  for (int32_t s = 1; s <= parm.mcr; ++s)
    parm.tnylda(n, s, j) = (parm.tnylda(n, s, j) * y + parm.tnyld(n, s, j)) / (y + 1.0f);
}

}  // namespace

bool forecast_start_day() {
  return parm.iyr == parm.fcstyr && parm.i == parm.fcstday;
}

void simulate_day(int32_t day, const RunHooks& hooks) {
  parm.i = day;
  sim_initday();
  if (forecast_start_day()) forecast_switch();

  parm.dtot += 1.0f;
  parm.nd_30 += 1;
  if (parm.nd_30 > 30) parm.nd_30 = 1;
  if (parm.curyr > parm.nyskip) parm.ndmo(parm.i_mo) += 1;

  clicon();
  command(hooks);

  if (parm.curyr > parm.nyskip) {
    writed();
    parm.iida = day + 1;
    xmon();
    writem();
  } else {
    parm.iida = day + 1;
    xmon();
  }
}

void simulate(const RunHooks& hooks) {
  parm.curyr = 1;
  const int32_t years = parm.nbyr;
  if (years < 1) return;

  while (parm.curyr <= years) {
    std::cout << format_fmt("(1X,' Executing year ',I4)", parm.curyr) << '\n';
    sim_inityr();
    std3();

    parm.leapyr = parm.iyr % 4 == 0 ? 0 : 1;
    parm.id1 = parm.curyr == 1 && parm.idaf > 0 ? parm.idaf : 1;
    const int32_t last = parm.curyr == parm.nbyr && parm.idal > 0 ? parm.idal : 366 - parm.leapyr;
    parm.iida = parm.id1;
    xmon();

    for (int32_t day = parm.id1; day <= last; ++day) simulate_day(day, hooks);

    const int32_t nhru = parm.nhru;
    for (int32_t j = 1; j <= nhru; ++j) year_end(j);

    parm.iyr += 1;
    parm.curyr += 1;
  }
}

}  // namespace kavo
