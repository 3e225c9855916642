// Tillage database: mixing efficiency and depth of every implement (unit 105).
#include <algorithm>
#include <string>

#include "common/read.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

namespace {}  // namespace

// Reads the tillage database to its end or to a record number of 0, one implement per line,
// storing each under its number, and closes the unit.
void readtill() {
  const int32_t top = std::min(parm.effmix.extent(1), parm.tillnm.extent(1));
  for (;;) {
    int32_t itnum = 0;
    std::string tlnm(8, ' ');
    float effmix = 0.0f;  // mixing efficiency, fraction
    float deptil = 0.0f;  // mixing depth [mm]
    if (!read_fixed(kTillUnit, "(I4,4X,A8,8X,F8.3,8X,F8.3)", ReadMode::optional, itnum, tlnm,
                    effmix, deptil))
      break;
    if (itnum == 0) break;
    reader::check_record_number(kTillUnit, units().line_number(kTillUnit), itnum, top, "a tillage");
    reader::check_range(kTillUnit, effmix, 0.0f, 1.0f, "a mixing efficiency");
    reader::check_not_negative(kTillUnit, deptil, "a tillage depth [mm]");
    parm.tillnm(itnum) = tlnm;
    parm.effmix(itnum) = effmix;
    parm.deptil(itnum) = deptil;
  }
  units().close(kTillUnit);
}

}  // namespace kavo
