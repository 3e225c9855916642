/*
 * Decodes fixed-column calibration records, one line per call, into a record the caller owns and
 * which stays unchanged at end of file. Monthly simulated records pack their columns differently,
 * which the lookup by variable number hides from callers.
 */
#include "calibration/series.h"

#include <string>
#include <string_view>

#include "common/error.h"
#include "common/read.h"
#include "common/units.h"

namespace kavo::series {

namespace {

// Simulated records: year, flag, day (month), hour, 22 values; observed records: the same
// without the flag column.
constexpr const char* kSimLayout = "(1X,I4,1X,A1,I3,1X,I2,22E11.3)";
// 2X spans the same two columns as 1X,A1 in the simulated layout, so day, hour and values line up
// in both.
constexpr const char* kObsLayout = "(1X,I4,2X,I3,1X,I2,22E11.3)";

}  // namespace

bool SimRecord::value(int32_t var, float& x) const {
  if (var < 1 || var > kVariables) return false;
  if (monthly) {
    if (var >= 14 && var <= 19) return false;
    // Variable 20 is read from v[13] and variable 22 from v[15].
    x = var >= 20 ? v[static_cast<size_t>(var - 7)] : v[static_cast<size_t>(var - 1)];
    return true;
  }
  x = v[static_cast<size_t>(var - 1)];
  return true;
}

bool read_sim(int unit, SimRecord& r) {
  std::string_view line;
  if (!units().read_view(unit, line)) return false;
  FixedRead in(line, kSimLayout, units().file_name(unit), units().line_number(unit),
               ReadMode::mandatory);
  std::string flag(1, ' ');
  in >> r.year >> flag >> r.day >> r.hour;
  for (float& x : r.v) in >> x;
  r.monthly = flag == "m";
  return true;
}

bool read_obs(int unit, ObsRecord& r) {
  std::string_view line;
  if (!units().read_view(unit, line)) return false;
  FixedRead in(line, kObsLayout, units().file_name(unit), units().line_number(unit),
               ReadMode::mandatory);
  in >> r.year >> r.day >> r.hour;
  for (float& x : r.v) in >> x;
  return true;
}

void require_records(int unit, const char* what) {
  units().rewind(unit);
  std::string_view line;
  const bool any = units().read_view(unit, line);
  // The probe has consumed the first record; without this second rewind the next read would start
  // at the second.
  units().rewind(unit);
  if (!any) throw InputError(file_of(unit) + ": the " + what + " holds no record");
}

}  // namespace kavo::series
