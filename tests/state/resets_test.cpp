// The four reset routines: which variables each sets, to what, over the allocated extents, and
// that every other variable keeps its value.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "state/parm.h"
#include "state/parm_visit.h"
#include "state/state.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::ArrayTraits;
using test::is_array_v;

// The start values of the four routines, variable by variable.
// zero0: set to 0
const std::vector<const char*> kZero0Zero = {
    "fcstcnt",     "ffcst",       "ddrain_bsn", "depimp_bsn",   "gdrain_bsn", "tb_adj",
    "tdrain_bsn",  "ammonian",    "bc1",        "bc2",          "bc3",        "bc4",
    "ch_cov",      "ch_d",        "ch_di",      "ch_erod",      "ch_li",      "ch_si",
    "ch_wdr",      "ch_wi",       "chlora",     "chpst_conc",   "chpst_koc",  "chpst_mix",
    "chpst_rea",   "chpst_rsp",   "chpst_stl",  "chpst_vol",    "chside",     "disolvp",
    "ipdvar",      "nitraten",    "nitriten",   "organicn",     "organicp",   "rch_cbod",
    "rch_dox",     "amp_r",       "ch_k",       "ch_n",         "ch_s",       "ch_w",
    "co2",         "daylmn",      "dewpt",      "elevb",        "elevb_fr",   "fcst_reg",
    "fpcp_stat",   "fpr_w",       "ftmpmn",     "ftmpmx",       "ftmpstdmn",  "ftmpstdmx",
    "hqd",         "hqdsave",     "huminc",     "ipdvab",       "irgage",     "itb",
    "itgage",      "latcos",      "latsin",     "sub_elev",     "sub_lat",    "sub_latno3",
    "sub_latq",    "subfr_nowtr", "subgis",     "uh",           "conv_wt",    "sol_clay",
    "evrsv",       "alai_min",    "ap_ef",      "bactkddb",     "bactlpdb",   "bactpdb",
    "bio_e",       "bio_leaf",    "bio_n1",     "bio_n2",       "bio_p1",     "bio_p2",
    "blai",        "chtmx",       "cnyld",      "cpyld",        "curbden",    "cvm",
    "decay_f",     "decay_s",     "deptil",     "dirtmx",       "dlai",       "effmix",
    "fimp",        "fminn",       "fminp",      "fnh3n",        "forgn",      "forgp",
    "gsi",         "hlife_f",     "hlife_s",    "hvsti",        "idc",        "leaf1",
    "leaf2",       "nope",        "pltnfr",     "pltpfr",       "auto_wstr",  "bio_eat",
    "bio_hv",      "bio_init",    "bio_targ",   "bio_trmp",     "cfrt_id",    "cfrt_kg",
    "cnop",        "fert_days",   "frt_kg",     "frt_surface",  "grz_days",   "hi_ovr",
    "hi_targ",     "iafer",       "iairr",      "icfert",       "icpest",     "idplt",
    "idtill",      "ifert",       "ifrt_freq",  "ifrttyp",      "igraz",      "ihv",
    "ihvo",        "iir",         "ikill",      "iop",          "ipest",      "iplant",
    "irr_amt",     "irr_salt",    "isweep",     "lai_init",     "manure_id",  "ncrops",
    "wstrs_id",    "hyd_dakm",    "icodes",     "ihouts",       "inum1s",     "inum2s",
    "inum3s",      "inum4s",      "subed",      "afrt_surface", "aird",       "alpha_bf",
    "alpha_bfe",   "auto_eff",    "auto_napp",  "auto_nyr",     "bactlp_plt", "bactp_plt",
    "bio_min",     "bio_ms",      "brt",        "canmx",        "canstor",    "cn1",
    "cn2",         "cn3",         "curyr_mat",  "ddrain",       "deepirr",    "deepst",
    "delay",       "dep_imp",     "divmax",     "dormhr",       "driftco",    "epco",
    "esco",        "evpnd",       "evpot",      "evwet",        "ffc",        "filterw",
    "fld_fr",      "flowmin",     "gdrain",     "gw_delaye",    "gw_q",       "gw_revap",
    "gw_spyld",    "gwht",        "gwqmn",      "hru_dafr",     "hru_fr",     "hru_ha",
    "hru_km",      "hrugis",      "hrupest",    "iafrttyp",     "icfrt",      "icpst",
    "iday_fert",   "idorm",       "ifld",       "iflod1",       "iflod2",     "igro",
    "igrz",        "ipdhru",      "ipot",       "irip",         "irn",        "irrno",
    "irrsc",       "iurban",      "laiday",     "lat_sed",      "lat_ttime",  "ndcfrt",
    "ndtarg",      "newrti",      "nmgt",       "nrot",         "orig_alai",  "orig_bioms",
    "orig_deepst", "orig_igro",   "ov_n",       "rchrg_n",      "tdrain",     "tile_ttime",
    "bss",         "hrupsta",     "hrupstm",    "hrupsty",      "ipdvas",     "npno",
    "cbodcnst",    "cbodmon",     "cbodyr",     "chlacnst",     "chlamon",    "chlayr",
    "disoxcnst",   "disoxmon",    "disoxyr",    "flomon",       "fcstaao",    "ivar_orig",
    "ndmo",        "wshd_aamon",
};
// zero0: set to blanks
const std::vector<const char*> kZero0Blank = {
    "cpnm", "fertnm", "kirr", "reccnstps", "recmonps",
};
// zero0: set to a value other than 0
const std::vector<std::pair<const char*, double>> kZero0Value = {
    {"wtab", 0.8},  {"auto_nstrs", -1.0}, {"nro", 1},    {"icr", 1},       {"ncut", 1},
    {"ntil", 1},    {"npcp", 1},          {"ireg", 1},   {"ifirstpcp", 1}, {"ifirstt", 1},
    {"ifirstr", 1}, {"ifirsthr", 1},      {"ipst", 400}, {"dorm_hr", -1.0}};

