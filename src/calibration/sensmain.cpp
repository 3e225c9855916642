// Sensitivity analysis by the Latin-hypercube one-factor-at-a-time design: N points drawn by
// Latin-hypercube sampling in the parameter box, from each a trajectory changing the parameters
// one at a time; the relative change of every output between neighbouring points is the effect
// of the one parameter changed, averaged over the trajectories and ranked.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "calibration/calibration.h"
#include "calibration/control_files.h"
#include "calibration/run_records.h"
#include "calibration/sensitivity.h"
#include "calibration/tool_lines.h"
#include "common/error.h"
#include "common/read.h"
#include "common/text.h"
#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr int32_t kDefaultSeed = 1969;

// The parameter values v_j = lower_j + (upper_j - lower_j) z(j) of a point z of the unit cube.
std::vector<double> parameter_values(const std::vector<ParDef>& par, const std::vector<double>& z) {
  std::vector<double> v(par.size());
  for (size_t j = 0; j < par.size(); ++j)
    v[j] = par[j].lower + (par[j].upper - par[j].lower) * z[j];
  return v;
}

// The next output record of `unit` (objectives or responses) in its layout; a file that ends
// before the design's last run ends the run with the error naming it.
void next_output(int unit, const RecordLayout& layout, std::vector<double>& y) {
  std::vector<int32_t> run(1, 0);
  if (!read_record(unit, layout, run, y)) {
    throw InputError(file_of(unit), units().line_number(unit) + 1, "end of file",
                     "the output record of the next run of the design");
  }
}

// The next trajectory record of "oatpar.out": the step, the parameter changed and the point.
void next_point(std::vector<int32_t>& ints, std::vector<double>& z) {
  if (!read_record(kOatparUnit, kOatPoint, ints, z)) {
    throw InputError(file_of(kOatparUnit), units().line_number(kOatparUnit) + 1, "end of file",
                     "the next point of a trajectory");
  }
}

