// Parameter changes of a calibration run: basin constants and HRU, soil, groundwater, channel,
// plant and pesticide parameters changed by code, method and unit list within the built-in
// limits of each code, and the values derived from them recomputed.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calibration/control_files.h"
#include "calibration/tables.h"
#include "common/error.h"
#include "input/input.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Upper limit of the half-cover snow fraction sno50cov: the largest 4-byte value below 0.95,
// which the basin reader requires too (the snow-cover curve passes through 0.95 at 95 % cover
// and its fit divides by 0.95 - sno50cov).
const double kSno50covTop = std::nextafter(0.95f, 0.0f);

// Outcome of a change of one unit: done (or the code changes nothing), or the unit skipped
// because it lies outside the `extent` units of its kind or, for a layer code, because the HRU
// has only `extent` soil layers.
struct UnitOutcome {
  bool skipped = false;
  bool layer = false;
  int32_t extent = 0;
};

// True (and the outcome set) when unit j lies outside the last extent of array a.
template <class A>
bool outside(const A& a, int32_t j, UnitOutcome& o) {
  const int32_t n = a.extent(A::rank);
  if (j >= 1 && j <= n) return false;
  o = {true, false, n};
  return true;
}

// A basin-wide code (unit count 0) applied with value x and method m.
void change_basin(int32_t code, double x, int32_t m) {
  auto change = [&](float& v, double lower, double upper) { chngp(v, x, m, {lower, upper}); };
  switch (code) {
    case 1:
      change(parm.ai0, 0.001, 1.0);
      break;
    case 2:
      change(parm.ai1, 0.001, 1.0);
      break;
    case 3:
      change(parm.ai2, 0.001, 1.0);
      break;
    case 4:
      change(parm.ai3, 0.001, 1.0);
      break;
    case 5:
      change(parm.ai4, 0.001, 1.0);
      break;
    case 6:
      change(parm.ai5, 0.001, 1.0);
      break;
    case 7:
      change(parm.ai6, 0.001, 1.0);
      break;
    case 8:
      change(parm.mumax, 0.001, 1.0);
      break;
    case 9:
      change(parm.rhoq, 0.001, 1.0);
      break;
    case 10:
      change(parm.tfact, 0.001, 1.0);
      break;
    case 11:
      change(parm.k_l, 0.001, 1.0);
      break;
    case 12:
      change(parm.k_n, 0.001, 1.0);
      break;
    case 13:
      change(parm.k_p, 0.001, 1.0);
      break;
    case 14:
      change(parm.lambda0, 0.001, 1.0);
      break;
    case 15:
      change(parm.lambda1, 0.001, 1.0);
      break;
    case 16:
      change(parm.lambda2, 0.001, 1.0);
      break;
    case 17:
      change(parm.p_n, 0.001, 1.0);
      break;
    case 30:
      change(parm.spcon, 0.0, 0.01);
      break;
    case 31:
      change(parm.spexp, 1.0, 1.5);
      break;
    case 33:
      change(parm.surlag, 0.0, 4000.0);
      break;
    case 34:
      change(parm.smfmn, 0.0, 10.0);
      break;
    case 35:
      change(parm.smfmx, 0.0, 10.0);
      break;
    case 36:
      change(parm.sftmp, 0.0, 5.0);
      break;
    case 37:
      change(parm.smtmp, 0.0, 5.0);
      break;
    case 38:
      change(parm.timp, 0.01, 1.0);
      break;
    case 39:
      change(parm.snocovmx, 0.001, 1.0);
      break;
    case 40:
      // snow-cover curve through (sno50cov, 0.5) and (0.95, 0.95), as the basin reader fits it
      change(parm.sno50cov, 0.001, kSno50covTop);
      ascrv(0.5f, 0.95f, parm.sno50cov, 0.95f, parm.snocov1, parm.snocov2);
      break;
    case 41:
      change(parm.nperco, 0.0, 1.0);
      break;
    case 42:
      change(parm.pperco, 10.0, 17.0);
      break;
    case 43:
      change(parm.phoskd, 100.0, 200.0);
      break;
    default:
      break;  // codes without a basin-wide variable change nothing
  }
}