// zero1: set to 0
const std::vector<const char*> kZero1Zero = {
    "orig_sedpstconc",
    "rchaao",
    "rchyro",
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
    "wurch",
    "opcp_stat",
    "opr_w",
    "otmpmn",
    "otmpmx",
    "otmpstdmn",
    "otmpstdmx",
    "pcp_stat",
    "phutot",
    "plaps",
    "pr_w",
    "radinc",
    "rfinc",
    "solarav",
    "sub_fr",
    "sub_km",
    "subaao",
    "subyro",
    "tlaps",
    "tmp_an",
    "tmpinc",
    "tmpmn",
    "tmpmx",
    "tmpstdmn",
    "tmpstdmx",
    "wndav",
    "orig_solactp",
    "orig_solaorgn",
    "orig_solfon",
    "orig_solfop",
    "orig_solno3",
    "orig_solorgn",
    "orig_solorgp",
    "orig_solpst",
    "orig_solrsd",
    "orig_solsolp",
    "orig_solstap",
    "sol_actp",
    "sol_aorgn",
    "sol_bd",
    "sol_cbn",
    "sol_fon",
    "sol_fop",
    "sol_hum",
    "sol_k",
    "sol_kp",
    "sol_nh3",
    "sol_no3",
    "sol_orgn",
    "sol_orgp",
    "sol_por",
    "sol_pst",
    "sol_rsd",
    "sol_solp",
    "sol_stap",
    "sol_up",
    "sol_wp",
    "sol_z",
    "resouta",
    "resouty",
    "pst_wof",
    "pst_wsol",
    "rdmx",
    "skoc",
    "t_base",
    "t_opt",
    "thalf",
    "tnconc",
    "tno3conc",
    "tpconc",
    "urbcn2",
    "urbcoef",
    "vpd2",
    "wac21",
    "wac22",
    "wavp",
    "wsyf",
    "manure_kg",
    "orig_phu",
    "orig_tnylda",
    "phu_plt",
    "pst_kg",
    "sweepeff",
    "tnyld",
    "tnylda",
    "yldkg",
    "rnum1s",
    "hru_slp",
    "orig_phuacc",
    "orig_pndsed",
    "orig_pndvol",
    "orig_potno3",
    "orig_potsed",
    "orig_potvol",
    "orig_shallst",
    "orig_snohru",
    "orig_solcov",
    "orig_sumix",
    "orig_wetsed",
    "orig_wetvol",
    "phuacc",
    "pnd_esa",
    "pnd_evol",
    "pnd_fr",
    "pnd_k",
    "pnd_nsed",
    "pnd_psa",
    "pnd_pvol",
    "pnd_sed",
    "pnd_vol",
    "pot_fr",
    "pot_no3",
    "pot_no3l",
    "pot_nsed",
    "pot_sed",
    "pot_tile",
    "pot_vol",
    "rch_dakm",
    "rchrg",
    "rchrg_dp",
    "revapmn",
    "rip_fr",
    "rock",
    "rsdin",
    "shallst",
    "shallst_n",
    "silt",
    "slsoil",
    "slsubbsn",
    "sno_hru",
    "sol_alb",
    "sol_cov",
    "sol_crk",
    "sol_nly",
    "sol_sumwp",
    "sol_zmx",
    "sumix",
    "swtrg",
    "t_ov",
    "tconc",
    "tdrain",
    "trapeff",
    "usle_k",
    "usle_ls",
    "usle_p",
    "wet_fr",
    "wet_k",
    "wet_mxsa",
    "wet_mxvol",
    "wet_nsa",
    "wet_nsed",
    "wet_nvol",
    "wet_sed",
    "wet_vol",
    "wfsh",
    "hruaao",
    "hruyro",
    "orig_pltpst",
    "orig_snoeb",
    "plt_pst",
    "pst_enr",
    "pst_lag",
    "snoeb",
    "wshd_pstap",
    "wudeep",
    "wushal",
    "solpstcnst",
    "solpstmon",
    "solpstyr",
    "srbpstcnst",
    "srbpstmon",
    "srbpstyr",
    "rvar_orig",
};
// zero1: set to blanks
const std::vector<const char*> kZero1Blank = {
    "pname", "rfile", "snam", "tfile", "tillnm", "title",
};
// zero1: set to a value other than 0
const std::vector<std::pair<const char*, double>> kZero1Value = {
    {"phup", 300.0},  {"phuirr", 300.0}, {"phun", 300.0},   {"phupst", 300.0}, {"phuh", 300.0},
    {"phut", 300.0},  {"phuho", 300.0},  {"phuk", 300.0},   {"phug", 300.0},   {"phuai", 300.0},
    {"phuaf", 300.0}, {"phusw", 300.0},  {"phuimp", 300.0}, {"phucf", 300.0},  {"phucp", 300}};

