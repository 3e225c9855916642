/*
 * Runs the program on scratch copies of the example basins and turns their input and output files
 * into values that tests can compare. Runs are cached by example, kind of printing and copy
 * number, so tests that ask for the same one share a single execution. The facts about a basin
 * come from reading its input in this process, which overwrites the global parm and closes the
 * open units. The run dates among those facts decide which days count in the recorded inflow and
 * in the day counts. Output tables are cut into fields by fixed column positions.
 */
#include "e2e/example_runs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "common/units.h"
#include "driver/driver.h"
#include "e2e/e2e_util.h"
#include "input/input.h"
#include "state/parm.h"

namespace kavo::e2e {

namespace fs = std::filesystem;

// The numbers are 1-based columns: first and last of the id, first and last of the period, start
// of the first value, then the value width. HRU lines have no fixed prefix, so the tag is empty
// and table_rows drops the "LULC" heading instead.
const TableLayout kHruTable = {"output.hru", "hru.dat", "", 5, 8, 29, 32, 43, 10};
const TableLayout kSubTable = {"output.sub", "sub.dat", "BIGSUB", 7, 10, 21, 24, 35, 10};
// Reach values are 12 wide, so value 1 starts in column 38 and value 2 in column 50.
const TableLayout kRchTable = {"output.rch", "rch.dat", "REACH ", 7, 10, 21, 25, 38, 12};
// Reservoir lines ('RES   ',I8,1X,I4,41E12.4): value k starts in column 20 + 12(k-1).
const TableLayout kRsvTable = {"output.rsv", "rsv.dat", "RES   ", 7, 14, 16, 19, 20, 12};

namespace {

// Binary mode keeps the line ends as they are on disk. A file that can't be opened gives an empty
// string.
std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void spill(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// Sets the value of every "value | LABEL ..." line of a file whose label is `label`, keeping
// the width of the value field and the text from the bar on.
void set_labelled_value(const fs::path& file, const std::string& label, const std::string& value) {
  std::vector<std::string> lines = lines_of(slurp(file));
  for (std::string& line : lines) {
    const size_t bar = line.find('|');
    // With the bar in column 0, bar - 1 would wrap round and the search below would scan the whole
    // line.
    if (bar == std::string::npos || bar == 0) continue;
    std::istringstream after(line.substr(bar + 1));
    std::string word;
    after >> word;
    if (!word.empty() && word.back() == ':') word.pop_back();
    if (word != label) continue;
    // the value ends where the old one ended
    const size_t end = line.find_last_not_of(' ', bar - 1);
    // A blank value field has no old end, so the new value is set flush against the bar.
    const size_t stop = end == std::string::npos ? bar : end + 1;
    // For "2" in column 16, stop is 16 and a new "1" gets 15 blanks before it, so the bar stays in
    // its column. A value longer than stop is written whole and pushes the bar right.
    const std::string field =
        value.size() < stop ? std::string(stop - value.size(), ' ') + value : value;
    line = field + line.substr(stop);
  }
  spill(file, joined(lines));
}

// Replaces the line after the line that starts with `heading` in a file.
void set_line_after(const fs::path& file, const std::string& heading, const std::string& text) {
  std::vector<std::string> lines = lines_of(slurp(file));
  // Writing the bound as k + 1 keeps an empty file from wrapping below zero and ignores a heading
  // on the last line, which has no line after it.
  for (size_t k = 0; k + 1 < lines.size(); ++k)
    if (lines[k].rfind(heading, 0) == 0) lines[k + 1] = text;
  spill(file, joined(lines));
}

}  // namespace

// Daily printing of all 68 HRU columns of every HRU; nothing else of the basin changes.
void daily_print_edits(const fs::path& folder) {
  const fs::path cio = folder / "file.cio";
  set_labelled_value(cio, "IPRINT", "1");
  std::string zeros;
  // Twenty fields of four characters, all zero: no column or HRU is singled out, which selects
  // them all.
  for (int k = 0; k < 20; ++k) zeros += "   0";
  set_line_after(cio, "HRU output variables", zeros);
  set_line_after(cio, "HRU data to be printed", zeros);
}

namespace {

// A folder under the temporary directory removed when the program ends.
class RunFolder {
 public:
  // The process id keeps test programs running at the same time apart. Clearing the path first
  // removes what an earlier process with the same id may have left.
  explicit RunFolder(const std::string& name)
      : path_(fs::temp_directory_path() / ("kavo_e2e_" + std::to_string(::getpid()) + "_" + name)) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  // The error_code overload is used so that a failed removal doesn't throw out of a destructor.
  ~RunFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

std::string ExampleRun::read(const std::string& file) const {
  return slurp(folder / file);
}

// The returned reference stays valid until the program ends, because map nodes don't move and
// nothing is erased. A run that ends with a bad status is cached too, so callers must check
// result. A different copy number forces a fresh run of the same input.
const ExampleRun& example_run(const std::string& example, RunKind kind, int copy) {
  struct Held {
    // Held through a pointer because moving Held into the map must not copy the RunFolder: the
    // destructor of the copied-from object would delete the folder.
    std::unique_ptr<RunFolder> dir;
    ExampleRun run;
  };
  static std::map<std::string, Held> runs;
  // Indexed by the value of RunKind, so the order here must follow the enumerators.
  const char* kinds[] = {"_written_", "_daily_hru_", "_daily_"};
  const std::string key = example + kinds[static_cast<int>(kind)] + std::to_string(copy);
  auto it = runs.find(key);
  if (it != runs.end()) return it->second.run;

  Held h;
  h.dir = std::make_unique<RunFolder>(key);
  const fs::path source = fs::path(KAVO_EXAMPLES) / example;
  for (const auto& entry : fs::directory_iterator(source))
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), h.dir->path() / entry.path().filename());
  if (kind == RunKind::daily_hru) daily_print_edits(h.dir->path());
  if (kind == RunKind::daily) set_labelled_value(h.dir->path() / "file.cio", "IPRINT", "1");
  h.run.folder = h.dir->path();
  h.run.result = test::run_kavo(h.run.folder);
  return runs.emplace(key, std::move(h)).first->second.run;
}

namespace {

// The water of the daily record commands of the configuration file over the simulated days
// (the WATER column of each record file [m3/day], after its six heading lines); a record
// command of another kind sets other_records.
void recorded_inflow(const fs::path& fig, BasinFacts& f) {
  // The dates in f must be set before this call, since they select the days that are summed.
  std::ifstream in(fig);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // A command's file name stands on the line after it, so the last line can't start a record
  // command.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    std::istringstream words(lines[i]);
    std::string name;
    int code = 0;
    if (!(words >> name >> code)) continue;
    if (code == 6 || code == 7 || code == 8 || code == 11) f.other_records = true;
    if (code != 10) continue;
    std::istringstream next(lines[i + 1]);
    std::string file;
    next >> file;
    std::ifstream rec(fig.parent_path() / file);
    int n = 0;
    for (std::string line; std::getline(rec, line);) {
      if (++n <= 6) continue;
      std::istringstream fields(line);
      int day = 0, year = 0;
      double water = 0.0;
      if (!(fields >> day >> year >> water)) continue;
      const int last_year = f.first_year + f.years - 1;
      if (year < f.first_year || year > last_year) continue;
      // For one year with idaf 100 and idal 200, days 100 to 200 count, 101 in all. An idal below
      // 1 sets no upper limit.
      if (year == f.first_year && day < f.idaf) continue;
      if (year == last_year && f.idal >= 1 && day > f.idal) continue;
      f.recorded_water += water;
    }
  }
}

}  // namespace

const BasinFacts& basin_facts(const std::string& example) {
  static std::map<std::string, BasinFacts> facts;
  auto it = facts.find(example);
  if (it != facts.end()) return it->second;

  BasinFacts f;
  {
    test::ScratchDir dir;
    dir.copy_from(fs::path(KAVO_EXAMPLES) / example);
    // Units left open by an earlier read are closed and parm is reset, so nothing from another
    // basin leaks into these facts.
    units().close_all();
    parm = Parm();
    read_basin();
    openwth();
    f.years = parm.nbyr;
    f.idaf = std::max(1, parm.idaf);
    f.idal = parm.idal;
    f.iprint = parm.iprint;
    f.nyskip = parm.nyskip;
    f.first_year = parm.iyr;
    f.daily_land = parm.ievent == 0;
    f.nhru = parm.nhru;
    f.nsub = parm.subtot;
    f.nres = parm.nres;
    f.trnsrch = parm.trnsrch;
    // One extra element lets the vectors share the 1-based numbering of parm; element 0 is unused.
    const size_t n = static_cast<size_t>(f.nhru) + 1;
    f.hru_sub.assign(n, 0);
    f.hru_km.assign(n, 0.0f);
    f.initial_snow.assign(n, 0.0f);
    for (auto* v : {&f.pothole, &f.overland_inflow, &f.impounded, &f.tile, &f.impoundment,
                    &f.routed_irrigation, &f.shallow_use, &f.deep_use})
      v->assign(n, false);
    for (int j = 1; j <= f.nhru; ++j) {
      f.hru_sub[j] = parm.hru_sub(j);
      f.hru_km[j] = parm.hru_km(j);
      f.initial_snow[j] = parm.sno_hru(j);
      f.pothole[j] = parm.pot_fr(j) > 0.0f;
      // One entry other than 1, in whichever year or slot, is enough to mark the HRU as impounded.
      for (int32_t y = 1; y <= parm.imp_trig.extent(1); ++y)
        for (int32_t n = 1; n <= parm.imp_trig.extent(2); ++n)
          if (parm.imp_trig(y, n, j) != 1) f.impounded[j] = true;
      f.tile[j] = parm.ldrain(j) >= 1;
      f.impoundment[j] = parm.pnd_fr(j) > 0.0f || parm.wet_fr(j) > 0.0f;
      f.routed_irrigation[j] = parm.irrsc(j) == 1 || parm.irrsc(j) == 2;
      for (int m = 1; m <= 12; ++m) {
        if (parm.wushal(m, j) > 0.0f) f.shallow_use[j] = true;
        if (parm.wudeep(m, j) > 0.0f) f.deep_use[j] = true;
      }
    }
    // a route command that spreads a share of its inflow over its subbasin's HRUs
    for (int32_t k = 1; k <= parm.icodes.extent(); ++k) {
      if (parm.icodes(k) != 2 || !(parm.rnum1s(k) > 0.0001f)) continue;
      for (int j = 1; j <= f.nhru; ++j)
        if (f.hru_sub[j] == parm.inum1s(k)) f.overland_inflow[j] = true;
    }
    f.sub_km.assign(static_cast<size_t>(f.nsub) + 1, 0.0f);
    f.reach_use.assign(static_cast<size_t>(f.nsub) + 1, 0.0f);
    for (int k = 1; k <= f.nsub; ++k) {
      f.sub_km[k] = parm.sub_km(k);
      // Keeps the largest month, not the sum: a wurch of 0.5 in May and 0 elsewhere gives 5000.
      for (int m = 1; m <= 12; ++m)
        f.reach_use[k] = std::max(f.reach_use[k], 10000.0f * parm.wurch(m, k));
    }
    f.res_vol.assign(static_cast<size_t>(f.nres) + 1, 0.0f);
    f.res_use.assign(static_cast<size_t>(f.nres) + 1, 0.0f);
    for (int r = 1; r <= f.nres; ++r) {
      f.res_vol[r] = parm.res_vol(r);
      for (int m = 1; m <= 12; ++m) f.res_use[r] = std::max(f.res_use[r], parm.wuresn(m, r));
    }
    // Later commands overwrite earlier ones, so the last route command of either code names the
    // outlet.
    for (int32_t k = 1; k <= parm.icodes.extent(); ++k) {
      if (parm.icodes(k) == 2 || parm.icodes(k) == 3) {
        f.outlet = parm.inum1s(k);
        f.outlet_reservoir = parm.icodes(k) == 3;
      }
    }
    f.log_flows = parm.ilog > 0;
    // Closes the input files before the scratch folder goes out of scope; the records are read
    // while it still exists.
    units().close_all();
    recorded_inflow(dir.path() / "basin.fig", f);
  }
  return facts.emplace(example, std::move(f)).first->second;
}

// A month below 1 asks for the whole year; otherwise it must be at most 12. With days 100 to 200
// of 2001, April spans days 91 to 120 and gives 21, and July spans 182 to 212 and gives 19.
int simulated_days(const BasinFacts& f, int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  const int last_year = f.first_year + f.years - 1;
  if (year < f.first_year || year > last_year) return 0;
  // days of the year, from 1, that the run simulates
  const int first = year == f.first_year ? f.idaf : 1;
  const int end = leap ? 366 : 365;
  const int last = year == last_year && f.idal >= 1 ? std::min(f.idal, end) : end;
  int from = 1, to = end;
  if (month >= 1) {
    from = 1;
    for (int m = 1; m < month; ++m) from += kDays[m - 1] + (m == 2 && leap ? 1 : 0);
    to = from + kDays[month - 1] + (month == 2 && leap ? 1 : 0) - 1;
  }
  // A month wholly outside the run makes the difference negative, as January does in a run from
  // day 100, hence the floor of 0.
  return std::max(0, std::min(to, last) - std::max(from, first) + 1);
}

std::vector<Column> column_positions(const std::string& text) {
  std::vector<Column> cols;
  for (const std::string& line : lines_of(text)) {
    // the label, then the start column and the width: the last two numbers of the line
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() < 3) continue;
    // Searching backwards from just before the last number finds the start column even if the
    // label holds digits or blanks: "NO3 L 43 10" gives the label "NO3 L", column 43 and width 10.
    const size_t at = line.rfind(words[words.size() - 2], line.rfind(words.back()) - 1);
    Column c;
    c.label = line.substr(0, at);
    c.label.erase(c.label.find_last_not_of(' ') + 1);
    c.label.erase(0, c.label.find_first_not_of(' '));
    c.first = std::stoi(words[words.size() - 2]);
    c.width = std::stoi(words.back());
    cols.push_back(c);
  }
  return cols;
}

