// Fertiliser applications: one scheduled operation (fert), automatic nitrogen fertilisation on
// plant nitrogen stress (anfert) and continuous fertilisation periods (confert). Each splits the
// mass into nitrate, ammonium, organic N, mineral P and organic P by the fertiliser's fractions,
// adds its bacteria and the day's and the watershed's application sums.
#include <algorithm>

#include "land/management.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Mineral part of a x share [kg/ha] of fertiliser f into layer l of HRU j, with mineral P
// fraction mp: nitrate, ammonium and labile P.
void mineral_split(int32_t f, float share, float a, float mp, int32_t l, int32_t j) {
  parm.sol_no3(l, j) += share * a * parm.fminn(f) * (1.0f - parm.fnh3n(f));
  parm.sol_nh3(l, j) += share * a * parm.fminn(f) * parm.fnh3n(f);
  parm.sol_solp(l, j) += share * a * mp;
}

// Organic part of a x share [kg/ha] of fertiliser f into layer l of HRU j: half of the organic
// N to the fresh pool and half to the active humic pool, organic P likewise.
void organic_halves(int32_t f, float share, float a, int32_t l, int32_t j) {
  parm.sol_fon(l, j) += share * 0.5f * a * parm.forgn(f);
  parm.sol_aorgn(l, j) += share * 0.5f * a * parm.forgn(f);
  parm.sol_fop(l, j) += share * 0.5f * a * parm.forgp(f);
  parm.sol_orgp(l, j) += share * 0.5f * a * parm.forgp(f);
}

}  // namespace

void manure_bacteria(int32_t f, float a, int32_t j) {
  // -- persistent and less persistent bacteria applied [count/ha]
  const float bp = 100.0f * parm.bactpdb(f) * parm.bact_swf * a / 1000.0f;
  const float blp = 100.0f * parm.bactlpdb(f) * parm.bact_swf * a / 1000.0f;
  const float g = foliage_share(parm.laiday(j));
  const float k = parm.bactkddb(f);
  parm.bactp_plt(j) += g * bp;
  parm.bactlp_plt(j) += g * blp;
  // -- the soil's bacteria, old and new, partitioned between solution and sorbed forms
  parm.bactpq(j) = (parm.bactpq(j) + (1.0f - g) * bp) * k;
  parm.bactps(j) = (parm.bactps(j) + (1.0f - g) * bp) * (1.0f - k);
  parm.bactlpq(j) = (parm.bactlpq(j) + (1.0f - g) * blp) * k;
  parm.bactlps(j) = (parm.bactlps(j) + (1.0f - g) * blp) * (1.0f - k);
}

void fertiliser_sums(int32_t f, float a, int32_t j) {
  if (parm.curyr <= parm.nyskip) return;
  const float w = parm.hru_dafr(j);
  parm.wshd_ftotn += a * (parm.fminn(f) + parm.forgn(f)) * w;
  parm.wshd_fno3 += a * parm.fminn(f) * (1.0f - parm.fnh3n(f)) * w;
  parm.wshd_fnh3 += a * parm.fminn(f) * parm.fnh3n(f) * w;
  parm.wshd_fminp += a * parm.fminp(f) * w;
  parm.wshd_ftotp += a * (parm.fminp(f) + parm.forgp(f)) * w;
  parm.wshd_forgn += a * parm.forgn(f) * w;
  parm.wshd_forgp += a * parm.forgp(f) * w;
}

// Scheduled fertiliser application of the current fertiliser slot of HRU ihru: the share
// frt_surface into the top layer, the rest into the layer below.
void fert() {
  const int32_t j = parm.ihru;
  const int32_t y = parm.nro(j);
  const int32_t s = parm.nfert(j);

  // -- 1. fertiliser, amount [kg/ha] and surface share
  const int32_t f = parm.ifrttyp(y, s, j);
  const float a = parm.frt_kg(y, s, j);
  const float x = parm.frt_surface(y, s, j);

  // -- 2. the two layers
  for (int32_t l = 1; l <= 2; ++l) {
    const float share = l == 1 ? x : 1.0f - x;
    mineral_split(f, share, a, parm.fminp(f), l, j);
    organic_halves(f, share, a, l, j);
  }

  // -- 3. bacteria
  manure_bacteria(f, a, j);

  // -- 4. the day's sums [kg/ha]
  parm.fertn += a * (parm.fminn(f) + parm.forgn(f));
  parm.fertp += a * (parm.fminp(f) + parm.forgp(f));

  // -- 5. watershed sums, 6. next fertiliser slot
  fertiliser_sums(f, a, j);
  parm.nfert(j) += 1;
}

