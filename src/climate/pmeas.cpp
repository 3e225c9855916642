// Measured precipitation of the day: one day's records of every precipitation file (daily
// totals, or sub-daily time steps), given to each HRU from its subbasin's gauge; a missing day
// is generated.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "climate/climate.h"
#include "common/error.h"
#include "common/read.h"
#include "common/text.h"
#include "common/units.h"
#include "common/write.h"
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr float kMissing = -97.0f;  // a value below this marks a missing value [mm]
constexpr int kHourSlots = 25;      // hour h - 1 in slot h; slot 25 holds hour 24

// The gauge values of one record.
using RecordValues = std::array<float, kMaxWeatherGauges>;

std::string date_text(int32_t year, int32_t day) {
  return "year " + std::to_string(year) + " day " + std::to_string(day);
}

// The next record of a measured file; a file that ends before the day it must give ends the
// run with an error naming the file.
std::string_view next_record(int unit, int32_t year, int32_t day) {
  std::string_view rec;
  if (!units().read_view(unit, rec))
    throw InputError(file_of(unit), units().line_number(unit) + 1, "end of file",
                     "the measured precipitation of " + date_text(year, day));
  return rec;
}

// Reads the record's date and its n gauge values into values.
void parse(int unit, std::string_view rec, std::string_view format, int32_t n, RecordValues& values,
           int32_t& year, int32_t& day, int32_t* hour, std::string* sep, int32_t* minute) {
  FixedRead r(rec, format, units().file_name(unit), units().line_number(unit), ReadMode::mandatory);
  r >> year >> day;
  if (hour) r >> *hour;
  if (sep) r >> *sep;
  if (minute) r >> *minute;
  for (int32_t v = 0; v < n; ++v) r >> values[static_cast<size_t>(v)];
}

// An integer field of a time-step record: blanks, then at most four digits (the date fields)
// give their value directly, any other field is read as the format reads it.
bool integer_field(std::string_view f, int32_t& v) {
  size_t k = 0;
  while (k < f.size() && f[k] == ' ') ++k;
  if (k == f.size() || f.size() - k > 4) return read_number_field(f, v);
  int32_t x = 0;
  for (; k < f.size(); ++k) {
    const char c = f[k];
    if (c < '0' || c > '9') return read_number_field(f, v);
    x = x * 10 + (c - '0');
  }
  v = x;
  return true;
}

// A gauge value of a time-step record: the dry step "  0.0", most of them, is +0 as the format
// reads it; any other field is read as the format reads it.
bool step_value_field(std::string_view f, float& v) {
  if (f == "  0.0") {
    v = 0.0f;
    return true;
  }
  return read_number_field(f, 1, v);
}

// The date and the n gauge values of a time-step record, laid out as
// "(I4,I3,I2,1X,I2,300F5.1)", read field by field as that format reads them; a field that is
// not a number sends the record through the format read, which names the fault.
void parse_step(int unit, std::string_view rec, int32_t n, RecordValues& values, int32_t& year,
                int32_t& day, int32_t& hour, int32_t& minute) {
  const auto field = [rec](size_t first, size_t width) {
    return first < rec.size() ? rec.substr(first, width) : std::string_view();
  };
  bool good = integer_field(field(0, 4), year) && integer_field(field(4, 3), day) &&
              integer_field(field(7, 2), hour) && integer_field(field(10, 2), minute);
  for (int32_t v = 0; good && v < n; ++v)
    good =
        step_value_field(field(12 + 5 * static_cast<size_t>(v), 5), values[static_cast<size_t>(v)]);
  if (!good)
    parse(unit, rec, "(I4,I3,I2,1X,I2,300F5.1)", n, values, year, day, &hour, nullptr, &minute);
}

// A record of a later day must carry the simulation's date; a mismatch is reported in the
// input summary and stops the run.
void check_date(int unit, std::string_view rec, int32_t year, int32_t day) {
  if (year == parm.iyr && day == parm.i) return;
  write_fmt(kInputStdUnit,
            "(10X,'ERROR: Precipitation data dates do not match for',' simulation year: ',I4,' "
            "and julian date: ',I3)",
            parm.iyr, parm.i);
  throw InputError(
      file_of(unit), units().line_number(unit), std::string(rec.substr(0, 7)),
      "a record of " + date_text(parm.iyr, parm.i) + " (precipitation data dates do not match)");
}

// Time-step records need the sub-daily time step of "file.cio"; without it a day would read
// no record and the file would never advance.
void check_steps(int unit, std::string_view rec) {
  if (parm.nstep >= 1) return;
  throw InputError(file_of(unit), units().line_number(unit), std::string(rec),
                   "a daily record (column 10 blank): time-step records need the sub-daily "
                   "time step IDT of \"file.cio\"");
}