// zero2: set to 0
const std::vector<const char*> kZero2Zero = {
    "algae",
    "alpha_bnk",
    "alpha_bnke",
    "bankst",
    "ch_l2",
    "elevp",
    "elevt",
    "flwin",
    "flwout",
    "icanal",
    "rch_bactlp",
    "rch_bactp",
    "rchstor",
    "values",
    "ch_revap",
    "hru1",
    "hrutot",
    "ihgage",
    "isgage",
    "iwgage",
    "sub_tc",
    "welev",
    "wlat",
    "crdep",
    "orig_solst",
    "orig_soltmp",
    "orig_volcr",
    "sol_awc",
    "sol_fc",
    "sol_hk",
    "sol_st",
    "sol_tmp",
    "sol_ul",
    "sol_wpmm",
    "volcr",
    "br1",
    "br2",
    "chlar",
    "iflod1r",
    "iflod2r",
    "ires1",
    "ires2",
    "iresco",
    "iyres",
    "lkpst_conc",
    "lkpst_koc",
    "lkpst_mix",
    "lkpst_rea",
    "lkpst_rsp",
    "lkpst_stl",
    "lkpst_vol",
    "lkspst_act",
    "lkspst_bry",
    "lkspst_conc",
    "lkspst_rea",
    "mores",
    "ndtargr",
    "nsetlr",
    "oflowmn",
    "oflowmx",
    "orig_lkpstconc",
    "orig_lkspstconc",
    "orig_resnh3",
    "orig_resno2",
    "orig_resno3",
    "orig_resorgn",
    "orig_resorgp",
    "orig_ressed",
    "orig_ressolp",
    "orig_resvol",
    "psetlr",
    "res_chla",
    "res_esa",
    "res_evol",
    "res_k",
    "res_nh3",
    "res_no2",
    "res_no3",
    "res_nsed",
    "res_orgn",
    "res_orgp",
    "res_out",
    "res_psa",
    "res_pvol",
    "res_rr",
    "res_seci",
    "res_sed",
    "res_solp",
    "res_sub",
    "res_vol",
    "resdata",
    "seccir",
    "sed_stlr",
    "starg",
    "wuresn",
    "wurtnf",
    "fcimp",
    "rsdco_pl",
    "bio_aahv",
    "fr_curb",
    "harveff",
    "irelease",
    "yldn",
    "hhvaroute",
    "shyd",
    "varoute",
    "aairr",
    "anion_excl",
    "bactlpq",
    "bactlps",
    "bactpq",
    "bactps",
    "biomix",
    "bp1",
    "bp2",
    "bw1",
    "bw2",
    "ch_l1",
    "chlap",
    "chlaw",
    "cht",
    "cklsp",
    "erorgn",
    "erorgp",
    "flowfr",
    "fsred",
    "gwminp",
    "gwno3",
    "hru_seq",
    "hru_sub",
    "hvstiadj",
    "ipnd1",
    "ipnd2",
    "laimxfr",
    "ldrain",
    "ndeat",
    "olai",
    "orig_pndno3",
    "orig_pndorgn",
    "orig_pndorgp",
    "orig_pndsolp",
    "orig_solsw",
    "orig_wetno3",
    "orig_wetorgn",
    "orig_wetorgp",
    "orig_wetsolp",
    "ovrlnd",
    "plantn",
    "plantp",
    "plt_et",
    "plt_pet",
    "pltfr_n",
    "pltfr_p",
    "pnd_chla",
    "pnd_no3",
    "pnd_no3g",
    "pnd_no3s",
    "pnd_orgn",
    "pnd_orgp",
    "pnd_psed",
    "pnd_seci",
    "pnd_solp",
    "pnd_solpg",
    "pot_volx",
    "potflwi",
    "potsedi",
    "rnd2",
    "rnd3",
    "rnd8",
    "rnd9",
    "rwt",
    "sci",
    "seccip",
    "secciw",
    "sed_stl",
    "shallirr",
    "smx",
    "snotmp",
    "sol_avbd",
    "sol_avpor",
    "sol_sumfc",
    "sol_sumul",
    "sol_sw",
    "tmp_hi",
    "tmp_lo",
    "tmpavp",
    "twash",
    "urblu",
    "usle_mult",
    "wet_chla",
    "wet_no3",
    "wet_no3g",
    "wet_no3s",
    "wet_orgn",
    "wet_orgp",
    "wet_psed",
    "wet_seci",
    "wet_solp",
    "wet_solpg",
    "nsetlp",
    "nsetlw",
    "phi",
    "psetlp",
    "psetlw",
    "rndseed",
    "snotmpeb",
    "surf_bs",
    "wgnold",
    "wrt",
    "wshd_pstdg",
    "wtraa",
    "wtryr",
    "wupnd",
    "zdb",
    "bactlpcnst",
    "bactlpmon",
    "bactlpyr",
    "bactpcnst",
    "bactpmon",
    "bactpyr",
    "cmtl1cnst",
    "cmtl1mon",
    "cmtl1yr",
    "cmtl2cnst",
    "cmtl2mon",
    "cmtl2yr",
    "cmtl3cnst",
    "cmtl3mon",
    "cmtl3yr",
    "flocnst",
    "floyr",
    "minpcnst",
    "minpmon",
    "minpyr",
    "nh3cnst",
    "nh3mon",
    "nh3yr",
    "no2cnst",
    "no2mon",
    "no2yr",
    "no3cnst",
    "no3mon",
    "no3yr",
    "orgncnst",
    "orgnmon",
    "orgnyr",
    "orgpcnst",
    "orgpmon",
    "orgpyr",
    "sedcnst",
    "sedmon",
    "sedyr",
    "itelmon",
    "variimon",
    "wpstaao",
    "wpstmono",
    "wpstyro",
    "wshdaao",
    "wshdmono",
    "wshdyro",
};
// zero2: set to blanks
const std::vector<const char*> kZero2Blank = {
    "hydgrp",
    "urbname",
};
// zero2: set to a value other than 0
const std::vector<std::pair<const char*, double>> kZero2Value = {{"imp_trig", 1}, {"pcf", 1.0}};

