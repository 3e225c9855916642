// Shared steps of the record commands: clearing the output slot, storing one day's loads, and
// reading the daily and hourly record files with their start-date search.
#include "routing/records.h"

#include <algorithm>
#include <string>

#include "common/error.h"
#include "common/units.h"
#include "state/parm.h"

namespace kavo {

static_assert(decltype(parm.hhvaroute)::order == 231,
              "a slot's hourly record is one block: the slot slowest, the row fastest");

// Cleared in two runs of 12 hours: each run (1.6 kB) is filled by the C library's vector stores,
// where one run of the whole block takes its string-store path.
void clear_hourly_record(int32_t slot) {
  const int32_t rows = parm.hhvaroute.extent(1);  // the rows of one hour
  for (int32_t h = 1; h <= 24; h += 12) std::fill_n(&parm.hhvaroute(1, slot, h), rows * 12, 0.0f);
}

void clear_record_slot(int32_t slot) {
  for (int32_t k = 1; k <= parm.mvaro; ++k) parm.varoute(k, slot) = 0.0f;
  if (parm.ievent > 2) clear_hourly_record(slot);
}

void store_record_loads(int32_t slot, const RecordLoads& loads) {
  for (int p = 0; p < kRecordLoads; ++p) parm.varoute(kLoadRows[p], slot) = loads[p];
}

// Each hour takes one 24th of every daily load; the bacteria rows are concentrations and go
// into every hour unchanged, so that the hours' volume-weighted mean is the day's value.
void spread_record_hours(int32_t slot) {
  RecordLoads hour{};  // each row's value of every hour
  for (int p = 0; p < kRecordLoads; ++p) {
    const int32_t row = kLoadRows[p];
    hour[p] = row == 18 || row == 19 ? parm.varoute(row, slot) : parm.varoute(row, slot) / 24.0f;
  }
  for (int32_t h = 1; h <= 24; ++h)
    for (int p = 0; p < kRecordLoads; ++p) parm.hhvaroute(kLoadRows[p], slot, h) = hour[p];
}

float hours_mean(int32_t slot, int32_t row, float q) {
  float mean = 0.0f;
  if (q > 0.1f)
    for (int32_t h = 1; h <= 24; ++h)
      mean += parm.hhvaroute(row, slot, h) * parm.hhvaroute(2, slot, h) / q;
  return mean;
}

bool read_record_line(int unit, ReadMode mode, int ndate, int32_t* date, RecordLoads& loads) {
  FreeRead r(unit, mode);
  for (int d = 0; d < ndate; ++d) r >> date[d];
  for (float& v : loads) r >> v;
  return r.ok();
}

void find_first_record(int unit, const char* kind, int ndate, RecordLoads& loads) {
  int32_t date[3] = {0, 0, 0};  // day, year, hour
  for (;;) {
    if (!read_record_line(unit, ReadMode::optional, ndate, date, loads))
      throw InputError(units().file_name(unit), units().line_number(unit) + 1, "end of file",
                       std::string(kind) + " record of day " + std::to_string(parm.id1) + " of " +
                           std::to_string(parm.iyr) + ", the first simulated day");
    if ((date[1] == parm.iyr && date[0] == parm.id1) || int64_t{date[0]} + date[1] <= 0) return;
  }
}

}  // namespace kavo
