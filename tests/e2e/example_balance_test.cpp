// Water balances of every HRU of every example basin, day by day, and of each basin's land and
// channels over the run, from the basin's own run in process with daily printing of every HRU
// column (the example's ledger: example_ledger.h). Every store an HRU has is in the balance as
// the model keeps it: canopy water, snow, the soil, the runoff, lateral and tile lag stores,
// the recharge on its way to the aquifer, both aquifers, and the HRU's pothole, pond and
// wetland. Flows that a printed column carries ("output.hru", "output.wtr") are taken from the
// column; the others from the model state. Where the model lets water appear or vanish without
// a flux, the test names the leak and its size over the run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "e2e/e2e_util.h"
#include "e2e/example_ledger.h"
#include "e2e/example_runs.h"

namespace kavo {
namespace {

using e2e::HruDay;
using e2e::Ledger;
using e2e::Stores;
using e2e::TableRow;

// Columns of the HRU table (0-based positions of its 68 values).
enum HruCol {
  kPrecip = 0,
  kSnofall = 1,
  kSnomelt = 2,
  kIrr = 3,
  kEt = 5,
  kSwEnd = 7,
  kPerc = 8,
  kGwRchg = 9,
  kDaRchg = 10,
  kRevap = 11,
  kSaIrr = 12,
  kDaIrr = 13,
  kSaSt = 14,
  kDaSt = 15,
  kSurqGen = 16,
  kSurqCnt = 17,
  kTloss = 18,
  kLatq = 19,
  kGwQ = 20,
  kWyld = 21,
};

// Columns of the impoundment table (0-based positions of its 40 values).
enum WtrCol {
  kPndPcp = 0,
  kPndIn = 1,
  kPndEv = 3,
  kPndSep = 4,
  kPndOut = 5,
  kWetPcp = 14,
  kWetIn = 15,
  kWetEv = 17,
  kWetSep = 18,
  kWetOut = 19,
  kPotPcp = 28,
  kPotIn = 29,
  kPotEv = 31,
  kPotSep = 32,
  kPotOut = 33,
};

// Daily lines of the impoundment table: the HRU table's key and area columns, then 40 values.
const e2e::TableLayout kWtrTable = {"output.wtr", "", "", 5, 8, 29, 32, 43, 10};

// A day's balance of printed columns: each F10.3 value is within 0.0005 mm of the model's.
constexpr double kDayTol = 0.01;  //[mm]
// A day's balance of model values alone (4-byte reals of stores up to some 2000 mm).
constexpr double kStateTol = 0.002;  //[mm]

// The example's ledger with its printed daily lines by HRU, in day order.
struct Joined {
  const Ledger* led = nullptr;
  std::vector<std::vector<TableRow>> hru, wtr;  // [HRU][day]
  double basin_ha = 0.0;
};

const Joined& joined(const std::string& example) {
  static std::map<std::string, Joined> all;
  auto it = all.find(example);
  if (it != all.end()) return it->second;
  Joined jn;
  jn.led = &e2e::example_ledger(example);
  const Ledger& led = *jn.led;
  jn.hru.assign(static_cast<size_t>(led.nhru) + 1, {});
  jn.wtr.assign(jn.hru.size(), {});
  for (TableRow& r : e2e::table_rows(led.output_hru, e2e::kHruTable, 68))
    if (r.id >= 1 && r.id <= led.nhru) jn.hru[r.id].push_back(std::move(r));
  for (TableRow& r : e2e::table_rows(led.output_wtr, kWtrTable, 40))
    if (r.id >= 1 && r.id <= led.nhru) jn.wtr[r.id].push_back(std::move(r));
  for (int j = 1; j <= led.nhru; ++j) jn.basin_ha += led.hru_ha[j];
  return all.emplace(example, std::move(jn)).first->second;
}

class ExampleBalance : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    jn_ = &joined(GetParam());
    led_ = jn_->led;
    ASSERT_EQ(led_->status, 0) << led_->error;
    ASSERT_GT(led_->nhru, 0);
  }
  const Joined* jn_ = nullptr;
  const Ledger* led_ = nullptr;
};

