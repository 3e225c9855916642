// The Melquor uncertainty step: every run made so far gets a global criterion from its stored
// objective values; a limit on the criterion by the chi-square statistic (xiunc) or by the
// Bayesian statistic (bayes) selects the good parameter sets, which are written to the
// selection files with the ranges they span in parameter, objective and response space.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "calibration/melquor.h"
#include "calibration/run_records.h"
#include "calibration/tool_lines.h"
#include "common/error.h"
#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"

namespace kavo {

namespace {

// 1e20 and the selection ratio 1.01 as the 4-byte reals they are, widened.
constexpr double kBig = static_cast<double>(1.0e20f);
constexpr double kSelectRatio = static_cast<double>(1.01f);
// Start of the lowest criterion of a statistic's pass.
constexpr float kNoCriterion = 1.0e10f;

// What a call works with.
struct Step {
  const MelquorSettings& s;
  const CalTables& t;
  int32_t nrun = 0;
  int32_t npar = 0;
  int32_t nobj = 0;
  int32_t nresp = 0;
  std::vector<double> scale;  // s_k of the criterion, k = 1..ngof
};

// The next record of a per-run file; its end ends the run naming the file.
void read_run(int unit, const RecordLayout& layout, std::vector<int32_t>& ints,
              std::vector<double>& values) {
  if (!read_record(unit, layout, ints, values))
    throw InputError(file_of(unit), units().line_number(unit) + 1, "end of file",
                     "the record of a run");
}

// Global criterion of a run: the terms OF_k / (2 s_k) added in order of k to a running sum
// rounded to a 4-byte real after every addition.
float run_criterion(const Step& st, const std::vector<double>& of) {
  float g = 0.0f;
  for (int32_t k = 0; k < st.s.ngof; ++k)
    g = static_cast<float>(static_cast<double>(g) + of[k] / (2.0 * st.scale[k]));
  return g;
}

// The pass of a statistic over runs 1..nrun: every run's criterion, written with its parameter
// set to "sceparobj.dat", and the best run (the earliest of the lowest criterion) written to
// "bestpar.out". per_run(r, x, g) sees every run. Gives the lowest criterion.
template <class F>
float criterion_pass(const Step& st, F&& per_run) {
  // 1. rewind the per-run records, skip the plain run's record; "sceparobj.dat" and
  // "bestpar.out" hold only this call's records
  for (int unit : {kCalRespUnit, kCalObjUnit, kCalParUnit}) units().rewind(unit);
  for (int unit : {kBestparUnit, kCalParObjUnit}) units().restart(unit);
  std::vector<int32_t> ints;
  std::vector<double> of(static_cast<size_t>(st.nobj)), x(static_cast<size_t>(st.npar));
  read_run(kCalObjUnit, kRunValues, ints, of);

  // 2. the runs; a criterion at or above the 1e10 start still makes the first run the best
  float gmin = kNoCriterion;
  int32_t best = 0;
  std::vector<double> xbest;
  std::vector<double> rec(static_cast<size_t>(st.npar) + 1);
  for (int32_t r = 1; r <= st.nrun; ++r) {
    read_run(kCalObjUnit, kRunValues, ints, of);
    read_run(kCalParUnit, kRunValues, ints, x);
    const float g = run_criterion(st, of);
    per_run(r, x, g);
    if (g < gmin || (best == 0 && !std::isnan(g))) {
      gmin = g;
      best = r;
      xbest = x;
    }
    std::copy(x.begin(), x.end(), rec.begin());
    rec.back() = static_cast<double>(g);
    write_record(kCalParObjUnit, kRunParObj, {r, 0}, rec);
  }

  // 3. the best run
  if (best > 0) write_record(kBestparUnit, kRunValues, {best}, xbest);
  return gmin;
}

// Chi-square statistic: L = G_min (1 + q / (N - npar)), q the quantile of npar degrees of
// freedom at the level, N the observations of the criterion's objectives.
void xiunc(const Step& st, const std::vector<int32_t>& nobs, double& limit, float& gmin) {
  gmin = criterion_pass(st, [](int32_t, const std::vector<double>&, float) {});
  int32_t n = 0;
  for (int32_t k = 0; k < st.s.ngof; ++k) n += nobs[k];
  int32_t df = st.npar;
  const float q = xisquare(st.s.plevel, df);
  limit =
      static_cast<double>(gmin) * static_cast<double>(q / static_cast<float>(n - st.npar) + 1.0f);
}

// Bayesian statistic: every run weighted by exp(G_min - G) and by the inverse density of its
// parameter classes; L is the criterion at which the cumulative weight of the runs in criterion
// order first exceeds the probability of the level.
void bayes(const Step& st, const std::vector<double>& ofmin, const std::vector<int32_t>& nobs,
           double& limit, float& gmin) {
  const int32_t npar = st.npar;
  const int32_t nclass = st.s.nclass;
  const size_t nrun = static_cast<size_t>(st.nrun);

  // 2. probability of the level
  const float p = st.s.plevel == 1   ? 0.90f
                  : st.s.plevel == 2 ? 0.95f
                  : st.s.plevel == 3 ? 0.975f
                                     : 0.0f;

  // 3. the scale of each objective of the criterion
  for (int32_t k = 0; k < st.s.ngof; ++k) list_line(kCalReportUnit, st.scale[k], ofmin[k], nobs[k]);

  // 4. the criterion pass, with the class of every parameter of every run counted
  std::vector<float> g(nrun);
  std::vector<int32_t> cls(nrun * static_cast<size_t>(npar));
  std::vector<int32_t> h(static_cast<size_t>(npar) * static_cast<size_t>(nclass), 0);
  gmin = criterion_pass(st, [&](int32_t r, const std::vector<double>& x, float gr) {
    g[static_cast<size_t>(r - 1)] = gr;
    for (int32_t j = 0; j < npar; ++j) {
      const ParDef& pd = st.t.par[j];
      const double width = pd.upper - pd.lower;
      // class of the value, kept within 1..nclass (a parameter of zero width is in class 1)
      int32_t c = 1;
      if (width > 0.0) {
        const double q = (x[j] - pd.lower) * static_cast<double>(nclass) / width;
        if (q >= static_cast<double>(nclass))
          c = nclass;
        else if (q >= 0.0)
          c = std::min(nclass, static_cast<int32_t>(q) + 1);
      }
      cls[static_cast<size_t>(r - 1) * npar + j] = c;
      ++h[static_cast<size_t>(j) * nclass + (c - 1)];
    }
  });

  // 6. weights, density factors and their sum (4-byte rounding where the method has it)
  std::vector<double> w(nrun);
  std::vector<float> d(nrun);
  const float per_class = static_cast<float>(st.nrun) / static_cast<float>(nclass);
  float total = 0.0f;
  for (size_t r = 0; r < nrun; ++r) {
    w[r] = std::exp(static_cast<double>(gmin) - static_cast<double>(g[r]));
    float prod = 1.0f;
    for (int32_t j = 0; j < npar; ++j) {
      const int32_t count = h[static_cast<size_t>(j) * nclass + (cls[r * npar + j] - 1)];
      prod *= per_class / static_cast<float>(count);
    }
    d[r] = std::pow(prod, 1.0f / static_cast<float>(npar));
    total = static_cast<float>(static_cast<double>(total) + w[r] * static_cast<double>(d[r]));
  }

  // 7. the runs by ascending criterion, equal criteria in run order (a stable sort gives the
  // order of the neighbour-exchange sort; an undefined criterion goes last)
  std::vector<int32_t> order(nrun);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    if (std::isnan(g[b])) return !std::isnan(g[a]);
    return g[a] < g[b];
  });