// A single-layer code (layer L x 100 + 1 conductivity, 2 depth, 3 available water capacity)
// applied to HRU j, with the limits of the all-layer code of the same variable.
UnitOutcome change_layer(int32_t code, int32_t j, double x, int32_t m) {
  UnitOutcome o;
  const int32_t var = code % 100;
  if (var < 1 || var > 3) return o;
  if (outside(parm.sol_nly, j, o)) return o;
  const int32_t l = code / 100;
  if (l > parm.sol_nly(j) || l > parm.sol_k.extent(1)) return {true, true, parm.sol_nly(j)};
  switch (var) {
    case 1:
      chngp(parm.sol_k(l, j), x, m, {0.001, 500.0});
      break;
    case 2:
      chngp(parm.sol_z(l, j), x, m, {1.0, 5000.0});
      break;
    default:
      chngp(parm.sol_awc(l, j), x, m, {0.001, 1.0});
      parm.sol_awc(l, j) = std::min(parm.sol_awc(l, j), 1.0f);
      break;
  }
  return o;
}

// A unit code (unit count not 0) applied to unit j (an HRU, reach, subbasin, plant or
// pesticide record by the code) with value x and method m, with the derived values of unit j.
UnitOutcome change_unit(int32_t code, int32_t j, double x, int32_t m) {
  if (code >= 100) return change_layer(code, j, x, m);
  UnitOutcome o;
  auto change = [&](float& v, double lower, double upper) { chngp(v, x, m, {lower, upper}); };
  // every layer of HRU j, each changed by itself
  auto layers = [&](auto& a, double lower, double upper) {
    if (outside(parm.sol_nly, j, o)) return;
    for (int32_t l = 1; l <= parm.sol_nly(j); ++l) change(a(l, j), lower, upper);
  };
  switch (code) {
    // -- HRU groundwater, canopy and curve number
    case 1:
      if (outside(parm.alpha_bf, j, o)) break;
      change(parm.alpha_bf(j), 0.001, 1.0);
      parm.alpha_bfe(j) = std::exp(-parm.alpha_bf(j));
      break;
    case 2:
      if (outside(parm.delay, j, o)) break;
      change(parm.delay(j), 0.001, 365.0);
      parm.gw_delaye(j) = std::exp(-1.0f / (parm.delay(j) + 1.0e-6f));
      break;
    case 3:
      if (!outside(parm.gw_revap, j, o)) change(parm.gw_revap(j), 0.02, 0.2);
      break;
    case 4:
      if (!outside(parm.rchrg_dp, j, o)) change(parm.rchrg_dp(j), 0.001, 1.0);
      break;
    case 5:
      if (!outside(parm.revapmn, j, o)) change(parm.revapmn(j), 0.001, 500.0);
      break;
    case 6:
      if (!outside(parm.gwqmn, j, o)) change(parm.gwqmn(j), 0.001, 5000.0);
      break;
    case 7:
      if (!outside(parm.canmx, j, o)) change(parm.canmx(j), 0.001, 10.0);
      break;
    case 8:
      if (!outside(parm.gwno3, j, o)) change(parm.gwno3(j), 0.001, 100.0);
      break;
    case 10:
      if (!outside(parm.cn2, j, o)) change(parm.cn2(j), 30.0, 98.0);
      break;

    // -- soil layers, as the soil and soil-chemistry readers stored them
    case 15:
      layers(parm.sol_k, 0.001, 500.0);
      break;
    case 16:
      layers(parm.sol_z, 1.0, 5000.0);
      break;
    case 17:
      layers(parm.sol_awc, 0.001, 1.0);
      break;
    case 18:
      layers(parm.sol_solp, 0.0, 100.0);
      break;
    case 19:
      layers(parm.sol_orgn, 0.0, 10000.0);
      break;
    case 20:
      layers(parm.sol_orgp, 0.0, 4000.0);
      break;
    case 21:
      layers(parm.sol_no3, 0.0, 5.0);
      break;

    // -- HRU surface, erosion and compensation factors
    case 22:
      if (!outside(parm.sol_alb, j, o)) change(parm.sol_alb(j), 0.0, 1.0);
      break;
    case 23:
      if (outside(parm.hru_slp, j, o)) break;
      change(parm.hru_slp(j), 0.00001, 0.6);
      if (parm.slsubbsn(j) < 0.0f) parm.slsubbsn(j) = 0.0f;
      parm.usle_ls(j) = usle_ls_factor(parm.hru_slp(j), parm.slsubbsn(j));
      break;
    case 24:
      if (outside(parm.slsubbsn, j, o)) break;
      change(parm.slsubbsn(j), 10.0, 150.0);
      parm.usle_ls(j) = usle_ls_factor(parm.hru_slp(j), parm.slsubbsn(j));
      break;
    case 25:
      if (!outside(parm.biomix, j, o)) change(parm.biomix(j), 0.0, 1.0);
      break;
    case 26:
      if (!outside(parm.usle_p, j, o)) change(parm.usle_p(j), 0.1, 1.0);
      break;
    case 27:
      if (!outside(parm.esco, j, o)) change(parm.esco(j), 0.0, 1.0);
      break;
    case 28:
      if (!outside(parm.epco, j, o)) change(parm.epco(j), 0.1, 1.0);
      break;

    // -- in-stream rate constants of reach j
    case 31:
      if (!outside(parm.rs1, j, o)) change(parm.rs1(j), 0.001, 1.0);
      break;
    case 32:
      if (!outside(parm.rs2, j, o)) change(parm.rs2(j), 0.001, 1.0);
      break;
    case 33:
      if (!outside(parm.rs3, j, o)) change(parm.rs3(j), 0.001, 1.0);
      break;
    case 34:
      if (!outside(parm.rs4, j, o)) change(parm.rs4(j), 0.001, 1.0);
      break;
    case 35:
      if (!outside(parm.rs5, j, o)) change(parm.rs5(j), 0.001, 1.0);
      break;
    case 36:
      if (!outside(parm.rk1, j, o)) change(parm.rk1(j), 0.001, 1.0);
      break;
    case 37:
      if (!outside(parm.rk2, j, o)) change(parm.rk2(j), 0.001, 1.0);
      break;
    case 38:
      if (!outside(parm.rk3, j, o)) change(parm.rk3(j), 0.001, 1.0);
      break;
    case 39:
      if (!outside(parm.rk4, j, o)) change(parm.rk4(j), 0.001, 1.0);
      break;
    case 40:
      if (!outside(parm.rk5, j, o)) change(parm.rk5(j), 0.001, 1.0);
      break;
    case 41:
      if (!outside(parm.rk6, j, o)) change(parm.rk6(j), 0.001, 1.0);
      break;
    case 43:
      if (!outside(parm.bc1, j, o)) change(parm.bc1(j), 0.001, 1.0);
      break;
    case 44:
      if (!outside(parm.bc2, j, o)) change(parm.bc2(j), 0.001, 1.0);
      break;
    case 45:
      if (!outside(parm.bc3, j, o)) change(parm.bc3(j), 0.001, 1.0);
      break;
    case 46:
      if (!outside(parm.bc4, j, o)) change(parm.bc4(j), 0.001, 1.0);
      break;

    // -- channels
    case 50:
      if (!outside(parm.ch_erod, j, o)) change(parm.ch_erod(j), -0.05, 1.0);
      break;
    case 51:
      if (!outside(parm.ch_n, j, o)) change(parm.ch_n(2, j), 0.001, 0.5);
      break;
    case 52:
      if (!outside(parm.tlaps, j, o)) change(parm.tlaps(j), 0.0, 50.0);
      break;
    case 53:
      if (!outside(parm.ch_cov, j, o)) change(parm.ch_cov(j), -0.001, 1.0);
      break;
    case 54:
      if (!outside(parm.ch_k, j, o)) change(parm.ch_k(2, j), -0.01, 150.0);
      break;

    // -- nitrate half-life of the shallow aquifer [days], kept as the groundwater reader read it
    case 55: {
      if (outside(parm.hlife_ngw, j, o)) break;
      float hlife = parm.hlife_ngw(j);
      change(hlife, 0.0, 365.0);
      if (hlife <= 0.0f) hlife = 365.0f;
      parm.hlife_ngw(j) = hlife;
      parm.gw_nloss(j) = std::exp(-0.693f / hlife);
      break;
    }

    // -- plant database: minimum USLE C factor (held as its logarithm) and leaf area
    case 60: {
      if (outside(parm.cvm, j, o)) break;
      float usle_c = std::exp(parm.cvm(j));
      change(usle_c, 0.001, 0.5);
      parm.cvm(j) = std::log(usle_c);
      break;
    }
    case 61:
      if (!outside(parm.blai, j, o)) change(parm.blai(j), 0.001, 1.0);
      break;

    // -- pesticide database
    case 62:
      if (!outside(parm.skoc, j, o)) change(parm.skoc(j), 0.0, 1000.0);
      break;
    case 63:
      if (!outside(parm.pst_wof, j, o)) change(parm.pst_wof(j), 0.0, 1.0);
      break;
    case 64:
      if (outside(parm.hlife_f, j, o)) break;
      change(parm.hlife_f(j), 0.0, 50.0);
      parm.decay_f(j) = pest_decay(parm.hlife_f(j));
      break;
    case 65:
      if (outside(parm.hlife_s, j, o)) break;
      change(parm.hlife_s(j), 0.0, 1000.0);
      parm.decay_s(j) = pest_decay(parm.hlife_s(j));
      break;
    case 66:
      if (!outside(parm.ap_ef, j, o)) change(parm.ap_ef(j), 0.0, 1.0);
      break;
    case 67:
      if (outside(parm.pst_wsol, j, o)) break;
      change(parm.pst_wsol(j), 0.0, 1000.0);
      // the routed pesticide (still its database number before readinpt) [mg/m3]
      if (j == parm.irtpest) parm.pest_sol = parm.pst_wsol(j) * 1000.0f;
      break;
    default:
      break;  // codes without a unit variable change nothing
  }
  return o;
}

