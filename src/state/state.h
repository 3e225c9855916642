// What the rest of the program may call of the model state: the count pass, the allocation
// and the four reset routines.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "state/parm.h"

namespace kavo {

// Count pass at start-up: reads just enough of the input files to set every count variable.
void getallo();
// Count pass before a calibration re-run: counts again and checks each count against the
// extents allocated at start-up (a larger count ends the run).
void getallo2();
// HRU file pre-scan of one subbasin (soil, management and soil-chemistry files of its HRUs).
void hruallo(int32_t& nsubhru);

// Allocates every array from the counts and calls zero0, zero1, zero2, zeroini.
void allocate_parms();
// Allocates and zeroes the input-error arrays; called by the main program when iclb is 9.
void allocate_input_errors();

// Asks the caches for the HRU state of the window after HRU j's (kHruWindow HRUs), one slice of
// the HRU arrays per HRU; called by the HRU loop at the start of HRU j's day. A hint only:
// nothing is read or written.
void prefetch_hru_state(int32_t j);
// The cache lines that HRU j prefetches of HRU block b: those starting at first, first + 64,
// ... below end, which are the lines starting within the values of the next window's HRUs (the
// line they start in, if it starts before them, belongs to the window before); first >= end
// when that window lies past the array.
struct ByteRange {
  uintptr_t first = 0;
  uintptr_t end = 0;
};
ByteRange hru_prefetch_range(const HruBlock& b, int32_t j);
// Names of the HRU arrays left out of the prefetch: the HRU day does not read them, or only on
// the days of a management operation.
std::vector<std::string_view> hru_arrays_not_prefetched();
// Names of the HRU arrays prefetched only in the runs whose settings make the HRU day read them
// (sub-daily rainfall, hourly routing, a time step, crack flow, the plant-evapotranspiration
// curve number, subbasin water quality, daily printing) or whose HRUs mostly read them
// (elevation bands, pesticides).
std::vector<std::string_view> hru_arrays_prefetched_in_some_runs();

// Before a calibration re-run: every variable back to the value allocate_parms gave it when it
// allocated it (0, or blanks), so that nothing of the previous run carries over; kept aside are
// the counts, the pesticide-in-use flags of the count pass, the input-error arrays and the
// variables named in `kept` (a name the state does not declare keeps nothing). The four reset
// routines then give their start values.
void clear_state(std::span<const std::string_view> kept);

// The four reset routines, each setting the variables it owns to zero, blank or a default.
void zero0();
void zero1();
void zero2();
void zeroini();

}  // namespace kavo
