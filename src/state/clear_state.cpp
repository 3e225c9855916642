// The model state back to its allocation values before a calibration re-run.
#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "state/parm.h"
#include "state/state.h"

namespace kavo {

namespace {

// The counts: the extents of the state, set by the count pass and by the allocation.
bool is_count(const void* v) {
  const Parm& p = parm;
  const void* counts[] = {&p.mhru,  &p.msub,  &p.mch,   &p.mres,  &p.mtran, &p.mrech, &p.mrecm,
                          &p.mrecy, &p.mrecd, &p.mrecc, &p.nauto, &p.mhyd,  &p.mcrdb, &p.mudb,
                          &p.mfdb,  &p.mpdb,  &p.mtil,  &p.mlyr,  &p.mnr,   &p.mcr,   &p.mapp,
                          &p.mgr,   &p.mcut,  &p.mpst,  &p.mrg,   &p.myr,   &p.mstep, &p.ncmdlines,
                          &p.mvaro, &p.mhruo, &p.mrcho, &p.msubo, &p.mstdo};
  return std::find(std::begin(counts), std::end(counts), v) != std::end(counts);
}

}  // namespace

void clear_state(std::span<const std::string_view> kept) {
  const auto clear = [&kept](std::string_view name) {
    return std::find(kept.begin(), kept.end(), name) == kept.end();
  };
#define KAVO_SCALAR(T, name, ...) \
  if (clear(#name) && !is_count(&parm.name)) parm.name = T{};
#define KAVO_STRING(W, name) \
  if (clear(#name)) parm.name.assign(W, ' ');
#define KAVO_FIXED_CHARS(W, name, N, COUNT) \
  if (clear(#name)) parm.name.fill(std::string(W, ' '));
#define KAVO_ARRAY(T, name, R, EXT, ...) \
  if (clear(#name)) parm.name.fill(T{});
#define KAVO_ARRAY_ORDER(T, name, R, EXT, O, ...) KAVO_ARRAY(T, name, R, EXT)
#define KAVO_CHARS(W, name, R, EXT) \
  if (clear(#name)) parm.name.fill(std::string(W, ' '));
// (the count pass's flags and the input-error arrays expand to nothing: they are kept)
#include "state/parm_vars_each.h"
}

}  // namespace kavo