// One pass of the analysis: the objective functions (responses false) or the response
// functions, n outputs, read back from `unit`.
void analyse_outputs(int32_t n_loops, const std::vector<ParDef>& par, int32_t n, bool responses,
                     int unit, const RecordLayout& layout) {
  const int out = kCalReportUnit;
  const auto npar = static_cast<int32_t>(par.size());
  const auto ne = static_cast<size_t>(n_loops), np = par.size(), no = static_cast<size_t>(n);
  auto at = [&](size_t e, size_t j, size_t o) { return (o * np + j) * ne + e; };
  std::vector<double> s(ne * np * no, 0.0);  // effect S(e, j, o)

  // 1. heading; the trajectories and the outputs from their first record
  list_line(out, "AOT sensitivity analyses on objective functions ");
  units().rewind(kOatparUnit);
  units().rewind(unit);

  // 2. the effect of every step of every trajectory
  std::vector<int32_t> step(2, 0);
  std::vector<double> z(np, 0.0), y(no, 0.0), y_prev(no, 0.0);
  for (size_t e = 0; e < ne; ++e) {
    std::string loop;
    if (!read_text(kOatparUnit, loop, ReadMode::optional)) {
      throw InputError(file_of(kOatparUnit), units().line_number(kOatparUnit) + 1, "end of file",
                       "the \"loop\" line of trajectory " + std::to_string(e + 1));
    }
    next_point(step, z);
    next_output(unit, layout, y);
    for (int32_t st = 1; st <= npar; ++st) {
      next_point(step, z);
      const int32_t k = step[1];
      if (k < 1 || k > npar) {
        throw InputError(file_of(kOatparUnit), units().line_number(kOatparUnit), std::to_string(k),
                         "a parameter number from 1 to " + std::to_string(npar));
      }
      y_prev = y;
      next_output(unit, layout, y);
      for (size_t o = 0; o < no; ++o) {
        const auto d = static_cast<float>(std::fabs(y[o] - y_prev[o]));
        double sum = y[o] + y_prev[o];
        // two outputs that differ but sum to 0: relative to the sum of their magnitudes
        if (sum == 0.0) sum = std::fabs(y[o]) + std::fabs(y_prev[o]);
        s[at(e, static_cast<size_t>(k - 1), o)] = d > 0.0f ? (50.0f * d) / sum : 0.0;
      }
    }
  }

  // 3.-4. per output: the effects per loop, maxima, variances, means, ranks
  for (size_t o = 0; o < no; ++o) {
    std::vector<double> maximum(np, -DBL_MAX), mean(np, 0.0), variance(np, 0.0);
    for (size_t j = 0; j < np; ++j) {
      for (size_t e = 0; e < ne; ++e) maximum[j] = std::max(maximum[j], s[at(e, j, o)]);
    }
    list_line(out, responses ? "OUTPUT VALUE " : "OBJECTIVE FUNCTION ",
              static_cast<int32_t>(o + 1));
    list_line(out, "results per loop ");
    for (size_t e = 0; e < ne; ++e) {
      FormatWrite w(out, "(I4,200E12.5)");
      w << static_cast<int32_t>(e + 1);
      for (size_t j = 0; j < np; ++j) w << s[at(e, j, o)];
      w.close();
    }
    for (size_t j = 0; j < np; ++j) {
      double sum = 0.0;
      for (size_t e = 0; e < ne; ++e) sum += s[at(e, j, o)];
      mean[j] = sum / static_cast<double>(ne);
      // one trajectory has no spread: the variance is 0, not a division by N - 1 = 0
      if (ne > 1) {
        double sq = 0.0;
        for (size_t e = 0; e < ne; ++e)
          sq += (mean[j] - s[at(e, j, o)]) * (mean[j] - s[at(e, j, o)]);
        variance[j] = sq / static_cast<double>(ne - 1);
      }
    }
    auto row = [&](const char* title, const std::vector<double>& v) {
      list_line(out, title);
      FormatWrite w(out, "(4X,200E12.5)");
      for (double x : v) w << x;
      w.close();
    };
    const std::string rule47(47, '-');
    list_line(out, rule47);
    row(" maximum ", maximum);
    row(" variance ", variance);
    list_line(out, rule47);
    row(" mean ", mean);

    std::vector<int32_t> rank;
    sorteer3(mean, rank);
    for (size_t j = 0; j < np; ++j) {
      if (mean[j] == 0.0) rank[j] = npar + 1;
    }
    auto ranks = [&](int u, const char* format, bool numbered) {
      FormatWrite w(u, format);
      if (numbered) w << static_cast<int32_t>(o + 1);
      for (int32_t r : rank) w << r;
      w.close();
    };
    if (!responses) {
      list_line(out, " ranking ");
      ranks(kSensResultUnit, "('of ',I3,'|',100I10)", true);
      ranks(out, "(200I12)", false);
    } else {
      ranks(kSensResultUnit, "('out',I3,'|',100I10)", true);
      list_line(out, " ranking ");
      ranks(out, "(200I12)", false);
    }

    const std::string rule48(48, '-');
    list_line(out, rule48);
    list_line(out, rule48);
    list_line(out, responses ? "      par #     mean  " : " parname   rank      mean  ");
    for (size_t j = 0; j < np; ++j) {
      write_fmt(out, "(A10,I5,E12.3)", fixed_width(par[j].name, 10), rank[j], mean[j]);
    }
  }
}

// The production evaluator of the design: a re-run without the end-of-run reports, the
// objective functions in mode 0 and, when there are any, the responses. No parameter record is
// written: the parameter unit holds the run list being read. Before the first run every
// objective's observed series must hold a record, so that a missing series ends the tool
// before its first simulation, not after it.
class SensRerun : public Evaluator {
 public:
  explicit SensRerun(CalTables& t) : t_(t) {}
  void evaluate(int32_t run, const std::vector<double>& x, std::vector<double>& of) override {
    if (!checked_) {
      check_objectives(t_.obj, 0);
      checked_ = true;
    }
    rerun(x, t_.par, run, 0);
    objfunctn(of, t_.obj, run, 0);
    if (!t_.resp.empty()) response(t_.resp, run);
  }

 private:
  CalTables& t_;
  bool checked_ = false;
};

}  // namespace

float sens_draw(int32_t& seed) {
  const uint32_t next = static_cast<uint32_t>(seed) * 69069u + 1u;
  seed = static_cast<int32_t>(next);
  return static_cast<float>(next >> 8) / 16777216.0f;
}

