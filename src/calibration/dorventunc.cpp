// The Dorventila selection: the limit on the global criterion is the criterion of the last of
// the best runs needed to bracket every objective's bias targets; every run within it is
// selected and its records written, with the ranges the selection spans in the report.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "calibration/control_files.h"
#include "calibration/dorventila.h"
#include "calibration/melquor.h"
#include "calibration/run_records.h"
#include "common/error.h"
#include "common/read.h"
#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"

namespace kavo {

namespace {

// Start of the trackers, as the 4-byte reals they are; the selection ratio 1.01 likewise.
constexpr double kNoValue = static_cast<double>(1.0e10f);
constexpr double kSelectRatio = static_cast<double>(1.01f);

// One free-format line on the report unit.
template <class... T>
void report(const T&... items) {
  ListWrite w(kCalReportUnit);
  ((w << items), ...);
  w.close();
}

// One free-format line on standard output, flushed.
template <class... T>
void screen(const T&... items) {
  std::string out;
  {
    ListWrite w(out);
    ((w << items), ...);
    w.close();
  }
  std::cout << out << std::flush;
}

// One free-format line of values on the report unit, after its label.
void report_values(const std::vector<double>& v) {
  ListWrite w(kCalReportUnit);
  for (double x : v) w << x;
  w.close();
}

// One line of values in a layout of the report.
void report_layout(std::string_view format, const std::vector<double>& v) {
  FormatWrite w(kCalReportUnit, format);
  for (double x : v) w << x;
  w.close();
}

// The next record of a stored per-run file; its end ends the run naming the file.
void read_run(int unit, const RecordLayout& layout, std::vector<int32_t>& ints,
              std::vector<double>& values) {
  if (!read_record(unit, layout, ints, values))
    throw InputError(file_of(unit), units().line_number(unit) + 1, "end of file",
                     "the record of a run");
}

// A tracker of the lowest or highest value of a series of records: it starts at the value of
// the first record taken (a value beyond the starting figure is taken as it stands), and holds
// its starting figure when no record is taken.
class Range {
 public:
  explicit Range(size_t n) : lo_(n, kNoValue), hi_(n, -kNoValue) {}
  void take(const std::vector<double>& v) {
    for (size_t i = 0; i < lo_.size(); ++i) {
      lo_[i] = first_ ? v[i] : std::min(lo_[i], v[i]);
      hi_[i] = first_ ? v[i] : std::max(hi_[i], v[i]);
    }
    first_ = false;
  }
  const std::vector<double>& lo() const { return lo_; }
  const std::vector<double>& hi() const { return hi_; }

