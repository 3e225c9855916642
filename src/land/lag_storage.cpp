// Lag of what reaches the main channel from the current HRU: the loads of surface runoff are
// held back with the runoff's own release fraction, lateral and tile flow and their loads with
// theirs; each store takes the day's amounts and releases a fixed share of its content.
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

  // 1. the day's amounts join their stores
  stock(parm.surf_bs(2, j), parm.sedyld(j));
  stock(parm.surf_bs(3, j), parm.sedorgn(j));
  stock(parm.surf_bs(4, j), parm.sedorgp(j));
  stock(parm.surf_bs(5, j), parm.surqno3(j));
  stock(parm.surf_bs(6, j), parm.surqsolp(j));
  stock(parm.surf_bs(7, j), parm.sedminpa(j));
  stock(parm.surf_bs(8, j), parm.sedminps(j));
  stock(parm.surf_bs(9, j), parm.bactrolp);
  stock(parm.surf_bs(10, j), parm.bactrop);
  stock(parm.surf_bs(11, j), parm.bactsedlp);
  stock(parm.surf_bs(12, j), parm.bactsedp);

  // 2. pesticides in runoff and on sediment [kg/ha]
  const bool pest = parm.hrupest(j) == 1;
  if (pest) {
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      parm.pst_lag(k, 1, j) += parm.pst_surq(k, j);
      parm.pst_lag(k, 2, j) += parm.pst_sed(k, j);
      if (parm.pst_lag(k, 1, j) < 1.0e-10f) parm.pst_lag(k, 1, j) = 0.0f;
      if (parm.pst_lag(k, 2, j) < 1.0e-10f) parm.pst_lag(k, 2, j) = 0.0f;
    }
  }

  // 3. release of the day's share
  const float brt = parm.brt(j);
  release(parm.surf_bs(2, j), parm.sedyld(j), brt);
  release(parm.surf_bs(3, j), parm.sedorgn(j), brt);
  release(parm.surf_bs(4, j), parm.sedorgp(j), brt);
  release(parm.surf_bs(5, j), parm.surqno3(j), brt);
  release(parm.surf_bs(6, j), parm.surqsolp(j), brt);
  release(parm.surf_bs(7, j), parm.sedminpa(j), brt);
  release(parm.surf_bs(8, j), parm.sedminps(j), brt);
  release(parm.surf_bs(9, j), parm.bactrolp, brt);
  release(parm.surf_bs(10, j), parm.bactrop, brt);
  release(parm.surf_bs(11, j), parm.bactsedlp, brt);
  release(parm.surf_bs(12, j), parm.bactsedp, brt);
  if (pest) {
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      release(parm.pst_lag(k, 1, j), parm.pst_surq(k, j), brt);
      release(parm.pst_lag(k, 2, j), parm.pst_sed(k, j), brt);
    }
  }
}

// Lateral flow, its nitrate and tile flow of HRU ihru through the lag store bss, and the
// pesticide of lateral flow through pst_lag (row 3).
void substor() {
  const int32_t j = parm.ihru;

  // 1. the day's amounts join their stores; amounts below 1e-6 are dropped
  parm.bss(1, j) += parm.latq(j);
  parm.bss(2, j) += parm.latno3(j);
  parm.bss(3, j) += parm.qtile;
  for (int32_t r = 1; r <= 3; ++r) {
    if (parm.bss(r, j) < 1.0e-6f) parm.bss(r, j) = 0.0f;
  }

  // 2. pesticide in lateral flow [kg/ha]
  const bool pest = parm.hrupest(j) == 1;
  if (pest) {
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      if (parm.pst_lag(k, 3, j) < 1.0e-6f) parm.pst_lag(k, 3, j) = 0.0f;
      parm.pst_lag(k, 3, j) += parm.lat_pst(k);
    }
  }

  // 3. release of the day's share
  parm.latq(j) = parm.bss(1, j) * parm.lat_ttime(j);
  parm.latno3(j) = parm.bss(2, j) * parm.lat_ttime(j);
  parm.qtile = parm.bss(3, j) * parm.tile_ttime(j);
  if (parm.latq(j) < 1.0e-6f) parm.latq(j) = 0.0f;
  if (parm.latno3(j) < 1.0e-6f) parm.latno3(j) = 0.0f;
  if (parm.qtile < 1.0e-6f) parm.qtile = 0.0f;
  if (pest) {
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      parm.lat_pst(k) = parm.pst_lag(k, 3, j) * parm.lat_ttime(j);
    }
  }

  // 4. the stores lose what was released
  parm.bss(1, j) -= parm.latq(j);
  parm.bss(2, j) -= parm.latno3(j);
  parm.bss(3, j) -= parm.qtile;
  if (pest) {
    for (int32_t k = 1; k <= parm.npmx; ++k) parm.pst_lag(k, 3, j) -= parm.lat_pst(k);
  }
}

}  // namespace kavo
