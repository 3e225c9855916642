/*
 * Builds fixed-column text for simulated and observed series and attaches it to a calibration
 * point's units. Both text builders format through record, and calibration_point takes the
 * finished strings.
 */
#include "calibration/series_support.h"

#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"

namespace kavo::test {

namespace {

// One record: the date, then the first n values (the missing ones 0).
std::string record(const Rec& r, bool monthly, size_t n) {
  std::string out;
  {
    // Both layouts use 13 columns before the values (1+4+1+1+1+2+3 monthly, 1+4+2+3+1+2
    // otherwise), so the first value starts in column 14 either way.
    FormatWrite w(out, monthly ? "(1X,I4,1X,A1,1X,I2,3X,22E11.3)" : "(1X,I4,2X,I3,1X,I2,22E11.3)");
    w << r.year;
    if (monthly) w << "m";
    // In a monthly record this fills the two columns after the flag, and the hour is dropped.
    w << r.day;
    if (!monthly) w << r.hour;
    for (size_t k = 0; k < n; ++k) w << (k < r.v.size() ? r.v[k] : 0.0f);
    w.close();
  }
  return out;
}

}  // namespace

// A monthly record ends after its 16th value.
std::string sim_text(const std::vector<Rec>& recs, bool monthly) {
  std::string text;
  for (const Rec& r : recs) text += record(r, monthly, monthly ? 16 : 22);
  return text;
}

std::string obs_text(const std::vector<Rec>& recs) {
  std::string text;
  for (const Rec& r : recs) text += record(r, false, 22);
  return text;
}

MetDef met_row(int32_t var, int32_t type, int32_t load, int32_t loc, double value, int32_t line) {
  MetDef m;
  m.var = var;
  m.type = type;
  m.load = load;
  m.loc = loc;
  m.value = value;
  m.line = line;
  return m;
}

void calibration_point(const ScratchDir& dir, int32_t n, const std::string& sim,
                       const std::string& obs) {
  const std::string s = "autocal" + std::to_string(n) + ".out";
  const std::string o = "obs" + std::to_string(n) + ".dat";
  // Close both units before rewriting their files, so a repeated call for the same n reads the new
  // text.
  units().close(autocal_unit(n));
  units().close(observed_unit(n));
  dir.write(s, sim);
  dir.write(o, obs);
  units().open(autocal_unit(n), s, FileMode::read);
  units().open(observed_unit(n), o, FileMode::read);
}

}  // namespace kavo::test
