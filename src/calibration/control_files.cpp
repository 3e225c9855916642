// The calibration control files every tool shares: the lines of "changepar.dat", the rows of
// "objmet.dat" and "responsmet.dat", their counts, and the readers readchangepar and
// readmetfiles with their echo to the calling tool's report file.
#include "calibration/control_files.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "common/error.h"
#include "common/read.h"
#include "common/text.h"
#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"
#include "state/parm.h"

namespace kavo {

namespace {

// The calibration-record variables (the columns of a simulated or observed record), by
// number: name, unit as a load, unit as a concentration; used only in the echo.
struct RecordVariable {
  const char* name;
  const char* load;
  const char* conc;
};
constexpr int32_t kRecordVariables = 22;
constexpr RecordVariable kVariables[kRecordVariables] = {
    {"flow", "m3/s", "m3/s"},        {"sediment", "T/d", "mg/L"},
    {"organic N", "T/d", "mg/L"},    {"organic P", "T/d", "mg/L"},
    {"nitrate", "T/d", "mg/L"},      {"ammonia", "T/d", "mg/L"},
    {"nitrite", "T/d", "mg/L"},      {"mineral P", "T/d", "mg/L"},
    {"CBOD", "T/d", "mg/L"},         {"oxygen", "T/d", "mg/L"},
    {"chl-a", "kg/d", "ug/L"},       {"sol pest", "T/d", "mg/L"},
    {"sor pest", "T/d", "mg/L"},     {"perc bact", "Gct/d", "ct/L"},
    {"see manual", "*****", "****"}, {"see manual", "*****", "****"},
    {"metal#2", "T/d", "mg/L"},      {"metal#3", "T/d", "mg/L"},
    {"temperat", "heat", "degC"},    {"kjel N", "T/d", "mg/L"},
    {"total N", "T/d", "mg/L"},      {"total P", "T/d", "mg/L"},
};

// Name of an objective function type (10 characters in the tables).
const char* objective_type_name(int32_t type) {
  switch (type) {
    case 1:
      return "SSQ";
    case 2:
      return "SSQ-log";
    case 3:
      return "SSQ-sqrt";
    case 5:
      return "SSQR";
    case 8:
      return "BIAS";
    default:
      return "";
  }
}

// Name of a response function type.
const char* response_type_name(int32_t type) {
  return type == 1 ? "aver." : "";
}

// The echo line of one objective or response row: the first five characters of its type name,
// the variable, load or concentration with its unit, and the location.
void echo_met_row(int unit, const MetDef& r, const char* type_name) {
  const std::string type = fixed_width(type_name, 10).substr(0, 5);
  const RecordVariable& v = kVariables[r.var - 1];
  const std::string name = fixed_width(v.name, 10);
  if (r.var == 1) {
    write_fmt(unit, "(A5,' for ',A10,'       (m^3/s)',' at location',I3)", type, name, r.loc);
  } else if (r.load != 0) {
    write_fmt(unit, "(A5,' for ',A10,' load ',' (',A5,')',' at location',I3)", type, name,
              fixed_width(v.load, 5), r.loc);
  } else {
    write_fmt(unit, "(A5,' for ',A10,' conc.',' (',A5,')',' at location',I3)", type, name,
              fixed_width(v.conc, 5), r.loc);
  }
}

// One free-format line on a unit.
void list_line(int unit, std::string_view text) {
  ListWrite w(unit);
  w << text;
  w.close();
}

// True when the watershed configuration holds a calibration-record command for location n.
bool has_calibration_record(int32_t n) {
  for (int32_t k = 1; k <= parm.icodes.extent(1) && parm.icodes(k) != 0; ++k) {
    if (parm.icodes(k) == 16 && parm.inum1s(k) == n) return true;
  }
  return false;
}

}  // namespace

void console(std::string_view text) {
  std::string out;
  {
    ListWrite line(out);
    line << text;
    line.close();
  }
  std::cout << out;
}

bool read_par_head(int unit, ReadMode mode, ParDef& p) {
  p = ParDef{};
  p.name.assign(10, ' ');
  FixedRead r(unit, "(2F10.5,3I5,A10)", mode);
  r >> p.lower >> p.upper >> p.code >> p.method >> p.count >> p.name;
  if (!r.ok()) return false;
  p.line = units().line_number(unit);
  return true;
}

bool read_unit_list(int unit, ReadMode mode, ParDef& p) {
  if (p.count == 0 || p.count > kMaxListedUnits) return true;
  if (p.count < 0) {
    std::string ignored;
    return read_text(unit, ignored, mode);
  }
  p.units.assign(static_cast<size_t>(p.count), 0);
  FixedRead r(unit, "(50I5)", mode);
  for (int32_t& u : p.units) r >> u;
  return r.ok();
}

bool read_par_line(int unit, ReadMode mode, ParDef& p) {
  return read_par_head(unit, mode, p) && read_unit_list(unit, mode, p);
}

std::vector<MetDef> read_met_rows(int unit, int32_t limit) {
  std::vector<MetDef> rows;
  while (static_cast<int32_t>(rows.size()) < limit) {
    MetDef r;
    FixedRead f(unit, "(4I3,F8.3)", ReadMode::optional);
    f >> r.var >> r.type >> r.load >> r.loc >> r.value;
    if (!f.ok() || r.var <= 0) break;
    r.line = units().line_number(unit);
    rows.push_back(r);
  }
  return rows;
}

void check_met_row(const MetDef& row, const char* file) {
  if (row.var < 1 || row.var > kRecordVariables) {
    throw InputError(file, row.line, std::to_string(row.var),
                     "a calibration-record variable from 1 to 22 (columns 1-3)");
  }
  if (row.loc < 1 || row.loc > kMaxAutocalFile) {
    throw InputError(file, row.line, std::to_string(row.loc),
                     "a location (calibration-record number) from 1 to 70 (columns 10-12)");
  }
  if (!has_calibration_record(row.loc)) {
    throw InputError(file, row.line, std::to_string(row.loc),
                     "a location (columns 10-12) that a calibration-record command (code 16) "
                     "of the watershed configuration writes");
  }
}

int32_t count_changepar(int32_t* end_line) {
  std::string title;
  if (!read_text(kChangeparUnit, title, ReadMode::optional)) {
    throw InputError(file_of(kChangeparUnit), 1, "end of file", "a title line");
  }
  int32_t n = 0;
  ParDef p;
  while (read_par_line(kChangeparUnit, ReadMode::optional, p)) ++n;
  if (end_line) *end_line = units().line_number(kChangeparUnit) + 1;
  units().rewind(kChangeparUnit);
  return n;
}

int32_t count_met(int unit) {
  const int32_t n = static_cast<int32_t>(read_met_rows(unit, kMaxMetRows).size());
  units().rewind(unit);
  return n;
}

void readchangepar(std::vector<ParDef>& par, int32_t npar) {
  // 1., 2. the table cleared; the title ignored
  par.assign(static_cast<size_t>(std::max(npar, 0)), ParDef{});
  std::string title;
  read_text(kChangeparUnit, title);

  // 3. heading of the echo
  const int out = parm.iopar(2);
  const std::string rule(49, '=');
  list_line(out, rule);
  write_fmt(out, "(10X,'Parameter list of changepar.dat')");
  list_line(out, rule);
  write_fmt(out,
            "(/,/,8X,'INITIAL PARAMETER VALUES AND PARAMETER BOUNDS',/,8X,45('='),/,/,2X,"
            "'PARAMETER',5X,'INITIAL VALUE',5X,'LOWER BOUND',5X,'UPPER BOUND',/,2X,9('-'),5X,"
            "13('-'),5X,11('-'),5X,11('-'))");

  // 4. every parameter line, echoed before its unit list is read
  for (int32_t i = 1; i <= npar; ++i) {
    ParDef& p = par[static_cast<size_t>(i - 1)];
    read_par_head(kChangeparUnit, ReadMode::mandatory, p);
    write_fmt(out, "(I4,2F10.5,3I5,A10)", i, p.lower, p.upper, p.code, p.method, p.count, p.name);
    read_unit_list(kChangeparUnit, ReadMode::mandatory, p);
  }
}

void readmetfiles(int32_t nobj, std::vector<MetDef>& obj, std::vector<MetDef>& resp,
                  int32_t nresp) {
  const int out = parm.iopar(2);

  // 1. objective rows; a weight of 0 or below becomes 1
  obj = read_met_rows(kObjmetUnit, nobj);
  for (MetDef& r : obj) {
    check_met_row(r, kObjmetFile);
    if (r.value <= 0.0) r.value = 1.0;
  }

  // 2. their echo
  list_line(out, "Objective functions are (objmet.dat): ");
  for (size_t i = 0; i < obj.size(); ++i) {
    write_fmt(out, "('OBJECTIVE FUNCTION',I3,' =')", static_cast<int32_t>(i + 1));
    echo_met_row(out, obj[i], objective_type_name(obj[i].type));
  }

  // 3., 4. response rows, the thresholds as they stand
  console(" READING RESPONSE CONTROL PARAMETERS");
  resp = read_met_rows(kResponsmetUnit, nresp);
  for (const MetDef& r : resp) check_met_row(r, kResponsmetFile);

  // 5. their echo
  list_line(out, "Response functions are (responsmet.dat): ");
  for (size_t i = 0; i < resp.size(); ++i) {
    write_fmt(out, "('OUTPUT ',I3,' =')", static_cast<int32_t>(i + 1));
    echo_met_row(out, resp[i], response_type_name(resp[i].type));
  }
}

}  // namespace kavo
