// Measured-weather files: opened once at start-up on their fixed units, headings and gauge
// elevations read, then left open for the daily readers of the climate.
#include <algorithm>
#include <string>

#include "common/error.h"
#include "common/read.h"
#include "common/text.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr int kMaxTmpElevations = 287;  // gauges on the elevation line of a temperature file

// One kind of gauge files (precipitation or temperature) as "file.cio" describes it.
struct GaugeFiles {
  const char* kind;     // "precipitation" or "temperature"
  const char* sim;      // name of the source switch in "file.cio"
  const char* total;    // name of the gauge total
  const char* perfile;  // name of the gauges-per-file count
  bool measured;
  int32_t files, per_file, gauges;
  const Array<std::string, 1>& names;
  int32_t extent;  // gauges the elevation array holds
};

// When a kind is measured every one of its files is read each day, so each must be named and
// hold between 1 and 300 gauges that fit the gauge arrays (an empty or overlong gauge range
// would index past the gauge tables or misread the records).
void check_gauge_files(const GaugeFiles& f) {
  if (!f.measured) return;
  for (int32_t k = 1; k <= f.files; ++k) {
    if (blank(f.names(k)))
      throw InputError("file.cio: " + std::string(f.kind) + " is measured (" + f.sim +
                       " 1) but the name of " + f.kind + " file " + std::to_string(k) + " of " +
                       std::to_string(f.files) + " is blank");
    const GaugeSpan s = gauge_span(k, f.files, f.per_file, f.gauges);
    const int64_t n = int64_t{s.last} - s.first + 1;
    std::string what;
    if (n < 1)
      what = "holds no gauge";
    else if (n > kMaxWeatherGauges)
      what = "would hold " + std::to_string(n) + " gauges, more than the " +
             std::to_string(kMaxWeatherGauges) + " values of one record";
    else if (s.last > f.extent)
      what = "would hold gauges up to " + std::to_string(s.last) + ", beyond the " +
             std::to_string(f.extent) + " gauges counted at start-up";
    if (what.empty()) continue;
    throw InputError("file.cio: " + std::string(f.kind) + " file " + std::to_string(k) + " \"" +
                     std::string(trim(f.names(k))) + "\" " + what + " (" + f.total + " " +
                     std::to_string(f.gauges) + " in " + std::to_string(f.files) + " files of " +
                     f.perfile + " " + std::to_string(f.per_file) + ")");
  }
}

// Last gauge whose elevation is read from file k: the file's last gauge, kept within the
// values one elevation line holds and within the gauge array (files of a kind that is not
// measured are not checked, and their elevations are never used).
int32_t last_elevation(const GaugeSpan& s, int32_t per_line, int32_t extent) {
  return std::min({s.last, s.first + per_line - 1, extent});
}

// A single-file kind (radiation, humidity, wind) read daily must be named and its gauge
// count must fit one record.
void check_single_file(bool measured, const std::string& name, const char* kind, const char* sim,
                       const char* total, int32_t gauges) {
  if (!measured) return;
  if (blank(name))
    throw InputError("file.cio: " + std::string(kind) + " is measured (" + sim +
                     " 1) but its file name is blank");
  if (gauges > kMaxWeatherGauges)
    throw InputError("file.cio: " + std::string(total) + " " + std::to_string(gauges) +
                     " is more than the " + std::to_string(kMaxWeatherGauges) +
                     " values one record of the " + kind + " file holds");
}

// Opens a single-record-heading file on its unit and skips the heading.
void open_with_heading(int unit, const std::string& name) {
  if (blank(name)) return;
  units().open(unit, name, FileMode::read);
  skip_records(unit, 1, ReadMode::mandatory);
}

}  // namespace

// Opens every named measured-weather file, reads the headings and the gauge elevations [m]
// elevp and elevt of the precipitation and temperature files.
void openwth() {
  // -- start-up checks of the files the daily readers will use
  check_gauge_files({"precipitation", "PCPSIM", "NRTOT", "NRGFIL", parm.pcpsim == 1, parm.nrgage,
                     parm.nrgfil, parm.nrtot, parm.rfile, parm.elevp.extent(1)});
  check_gauge_files({"temperature", "TMPSIM", "NTTOT", "NTGFIL", parm.tmpsim == 1, parm.ntgage,
                     parm.ntgfil, parm.nttot, parm.tfile, parm.elevt.extent(1)});
  check_single_file(parm.slrsim == 1, parm.slrfile, "solar radiation", "SLRSIM", "NSTOT",
                    parm.nstot);
  check_single_file(parm.rhsim == 1, parm.rhfile, "relative humidity", "RHSIM", "NHTOT",
                    parm.nhtot);
  check_single_file(parm.wndsim == 1 && parm.ipet == 1, parm.wndfile, "wind speed", "WNDSIM",
                    "NWTOT", parm.nwtot);
  if (parm.ipet == 3 && blank(parm.petfile))
    throw InputError(
        "basin file: potential evapotranspiration is read from a file (IPET 3) but PETFILE is "
        "blank");

  // -- precipitation files: 3 headings, then the gauge elevations
  const char* pcp_elev = parm.ievent < 2 ? "(7X,300I5)" : "(12X,300I5)";
  for (int32_t k = 1; k <= parm.nrgage; ++k) {
    if (blank(parm.rfile(k))) continue;
    const int unit = pcp_unit(k);
    units().open(unit, parm.rfile(k), FileMode::read);
    skip_records(unit, 3, ReadMode::mandatory);
    const GaugeSpan s = gauge_span(k, parm.nrgage, parm.nrgfil, parm.nrtot);
    FixedRead r(unit, pcp_elev, ReadMode::mandatory);
    const int32_t last = last_elevation(s, kMaxWeatherGauges, parm.elevp.extent(1));
    for (int32_t g = std::max(s.first, 1); g <= last; ++g) r >> parm.elevp(g);
  }

  // -- temperature files: 3 headings, then at most 287 gauge elevations of 10 columns
  for (int32_t k = 1; k <= parm.ntgage; ++k) {
    if (blank(parm.tfile(k))) continue;
    const int unit = tmp_unit(k);
    units().open(unit, parm.tfile(k), FileMode::read);
    skip_records(unit, 3, ReadMode::mandatory);
    const GaugeSpan s = gauge_span(k, parm.ntgage, parm.ntgfil, parm.nttot);
    const int32_t last = last_elevation(s, kMaxTmpElevations, parm.elevt.extent(1));
    FixedRead r(unit, "(7X,287I10)", ReadMode::mandatory);
    for (int32_t g = std::max(s.first, 1); g <= last; ++g) r >> parm.elevt(g);
  }

  // -- radiation, humidity, wind and potential evapotranspiration: one heading line each
  open_with_heading(kSlrUnit, parm.slrfile);
  open_with_heading(kHmdUnit, parm.rhfile);
  open_with_heading(kWndUnit, parm.wndfile);
  open_with_heading(kPetUnit, parm.petfile);
}

}  // namespace kavo
