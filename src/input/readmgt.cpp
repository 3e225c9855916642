// Management file, header and general HRU settings: initial land cover, curve number, USLE P,
// biological mixing, grazing minimum, filter strip, urban, irrigation source, tile drain and
// the rotation length; the operation schedule that follows is read by readmgt_ops.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/error.h"
#include "common/read.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {
namespace {

template <class T>
int read_value(T& v) {
  read_free(kMgtUnit, ReadMode::mandatory, v);
  return units().line_number(kMgtUnit);
}

void skip_heading() {
  std::string titldum;
  read_text(kMgtUnit, titldum);
}

// A record number of a database must name one of its records, 1 to the largest number.
void check_record(int32_t number, int32_t largest, int line, const char* database) {
  if (number >= 1 && number <= largest) return;
  throw InputError(units().file_name(kMgtUnit), line, std::to_string(number),
                   std::string("a record number of the ") + database + " database (1 to " +
                       std::to_string(largest) + ")");
}

}  // namespace

// Reads lines 1 to 30 of the management file of HRU ihru (open on unit 109), derives the
// initial crop, the urban curve number and the filter-strip factors, then has the operation
// schedule read when the HRU has a rotation.
void readmgt() {
  const int32_t j = parm.ihru;
  int32_t iplant = 0;  // plant database number of the plant growing at the start

  // -- land cover at the start
  skip_heading();
  read_value(parm.nmgt(j));
  skip_heading();
  read_value(parm.igro(j));
  if (parm.igro(j) != 0 && parm.igro(j) != 1)
    reader::warn_value(kMgtUnit, parm.igro(j), "the land-cover code IGRO",
                       "is neither 0 nor 1: no plant is growing at the start");
  const int plant_line = read_value(iplant);
  read_value(parm.laiday(j));
  reader::check_not_negative(kMgtUnit, parm.laiday(j), "a leaf area index at the start [m2/m2]");
  read_value(parm.bio_ms(j));
  reader::check_not_negative(kMgtUnit, parm.bio_ms(j), "a land-cover biomass at the start [kg/ha]");
  read_value(parm.phu_plt(1, 1, j));
  reader::check_not_negative(kMgtUnit, parm.phu_plt(1, 1, j),
                             "heat units to maturity of the growing plant [deg C days]");
  // -- general settings
  skip_heading();
  read_value(parm.biomix(j));
  if (parm.biomix(j) > 1.0f)
    reader::reject(kMgtUnit, parm.biomix(j),
                   "a biological mixing efficiency BIOMIX of at most 1 (0 or less for 0.2)");
  reader::warn_negative(kMgtUnit, parm.biomix(j), "the biological mixing efficiency BIOMIX", "0.2");
  read_value(parm.cn2(j));
  // clamped to 35 .. 98: a curve number outside 0 .. 100 cannot be meant
  if (!(parm.cn2(j) >= 0.0f && parm.cn2(j) <= 100.0f))
    reader::warn_value(
        kMgtUnit, parm.cn2(j), "the curve number CN2",
        std::string("is outside 0 to 100: taken as ") + (parm.cn2(j) > 100.0f ? "98" : "35"));
  read_value(parm.usle_p(j));
  if (!(parm.usle_p(j) >= 0.0f && parm.usle_p(j) <= 1.0f))
    reader::warn_value(
        kMgtUnit, parm.usle_p(j), "the USLE support practice factor USLE_P",
        std::string("is outside 0 to 1: taken as ") + (parm.usle_p(j) > 1.0f ? "1" : "0"));
  read_value(parm.bio_min(j));
  reader::warn_negative(kMgtUnit, parm.bio_min(j), "the minimum grazing biomass BIO_MIN [kg/ha]",
                        "0 (3000 kg/ha when the HRU is grazed)");
  read_value(parm.filterw(j));
  reader::warn_negative(kMgtUnit, parm.filterw(j), "the filter strip width FILTERW [m]",
                        "0 (no filter strip)");
  // -- urban
  skip_heading();
  read_value(parm.iurban(j));
  reader::check_range(kMgtUnit, parm.iurban(j), 0, 2,
                      "an urban simulation code IURBAN (0 none, 1 regression loads, 2 build-up "
                      "and wash-off)");
  const int urban_line = read_value(parm.urblu(j));
  if (parm.iurban(j) == 2)
    reader::warn_negative(kMgtUnit, parm.urblu(j), "the urban land type URBLU", "1");
  // -- irrigation source
  skip_heading();
  read_value(parm.irrsc(j));
  if (parm.irrsc(j) > 5)
    reader::reject(kMgtUnit, parm.irrsc(j),
                   "an irrigation source code IRRSC of 1 (reach) to 5 (outside the watershed), or "
                   "0 for 5");
  reader::warn_negative(kMgtUnit, parm.irrsc(j), "the irrigation source code IRRSC",
                        "5 (a source outside the watershed)");
  read_value(parm.irrno(j));
  reader::warn_negative(kMgtUnit, parm.irrno(j), "the irrigation source number IRRNO",
                        "the HRU's own number");
  read_value(parm.flowmin(j));
  read_value(parm.divmax(j));
  read_value(parm.flowfr(j));
  reader::warn_negative(kMgtUnit, parm.flowfr(j),
                        "the fraction FLOWFR of the flow above the minimum", "1");
  if (parm.flowfr(j) > 1.0f)
    reader::warn_value(kMgtUnit, parm.flowfr(j),
                       "the fraction FLOWFR of the flow above the minimum",
                       "is above 1: at most the whole of it is diverted");
  // -- tile drain
  skip_heading();
  read_value(parm.ddrain(j));
  reader::warn_negative(kMgtUnit, parm.ddrain(j), "the depth to the tile drain DDRAIN [mm]",
                        "0 (no tile drain)");
  read_value(parm.tdrain(j));
  if (parm.ddrain(j) > 0.001f)
    reader::warn_negative(kMgtUnit, parm.tdrain(j), "the drain time TDRAIN [h]", "24 h");
  read_value(parm.gdrain(j));
  if (parm.ddrain(j) > 0.001f)
    reader::warn_negative(kMgtUnit, parm.gdrain(j), "the drain lag time GDRAIN [h]", "96 h");
  // -- rotation
  skip_heading();
  const int nrot_line = read_value(parm.nrot(j));
  reader::warn_negative(kMgtUnit, parm.nrot(j), "the rotation length NROT [years]",
                        "0 (no operation schedule is read)");
  if (parm.nrot(j) >= parm.idplt.extent(1)) {
    // the schedule tables have room for the longest rotation of the basin plus one year
    throw InputError(units().file_name(kMgtUnit), nrot_line, std::to_string(parm.nrot(j)),
                     "a rotation of at most " + std::to_string(parm.idplt.extent(1) - 1) +
                         " years (the longest of the management files)");
  }
  skip_heading();

  // 1. a pothole starts every rotation year impounded
  if (parm.ipot(j) == j) {
    for (int32_t y = 1; y <= parm.nrot(j); ++y) parm.imp_trig(y, 1, j) = 0;
  }

  // 2. clamps and defaults
  parm.cn2(j) = std::min(98.0f, std::max(35.0f, parm.cn2(j)));
  parm.usle_p(j) = std::min(1.0f, std::max(0.0f, parm.usle_p(j)));
  if (parm.biomix(j) <= 0.0f) parm.biomix(j) = 0.2f;
  if (parm.iurban(j) == 2 && parm.urblu(j) < 1) parm.urblu(j) = 1;
  if (parm.irrsc(j) < 1) parm.irrsc(j) = 5;
  if (parm.irrno(j) < 1) parm.irrno(j) = j;
  if (parm.flowfr(j) <= 0.0f) parm.flowfr(j) = 1.0f;
  if (parm.ddrain(j) > 0.001f) {
    if (parm.tdrain(j) <= 0.001f) parm.tdrain(j) = 24.0f;
    if (parm.gdrain(j) <= 0.001f) parm.gdrain(j) = 96.0f;
  }

  // 3. a plant growing at the start fills crop slots 1 and 2 of rotation year 1; its expected
  // N removed with the yield [kg N/ha]
  if (parm.igro(j) == 1) {
    check_record(iplant, parm.bio_e.extent(1), plant_line, "plant");
    parm.idplt(1, 1, j) = iplant;
    // slot 2 exists whenever a rotation is read (a planting counts one slot more)
    if (parm.idplt.extent(2) >= 2) parm.idplt(1, 2, j) = iplant;
    parm.phuacc(j) = 0.1f;
    const float yield_factor = parm.hvsti(iplant) >= 1.0f ? 1000.0f : 350.0f;
    parm.tnylda(1, 1, j) = parm.bio_e(iplant) * parm.cnyld(iplant) * yield_factor;
  }

  // 4. urban HRU: the curve number blended with that of the impervious area
  if (parm.iurban(j) > 0) {
    const int32_t u = parm.urblu(j);
    check_record(u, parm.fimp.extent(1), urban_line, "urban");
    const float f = parm.fimp(u);
    const float c = parm.fcimp(u);
    const float cn_imp = parm.urbcn2(u);
    if (f <= 0.0f) {
      // every record of the urban database has an impervious fraction of at least 0.05
      throw InputError(units().file_name(kMgtUnit), urban_line, std::to_string(u),
                       "an urban land type that the urban database holds");
    }
    if (f >= 0.3f) {
      parm.cn2(j) = parm.cn2(j) + f * (cn_imp - parm.cn2(j));
    } else {
      parm.cn2(j) = parm.cn2(j) + f * (cn_imp - parm.cn2(j)) * (1.0f - (f - c) / (2.0f * f));
    }
  }

  // 5. filter strip of width filterw [m]
  if (parm.filterw(j) > 0.0f) {
    parm.trapeff(j) = 0.367f * std::pow(parm.filterw(j), 0.2967f);
    parm.fsred(j) = 1.0f - (4.5f * parm.filterw(j) + 12.0f) / 100.0f;
  } else {
    parm.trapeff(j) = 0.0f;
    parm.fsred(j) = 1.0f;
  }
  parm.trapeff(j) = std::min(1.0f, std::max(0.0f, parm.trapeff(j)));
  parm.fsred(j) = std::min(1.0f, std::max(0.0f, parm.fsred(j)));

  // 6. operation schedule from line 31
  if (parm.nrot(j) > 0) readmgt_ops();

  units().close(kMgtUnit);
}

}  // namespace kavo
