// The model state: extents of the arrays from the counts, zero fill, index order, the mended
// sizes (reach numbers, fixed tables, the command list), overflow and the input-error arrays.
#include "state/parm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "common/error.h"
#include "state/parm_visit.h"
#include "state/state.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::array_extents;
using test::ArrayTraits;
using test::is_array_v;

// Counts of a small basin; every count differs from the others where it can, so that an
// array dimensioned by the wrong count shows. myr is the 5 simulated years plus 2.
struct SmallCounts : test::Counts {
  SmallCounts() {
    mhru = 3, msub = 4, mch = 3, mres = 2, mhyd = 5, mlyr = 6, mnr = 3, mapp = 4;
    mcr = 2, mgr = 2, mcut = 2, mcrdb = 5, mfdb = 3, mpdb = 4, mtil = 6, mudb = 2;
    mpst = 2, mrg = 3, mrecc = 2, mrecd = 3, mrech = 2, mrecm = 2, mrecy = 3;
    mtran = 1, nauto = 2, myr = 7, mstep = 2, ncmdlines = 0;
  }
};

using test::set_counts;

void allocate_with(const SmallCounts& c) {
  set_counts(c);
  allocate_parms();
}

struct ExtentCase {
  const char* name;
  std::vector<int32_t> ext;
};

// Extents with mhru 3, msub 4, mch 3 (reach arrays 4), mres 2, mhyd 5, mlyr 6, mnr 3, mapp 4,
// mcr/mgr/mcut 2, mcrdb 5, mfdb 3, mpdb 4, mtil 6, mudb 2, mpst 2, mrg 3, mrecc 2, mrecd 3,
// mrech 2, mrecm 2, mrecy 3, nauto 2, myr 7; mstep-dependent arrays are checked separately.
const std::vector<ExtentCase> kExtents = {
    // gauge, record-flag and reach arrays
    {"ifirsthr", {99999}},  // one per record file number the configuration accepts
    {"ifirstr", {99999}},
    {"values", {8}},
    {"elevp", {3}},
    {"ifirstt", {3}},
    {"algae", {4}},
    {"ch_d", {4}},
    {"vel_chan", {4}},
    {"wurch", {12, 4}},
    {"rchdy", {42, 4}},
    {"rchaao", {42, 4}},
    {"icolr", {42}},
    {"ipdvar", {42}},
    // subbasin arrays
    {"sub_km", {4}},
    {"hqd", {73}},
    {"hqdsave", {49, 4}},
    {"sub_pst", {2, 4}},
    {"huminc", {4, 12}},
    {"sub_hhqd", {4, 24}},
    {"uh", {4, 49}},
    {"ch_k", {2, 4}},
    {"elevb", {10, 4}},
    {"pcp_stat", {12, 3, 4}},
    {"pr_w", {3, 12, 4}},
    {"fpcp_stat", {12, 3, 4}},
    {"opr_w", {3, 12, 4}},
    {"pcf", {12, 4}},
    {"submono", {18, 4}},
    {"subaao", {18, 4}},
    {"ipdvab", {18}},
    // soil layers
    {"sol_st", {6, 3}},
    {"conv_wt", {6, 3}},
    {"sol_pst", {2, 3, 6}},
    {"sol_kp", {2, 3, 6}},
    // reservoirs
    {"res_vol", {2}},
    {"starg", {12, 2}},
    {"resouta", {41, 2}},
    {"res_out", {2, 12, 7}},
    // databases
    {"idc", {5}},
    {"skoc", {4}},
    {"fminn", {3}},
    {"deptil", {6}},
    {"urbcoef", {2}},
    // management schedules
    {"phup", {3, 2, 3}},
    {"phucp", {3, 4, 3}},
    {"cpst_kg", {3, 4, 3}},
    {"igraz", {3, 2, 3}},
    {"phuho", {3, 2, 3}},
    {"imp_trig", {3, 4, 3}},
    // routing-command list and hydrograph records
    {"icodes", {5}},
    {"rnum1s", {5}},
    {"subed", {5}},
    {"recmonps", {5}},
    {"shyd", {7, 5}},
    {"varoute", {33, 5}},
    {"hhvaroute", {33, 5, 24}},
    // per-HRU arrays
    {"ipdhru", {20}},
    {"rch_dakm", {4}},
    {"sol_nly", {3}},
    {"wtab", {3}},
    {"nro", {3}},
    // multi-dimensional HRU, HRU output and pesticide arrays
    {"phi", {13, 4}},
    {"hruaao", {70, 3}},
    {"wtrmon", {40, 3}},
    {"hrupstd", {2, 4, 3}},
    {"npno", {2}},
    // point-source record tables
    {"flocnst", {2}},
    {"floyr", {3, 7}},
    {"flomon", {2, 7, 12}},
    {"srbpstmon", {2, 7, 12}},
    // fixed-size, hourly, basin-output arrays
    {"ndays", {13}},
    {"wshdaao", {112}},
    {"wpstaao", {2, 5}},
    {"wshd_aamon", {12, 8}},
    {"ivar_orig", {10}},
    {"wattemp", {4}},
    {"itelmon", {70}},  // one per calibration point number the configuration accepts
    {"variimon", {70, 16}},
    // fixed character tables at their fixed sizes
    {"title", {60}},
    {"rfile", {18}},
    {"heds", {68}},
    {"hedrsv", {41}},
    {"hydgrp", {6300}},
    {"snam", {6300}},
    {"cpnm", {250}},
    {"pname", {300}},
    {"fertnm", {100}},
    {"tillnm", {550}},
    {"urbname", {50}},
};

