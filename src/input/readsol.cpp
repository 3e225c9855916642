// Soil file of HRU ihru (unit 107): soil name and hydrologic group, rooting depth, anion
// exclusion, crack volume and the layer properties, then the reshaping of the profile (a 10 mm
// top layer and a layer boundary at the rooting depth) with the soil defaults and clamps.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/error.h"
#include "common/read.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/input_lines.h"
#include "state/parm.h"

namespace kavo {
namespace {

std::string number_text(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

// Reads the next line of the soil file; the end of the file ends the run.
std::string next_line() {
  std::string text;
  read_text(kSolUnit, text, ReadMode::mandatory);
  return text;
}

// One more layer in HRU j at layer `at`: every layer array moves one layer down from `at`, so
// layers `at` and `at` + 1 both hold the old layer `at` (the caller then sets sol_z(at)).
void insert_layer(int32_t at, int32_t j) {
  const std::string& file = units().file_name(kSolUnit);
  if (parm.sol_nly(j) + 1 > parm.mlyr)
    throw InputError(file + ": the soil profile needs " + std::to_string(parm.sol_nly(j) + 1) +
                     " layers, more than the " + std::to_string(parm.mlyr) +
                     " the layer arrays hold");
  parm.sol_nly(j) += 1;
  for (int32_t l = parm.sol_nly(j); l >= at + 1; --l) {
    parm.sol_z(l, j) = parm.sol_z(l - 1, j);
    parm.sol_bd(l, j) = parm.sol_bd(l - 1, j);
    parm.sol_awc(l, j) = parm.sol_awc(l - 1, j);
    parm.sol_k(l, j) = parm.sol_k(l - 1, j);
    parm.sol_cbn(l, j) = parm.sol_cbn(l - 1, j);
    parm.sol_clay(l, j) = parm.sol_clay(l - 1, j);
    parm.sol_no3(l, j) = parm.sol_no3(l - 1, j);
    parm.sol_orgn(l, j) = parm.sol_orgn(l - 1, j);
    parm.sol_orgp(l, j) = parm.sol_orgp(l - 1, j);
    parm.sol_solp(l, j) = parm.sol_solp(l - 1, j);
  }
}

// Reads one layer line holding a value for each of the n layers of HRU j; returns its line
// number.
// Every value must lie within lo .. hi, what `what` can mean.
int read_layers(Array<float, 2>& a, int32_t n, int32_t j, const std::string& file, float lo,
                float hi, const char* what) {
  const std::string text = next_line();
  const int line = units().line_number(kSolUnit);
  const auto v = parse_layer_values(text, n, file, line);
  for (int32_t l = 1; l <= n; ++l) {
    if (!(v[l - 1] >= lo && v[l - 1] <= hi))
      throw InputError(file, line, number_text(v[l - 1]),
                       std::string(what) + " from " + number_text(lo) + " to " + number_text(hi) +
                           " for soil layer " + std::to_string(l));
    a(l, j) = v[l - 1];
  }
  return line;
}

// Reads the first field of a layer line (a top-layer value), which must lie within lo .. hi.
float read_first_field(const std::string& file, float lo, float hi, const char* what) {
  const std::string text = next_line();
  const float v = parse_layer_values(text, 1, file, units().line_number(kSolUnit))[0];
  if (!(v >= lo && v <= hi))
    throw InputError(file, units().line_number(kSolUnit), number_text(v),
                     std::string(what) + " from " + number_text(lo) + " to " + number_text(hi));
  return v;
}

}  // namespace

// Soil file of HRU ihru.
void readsol() {
  const int32_t j = parm.ihru;
  const std::string file = units().file_name(kSolUnit);
  std::string titldum(80, ' ');  // the heading lines, passed over

  // -- profile values, lines 1 to 7
  read_text(kSolUnit, titldum, ReadMode::mandatory);
  read_fixed(kSolUnit, "(12X,A16)", ReadMode::mandatory, parm.snam(j));
  read_fixed(kSolUnit, "(24X,A1)", ReadMode::mandatory, parm.hydgrp(j));
  read_fixed(kSolUnit, "(28X,F12.2)", ReadMode::mandatory, parm.sol_zmx(j));
  reader::warn_negative(kSolUnit, parm.sol_zmx(j), "the maximum rooting depth [mm]",
                        "0 (the profile depth)");
  read_fixed(kSolUnit, "(51X,F5.3)", ReadMode::mandatory, parm.anion_excl(j));
  // 0 or below takes 0.5, 1 or more 0.99: a negative fraction or one above 1 cannot be meant
  reader::warn_negative(kSolUnit, parm.anion_excl(j), "the anion exclusion fraction", "0.5");
  if (parm.anion_excl(j) > 1.0f)
    reader::warn_value(kSolUnit, parm.anion_excl(j), "the anion exclusion fraction",
                       "is above 1: taken as 0.99");
  read_fixed(kSolUnit, "(33X,F5.3)", ReadMode::mandatory, parm.sol_crk(j));
  reader::check_range(kSolUnit, parm.sol_crk(j), 0.0f, 1.0f, "a crack volume potential");
  read_text(kSolUnit, titldum, ReadMode::mandatory);

  // -- layer bottom depths [mm] and the layer count, line 8
  const std::string depth_text = next_line();
  const int depth_line = units().line_number(kSolUnit);
  const SoilDepths depths = parse_soil_depths(depth_text, file, depth_line);
  const auto& depth = depths.depth;
  const int32_t n = depths.nly;
  // A first depth of 0.001 mm or less would leave a profile of zero-depth layers.
  if (n == 0)
    throw InputError(file, depth_line, number_text(depth[0]),
                     "a bottom depth above 0.001 mm for soil layer 1");
  if (n > parm.mlyr)
    throw InputError(file, depth_line, std::to_string(n) + " layers",
                     "at most " + std::to_string(parm.mlyr) + " soil layers");
  // Each layer must end below the one above it, or it has no thickness.
  for (int32_t l = 2; l <= n; ++l) {
    if (depth[l - 1] <= depth[l - 2])
      throw InputError(file, depth_line, number_text(depth[l - 1]),
                       "a bottom depth for soil layer " + std::to_string(l) +
                           " below that of layer " + std::to_string(l - 1) + " (" +
                           number_text(depth[l - 2]) + " mm)");
  }
  for (int32_t l = 1; l <= std::min<int32_t>(kMaxSoilLayers, parm.mlyr); ++l)
    parm.sol_z(l, j) = depth[l - 1];
  parm.sol_nly(j) = n;

  // -- layer properties, lines 9 to 13
  constexpr float kBig = 1.0e30f;
  // bulk density: 0 or below takes 1.3 and above 2 is cut to 2 Mg/m3; a water capacity of 0
  // or below takes 0.005 (soil physics): negative values and a cut density are warned
  const int bd_line = read_layers(parm.sol_bd, n, j, file, -kBig, kBig, "a bulk density [Mg/m3]");
  for (int32_t l = 1; l <= n; ++l)
    if (parm.sol_bd(l, j) < 0.0f || parm.sol_bd(l, j) > 2.0f)
      warn(file, bd_line,
           "the bulk density " + number_text(parm.sol_bd(l, j)) + " of soil layer " +
               std::to_string(l) + " is outside 0 to 2 Mg/m3: taken as " +
               (parm.sol_bd(l, j) < 0.0f ? "1.3" : "2"));
  const int awc_line =
      read_layers(parm.sol_awc, n, j, file, -kBig, 1.0f, "an available water capacity [mm/mm]");
  for (int32_t l = 1; l <= n; ++l)
    if (parm.sol_awc(l, j) < 0.0f)
      warn(file, awc_line,
           "the available water capacity " + number_text(parm.sol_awc(l, j)) + " of soil layer " +
               std::to_string(l) + " is negative: taken as 0.005");
  const int k_line =
      read_layers(parm.sol_k, n, j, file, -kBig, kBig, "a saturated conductivity [mm/h]");
  read_layers(parm.sol_cbn, n, j, file, 0.0f, 100.0f, "an organic carbon content [%]");
  read_layers(parm.sol_clay, n, j, file, 0.0f, 100.0f, "a clay content [%]");
  // A saturated conductivity of 0 would give an endless percolation travel time.
  for (int32_t l = 1; l <= n; ++l) {
    if (parm.sol_k(l, j) <= 0.0f)
      throw InputError(file, k_line, number_text(parm.sol_k(l, j)),
                       "a saturated conductivity above 0 mm/h for soil layer " + std::to_string(l));
  }

  // -- top-layer values, lines 14 to 18 (sand is read and not kept)
  parm.silt(j) = read_first_field(file, 0.0f, 100.0f, "a silt content [%]");
  const float sand = read_first_field(file, 0.0f, 100.0f, "a sand content [%]");
  // clay, silt and sand of the top layer are shares of its fine earth (1 % left for rounding)
  if (parm.sol_clay(1, j) + parm.silt(j) + sand > 101.0f)
    throw InputError(file, units().line_number(kSolUnit),
                     "clay " + number_text(parm.sol_clay(1, j)) + " + silt " +
                         number_text(parm.silt(j)) + " + sand " + number_text(sand) + " %",
                     "a top-layer clay, silt and sand content of at most 100 % together");
  parm.rock(j) = read_first_field(file, 0.0f, 100.0f, "a rock fragment content [%]");
  parm.sol_alb(j) = read_first_field(file, 0.0f, 1.0f, "a moist soil albedo");
  parm.usle_k(j) = read_first_field(file, 0.0f, kBig, "a USLE soil erodibility factor");
  // -- electrical conductivity, line 19: read and not kept; the line may be missing
  {
    std::string text;
    if (read_text(kSolUnit, text, ReadMode::optional))
      parse_layer_values(text, n, file, units().line_number(kSolUnit));
  }

  // -- a 10 mm top layer with the properties of the first layer
  if (parm.sol_z(1, j) > 10.1f) {
    insert_layer(1, j);
    parm.sol_z(1, j) = 10.0f;
  }

  // -- rooting depth of the profile [mm]: the soil's value and the first crop's value
  float r = parm.sol_zmx(j);
  if (r <= 0.001f) r = parm.sol_z(parm.sol_nly(j), j);
  float c = 0.0f;
  if (parm.nrot(j) >= 1) {
    const int32_t plant = parm.idplt(1, 1, j);
    // An empty first crop slot (no plant) gives no crop rooting depth.
    if (plant >= 1 && plant <= parm.rdmx.extent(1)) c = 1000.0f * parm.rdmx(plant);
  }
  parm.sol_zmx(j) = (r > 1.0f && c > 1.0f) ? std::min(r, c) : std::max(r, c);

  // -- layer boundary at the rooting depth; the deepest layer is never examined
  const float z = parm.sol_zmx(j);
  if (z > 0.001f && parm.sol_nly(j) >= 2) {
    for (int32_t l = 1; l <= parm.sol_nly(j) - 1; ++l) {
      // A boundary already lies at the rooting depth: moving or splitting the next layer
      // would leave it without thickness.
      if (l > 1 && parm.sol_z(l - 1, j) == z) break;
      if (std::fabs(z - parm.sol_z(l, j)) < 51.0f && std::fabs(z - parm.sol_z(l + 1, j)) > 51.0f) {
        parm.sol_z(l, j) = z;
        break;
      }
      if (parm.sol_z(l, j) > z) {
        insert_layer(l, j);
        parm.sol_z(l, j) = z;
        break;
      }
    }
  }

  // -- top-layer and profile defaults
  parm.sol_alb(j) = std::max(0.1f, parm.sol_alb(j));
  if (parm.anion_excl(j) <= 0.0f) parm.anion_excl(j) = 0.5f;
  if (parm.anion_excl(j) >= 1.0f) parm.anion_excl(j) = 0.99f;
  if (parm.rsdin(j) > 0.0f) parm.sol_rsd(1, j) = parm.rsdin(j);

  // -- layer defaults: available water capacity [mm/mm], bulk density [Mg/m3]
  for (int32_t l = 1; l <= parm.sol_nly(j); ++l) {
    if (parm.sol_awc(l, j) <= 0.0f) parm.sol_awc(l, j) = 0.005f;
    if (parm.sol_bd(l, j) <= 1e-6f) parm.sol_bd(l, j) = 1.3f;
    parm.sol_bd(l, j) = std::min(2.0f, parm.sol_bd(l, j));
  }

  units().close(kSolUnit);
}

}  // namespace kavo