// A named difference of one store's balance on one HRU-day, reported at most a few times.
struct Failures {
  std::string example;
  int count = 0;
  void check(double residual, double tol, int j, int day, const char* what) {
    if (std::abs(residual) <= tol) return;
    if (++count <= 8)
      ADD_FAILURE() << example << " HRU " << j << " day " << day << ": " << what << " off by "
                    << residual << " mm";
  }
};

// The impoundment line of HRU j's day t, or a line of zeros for an HRU that prints none.
const std::vector<double>& wtr_values(const Joined& jn, int j, size_t t) {
  static const std::vector<double> kNone(40, 0.0);
  return jn.wtr[j].empty() ? kNone : jn.wtr[j][t].v;
}

// Every store of every HRU closes every day, with the flows of its printed columns and, where
// no column carries one, of the model state:
// - snow: SNOFALL - SNOMELT - sublimation;
// - canopy: the water it took from the day's precipitation (never above it, and below 0 only by
//   what it held) less its evaporation;
// - soil: the precipitation (over the elevation bands where the subbasin has them) less the
//   interception, the snowfall and what an impounding pothole takes, plus SNOMELT, overland
//   inflow, irrigation and the pothole's seepage; less SURQ_GEN, PERC, lateral and tile flow as
//   generated, transpiration and soil evaporation (ET less canopy evaporation and
//   sublimation);
// - surface lag: SURQ_GEN less what the lag let out; lateral and tile lag: generated less LATQ
//   and the tile flow let out; recharge delay: PERC - GW_RCHG;
// - shallow aquifer: GW_RCHG - DA_RCHG - REVAP - GW_Q + TLOSS + pond and wetland seepage, less
//   the HRU's own irrigation and water use; deep: DA_RCHG less the same;
// - pothole: the HRU's own runoff share + POT_PCP - POT_EV - POT_SEEP - POT_OUT + irrigation;
//   pond and wetland: their PCP + IN - EV - SEEP - OUT, the pond less its water use.
// And between two land days an HRU's stores change only by what the routing phase, other
// HRUs' irrigation from its aquifers and other HRUs' pothole inflow did to them.
TEST_P(ExampleBalance, EveryStoreOfEveryHruClosesEveryDay) {
  const Ledger& led = *led_;
  Failures fail{GetParam()};
  int hrus = 0;
  long hru_days = 0;
  for (int j = 1; j <= led.nhru; ++j) {
    const std::vector<HruDay>& days = led.days[j];
    ASSERT_EQ(jn_->hru[j].size(), days.size()) << GetParam() << " HRU " << j << ": daily lines";
    if (led.pothole_hru[j] || led.has_pond[j] || led.has_wetland[j]) {
      ASSERT_EQ(jn_->wtr[j].size(), days.size()) << GetParam() << " HRU " << j;
    }
    ++hrus;
    for (size_t t = 0; t < days.size(); ++t) {
      const HruDay& d = days[t];
      const std::vector<double>& c = jn_->hru[j][t].v;
      const std::vector<double>& w = wtr_values(*jn_, j, t);
      auto delta = [&d](int s) { return d.end[s] - d.start[s]; };
      ++hru_days;

      // -- printed columns against the model's values
      fail.check(c[kPrecip] - d.subp, 0.0006, j, d.day, "PRECIP");
      fail.check(c[kSwEnd] - d.end[e2e::kSoil], 0.0015, j, d.day, "SW_END against the layers");
      fail.check(c[kSaSt] - d.end[e2e::kShallow], 0.0015, j, d.day, "SA_ST");
      fail.check(c[kDaSt] - d.end[e2e::kDeep], 0.0015, j, d.day, "DA_ST");

      // -- snow and canopy
      fail.check(delta(e2e::kSnow) - (c[kSnofall] - c[kSnomelt] - d.snoev), kDayTol, j, d.day,
                 "snow");
      // (a canopy holding more than the day's capacity lets the rest go: a negative take)
      const double intercepted = delta(e2e::kCanopy) + d.canev;
      if (intercepted < -d.start[e2e::kCanopy] - kStateTol || intercepted > d.precip + kStateTol)
        fail.check(intercepted, 0.0, j, d.day, "canopy take outside -store .. precipitation");

      // -- soil profile
      const double to_pothole = d.own_impounding ? w[kPotPcp] : 0.0;
      const double soil_in = d.precip - intercepted - c[kSnofall] + c[kSnomelt] + d.ovrlnd -
                             to_pothole + d.irr_soil + w[kPotSep];
      const double soil_out =
          c[kSurqGen] + c[kPerc] + d.lat_gen + d.tile_gen + (c[kEt] - d.canev - d.snoev);
      fail.check(delta(e2e::kSoil) - (soil_in - soil_out), kDayTol, j, d.day, "soil water");

      // -- lag stores and the recharge delay
      const double released = d.surface_ran ? d.released : 0.0;
      fail.check(delta(e2e::kSurfLag) - (c[kSurqGen] - released), kDayTol, j, d.day,
                 "surface runoff lag");
      fail.check(delta(e2e::kLatLag) - (d.lat_gen - c[kLatq]), kDayTol, j, d.day,
                 "lateral flow lag");
      fail.check(delta(e2e::kTileLag) - (d.tile_gen - d.tile_rel), kStateTol, j, d.day,
                 "tile flow lag");
      fail.check(delta(e2e::kTransit) - (c[kPerc] - c[kGwRchg]), kDayTol, j, d.day,
                 "recharge delay");

      // -- aquifers, both ways
      const double shallow = c[kGwRchg] - c[kDaRchg] - c[kRevap] - c[kGwQ] + c[kTloss] +
                             w[kPndSep] + w[kWetSep] - d.irr_shallow - d.use_shallow;
      fail.check(delta(e2e::kShallow) - shallow, kDayTol, j, d.day, "shallow aquifer");
      fail.check(delta(e2e::kDeep) - (c[kDaRchg] - d.irr_deep - d.use_deep), kDayTol, j, d.day,
                 "deep aquifer");

      // -- the HRU's pothole, pond and wetland
      if (led.pothole_hru[j]) {
        const double pot =
            d.pot_own_in + w[kPotPcp] - w[kPotEv] - w[kPotSep] - w[kPotOut] + d.irr_pot;
        fail.check(delta(e2e::kPothole) - pot, kDayTol, j, d.day, "pothole");
      } else {
        fail.check(delta(e2e::kPothole), kStateTol, j, d.day, "pothole of an HRU without one");
      }
      fail.check(delta(e2e::kPond) -
                     (w[kPndPcp] + w[kPndIn] - w[kPndEv] - w[kPndSep] - w[kPndOut] - d.use_pond),
                 kDayTol, j, d.day, "pond");
      fail.check(
          delta(e2e::kWetland) - (w[kWetPcp] + w[kWetIn] - w[kWetEv] - w[kWetSep] - w[kWetOut]),
          kDayTol, j, d.day, "wetland");

      // -- the surface runoff that reaches the reach and the water yield
      const double own_out = led.pothole_hru[j] ? w[kPotOut] : 0.0;
      fail.check(c[kSurqCnt] - (released - d.pot_sent + own_out), kDayTol, j, d.day,
                 "SURQ_CNT against the runoff let out, sent to the pothole and spilled");
      const double yield = std::max(0.0, c[kLatq] + c[kSurqCnt] - c[kTloss] + c[kGwQ] + d.tile_rel);
      fail.check(d.qdr_before_wet - yield, kDayTol, j, d.day, "yield before the impoundments");
      fail.check(c[kWyld] - d.qdr, 0.0006, j, d.day, "WYLD");
    }
    // between two land days
    const e2e::Between& bw = led.between[j];
    for (int s = 0; s < e2e::kStores; ++s)
      EXPECT_LE(std::abs(bw.gap[s]), kStateTol)
          << GetParam() << " HRU " << j << ": " << e2e::store_name(s)
          << " changed between land days by what nothing explains";
    EXPECT_LE(bw.largest_gap, kStateTol) << GetParam() << " HRU " << j;
  }
  EXPECT_EQ(fail.count, 0) << GetParam();
  EXPECT_EQ(hrus, led.nhru);
  std::printf("[ balance  ] %s: %d of %d HRUs checked (none skipped), %ld HRU-days\n",
              GetParam().c_str(), hrus, led.nhru, hru_days);
}