TEST(ParmAllocation, ExtentsFollowTheCounts) {
  allocate_with({});
  const auto ext = array_extents();
  for (const auto& c : kExtents) {
    ASSERT_TRUE(ext.count(c.name)) << c.name;
    EXPECT_EQ(ext.at(c.name), c.ext) << c.name;
  }
  EXPECT_EQ(parm.mvaro, 33);
  EXPECT_EQ(parm.mhruo, 68);
  EXPECT_EQ(parm.mrcho, 42);
  EXPECT_EQ(parm.msubo, 18);
  EXPECT_EQ(parm.mstdo, 112);
}

TEST(ParmAllocation, ComputedExtents) {
  struct Case {
    int32_t mhru, mstep, ipdhru, precipdt;
  };
  for (const Case& c : {Case{3, 2, 20, 3}, Case{3, 25, 20, 26}, Case{24, 206, 24, 207}}) {
    SmallCounts k;
    k.mhru = c.mhru;
    k.mstep = c.mstep;
    allocate_with(k);
    EXPECT_EQ(parm.ipdhru.extent(1), c.ipdhru);
    EXPECT_EQ(parm.precipdt.extent(1), c.precipdt);
    EXPECT_EQ(parm.rainsub.extent(1), c.mhru);
    EXPECT_EQ(parm.rainsub.extent(2), c.mstep);
  }
}

