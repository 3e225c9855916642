// Period operations (continuous fertiliser, continuous pesticide, grazing): a period starts on
// its date or heat units, runs for its length in days and then gives way to the next slot.
#include "land/management.h"
#include "state/parm.h"

namespace kavo {

int32_t period_day(const PeriodCounters& c, const PeriodSlot& s, int32_t j) {
  // -- no period runs: one starts on or after its date, or past its heat-unit trigger; the
  //    first application falls on the start day
  const int32_t length = s.length(s.y, s.s, j);
  if (c.running == 0) {
    // a slot without an operation keeps its never-reached trigger, which heat units from
    // extreme temperatures can pass: it has no period to start
    if (length < 1) return 0;
    const int32_t start = s.start(s.y, s.s, j);
    const bool due = (start >= 1 && parm.iida >= start) || parm.phuacc(j) > s.trigger(s.y, s.s, j);
    if (!due) return 0;
    c.running = 1;
    if (c.since != nullptr) *c.since = s.freq != nullptr ? (*s.freq)(s.y, s.s, j) : 1;
    return 1;
  }
  // -- a period carried over the year end into a slot without an operation has nothing to
  //    run on and ends, so that it does not block the periods of the new year
  if (length < 1) {
    c.running = 0;
    c.days = 0;
    if (c.since != nullptr) *c.since = 0;
    return 0;
  }
  return c.days + 1;
}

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
