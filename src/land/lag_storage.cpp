// Lag of what reaches the main channel from the current HRU: the loads of surface runoff are
// held back with the runoff's own release fraction, lateral and tile flow and their loads with
// theirs; each store takes the day's amounts and releases a fixed share of its content.
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "land/hydrology.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Adds a day's amount to a lag store row, at least 1e-6.
void stock(float& store, float amount) {
  store = store + amount;
  if (store < 1.0e-6f) store = 1.0e-6f;
}

// Releases the share brt of a store as the day's amount; the store keeps the rest.
void release(float& store, float& amount, float brt) {
  amount = store * brt;
  store -= amount;
}

}  // namespace

// Surface-runoff loads of HRU ihru through the lag store surf_bs (rows 2..12) and pst_lag
// (rows 1, 2). Water pushed up out of the soil profile today (satex_surq) already sits in the
// runoff lag store; here, after the day's runoff-quality processes, it joins the day's
// generated surface runoff surfq.
void surfstor() {
  const int32_t j = parm.ihru;

  // -- water pushed out of a saturated profile is runoff generated today [mm]
  parm.surfq(j) += parm.satex_surq;
  parm.satex_surq = 0.0f;

  // 1. each of the day's amounts joins its store (rows 2..12), which then releases the share
  // brt of its content as the day's amount; the rows side by side in one pass
  const float brt = parm.brt(j);
  float* amounts[] = {&parm.sedyld(j),   &parm.sedorgn(j),  &parm.sedorgp(j),  &parm.surqno3(j),
                      &parm.surqsolp(j), &parm.sedminpa(j), &parm.sedminps(j), &parm.bactrolp,
                      &parm.bactrop,     &parm.bactsedlp,   &parm.bactsedp};
  constexpr int32_t kRows = static_cast<int32_t>(std::size(amounts));
  if (parm.surf_bs.extent(1) < kRows + 1) throw std::logic_error("surfstor: too few lag rows");
  float a[kRows];
  for (int32_t r = 0; r < kRows; ++r) a[r] = *amounts[r];
  float* const store = &parm.surf_bs(2, j);
  for (int32_t r = 0; r < kRows; ++r) {
    stock(store[r], a[r]);
    release(store[r], a[r], brt);
  }
  for (int32_t r = 0; r < kRows; ++r) *amounts[r] = a[r];

  // 2. pesticides in runoff and on sediment [kg/ha]: they join their stores, which release the
  // day's share
  const bool pest = parm.hrupest(j) == 1;
  if (pest) {
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      parm.pst_lag(k, 1, j) += parm.pst_surq(k, j);
      parm.pst_lag(k, 2, j) += parm.pst_sed(k, j);
      if (parm.pst_lag(k, 1, j) < 1.0e-10f) parm.pst_lag(k, 1, j) = 0.0f;
      if (parm.pst_lag(k, 2, j) < 1.0e-10f) parm.pst_lag(k, 2, j) = 0.0f;
      release(parm.pst_lag(k, 1, j), parm.pst_surq(k, j), brt);
      release(parm.pst_lag(k, 2, j), parm.pst_sed(k, j), brt);
    }
  }
}

// Lateral flow, its nitrate and tile flow of HRU ihru through the lag store bss, and the
// pesticide of lateral flow through pst_lag (row 3). Each water or nitrate store takes the day's
// amount (a store below 1e-6 is emptied), releases its share (a release below 1e-6 is dropped)
// and keeps the rest; the stores are independent, so each goes through its steps in one pass.
void substor() {
  const int32_t j = parm.ihru;
  const float lat = parm.lat_ttime(j);
  float* const store = &parm.bss(1, j);
  float* amounts[] = {&parm.latq(j), &parm.latno3(j), &parm.qtile};
  const float shares[] = {lat, lat, parm.tile_ttime(j)};
  for (int32_t r = 0; r < 3; ++r) {
    float b = store[r] + *amounts[r];
    if (b < 1.0e-6f) b = 0.0f;
    float out = b * shares[r];
    if (out < 1.0e-6f) out = 0.0f;
    *amounts[r] = out;
    store[r] = b - out;
  }

  // pesticide in lateral flow [kg/ha]: a store below 1e-6 is emptied before the day's amount
  // joins it
  if (parm.hrupest(j) == 1) {
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      float b = parm.pst_lag(k, 3, j);
      if (b < 1.0e-6f) b = 0.0f;
      b += parm.lat_pst(k);
      parm.lat_pst(k) = b * lat;
      parm.pst_lag(k, 3, j) = b - parm.lat_pst(k);
    }
  }
}

}  // namespace kavo
