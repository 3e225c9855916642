// Soil-chemistry file of HRU ihru (unit 106): initial nitrate, organic N, soluble P and organic
// P of each layer [mg/kg], and the pesticides initially on the plants and in the soil, each
// registered in the table of pesticides in use. Every line is optional.
#include <algorithm>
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

// Pesticide slot of database number p: the slot already given to p, else the next free one.
int32_t pesticide_slot(int32_t p, const std::string& file, int line) {
  if (p > parm.nope.extent(1))
    throw InputError(file, line, std::to_string(p),
                     "a pesticide number of the pesticide database (1 to " +
                         std::to_string(parm.nope.extent(1)) + ")");
  const int32_t last = std::min(parm.npmx, parm.npno.extent(1));
  for (int32_t k = 1; k <= last; ++k) {
    if (parm.npno(k) == p) return k;
  }
  if (parm.npmx > parm.npno.extent(1))
    throw InputError(file + ": line " + std::to_string(line) + ": pesticide " + std::to_string(p) +
                     " is one more pesticide than the " + std::to_string(parm.npno.extent(1)) +
                     " slots counted for the basin");
  parm.npno(parm.npmx) = p;
  parm.nope(p) = parm.npmx;
  parm.npmx += 1;
  return parm.nope(p);
}

// Reads one layer row (27 columns of label, then one 12-column field per layer) into
// a(1..mlyr, j); only the mlyr fields are read, whatever stands after them. A concentration of
// 0 or below takes its default in the soil chemical initialisation: 0 (or a blank field) is the
// way to ask for it, a negative one cannot be meant and the first of the row is warned. `what`
// names the concentration, `becomes` its default. False at the end of the file.
bool read_layer_row(Array<float, 2>& a, int32_t j, const std::string& file, const char* what,
                    const char* becomes) {
  std::string text;
  if (!read_text(kChmUnit, text, ReadMode::optional)) return false;
  const auto v = parse_layer_values(text, parm.mlyr, file, units().line_number(kChmUnit));
  for (int32_t l = 1; l <= parm.mlyr; ++l) a(l, j) = l <= kMaxSoilLayers ? v[l - 1] : 0.0f;
  for (int32_t l = 1; l <= std::min(parm.mlyr, kMaxSoilLayers); ++l)
    if (v[l - 1] < 0.0f) {
      reader::warn_negative(
          kChmUnit, v[l - 1],
          std::string("the ") + what + " of layer " + std::to_string(l) + " [mg/kg]", becomes);
      break;
    }
  return true;
}

// Reads the file; returns at its end.
void read_file(int32_t j) {
  const std::string& file = units().file_name(kChmUnit);
  std::string heading;

  // -- headings, lines 1 to 3
  for (int n = 0; n < 3; ++n)
    if (!read_text(kChmUnit, heading, ReadMode::optional)) return;

  // -- layer concentrations [mg/kg], lines 4 to 7
  if (!read_layer_row(parm.sol_no3, j, file, "nitrate N",
                      "0, the default 7 x exp(-depth [mm] / 1000) mg/kg"))
    return;
  if (!read_layer_row(parm.sol_orgn, j, file, "organic N",
                      "0, the default from the organic carbon (carbon % / 14 x 10000 mg/kg)"))
    return;
  if (!read_layer_row(parm.sol_solp, j, file, "soluble P", "0, the default 5 mg/kg")) return;
  if (!read_layer_row(parm.sol_orgp, j, file, "organic P",
                      "0, the default 0.125 of the layer's organic N"))
    return;

  // -- headings, lines 8 to 11
  for (int n = 0; n < 4; ++n)
    if (!read_text(kChmUnit, heading, ReadMode::optional)) return;

  // -- pesticides: number, on the plants [kg/ha], in the soil, enrichment ratio
  for (int32_t n = 0; n < parm.mpst; ++n) {
    int32_t p = 0;
    float plant = 0.0f, soil = 0.0f, enr = 0.0f;
    FreeRead r(kChmUnit, ReadMode::optional);
    r >> p >> plant >> soil >> enr;
    const bool ended = !r.ok();
    // a number of 0 or below stores nothing: 0 leaves the line unused, a negative one is warned
    reader::warn_negative(kChmUnit, p, "the pesticide number", "0: the line stores nothing");
    if (p > 0) {
      reader::check_not_negative(kChmUnit, plant, "a pesticide amount on the plants [kg/ha]");
      reader::check_not_negative(kChmUnit, soil, "an initial pesticide amount in the soil");
      reader::warn_negative(kChmUnit, enr, "the pesticide enrichment ratio",
                            "0 (the day's sediment enrichment ratio)");
      parm.hrupest(j) = 1;
      const int32_t k = pesticide_slot(p, file, units().line_number(kChmUnit));
      parm.plt_pst(k, j) = plant;
      parm.sol_pst(k, j, 1) = soil;
      parm.pst_enr(k, j) = enr;
    }
    if (ended) return;
  }
}

}  // namespace

// Soil-chemistry file of HRU ihru.
void readchm() {
  read_file(parm.ihru);
  units().close(kChmUnit);
}

}  // namespace kavo