// A measured amount is 0 or more, or below -97 for a missing value: a negative amount above
// the flag would take rain away.
void check_amount(int unit, float x) {
  if (x >= 0.0f || x < kMissing) return;
  throw InputError(file_of(unit), units().line_number(unit), show(x),
                   "a precipitation of 0 mm or more, or below -97 for a missing value");
}

// The date in columns 1-7 of a daily record of a later day, when it holds one, must be the
// simulated day; columns that are not a number are left to the layout (it passes over them).
void check_record_date(int unit, std::string_view rec) {
  int32_t year = 0, day = 0;
  if (read_number_field(rec.substr(0, std::min<size_t>(4, rec.size())), year) &&
      read_number_field(rec.size() > 4 ? rec.substr(4, 3) : std::string_view(), day))
    check_daily_date(unit, year, day);
}

// Adds the values of time step s, from a record of the given hour slot, to gauges first..
void add_step(const RecordValues& values, int32_t first, int32_t n, int32_t s, int32_t slot) {
  for (int32_t v = 0; v < n; ++v) {
    const int32_t g = first + v;
    const float x = values[static_cast<size_t>(v)];
    parm.pcpstep(g, s) = x;
    parm.pcpday(g) += x;
    parm.pcphour(g, slot) += x;
    if (x < kMissing) parm.pcpgap(g) = 1;
  }
}

// Hour slot of a later time-step record: hour + 1 for hours 0 to 24.
int32_t hour_slot(int unit, int32_t hour) {
  if (hour >= 0 && hour <= 24) return hour + 1;
  throw InputError(file_of(unit), units().line_number(unit), std::to_string(hour),
                   "an hour of 0 to 24 in columns 8-9");
}

// Daily totals of the gauges first.. from the values of a daily record; a sub-daily file's
// steps and hours of the day stay 0.
void take_day_total(int unit, const RecordValues& values, int32_t first, int32_t n) {
  for (int32_t v = 0; v < n; ++v) {
    check_amount(unit, values[static_cast<size_t>(v)]);
    parm.pcpday(first + v) = values[static_cast<size_t>(v)];
  }
}

// Daily totals of file k: on the first day the file is searched for the first simulated day
// (or a blank record), later days read the next record without a date check.
void read_daily(int32_t k, const GaugeSpan& s) {
  const int unit = pcp_unit(k);
  const int32_t n = s.last - s.first + 1;
  RecordValues values{};
  int32_t year = 0, day = 0;
  if (parm.ifirstpcp(k) != 0) {
    parm.ifirstpcp(k) = 0;
    do {
      const std::string_view rec = next_record(unit, parm.iyr, parm.id1);
      parse(unit, rec, "(I4,I3,300F5.1)", n, values, year, day, nullptr, nullptr, nullptr);
    } while (!(year == parm.iyr && day == parm.id1) && year + day > 0);
  } else {
    const std::string_view rec = next_record(unit, parm.iyr, parm.i);
    FixedRead r(rec, "(7X,300F5.1)", units().file_name(unit), units().line_number(unit),
                ReadMode::mandatory);
    for (int32_t v = 0; v < n; ++v) r >> values[static_cast<size_t>(v)];
    check_record_date(unit, rec);
  }
  take_day_total(unit, values, s.first, n);
}

// One day of sub-daily file k: either nstep time-step records or one daily record, told apart
// by column 10 (blank in a daily record).
void read_subdaily(int32_t k, const GaugeSpan& s) {
  const int unit = pcp_unit(k);
  const int32_t n = s.last - s.first + 1;
  RecordValues values{};
  int32_t year = 0, day = 0, hour = 0, minute = 0;
  if (parm.ifirstpcp(k) != 0) {
    // -- first day: search for the day, then the rest of its time steps without a date check
    parm.ifirstpcp(k) = 0;
    std::string sep(1, ' ');
    std::string_view rec;
    do {
      rec = next_record(unit, parm.iyr, parm.i);
      parse(unit, rec, "(I4,I3,I2,A1,I2,300F5.1)", n, values, year, day, &hour, &sep, &minute);
    } while (!(year == parm.iyr && day == parm.i));
    if (sep == " ") {
      take_day_total(unit, values, s.first, n);
      return;
    }
    check_steps(unit, rec);
    add_step(values, s.first, n, 1, 1);  // the day's first step counts in hour 1
    for (int32_t st = 2; st <= parm.nstep; ++st) {
      rec = next_record(unit, parm.iyr, parm.i);
      parse_step(unit, rec, n, values, year, day, hour, minute);
      add_step(values, s.first, n, st, hour_slot(unit, hour));
    }
    return;
  }

  // -- later days: column 10 of the next record tells the kind of the day's records
  const std::string_view peek = next_record(unit, parm.iyr, parm.i);
  const bool daily_record = peek.size() < 10 || peek[9] == ' ';
  if (!daily_record) check_steps(unit, peek);
  units().backspace(unit);
  if (daily_record) {
    const std::string_view rec = next_record(unit, parm.iyr, parm.i);
    parse(unit, rec, "(I4,I3,5X,300F5.1)", n, values, year, day, nullptr, nullptr, nullptr);
    check_date(unit, rec, year, day);
    take_day_total(unit, values, s.first, n);
    return;
  }
  for (int32_t st = 1; st <= parm.nstep; ++st) {
    const std::string_view rec = next_record(unit, parm.iyr, parm.i);
    parse_step(unit, rec, n, values, year, day, hour, minute);
    check_date(unit, rec, year, day);
    add_step(values, s.first, n, st, hour_slot(unit, hour));
  }
}