TEST(ParmAllocation, EveryArrayAllocatedOnceCountsOfDeclarations) {
  allocate_with({});
  int arrays = 0, allocated = 0, singles = 0;
  std::vector<std::string> missing;
  parm.for_each_variable([&](std::string_view name, auto& v) {
    if constexpr (is_array_v<decltype(v)>) {
      ++arrays;
      if (v.allocated())
        ++allocated;
      else
        missing.emplace_back(name);
    } else {
      ++singles;
    }
  });
  // 956 arrays of allocate_parms (the planting and harvest-and-kill curve-number tables
  // cnop_plt and cnop_hv, the irrigation-source lists, the calibration readers' units iopar,
  // the aquifer nitrate half-life hlife_ngw, the calibration tools' shuffle table rqq, the
  // command lines icmdline, the measured-weather readers' gauge values of the day pcpday,
  // pcpgap, pcpstep, pcphour, gauge_day and gauge_min, the reach-file names rtefile, the
  // rainfall-correction deviates pcp_dev, the soil profile's depth factors sol_dmx, sol_dlog,
  // sol_evden and sol_voldf, its percolation factors sol_prkf, imp_dist and imp_div and the land
  // day's memos swu_memo, upt_memo, ee_memo, bact_memo, oxy_memo, cov_memo and pet_memo and the
  // channel depth search's bank_memo, bank_steps, flood_memo and flood_steps included), 16 fixed
  // character tables, pstflg and 8 input-error arrays; 415 numeric scalars (counts, fixed counts,
  // the time step's line idtline and the deviates' seed pcp_dev_seed included) and 9 character
  // fields (the save command's working line savline included).
  EXPECT_EQ(arrays, 956 + 16 + 1 + 8);
  EXPECT_EQ(singles, 415 + 9);
  // pstflg belongs to the count pass, the input-error arrays to uncertainty runs.
  EXPECT_EQ(missing, (std::vector<std::string>{"pstflg", "stprain", "stptemp", "stprad", "stprhd",
                                               "stpfrt", "stppst", "stpcst", "isamp"}));
  EXPECT_EQ(allocated, arrays - 9);
}

// Allocation alone (without the resets) gives 0 in every number and blanks in every text.
TEST(ParmAllocation, ZeroFilledAndBlank) {
  set_counts({});
  parm.allocate_arrays();
  int64_t elements = 0;
  parm.for_each_variable([&](std::string_view name, auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    if constexpr (is_array_v<V>) {
      using T = typename ArrayTraits<V>::element;
      for (const T& x : v) {
        ++elements;
        if constexpr (std::is_same_v<T, std::string>) {
          ASSERT_FALSE(x.empty()) << name;
          ASSERT_EQ(x.find_first_not_of(' '), std::string::npos) << name;
        } else {
          ASSERT_EQ(x, T{}) << name;
        }
      }
    } else if constexpr (std::is_same_v<V, std::string>) {
      ASSERT_FALSE(v.empty()) << name;
      ASSERT_EQ(v.find_first_not_of(' '), std::string::npos) << name;
    }
  });
  EXPECT_GT(elements, 10000);
  EXPECT_EQ(parm.prog.size(), 80u);
  EXPECT_EQ(parm.calfile.size(), 13u);
  EXPECT_EQ(parm.snam(1).size(), 16u);
  EXPECT_EQ(parm.pname(300).size(), 17u);
  EXPECT_EQ(parm.recmonps(1).size(), 10u);
}

// First index fastest: offsets in storage of the traps among the weather and layer arrays.
TEST(ParmAllocation, ColumnMajorIndexOrder) {
  allocate_with({});
  auto offset = [](const auto& a, const float& x) { return &x - a.data(); };
  EXPECT_EQ(offset(parm.pcp_stat, parm.pcp_stat(2, 1, 1)), 1);
  EXPECT_EQ(offset(parm.pcp_stat, parm.pcp_stat(1, 2, 1)), 12);
  EXPECT_EQ(offset(parm.pcp_stat, parm.pcp_stat(1, 1, 2)), 36);
  EXPECT_EQ(offset(parm.pr_w, parm.pr_w(2, 1, 1)), 1);
  EXPECT_EQ(offset(parm.pr_w, parm.pr_w(1, 2, 1)), 3);
  EXPECT_EQ(offset(parm.pr_w, parm.pr_w(3, 12, 4)), 3 * 12 * 4 - 1);
  EXPECT_EQ(offset(parm.sol_kp, parm.sol_kp(1, 1, 1)), 0);
  EXPECT_EQ(offset(parm.res_out, parm.res_out(1, 2, 1)), 2);
  EXPECT_EQ(offset(parm.res_out, parm.res_out(1, 1, 2)), 24);
  EXPECT_EQ(offset(parm.sol_st, parm.sol_st(1, 2)), 6);
}

