// Snapshot and rewind of the model state: every saved variable back to its snapshot value, the
// values the rewind sets, the recomputed curve numbers, channel coefficients and seeds, the
// state carried over by design, and the reaches restored by their own numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "helpers/helpers.h"
#include "input/input.h"
#include "scenario/scenario.h"
#include "scenario/snapshot.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// Every element of each array set to v.
template <class... A>
void fill_all(float v, A&... a) {
  (a.fill(static_cast<typename A::value_type>(v)), ...);
}

// Every element of each array equals v.
template <class... A>
void expect_all(float v, const A&... a) {
  auto one = [v](const auto& arr) {
    using T = typename std::decay_t<decltype(arr)>::value_type;
    return std::all_of(arr.begin(), arr.end(), [v](T x) { return x == static_cast<T>(v); });
  };
  int n = 0;
  auto check = [&](const auto& arr) {
    ++n;
    EXPECT_TRUE(one(arr)) << "array " << n << " of the list is not all " << v;
  };
  (check(a), ...);
}

// Every element of the array a distinct value: start + its storage position.
template <class A>
void fill_pattern(A& a, float start) {
  using T = typename A::value_type;
  float v = start;
  for (T& x : a) {
    x = static_cast<T>(v);
    v += 1.0f;
  }
}

class Rewind : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhru = 3;
    c.msub = 4;
    c.mch = 4;
    c.mres = 2;
    c.mhyd = 5;
    c.mlyr = 4;
    c.mpst = 3;
    c.mnr = 3;
    c.mcr = 2;
    c.mrecd = 2;
    c.mrech = 2;
    c.mrg = 2;
    test::fresh_parm(c);

    // -- three HRUs with soil water sums for the curve-number curve
    parm.nhru = 3;
    for (int32_t j = 1; j <= 3; ++j) {
      parm.sol_sumfc(j) = 100.0f + 10.0f * j;
      parm.sol_sumul(j) = 200.0f + 10.0f * j;
      parm.cn2(j) = 60.0f + 5.0f * j;
    }

    // -- one route command, on reach 3 (reach numbers are subbasin numbers: 1 and 2 are none)
    parm.icodes(1) = 1;
    parm.inum1s(1) = 3;
    parm.icodes(2) = 2;
    parm.ihouts(2) = 2;
    parm.inum1s(2) = 3;
    parm.inum2s(2) = 1;
    parm.icodes(3) = 0;
    parm.nrch = 1;
    parm.ch_di(3) = 1.5f;
    parm.ch_si(3) = 0.002f;
    parm.ch_wi(3) = 12.0f;
    parm.ch_n(2, 3) = 0.04f;
    parm.ch_l2(3) = 5.0f;
    parm.ch_s(1, 3) = 0.01f;  // tributary slope, not the rewind's
    parm.ch_w(1, 3) = 2.0f;

    // -- the start state of the first run
    parm.iyr = 2001;
    parm.pcpsim = 1;
    parm.tmpsim = 2;
    parm.rhsim = 1;
    parm.slrsim = 2;
    parm.wndsim = 1;
    parm.igen = 3;
    parm.wshd_sw = 123.5f;
    parm.wshd_pndv = 4.0e4f;
    parm.wshd_resv = 5.0e6f;
    parm.wshd_ressed = 7.5f;
    float start = 1.0f;
    for_each_snapshot_pair([&start](auto& copy, auto& var, const char*) {
      (void)copy;
      fill_pattern(var, start);
      start += 1000.0f;
    });
    parm.ch_d(3) = parm.ch_di(3);
    parm.ch_s(2, 3) = parm.ch_si(3);
    parm.ch_w(2, 3) = parm.ch_wi(3);
    ttcoef(3);
    for (int32_t j = 1; j <= 3; ++j) curno(parm.cn2(j), j);
    gcycl();
  }

  // What the previous run leaves: every store, counter, sum and flag changed.
  static void run_changes_everything() {
    for_each_snapshot_pair([](auto&, auto& var, const char*) { fill_all(-7.0f, var); });
    parm.iyr = 2004;
    parm.pcpsim = parm.tmpsim = parm.rhsim = parm.slrsim = parm.wndsim = 2;
    parm.igen = 5;
    parm.wshd_sw = parm.wshd_pndv = parm.wshd_resv = parm.wshd_ressed = -1.0f;
    parm.dtot = 1096.0f;
    parm.immo = 36;
    parm.ffcst = 1;
    parm.fcstcnt = 270;
    parm.iskip = 1;
    parm.ifirsth = parm.ifirstpet = parm.ifirsts = parm.ifirstw = 0;
    for (float* v : {&parm.basno3f, &parm.wshd_dnit, &parm.wshd_yldp, &parm.sbactrop, &parm.spadyo,
                     &parm.sno3up})
      *v = 9.0f;
    fill_all(9.0f, parm.hruyro, parm.hruaao, parm.subyro, parm.subaao, parm.rchyro, parm.rchaao,
             parm.resouty, parm.resouta, parm.wtryr, parm.wtraa, parm.hrupstm, parm.hrupsty,
             parm.hrupsta, parm.wpstmono, parm.wpstyro, parm.wpstaao, parm.wshd_pstdg,
             parm.wshdmono, parm.wshdyro, parm.wshdaao, parm.wshd_aamon, parm.resdata, parm.aairr,
             parm.fcstaao, parm.ndmo);
    fill_all(0.0f, parm.ifirstpcp, parm.ifirstt, parm.ifirsthr, parm.ifirstr, parm.npcp);
    fill_all(9.0f, parm.wgnold, parm.snotmp, parm.snotmpeb, parm.tmp_hi, parm.tmp_lo, parm.tmpavp,
             parm.cht, parm.canstor, parm.pltfr_n, parm.pltfr_p, parm.plantn, parm.plantp,
             parm.bio_hv, parm.bio_aahv, parm.tnyld, parm.yldkg, parm.yldn, parm.hvstiadj,
             parm.laimxfr, parm.olai, parm.rwt, parm.plt_et, parm.plt_pet);
    fill_all(3.0f, parm.icr, parm.ncut, parm.ntil, parm.nro, parm.icfrt, parm.iday_fert,
             parm.ndcfrt, parm.igrz, parm.ndeat, parm.idorm, parm.irn, parm.ncrops);
    fill_all(9.0f, parm.sol_nh3, parm.bss, parm.pst_lag, parm.surf_bs, parm.newrti, parm.bactlp_plt,
             parm.bactp_plt, parm.bactlpq, parm.bactlps, parm.bactpq, parm.bactps, parm.wshd_pstap,
             parm.rchrg, parm.swtrg, parm.cklsp, parm.ovrlnd, parm.twash, parm.zdb, parm.aird,
             parm.gw_q, parm.shallirr, parm.deepirr, parm.potflwi, parm.potsedi, parm.pnd_chla,
             parm.pnd_no3g, parm.pnd_no3s, parm.pnd_chlc, parm.pnd_psed, parm.pnd_solpg,
             parm.wet_chla, parm.wet_no3g, parm.wet_no3s, parm.wet_chlc, parm.wet_psed,
             parm.wet_solpg);
    fill_all(9.0f, parm.rchstor, parm.bankst, parm.shyd, parm.flwin, parm.flwout, parm.chpst_conc,
             parm.ammonian, parm.chlora, parm.disolvp, parm.nitraten, parm.nitriten, parm.organicn,
             parm.organicp, parm.sedst, parm.algae, parm.rch_cbod, parm.rch_dox, parm.wattemp,
             parm.varoute, parm.hhvaroute, parm.res_chla, parm.res_seci, parm.rnd2, parm.rnd3,
             parm.rnd8, parm.rnd9, parm.rndseed);
    // curve numbers changed by operations, channel downcut and widened
    fill_all(50.0f, parm.cn1, parm.cn3, parm.smx, parm.wrt, parm.sci);
    parm.ch_d(3) = 2.5f;
    parm.ch_s(2, 3) = 0.001f;
    parm.ch_w(2, 3) = 20.0f;
    fill_all(77.0f, parm.phi, parm.chside);
    // state carried into the next run by design
    fill_all(9.0f, parm.shallst_n, parm.rchrg_n, parm.gwht, parm.curyr_mat, parm.rch_bactp,
             parm.rch_bactlp, parm.icpst, parm.ndcpst, parm.iday_pest, parm.lkpst_mass,
             parm.lkspst_mass, parm.hqdsave);
  }
};

