// The checks of the tables and settings that the search and the uncertainty step make before
// their first trial or record: each names the file, the line and the values.
#include <charconv>
#include <cstdint>
#include <string>

#include "calibration/melquor.h"
#include "common/error.h"

namespace kavo {

namespace {

// A number in its shortest form, for messages.
std::string num(double v) {
  // Without a precision argument, to_chars writes the shortest text that reads back as the same
  // double, at most a few dozen characters, so 64 are enough and the error code needs no test. It
  // adds no terminating null; res.ptr marks the end.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string at_line(const std::string& file, int32_t line) {
  return file + ": line " + std::to_string(line) + ": ";
}

}  // namespace

void check_selection_inputs(const MelquorSettings& s, const CalTables& t,
                            const std::vector<int32_t>& nobs) {
  const int32_t npar = static_cast<int32_t>(t.par.size());
  const int32_t nobj = static_cast<int32_t>(t.obj.size());
  if (npar < 1) throw InputError("changepar.dat: holds no parameter for the search to vary");
  // Equal bounds pass: getpnt then returns that one value and parstt2 leaves the parameter out of
  // the spread. Reversed bounds must stop here, because getpnt would redraw for ever: every value
  // lies below the lower or above the upper bound.
  for (const ParDef& p : t.par)
    if (p.lower > p.upper)
      throw InputError(at_line("changepar.dat", p.line) + "the lower bound " + num(p.lower) +
                       " lies above the upper bound " + num(p.upper));
  // Comes before the loop below, which indexes t.obj up to ngof - 1.
  if (s.ngof < 1 || s.ngof > nobj)
    throw InputError(at_line(s.control_file, 11) + std::to_string(s.ngof) +
                     " objective functions in the global criterion, but \"objmet.dat\" holds " +
                     std::to_string(nobj));
  int64_t total = 0;
  for (int32_t k = 0; k < s.ngof; ++k) {
    const MetDef& o = t.obj[k];
    // An objective beyond the end of nobs counts as having no observations, so it gets the message
    // below instead of a read past the end.
    const int32_t n = k < static_cast<int32_t>(nobs.size()) ? nobs[k] : 0;
    // criterion_scale divides the lowest objective value by this count.
    if (n <= 0)
      throw InputError(at_line("objmet.dat", o.line) + "objective function " +
                       std::to_string(k + 1) + " (variable " + std::to_string(o.var) +
                       " at calibration point " + std::to_string(o.loc) +
                       ") has no observations: it cannot enter the global criterion");
    total += n;
  }
  if (s.ustat != 1 && s.ustat != 2)
    throw InputError(at_line(s.control_file, 9) + "uncertainty statistic " +
                     std::to_string(s.ustat) + " is neither 1 (chi-square) nor 2 (Bayesian)");
  // Equality fails too: with 5 parameters, 5 observations are refused and 6 are accepted.
  if (s.ustat == 1 && total <= npar)
    throw InputError(s.control_file +
                     ": the chi-square statistic needs more observations than parameters: " +
                     std::to_string(total) + " observations in the global criterion, " +
                     std::to_string(npar) + " parameters");
  if (s.ustat == 2 && s.nclass < 1)
    throw InputError(at_line(s.control_file, 12) + "the number of classes " +
                     std::to_string(s.nclass) + " of the Bayesian statistic is below 1");
}

void check_search_inputs(const MelquorSettings& s, const CalTables& t,
                         const std::vector<int32_t>& nobs) {
  check_selection_inputs(s, t, nobs);
  // The criterion test of melquoropt compares history entry 20 with entry 20 - kstop. At 19 that
  // is entry 1, the oldest one the shift fills.
  if (s.kstop < 0 || s.kstop > 19)
    throw InputError(at_line(s.control_file, 2) + "the number of shuffling loops " +
                     std::to_string(s.kstop) + " lies outside 0 to 19");
  if (s.ngs < 1 || s.ngs > 1319)
    throw InputError(at_line(s.control_file, 4) + "the number of complexes " +
                     std::to_string(s.ngs) + " is not a valid choice");
  // The sizes are derived again on a copy, so the caller's settings stay as they are. Three
  // parameters, for instance, need npg 7, nps 4 and nspl 7. npop is not compared, since melquoropt
  // sets it itself from ngs and npg.
  MelquorSettings sizes = s;
  set_complex_sizes(sizes, static_cast<int32_t>(t.par.size()));
  if (s.npg != sizes.npg || s.nps != sizes.nps || s.nspl != sizes.nspl)
    throw InputError(s.control_file + ": the complex sizes " + std::to_string(s.npg) + ", " +
                     std::to_string(s.nps) + ", " + std::to_string(s.nspl) +
                     " do not follow from the " + std::to_string(t.par.size()) + " parameters");
}

}  // namespace kavo
