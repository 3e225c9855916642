// The HRUs irrigated from each reach and reservoir, as lists in HRU order, so the daily
// diversions of a route or reservoir command visit only the HRUs drawing on it (without the
// lists every command would scan every HRU: a cost growing with HRUs times reaches).
#include "input/input.h"
#include "state/parm.h"

namespace kavo {

void irr_source_index() {
  parm.irr_first_rch.fill(0);
  parm.irr_first_res.fill(0);
  parm.irr_next.fill(0);
  // from the last HRU down, each put in front: every list ends up in HRU order
  for (int32_t i = parm.nhru; i >= 1; --i) {
    const int32_t n = parm.irrno(i);
    Array<int32_t, 1>* first = nullptr;
    if (parm.irrsc(i) == 1) first = &parm.irr_first_rch;
    if (parm.irrsc(i) == 2) first = &parm.irr_first_res;
    // a source number outside the reaches or reservoirs names no command: never irrigated
    if (first == nullptr || n < 1 || n > first->extent()) continue;
    parm.irr_next(i) = (*first)(n);
    (*first)(n) = i;
  }
}

}  // namespace kavo
