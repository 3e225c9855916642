// Plant database: growth, leaf-area, nutrient, harvest, cover and tree parameters of every
// plant and land cover (unit 104).
#include <algorithm>
#include <cmath>
#include <string>

#include "common/error.h"
#include "common/read.h"
#include "common/text.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

namespace {

// One five-line record as read, before it is stored.
struct PlantRecord {
  int32_t n = 0;
  std::string code;
  int32_t idc = 0;
  // line 2
  float bio_e = 0, hvsti = 0, blai = 0, h1 = 0, l1 = 0, h2 = 0, l2 = 0, dlai = 0, chtmx = 0,
        rdmx = 0;
  // line 3
  float t_opt = 0, t_base = 0, cnyld = 0, cpyld = 0, nfr[3] = {0, 0, 0}, pfr[3] = {0, 0, 0};
  // line 4
  float wsyf = 0, usle_c = 0, gsi = 0, d2 = 0, g2 = 0, wavp = 0, c2 = 0, e2 = 0, rsdco = 0,
        alai_min = 0;
  // line 5
  float bio_leaf = 0, mat_yrs = 0, bmx_trees = 0, ext_coef = 0;
  int line = 0;  // line of the record number, for messages
};

// Reads the next record; false at the end of the file (a partial record is dropped) or when
// the record number is below 1.
bool read_record(PlantRecord& r) {
  {
    FreeRead f(kPlantUnit, ReadMode::optional);
    f >> r.n >> r.code >> r.idc;
    if (!f.ok()) return false;
  }
  r.line = units().line_number(kPlantUnit);
  if (r.n < 1) return false;
  {
    FreeRead f(kPlantUnit, ReadMode::optional);
    f >> r.bio_e >> r.hvsti >> r.blai >> r.h1 >> r.l1 >> r.h2 >> r.l2 >> r.dlai >> r.chtmx >>
        r.rdmx;
    if (!f.ok()) return false;
  }
  {
    FreeRead f(kPlantUnit, ReadMode::optional);
    f >> r.t_opt >> r.t_base >> r.cnyld >> r.cpyld >> r.nfr[0] >> r.nfr[1] >> r.nfr[2] >>
        r.pfr[0] >> r.pfr[1] >> r.pfr[2];
    if (!f.ok()) return false;
  }
  {
    FreeRead f(kPlantUnit, ReadMode::optional);
    f >> r.wsyf >> r.usle_c >> r.gsi >> r.d2 >> r.g2 >> r.wavp >> r.c2 >> r.e2 >> r.rsdco >>
        r.alai_min;
    if (!f.ok()) return false;
  }
  return read_fixed(kPlantUnit, "(4F8.3)", ReadMode::optional, r.bio_leaf, r.mat_yrs, r.bmx_trees,
                    r.ext_coef);
}

// Stops the run on a plant record whose values give no usable coefficients.
[[noreturn]] void record_error(const PlantRecord& r, const std::string& what) {
  throw InputError(units().file_name(kPlantUnit) + ": line " + std::to_string(r.line) +
                   ": plant record " + std::to_string(r.n) + " (" + r.code + "): " + what);
}

// Rejects a record whose derived curve coefficients are not finite numbers (a division by
// zero or the logarithm of a value <= 0): they would carry NaN through the whole run.
void check_curve(const PlantRecord& r, float c1, float c2, const std::string& what) {
  if (std::isfinite(c1) && std::isfinite(c2)) return;
  record_error(r, what + " give no defined curve");
}

// Fits the nutrient-fraction curve of one nutrient (fractions at emergence, half maturity and
// maturity [kg/kg]) and returns the adjusted fractions; the curve runs through 0.5 and 1.0 of
// the season.
void nutrient_curve(const PlantRecord& r, float fr[3], float& c1, float& c2, const char* nutrient) {
  const float read[3] = {fr[0], fr[1], fr[2]};
  if (fr[0] - fr[1] < 0.0001f) fr[1] = fr[0] - 0.0001f;
  if (fr[1] - fr[2] < 0.0001f) fr[2] = 0.75f * fr[2];
  const float b1 = 1.0f - (fr[1] - fr[2]) / (fr[0] - fr[2]);
  const float b2 = 1.0f - 0.00001f / (fr[0] - fr[2]);
  ascrv(b1, b2, 0.5f, 1.0f, c1, c2);
  check_curve(r, c1, c2,
              std::string("the ") + nutrient + " fractions " + show(read[0]) + ", " +
                  show(read[1]) + ", " + show(read[2]));
}

// Growth values that no default covers cannot be negative; fractions lie within 0 .. 1. `k` is
// the line of the record (1 to 5) that holds the value.
void check_growth_values(const PlantRecord& r) {
  const std::string file = units().file_name(kPlantUnit);
  auto at_least_0 = [&](float v, int k, const char* what) {
    if (!(v >= 0.0f))
      throw InputError(file, r.line + k - 1, show(v), std::string(what) + " of 0 or more");
  };
  auto fraction = [&](float v, int k, const char* what) {
    if (!(v >= 0.0f && v <= 1.0f))
      throw InputError(file, r.line + k - 1, show(v), std::string(what) + " from 0 to 1");
  };
  at_least_0(r.bio_e, 2, "a radiation-use efficiency");
  at_least_0(r.hvsti, 2, "a harvest index");
  fraction(r.dlai, 2, "a fraction of heat units at leaf-area decline");
  at_least_0(r.chtmx, 2, "a maximum canopy height [m]");
  at_least_0(r.rdmx, 2, "a maximum rooting depth [m]");
  fraction(r.cnyld, 3, "a nitrogen fraction of the yield");
  fraction(r.cpyld, 3, "a phosphorus fraction of the yield");
  for (float v : r.nfr) fraction(v, 3, "a nitrogen fraction of the biomass");
  for (float v : r.pfr) fraction(v, 3, "a phosphorus fraction of the biomass");
  at_least_0(r.wsyf, 4, "a lower harvest index");
  at_least_0(r.gsi, 4, "a maximum stomatal conductance");
  at_least_0(r.alai_min, 4, "a minimum leaf-area index");
  fraction(r.bio_leaf, 5, "a fraction of tree biomass in leaves");
  at_least_0(r.bmx_trees, 5, "a maximum tree biomass [t/ha]");
}

void store(PlantRecord& r) {
  const int32_t n = r.n;
  const int32_t top = std::min(parm.bio_e.extent(1), parm.cpnm.extent(1));
  reader::check_record_number(kPlantUnit, r.line, n, top, "a plant");
  if (!(std::fabs(r.mat_yrs) < 2.0e9f)) {
    throw InputError(units().file_name(kPlantUnit), units().line_number(kPlantUnit),
                     show(r.mat_yrs), "a number of years to maturity");
  }

  check_growth_values(r);
  parm.cpnm(n) = fixed_width(r.code, 4);
  parm.idc(n) = r.idc;
  parm.bio_e(n) = r.bio_e;
  parm.hvsti(n) = r.hvsti;
  parm.blai(n) = std::clamp(r.blai, 0.0f, 10.0f);
  parm.dlai(n) = r.dlai;
  parm.chtmx(n) = r.chtmx;
  parm.rdmx(n) = r.rdmx;
  parm.t_opt(n) = r.t_opt;
  parm.t_base(n) = r.t_base;
  parm.cnyld(n) = r.cnyld;
  parm.cpyld(n) = r.cpyld;
  parm.wsyf(n) = r.wsyf;
  parm.gsi(n) = r.gsi;
  parm.wavp(n) = r.wavp;
  parm.alai_min(n) = r.alai_min;
  parm.bio_leaf(n) = r.bio_leaf;
  parm.mat_yrs(n) = static_cast<int32_t>(r.mat_yrs);
  parm.bmx_trees(n) = r.bmx_trees * 1000.0f;  // t/ha to kg/ha
  parm.ext_coef(n) = r.ext_coef < 0.000001f ? 0.65f : r.ext_coef;
  parm.rsdco_pl(n) = r.rsdco < 0.000001f ? parm.rsdco : r.rsdco;
  parm.air_str(n) = 0.85f;
  float usle_c = std::clamp(r.usle_c, 0.0f, 1.0f);

  // -- derived coefficients, only for growing plants; a repeated number that is not a growing
  // plant must not keep the coefficients of the earlier record
  float leaf1 = 0, leaf2 = 0, wac21 = 0, wac22 = 0, cvm = 0, bio_n1 = 0, bio_n2 = 0, bio_p1 = 0,
        bio_p2 = 0, vpd2 = 0;
  if (r.bio_e > 0.0f && parm.cpnm(n) != "WATR") {
    // leaf-area development over the fraction of heat units
    ascrv(r.l1, r.l2, r.h1, r.h2, leaf1, leaf2);
    check_curve(r, leaf1, leaf2,
                "the leaf-area points (H1 " + show(r.h1) + ", L1 " + show(r.l1) + ") and (H2 " +
                    show(r.h2) + ", L2 " + show(r.l2) + ")");

    // CO2 response of the radiation-use efficiency [ppm]
    float c2 = r.c2 == 330.0f ? 660.0f : r.c2;
    ascrv(r.bio_e / 100.0f, r.e2 / 100.0f, 330.0f, c2, wac21, wac22);
    check_curve(r, wac21, wac22,
                "the CO2 points (330 ppm, " + show(r.bio_e) + ") and (" + show(c2) + " ppm, " +
                    show(r.e2) + ")");

    // minimum USLE C factor
    if (usle_c < 0.0001f) usle_c = 0.001f;
    cvm = std::log(usle_c);

    nutrient_curve(r, r.nfr, bio_n1, bio_n2, "nitrogen");
    nutrient_curve(r, r.pfr, bio_p1, bio_p2, "phosphorus");

    // stomatal conductance decline per kPa of vapour-pressure deficit above 1 kPa
    vpd2 = (1.0f - r.g2) / (r.d2 - 1.0f);
    if (!std::isfinite(vpd2)) {
      record_error(r, "the vapour-pressure deficit " + show(r.d2) +
                          " kPa of the second conductance point must differ from 1");
    }
  }
  parm.leaf1(n) = leaf1;
  parm.leaf2(n) = leaf2;
  parm.wac21(n) = wac21;
  parm.wac22(n) = wac22;
  parm.cvm(n) = cvm;
  parm.bio_n1(n) = bio_n1;
  parm.bio_n2(n) = bio_n2;
  parm.bio_p1(n) = bio_p1;
  parm.bio_p2(n) = bio_p2;
  parm.vpd2(n) = vpd2;
  for (int k = 1; k <= 3; ++k) {
    parm.pltnfr(k, n) = r.nfr[k - 1];
    parm.pltpfr(k, n) = r.pfr[k - 1];
  }
}

}  // namespace

// Reads the plant database open on unit 104 to its end (or to a record number below 1),
// storing each record under its number, and closes the unit.
void readcrop() {
  for (;;) {
    PlantRecord r;
    r.code = std::string(4, ' ');
    if (!read_record(r)) break;
    store(r);
  }
  units().close(kPlantUnit);
}

}  // namespace kavo
