// Point-source record files of the record commands read at start-up: monthly, yearly and
// constant daily loads of one record set, each record holding the 18 loads of the routing
// record (water, sediment, nutrients, CBOD, oxygen, chlorophyll-a, pesticide, bacteria,
// conservative metals).
#include <algorithm>
#include <array>
#include <string>

#include "common/error.h"
#include "common/read.h"
#include "common/units.h"
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr int kLoads = 18;

// The 18 tables of each kind, in the order of the loads on a record line.
std::array<Array<float, 3>*, kLoads> monthly_tables() {
  return {&parm.flomon,   &parm.sedmon,    &parm.orgnmon,   &parm.orgpmon,  &parm.no3mon,
          &parm.nh3mon,   &parm.no2mon,    &parm.minpmon,   &parm.cbodmon,  &parm.disoxmon,
          &parm.chlamon,  &parm.solpstmon, &parm.srbpstmon, &parm.bactpmon, &parm.bactlpmon,
          &parm.cmtl1mon, &parm.cmtl2mon,  &parm.cmtl3mon};
}
std::array<Array<float, 2>*, kLoads> yearly_tables() {
  return {&parm.floyr,   &parm.sedyr,    &parm.orgnyr,   &parm.orgpyr,  &parm.no3yr,
          &parm.nh3yr,   &parm.no2yr,    &parm.minpyr,   &parm.cbodyr,  &parm.disoxyr,
          &parm.chlayr,  &parm.solpstyr, &parm.srbpstyr, &parm.bactpyr, &parm.bactlpyr,
          &parm.cmtl1yr, &parm.cmtl2yr,  &parm.cmtl3yr};
}
std::array<Array<float, 1>*, kLoads> constant_tables() {
  return {&parm.flocnst,   &parm.sedcnst,    &parm.orgncnst,   &parm.orgpcnst,  &parm.no3cnst,
          &parm.nh3cnst,   &parm.no2cnst,    &parm.minpcnst,   &parm.cbodcnst,  &parm.disoxcnst,
          &parm.chlacnst,  &parm.solpstcnst, &parm.srbpstcnst, &parm.bactpcnst, &parm.bactlpcnst,
          &parm.cmtl1cnst, &parm.cmtl2cnst,  &parm.cmtl3cnst};
}

// Reads one record line free-format: the leading date fields, then the 18 loads into the
// slots `load(k)` gives. `mode` as the reading mode; false at the end of the file (optional).
template <class Load>
bool read_record(int unit, ReadMode mode, int32_t* date, int ndate, Load&& load) {
  FreeRead r(unit, mode);
  for (int n = 0; n < ndate; ++n) r >> date[n];
  for (int k = 0; k < kLoads; ++k) r >> load(k);
  return r.ok();
}

// The search for the first simulated year met the end of the file: the table would have no
// first year, and the model would search for ever.
[[noreturn]] void no_first_year(int unit, const char* kind) {
  throw InputError(units().file_name(unit), units().line_number(unit) + 1, "end of file",
                   std::string("a ") + kind + " record of year " + std::to_string(parm.iyr) +
                       ", the first simulated year");
}

// A monthly or yearly record after the first of the table must follow the record before it
// (`prev`, month and year; the month 0 for a yearly file): a line missing or added would shift
// every later month or year. A record whose date fields are 0 carries no date and is not
// checked, nor is the record after it.
void check_next_record(int unit, const int32_t (&prev)[2], const int32_t (&date)[2], bool monthly) {
  // sums and the next date in 64 bits: a year read as large as an integer holds does not overflow
  if (int64_t{prev[0]} + prev[1] <= 0 || int64_t{date[0]} + date[1] <= 0) return;
  int64_t month = prev[0], year = prev[1];
  if (monthly && month < 12) {
    ++month;
  } else {
    month = monthly ? 1 : 0;
    ++year;
  }
  if (date[0] == month && date[1] == year) return;
  const std::string when = monthly
                               ? "month " + std::to_string(month) + " of " + std::to_string(year)
                               : "year " + std::to_string(year);
  const std::string found =
      monthly ? "month " + std::to_string(date[0]) + " of " + std::to_string(date[1])
              : "year " + std::to_string(date[1]);
  throw InputError(units().file_name(unit), units().line_number(unit), found,
                   "the record of " + when + " (one record a " + (monthly ? "month" : "year") +
                       " after the first: a line is missing or added before it)");
}

}  // namespace

