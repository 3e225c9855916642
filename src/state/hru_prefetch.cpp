// Prefetch of the HRU state ahead of the HRU loop. One HRU's values of an HRU array lie side
// by side, HRU after HRU, so the HRU day reads a few bytes of each of some hundreds of arrays
// and the next HRU the bytes after them: hundreds of streams, more than the processor follows on
// its own. At 10,000 HRUs the state no longer fits in the caches and each array's next line
// would come from memory when the day first reads it. The HRU loop therefore names the lines of
// the next window of HRUs to the caches, a slice of the arrays at each HRU, so that the memory
// delivers them while the day computes. Only where data lie is used; no value changes.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "state/parm.h"
#include "state/state.h"

namespace kavo {

namespace {

constexpr uintptr_t kLine = 64;  // bytes of a cache line

// HRU arrays the HRU day does not read: the year and average-annual sums and yields (read when a
// year ends and by the run's summary), the soil properties used only when the profile is set up,
// the weather generator's residuals and draws (the weather of all HRUs is made before the HRU loop)
// and the unused 30-day windows. The scenario's saved copies (orig_...) are left out by their
// prefix. Then the HRU inputs that only the readers, the set-up (which works out the day's own
// values from them: the curve numbers, the groundwater and erosion factors), the input summary and
// the parameter changes read; the weather's own values of the HRU, written before the HRU loop and
// read by the weather and the reaches' hourly water quality; and the diversion settings of the
// reaches' irrigation. An array left out here by mistake is only read without the prefetch.
constexpr std::string_view kNotInHruDay[] = {
    "hruyro",  "hruaao",    "wtryr",   "wtraa",     "hrupsty",   "hrupstm", "hrupsta",
    "sol_wp",  "sol_up",    "sol_hum", "sol_clay",  "sol_awc",   "wgncur",  "wgnold",
    "eo_30d",  "rfqeo_30d", "sol_hk",  "sol_sumwp", "sol_avpor", "sol_crk", "rock",
    "silt",    "rsdin",     "ffc",     "cn1",       "cn2",       "cn3",     "alpha_bf",
    "delay",   "gw_spyld",  "gwht",    "gwno3",     "hlife_ngw", "usle_k",  "usle_ls",
    "usle_p",  "slsubbsn",  "ov_n",    "biomix",    "tileno3",   "driftco", "gdrain",
    "wtab",    "wtab_mn",   "wtab_mx", "hru_seq",   "ifld",      "irip",    "fld_fr",
    "rip_fr",  "tmpavp",    "nafert",  "pnd_psa",   "pnd_esa",   "wet_nsa", "wet_mxsa",
    "tfertn",  "tfertp",    "tauton",  "tautop",    "tcfrtn",    "tcfrtp",  "tgrazn",
    "tgrazp",  "npcp",      "frad",    "tmnband",   "irr_next",  "divmax",  "flowmin",
    "flowfr",  "rnd2",      "rnd3",    "rnd8",      "rnd9",      "yldaa",   "bio_aams",
    "lai_aamx"};

// HRU arrays the HRU day reads only on the days of a management operation or of its trigger:
// the auto-fertilisation settings (the days an auto-fertilised plant is short of nitrogen), the
// irrigation's source and amounts, the harvest's yield and biomass, the tillage's mixing. Those
// days read them from memory.
constexpr std::string_view kOnOperationDays[] = {
    "afrt_surface", "anano3", "auto_napp", "auto_nyr", "auto_eff", "iafrttyp",
    "irrno",        "irn",    "aairr",     "yldanu",   "bio_yrms", "sumix"};

// HRU arrays the HRU day reads only in some runs, and the setting that makes it read them: the
// hours of the day's precipitation and the Green & Ampt infiltration's wetting-front suction
// and state (a run with sub-daily rainfall, ievent above 0); the air temperature extremes and
// the HRU's share of the subbasin of the hourly sums (hourly routing, ievent above 2); its
// sub-daily steps (a run with a time step, nstep above 0); the crack volumes (crack flow, icrk
// 1); the retention index of the plant-evapotranspiration curve-number method (icn above 0);
// the overland flow time of the subbasin water quality (isubwq 1); the columns only the daily
// HRU and impoundment lines read (daily printing, iprint 1).
constexpr std::string_view kSubDailyRain[] = {"hhsubp", "swtrg", "wfsh", "newrti"};
constexpr std::string_view kHourlyRouting[] = {"tmp_hi", "tmp_lo", "hru_fr"};
constexpr std::string_view kSubDailySteps[] = {"rainsub"};
constexpr std::string_view kCracks[] = {"crdep", "volcr"};
constexpr std::string_view kPlantEtCurveNumber[] = {"sci"};
constexpr std::string_view kSubbasinWaterQuality[] = {"t_ov"};
constexpr std::string_view kDailyLines[] = {"hrugis", "nmgt", "seccip", "secciw"};
// HRU arrays read only for some HRUs, named when at least half of the HRUs read them (the
// others' lines would be fetched for nothing, and cost the memory more than the few HRUs that
// read them lose): the snow, temperatures and precipitation of the elevation bands (the HRUs of
// a subbasin in bands: band elevations and area shares), the bands' mean temperature (read by
// the snow's sublimation wherever a subbasin has band area shares) and the pesticides and their
// sorption, partition and enrichment values (the HRUs that get a pesticide).
constexpr std::string_view kElevationBands[] = {"pcpband", "snoeb", "snotmpeb", "tmxband"};
constexpr std::string_view kBandTemperature[] = {"tavband"};
constexpr std::string_view kPesticides[] = {"sol_kp",  "sol_pst", "pst_lag",
                                            "plt_pst", "zdb",     "pst_enr"};

template <size_t N>
bool listed(std::string_view name, const std::string_view (&list)[N]) {
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// What of the run's settings makes the HRU day read which of the arrays above.
struct RunReads {
  bool rain_hours = false;
  bool hourly = false;
  bool steps = false;
  bool cracks = false;
  bool plant_et_cn = false;
  bool subbasin_wq = false;
  bool daily_lines = false;
  bool bands = false;
  bool band_temperature = false;
  bool pesticides = false;
};

bool read_by_hru_day(std::string_view name, const RunReads& run) {
  if (name.starts_with("orig_") || listed(name, kNotInHruDay) || listed(name, kOnOperationDays))
    return false;
  if (listed(name, kSubDailyRain)) return run.rain_hours;
  if (listed(name, kHourlyRouting)) return run.hourly;
  if (listed(name, kSubDailySteps)) return run.steps;
  if (listed(name, kCracks)) return run.cracks;
  if (listed(name, kPlantEtCurveNumber)) return run.plant_et_cn;
  if (listed(name, kSubbasinWaterQuality)) return run.subbasin_wq;
  if (listed(name, kDailyLines)) return run.daily_lines;
  if (listed(name, kElevationBands)) return run.bands;
  if (listed(name, kBandTemperature)) return run.band_temperature;
  if (listed(name, kPesticides)) return run.pesticides;
  return true;
}

// True when `some` of `all` HRUs are at least half of them (and some at all).
bool most_hrus(int64_t some, int64_t all) {
  return some > 0 && 2 * some >= all;
}

// Item d (1-based) of a declaration's extents as written, e.g. item 2 of "(mlyr, mhru)" is
// "mhru"; empty when there is no such item.
std::string_view extent_text(std::string_view ext, int d) {
  if (!ext.empty() && ext.front() == '(') ext.remove_prefix(1);
  if (!ext.empty() && ext.back() == ')') ext.remove_suffix(1);
  for (int n = 1; n < d; ++n) {
    const size_t comma = ext.find(',');
    if (comma == std::string_view::npos) return {};
    ext.remove_prefix(comma + 1);
  }
  ext = ext.substr(0, ext.find(','));
  while (!ext.empty() && ext.front() == ' ') ext.remove_prefix(1);
  while (!ext.empty() && ext.back() == ' ') ext.remove_suffix(1);
  return ext;
}

// The block of an array declared with extents `ext` when its slowest dimension is the HRU and
// the HRU day reads it; nothing otherwise (a rank-3 table with its HRU index fastest has no
// per-HRU block).
template <class A>
void add_block(std::string_view name, const A& a, std::string_view ext, const RunReads& run,
               std::vector<HruBlock>& out) {
  using T = typename A::value_type;
  if constexpr (std::is_arithmetic_v<T> && A::order >= 1 && A::order <= A::rank) {
    if (extent_text(ext, A::order) != "mhru" || a.size() == 0 || !read_by_hru_day(name, run))
      return;
    const int64_t hrus = a.extent(A::order);
    const auto bytes = static_cast<uint64_t>(a.size()) * sizeof(T);
    out.push_back({reinterpret_cast<uintptr_t>(a.data()), bytes, bytes / hrus * kHruWindow});
  }
}

}  // namespace

std::vector<std::string_view> hru_arrays_not_prefetched() {
  std::vector<std::string_view> names(std::begin(kNotInHruDay), std::end(kNotInHruDay));
  names.insert(names.end(), std::begin(kOnOperationDays), std::end(kOnOperationDays));
  return names;
}

std::vector<std::string_view> hru_arrays_prefetched_in_some_runs() {
  std::vector<std::string_view> names;
  for (const auto& list : {std::span<const std::string_view>(kSubDailyRain),
                           std::span<const std::string_view>(kHourlyRouting),
                           std::span<const std::string_view>(kSubDailySteps),
                           std::span<const std::string_view>(kCracks),
                           std::span<const std::string_view>(kPlantEtCurveNumber),
                           std::span<const std::string_view>(kSubbasinWaterQuality),
                           std::span<const std::string_view>(kDailyLines),
                           std::span<const std::string_view>(kElevationBands),
                           std::span<const std::string_view>(kBandTemperature),
                           std::span<const std::string_view>(kPesticides)})
    names.insert(names.end(), list.begin(), list.end());
  return names;
}

// Collects the blocks in declaration order (none when they are fewer bytes than least_bytes:
// the caches keep such a state) and deals each to the slice with the fewest bytes so
// far, so that every HRU of a window prefetches about the same amount.
void Parm::set_hru_prefetch(uint64_t least_bytes) {
  RunReads run;
  run.rain_hours = ievent > 0;
  run.hourly = ievent > 2;
  run.steps = nstep > 0;
  run.cracks = icrk == 1;
  run.plant_et_cn = icn > 0;
  run.subbasin_wq = isubwq == 1;
  run.daily_lines = iprint == 1;
  // the HRUs of the subbasins, of those in elevation bands (as the weather and the snow melt
  // tell them) and of those with band area shares (as the sublimation tells them)
  int64_t hrus = 0, banded = 0, shared = 0;
  for (int64_t k = 1; k <= std::min(hrutot.extent(1), elevb_fr.extent(2)); ++k) {
    hrus += hrutot(k);
    if (elevb_fr(1, k) > 0.0f) {
      shared += hrutot(k);
      if (elevb(1, k) > 0.0f) banded += hrutot(k);
    }
  }
  run.bands = most_hrus(banded, hrus);
  run.band_temperature = most_hrus(shared, hrus);
  run.pesticides = most_hrus(std::count(hrupest.begin(), hrupest.end(), 1), hrupest.size());
  std::vector<HruBlock> found;
#define KAVO_ARRAY(T, name, R, EXT, ...) add_block(#name, name, #EXT, run, found);
#define KAVO_ARRAY_ORDER(T, name, R, EXT, O, ...) add_block(#name, name, #EXT, run, found);
#include "state/parm_vars_each.h"
  uint64_t total = 0;
  for (const HruBlock& b : found) total += b.bytes;
  if (total < least_bytes) found.clear();
  std::array<std::vector<HruBlock>, kHruWindow> slices;
  std::array<uint64_t, kHruWindow> bytes{};
  for (const HruBlock& b : found) {
    const auto s = std::min_element(bytes.begin(), bytes.end()) - bytes.begin();
    bytes[s] += b.window_bytes;
    slices[s].push_back(b);
  }
  hru_prefetch.blocks.clear();
  for (int32_t s = 0; s < kHruWindow; ++s) {
    hru_prefetch.slice[s] = static_cast<uint32_t>(hru_prefetch.blocks.size());
    hru_prefetch.blocks.insert(hru_prefetch.blocks.end(), slices[s].begin(), slices[s].end());
  }
  hru_prefetch.slice[kHruWindow] = static_cast<uint32_t>(hru_prefetch.blocks.size());
}

// The window after j's starts `offset` bytes into the block; j below 2^31 and window_bytes
// below 2^37 keep the product below 2^63.
ByteRange hru_prefetch_range(const HruBlock& b, int32_t j) {
  if (j < 1) return {};
  const uint64_t offset = (static_cast<uint64_t>(j - 1) / kHruWindow + 1) * b.window_bytes;
  if (offset >= b.bytes) return {};
  const uintptr_t start = b.first + offset;
  return {(start + kLine - 1) & ~(kLine - 1), start + std::min(b.window_bytes, b.bytes - offset)};
}

// Kept out of the optimiser's analysis across routines: a routine of prefetches alone counts
// there as one without effects, and its calls would be dropped.
[[gnu::noipa]] void prefetch_hru_state(int32_t j) {
  if (j < 1) return;
  const HruPrefetch& t = parm.hru_prefetch;
  const int32_t s = (j - 1) % kHruWindow;
  for (uint32_t k = t.slice[s]; k < t.slice[s + 1]; ++k) {
    const ByteRange r = hru_prefetch_range(t.blocks[k], j);
    for (uintptr_t a = r.first; a < r.end; a += kLine)
      __builtin_prefetch(reinterpret_cast<const void*>(a), 0, 2);
  }
}

}  // namespace kavo