// The water of HRU j's day t [mm over the HRU]: what came in, what went out, and what the
// HRU's pond and wetland let appear. A pond or wetland takes the share of the HRU's yield that
// drains to it, but counts in only the part from outside its own water surface, and counts the
// rain on that surface again although the HRU's precipitation already holds it: the two leaks
// the model keeps there, each the rain on the surface less the surface's yield.
struct DayWater {
  double in = 0.0, out = 0.0, pond_surface = 0.0, wetland_surface = 0.0;
  double et = 0.0, revap = 0.0, impoundment_ev = 0.0, yield = 0.0, use = 0.0;
  double precip = 0.0, ovrlnd = 0.0, outside = 0.0;
};

// The day's water from the printed columns (printed) or from the model state alone.
DayWater day_water(const Joined& jn, int j, size_t t, bool printed) {
  const Ledger& led = *jn.led;
  const HruDay& d = led.days[j][t];
  const std::vector<double>& c = jn.hru[j][t].v;
  const std::vector<double>& w = wtr_values(jn, j, t);
  // the impoundment columns, or the same values from the state
  const double pot_ev = printed ? w[kPotEv] : d.potev;
  const double pnd_pcp = printed ? w[kPndPcp] : d.pndpcp, pnd_in = printed ? w[kPndIn] : d.pndflwi;
  const double pnd_ev = printed ? w[kPndEv] : d.pndev, pnd_out = printed ? w[kPndOut] : d.pndflwo;
  const double wet_pcp = printed ? w[kWetPcp] : d.wetpcp, wet_in = printed ? w[kWetIn] : d.wetflwi;
  const double wet_ev = printed ? w[kWetEv] : d.wetev, wet_out = printed ? w[kWetOut] : d.wetflwo;
  DayWater x;
  x.precip = d.precip;
  x.ovrlnd = d.ovrlnd;
  x.outside = d.irr_from_outside;
  x.et = printed ? c[kEt] : d.et;
  x.revap = printed ? c[kRevap] : d.revap;
  x.impoundment_ev = (led.pothole_hru[j] ? pot_ev : 0.0) + pnd_ev + wet_ev;
  x.yield = printed ? c[kWyld] : d.qdr;
  x.use = d.use_shallow + d.use_deep + d.use_pond;
  const double sent = led.pothole_hru[j] ? 0.0 : d.pot_sent;  // to another HRU's pothole
  x.in = d.precip + d.ovrlnd + d.irr_soil + d.irr_pot;
  x.out = x.et + x.revap + x.impoundment_ev + x.yield + sent + d.irr_shallow + d.irr_deep + x.use;
  if (led.has_wetland[j]) {
    const double taken = d.qdr_before_wet - (d.qdr_after_wet - wet_out);
    x.wetland_surface = wet_pcp + wet_in - taken;
  }
  if (led.has_pond[j]) {
    const double taken = d.qdr_after_wet - (d.qdr_after_pnd - pnd_out);
    x.pond_surface = pnd_pcp + pnd_in - taken;
  }
  return x;
}

