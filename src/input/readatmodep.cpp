// Atmospheric deposition file: the ammonium and nitrate concentrations of the rain of every
// subbasin. Read once at start-up; a calibration re-run keeps the values of this reading.
#include <string>

#include "common/error.h"
#include "common/read.h"
#include "common/text.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Values of a subbasin that the file does not give: no ammonium, the basin's rain nitrate.
void basin_values(int32_t from) {
  for (int32_t j = from; j <= parm.subtot; ++j) {
    parm.rammo_sub(j) = 0.0f;
    parm.rcn_sub(j) = parm.rcn;
  }
}

}  // namespace

// Reads the rain's ammonium and nitrate N [mg/L] of subbasins 1 .. subtot, one line each after
// five heading lines, "(8X,2F10.3)"; a nitrate value below 0.000001 takes the basin value rcn.
// Without a file every subbasin gets 0 ammonium and 1.0 mg/L nitrate.
void readatmodep() {
  // -- 1. no file named
  if (blank(parm.atmofile)) {
    for (int32_t j = 1; j <= parm.subtot; ++j) {
      parm.rammo_sub(j) = 0.0f;
      parm.rcn_sub(j) = 1.0f;
    }
    return;
  }

  // -- 2. open and pass over the five heading lines (mandatory)
  std::string name = parm.atmofile;
  caps(name);
  units().open(kAtmoUnit, name);
  skip_records(kAtmoUnit, 5, ReadMode::mandatory);

  // -- 3, 4. one line per subbasin; a short file gives the subbasins it lacks the basin values
  for (int32_t j = 1; j <= parm.subtot; ++j) {
    float ammo = 0.0f, no3 = 0.0f;
    if (!read_fixed(kAtmoUnit, "(8X,2F10.3)", ReadMode::optional, ammo, no3)) {
      const std::string lacking = j == parm.subtot ? "subbasin " + std::to_string(j) + " takes"
                                                   : "subbasins " + std::to_string(j) + " to " +
                                                         std::to_string(parm.subtot) + " take";
      warn(units().file_name(kAtmoUnit), units().line_number(kAtmoUnit) + 1,
           "the file ends before the line of subbasin " + std::to_string(j) + " of " +
               std::to_string(parm.subtot) + ": " + lacking +
               " no ammonium and the basin's rain nitrate " + show(parm.rcn) + " mg/L");
      basin_values(j);
      break;
    }
    // a concentration in rain cannot be negative (it would take nitrogen out of the soil)
    reader::check_not_negative(kAtmoUnit, ammo, "an ammonium-N concentration in rain [mg/L]");
    reader::warn_negative(kAtmoUnit, no3, "the nitrate-N concentration in rain",
                          "the basin's " + show(parm.rcn) + " mg/L");
    parm.rammo_sub(j) = ammo;
    parm.rcn_sub(j) = no3 < 0.000001f ? parm.rcn : no3;
  }

  // -- 5. the unit stays open
}

}  // namespace kavo
