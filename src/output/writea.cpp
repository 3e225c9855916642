// Yearly closing: when the month just closed ends a year or the run, the yearly basin line, the
// year-end channel dimensions, the yearly pesticide and reservoir lines and the yearly lines of
// the HRU, impoundment, subbasin and reach tables; the year moves into the average-annual sums
// and is cleared.
#include <cstdint>
#include <string_view>

#include "common/write.h"
#include "helpers/units.h"
#include "output/output.h"
#include "output/periods.h"
#include "state/parm.h"

namespace kavo {

namespace {

// One empty line before the basin line and two after it.
constexpr std::string_view kBasinLine = "(/,I5,15F7.2,1X,3F8.2,/,/)";
constexpr std::string_view kChanHeading =
    "(/,' Year End',I5,' Channel Dimensions ',/,' Reach','    Depth (m)','  Width (m)',"
    "'  Slope (m/m)')";
constexpr std::string_view kChanLine = "(I4,3F12.4)";

// Rows of the yearly reservoir sums that become means over the year's simulated days.
constexpr int32_t kResMeanRows[] = {1, 2, 5, 15, 16, 36, 37, 38, 39, 40, 41};

}  // namespace

// Closes the year iyr when the next day i_mo lies in January again (or earlier than the month
// just closed) or the run ends.
void writea() {
  // -- 1: year-end test
  if (parm.i_mo > parm.mo_chk && !(parm.curyr == parm.nbyr && parm.i == parm.idal)) return;

  // -- 2: mean of the twelve monthly mean temperatures [deg C]
  parm.wshdyro(8) = parm.wshdyro(8) / 12.0f;
  parm.wshdyro(9) = parm.wshdyro(9) / 12.0f;

  // -- 3: yearly basin line, soil water of the year's last day, every print option
  if (const int unit = periods::std_unit(); unit != 0)
    periods::basin_line(unit, kBasinLine, parm.iyr, parm.wshdyro);

  // -- 4: year-end channel dimensions, every scenario [m, m, m/m]
  if (parm.ideg == 1) {
    write_fmt(kChanDegUnit, kChanHeading, parm.iyr);
    for (int32_t j = 1; j <= parm.nrch; ++j)
      write_fmt(kChanDegUnit, kChanLine, j, parm.ch_d(j), parm.ch_w(2, j), parm.ch_s(2, j));
  }

  // -- 5: yearly tables
  if (parm.iprint != 1) {
    periods::hru_pest_lines_year(parm.hrupsty);
    hruyr();
    impndyr();
    subyr();
    rchyr();
    parm.idlast = parm.i - parm.id1 + 1;
    const float d = static_cast<float>(parm.idlast);
    const int unit = periods::rsv_unit();
    for (int32_t j = 1; j <= parm.nres; ++j) {
      for (int32_t r : kResMeanRows) parm.resouty(r, j) = parm.resouty(r, j) / d;
      if (unit != 0 && parm.iyr >= parm.iyres(j))
        periods::reservoir_line(unit, j, parm.iyr, parm.resouty, 1.0f);
    }
  }

  // -- 6: the year into the average-annual sums
  if (parm.curyr > parm.nyskip) {
    for (int32_t j = 1; j <= parm.nhru; ++j) {
      parm.bio_aams(j) += parm.bio_yrms(j);
      parm.lai_aamx(j) += parm.lai_yrmx(j);
      parm.yldaa(j) += parm.yldanu(j);
    }
    periods::add_sums(periods::average_sums(), periods::year_sums());
  }

  // -- 7: the year's sums start empty
  periods::clear_sums(periods::year_sums());
}

}  // namespace kavo
