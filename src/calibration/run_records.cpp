#include "calibration/run_records.h"

namespace kavo {

// Writer of the run records (still to come).
void write_record(int unit, const RecordLayout& layout, const std::vector<int32_t>& ints,
                  const std::vector<double>& values) {
  (void)unit;
  (void)layout;
  (void)ints;
  (void)values;
}

// Reader of the run records (still to come).
bool read_record(int unit, const RecordLayout& layout, std::vector<int32_t>& ints,
                 std::vector<double>& values) {
  (void)unit;
  (void)layout;
  (void)ints;
  (void)values;
  return false;
}

}  // namespace kavo