// Reads the monthly record file of record set i (open on unit 107): from the first line of
// year iyr, one line a month into simulation years 1 to nbyr + 2. The file may end once that
// line has been found; the months not reached keep their start values.
void readmon() {
  const int32_t i = parm.i;
  const auto tables = monthly_tables();
  reader::check_command_number(kRecmonUnit, i, parm.flomon.extent(1), "monthly record set",
                               "the monthly record commands");

  // 1. the six heading lines
  skip_records(kRecmonUnit, 6, ReadMode::mandatory);

  // 2. lines into month 1 of simulation year 1 until one of year iyr (its month not looked at)
  int32_t date[2] = {0, 0};  // month, year
  auto first = [&](int k) -> float& { return (*tables[k])(i, 1, 1); };
  do {
    if (!read_record(kRecmonUnit, ReadMode::optional, date, 2, first))
      no_first_year(kRecmonUnit, "monthly");
  } while (date[1] != parm.iyr);

  // 3.-4. then month after month in file order, up to the end of the file
  const int32_t years = std::min(parm.nbyr + 2, parm.flomon.extent(2));
  bool more = true;
  for (int32_t y = 1; y <= years && more; ++y) {
    for (int32_t mon = y == 1 ? 2 : 1; mon <= 12 && more; ++mon) {
      const int32_t prev[2] = {date[0], date[1]};
      more = read_record(kRecmonUnit, ReadMode::optional, date, 2,
                         [&](int k) -> float& { return (*tables[k])(i, y, mon); });
      if (more) check_next_record(kRecmonUnit, prev, date, true);
    }
  }
  units().close(kRecmonUnit);
}

// Reads the yearly record file of record set i (open on unit 108): from the line of year iyr,
// one line a year into simulation years 1 to nbyr + 2, up to the end of the file.
void readyr() {
  const int32_t i = parm.i;
  const auto tables = yearly_tables();
  reader::check_command_number(kRecyearUnit, i, parm.floyr.extent(1), "yearly record set",
                               "the yearly record commands");

  skip_records(kRecyearUnit, 6, ReadMode::mandatory);

  int32_t year = 0;
  auto first = [&](int k) -> float& { return (*tables[k])(i, 1); };
  do {
    if (!read_record(kRecyearUnit, ReadMode::optional, &year, 1, first))
      no_first_year(kRecyearUnit, "yearly");
  } while (year != parm.iyr);

  const int32_t years = std::min(parm.nbyr + 2, parm.floyr.extent(2));
  for (int32_t y = 2; y <= years; ++y) {
    const int32_t prev[2] = {0, year};
    if (!read_record(kRecyearUnit, ReadMode::optional, &year, 1,
                     [&](int k) -> float& { return (*tables[k])(i, y); }))
      break;
    check_next_record(kRecyearUnit, prev, {0, year}, false);
  }
  units().close(kRecyearUnit);
}

// Reads the constant record file of record set i (open on unit 109): six headings and one line
// of the 18 loads, all mandatory. Under input-error sampling (iclb 9) each load is then
// perturbed by its own sample: load x (1 + (bias + spread x psamp) / 100), bias and spread [%].
void readcnst() {
  const int32_t i = parm.i;
  const auto tables = constant_tables();
  reader::check_command_number(kReccnstUnit, i, parm.flocnst.extent(1), "constant record set",
                               "the constant record commands");

  // 1.
  skip_records(kReccnstUnit, 6, ReadMode::mandatory);
  read_record(kReccnstUnit, ReadMode::mandatory, nullptr, 0,
              [&](int k) -> float& { return (*tables[k])(i); });
  units().close(kReccnstUnit);

  // 2. input-error sampling, load by load in the order of the record
  if (parm.iclb == 9) {
    for (int k = 1; k <= kLoads; ++k) {
      pinuesamp(parm.psamp, parm.isamp(7));
      float& load = (*tables[k - 1])(i);
      load = static_cast<float>(
          load * (1.0 + (parm.stpcst(i, k, 1) + parm.stpcst(i, k, 2) * parm.psamp) / 100.0));
    }
  }
}

}  // namespace kavo