void sample1(std::vector<int32_t>& perm, int32_t n, int32_t& seed) {
  perm.assign(static_cast<size_t>(std::max(n, 0)), 0);
  std::vector<bool> taken(perm.size(), false);
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t free_count = n - i + 1;
    const float u = sens_draw(seed);
    // u < 1 keeps the 4-byte product below the count, so m lies in 1..free_count
    int32_t m = static_cast<int32_t>(u * static_cast<float>(free_count)) + 1;
    for (size_t p = 0; p < taken.size(); ++p) {
      if (taken[p]) continue;
      if (--m == 0) {
        perm[static_cast<size_t>(i - 1)] = static_cast<int32_t>(p + 1);
        taken[p] = true;
        break;
      }
    }
  }
}

void sorteer3(const std::vector<double>& values, std::vector<int32_t>& rank) {
  const size_t n = values.size();
  std::vector<double> copy = values;
  std::vector<int32_t> number(n);
  for (size_t i = 0; i < n; ++i) number[i] = static_cast<int32_t>(i + 1);
  for (size_t pass = 0; pass < n; ++pass) {
    for (size_t p = 0; p + 1 < n; ++p) {
      if (copy[p] < copy[p + 1]) {
        std::swap(copy[p], copy[p + 1]);
        std::swap(number[p], number[p + 1]);
      }
    }
  }
  rank.assign(n, 0);
  for (size_t p = 0; p < n; ++p)
    rank[static_cast<size_t>(number[p] - 1)] = static_cast<int32_t>(p + 1);
}

SensControl sensin() {
  const int in = parm.iopar(1), out = parm.iopar(2);
  // 1. headings
  console(" ENTER THE SENSITIVITY ANALYSIS SUBROUTINE --- ");
  const std::string rule(49, '=');
  list_line(out, rule);
  write_fmt(out, "(10X,'sensitivity analysis inputs and results')");
  list_line(out, rule);

  // 2. N, f and the seed, one line each, with their replacements
  SensControl c;
  read_free(in, ReadMode::mandatory, c.n);
  if (c.n < 1) {
    throw InputError(kSensinFile, units().line_number(in), std::to_string(c.n),
                     "a number of intervals of the Latin hypercube of 1 or more");
  }
  read_free(in, ReadMode::mandatory, c.f);
  if (c.f <= 0.0 || c.f > 0.5) c.f = 0.5f / static_cast<float>(c.n);
  read_free(in, ReadMode::mandatory, c.seed);
  if (c.seed == 0) c.seed = kDefaultSeed;

  // 3. echo
  list_line(out, rule);
  list_line(out, "Control parameter are :");
  list_line(out, "number of intervals in Latin Hypercube = ", c.n);
  list_line(out, " parameter change for OAT  = ", c.f);
  list_line(out, " random seed number = ", c.seed);
  list_line(out, rule);
  return c;
}

void sample(const std::vector<ParDef>& par, SensControl& c) {
  // 1. progress line
  console_line("starting sampling", "\t", " ....");

  // 2. per parameter a permutation of the intervals and a point inside each
  const auto np = par.size();
  const auto n = static_cast<size_t>(c.n);
  std::vector<std::vector<double>> x(n, std::vector<double>(np, 0.0));
  std::vector<int32_t> p;
  for (size_t j = 0; j < np; ++j) {
    sample1(p, c.n, c.seed);
    for (size_t i = 0; i < n; ++i) {
      // (u + p(i) - 1) / N in 4-byte reals, summed from the left
      const float u = sens_draw(c.seed);
      const float shifted = (u + static_cast<float>(p[i])) - 1.0f;
      x[i][j] = shifted / static_cast<float>(c.n);
    }
  }

  // 3. the points, each behind the interval of the last parameter
  for (size_t i = 0; i < n; ++i) {
    write_record(kLathypparUnit, kLatinPoint, {np > 0 ? p[i] : 0}, x[i]);
  }

  // 4. the trajectories
  oat(x, par, c);
}

