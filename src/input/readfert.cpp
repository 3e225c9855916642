// Fertiliser database: nutrient fractions and bacteria of every fertiliser and manure
// (unit 107).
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

// Reads the fertiliser database to its end or to a record number of 0, one fertiliser per
// line, storing each under its number, and closes the unit. The persistent-bacteria field has
// three implied decimals, the less-persistent and partition fields none.
void readfert() {
  const int32_t top = std::min(parm.fminn.extent(1), parm.fertnm.extent(1));
  for (;;) {
    int32_t ifnum = 0;
    std::string fertnm(8, ' ');
    float fminn = 0.0f, fminp = 0.0f, forgn = 0.0f, forgp = 0.0f, fnh3n = 0.0f;
    float bactpdb = 0.0f, bactlpdb = 0.0f, bactkddb = 0.0f;
    if (!read_fixed(kFertUnit, "(I4,1X,A8,6F8.3,2F11.0)", ReadMode::optional, ifnum, fertnm, fminn,
                    fminp, forgn, forgp, fnh3n, bactpdb, bactlpdb, bactkddb))
      break;
    if (ifnum == 0) break;
    reader::check_record_number(kFertUnit, units().line_number(kFertUnit), ifnum, top,
                                "a fertiliser");
    // mineral and organic N and P are fractions of the fertiliser's mass; ammonium a fraction
    // of its mineral N
    for (float f : {fminn, fminp, forgn, forgp, fnh3n})
      reader::check_range(kFertUnit, f, 0.0f, 1.0f, "fertiliser fractions");
    if (fminn + fminp + forgn + forgp > 1.01f)
      reader::reject(kFertUnit, fminn + fminp + forgn + forgp,
                     "mineral and organic N and P fractions summing to at most 1");
    for (float b : {bactpdb, bactlpdb, bactkddb})
      reader::check_not_negative(kFertUnit, b, "a bacteria count or partition coefficient");
    parm.fertnm(ifnum) = fertnm;
    parm.fminn(ifnum) = fminn;
    parm.fminp(ifnum) = fminp;
    parm.forgn(ifnum) = forgn;
    parm.forgp(ifnum) = forgp;
    parm.fnh3n(ifnum) = fnh3n;
    parm.bactpdb(ifnum) = bactpdb;
    parm.bactlpdb(ifnum) = bactlpdb;
    parm.bactkddb(ifnum) = bactkddb;
  }
  units().close(kFertUnit);
}

}  // namespace kavo