double sum_stores(const Stores& s) {
  double t = 0.0;
  for (double v : s) t += v;
  return t;
}

// Every HRU's water as a whole closes every day: the change of all its stores is what came in
// (precipitation, overland inflow, irrigation) less what went out (ET, revap, evaporation of
// its impoundments, water yield, runoff sent to the subbasin's pothole, water taken from its
// aquifers by irrigation, water use), plus the two leaks of its pond and wetland surfaces.
TEST_P(ExampleBalance, EveryHruClosesEveryDayWithTheLeaksNamed) {
  const Ledger& led = *led_;
  Failures fail{GetParam()};
  double pond = 0.0, wetland = 0.0, rain = 0.0;  //[m3 over the run]
  for (int j = 1; j <= led.nhru; ++j) {
    ASSERT_EQ(jn_->hru[j].size(), led.days[j].size());
    for (size_t t = 0; t < led.days[j].size(); ++t) {
      const HruDay& d = led.days[j][t];
      const DayWater x = day_water(*jn_, j, t, true);
      const double change = sum_stores(d.end) - sum_stores(d.start);
      fail.check(change - (x.in - x.out) - x.pond_surface - x.wetland_surface, kDayTol, j, d.day,
                 "the HRU's water");
      // each leak is the rain on the surface less the yield of the surface
      const double ha = led.hru_ha[j];
      fail.check(x.wetland_surface - (d.subp - d.qdr_before_wet) * d.wet_sa / ha, kDayTol, j, d.day,
                 "wetland surface leak against rain less yield on its surface");
      fail.check(x.pond_surface - (d.subp - d.qdr_after_wet) * d.pnd_sa / ha, kDayTol, j, d.day,
                 "pond surface leak against rain less yield on its surface");
      const double m3 = 10.0 * led.hru_ha[j];
      pond += x.pond_surface * m3;
      wetland += x.wetland_surface * m3;
      rain += x.precip * m3;
    }
  }
  EXPECT_EQ(fail.count, 0) << GetParam();
  const double mm = 1.0 / (10.0 * jn_->basin_ha);
  std::printf(
      "[ leak     ] %s: pond surfaces (rain counted twice, their yield dropped): %+.3f mm "
      "over the basin, %+.4f %% of the precipitation\n",
      GetParam().c_str(), pond * mm, 100.0 * pond / rain);
  std::printf("[ leak     ] %s: wetland surfaces (the same): %+.3f mm, %+.4f %%\n",
              GetParam().c_str(), wetland * mm, 100.0 * wetland / rain);
}