// zeroini: set to 0
const std::vector<const char*> kZeroiniZero = {
    "fcstcycles", "fcstday",     "fcstyr",     "iclb",       "idaf",       "idal",
    "idist",      "idt",         "igen",       "ilog",       "iprint",     "iprp",
    "isproj",     "itotb",       "itoth",      "itotr",      "itots",      "iyr",
    "nbyr",       "nstep",       "nyskip",     "pcpsim",     "rcor",       "rexp",
    "rhsim",      "slrsim",      "tmpsim",     "wndsim",     "dtot",       "immo",
    "iskip",      "nd_30",       "ogen",       "nhru",       "nrch",       "nres",
    "subtot",     "volcrmin",    "icrk",       "ideg",       "ievent",     "igropt",
    "ipet",       "irte",        "irtpest",    "ised_det",   "isubwq",     "iwq",
    "lao",        "sftmp",       "smfmn",      "smfmx",      "smtmp",      "sno50cov",
    "snocov1",    "snocov2",     "snocovmx",   "timp",       "adj_pkr",    "cncoef",
    "evlai",      "ffcb",        "n_updis",    "p_updis",    "surlag",     "cmn",
    "nperco",     "percop",      "phoskd",     "pperco",     "psp",        "rcn",
    "rsdco",      "bactkdq",     "bactminlp",  "bactminp",   "bactmx",     "thbact",
    "wdlpf",      "wdlpq",       "wdlprch",    "wdlpres",    "wdlps",      "wdpf",
    "wdpq",       "wdprch",      "wdpres",     "wglpf",      "wglpq",      "wglps",
    "wgpf",       "wgpq",        "wgps",       "wlpq20",     "wlps20",     "wof_lp",
    "wof_p",      "wp20lp_plt",  "wp20p_plt",  "wpq20",      "wps20",      "evrch",
    "msk_co1",    "msk_co2",     "msk_x",      "pest_sol",   "prf",        "spcon",
    "spexp",      "trnsrch",     "ai0",        "ai1",        "ai2",        "ai3",
    "ai4",        "ai5",         "ai6",        "k_l",        "k_n",        "k_p",
    "lambda0",    "lambda1",     "lambda2",    "mumax",      "p_n",        "rhoq",
    "tfact",      "basminpf",    "basminpi",   "basno3f",    "basno3i",    "basorgnf",
    "basorgni",   "basorgpf",    "basorgpi",   "da_ha",      "da_km",      "wshd_pndfr",
    "wshd_pndha", "wshd_pndsed", "wshd_pndv",  "wshd_resfr", "wshd_resha", "wshd_ressed",
    "wshd_resv",  "wshd_snob",   "wshd_sw",    "wshd_wetfr", "sbactlchlp", "sbactlchp",
    "sbactrolp",  "sbactrop",    "sbactsedlp", "sbactsedp",  "sdiegrolpq", "sdiegrolps",
    "sdiegropq",  "sdiegrops",   "sno3up",     "spadyev",    "spadyo",     "spadyrfv",
    "spadysp",    "wshd_dnit",   "wshd_fixn",  "wshd_fminp", "wshd_fnh3",  "wshd_fno3",
    "wshd_forgn", "wshd_forgp",  "wshd_ftotn", "wshd_ftotp", "wshd_hmn",   "wshd_hmp",
    "wshd_nitn",  "wshd_nstrs",  "wshd_pal",   "wshd_pas",   "wshd_plch",  "wshd_pstrs",
    "wshd_pup",   "wshd_raino3", "wshd_rmn",   "wshd_rmp",   "wshd_rwn",   "wshd_tstrs",
    "wshd_voln",  "wshd_wstrs",  "wshd_yldn",  "wshd_yldp",
};
// zeroini: set to blanks
const std::vector<const char*> kZeroiniBlank = {
    "atmofile", "calfile", "petfile", "rhfile", "slrfile", "wndfile",
};
// zeroini: set to a value other than 0
const std::vector<std::pair<const char*, double>> kZeroiniValue = {
    {"ifirsth", 1}, {"ifirstpet", 1}, {"ifirsts", 1}, {"ifirstw", 1}, {"npmx", 1}};