// Number of units that a count above 2000 runs over: the units of the code's kind.
int32_t units_of_kind(int32_t code) {
  if (code >= 100 || code < 30 || code == 55) return parm.mhru;
  if (code < 60) return parm.msub;
  if (code >= 62 && code <= 67) return parm.mpdb;
  return parm.mcrdb;
}

// Name of the kind of unit of a code, for the warning.
const char* kind_name(int32_t code) {
  if (code >= 100 || code < 30 || code == 55) return "HRU";
  if (code == 51 || code == 52 || code == 54) return "subbasin";
  if (code < 60) return "reach";
  if (code <= 61) return "plant record";
  return "pesticide record";
}

struct Skipped {
  int32_t unit;
  UnitOutcome why;
};

// The one warning of a parameter line whose units were skipped.
void warn_skipped(const ParDef& p, const std::vector<Skipped>& skipped) {
  constexpr size_t kShown = 10;
  std::string text = "warning: " + std::string(kChangeparFile) + " line " + std::to_string(p.line) +
                     ": parameter code " + std::to_string(p.code) + " skips";
  for (size_t k = 0; k < skipped.size() && k < kShown; ++k) {
    const Skipped& s = skipped[k];
    text += k == 0 ? " " : ", ";
    text += kind_name(p.code);
    text += " " + std::to_string(s.unit);
    if (s.why.layer)
      text += " (it has " + std::to_string(s.why.extent) + " soil layers)";
    else
      text += " (not in 1 to " + std::to_string(s.why.extent) + ")";
  }
  if (skipped.size() > kShown) text += " and " + std::to_string(skipped.size() - kShown) + " more";
  console(text);
}

}  // namespace