// Automatic nitrogen fertilisation of HRU ihru under nitrogen stress: mineral N towards the N
// the expected yield removes, within the limits per application and per year.
void anfert() {
  const int32_t j = parm.ihru;

  // -- 1. only under nitrogen stress
  if (!(parm.auto_nstrs(j) > parm.strsn(j))) return;

  // -- 2. mineral N of the soil profile [kg N/ha]
  float n = 0.0f;
  for (int32_t l = 1; l <= parm.sol_nly(j); ++l) n += parm.sol_no3(l, j) + parm.sol_nh3(l, j);

  // -- 3. target of the application [kg N/ha]
  const float tnylda = parm.tnylda(parm.nro(j), parm.icr(j), j);
  float t = std::max(0.0f, std::min(parm.auto_napp(j), tnylda - parm.plantn(j) - n));

  // -- 4. the year's limit
  if (parm.anano3(j) + t >= parm.auto_nyr(j)) {
    t = std::max(0.0f, parm.auto_nyr(j) - parm.anano3(j));
    parm.anano3(j) = parm.auto_nyr(j);
  } else {
    parm.anano3(j) += t;
  }

  // -- 5. nothing left to apply
  if (t <= 1.0e-6f) return;

  // -- 6. fertiliser mass [kg/ha]
  const int32_t f = parm.iafrttyp(j);
  const float a = parm.fminn(f) > 1.0e-4f ? t / parm.fminn(f) : 0.0f;

  // -- 7. bacteria, to the soil only
  const float k = parm.bactkddb(f);
  parm.bactpq(j) += k * parm.bactpdb(f) * a;
  parm.bactlpq(j) += k * parm.bactlpdb(f) * a;
  parm.bactps(j) += (1.0f - k) * parm.bactpdb(f) * a;
  parm.bactlps(j) += (1.0f - k) * parm.bactlpdb(f) * a;

  // -- 8. mineral P rate: under phosphorus stress one seventh of the mineral N rate
  const float mp = parm.strsp(j) <= 0.75f ? parm.fminn(f) / 7.0f : parm.fminp(f);

  // -- 9. the share afrt_surface into the top layer, the rest into the layer below
  const float x = parm.afrt_surface(j);
  for (int32_t l = 1; l <= 2; ++l) {
    const float share = l == 1 ? x : 1.0f - x;
    mineral_split(f, share, a, mp, l, j);
    organic_halves(f, share, a, l, j);
  }

  // -- 10. the day's sums [kg/ha]
  parm.auton += a * (parm.fminn(f) + parm.forgn(f));
  parm.autop += a * (mp + parm.forgp(f));

  // -- 11. watershed sums, with the mineral P rate applied
  if (parm.curyr > parm.nyskip) {
    const float w = parm.hru_dafr(j);
    parm.wshd_ftotn += a * (parm.fminn(f) + parm.forgn(f)) * w;
    parm.wshd_fno3 += a * parm.fminn(f) * (1.0f - parm.fnh3n(f)) * w;
    parm.wshd_fnh3 += a * parm.fminn(f) * parm.fnh3n(f) * w;
    parm.wshd_fminp += a * mp * w;
    parm.wshd_forgn += a * parm.forgn(f) * w;
    parm.wshd_forgp += a * parm.forgp(f) * w;
    parm.wshd_ftotp += a * (mp + parm.forgp(f)) * w;
  }
}

// Continuous fertilisation of HRU ihru: cfrt_kg into the top layer every ifrt_freq days over
// fert_days days.
void confert() {
  const int32_t j = parm.ihru;
  const int32_t y = parm.nro(j);
  const int32_t s = parm.ncf(j);
  if (s > parm.icfert.extent(2)) return;  // past the last continuous-fertiliser slot

  const PeriodCounters c{parm.icfrt(j), parm.ndcfrt(j), &parm.iday_fert(j), parm.ncf(j)};
  // -- 1. start, or the next day of the running period
  const int32_t n = period_day(c,
                               {.start = parm.icfert,
                                .trigger = parm.phucf,
                                .length = parm.fert_days,
                                .freq = &parm.ifrt_freq,
                                .y = y,
                                .s = s},
                               j);
  if (n == 0) return;

  // -- 2. application day: all into the top layer, the organic N and P to the fresh pools
  if (period_application_due(c, parm.ifrt_freq(y, s, j))) {
    const int32_t f = parm.cfrt_id(y, s, j);
    const float a = parm.cfrt_kg(y, s, j);
    if (a > 0.0f) {
      mineral_split(f, 1.0f, a, parm.fminp(f), 1, j);
      parm.sol_fon(1, j) += a * parm.forgn(f);
      parm.sol_fop(1, j) += a * parm.forgp(f);
      manure_bacteria(f, a, j);
    }
    parm.cfertn += a * (parm.fminn(f) + parm.forgn(f));
    parm.cfertp += a * (parm.fminp(f) + parm.forgp(f));
    fertiliser_sums(f, a, j);
  }

  // -- 3. end of the period
  period_close(c, n, parm.fert_days(y, s, j));
}

}  // namespace kavo
