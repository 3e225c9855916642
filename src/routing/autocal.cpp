// Calibration-record command: the simulated series of slot ihout written to calibration
// record file inum1 (unit "autocal<n>.out") as flow [m3/s] and concentrations [mg/L], daily,
// hourly or as monthly means of the daily amounts, in reported years only.
#include <iostream>
#include <string>

#include "common/write.h"
#include "helpers/units.h"
#include "routing/records.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

// The 22 values of a daily or hourly line: the 19 concentration values, then Kjeldahl N
// (organic N + ammonium N), total N (nitrate N + nitrite N + Kjeldahl N) and total P
// (organic P + mineral P) [mg/L].
void write_day(int unit, int32_t slot) {
  const ConcValues c =
      record_concentrations([slot](int32_t k) { return parm.varoute(k, slot); }, 86400.0f, 0.1f);
  const float tkn = c[2] + c[5];
  const float tn = c[4] + c[6] + tkn;
  const float tp = c[3] + c[7];
  FormatWrite w(unit, "(1X,I4,2X,I3,3X,22E11.3)");
  w << parm.iyr << parm.iida;
  for (float v : c) w << v;
  w << tkn << tn << tp;
  w.close();
}

// The 24 hourly lines of a calibration record under hourly routing: the hour 0 to 23 after
// the date, then the hour's 22 values, as the daily line forms them (zeros for an hour of
// 0.01 m3 of water or less).
void write_hours(int unit, int32_t slot) {
  for (int32_t h = 1; h <= 24; ++h) {
    const ConcValues c = record_concentrations(
        [slot, h](int32_t k) { return parm.hhvaroute(k, slot, h); }, 3600.0f, 0.01f);
    const float tkn = c[2] + c[5];
    const float tn = c[4] + c[6] + tkn;
    const float tp = c[3] + c[7];
    FormatWrite w(unit, "(1X,I4,2X,I3,1X,I2,22E11.3)");
    w << parm.iyr << parm.iida << h - 1;
    for (float v : c) w << v;
    w << tkn << tn << tp;
    w.close();
  }
}

// Days of the current month i_mo that lie in the simulated period, by the calendar of the
// current year: the month's length, less the days before the first simulated day in the first
// year and after the last simulated day in the last year.
int32_t month_days() {
  const int32_t m = parm.i_mo;
  const int32_t first = parm.ndays(m) + 1 - (m > 2 ? parm.leapyr : 0);
  const int32_t last = parm.ndays(m + 1) - (m >= 2 ? parm.leapyr : 0);
  int32_t e = last - first + 1;
  if (parm.curyr == 1 && parm.idaf > 0 && parm.idaf > first) e -= parm.idaf - first;
  if (parm.curyr == parm.nbyr && parm.idal > 0 && parm.idal < last) e -= last - parm.idal;
  return e;
}

// Monthly means: the day's amounts summed into the accumulators of file n; when the month's
// simulated days are all in, the means of the day amounts are written and the sums cleared.
void add_month(int unit, int32_t slot, int32_t n) {
  // 1. the day count, and the water accumulated before today on standard output
  parm.itelmon(n) += 1;
  std::string out;
  {
    ListWrite line(out);
    line << parm.itelmon(n) << parm.variimon(n, 1);
    line.close();
  }
  std::cout << out;

  // 2. water [m3], sediment [t], nutrients, CBOD, oxygen, chlorophyll-a [kg], pesticide [mg]
  constexpr int32_t kRows[13] = {2, 3, 4, 5, 6, 14, 15, 7, 16, 17, 13, 11, 12};
  for (int k = 0; k < 13; ++k) parm.variimon(n, k + 1) += parm.varoute(kRows[k], slot);

  // 3., 4. close the month once its expected days are counted
  const int32_t e = month_days();
  if (e <= 0 || parm.itelmon(n) != e) return;
  const float days = static_cast<float>(e);
  for (int32_t k = 1; k <= 16; ++k) parm.variimon(n, k) /= days;
  parm.variimon(n, 1) /= 86400.0f;
  parm.variimon(n, 14) = parm.variimon(n, 3) + parm.variimon(n, 6);
  parm.variimon(n, 15) = parm.variimon(n, 14) + parm.variimon(n, 5) + parm.variimon(n, 7);
  parm.variimon(n, 16) = parm.variimon(n, 4) + parm.variimon(n, 8);
  {
    FormatWrite w(unit, "(1X,I4,1X,A1,1X,I2,3X,22E11.3)");
    w << parm.iyr << "m" << parm.i_mo;
    for (int32_t k = 1; k <= 16; ++k) w << parm.variimon(n, k);
    w.close();
  }
  for (int32_t k = 1; k <= 16; ++k) parm.variimon(n, k) = 0.0f;
  parm.itelmon(n) = 0;
}

}  // namespace

void autocal() {
  if (parm.curyr <= parm.nyskip) return;
  const int32_t n = parm.inum1;
  if (n < 1 || n > kMaxAutocalFile) return;
  const int32_t slot = parm.ihout;
  const int unit = autocal_unit(n);

  switch (parm.inum2) {
    case 0:
      write_day(unit, slot);
      break;
    case 1:
      if (parm.ievent > 2) write_hours(unit, slot);
      break;
    case 3:
      add_month(unit, slot, n);
      break;
    default:
      break;  // no other variant writes anything
  }
}

}  // namespace kavo