void chngp(float& variable, double value, int32_t method, const ParLimits& limits) {
  double v = variable;
  switch (method) {
    case 1:
      v = value;
      break;
    case 2:
      v = v + value;
      break;
    case 3:
      v = v * (1.0 + value / 100.0);
      break;
    default:
      break;
  }
  // upper limit, to a 4-byte real (a value below the 4-byte range becomes -infinity, as the
  // conversion gives it, and so the lower limit), then the lower limit, to a 4-byte real
  v = std::min(v, limits.upper);
  const float capped =
      v < -FLT_MAX ? -std::numeric_limits<float>::infinity() : static_cast<float>(v);
  variable = static_cast<float>(std::max(static_cast<double>(capped), limits.lower));
}

void changepar(const std::vector<double>& values, const std::vector<ParDef>& par) {
  console("changing parameters");
  if (values.size() < par.size()) {
    throw InputError("a parameter set of " + std::to_string(values.size()) + " values for " +
                     std::to_string(par.size()) + " parameters of " + kChangeparFile);
  }
  std::vector<Skipped> skipped;
  for (size_t i = 0; i < par.size(); ++i) {
    const ParDef& p = par[i];
    const double x = values[i];
    if (p.count == 0) {
      change_basin(p.code, x, p.method);
      continue;
    }
    if (p.count < 0) continue;

    skipped.clear();
    auto apply = [&](int32_t j) {
      const UnitOutcome o = change_unit(p.code, j, x, p.method);
      if (o.skipped && !p.warned) skipped.push_back({j, o});
    };
    if (p.count <= kMaxListedUnits) {
      const size_t n = std::min(static_cast<size_t>(p.count), p.units.size());
      for (size_t k = 0; k < n; ++k) apply(p.units[k]);
    } else {
      const int32_t n = std::min(p.count, units_of_kind(p.code));
      for (int32_t j = 1; j <= n; ++j) apply(j);
    }
    if (!skipped.empty()) {
      warn_skipped(p, skipped);
      p.warned = true;
    }
  }
}

}  // namespace kavo