// One line of a basin balance: a name and an amount [m3 over the run].
struct Term {
  const char* name;
  double m3;
};

void print_balance(const std::string& example, const char* what, const std::vector<Term>& in,
                   const std::vector<Term>& out, const std::vector<Term>& stored,
                   const std::vector<Term>& leaks, double residual, double basin_ha) {
  const double mm = 1.0 / (10.0 * basin_ha);
  auto lines = [&](const char* kind, const std::vector<Term>& terms) {
    for (const Term& t : terms)
      std::printf("[ %-8s ] %s %s: %-44s %12.3f mm %16.1f m3\n", kind, example.c_str(), what,
                  t.name, t.m3 * mm, t.m3);
  };
  lines("in", in);
  lines("out", out);
  lines("stored", stored);
  lines("leak", leaks);
  std::printf("[ residual ] %s %s: %-44s %12.4f mm %16.1f m3\n", example.c_str(), what,
              "the rest: cut-offs of small values, rounding", residual * mm, residual);
}

// The basin's land over the run, within 0.1 % of its inflow: precipitation, irrigation from
// outside the basin, overland inflow and what the channels gave the HRUs (reservoir seepage,
// reach losses to the deep aquifers, diversions) in; evapotranspiration, revap, the
// evaporation of potholes, ponds and wetlands, the water yield to the reaches and water use
// out; the change of every HRU store; the pond and wetland surface leaks named. Every term
// from the model state, so that what is left is the model's own cut-offs of small values
// (stores and flows below 1e-6 mm set to 0 or raised to it) and 4-byte rounding. The yield the
// HRUs gave is the water the subbasin commands handed to the routing.
TEST_P(ExampleBalance, LandOfTheBasinClosesOverTheRun) {
  const Ledger& led = *led_;
  double precip = 0, ovrlnd = 0, outside = 0, channels = 0;
  double et = 0, revap = 0, imp_ev = 0, yield = 0, use = 0, pond = 0, wetland = 0;
  Stores change{};
  for (int j = 1; j <= led.nhru; ++j) {
    ASSERT_EQ(jn_->hru[j].size(), led.days[j].size());
    const double m3 = 10.0 * led.hru_ha[j];
    for (size_t t = 0; t < led.days[j].size(); ++t) {
      const DayWater x = day_water(*jn_, j, t, false);
      precip += x.precip * m3;
      ovrlnd += x.ovrlnd * m3;
      outside += x.outside * m3;
      et += x.et * m3;
      revap += x.revap * m3;
      imp_ev += x.impoundment_ev * m3;
      yield += x.yield * m3;
      use += x.use * m3;
      pond += x.pond_surface * m3;
      wetland += x.wetland_surface * m3;
    }
    for (int s = 0; s < e2e::kStores; ++s) {
      channels += led.between[j].routing[s] * m3;
      change[s] += (led.final[j][s] - led.initial[j][s]) * m3;
    }
  }
  const double inflow = precip + ovrlnd + outside + channels;
  const double outflow = et + revap + imp_ev + yield + use;
  const double stored = sum_stores(change);
  const double residual = stored - (inflow - outflow) - pond - wetland;
  std::vector<Term> stores;
  for (int s = 0; s < e2e::kStores; ++s) stores.push_back({e2e::store_name(s), change[s]});
  print_balance(GetParam(), "land",
                {{"precipitation", precip},
                 {"irrigation from outside the basin", outside},
                 {"overland inflow from the reaches", ovrlnd},
                 {"from the channels (seepage, losses, diversions)", channels}},
                {{"evapotranspiration", et},
                 {"revap from the shallow aquifers", revap},
                 {"evaporation of potholes, ponds, wetlands", imp_ev},
                 {"water yield to the reaches", yield},
                 {"water use", use}},
                stores,
                {{"pond surfaces: rain counted twice, yield dropped", pond},
                 {"wetland surfaces: the same", wetland}},
                residual, jn_->basin_ha);
  EXPECT_GT(precip, 0.0);
  EXPECT_LE(std::abs(residual), 1.0e-3 * inflow) << GetParam();
  EXPECT_NEAR(yield, led.subbasin_yield, 1.0e-4 * yield)
      << GetParam() << ": the HRUs' yield against what the subbasin commands routed";
}