// The time steps and hours of one gauge's sub-daily day, gathered side by side (the state
// holds them gauge by gauge within each step); a day of more steps than a 1-minute step gives
// is read where it stands.
struct GaugeDay {
  static constexpr int32_t kMaxSteps = 1440;
  int32_t gauge = -1;  // none gathered yet
  std::array<float, kMaxSteps> steps;
  std::array<float, 24> hours;

  void take(int32_t g) {
    if (g == gauge) return;
    gauge = g;
    const int32_t n = std::min(parm.nstep, kMaxSteps);
    for (int32_t st = 1; st <= n; ++st) steps[static_cast<size_t>(st - 1)] = parm.pcpstep(g, st);
    for (int32_t h = 1; h <= 24; ++h) hours[static_cast<size_t>(h - 1)] = parm.pcphour(g, h);
  }
  // Gives HRU j the gathered steps and hours.
  void give(int32_t j) const {
    const int32_t n = std::min(parm.nstep, kMaxSteps);
    for (int32_t st = 1; st <= n; ++st) parm.rainsub(j, st) = steps[static_cast<size_t>(st - 1)];
    for (int32_t st = n + 1; st <= parm.nstep; ++st) parm.rainsub(j, st) = parm.pcpstep(gauge, st);
    for (int32_t h = 1; h <= 24; ++h) parm.hhsubp(j, h) = hours[static_cast<size_t>(h - 1)];
  }
};

// Gives HRU j the day of HRU g, the subbasin's HRU that generated it.
void copy_generated(int32_t j, int32_t g, bool hourly) {
  parm.subp(j) = parm.subp(g);
  if (!hourly) return;
  for (int32_t h = 1; h <= 24; ++h) parm.hhsubp(j, h) = parm.hhsubp(g, h);
  for (int32_t st = 1; st <= parm.nstep; ++st) parm.rainsub(j, st) = parm.rainsub(g, st);
}

}  // namespace

// Reads the day's measured precipitation [mm] of every gauge and gives each HRU that of its
// subbasin's gauge irgage, per day and, for sub-daily files, per time step and hour. A missing
// gauge value (below -97, or a sub-daily day with any missing step) is generated by pgen, once
// per subbasin: the first HRU generates, the subbasin's later HRUs copy its day.
void pmeas() {
  const bool subdaily = parm.ievent >= 2;
  parm.pcpday.fill(0.0f);
  parm.pcpgap.fill(0);
  if (subdaily) {
    parm.pcpstep.fill(0.0f);
    parm.pcphour.fill(0.0f);
  }

  // -- one day of every file
  for (int32_t k = 1; k <= parm.nrgage; ++k) {
    const GaugeSpan s = gauge_span(k, parm.nrgage, parm.nrgfil, parm.nrtot);
    if (s.last < s.first) continue;
    if (subdaily)
      read_subdaily(k, s);
    else
      read_daily(k, s);
  }

  // -- the HRUs; the steps and hours of a gauge are gathered side by side once for its run of
  //    HRUs, which then copy them as they stand
  FirstHruGenerates share;
  int32_t generated = 0;  // the HRU that generated last
  GaugeDay gauge_day;
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    const int32_t sb = parm.hru_sub(j);
    const int32_t g = parm.irgage(sb);
    const float v = parm.pcpday(g);
    const bool missing = v < kMissing || parm.pcpgap(g) != 0;

    if (!missing) {
      parm.subp(j) = v;
      if (subdaily) {
        gauge_day.take(g);
        gauge_day.give(j);
      } else if (parm.ievent == 1 && v >= 0.01f) {
        pgenhr(j);
      }
      continue;
    }

    const bool hourly = subdaily || parm.ievent == 1;
    share(
        sb,
        [&] {
          if (subdaily) {
            for (int32_t h = 1; h <= 24; ++h) parm.hhsubp(j, h) = 0.0f;
            for (int32_t st = 1; st <= parm.nstep; ++st) parm.rainsub(j, st) = 0.0f;
          }
          pgen(j);
          generated = j;
        },
        [&] { copy_generated(j, generated, hourly); });
  }
}

}  // namespace kavo
