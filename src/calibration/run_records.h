// The one writer and the one reader of the run records that the calibration tools write and
// read back (parameter sets, objective values, biases, responses, search records, envelopes,
// selection records, the sensitivity design). Records are read by column, never by splitting
// on blanks.
#pragma once

#include <cstdint>
#include <vector>

namespace kavo {

// The layout of one kind of run record: `ints` leading integer fields, then the real fields,
// at most `per_line` to a line. A record with more values continues on further lines that leave
// the integer fields blank and hold the next values in the same columns.
struct RecordLayout {
  const char* format;  // the layout of one line, e.g. "(I5,100E12.5)"
  int32_t ints;        // leading integer fields
  int32_t per_line;    // real fields per line
};

// Parameter sets, objective values, biases and the selection records.
inline constexpr RecordLayout kRunValues{"(I5,100E12.5)", 1, 100};
// The search's parameter-and-objective records.
inline constexpr RecordLayout kRunParObj{"(2I5,100E12.5)", 2, 100};
// The terms and value of the global criterion ("scegoc.out").
inline constexpr RecordLayout kRunCriterion{"(I5,41E12.5)", 1, 41};
// Response values, written and read back 40 to a line by every tool.
inline constexpr RecordLayout kRunResponses{"(I5,40E12.5)", 1, 40};
// Envelope records: year, day, hour and the value.
inline constexpr RecordLayout kEnvelope{"(1X,I4,2X,I3,1X,I2,22E11.3)", 3, 22};
// The merged envelopes of all objectives, one line per time step: year, day, hour and one
// value per objective ("minval.out", "maxval.out"), as the batch tool and as the Melquor
// good-set re-runs write them.
inline constexpr RecordLayout kBatchEnvelopeRange{"(1X,I4,2X,I3,1X,I2,40E11.3)", 3, 40};
inline constexpr RecordLayout kMelquorEnvelopeRange{"(1X,I4,2X,I3,1X,I2,100E10.3)", 3, 100};
// The sensitivity design: a Latin-hypercube point ("lathyppar.out": the interval of the last
// parameter, then the point in the unit cube) and a trajectory point ("oatpar.out": the step,
// the parameter changed, then the point in the unit cube).
inline constexpr RecordLayout kLatinPoint{"(I4,100F12.5)", 1, 100};
inline constexpr RecordLayout kOatPoint{"(2I4,200E12.5)", 2, 200};

// Appends one record to `unit`: the integers (layout.ints of them), then the values (continued
// as above). Not-a-number and infinities are written "NaN", "Infinity", "-Infinity"; exponents
// beyond 99 as "0.10000+121".
void write_record(int unit, const RecordLayout& layout, const std::vector<int32_t>& ints,
                  const std::vector<double>& values);

// Reads the next record of `unit` into `ints` (layout.ints of them) and `values` (as many as
// `values` holds, continuation lines included); false at the end of the file. Every field is
// read by its columns and comes back as the writer wrote it, "NaN" and the infinities
// included; continuation lines the reader does not need are passed over. A field beyond the end
// of its line (a record with fewer values than the reader takes), a missing continuation line
// or a field that is not a number raises InputError naming the file and the line.
bool read_record(int unit, const RecordLayout& layout, std::vector<int32_t>& ints,
                 std::vector<double>& values);

}  // namespace kavo
