// The shuffled-complex-evolution search of the Melquor and Dorventila methods (SCE-UA of Duan,
// Sorooshian and Gupta, 1992, with the method's changes: a multi-objective criterion rescaled
// every loop by the lowest objective values found, a random initial population, the ngs + 1
// worst points replaced by random points every loop, contraction by 0.2, clamping instead of a
// random point, and the uncertainty step after the initial population and after every loop).
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "calibration/melquor.h"
#include "calibration/run_records.h"
#include "calibration/tool_lines.h"
#include "common/error.h"
#include "common/units.h"
#include "common/write.h"
#include "helpers/helpers.h"
#include "helpers/units.h"

namespace kavo {

namespace {

// How the search ended.
enum class End { trial_limit, criterion, convergence };

// Scale of the criterion from the current lowest objective values: s_k = ofmin(k) / n_k (held
// at kScaleFloor where the lowest value is at or below 0), and S their sum.
void set_scale(SceTrials& tr) {
  tr.scale.assign(static_cast<size_t>(tr.ngof), 0.0);
  tr.total = 0.0;
  for (int32_t k = 0; k < tr.ngof; ++k) {
    tr.scale[k] = criterion_scale(tr.ofmin[k], tr.nobs[k]);
    tr.total += tr.scale[k];
  }
}

// Global criterion of objective values f with the current scale: the terms t_k = f_k / (2 s_k)
// (kept in tr.terms for the record) and S times their sum.
double criterion(SceTrials& tr, const std::vector<double>& f) {
  tr.terms.assign(static_cast<size_t>(tr.ngof), 0.0);
  double sum = 0.0;
  for (int32_t k = 0; k < tr.ngof; ++k) {
    tr.terms[k] = f[k] / (2.0 * tr.scale[k]);
    sum += tr.terms[k];
  }
  return tr.total * sum;
}

// The record of "scegoc.out": run number, the terms and the criterion.
void write_goc(const SceTrials& tr, int32_t run, double g) {
  std::vector<double> v = tr.terms;
  v.push_back(g);
  write_record(kCalGocUnit, kRunCriterion, {run}, v);
}

// One trial: the next run number, the evaluation of x and the lowest objective values lowered
// (every objective is tracked, also those outside the criterion, for the efficiency lines).
ScePoint evaluate(SceTrials& tr, std::vector<double> x) {
  ScePoint p;
  p.x = std::move(x);
  p.run = ++tr.nrun;
  p.f.assign(tr.ofmin.size(), 0.0);
  tr.ev->evaluate(p.run, p.x, p.f);
  for (size_t k = 0; k < tr.ofmin.size() && k < p.f.size(); ++k)
    if (p.f[k] < tr.ofmin[k]) tr.ofmin[k] = p.f[k];
  return p;
}

// A trial scored with the loop's scale and recorded in "scegoc.out".
ScePoint scored_trial(SceTrials& tr, std::vector<double> x) {
  ScePoint p = evaluate(tr, std::move(x));
  p.g = criterion(tr, p.f);
  write_goc(tr, p.run, p.g);
  return p;
}

// The sub-complex positions within a complex of npg points: by the triangular probability
// 2 (npg + 1 - j) / (npg (npg + 1)) for position j, distinct, ascending.
void choose_lcs(int32_t& seed, int32_t npg, int32_t nps, std::vector<int32_t>& lcs) {
  lcs.assign(static_cast<size_t>(nps), 0);
  if (nps == npg) {
    for (int32_t k = 0; k < nps; ++k) lcs[k] = k + 1;
    return;
  }
  const double p = static_cast<double>(npg) + 0.5;
  const double span = static_cast<double>(npg * (npg + 1));
  auto draw = [&] {
    const double u = ran1(seed);
    return 1 + static_cast<int32_t>(p - std::sqrt(p * p - span * u));
  };
  lcs[0] = draw();
  for (int32_t k = 1; k < nps; ++k) {
    int32_t pos = 0;
    do {
      pos = draw();
    } while (std::find(lcs.begin(), lcs.begin() + k, pos) != lcs.begin() + k);
    lcs[k] = pos;
  }
  sort1(lcs);
}

// "bestpar.out" rewritten with one set (left empty when no run exists).
void write_best(const ScePoint* best) {
  units().restart(kBestparUnit);
  if (best != nullptr) write_record(kBestparUnit, kRunValues, {best->run}, best->x);
}

// The efficiency lines of the objectives of type 1 (sum of squares): E = 1 - ofmin / n / v; a
// blank field where the observed series has no variance (or no observation).
void efficiency_lines(const char* label, const CalTables& t, const std::vector<double>& ofmin,
                      const std::vector<int32_t>& nobs, const std::vector<double>& var) {
  for (size_t k = 0; k < t.obj.size(); ++k) {
    if (t.obj[k].type != 1) continue;
    const int32_t number = static_cast<int32_t>(k) + 1;
    if (nobs[k] > 0 && var[k] != 0.0)
      list_line(kCalReportUnit, label, number, "=",
                1.0 - ofmin[k] / static_cast<double>(nobs[k]) / var[k]);
    else
      list_line(kCalReportUnit, label, number, "=");
  }
}

// The loop lines of the report: the best run, the heading and the loop's figures.
void loop_lines(int32_t loop, int32_t nrun, int32_t ngs, int32_t best_run, double parrng) {
  list_line(kCalReportUnit, "best result corresponds to simulation", best_run);
  write_fmt(kCalReportUnit, R"f((/,1X,"LOOP",1X,"TRIALS",1X,"COMPLXS",2X,"PAR RNG"))f");
  write_fmt(kCalReportUnit, "(I5,1X,I5,3X,I5,G10.3)", loop, nrun, ngs, parrng);
}

}  // namespace

// An evaluator without a plain-run evaluation (the search asks for one only).
void Evaluator::plain_run(std::vector<double>& of) {
  of.clear();
  throw InputError("the evaluation of this tool gives no objective values of the plain run");
}

void set_complex_sizes(MelquorSettings& s, int32_t npar) {
  const int32_t m = std::min(npar, 16);
  s.npg = 2 * m + 1;
  s.nps = m + 1;
  s.nspl = s.npg;
  s.npop = s.ngs * s.npg;
}

// A point drawn uniformly in the box; a coordinate outside its bounds is drawn again.
void getpnt(int32_t& seed, const std::vector<double>& bl, const std::vector<double>& bu,
            std::vector<double>& x) {
  x.assign(bl.size(), 0.0);
  for (size_t j = 0; j < bl.size(); ++j) {
    do {
      x[j] = bl[j] + ran1(seed) * (bu[j] - bl[j]);
    } while (x[j] < bl[j] || x[j] > bu[j]);
  }
}

// Spread of the population: exp of the mean over the parameters of ln(range / width + 1e-20).
// A parameter of zero width is left out (it cannot spread); with none left the spread is 0.
void parstt2(const std::vector<ScePoint>& pop, int32_t n, const std::vector<double>& bl,
             const std::vector<double>& bu, double& parrng, bool& converged) {
  double gsum = 0.0;
  int32_t counted = 0;
  for (size_t j = 0; j < bl.size(); ++j) {
    const double width = bu[j] - bl[j];
    if (!(width > 0.0)) continue;
    double xmax = -1.0e20, xmin = 1.0e20;
    for (int32_t i = 0; i < n; ++i) {
      xmax = std::max(xmax, pop[i].x[j]);
      xmin = std::min(xmin, pop[i].x[j]);
    }
    gsum += std::log((xmax - xmin) / width + 1.0e-20);
    ++counted;
  }
  parrng = counted > 0 ? std::exp(gsum / static_cast<double>(counted)) : 0.0;
  converged = parrng <= 0.001;
}

// Evolution step: the worst point w (the last) against the centroid c of the others: y = c +
// (c - w) / d for d = 1 and 2 (clamped into the box), then the contraction c - 0.2 (c - w); the
// first whose criterion is not above w's replaces it. When all fail, the contraction point is
// run once more and taken whatever its criterion.
void melquorcce(std::vector<ScePoint>& sub, const std::vector<double>& bl,
                const std::vector<double>& bu, SceTrials& tr) {
  const size_t n = sub.size();
  const size_t npar = bl.size();
  const std::vector<double> w = sub[n - 1].x;
  const double gw = sub[n - 1].g;

  // 1. centroid of the points other than the worst
  std::vector<double> c(npar, 0.0);
  for (size_t i = 0; i + 1 < n; ++i)
    for (size_t j = 0; j < npar; ++j) c[j] += sub[i].x[j];
  for (size_t j = 0; j < npar; ++j) c[j] /= static_cast<double>(n - 1);

  std::vector<double> y(npar, 0.0);
  auto clamp_y = [&] {
    for (size_t j = 0; j < npar; ++j) y[j] = std::clamp(y[j], bl[j], bu[j]);
  };

  // 2. reflection and half reflection
  bool clamped = false;
  for (int32_t d = 1; d <= 2; ++d) {
    for (size_t j = 0; j < npar; ++j) y[j] = c[j] + (c[j] - w[j]) / static_cast<double>(d);
    clamped = false;
    for (size_t j = 0; j < npar; ++j)
      if (y[j] < bl[j] || y[j] > bu[j]) clamped = true;
    if (clamped) clamp_y();
    ScePoint p = scored_trial(tr, y);
    if (p.g <= gw) {
      sub[n - 1] = std::move(p);
      return;
    }
    if (tr.nrun >= tr.maxtrials) return;
  }

  // 3. contraction towards the worst point, by 0.2 in single precision
  const double beta = 0.2f;
  for (size_t j = 0; j < npar; ++j) y[j] = c[j] - beta * (c[j] - w[j]);
  {
    ScePoint p = scored_trial(tr, y);
    if (p.g <= gw) {
      sub[n - 1] = std::move(p);
      return;
    }
    if (tr.nrun >= tr.maxtrials) return;
  }

  // 4. all failed: the contraction point once more, taken as it comes
  if (clamped) clamp_y();
  sub[n - 1] = scored_trial(tr, y);
}

void melquoropt(MelquorSettings& s, const CalTables& t, const std::vector<int32_t>& nobs,
                const std::vector<double>& var, int32_t seed, Evaluator& ev, int32_t& nrun,
                double& bestf, std::vector<double>& ofmin) {
  check_search_inputs(s, t, nobs);
  const size_t npar = t.par.size();
  const size_t nobj = t.obj.size();

  // 1. bounds, the search's own seed (its first draw restarts the generator), population size
  console_line(" ENTER THE SCEUA SUBROUTINE --- ");
  std::vector<double> bl(npar), bu(npar);
  for (size_t j = 0; j < npar; ++j) {
    bl[j] = t.par[j].lower;
    bu[j] = t.par[j].upper;
  }
  int32_t sseed = seed == INT32_MIN ? INT32_MIN : -std::abs(seed);
  s.npop = s.ngs * s.npg;
  const int32_t npop = s.npop;

  // 2. banner
  write_fmt(
      kCalReportUnit,
      R"f((/,/,2X,50("="),/,2X,"ENTER THE SHUFFLED COMPLEX EVOLUTION"," GLOBAL SEARCH",/,2X,50("=")))f");
  console_line(" ***  Evolution Loop Number ", 0);

  // 3. the plain run's objective values start the lowest values
  SceTrials tr;
  tr.ev = &ev;
  tr.ngof = s.ngof;
  tr.maxtrials = s.maxtrials;
  tr.nobs = nobs;
  std::vector<double> plain(nobj, 0.0);
  ev.plain_run(plain);
  tr.ofmin = plain;

  std::vector<ScePoint> pop;
  double parrng = 0.0;
  bool converged = false;

  // The end of the search: its message, "bestpar.out" with the best set, the results.
  auto finish = [&](End how, int32_t e, int32_t c, int32_t loop) {
    if (how == End::trial_limit)
      write_fmt(
          kCalReportUnit,
          R"f((/,/,1X,"*** OPTIMIZATION SEARCH TERMINATED BECAUSE THE"," LIMIT ON THE MAXIMUM",/,5X,"NUMBER OF TRIALS ",I5," EXCEEDED.  SEARCH WAS STOPPED AT",/,5X,"SUB-COMPLEX ",I3," OF COMPLEX ",I3," IN SHUFFLING LOOP ",I3," ***"))f",
          s.maxtrials, e, c, loop);
    else if (how == End::criterion)
      write_fmt(
          kCalReportUnit,
          R"f((/,/,1X,"*** OPTIMIZATION TERMINATED BECAUSE THE CRITERION"," VALUE HAS NOT CHANGED ",/,5X,F5.2," PERCENT IN",I3," SHUFFLING LOOPS ***"))f",
          100.0 * s.tolchange, s.kstop);
    else
      write_fmt(
          kCalReportUnit,
          R"f((/,/,1X,"*** OPTIMIZATION TERMINATED BECAUSE THE POPULATION"," HAS CONVERGED INTO ",/,4X,F5.2," PERCENT OF THE"," FEASIBLE SPACE ***"))f",
          100.0 * parrng);
    write_best(pop.empty() ? nullptr : &pop[0]);
    nrun = tr.nrun;
    bestf = pop.empty() ? 0.0 : pop[0].g;
    ofmin = tr.ofmin;
  };

  // 4. no trial allowed: no run, no best set
  if (s.maxtrials <= 0) {
    finish(End::trial_limit, 0, 0, 0);
    return;
  }

  // 5. efficiency of the plain run
  efficiency_lines("Initial Nash-Sutcliff efficiency of OF ", t, tr.ofmin, nobs, var);

  // 6. the initial population, cut where the trial limit is reached
  pop.reserve(static_cast<size_t>(npop));
  std::vector<double> x;
  for (int32_t i = 1; i <= npop; ++i) {
    getpnt(sseed, bl, bu, x);
    pop.push_back(evaluate(tr, x));
    if (tr.nrun >= s.maxtrials) break;
  }
  const int32_t n0 = static_cast<int32_t>(pop.size());

  // 7. scale, the plain run's criterion record, then every point's in run order
  set_scale(tr);
  write_goc(tr, 0, criterion(tr, plain));
  for (ScePoint& p : pop) {
    p.g = criterion(tr, p.f);
    write_goc(tr, p.run, p.g);
  }

  // 8. rank, best set, spread
  sort3(pop, n0);
  parstt2(pop, n0, bl, bu, parrng, converged);

  // 9. best set and the report of loop 0
  write_best(&pop[0]);
  write_fmt(kCalReportUnit, R"f((/,1X,"RESULTS FOR LOOP ",I3,/,1X,22("-")))f", 0);
  loop_lines(0, tr.nrun, s.ngs, pop[0].run, parrng);
  efficiency_lines("Lowest Nash-Sutcliff efficiency of OF", t, tr.ofmin, nobs, var);

  // 10. uncertainty step over the runs so far
  int32_t totobs = 0;
  melquorunc(s, t, tr.nrun, tr.ofmin, nobs, totobs);

  // 11. trial limit or convergence
  if (tr.nrun >= s.maxtrials) {
    finish(End::trial_limit, 0, 0, 0);
    return;
  }
  if (converged) {
    finish(End::convergence, 0, 0, 0);
    return;
  }

  // Histories of the last 20 loops (entry 20 the latest): best criterion and lowest values.
  std::vector<double> criter(21, 0.0);
  std::vector<std::vector<double>> critobj(21, std::vector<double>(static_cast<size_t>(s.ngof)));
  std::vector<ScePoint> cx(static_cast<size_t>(s.npg));
  std::vector<ScePoint> sub(static_cast<size_t>(s.nps));
  std::vector<int32_t> lcs;

  for (int32_t loop = 1;; ++loop) {
    // 12., 13. the loop's scale; criteria of the population again; rank
    console_line(" ***  Evolution Loop Number ", loop);
    set_scale(tr);
    for (ScePoint& p : pop) p.g = criterion(tr, p.f);
    sort3(pop, npop);

    // 14. the ngs + 1 worst points replaced by random points (no trial-limit test here)
    for (int32_t pos = npop - s.ngs; pos <= npop; ++pos) {
      getpnt(sseed, bl, bu, x);
      pop[static_cast<size_t>(pos - 1)] = scored_trial(tr, x);
    }

    // 15. rank
    sort3(pop, npop);

    // 16. evolve every complex
    bool limit = false;
    int32_t e_stop = 0, c_stop = 0;
    for (int32_t c = 1; c <= s.ngs && !limit; ++c) {
      // a. the complex: every ngs-th point from c, ranked best first
      for (int32_t k1 = 1; k1 <= s.npg; ++k1)
        cx[static_cast<size_t>(k1 - 1)] = pop[static_cast<size_t>((k1 - 1) * s.ngs + c - 1)];
      // b. the evolution steps
      for (int32_t e = 1; e <= s.nspl; ++e) {
        choose_lcs(sseed, s.npg, s.nps, lcs);
        for (int32_t k = 0; k < s.nps; ++k) sub[k] = cx[static_cast<size_t>(lcs[k] - 1)];
        melquorcce(sub, bl, bu, tr);
        for (int32_t k = 0; k < s.nps; ++k) cx[static_cast<size_t>(lcs[k] - 1)] = sub[k];
        sort3(cx, s.npg);
        if (tr.nrun >= s.maxtrials) {
          limit = true;
          e_stop = e;
          c_stop = c;
          break;
        }
      }
      // c. the complex back into the population
      for (int32_t k1 = 1; k1 <= s.npg; ++k1)
        pop[static_cast<size_t>((k1 - 1) * s.ngs + c - 1)] = cx[static_cast<size_t>(k1 - 1)];
    }

    // 17. rank, best set, spread
    sort3(pop, npop);
    parstt2(pop, npop, bl, bu, parrng, converged);

    // 18. report of the loop
    loop_lines(loop, tr.nrun, s.ngs, pop[0].run, parrng);
    efficiency_lines("Lowest Nash-Sutcliff efficiency of OF", t, tr.ofmin, nobs, var);

    // 19. uncertainty step, then the search's best set
    melquorunc(s, t, tr.nrun, tr.ofmin, nobs, totobs);
    write_best(&pop[0]);

    // 20. trial limit
    if (tr.nrun >= s.maxtrials) {
      finish(End::trial_limit, e_stop, c_stop, loop);
      return;
    }

    // 21. criterion test over kstop loops: the best criterion and every lowest value unchanged
    criter[20] = pop[0].g;
    for (int32_t k = 0; k < s.ngof; ++k) critobj[20][k] = tr.ofmin[k];
    if (loop > s.kstop) {
      auto unchanged = [&](double a, double b) {
        if (a == 0.0 && b == 0.0) return true;
        return std::fabs(a - b) / (std::fabs(a + b) * 0.5) < s.tolchange;
      };
      bool same = unchanged(criter[20 - s.kstop], criter[20]);
      for (int32_t k = 0; k < s.ngof && same; ++k)
        same = unchanged(critobj[20 - s.kstop][k], critobj[20][k]);
      if (same) {
        finish(End::criterion, 0, 0, loop);
        return;
      }
    }

    // 22. shift the histories
    for (int32_t i = 1; i <= 19; ++i) {
      criter[i] = criter[i + 1];
      critobj[i] = critobj[i + 1];
    }

    // 23. convergence
    if (converged) {
      finish(End::convergence, 0, 0, loop);
      return;
    }
  }
}

}  // namespace kavo
