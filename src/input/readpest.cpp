// Pesticide database: sorption, wash-off, half-lives, application efficiency and solubility
// of every pesticide (unit 106).
#include <algorithm>
#include <cmath>
#include <string>

#include "common/read.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

// Fraction that remains after one day for a half-life [days]; 0 when there is no half-life.
float pest_decay(float hlife) {
  return hlife > 0.0f ? std::exp(-0.693f / hlife) : 0.0f;
}

// Reads the pesticide database to its end or to a record number of 0, one pesticide per line,
// storing each under its number with its daily decay fractions, and takes the solubility of
// the routed pesticide irtpest; closes the unit.
void readpest() {
  const int32_t top = std::min(parm.skoc.extent(1), parm.pname.extent(1));
  for (;;) {
    int32_t ip = 0;
    std::string pstnm(17, ' ');
    float skoc = 0.0f, wof = 0.0f, hlf = 0.0f, hls = 0.0f, apef = 0.0f, wsol = 0.0f;
    if (!read_fixed(kPestUnit, "(I3,A17,F10.1,F5.2,2F8.1,F5.2,F11.3)", ReadMode::optional, ip,
                    pstnm, skoc, wof, hlf, hls, apef, wsol))
      break;
    if (ip == 0) break;
    reader::check_record_number(kPestUnit, units().line_number(kPestUnit), ip, top, "a pesticide");
    reader::check_not_negative(kPestUnit, skoc, "a soil adsorption coefficient");
    reader::check_range(kPestUnit, wof, 0.0f, 1.0f, "a wash-off fraction");
    reader::check_range(kPestUnit, apef, 0.0f, 1.0f, "an application efficiency");
    reader::check_not_negative(kPestUnit, wsol, "a solubility [mg/L]");
    // a half-life of 0 or below gives no decay (a decay factor of 0, all gone in a day)
    reader::warn_negative(kPestUnit, hlf, "the foliar half-life",
                          "no half-life (all gone in a day)");
    reader::warn_negative(kPestUnit, hls, "the soil half-life", "no half-life (all gone in a day)");
    parm.pname(ip) = pstnm;
    parm.skoc(ip) = skoc;
    parm.pst_wof(ip) = wof;
    parm.hlife_f(ip) = hlf;
    parm.hlife_s(ip) = hls;
    parm.ap_ef(ip) = apef;
    parm.pst_wsol(ip) = wsol;
    parm.decay_f(ip) = pest_decay(hlf);
    parm.decay_s(ip) = pest_decay(hls);
    // routed pesticide: solubility [mg/L] times 1000
    if (ip == parm.irtpest) parm.pest_sol = wsol * 1000.0f;
  }
  units().close(kPestUnit);
}

}  // namespace kavo