  // 8. the cumulative weight up to the probability of the level
  float cum = 0.0f;
  limit = static_cast<double>(gmin);
  for (size_t m = 0; m < nrun; ++m) {
    const int32_t r = order[m];
    write_record(kBayesWeightUnit, kRunParObj, {static_cast<int32_t>(m) + 1, r + 1},
                 {static_cast<double>(g[r]), w[r], static_cast<double>(d[r])});
    cum = static_cast<float>(static_cast<double>(cum) +
                             w[r] * static_cast<double>(d[r]) / static_cast<double>(total));
    limit = static_cast<double>(g[r]);
    if (cum > p) break;
  }
}

// A line of values in the report's layout.
void value_line(const char* format, const std::vector<double>& v) {
  FormatWrite w(kCalReportUnit, format);
  for (double x : v) w << x;
  w.close();
}

// Share of the range in percent; a range of 0 gives 0.
double percent(double hi, double lo, double range) {
  return range == 0.0 ? 0.0 : (hi - lo) * 100.0 / range;
}

}  // namespace

bool next_responses(int32_t run, std::vector<double>& resp, bool& ended) {
  if (ended) return false;
  std::vector<int32_t> ints;
  std::vector<double> next(resp.size());
  if (read_record(kCalRespUnit, kRunResponses, ints, next)) {
    resp = next;
    return true;
  }
  ended = true;
  if (!resp.empty())
    console_line("warning: " + file_of(kCalRespUnit) + " ends before the responses of run " +
                 std::to_string(run) + ": the responses last read stand for the later runs");
  return false;
}