// The per-HRU arrays over hours, sub-daily steps and pesticide slots keep one HRU's values side
// by side, indexed in the model's order: hours and steps of HRU j at j x 24 and j x mstep,
// pesticide slot k of layer l of HRU j at slot + layer x mpst + HRU x mpst x mlyr. Their
// saved copy has the same storage, so a snapshot copies whole arrays.
TEST(ParmAllocation, PerHruArraysStoreTheHruSlowest) {
  SmallCounts c;  // mhru 3, mpst 2, mlyr 6, mstep 25
  c.mstep = 25;
  allocate_with(c);
  allocate_input_errors();
  auto offset = [](const auto& a, const float& x) { return &x - a.data(); };
  for (auto* a : {&parm.frad, &parm.hhsubp}) {
    EXPECT_EQ(offset(*a, (*a)(1, 2)), 1);
    EXPECT_EQ(offset(*a, (*a)(2, 1)), 24);
    EXPECT_EQ(offset(*a, (*a)(3, 24)), 3 * 24 - 1);
    EXPECT_EQ(a->extent(1), 3);
    EXPECT_EQ(a->extent(2), 24);
  }
  EXPECT_EQ(offset(parm.rainsub, parm.rainsub(1, 2)), 1);
  EXPECT_EQ(offset(parm.rainsub, parm.rainsub(2, 1)), 25);
  for (auto* a : {&parm.sol_pst, &parm.sol_kp, &parm.orig_solpst}) {
    EXPECT_EQ(offset(*a, (*a)(2, 1, 1)), 1);
    EXPECT_EQ(offset(*a, (*a)(1, 1, 2)), 2);
    EXPECT_EQ(offset(*a, (*a)(1, 2, 1)), 2 * 6);
    EXPECT_EQ(offset(*a, (*a)(2, 3, 6)), 2 * 6 * 3 - 1);
    EXPECT_EQ(a->extent(1), 2);
    EXPECT_EQ(a->extent(2), 3);
    EXPECT_EQ(a->extent(3), 6);
  }
  static_assert(std::is_same_v<decltype(parm.orig_solpst), decltype(parm.sol_pst)>);
  for (auto* a :
       {&parm.stprain, &parm.stptemp, &parm.stprad, &parm.stprhd, &parm.stpfrt, &parm.stppst}) {
    EXPECT_EQ(offset(*a, (*a)(1, 2)), 1);
    EXPECT_EQ(offset(*a, (*a)(2, 1)), 2);
  }
}