// Days of a leap year before each month, then the days of the year.
const std::vector<int32_t> kNdays = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Expected start value of one variable: 0, blanks, a number, or the month table.
struct Start {
  enum Kind { kZero, kBlank, kValue, kDays } kind = kZero;
  double value = 0.0;
};

struct Routine {
  const char* name;
  void (*run)();
  const std::vector<const char*>* zero;
  const std::vector<const char*>* blank;
  const std::vector<std::pair<const char*, double>>* value;
  bool ndays;
  size_t count;  // variables the routine sets
};

const std::vector<Routine> kRoutines = {
    {"zero0", zero0, &kZero0Zero, &kZero0Blank, &kZero0Value, false, 279},
    {"zero1", zero1, &kZero1Zero, &kZero1Blank, &kZero1Value, false, 216},
    {"zero2", zero2, &kZero2Zero, &kZero2Blank, &kZero2Value, false, 264},
    {"zeroini", zeroini, &kZeroiniZero, &kZeroiniBlank, &kZeroiniValue, true, 202},
};

std::map<std::string, Start> starts_of(const Routine& r) {
  std::map<std::string, Start> m;
  for (const char* n : *r.zero) m[n] = {Start::kZero, 0.0};
  for (const char* n : *r.blank) m[n] = {Start::kBlank, 0.0};
  for (const auto& [n, v] : *r.value) m[n] = {Start::kValue, v};
  if (r.ndays) m["ndays"] = {Start::kDays, 0.0};
  return m;
}

