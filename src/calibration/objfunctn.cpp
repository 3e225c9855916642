// Observed data and objective functions: the simulated series of the calibration points paired
// with the observed series by date, reduced to one value per objective, the envelopes of the
// simulated series over the runs, the biases, and the statistics of the observations.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "calibration/run_records.h"
#include "calibration/series.h"
#include "calibration/tables.h"
#include "common/error.h"
#include "common/read.h"
#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"

namespace kavo {

namespace {

using series::ObsRecord;
using series::SimRecord;

// One pair of the scratch file: observed, simulated.
constexpr const char* kPairLayout = "(2E12.5)";
// One matched observed value of "help".
constexpr const char* kValueLayout = "(E12.5)";

// Which side of a pair decides whether it is taken: the objective functions need both values,
// the observation statistics the observed one.
enum class Side { both, observed };

// Location n of a row [1 to 70] as the simulated and observed units.
int sim_unit(const MetDef& m) {
  return autocal_unit(m.loc);
}
int obs_unit(const MetDef& m) {
  return observed_unit(m.loc);
}

// The observed series of row m must hold a record (checked when a tool starts and at every
// pairing, so that no tool reaches a bare end of file).
void require_observed(const MetDef& m) {
  const std::string what = "observed series of calibration point " + std::to_string(m.loc);
  series::require_records(obs_unit(m), what.c_str());
}
void require_simulated(const MetDef& m) {
  const std::string what = "simulated series of calibration point " + std::to_string(m.loc);
  series::require_records(sim_unit(m), what.c_str());
}

// Pairs the simulated and the observed series of row m by date key and calls take(o, s) for
// every pair taken, in load form where the row asks for it. side both: a pair is taken when
// both values (and, in load form, both flows) are 0 or above. side observed: when the observed
// value is, and in load form also the simulated value and both flows; s is then the simulated
// value as it stands. A variable that a monthly simulated record does not hold gives no pair.
// An empty simulated series gives no pairs with side observed and ends the run with side both.
template <class F>
void pair_series(const MetDef& m, Side side, F&& take) {
  // -- 1. back to the first records (the scratch file too)
  units().rewind(kCalScratchUnit);
  const int su = sim_unit(m), ou = obs_unit(m);
  units().rewind(su);
  units().rewind(ou);

  // -- 2. first simulated and first observed record
  SimRecord s;
  ObsRecord o;
  if (!series::read_sim(su, s)) {
    if (side == Side::observed) return;
    require_simulated(m);
  }
  if (!series::read_obs(ou, o)) require_observed(m);

  // -- 3. walk both series in date order; the end of either ends the pairing
  bool more = true;
  while (more) {
    const int32_t d = s.key() - o.key();
    if (d > 0) {
      more = series::read_obs(ou, o);
      continue;
    }
    if (d < 0) {
      more = series::read_sim(su, s);
      continue;
    }
    // -- 4. a matched date
    float sv = 0.0f;
    const float ov = o.v[static_cast<size_t>(m.var - 1)];
    if (s.value(m.var, sv)) {
      const bool load = s.load_form(m.load, m.var);
      const bool flows = !load || (o.flow() >= 0.0f && s.flow() >= 0.0f);
      const bool values = ov >= 0.0f && (side == Side::observed && !load ? true : sv >= 0.0f);
      if (flows && values) {
        if (load)
          take(ov * o.flow(), sv * s.flow());
        else
          take(ov, sv);
      }
    }
    more = series::read_sim(su, s) && series::read_obs(ou, o);
  }
}

// The n pairs of the scratch file, read back from its first record.
void read_pairs(int32_t n, std::vector<float>& obs, std::vector<float>& sim) {
  units().rewind(kCalScratchUnit);
  obs.resize(static_cast<size_t>(n));
  sim.resize(static_cast<size_t>(n));
  for (int32_t k = 0; k < n; ++k)
    read_fixed(kCalScratchUnit, kPairLayout, ReadMode::mandatory, obs[static_cast<size_t>(k)],
               sim[static_cast<size_t>(k)]);
}

// Descending order; a value that is no number goes last (the sums then are no number either).
void sort_descending(std::vector<float>& x) {
  std::sort(x.begin(), x.end(), [](float a, float b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a > b;
  });
}

// Types 5 to 7 on the n pairs of the scratch file: the observed and the simulated values
// each sorted in descending order on their own, then compared rank by rank.
double ranked(int32_t n, int32_t type) {
  std::vector<float> o, s;
  read_pairs(n, o, s);
  sort_descending(o);
  sort_descending(s);
  double ssqr = 0.0, lnsum = 0.0, sqsum = 0.0;
  for (size_t k = 0; k < o.size(); ++k) {
    const float d = s[k] - o[k];
    ssqr += d * d;
  }
  // the replacements of the log and root forms: a simulated value below 0.001 is raised to
  // 0.001, an observed value of 1.0 or less is set to 0.001
  for (size_t k = 0; k < o.size(); ++k) {
    s[k] = std::max(s[k], 0.001f);
    if (o[k] <= 1.0f) o[k] = 0.001f;
    const float dl = std::log(s[k]) - std::log(o[k]);
    const float dr = std::sqrt(s[k]) - std::sqrt(o[k]);
    lnsum += dl * dl;
    sqsum += dr * dr;
  }
  if (type == 5) return ssqr;
  if (type == 6) return lnsum;
  return sqsum;
}

// Bias [%] of the n pairs of the scratch file: (simulated sum - observed sum) x 100 / observed
// sum. Without a pair or with an observed sum of 0 the bias is 0, reported once per objective.
double aveval(int32_t n, MetDef& m, size_t row) {
  std::vector<float> o, s;
  read_pairs(n, o, s);
  double osum = 0.0, ssum = 0.0;
  for (size_t k = 0; k < o.size(); ++k) {
    osum += o[k];
    ssum += s[k];
  }
  if (n > 0 && osum != 0.0) return (ssum - osum) * 100.0 / osum;
  if (!m.warned_bias) {
    m.warned_bias = true;
    std::cout << " warning: objective " << row + 1 << " (objmet.dat line " << m.line
              << ", calibration point " << m.loc << ") has "
              << (n > 0 ? "an observed sum of 0" : "no pair of values")
              << ": its bias is taken as 0" << '\n'
              << std::flush;
  }
  return 0.0;
}

// Copies the file `from` to the file `to` line by line (each line up to 150 characters), the
// source on unit 100 and the target on unit 200, both closed afterwards.
void copyfile(const std::string& from, const std::string& to) {
  units().open(kCopySourceUnit, from, FileMode::read);
  units().open(kCopyTargetUnit, to, FileMode::write);
  std::string_view line;
  while (units().read_view(kCopySourceUnit, line))
    units().write_line(kCopyTargetUnit, line.substr(0, 150));
  units().close(kCopySourceUnit);
  units().close(kCopyTargetUnit);
}

// Envelope value of a simulated record for row m: the variable's value (0 when a monthly
// record does not hold it), in load form the value times the flow as a load per hour or per
// day [t] for an hourly or a daily record.
float envelope_value(const SimRecord& r, const MetDef& m) {
  float x = 0.0f;
  if (!r.value(m.var, x)) return 0.0f;
  if (r.load_form(m.load, m.var))
    x = x * r.flow() * (r.hour != 0 ? 3600.0f : 86400.0f) / 1000000.0f;
  return x;
}

// Two-digit file names of envelope e: "mn01" .. "mn40" and "mx01" .. "mx40".
std::string envelope_name(const char* prefix, int32_t e) {
  return prefix + std::string(e < 10 ? "0" : "") + std::to_string(e);
}

// Writes one envelope record: the date of the simulated record and the value.
void write_envelope(int unit, const SimRecord& r, float value) {
  write_record(unit, kEnvelope, {r.year, r.day, r.hour}, {static_cast<double>(value)});
}

// Narrows (lower) or widens (upper) envelope file `name` on `unit` with the current series of
// row m: the previous envelope is copied to `copy` and read back record by record beside the
// simulated records; each record keeps the date of the previous envelope's record.
void update_envelope(const MetDef& m, const std::string& name, int unit, const char* copy,
                     bool lower) {
  copyfile(name, copy);
  units().open(kEnvCopyUnit, copy, FileMode::read);
  units().open(unit, name, FileMode::write);
  const int su = sim_unit(m);
  units().rewind(su);
  SimRecord r;
  std::vector<int32_t> date(3);
  std::vector<double> prev(1);
  while (series::read_sim(su, r)) {
    if (!read_record(kEnvCopyUnit, kEnvelope, date, prev))
      throw InputError(
          copy, units().line_number(kEnvCopyUnit) + 1, "end of file",
          "an envelope record for every record of the simulated series \"" + file_of(su) + "\"");
    const float before = static_cast<float>(prev[0]);
    const float now = envelope_value(r, m);
    write_record(unit, kEnvelope, date,
                 {static_cast<double>(lower ? std::min(before, now) : std::max(before, now))});
  }
  units().close(kEnvCopyUnit);
}

// Mode 2: the minimum and maximum envelopes of every objective's simulated series over the
// runs; the first run (run number 1 or below) writes them afresh.
void envelopes(const std::vector<MetDef>& obj, int32_t run) {
  for (size_t k = 0; k < obj.size(); ++k) {
    const MetDef& m = obj[k];
    const int32_t e = static_cast<int32_t>(k) + 1;
    const int lo = min_envelope_unit(e), hi = max_envelope_unit(e);
    const std::string mn = envelope_name("mn", e), mx = envelope_name("mx", e);
    const int su = sim_unit(m);
    if (run <= 1) {
      units().open(lo, mn, FileMode::write);
      units().open(hi, mx, FileMode::write);
      units().rewind(su);
      SimRecord r;
      while (series::read_sim(su, r)) {
        const float x = envelope_value(r, m);
        write_envelope(lo, r, x);
        write_envelope(hi, r, x);
      }
    } else {
      update_envelope(m, mn, lo, "helpmin", true);
      update_envelope(m, mx, hi, "helpmax", false);
    }
    units().rewind(su);
    units().close(lo);
    units().close(hi);
  }
}

// Writes every pair of row m to the scratch file; the number of pairs.
int32_t write_pairs(const MetDef& m) {
  int32_t n = 0;
  pair_series(m, Side::both, [&n](float o, float s) {
    write_fmt(kCalScratchUnit, kPairLayout, o, s);
    ++n;
  });
  return n;
}

// Envelope files exist for objectives 1 to 40 only (the unit numbers above them are the scratch
// files'): a tool that keeps envelopes may not have more objectives.
void check_envelope_count(const std::vector<MetDef>& obj) {
  if (static_cast<int32_t>(obj.size()) > kMaxEnvelopes)
    throw InputError("objmet.dat: " + std::to_string(obj.size()) +
                     " objective functions, but envelopes of the simulated series are kept for " +
                     std::to_string(kMaxEnvelopes) + " at most");
}

}  // namespace

void check_objectives(const std::vector<MetDef>& obj, int32_t mode) {
  if (mode == 2) check_envelope_count(obj);
  for (const MetDef& m : obj) require_observed(m);
}

void objfunctn(std::vector<double>& of, std::vector<MetDef>& obj, int32_t run, int32_t mode) {
  if (mode == 2) check_envelope_count(obj);

  // -- 1. the scratch file of the pairs
  units().open(kCalScratchUnit, "helprank", FileMode::write);

  // -- 2. one value per objective
  of.assign(obj.size(), 0.0);
  for (size_t k = 0; k < obj.size(); ++k) {
    MetDef& m = obj[k];
    const int32_t type = m.type;
    if (type >= 5 && type <= 9) {
      const int32_t n = write_pairs(m);
      if (type <= 7)
        of[k] = ranked(n, type);
      else if (type == 8)
        of[k] = aveval(n, m, k);
      else
        of[k] = std::fabs(aveval(n, m, k));
      continue;
    }
    double sum = 0.0;
    pair_series(m, Side::both, [&sum, type](float o, float s) {
      const float d = o - s;
      switch (type) {
        case 1:
          sum += d * d;
          break;
        case 2: {
          const float dl = std::log(std::max(o, 0.001f)) - std::log(std::max(s, 0.001f));
          sum += dl * dl;
          break;
        }
        case 3: {
          const float dr = std::sqrt(o) - std::sqrt(s);
          sum += dr * dr;
          break;
        }
        case 4:
          // a pair of two zeros adds nothing (its mean is 0)
          if (o + s != 0.0f) sum += d * d / ((o + s) / 2.0f);
          break;
        default:
          break;
      }
    });
    if (type >= 1 && type <= 4) of[k] = sum;
  }

  // -- 3. the objective record of the run
  write_record(kCalObjUnit, kRunValues, {run}, of);

  // -- 4. envelopes
  if (mode == 2) envelopes(obj, run);

  // -- 5. biases of every objective, whatever its type
  if (mode == 3) {
    std::vector<double> bias(obj.size(), 0.0);
    for (size_t k = 0; k < obj.size(); ++k) bias[k] = aveval(write_pairs(obj[k]), obj[k], k);
    write_record(kCalBiasUnit, kRunValues, {run}, bias);
  }

  // -- 6.
  units().close(kCalScratchUnit);
}

void countobs(std::vector<MetDef>& obj, std::vector<int32_t>& nobs, std::vector<double>& mean,
              std::vector<double>& var) {
  // -- 1.
  nobs.assign(obj.size(), 0);
  mean.assign(obj.size(), 0.0);
  var.assign(obj.size(), 0.0);
  units().open(kCalScratchUnit, "help", FileMode::write);

  for (size_t k = 0; k < obj.size(); ++k) {
    MetDef& m = obj[k];
    // -- 2., 3. the observed side of every pair
    int32_t n = 0;
    double sum = 0.0;
    pair_series(m, Side::observed, [&n, &sum](float o, float) {
      ++n;
      sum += o;
      write_fmt(kCalScratchUnit, kValueLayout, o);
    });
    nobs[k] = n;
    // -- 4. mean, and the population variance of the values as "help" holds them
    if (n == 0) {
      if (!m.warned_variance) {
        m.warned_variance = true;
        std::cout << " warning: objective " << k + 1 << " (objmet.dat line " << m.line
                  << ", calibration point " << m.loc
                  << ") has no observation: its mean and variance are taken as 0" << '\n'
                  << std::flush;
      }
      continue;
    }
    mean[k] = sum / n;
    units().rewind(kCalScratchUnit);
    double ss = 0.0;
    for (int32_t j = 0; j < n; ++j) {
      float x = 0.0f;
      read_fixed(kCalScratchUnit, kValueLayout, ReadMode::mandatory, x);
      ss += (x - mean[k]) * (x - mean[k]);
    }
    var[k] = ss / n;
  }
  units().close(kCalScratchUnit);
}

}  // namespace kavo