 private:
  std::vector<double> lo_, hi_;
  bool first_ = true;
};

// Share of a range in percent; a range of 0 gives 0.
double percent(double hi, double lo, double range) {
  return range == 0.0 ? 0.0 : (hi - lo) * 100.0 / range;
}

}  // namespace

std::vector<BiasTarget> read_bias_targets(int32_t nobj) {
  std::vector<BiasTarget> targets(static_cast<size_t>(std::max(nobj, 0)));
  if (units().missing(kDorventmetUnit))
    throw InputError(kDorventmetFile, 1, "no such file",
                     "the bias targets of the Dorventila method, one line per objective function");
  units().rewind(kDorventmetUnit);
  std::string line;
  while (units().read_line(kDorventmetUnit, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const int at = units().line_number(kDorventmetUnit);
    int32_t k = 0;
    double low = 0.0, high = 0.0;
    FixedRead r(line, "(I5,2F10.3)", kDorventmetFile, at, ReadMode::mandatory);
    r >> k >> low >> high;
    if (k < 1 || k > nobj)
      throw InputError(
          kDorventmetFile, at, std::to_string(k),
          "an objective function number from 1 to " + std::to_string(nobj) + " (columns 1-5)");
    targets[static_cast<size_t>(k - 1)] = {low, high};
  }
  return targets;
}

void sorteer6(std::vector<double>& values, std::vector<int32_t>& index, int32_t n) {
  index.resize(static_cast<size_t>(std::max(n, 0)));
  for (int32_t i = 0; i < n; ++i) index[static_cast<size_t>(i)] = i + 1;
  for (int32_t pass = 0; pass < n; ++pass) {
    bool swapped = false;
    for (int32_t i = 0; i + 1 < n; ++i) {
      const size_t a = static_cast<size_t>(i), b = a + 1;
      if (values[a] > values[b]) {
        std::swap(values[a], values[b]);
        std::swap(index[a], index[b]);
        swapped = true;
      }
    }
    if (!swapped) break;  // a further pass would change nothing
  }
}

void dorventunc(const CalTables& t, int32_t nrun, std::vector<double>& ofmin,
                const std::vector<int32_t>& nobs) {
  const size_t npar = t.par.size(), nobj = t.obj.size(), nresp = t.resp.size();

  // 1. the targets
  const std::vector<BiasTarget> targets = read_bias_targets(static_cast<int32_t>(nobj));

  // 2. heading
  report();
  report();
  report("*** UNCERTAINTY ANALYSIS RESULT ***");
  report();
  report("Results using DORVENTILA");

  // 3. the criteria of the runs
  units().rewind(kCalParObjUnit);
  units().rewind(kCalRespUnit);
  std::vector<int32_t> ints;
  std::vector<double> rec(npar + 1);
  std::vector<double> g(static_cast<size_t>(std::max(nrun, 0)));
  for (int32_t r = 1; r <= nrun; ++r) {
    read_run(kCalParObjUnit, kRunParObj, ints, rec);
    g[static_cast<size_t>(r - 1)] = rec[npar];
  }

  // 4. the ranking
  std::vector<int32_t> rank;
  sorteer6(g, rank, nrun);

  // 5. the limit: the best runs taken until every objective's biases bracket its targets
  std::vector<int32_t> flag(nobj, 0);
  Range bias(nobj);
  std::vector<double> b(nobj);
  bool found = false;
  double limit = 0.0;
  for (int32_t m = 1; m <= nrun; ++m) {
    const int32_t run = rank[static_cast<size_t>(m - 1)];
    units().rewind(kCalBiasUnit);
    for (int32_t skip = 0; skip < run; ++skip) read_run(kCalBiasUnit, kRunValues, ints, b);
    read_run(kCalBiasUnit, kRunValues, ints, b);
    bias.take(b);
    for (size_t k = 0; k < nobj; ++k)
      if (bias.lo()[k] < targets[k].low && bias.hi()[k] > targets[k].high) flag[k] = 1;
    if (m == nrun) break;
    if (std::all_of(flag.begin(), flag.end(), [](int32_t f) { return f == 1; })) {
      found = true;
      limit = g[static_cast<size_t>(m - 1)];
      break;
    }
  }

  // 6. no limit: the failure block
  if (!found) {
    report("dorventila couldnt make any selection");
    report("maximum biases");
    report_layout("(5X,100E12.5)", bias.hi());
    report("minimum biases");
    report_layout("(5X,100E12.5)", bias.lo());
    ListWrite w(kCalReportUnit);
    for (int32_t f : flag) w << f;
    w.close();
    return;
  }

  // 7. the limit and the biases it brackets
  screen("objective function limit", limit);
  report("objective function limit", limit);
  report("maximum biases");
  report_values(bias.hi());
  report("minimum biases");
  report_values(bias.lo());

  // 8. the selection
  Range obj_all(nobj), obj_sel(nobj), resp_all(nresp), resp_sel(nresp);
  std::vector<double> parmin(npar), parmax(npar);
  for (size_t j = 0; j < npar; ++j) {
    parmin[j] = t.par[j].upper;
    parmax[j] = t.par[j].lower;
  }
  units().rewind(kCalRespUnit);
  units().rewind(kCalObjUnit);
  units().rewind(kCalParObjUnit);
  std::vector<double> of(nobj), resp(nresp, 0.0);
  read_run(kCalObjUnit, kRunValues, ints, of);
  bool resp_ended = false;
  int32_t selected = 0;
  for (int32_t r = 1; r <= nrun; ++r) {
    read_run(kCalObjUnit, kRunValues, ints, of);
    read_run(kCalParObjUnit, kRunParObj, ints, rec);
    if (next_responses(r, resp, resp_ended) && nresp > 0) resp_all.take(resp);
    obj_all.take(of);
    // within the limit; a limit of 0 (a perfect fit) takes the runs at or below it
    const double gr = rec[npar];
    const bool within = limit != 0.0 ? gr / limit <= kSelectRatio : gr <= 0.0;
    if (!within) continue;
    const std::vector<double> x(rec.begin(), rec.begin() + static_cast<std::ptrdiff_t>(npar));
    for (size_t j = 0; j < npar; ++j) {
      parmin[j] = std::min(parmin[j], x[j]);
      parmax[j] = std::max(parmax[j], x[j]);
    }
    obj_sel.take(of);
    write_record(kUncObjUnit, kRunValues, {r}, of);
    write_record(kGoodparUnit, kRunValues, {r}, x);
    if (nresp > 0) {
      // 100 values to a line, as the Melquor step's records before them (the per-run file
      // has 40)
      write_record(kUncRespUnit, kRunValues, {r}, resp);
      resp_sel.take(resp);
    }
    ++selected;
  }
  ofmin = obj_all.lo();

  std::vector<double> parpct(npar), resppct(nresp);
  for (size_t j = 0; j < npar; ++j)
    parpct[j] = percent(parmax[j], parmin[j], t.par[j].upper - t.par[j].lower);
  for (size_t m = 0; m < nresp; ++m)
    resppct[m] = percent(resp_sel.hi()[m], resp_sel.lo()[m], resp_all.hi()[m] - resp_all.lo()[m]);

  // 9. the report
  report("*****statistics of selected space  *****");
  report("       *****  DORVENTILA *****");
  {
    ListWrite w(kCalReportUnit);
    w << " Number of observations = ";
    for (size_t k = 0; k < nobj; ++k) w << (k < nobs.size() ? nobs[k] : 0);
    w.close();
  }
  report(" Number of free parameters = ", static_cast<int32_t>(npar));
  report(" Limit on global objective function = ", limit);
  report(" number of selections", selected);
  screen(" number of selections", selected);
  report();
  report("minimum parameter values");
  report_layout("(5X,100E12.5)", parmin);
  report("maximum parameter values");
  report_layout("(5X,100E12.5)", parmax);
  report("percentage of range ");
  report_layout("(5X,100F12.5)", parpct);
  report();
  report("mimimum objective function values");
  report_layout("(5X,100E12.5)", obj_sel.lo());
  report("maximum objective function values");
  report_layout("(5X,100E12.5)", obj_sel.hi());
  report();
  report("minimum output values");
  report_layout("(5X,100E12.5)", resp_sel.lo());
  report("maximum output values");
  report_layout("(5X,100E12.5)", resp_sel.hi());
  report("percentage of range");
  report_layout("(5X,100F12.5)", resppct);
}

}  // namespace kavo