// The basin's channels over the run, within 0.1 % of their inflow: the subbasins' water yield,
// the record commands' water and the rain on the reservoirs in; the outlet, reach and
// reservoir evaporation, the bank's revap, reservoir seepage, transmission losses to the deep
// aquifers, diversions to the HRUs and water use out; the change of reach, bank and reservoir
// storage. Each reach and reservoir closes every day: a reach that still lets water out has
// taken its whole month's withdrawal, a reservoir its withdrawal less the share it returns.
TEST_P(ExampleBalance, ChannelsOfTheBasinCloseOverTheRun) {
  const Ledger& led = *led_;
  const bool hourly = [&] {
    for (const auto& days : led.commands)
      for (const e2e::CommandDay& c : days)
        if (c.in_hourly != 0.0) return true;
    return false;
  }();
  int last = 0;  // the outlet: the last route or reservoir command
  for (size_t e = 1; e < led.commands.size(); ++e)
    if (!led.commands[e].empty() && (led.commands[e][0].code == 2 || led.commands[e][0].code == 3))
      last = static_cast<int>(e);
  ASSERT_GT(last, 0);
  double rain = 0, outlet = 0, rch_ev = 0, bank_revap = 0, res_ev = 0, seep = 0, deep = 0;
  double overland = 0, diverted = 0, use = 0, daily_in = 0, hourly_in = 0, unexplained = 0;
  int failures = 0, days = 0;
  for (size_t e = 1; e < led.commands.size(); ++e) {
    for (const e2e::CommandDay& c : led.commands[e]) {
      if (c.code != 2 && c.code != 3) continue;
      ++days;
      const double in = hourly && c.code == 2 ? c.in_hourly : c.in;
      daily_in += c.in;
      hourly_in += hourly && c.code == 2 ? c.in_hourly : c.in;
      const double to_hrus = c.to_hrus - c.seep - c.to_deep;  // diverted to HRUs
      const double change = (c.store1 - c.store0) + (c.bank1 - c.bank0);
      // what the day's balance leaves for water use (the overland share never enters the
      // reach: its inflow is the rest)
      const double left =
          in + c.rain - c.out - c.evap - c.bank_revap - c.seep - c.to_deep - to_hrus - change;
      const double scale = 1.0e-5 * (in + c.store0 + c.bank0) + 0.5;  //[m3]
      // a reach that still lets water out took its whole withdrawal, a reservoir that still
      // holds water its withdrawal less the share returned; else at most that
      double expected = left;
      if (c.code == 2 && c.out > 0.0) expected = c.use_max;
      if (c.code == 3 && c.store1 > 0.0) expected = c.use_max * (1.0 - c.use_return);
      unexplained += left - expected;
      if ((std::abs(left - expected) > scale || left < -scale || left > c.use_max + scale) &&
          ++failures <= 8)
        ADD_FAILURE() << GetParam() << " command " << c.entry << " day " << c.day << ": "
                      << (c.code == 2 ? "reach " : "reservoir ") << c.object << " leaves " << left
                      << " m3 for a withdrawal of " << expected;
      if (to_hrus < -scale && ++failures <= 8)
        ADD_FAILURE() << GetParam() << " command " << c.entry << " day " << c.day
                      << ": the HRUs lost " << -to_hrus << " m3 to the channel";
      rain += c.rain;
      if (static_cast<int>(e) == last) outlet += c.out;
      (c.code == 2 ? rch_ev : res_ev) += c.evap;
      bank_revap += c.bank_revap;
      seep += c.seep;
      deep += c.to_deep;
      overland += c.overland;
      diverted += to_hrus;
      use += expected;
    }
  }
  EXPECT_EQ(failures, 0) << GetParam();
  EXPECT_GT(days, 0);
  const double yield = led.subbasin_yield, records = led.record_water;
  const double inflow = yield + records + rain;
  const double outflow =
      outlet + rch_ev + bank_revap + res_ev + seep + deep + overland + diverted + use;
  const double stored = led.channel_store1 - led.channel_store0;
  const double residual = stored - (inflow - outflow);
  EXPECT_NEAR(residual, -unexplained, 1.0e-6 * inflow) << GetParam();
  print_balance(GetParam(), "channels",
                {{"water yield of the subbasins", yield},
                 {"record commands (point sources)", records},
                 {"rain on the reservoirs", rain}},
                {{"outlet", outlet},
                 {"reach evaporation", rch_ev},
                 {"bank storage revap", bank_revap},
                 {"reservoir evaporation", res_ev},
                 {"reservoir seepage to the aquifers", seep},
                 {"transmission losses to the deep aquifers", deep},
                 {"overland share spread over the HRUs", overland},
                 {"diversions to the HRUs", diverted},
                 {"water use", use}},
                {{"reaches, banks and reservoirs", stored}}, {}, residual, jn_->basin_ha);
  EXPECT_LE(std::abs(residual), 1.0e-3 * inflow) << GetParam();
  // the overland share the reaches spread is what the HRUs took in on their next day, or are
  // still to take after the run
  double taken = 0.0;
  for (int j = 1; j <= led.nhru; ++j)
    for (const HruDay& d : led.days[j]) taken += d.ovrlnd * 10.0 * led.hru_ha[j];
  EXPECT_NEAR(overland, taken + led.overland_pending, 1.0e-4 * overland + 1.0) << GetParam();
  // the seepage and the losses the channels gave are what the HRUs gained from them
  double gained = 0.0;
  for (int j = 1; j <= led.nhru; ++j)
    for (int s = 0; s < e2e::kStores; ++s)
      gained += led.between[j].routing[s] * 10.0 * led.hru_ha[j];
  EXPECT_NEAR(gained, seep + deep + diverted, 1.0e-4 * (seep + deep + diverted) + 1.0)
      << GetParam();
  if (hourly) {
    EXPECT_NEAR(hourly_in, daily_in, 1.0e-4 * daily_in)
        << GetParam() << ": hourly and daily records carry different water";
  }
}

