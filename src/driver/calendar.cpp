#include "driver/driver.h"

namespace kavo {

// Month of a day of the year (still to come).
void xmon() {}

// Day of the year of a date (still to come).
int32_t jdt(const Array<int32_t, 1>& numdays, int32_t day, int32_t mon) { (void)numdays; (void)day; (void)mon; return 0; }

}  // namespace kavo