// Every array indexed by a reach number holds the larger of msub and mch elements in that
// dimension, whichever of the two counts is larger.
TEST(ParmAllocation, ReachArraysHoldEveryReachNumber) {
  const std::vector<const char*> reach1 = {"algae",
                                           "alpha_bnk",
                                           "alpha_bnke",
                                           "ammonian",
                                           "bankst",
                                           "bc1",
                                           "bc2",
                                           "bc3",
                                           "bc4",
                                           "ch_cov",
                                           "ch_d",
                                           "ch_di",
                                           "ch_erod",
                                           "ch_l2",
                                           "ch_li",
                                           "ch_si",
                                           "ch_wdr",
                                           "ch_wi",
                                           "chlora",
                                           "chpst_conc",
                                           "chpst_koc",
                                           "chpst_mix",
                                           "chpst_rea",
                                           "chpst_rsp",
                                           "chpst_stl",
                                           "chpst_vol",
                                           "chside",
                                           "disolvp",
                                           "drift",
                                           "flwin",
                                           "flwout",
                                           "icanal",
                                           "nitraten",
                                           "nitriten",
                                           "organicn",
                                           "organicp",
                                           "orig_sedpstconc",
                                           "rch_bactlp",
                                           "rch_bactp",
                                           "rch_cbod",
                                           "rch_dox",
                                           "rchstor",
                                           "rk1",
                                           "rk2",
                                           "rk3",
                                           "rk4",
                                           "rk5",
                                           "rk6",
                                           "rs1",
                                           "rs2",
                                           "rs3",
                                           "rs4",
                                           "rs5",
                                           "rs6",
                                           "rs7",
                                           "sedpst_act",
                                           "sedpst_bry",
                                           "sedpst_conc",
                                           "sedpst_rea",
                                           "sedst",
                                           "vel_chan",
                                           "ch_revap",
                                           "hru1",
                                           "hrutot",
                                           "sub_fr",
                                           "sub_pet",
                                           "rch_dakm",
                                           "wattemp"};
  const std::vector<const char*> reach2 = {"wurch", "rchaao", "rchdy", "rchmono", "rchyro",
                                           "ch_k",  "ch_n",   "ch_s",  "ch_w",    "phi"};
  struct Case {
    int32_t msub, mch, reaches;
  };
  for (const Case& c : {Case{4, 3, 4}, Case{2, 5, 5}, Case{3, 3, 3}}) {
    SmallCounts k;
    k.msub = c.msub;
    k.mch = c.mch;
    k.mhru = 1;  // fewer HRUs than reaches: rch_dakm and phi are not HRU arrays
    allocate_with(k);
    const auto ext = array_extents();
    for (const char* n : reach1) EXPECT_EQ(ext.at(n), std::vector<int32_t>{c.reaches}) << n;
    for (const char* n : reach2) EXPECT_EQ(ext.at(n).back(), c.reaches) << n;
    // subbasin-only arrays keep msub
    EXPECT_EQ(parm.sub_km.extent(1), c.msub);
    EXPECT_EQ(parm.pcp_stat.extent(3), c.msub);
  }
}

// Fixed character tables hold their fixed size, and more when a count needs more.
TEST(ParmAllocation, FixedTablesGrowWithTheirCounts) {
  SmallCounts k;
  k.mhru = 6301;
  k.mlyr = 2;
  k.mnr = 1;
  k.mpst = 1;
  k.mcrdb = 251;
  k.mpdb = 301;
  k.mfdb = 101;
  k.mtil = 551;
  k.mudb = 51;
  set_counts(k);
  parm.nrgage = 19;
  parm.ntgage = 20;
  parm.title(3) = "abcd";  // set by the count pass before allocation; kept
  allocate_parms();
  const auto ext = array_extents();
  const std::vector<ExtentCase> grown = {{"hydgrp", {6301}}, {"kirr", {6301}},  {"snam", {6301}},
                                         {"cpnm", {251}},    {"pname", {301}},  {"fertnm", {101}},
                                         {"tillnm", {551}},  {"urbname", {51}}, {"rfile", {19}},
                                         {"tfile", {20}},    {"title", {60}}};
  for (const auto& c : grown) EXPECT_EQ(ext.at(c.name), c.ext) << c.name;
  EXPECT_EQ(parm.snam(6301), std::string(16, ' '));
  EXPECT_EQ(parm.pname(301), std::string(17, ' '));
}

// The command list holds an entry per command line even when lines reuse their slots; the
// slot-indexed arrays keep mhyd.
TEST(ParmAllocation, CommandListHoldsEveryCommandLine) {
  struct Case {
    int32_t mhyd, ncmdlines, list;
  };
  for (const Case& c : {Case{5, 9, 10}, Case{5, 2, 5}, Case{5, 4, 5}}) {
    SmallCounts k;
    k.mhyd = c.mhyd;
    k.ncmdlines = c.ncmdlines;
    allocate_with(k);
    for (const auto* a :
         {&parm.icodes, &parm.ihouts, &parm.inum1s, &parm.inum2s, &parm.inum3s, &parm.inum4s})
      EXPECT_EQ(a->extent(1), c.list);
    EXPECT_EQ(parm.rnum1s.extent(1), c.list);
    EXPECT_EQ(parm.subed.extent(1), c.mhyd);
    EXPECT_EQ(parm.varoute.extent(2), c.mhyd);
    EXPECT_EQ(parm.hyd_dakm.extent(1), c.mhyd);
  }
}

