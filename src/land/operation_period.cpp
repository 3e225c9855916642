// Period operations (continuous fertiliser, continuous pesticide, grazing): a period starts on
// its date or heat units, runs for its length in days and then gives way to the next slot.
#include "land/management.h"
#include "state/parm.h"

namespace kavo {

bool period_application_due(const PeriodCounters& c, int32_t freq) {
  // a period carried over the year end onto a shorter cycle may already be past its frequency:
  // it applies then, rather than never again
  if (*c.since >= freq) {
    *c.since = 1;
    return true;
  }
  *c.since += 1;
  return false;
}

void period_close(const PeriodCounters& c, int32_t n, int32_t length) {
  // a period carried into a shorter slot is already past its length: it ends as well
  if (n >= length) {
    c.running = 0;
    c.days = 0;
    if (c.since != nullptr) *c.since = 0;
    c.next += 1;
  } else {
    c.days = n;
  }
}

}  // namespace kavo
