// Urban database: impervious fractions, curb density, solids build-up and wash-off and their
// nutrient concentrations for every urban land type (unit 108, two lines per type).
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

namespace {

// The values of the urban record just read (its two lines end on the last record of unit 108)
// against their meaning: the impervious fractions are brought within 0.05 .. 0.99 and the
// defaulted values take their defaults at 0 or below, warned where they cannot be meant (a
// negative value, a fraction above 1); a negative curb density, wash-off coefficient or
// concentration, or a curve number above 100, ends the run.
void check_urban_values(float fimp, float fcimp, float curbden, float urbcoef, float dirtmx,
                        float thalf, float tnconc, float tpconc, float tno3conc, float urbcn2) {
  const std::string& file = units().file_name(kUrbanUnit);
  const int first = units().line_number(kUrbanUnit) - 1;
  for (const auto& [v, what] : {std::pair{fimp, "the total impervious fraction FIMP"},
                                std::pair{fcimp,
                                          "the directly connected impervious fraction "
                                          "FCIMP"}}) {
    if (v < 0.0f)
      warn(file, first, std::string(what) + " " + reader::shown(v) + " is negative: taken as 0.05");
    if (v > 1.0f)
      warn(file, first, std::string(what) + " " + reader::shown(v) + " is above 1: taken as 0.99");
  }
  reader::check_not_negative(kUrbanUnit, curbden, "a curb length density CURBDEN [km/ha]");
  reader::check_not_negative(kUrbanUnit, urbcoef, "a wash-off coefficient URBCOEF [1/mm]");
  reader::warn_negative(kUrbanUnit, dirtmx, "the maximum solids DIRTMX [kg/curb km]",
                        "1000 kg/curb km");
  reader::warn_negative(kUrbanUnit, thalf, "the half build-up time THALF [days]", "1 day");
  reader::check_not_negative(kUrbanUnit, tnconc, "a total N concentration TNCONC [mg/kg]");
  reader::check_not_negative(kUrbanUnit, tpconc, "a total P concentration TPCONC [mg/kg]");
  reader::check_not_negative(kUrbanUnit, tno3conc, "a nitrate concentration TNO3CONC [mg/kg]");
  if (urbcn2 > 100.0f)
    reader::reject(kUrbanUnit, urbcn2,
                   "a curve number URBCN2 of the impervious area of at most 100 (0 or less for "
                   "98)");
  reader::warn_negative(kUrbanUnit, urbcn2, "the curve number URBCN2 of the impervious area", "98");
}

}  // namespace

// Reads the urban database to its end or to a record number of 0, storing each land type
// under its number with its defaults, and closes the unit. A type whose second line is
// missing at the end of the file is dropped.
void readurban() {
  const int32_t top = std::min(parm.fimp.extent(1), parm.urbname.extent(1));
  for (;;) {
    int32_t iu = 0;
    std::string urbnm(4, ' ');
    float fimp = 0.0f, fcimp = 0.0f, curbden = 0.0f, urbcoef = 0.0f, dirtmx = 0.0f;
    float thalf = 0.0f, tnconc = 0.0f, tpconc = 0.0f, tno3conc = 0.0f, urbcn2 = 0.0f;
    if (!read_fixed(kUrbanUnit, "(I3,1X,A4,56X,2F8.3,/,4X,7F8.3,F6.1)", ReadMode::optional, iu,
                    urbnm, fimp, fcimp, curbden, urbcoef, dirtmx, thalf, tnconc, tpconc, tno3conc,
                    urbcn2))
      break;
    if (iu == 0) break;
    // the number stands on the first of the record's two lines
    reader::check_record_number(kUrbanUnit, units().line_number(kUrbanUnit) - 1, iu, top,
                                "an urban");
    check_urban_values(fimp, fcimp, curbden, urbcoef, dirtmx, thalf, tnconc, tpconc, tno3conc,
                       urbcn2);
    // -- impervious fractions within 0.05 .. 0.99
    if (fimp <= 0.0f) fimp = 0.05f;
    if (fimp >= 1.0f) fimp = 0.99f;
    if (fcimp <= 0.0f) fcimp = 0.05f;
    if (fcimp >= 1.0f) fcimp = 0.99f;
    if (dirtmx <= 0.0f) dirtmx = 1000.0f;  // [kg/curb km]
    if (thalf <= 0.0f) thalf = 1.0f;       // [days]
    if (urbcn2 <= 0.0f) urbcn2 = 98.0f;

    parm.urbname(iu) = urbnm;
    parm.fimp(iu) = fimp;
    parm.fcimp(iu) = fcimp;
    parm.curbden(iu) = curbden;
    parm.urbcoef(iu) = urbcoef;
    parm.dirtmx(iu) = dirtmx;
    parm.thalf(iu) = thalf;
    parm.tnconc(iu) = tnconc;
    parm.tpconc(iu) = tpconc;
    parm.tno3conc(iu) = tno3conc;
    parm.urbcn2(iu) = urbcn2;
  }
  units().close(kUrbanUnit);
}

}  // namespace kavo