// The sublimation of the snow of every HRU, area-weighted over the basin, is the basin
// report's average-annual "SUBLIMATION" (F8.2; a part year counts as its share of a year).
TEST_P(ExampleBalance, SublimationIsTheReports) {
  const Ledger& led = *led_;
  double sublimation = 0.0;  //[m3]
  for (int j = 1; j <= led.nhru; ++j)
    for (const HruDay& d : led.days[j]) sublimation += d.snoev * 10.0 * led.hru_ha[j];
  const e2e::BasinFacts& f = e2e::basin_facts(e2e::example_folder(GetParam()));
  double years = 0.0;
  for (int y = f.first_year; y < f.first_year + f.years; ++y)
    years += e2e::simulated_days(f, y, 0) /
             ((y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366.0 : 365.0);
  bool found = false;
  for (const std::string& line : e2e::lines_of(led.output_std)) {
    const size_t at = line.find("SUBLIMATION =");
    if (at == std::string::npos) continue;
    found = true;
    EXPECT_NEAR(sublimation / (10.0 * jn_->basin_ha) / years, std::stod(line.substr(at + 13)),
                0.006)
        << GetParam();
  }
  EXPECT_TRUE(found) << GetParam() << ": no \"SUBLIMATION =\" in output.std";
}

// The examples as they stand, and the valley basin with overland flow from its reaches (onto
// its pothole HRUs among others).
std::vector<std::string> balance_runs() {
  std::vector<std::string> runs = e2e::kExamples;
  runs.push_back("valley_overland");
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleBalance, testing::ValuesIn(balance_runs()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
}  // namespace kavo
