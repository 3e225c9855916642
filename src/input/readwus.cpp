// Water-use file: average daily withdrawals by month from the ponds, the reach and the
// aquifers of a subbasin, and their sharing among the subbasin's HRUs.
#include <array>
#include <string>

#include "common/read.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {
namespace {

using MonthTable = std::array<float, 12>;

// Reads one "(6F10.1)" line into months first..first+5 of `v` (index 0 = January); false at
// the end of the file. A withdrawal takes water out of its source and never adds any: a
// negative one ends the run naming the line.
template <class Month>
bool read_half_year(int first, Month&& v, const char* source) {
  {
    FixedRead r(kWusUnit, "(6F10.1)", ReadMode::optional);
    for (int m = first; m < first + 6; ++m) r >> v(m);
    if (!r.ok()) return false;
  }
  for (int m = first; m < first + 6; ++m)
    reader::check_not_negative(kWusUnit, v(m),
                               std::string("a withdrawal from the ") + source +
                                   " [10^4 m3/day] (month " + std::to_string(m) + ")");
  return true;
}

}  // namespace

// Reads the water-use file of subbasin i (open on unit 105); every line is optional. The reach
// withdrawals [10^4 m3/day] stay with the subbasin, the pond and aquifer withdrawals go to
// every HRU of the subbasin.
void readwus() {
  const int32_t i = parm.i;
  MonthTable swupnd{};
  MonthTable swush{};
  MonthTable swudp{};

  // -- three headings, then two lines (months 1-6, 7-12) for each source
  reader::OptionalTail tail(kWusUnit);
  tail.heading(3);
  auto table = [](MonthTable& t) { return [&t](int m) -> float& { return t[m - 1]; }; };
  auto reach = [i](int m) -> float& { return parm.wurch(m, i); };
  for (int first : {1, 7}) tail.read([&] { return read_half_year(first, table(swupnd), "ponds"); });
  for (int first : {1, 7}) tail.read([&] { return read_half_year(first, reach, "reach"); });
  for (int first : {1, 7})
    tail.read([&] { return read_half_year(first, table(swush), "shallow aquifer"); });
  for (int first : {1, 7})
    tail.read([&] { return read_half_year(first, table(swudp), "deep aquifer"); });

  // -- every HRU of the subbasin gets the subbasin's pond and aquifer withdrawals
  for (int32_t s = 1; s <= parm.hrutot(i); ++s) {
    const int32_t j = parm.nhru + s;
    for (int m = 1; m <= 12; ++m) {
      parm.wupnd(m, j) = swupnd[m - 1];
      parm.wushal(m, j) = swush[m - 1];
      parm.wudeep(m, j) = swudp[m - 1];
    }
    parm.ihru = j;
  }

  units().close(kWusUnit);
}

// Shares each HRU's pond and aquifer withdrawals by its fraction of the subbasin area and gives
// an unset irrigation diversion limit the profile's plant-available water at field capacity
// [mm].
void h2omgt_init() {
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    for (int m = 1; m <= 12; ++m) {
      parm.wupnd(m, j) = parm.wupnd(m, j) * parm.hru_fr(j);
      parm.wushal(m, j) = parm.wushal(m, j) * parm.hru_fr(j);
      parm.wudeep(m, j) = parm.wudeep(m, j) * parm.hru_fr(j);
    }
  }
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    if (parm.divmax(j) > -1.0e-6f && parm.divmax(j) < 1.0e-6f) parm.divmax(j) = parm.sol_sumfc(j);
  }
}

}  // namespace kavo
