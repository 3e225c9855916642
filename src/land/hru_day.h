// Land phase: the day of one HRU, open water or land, with the process routines it calls.
#pragma once
#include <cstdint>

namespace kavo {

// The process routines of the land-HRU day, in the order the day calls them. The model runs
// with kLandProcesses; a test may put its own routines in to watch the order and the gates.
struct LandProcesses {
  void (*albedo)();
  void (*solt)();
  void (*surface)();
  void (*percmain)();
  void (*etpot)();
  void (*etact)();
  void (*fert)();
  void (*confert)();
  void (*conapply)();
  void (*graze)();
  void (*crpmd)();
  void (*nminrl)();
  void (*nitvol)();
  void (*pminrl)();
  void (*gwmod)();
  void (*apply)();
  void (*washp)();
  void (*decay)();
  void (*pestlch)();
  void (*enrsb)(int32_t&);
  void (*pesty)(int32_t&);
  void (*orgn)(int32_t&);
  void (*psed)(int32_t&);
  void (*nrain)();
  void (*nlch)();
  void (*solp)();
  void (*subwq)();
  void (*bacteria)();
  void (*urban)();
  void (*pothole)();
  void (*latsed)();
  void (*gwnutr)();
  void (*gw_no3)();
  void (*surfstor)();
  void (*substor)();
  void (*filter)();
  void (*buffer)();
  void (*wetlan)();
  void (*hrupond)();
  void (*irrsub)();
  void (*autoirr)();
  void (*watuse)();
  void (*watbal)();
};

// The model's own process routines.
extern const LandProcesses kLandProcesses;

// Open-water evaporation of water HRU ihru (Priestley-Taylor): albedo, pet_day, etday.
void water_hru_day();
// The day of land HRU ihru: the 19 steps of processes, schedules and water yield.
void land_hru_day(const LandProcesses& p = kLandProcesses);
// The subbasin command (land.h) with the given process routines: the model calls it with
// kLandProcesses; a test may watch the walk over the HRUs with its own.
void subbasin(const LandProcesses& p);

}  // namespace kavo