void oat(const std::vector<std::vector<double>>& x, const std::vector<ParDef>& par,
         SensControl& c) {
  const auto npar = static_cast<int32_t>(par.size());
  const auto f = static_cast<float>(c.f);
  int32_t run = 0;
  std::vector<int32_t> q;
  for (size_t e = 0; e < x.size(); ++e) {
    // 1. the loop line
    list_line(kOatparUnit, "loop", static_cast<int32_t>(e + 1));
    // 2. the start point
    std::vector<double> z = x[e];
    write_record(kOatparUnit, kOatPoint, {1, 0}, z);
    write_record(kCalParUnit, kRunValues, {++run}, parameter_values(par, z));
    // 3. the order of change
    sample1(q, npar, c.seed);
    // 4. one parameter per step, by f, back by f where the step leaves the unit cube
    for (int32_t s = 1; s <= npar; ++s) {
      const auto k = static_cast<size_t>(q[static_cast<size_t>(s - 1)] - 1);
      const float direction = sens_draw(c.seed) > 0.5f ? 1.0f : -1.0f;
      const auto zk = static_cast<float>(z[k]);
      float moved = zk + direction * f;
      if (moved < 0.0f || moved > 1.0f) moved = zk - direction * f;
      z[k] = moved;
      write_record(kOatparUnit, kOatPoint, {s + 1, static_cast<int32_t>(k + 1)}, z);
      write_record(kCalParUnit, kRunValues, {++run}, parameter_values(par, z));
    }
  }
}

void analyse(int32_t n, const std::vector<ParDef>& par, int32_t nobj, int32_t nresp) {
  if (nobj >= 1) analyse_outputs(n, par, nobj, false, kCalObjUnit, kRunValues);
  if (nresp >= 1) analyse_outputs(n, par, nresp, true, kCalRespUnit, kRunResponses);
}

void sensitivity(int32_t npar, int32_t nobj, int32_t nresp, CalTables& t, Evaluator& ev) {
  // 1. the units of the readers and the tool's files
  parm.iopar(1) = kCalControlUnit;
  parm.iopar(2) = kCalReportUnit;
  units().open(kCalControlUnit, kSensinFile, FileMode::read);
  units().open(kCalReportUnit, "sensout.out", FileMode::write);
  units().open(kCalObjUnit, "sensobjf.out", FileMode::write);
  units().open(kCalParUnit, "senspar.out", FileMode::write);
  units().open(kCalRespUnit, "sensrespons.out", FileMode::write);
  units().open(kSensResultUnit, "sensresult.out", FileMode::write);
  units().open(kLathypparUnit, "lathyppar.out", FileMode::write);
  units().open(kOatparUnit, "oatpar.out", FileMode::write);

  // 2. the control files
  SensControl c = sensin();
  readmetfiles(nobj, t.obj, t.resp, nresp);
  readchangepar(t.par, npar);

  // 3. heading of the ranks
  {
    FormatWrite w(kSensResultUnit, "(13X,100A10)");
    for (const ParDef& p : t.par) w << fixed_width(p.name, 10);
    w.close();
  }

  // 4. the design, written whole before the first run
  const int32_t n = c.n;
  sample(t.par, c);

  // 5. the run count
  console_line();
  console_line("WARNING: the program will run ", n * npar + n, " times!!!");
  console_line();

  // 6. every run of the run list
  units().rewind(kCalParUnit);
  std::vector<int32_t> ints(1, 0);
  std::vector<double> v(t.par.size(), 0.0), of;
  int32_t run = 0;
  while (read_record(kCalParUnit, kRunValues, ints, v)) ev.evaluate(++run, v, of);

  // 7. the measures
  analyse(n, t.par, static_cast<int32_t>(t.obj.size()), static_cast<int32_t>(t.resp.size()));

  // 8. the tool's units
  for (int u : {kCalControlUnit, kCalReportUnit, kCalObjUnit, kCalParUnit, kCalRespUnit,
                kSensResultUnit, kObjmetUnit, kResponsmetUnit, kLathypparUnit, kOatparUnit}) {
    units().close(u);
  }
}

void sensmain(int32_t& npar, int32_t& nobj, int32_t& nresp) {
  CalTables t;
  SensRerun ev(t);
  sensitivity(npar, nobj, nresp, t, ev);
}

}  // namespace kavo