// Start values after all four routines, in their order (a later routine decides).
std::map<std::string, Start> all_starts() {
  std::map<std::string, Start> m;
  for (const Routine& r : kRoutines)
    for (const auto& [n, s] : starts_of(r)) m[n] = s;
  return m;
}

// A marker that no reset gives: numbers -7777 (-7777.5 for reals), text all "#".
template <class T>
T marker() {
  if constexpr (std::is_floating_point_v<T>)
    return T(-7777.5);
  else
    return T(-7777);
}
std::string text_marker(const std::string& s) {
  return std::string(s.size(), '#');
}

void fill_marker() {
  parm.for_each_variable([](std::string_view, auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    if constexpr (is_array_v<V>) {
      using T = typename ArrayTraits<V>::element;
      if constexpr (std::is_same_v<T, std::string>)
        for (auto& s : v) s = text_marker(s);
      else
        v.fill(marker<T>());
    } else if constexpr (std::is_same_v<V, std::string>) {
      v = text_marker(v);
    } else {
      v = marker<V>();
    }
  });
}

// Widths of every character field and table entry, as declared.
std::map<std::string, size_t> text_widths() {
  std::map<std::string, size_t> w;
  parm.for_each_variable([&](std::string_view name, auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    if constexpr (is_array_v<V>) {
      if constexpr (std::is_same_v<typename ArrayTraits<V>::element, std::string>)
        if (v.size() > 0) w[std::string(name)] = v(1).size();
    } else if constexpr (std::is_same_v<V, std::string>) {
      w[std::string(name)] = v.size();
    }
  });
  return w;
}