// A heat-unit fraction of 0.5 and an amount of 2.5 kg/ha are kept, not cut to 0 and 2.
TEST(ParmAllocation, ContinuousPesticideScheduleIsReal) {
  static_assert(std::is_same_v<decltype(parm.phucp)::value_type, float>);
  static_assert(std::is_same_v<decltype(parm.cpst_kg)::value_type, float>);
  allocate_with({});
  parm.phucp(1, 1, 1) = 0.5f;
  parm.cpst_kg(1, 1, 1) = 2.5f;
  EXPECT_EQ(parm.phucp(1, 1, 1), 0.5f);
  EXPECT_EQ(parm.cpst_kg(1, 1, 1), 2.5f);
}

TEST(ParmAllocation, CountsBelowZeroGiveEmptyArrays) {
  SmallCounts k;
  k.mhru = -4;
  k.nauto = 0;
  k.mstep = -3;
  allocate_with(k);
  EXPECT_EQ(parm.sol_st.extent(2), 0);
  EXPECT_TRUE(parm.sol_st.empty());
  EXPECT_EQ(parm.itelmon.extent(1), 70);  // indexed by point number, not by command count
  EXPECT_EQ(parm.variimon.extent(1), 70);
  EXPECT_EQ(parm.variimon.extent(2), 16);
  EXPECT_EQ(parm.ipdhru.extent(1), 20);
  EXPECT_EQ(parm.precipdt.extent(1), 0);
  EXPECT_EQ(parm.hydgrp.extent(1), 6300);
}

// A count whose byte size overflows stops with one clear message before any memory is
// requested; the state stays unallocated.
TEST(ParmAllocation, SizeOverflowIsFatalBeforeAnyAllocation) {
  struct Case {
    int32_t mhru, mlyr, mpst;
    const char* message;
  };
  // One array beyond every byte count; one whose element count alone overflows 64 bits;
  // arrays that each fit while their sum does not.
  for (const Case& c :
       {Case{2000000000, 2000000000, 2,
             "array conv_wt (2000000000 x 2000000000 elements) overflows"},
        Case{2147483647, 6, 2147483647, "array orig_solpst (2147483647 x 2147483647 x 6 elements)"},
        Case{2147483647, 268435456, 1, "the model state overflows at array "}}) {
    SmallCounts k;
    k.mhru = c.mhru;
    k.mlyr = c.mlyr;
    k.mpst = c.mpst;
    set_counts(k);
    try {
      allocate_parms();
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const InputError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      EXPECT_NE(what.find("the counts of the input are too large"), std::string::npos) << what;
    }
    EXPECT_FALSE(parm.arrays_allocated);
    EXPECT_FALSE(parm.ifirsthr.allocated());
    EXPECT_FALSE(parm.sol_st.allocated());
  }
}

TEST(ParmAllocation, SecondAllocationIsFatal) {
  allocate_with({});
  EXPECT_THROW(allocate_parms(), InputError);
}

TEST(ParmAllocation, InputErrorArrays) {
  allocate_with({});
  EXPECT_FALSE(parm.stprain.allocated());
  allocate_input_errors();
  for (const auto* a :
       {&parm.stprain, &parm.stptemp, &parm.stprad, &parm.stprhd, &parm.stpfrt, &parm.stppst}) {
    EXPECT_EQ(a->extent(1), 3);
    EXPECT_EQ(a->extent(2), 2);
    for (float x : *a) EXPECT_EQ(x, 0.0f);
  }
  EXPECT_EQ(parm.stpcst.extent(1), 2);
  EXPECT_EQ(parm.stpcst.extent(2), 18);
  EXPECT_EQ(parm.stpcst.extent(3), 2);
  EXPECT_EQ(parm.isamp.extent(1), 7);
  for (int32_t x : parm.isamp) EXPECT_EQ(x, 0);
}

}  // namespace
}  // namespace kavo