// The snapshot copies the scalars into their slots and every element of every saved array,
// beyond the layers, HRUs and reservoirs in use too, in the model's index order.
TEST_F(Rewind, SnapshotCopiesEveryElement) {
  storeinitial();
  const int32_t ivar[] = {2001, 1, 2, 1, 2, 1, 0, 0, 0, 0};
  for (int32_t k = 1; k <= 10; ++k) EXPECT_EQ(parm.ivar_orig(k), ivar[k - 1]) << k;
  const float rvar[] = {123.5f, 4.0e4f, 5.0e6f, 7.5f, 0, 0, 0, 0, 0, 0};
  for (int32_t k = 1; k <= 10; ++k) EXPECT_EQ(parm.rvar_orig(k), rvar[k - 1]) << k;
  EXPECT_EQ(parm.ogen, 3);
  int pairs = 0;
  for_each_snapshot_pair([&pairs](const auto& copy, const auto& var, const char* name) {
    ++pairs;
    EXPECT_GT(var.size(), 0) << name;
    EXPECT_TRUE(std::equal(var.begin(), var.end(), copy.begin(), copy.end())) << name;
  });
  EXPECT_EQ(pairs, 60);
  // pesticide slot 2 of HRU 3 in layer 4 (stored HRU-slowest), and the last layer of HRU 3
  EXPECT_EQ(parm.orig_solpst(2, 3, 4), parm.sol_pst(2, 3, 4));
  EXPECT_EQ(parm.orig_solst(4, 3), parm.sol_st(4, 3));
  EXPECT_EQ(parm.orig_phu(3, 2, 3), parm.phu_plt(3, 2, 3));
}

