// The simulated and observed series of the calibration points, read record by record by the
// objective and response functions (internal to the calibration tools).
#pragma once

#include <array>
#include <cstdint>

namespace kavo::series {

// Variables of a calibration record (the flow is variable 1) [m3/s, mg/L, or loads].
inline constexpr int32_t kVariables = 22;

// One record of a simulated series ("autocal<n>.out"): date, the flag "m" of a monthly record
// and the values in the columns of the file.
struct SimRecord {
  int32_t year = 0, day = 0, hour = 0;  // day: the month in a monthly record
  bool monthly = false;                 // a monthly record: its values are loads [kg/day]
  std::array<float, kVariables> v{};    // column k holds v[k - 1]

  // Date key: year x 100000 + day x 100 + hour.
  int32_t key() const { return year * 100000 + day * 100 + hour; }
  // Flow of the record [m3/s].
  float flow() const { return v[0]; }
  // The value of variable `var` (1 to 22). A monthly record holds variables 1 to 13 in their
  // own columns and Kjeldahl N, total N and total P (variables 20 to 22) in columns 14 to 16;
  // variables 14 to 19 are not in it (false).
  bool value(int32_t var, float& x) const;
  // True when the row's load form applies to this record: load flag 1 on a variable other
  // than the flow, and a record that is not a monthly one (monthly values are loads already).
  bool load_form(int32_t load, int32_t var) const { return load == 1 && var != 1 && !monthly; }
};

// One record of an observed series: date and the 22 values in the order of the variable table
// (a negative value: nothing observed).
struct ObsRecord {
  int32_t year = 0, day = 0, hour = 0;
  std::array<float, kVariables> v{};

  int32_t key() const { return year * 100000 + day * 100 + hour; }
  float flow() const { return v[0]; }
};

// Reads the next record of the series on `unit`; false at its end. A field that does not
// convert ends the run naming the file and the line.
bool read_sim(int unit, SimRecord& r);
bool read_obs(int unit, ObsRecord& r);

// Ends the run when the series on `unit` holds no record, naming the file ("what" says which
// series it is); the unit is left rewound.
void require_records(int unit, const char* what);

}  // namespace kavo::series