// Counts with every array non-empty (nauto 2) and every count distinct where it can be.
void allocate_small() {
  test::Counts c;
  c.mhru = 3;
  c.msub = 4;
  c.mch = 3;
  c.mres = 2;
  c.mhyd = 5;
  c.mlyr = 6;
  c.mnr = 3;
  c.mapp = 4;
  c.mcrdb = 5;
  c.mfdb = 3;
  c.mpdb = 4;
  c.mtil = 6;
  c.mudb = 2;
  c.mpst = 2;
  c.mrg = 3;
  c.mrecc = 2;
  c.mrecd = 3;
  c.mrecm = 2;
  c.mrecy = 3;
  c.nauto = 2;
  c.myr = 7;
  c.mstep = 25;
  test::fresh_parm(c);
  allocate_input_errors();
}

// Checks every element of every variable: the start value where `starts` names the variable,
// the marker everywhere else. Returns the number of variables checked.
int check_state(const std::map<std::string, Start>& starts,
                const std::map<std::string, size_t>& widths) {
  int checked = 0;
  parm.for_each_variable([&](std::string_view name_view, auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    const std::string name(name_view);
    const auto it = starts.find(name);
    const bool listed = it != starts.end();
    ++checked;
    if constexpr (is_array_v<V>) {
      using T = typename ArrayTraits<V>::element;
      ASSERT_GT(v.size(), 0) << name << ": choose counts that give every array elements";
      int64_t k = 0;
      for (const T& x : v) {
        ++k;
        if constexpr (std::is_same_v<T, std::string>) {
          const std::string want =
              !listed ? std::string(widths.at(name), '#') : std::string(widths.at(name), ' ');
          ASSERT_TRUE(!listed || it->second.kind == Start::kBlank) << name;
          ASSERT_EQ(x, want) << name << " element " << k;
        } else if (!listed) {
          ASSERT_EQ(x, marker<T>()) << name << " element " << k << " changed by a reset";
        } else {
          const Start& s = it->second;
          ASSERT_NE(s.kind, Start::kBlank) << name;
          const T want = s.kind == Start::kDays    ? T(kNdays.at(static_cast<size_t>(k - 1)))
                         : s.kind == Start::kValue ? T(s.value)
                                                   : T{};
          ASSERT_EQ(x, want) << name << " element " << k;
        }
      }
    } else if constexpr (std::is_same_v<V, std::string>) {
      ASSERT_EQ(v, std::string(widths.at(name), listed ? ' ' : '#')) << name;
    } else {
      if (!listed) {
        ASSERT_EQ(v, marker<V>()) << name << " changed by a reset";
      } else {
        ASSERT_EQ(v, it->second.kind == Start::kValue ? V(it->second.value) : V{}) << name;
      }
    }
  });
  return checked;
}

// Marker in every variable, the four resets, then every listed variable holds its start value
// over its whole allocated extent and every other one still holds the marker. The count
// variables hold the marker too: the resets work from the allocated extents alone.
TEST(Resets, SetExactlyTheListedVariables) {
  allocate_small();
  const auto widths = text_widths();
  fill_marker();
  zero0();
  zero1();
  zero2();
  zeroini();
  const auto starts = all_starts();
  EXPECT_EQ(check_state(starts, widths), 946 + 413);
  // every listed name is a variable of the state
  std::set<std::string> known;
  parm.for_each_variable([&](std::string_view n, auto&) { known.emplace(n); });
  for (const auto& [n, s] : starts) EXPECT_TRUE(known.count(n)) << n;
  EXPECT_EQ(starts.size(), 279u + 216u + 264u + 202u - 1u);  // tdrain is set by zero0 and zero1
}

// Each routine alone changes exactly the variables of its own list: 279, 216, 264, 202.
TEST(Resets, EachRoutineSetsItsOwnList) {
  for (const Routine& r : kRoutines) {
    allocate_small();
    const auto widths = text_widths();
    fill_marker();
    r.run();
    const auto starts = starts_of(r);
    EXPECT_EQ(starts.size(), r.count) << r.name;
    check_state(starts, widths);
    if (HasFatalFailure()) {
      ADD_FAILURE() << "in " << r.name;
      return;
    }
  }
}