void melquorunc(const MelquorSettings& s, const CalTables& t, int32_t nrun,
                std::vector<double>& ofmin, const std::vector<int32_t>& nobs, int32_t& totobs) {
  Step st{s,
          t,
          nrun,
          static_cast<int32_t>(t.par.size()),
          static_cast<int32_t>(t.obj.size()),
          static_cast<int32_t>(t.resp.size()),
          {}};
  const size_t npar = t.par.size(), nobj = t.obj.size(), nresp = t.resp.size();
  check_selection_inputs(s, t, nobs);

  // 1. heading
  list_line(kCalReportUnit);
  list_line(kCalReportUnit);
  list_line(kCalReportUnit, "*** UNCERTAINTY ANALYSIS RESULT ***");
  list_line(kCalReportUnit);

  // 2. observations of all objectives
  totobs = 0;
  for (size_t k = 0; k < nobj; ++k) totobs += nobs[k];

  // No run to select from: the selection files and "bestpar.out" stay empty.
  if (nrun <= 0) {
    for (int unit : {kCalParObjUnit, kBestparUnit, kUncObjUnit, kGoodparUnit, kUncRespUnit})
      units().restart(unit);
    list_line(kCalReportUnit, "no model run was made: no parameter set is selected");
    console_line("no model run was made: no parameter set is selected");
    return;
  }

  st.scale.resize(static_cast<size_t>(s.ngof));
  for (int32_t k = 0; k < s.ngof; ++k) st.scale[k] = criterion_scale(ofmin[k], nobs[k]);

  // 3. the statistic: limit and lowest criterion
  double limit = 0.0;
  float gmin = 0.0f;
  if (s.ustat == 1) {
    list_line(kCalReportUnit, "Results using Xi squared statistics");
    xiunc(st, nobs, limit, gmin);
  } else {
    list_line(kCalReportUnit, "Results using Bayesian statistics");
    bayes(st, ofmin, nobs, limit, gmin);
  }

  // 4. trackers over all runs and over the selected runs
  std::vector<double> objmax(nobj, -kBig), objmax_sel(nobj, -kBig);
  std::vector<double> objmin_sel(nobj, kBig);
  ofmin.assign(nobj, kBig);
  std::vector<double> respmax(nresp, 0.0), respmax_sel(nresp, 0.0);
  std::vector<double> respmin(nresp, kBig), respmin_sel(nresp, kBig);
  std::vector<double> parmin_sel(npar), parmax_sel(npar);
  for (size_t j = 0; j < npar; ++j) {
    parmin_sel[j] = t.par[j].upper;
    parmax_sel[j] = t.par[j].lower;
  }

  // 5. the limit on standard output
  console_line("objective function limit", limit);

  // 6. rewind the records to read, skip the plain run's record; the selection files hold only
  // this call's selection
  for (int unit : {kCalRespUnit, kCalObjUnit, kCalParObjUnit}) units().rewind(unit);
  for (int unit : {kGoodparUnit, kUncRespUnit, kUncObjUnit}) units().restart(unit);
  std::vector<int32_t> ints;
  std::vector<double> of(nobj), rec(npar + 1), resp(nresp, 0.0);
  bool resp_ended = false;
  read_run(kCalObjUnit, kRunValues, ints, of);

  // 7. the selection pass; a response file that ends early leaves the responses last read
  int32_t selected = 0;
  for (int32_t r = 1; r <= nrun; ++r) {
    read_run(kCalObjUnit, kRunValues, ints, of);
    read_run(kCalParObjUnit, kRunParObj, ints, rec);
    if (next_responses(r, resp, resp_ended)) {
      for (size_t m = 0; m < nresp; ++m) {
        respmin[m] = std::min(respmin[m], resp[m]);
        respmax[m] = std::max(respmax[m], resp[m]);
      }
    }
    for (size_t k = 0; k < nobj; ++k) {
      ofmin[k] = std::min(ofmin[k], of[k]);
      objmax[k] = std::max(objmax[k], of[k]);
    }
    // within the limit; a limit of 0 (a perfect fit) takes the runs at or below it
    const double gr = rec[npar];
    const bool within = limit != 0.0 ? gr / limit <= kSelectRatio : gr <= 0.0;
    if (!within) continue;
    const std::vector<double> x(rec.begin(), rec.begin() + static_cast<std::ptrdiff_t>(npar));
    for (size_t j = 0; j < npar; ++j) {
      parmin_sel[j] = std::min(parmin_sel[j], x[j]);
      parmax_sel[j] = std::max(parmax_sel[j], x[j]);
    }
    for (size_t k = 0; k < nobj; ++k) {
      objmin_sel[k] = std::min(objmin_sel[k], of[k]);
      objmax_sel[k] = std::max(objmax_sel[k], of[k]);
    }
    write_record(kUncObjUnit, kRunValues, {r}, of);
    write_record(kGoodparUnit, kRunValues, {r}, x);
    if (nresp > 0) {
      // 100 values to a line, as the other selection files (the per-run file has 40)
      write_record(kUncRespUnit, kRunValues, {r}, resp);
      for (size_t m = 0; m < nresp; ++m) {
        respmin_sel[m] = std::min(respmin_sel[m], resp[m]);
        respmax_sel[m] = std::max(respmax_sel[m], resp[m]);
      }
    }
    ++selected;
  }

  // 8. shares of the ranges
  std::vector<double> parpct(npar), resppct(nresp);
  for (size_t j = 0; j < npar; ++j)
    parpct[j] = percent(parmax_sel[j], parmin_sel[j], t.par[j].upper - t.par[j].lower);
  for (size_t m = 0; m < nresp; ++m)
    resppct[m] = percent(respmax_sel[m], respmin_sel[m], respmax[m] - respmin[m]);

  // 9. the report
  const int u = kCalReportUnit;
  list_line(u, "*****statistics of the entire space*****");
  list_line(u, "minimum global objective function", gmin);
  list_line(u, "total number of runs = ", nrun);
  list_line(u, "minimum objective functions");
  value_line("(5X,100E12.5)", ofmin);
  list_line(u, "maximum objective function values");
  value_line("(5X,100E12.5)", objmax);
  list_line(u);
  list_line(u, "minimum output values");
  value_line("(5X,100E12.5)", respmin);
  list_line(u, "maximum output values");
  value_line("(5X,100E12.5)", respmax);
  list_line(u);
  list_line(u, "*****statistics of selected space  *****");
  if (s.plevel == 1) list_line(u, "90% probability uncertainty analysis");
  if (s.plevel == 2) list_line(u, "95% probability uncertainty analysis");
  if (s.plevel == 3) list_line(u, "97.5% probability uncertainty analysis");
  list_line(u, " Total number of observations = ", totobs);
  list_line(u, " Number of free parameters = ", st.npar);
  list_line(u, " Limit on global objective function = ", limit);
  list_line(u, " number of selections", selected);
  console_line(" number of selections", selected);
  list_line(u);
  list_line(u, "minimum parameter values");
  value_line("(5X,100E12.5)", parmin_sel);
  list_line(u, "maximum parameter values");
  value_line("(5X,100E12.5)", parmax_sel);
  list_line(u, "percentage of range ");
  value_line("(5X,100F12.5)", parpct);
  list_line(u);
  list_line(u, "mimimum objective function values");
  value_line("(5X,100E12.5)", objmin_sel);
  list_line(u, "maximum objective function values");
  value_line("(5X,100E12.5)", objmax_sel);
  list_line(u);
  list_line(u, "minimum output values");
  value_line("(5X,100E12.5)", respmin_sel);
  list_line(u, "maximum output values");
  value_line("(5X,100E12.5)", respmax_sel);
  list_line(u, "percentage of range");
  value_line("(5X,100F12.5)", resppct);
}

}  // namespace kavo
