// The Dorventila selection: the runs of a search ranked by their global criterion and taken in
// that order until, for every objective, their percentage biases reach both below the low and
// above the high bias target of "dorventmet.in"; every run within the criterion of the last
// run taken is selected.
#pragma once

#include <cstdint>
#include <vector>

#include "calibration/tables.h"

namespace kavo {

inline constexpr const char* kDorventmetFile = "dorventmet.in";

// The bias targets of one objective [percent].
struct BiasTarget {
  double low = 0.0;
  double high = 0.0;
};

// Reads the bias targets of "dorventmet.in" (open on unit 19023) from its first record to its
// end, one record (I5,2F10.3) per objective (objective number, low target, high target); blank
// lines are passed over, a later record of the same objective replaces the earlier one, and an
// objective without a record has both targets 0. A missing file, or an objective number outside
// 1..nobj, ends the run with the input error naming the file and the line.
std::vector<BiasTarget> read_bias_targets(int32_t nobj);

// Sorts the first n values ascending in place by neighbour exchanges (equal values keep their
// order) and gives in index(i) the position (1-based) that the i-th value had before.
void sorteer6(std::vector<double>& values, std::vector<int32_t>& index, int32_t n);

// The Dorventila selection and report over runs 1..nrun. Reads the targets, the criteria of
// "sceparobj.dat" (18018), the biases of "dorventbias.out" (18021: run 0 first), the objective
// records of "sceobjf.out" (18012: run 0 first) and the responses of "respons.out" (18014);
// appends the selected runs to units 19012 and 19014 and writes their parameter sets to 19013,
// and the report to 18011. ofmin goes out as the lowest value of every objective over the runs.
void dorventunc(const CalTables& t, int32_t nrun, std::vector<double>& ofmin,
                const std::vector<int32_t>& nobs);

}  // namespace kavo