// State as raw bytes and texts, variable by variable.
std::map<std::string, std::string> snapshot() {
  std::map<std::string, std::string> m;
  parm.for_each_variable([&](std::string_view name, auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    std::string& out = m[std::string(name)];
    if constexpr (is_array_v<V>) {
      using T = typename ArrayTraits<V>::element;
      if constexpr (std::is_same_v<T, std::string>)
        for (const auto& s : v) out += s + '|';
      else
        out.assign(reinterpret_cast<const char*>(v.data()), sizeof(T) * v.size());
    } else if constexpr (std::is_same_v<V, std::string>) {
      out = v;
    } else {
      out.assign(reinterpret_cast<const char*>(&v), sizeof(V));
    }
  });
  return m;
}

TEST(Resets, SecondRunChangesNothing) {
  allocate_small();
  fill_marker();
  zero0();
  zero1();
  zero2();
  zeroini();
  const auto once = snapshot();
  zero0();
  zero1();
  zero2();
  zeroini();
  EXPECT_TRUE(once == snapshot());
}

// Every character field and table entry keeps the width it is declared with after the
// resets: a blank fill of the wrong width would shift the fixed-column output of the names.
TEST(Resets, BlanksKeepTheDeclaredWidths) {
  std::map<std::string, size_t> declared;
#define KAVO_SCALAR(T, name, ...)
#define KAVO_STRING(W, name) declared[#name] = (W);
#define KAVO_FIXED_CHARS(W, name, N, COUNT) declared[#name] = (W);
#define KAVO_ARRAY(T, name, R, EXT, ...)
#define KAVO_ARRAY_SLOWEST(T, name, R, EXT, D, ...)
#define KAVO_CHARS(W, name, R, EXT) declared[#name] = (W);
#define KAVO_ARRAY_COUNTPASS(T, name, R, EXT)
#define KAVO_ARRAY_INPUTERR(T, name, R, EXT, ...)
#include "state/parm_vars.inc"
#undef KAVO_SCALAR
#undef KAVO_STRING
#undef KAVO_FIXED_CHARS
#undef KAVO_ARRAY
#undef KAVO_ARRAY_SLOWEST
#undef KAVO_CHARS
#undef KAVO_ARRAY_COUNTPASS
#undef KAVO_ARRAY_INPUTERR
  allocate_small();
  zero0();
  zero1();
  zero2();
  zeroini();
  int checked = 0;
  parm.for_each_variable([&](std::string_view name_view, auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    const std::string name(name_view);
    if constexpr (is_array_v<V>) {
      if constexpr (std::is_same_v<typename ArrayTraits<V>::element, std::string>) {
        ++checked;
        for (const std::string& x : v) ASSERT_EQ(x.size(), declared.at(name)) << name;
      }
    } else if constexpr (std::is_same_v<V, std::string>) {
      ++checked;
      EXPECT_EQ(v.size(), declared.at(name)) << name;
    }
  });
  EXPECT_EQ(checked, static_cast<int>(declared.size()));
}

// allocate_parms ends with the four resets: the defaults hold right after allocation, over
// every element (ipdhru holds 20 entries for 3 HRUs; snam all 6,300).
TEST(Resets, AllocationEndsWithTheResets) {
  allocate_small();
  for (int32_t x : parm.ipst) EXPECT_EQ(x, 400);
  for (float x : parm.phucp) EXPECT_EQ(x, 300.0f);
  for (int32_t x : parm.imp_trig) EXPECT_EQ(x, 1);
  for (float x : parm.pcf) EXPECT_EQ(x, 1.0f);
  for (int32_t x : parm.ifirsthr) EXPECT_EQ(x, 1);
  EXPECT_EQ(parm.ipdhru.extent(1), 20);
  EXPECT_EQ(parm.dorm_hr, -1.0f);
  EXPECT_EQ(parm.ndays(3), 60);
  EXPECT_EQ(parm.ndays(13), 366);
  EXPECT_EQ(parm.snam(6300), std::string(16, ' '));
  EXPECT_EQ(parm.calfile, std::string(13, ' '));
}

}  // namespace
}  // namespace kavo