// On failure out is left unchanged. Blank fields, asterisks and NaN all fail, as does a line too
// short to hold the full width.
bool parse_field(const std::string& line, int first, int width, double& out) {
  if (static_cast<int>(line.size()) < first - 1 + width) return false;
  const std::string field = line.substr(static_cast<size_t>(first - 1), static_cast<size_t>(width));
  char* end = nullptr;
  const double x = std::strtod(field.c_str(), &end);
  if (end == field.c_str() || !std::isfinite(x)) return false;
  if (*end != '\0') return false;  // fields are right-aligned
  out = x;
  return true;
}

std::vector<TableRow> table_rows(const std::string& text, const TableLayout& layout, int values) {
  std::vector<TableRow> rows;
  const std::string tag = layout.tag;
  for (const std::string& line : lines_of(text)) {
    if (!tag.empty() && line.rfind(tag, 0) != 0) continue;
    double id = 0.0;
    // Heading lines drop out here when their id columns don't hold a number.
    if (!parse_field(line, layout.id_first, layout.id_last - layout.id_first + 1, id)) continue;
    if (tag.empty() && line.compare(0, 4, "LULC") == 0) continue;
    TableRow row;
    row.id = static_cast<int>(id);
    const std::string period =
        line.substr(static_cast<size_t>(layout.period_first - 1),
                    static_cast<size_t>(layout.period_last - layout.period_first + 1));
    // A decimal point in the period field marks an average annual line, whose period is then not
    // parsed.
    row.average_annual = period.find('.') != std::string::npos;
    double p = 0.0;
    if (!row.average_annual &&
        parse_field(line, layout.period_first, layout.period_last - layout.period_first + 1, p))
      row.period = static_cast<int>(p);
    // Values that can't be parsed stay NaN, so each row has the same length and a bad field keeps
    // its column number.
    row.v.assign(static_cast<size_t>(values), std::nan(""));
    for (int k = 0; k < values; ++k) {
      double x = 0.0;
      if (parse_field(line, layout.values_first + layout.width * k, layout.width, x))
        row.v[static_cast<size_t>(k)] = x;
    }
    row.text = line;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace kavo::e2e
