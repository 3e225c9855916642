// Land phase: management operations of the HRU day: planting, harvest and kill, fertiliser,
// pesticide, grazing and irrigation, and the helpers they share.
// Every operation works on the current HRU ihru.
#pragma once
#include <cstdint>

#include "common/array.h"

namespace kavo {

// Scheduled fertiliser application at the current fertiliser slot.
void fert();
// Continuous fertiliser application.
void confert();
// Scheduled pesticide application at the current pesticide slot.
void apply();
// Continuous pesticide application.
void conapply();
// Grazing.
void graze();
// Scheduled irrigation from a source inside the land phase.
void irrsub();
// Automatic irrigation from a source inside the land phase.
void autoirr();
// Irrigation of HRU jj with volmm [mm]: the profile takes what fits up to field capacity, from
// the top layer down; aird(jj) is set to the depth taken in and volmm keeps the rest. Also
// called by the irrigation diversions of the routing phase.
void irrigate(int32_t jj, float& volmm);
// Planting of the crop of the next crop slot.
void plantop();
// Harvest of the yield and kill of the plant.
void harvkillop();
// Harvest of part of the biomass; the plant grows on.
void harvestop();
// Kill of the plant without a yield.
void killop();
// Automatic nitrogen fertilisation on plant nitrogen stress.
void anfert();

// ---- shared by the irrigation routines

// Depth [mm] that the aquifer (irrsc 3, 4) or outside (irrsc 5) source of HRU j can give:
// at most the profile's field-capacity water sol_sumfc; nothing from an aquifer source that
// holds no more than threshold [m3].
float irrigation_available(int32_t j, float threshold);
// Takes c [m3] irrigated on HRU j from its aquifer source, from every HRU of the source
// subbasin in proportion to the water it holds (shallirr, deepirr record the day's share);
// the outside source gives without a withdrawal.
void irrigation_withdraw(int32_t j, float c, float threshold);

// ---- shared by the application routines

// Share of an application that the foliage intercepts at leaf area index lai [-]: rises from
// 0 on bare soil towards 1.99532 / 2.1 under a dense canopy.
float foliage_share(float lai);
// Pesticide database number id applied at m [kg/ha] on HRU j: the effective amount (times the
// application efficiency) split between the foliage and the top soil layer.
void pesticide_application(int32_t id, float m, int32_t j);
// Bacteria of a of manure fertiliser f [kg/ha] on HRU j: a foliage share by leaf area, the rest
// to the soil, where the persistent and less persistent bacteria are partitioned anew between
// solution and sorbed forms.
void manure_bacteria(int32_t f, float a, int32_t j);
// Watershed sums of an amount a [kg/ha] of fertiliser f on HRU j applied in a reported year,
// weighted by the HRU's share of the basin.
void fertiliser_sums(int32_t f, float a, int32_t j);

// A table of the operation schedule, indexed (rotation year, slot, HRU) and stored with the HRU
// fastest, as the state declares them.
template <class T>
using ScheduleTable = Array<T, 3, 123>;

// The value of schedule table t at (rotation year y, slot s, HRU j), indexed in line: the HRU
// day looks up a dozen of them, where the table's general indexing is left out of line. The
// table's own bounds checks hold in checked builds.
template <class T>
[[gnu::always_inline]] inline const T& schedule_value(const ScheduleTable<T>& t, int32_t y,
                                                      int32_t s, int32_t j) {
#ifdef KAVO_CHECKED
  static_cast<void>(t(y, s, j));
#endif
  // the rotation year slowest, then the slot, the HRU fastest
  const int64_t off = (static_cast<int64_t>(y - 1) * t.extent(2) + (s - 1)) * t.extent(3) + (j - 1);
  return t.data()[off];
}

// Counters of the period operations of one HRU (continuous fertiliser, continuous pesticide,
// grazing): one state machine idle -> running -> idle, moving to the next slot at the end.
struct PeriodCounters {
  int32_t& running;  // 1 while a period runs, else 0
  int32_t& days;     // days done in the running period
  int32_t* since;    // days since the last application; null where every day applies
  int32_t& next;     // slot of the next or running period
};
// The tables of a period operation, read at slot (y, s) of the HRU only as far as the day needs
// them: an idle HRU whose slot holds no operation reads its length alone.
struct PeriodSlot {
  const ScheduleTable<int32_t>& start;   // start date, day of the year (< 1: none)
  const ScheduleTable<float>& trigger;   // heat-unit fraction of the plant that starts the period
  const ScheduleTable<int32_t>& length;  // days of the period (< 1: no operation in the slot)
  const ScheduleTable<int32_t>* freq;    // days between two applications; null: every day
  int32_t y;                             // rotation year
  int32_t s;                             // slot
};
// Today's day count of the period operation of HRU j, 1 on the day it starts; 0 when no
// period runs today. A period carried over the year end into a slot without an operation ends
// here, applying nothing.
int32_t period_day(const PeriodCounters& c, const PeriodSlot& s, int32_t j);
// True when today is an application day of the running period: the days since the last
// application have reached freq; they then restart at 1, else they grow by 1.
bool period_application_due(const PeriodCounters& c, int32_t freq);
// Closes day n of the running period: at n >= length the period ends and the next slot's
// operation comes up; otherwise the day count is kept.
void period_close(const PeriodCounters& c, int32_t n, int32_t length);

}  // namespace kavo