// After a run that changed everything, the rewind brings back the start state: the saved
// arrays and scalars, the plain start values of steps 1 to 16, the curve numbers and seeds
// that follow from the input, and the channel of the route command's reach.
TEST_F(Rewind, RestoresTheStartOfTheFirstRun) {
  // -- expected values computed from the start state
  const Array<float, 1> cn1 = parm.cn1, cn3 = parm.cn3, smx = parm.smx, sci = parm.sci;
  const Array<float, 2> wrt = parm.wrt;
  const Array<int32_t, 2> seeds = parm.rndseed;
  const Array<int32_t, 1> idg = parm.idg;
  const Array<float, 1> rnd2 = parm.rnd2, rnd3 = parm.rnd3, rnd8 = parm.rnd8, rnd9 = parm.rnd9;
  std::vector<float> phi3;
  for (int32_t r = 1; r <= 13; ++r) phi3.push_back(parm.phi(r, 3));
  const float chside3 = parm.chside(3);
  std::vector<std::vector<float>> start;
  for_each_snapshot_pair([&start](const auto&, const auto& var, const char*) {
    start.emplace_back(var.begin(), var.end());
  });

  storeinitial();
  run_changes_everything();
  rewind_init();

  // -- saved arrays back, bit for bit, and the snapshot itself unchanged
  size_t n = 0;
  for_each_snapshot_pair([&](const auto& copy, const auto& var, const char* name) {
    const std::vector<float> now(var.begin(), var.end());
    EXPECT_EQ(now, start[n]) << name;
    EXPECT_TRUE(std::equal(var.begin(), var.end(), copy.begin(), copy.end())) << name;
    ++n;
  });

  // -- scalars and counters
  EXPECT_EQ(parm.iyr, 2001);
  EXPECT_EQ(parm.pcpsim, 1);
  EXPECT_EQ(parm.tmpsim, 2);
  EXPECT_EQ(parm.rhsim, 1);
  EXPECT_EQ(parm.slrsim, 2);
  EXPECT_EQ(parm.wndsim, 1);
  EXPECT_EQ(parm.igen, 3);
  EXPECT_EQ(parm.wshd_sw, 123.5f);
  EXPECT_EQ(parm.wshd_pndv, 4.0e4f);
  EXPECT_EQ(parm.wshd_resv, 5.0e6f);
  EXPECT_EQ(parm.wshd_ressed, 7.5f);
  EXPECT_EQ(parm.dtot, 0.0f);
  EXPECT_EQ(parm.immo, 0);
  EXPECT_EQ(parm.ffcst, 0);
  EXPECT_EQ(parm.fcstcnt, 0);
  EXPECT_EQ(parm.iskip, 0);
  for (float v :
       {parm.basno3f, parm.wshd_dnit, parm.wshd_yldp, parm.sbactrop, parm.spadyo, parm.sno3up})
    EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(parm.ifirsth + parm.ifirstpet + parm.ifirsts + parm.ifirstw, 4);

  // -- plain start values
  expect_all(0.0f, parm.hruyro, parm.hruaao, parm.subyro, parm.subaao, parm.rchyro, parm.rchaao,
             parm.resouty, parm.resouta, parm.wtryr, parm.wtraa, parm.hrupstm, parm.hrupsty,
             parm.hrupsta, parm.wpstmono, parm.wpstyro, parm.wpstaao, parm.wshd_pstdg,
             parm.wshdmono, parm.wshdyro, parm.wshdaao, parm.wshd_aamon, parm.resdata, parm.aairr,
             parm.fcstaao, parm.ndmo);
  expect_all(1.0f, parm.ifirstpcp, parm.ifirstt, parm.ifirsthr, parm.ifirstr, parm.npcp, parm.icr,
             parm.ncut, parm.ntil, parm.nro);
  expect_all(0.0f, parm.wgnold, parm.snotmp, parm.snotmpeb, parm.tmp_hi, parm.tmp_lo, parm.tmpavp,
             parm.cht, parm.canstor, parm.pltfr_n, parm.pltfr_p, parm.plantn, parm.plantp,
             parm.bio_hv, parm.bio_aahv, parm.tnyld, parm.yldkg, parm.yldn, parm.hvstiadj,
             parm.laimxfr, parm.olai, parm.rwt, parm.plt_et, parm.plt_pet);
  expect_all(0.0f, parm.icfrt, parm.iday_fert, parm.ndcfrt, parm.igrz, parm.ndeat, parm.idorm,
             parm.irn, parm.ncrops);
  expect_all(0.0f, parm.sol_nh3, parm.bss, parm.pst_lag, parm.surf_bs, parm.newrti, parm.bactlp_plt,
             parm.bactp_plt, parm.bactlpq, parm.bactlps, parm.bactpq, parm.bactps, parm.wshd_pstap,
             parm.rchrg, parm.swtrg, parm.cklsp, parm.ovrlnd, parm.twash, parm.zdb, parm.aird,
             parm.gw_q, parm.shallirr, parm.deepirr, parm.potflwi, parm.potsedi, parm.pnd_chla,
             parm.pnd_no3g, parm.pnd_no3s, parm.pnd_chlc, parm.pnd_psed, parm.pnd_solpg,
             parm.wet_chla, parm.wet_no3g, parm.wet_no3s, parm.wet_chlc, parm.wet_psed,
             parm.wet_solpg);
  expect_all(0.0f, parm.rchstor, parm.bankst, parm.shyd, parm.flwin, parm.flwout, parm.chpst_conc,
             parm.ammonian, parm.chlora, parm.disolvp, parm.nitraten, parm.nitriten, parm.organicn,
             parm.organicp, parm.sedst, parm.algae, parm.rch_cbod, parm.rch_dox, parm.wattemp,
             parm.varoute, parm.hhvaroute, parm.res_chla, parm.res_seci);

  // -- curve numbers from cn2, sci = 0.9 smx; seeds and first deviates from igen
  for (int32_t j = 1; j <= 3; ++j) {
    EXPECT_EQ(parm.cn1(j), cn1(j)) << j;
    EXPECT_EQ(parm.cn3(j), cn3(j)) << j;
    EXPECT_EQ(parm.smx(j), smx(j)) << j;
    EXPECT_EQ(parm.sci(j), sci(j)) << j;
    EXPECT_EQ(parm.sci(j), 0.9f * parm.smx(j)) << j;
    EXPECT_EQ(parm.wrt(1, j), wrt(1, j)) << j;
    EXPECT_EQ(parm.wrt(2, j), wrt(2, j)) << j;
    EXPECT_EQ(parm.rnd2(j), rnd2(j)) << j;
    EXPECT_EQ(parm.rnd3(j), rnd3(j)) << j;
    EXPECT_EQ(parm.rnd8(j), rnd8(j)) << j;
    EXPECT_EQ(parm.rnd9(j), rnd9(j)) << j;
  }
  EXPECT_TRUE(std::equal(seeds.begin(), seeds.end(), parm.rndseed.begin()));
  EXPECT_TRUE(std::equal(idg.begin(), idg.end(), parm.idg.begin()));

  // -- reach 3 back to its input geometry and coefficients; its tributary row untouched
  EXPECT_EQ(parm.ch_d(3), 1.5f);
  EXPECT_EQ(parm.ch_s(2, 3), 0.002f);
  EXPECT_EQ(parm.ch_w(2, 3), 12.0f);
  EXPECT_EQ(parm.ch_s(1, 3), 0.01f);
  EXPECT_EQ(parm.ch_w(1, 3), 2.0f);
  for (int32_t r = 1; r <= 13; ++r) EXPECT_EQ(parm.phi(r, 3), phi3[r - 1]) << "row " << r;
  EXPECT_EQ(parm.chside(3), chside3);
  // numbers 1 and 2 are no reach: counting 1..nrch would have given reach 1 coefficients of a
  // channel without roughness or length
  EXPECT_EQ(parm.phi(5, 1), 77.0f);
  EXPECT_EQ(parm.chside(1), 77.0f);

  // -- carried over into the next run by design
  expect_all(9.0f, parm.shallst_n, parm.rchrg_n, parm.gwht, parm.curyr_mat, parm.rch_bactp,
             parm.rch_bactlp, parm.icpst, parm.ndcpst, parm.iday_pest, parm.lkpst_mass,
             parm.lkspst_mass, parm.hqdsave);
}

// Forecast cycles: every cycle's rewind gives the same cycling code and seeds, so the next
// forecast start (igen + iscen) draws its own sequence from the same start.
TEST_F(Rewind, EachCycleStartsFromTheSavedCyclingCode) {
  const Array<int32_t, 2> seeds = parm.rndseed;
  storeinitial();
  for (int cycle = 2; cycle <= 3; ++cycle) {
    parm.igen += cycle;  // the forecast start of the run just ended
    gcycl();
    rewind_init();
    EXPECT_EQ(parm.igen, parm.ogen);
    EXPECT_TRUE(std::equal(seeds.begin(), seeds.end(), parm.rndseed.begin())) << cycle;
  }
}

}  // namespace
}  // namespace kavo
