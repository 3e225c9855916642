// Subbasin file: area, position, climate links, elevation bands, tributary channel, the
// weather-generator, pond/wetland and water-use files, climate-change shifts and the HRU list.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "common/error.h"
#include "common/read.h"
#include "common/text.h"
#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/input_lines.h"
#include "state/parm.h"

namespace kavo {
namespace {

constexpr size_t kNameWidth = 13;

// Reads the first 13-character field of a "(6A13)" line as a file name.
std::string read_name() {
  std::string name(kNameWidth, ' ');
  read_fixed(kSubUnit, "(6A13)", ReadMode::mandatory, name);
  return name;
}

// Opens the five files of HRU ihru and reads them, in the order the soil reader depends on:
// HRU (residue), soil chemistry (layer chemistry), management (rotation, first crop), soil,
// groundwater.
void read_hru_files(const HruLine& f) {
  // the HRU and groundwater files are read line by line from their first line
  for (const auto& [name, what] :
       {std::pair{&f.hrufile, "HRU"}, std::pair{&f.gwfile, "groundwater"}})
    if (blank(*name))
      throw InputError(units().file_name(kSubUnit), units().line_number(kSubUnit), "a blank name",
                       std::string("the name of the HRU's ") + what + " file");
  const std::string hru = opened_name(f.hrufile);
  const std::string mgt = opened_name(f.mgtfile);
  const std::string sol = opened_name(f.solfile);
  const std::string chm = opened_name(f.chmfile);
  const std::string gw = opened_name(f.gwfile);
  units().open(kChmUnit, chm);
  reader::warn_missing(kChmUnit, kSubUnit, "soil chemistry",
                       "the soil keeps the default chemistry");
  units().open(kSolUnit, sol);
  units().open(kHruUnit, hru);
  units().open(kMgtUnit, mgt);
  units().open(kGwUnit, gw);
  readhru();
  readchm();
  readmgt();
  readsol();
  readgw();
}

// A measured weather variable needs the subbasin's gauge to be one of the file's gauges.
void check_gauge(int32_t gauge, bool measured, int32_t total, const char* what) {
  if (!measured || (gauge >= 1 && gauge <= total)) return;
  throw InputError(units().file_name(kSubUnit), units().line_number(kSubUnit),
                   std::to_string(gauge),
                   std::string(what) + " gauge number 1 to " + std::to_string(total) +
                       " (the gauges of the measured file)");
}

// The subbasin's HRUs must fit the HRUs counted at start-up.
void check_hru_room(int32_t hrutot) {
  const int32_t room = parm.hru_sub.extent(1);
  if (parm.nhru + std::max(hrutot, 0) <= room) return;
  throw InputError(
      units().file_name(kSubUnit), units().line_number(kSubUnit), std::to_string(hrutot),
      "an HRU count that fits the " + std::to_string(room) + " HRUs counted at start-up, " +
          std::to_string(parm.nhru) + " of them in earlier subbasins");
}

// Elevation-band fractions of the line just read: each a share of the subbasin area, together
// at most the whole area (1 % allowed for rounding).
void check_band_fractions(int32_t i) {
  float sum = 0.0f;
  for (int b = 1; b <= 10; ++b) {
    reader::check_range(kSubUnit, parm.elevb_fr(b, i), 0.0f, 1.0f, "elevation-band area fractions");
    sum += parm.elevb_fr(b, i);
  }
  if (sum > 1.01f)
    reader::reject(kSubUnit, sum, "elevation-band area fractions summing to at most 1");
  if (sum > 1.0e-5f && sum < 0.99f)
    reader::warn_value(kSubUnit, sum, "the elevation-band area fractions sum to",
                       "and do not cover the subbasin: the bands are used as given");
}

// The HRU fractions of a subbasin (line 2 of each HRU file, after its default) share the
// subbasin area. A sum away from 1 by more than 1 % is run as given (the HRUs cover that share
// of the subbasin's area) and warned on the HRU count line `line`.
void check_hru_fractions(int32_t hrutot, int line) {
  if (hrutot <= 0) return;
  float sum = 0.0f;
  for (int32_t j = parm.nhru + 1; j <= parm.nhru + hrutot; ++j) sum += parm.hru_fr(j);
  if (std::fabs(sum - 1.0f) <= 0.01f) return;
  warn(units().file_name(kSubUnit), line,
       "the area fractions of the subbasin's " + std::to_string(hrutot) +
           " HRUs (line 2 of their HRU files) sum to " + show(sum) +
           ", not 1: the HRUs cover that share of the subbasin's area");
}

}  // namespace

// Reads the subbasin file of subbasin i (open on unit 101), numbers its HRUs from nhru + 1 and
// has each HRU's files read, then the subbasin's weather-generator, pond and water-use files.
void readsub() {
  const int32_t i = parm.i;
  std::string titldum;
  std::array<float, 10> ssnoeb{};
  float sno_sub = 0.0f;    // initial snow water of the subbasin [mm]
  float ch_l1_sub = 0.0f;  // longest tributary channel length [km]

  // -- area, Hargreaves coefficient, position and gauges. The area's default is taken at once:
  // the HRU areas are its shares, and a negative area read would make every HRU area negative
  // (and the subbasin's loads and concentrations NaN).
  read_text(kSubUnit, titldum);
  read_free(kSubUnit, ReadMode::mandatory, parm.sub_km(i));
  reader::check_range(kSubUnit, parm.sub_km(i), -std::numeric_limits<float>::max(),
                      std::numeric_limits<float>::max(), "a subbasin area [km2]");
  reader::warn_negative(kSubUnit, parm.sub_km(i), "the subbasin area", "1 km2");
  if (parm.sub_km(i) <= 0.0f) parm.sub_km(i) = 1.0f;
  read_fixed(kSubUnit, "(F8.4)", ReadMode::mandatory, parm.harg_petco(i));
  reader::warn_negative(kSubUnit, parm.harg_petco(i), "the Hargreaves coefficient", "0.0023");
  read_text(kSubUnit, titldum);
  read_free(kSubUnit, ReadMode::mandatory, parm.sub_lat(i));
  reader::check_range(kSubUnit, parm.sub_lat(i), -90.0f, 90.0f, "a latitude [degrees]");
  if (parm.sub_lat(i) < 0.0f)
    reader::warn_value(kSubUnit, parm.sub_lat(i), "the latitude",
                       "is below 0.0001: the weather generator's station latitude is taken");
  read_free(kSubUnit, ReadMode::mandatory, parm.sub_elev(i));
  read_free(kSubUnit, ReadMode::mandatory, parm.irgage(i));
  check_gauge(parm.irgage(i), parm.pcpsim == 1, parm.nrtot, "precipitation");
  read_free(kSubUnit, ReadMode::mandatory, parm.itgage(i));
  check_gauge(parm.itgage(i), parm.tmpsim == 1, parm.nttot, "temperature");
  read_free(kSubUnit, ReadMode::mandatory, parm.isgage(i));
  check_gauge(parm.isgage(i), parm.slrsim == 1, parm.nstot, "solar radiation");
  read_free(kSubUnit, ReadMode::mandatory, parm.ihgage(i));
  check_gauge(parm.ihgage(i), parm.rhsim == 1, parm.nhtot, "relative humidity");
  read_free(kSubUnit, ReadMode::mandatory, parm.iwgage(i));
  // wind is read only for the Penman-Monteith method
  check_gauge(parm.iwgage(i), parm.wndsim == 1 && parm.ipet == 1, parm.nwtot, "wind speed");

  // -- weather-generator file and forecast region
  {
    const std::string wgn = read_name();
    if (blank(wgn))
      throw InputError(units().file_name(kSubUnit), units().line_number(kSubUnit), "a blank name",
                       "the name of the weather-generator file");
    units().open(kWgnUnit, opened_name(wgn));
  }
  read_free(kSubUnit, ReadMode::mandatory, parm.fcst_reg(i));
  reader::warn_negative(kSubUnit, parm.fcst_reg(i), "the forecast region", "region 1");
  if (parm.fcstyr > 0 && parm.fcstday > 0) {
    // the forecast switch gives the subbasin its region's statistics: a region the forecast
    // file does not hold (never read, its wet-day fraction still 0) would generate no rain
    const int32_t r = std::max(parm.fcst_reg(i), 1);
    if (r > parm.fpr_w.extent(3) || !(parm.fpr_w(3, 1, r) > 0.0f))
      reader::reject(kSubUnit, parm.fcst_reg(i),
                     "a forecast region that the forecast statistics file holds (it has no "
                     "region " +
                         std::to_string(r) + ")");
  }

  // -- elevation bands
  read_text(kSubUnit, titldum);
  read_text(kSubUnit, titldum);
  {
    FixedRead r(kSubUnit, "(10F8.3)", ReadMode::mandatory);
    for (int b = 1; b <= 10; ++b) r >> parm.elevb(b, i);
  }
  read_text(kSubUnit, titldum);
  {
    FixedRead r(kSubUnit, "(10F8.3)", ReadMode::mandatory);
    for (int b = 1; b <= 10; ++b) r >> parm.elevb_fr(b, i);
  }
  check_band_fractions(i);
  read_text(kSubUnit, titldum);
  {
    FixedRead r(kSubUnit, "(10F8.3)", ReadMode::mandatory);
    for (float& v : ssnoeb) r >> v;
  }
  read_free(kSubUnit, ReadMode::mandatory, parm.plaps(i));
  read_free(kSubUnit, ReadMode::mandatory, parm.tlaps(i));
  read_free(kSubUnit, ReadMode::mandatory, sno_sub);

  // -- tributary channel
  read_text(kSubUnit, titldum);
  read_free(kSubUnit, ReadMode::mandatory, ch_l1_sub);
  reader::check_not_negative(kSubUnit, ch_l1_sub, "a tributary channel length [km]");
  read_free(kSubUnit, ReadMode::mandatory, parm.ch_s(1, i));
  reader::warn_negative(kSubUnit, parm.ch_s(1, i), "the tributary channel slope", "0.0001");
  read_free(kSubUnit, ReadMode::mandatory, parm.ch_w(1, i));
  reader::check_not_negative(kSubUnit, parm.ch_w(1, i), "a tributary channel width [m]");
  read_free(kSubUnit, ReadMode::mandatory, parm.ch_k(1, i));
  reader::check_not_negative(kSubUnit, parm.ch_k(1, i), "a tributary channel conductivity [mm/h]");
  read_free(kSubUnit, ReadMode::mandatory, parm.ch_n(1, i));
  if (parm.ch_n(1, i) < 0.0f || parm.ch_n(1, i) > 0.7f)
    reader::warn_value(kSubUnit, parm.ch_n(1, i), "the tributary Manning roughness",
                       "is outside 0.005 to 0.7: taken as the nearest of the two");

  // -- pond/wetland and water-use files, CO2
  read_text(kSubUnit, titldum);
  units().open(kPndUnit, opened_name(read_name()));
  reader::warn_missing(kPndUnit, kSubUnit, "pond and wetland",
                       "the subbasin has no ponds and wetlands");
  read_text(kSubUnit, titldum);
  units().open(kWusUnit, opened_name(read_name()));
  reader::warn_missing(kWusUnit, kSubUnit, "water-use", "the subbasin withdraws no water");
  read_text(kSubUnit, titldum);
  read_free(kSubUnit, ReadMode::mandatory, parm.co2(i));
  reader::warn_negative(kSubUnit, parm.co2(i), "the CO2 concentration", "330 ppm");

  // -- monthly climate-change shifts: two lines of six months each
  for (Array<float, 2>* shift : {&parm.rfinc, &parm.tmpinc, &parm.radinc, &parm.huminc}) {
    for (int half = 0; half < 2; ++half) {
      read_text(kSubUnit, titldum);
      FixedRead r(kSubUnit, "(10F8.3)", ReadMode::mandatory);
      for (int m = 1; m <= 6; ++m) r >> (*shift)(i, 6 * half + m);
    }
  }

  // -- HRU list
  read_text(kSubUnit, titldum);
  read_free(kSubUnit, ReadMode::mandatory, parm.hrutot(i));
  const int32_t hrutot = parm.hrutot(i);
  const int hrutot_line = units().line_number(kSubUnit);
  reader::check_not_negative(kSubUnit, hrutot, "a number of HRUs");
  if (hrutot == 0)
    warn(units().file_name(kSubUnit), units().line_number(kSubUnit),
         "the subbasin has no HRUs: its land phase gives no water and no loads");
  check_hru_room(hrutot);

  // 1.-2. special HRUs (pothole, floodplain, riparian) first, numbered only when named, then
  // the regular HRUs up to hrutot
  int32_t seq = 0;
  int32_t pothole = 0;
  int32_t floodplain = 0;
  int32_t riparian = 0;
  read_hru_list(kSubUnit, hrutot, [&](HruKind kind, const HruLine& line) {
    const int32_t j = parm.nhru + ++seq;
    parm.ihru = j;
    if (seq == 1) parm.hru1(i) = j;
    switch (kind) {
      case HruKind::pothole:
        pothole = j;
        parm.ipot(j) = j;
        break;
      case HruKind::floodplain:
        floodplain = j;
        parm.ifld(j) = j;
        break;
      case HruKind::riparian:
        riparian = j;
        parm.irip(j) = j;
        break;
      case HruKind::regular:
        parm.ipot(j) = pothole;
        parm.ifld(j) = floodplain;
        parm.irip(j) = riparian;
        break;
    }
    read_hru_files(line);
  });

  check_hru_fractions(hrutot, hrutot_line);

  // 3. defaults and clamps (the area's was taken when it was read)
  if (parm.harg_petco(i) < 1.0e-6f) parm.harg_petco(i) = 0.0023f;
  if (parm.fcst_reg(i) <= 0) parm.fcst_reg(i) = 1;
  if (parm.co2(i) <= 0.0f) parm.co2(i) = 330.0f;
  if (parm.ch_s(1, i) <= 0.0f) parm.ch_s(1, i) = 1.0e-4f;
  parm.ch_n(1, i) = std::min(0.7f, std::max(0.005f, parm.ch_n(1, i)));

  // 4. elevation bands must cover the subbasin when any are given; reported, not corrected
  float band_sum = 0.0f;
  for (int b = 1; b <= 10; ++b) band_sum += parm.elevb_fr(b, i);
  if (band_sum > 1.0e-5f && band_sum < 0.99f) {
    write_fmt(kInputStdUnit,
              "('ERROR: Elevation Band Fractions in Subbasin ',I4,' do not add up to 100% of "
              "subbasin area!')",
              i);
  }

  // 5. per-HRU copies of the subbasin values
  for (int32_t s = 1; s <= hrutot; ++s) {
    const int32_t j = parm.nhru + s;
    parm.hru_sub(j) = i;
    parm.hru_seq(j) = s;
    parm.hrugis(j) = parm.subgis(i);
    for (int b = 1; b <= 10; ++b) parm.snoeb(b, j) = ssnoeb[b - 1];
    parm.sno_hru(j) = sno_sub;
    parm.ch_l1(j) = ch_l1_sub;
    parm.ihru = j;
  }

  // 6. watershed area [km2]
  parm.da_km += parm.sub_km(i);

  // 7. weather generator; the lapse rate [mm/km/yr] is spread over the mean wet days of a
  // year (the generator reader gives at least 0.012 of them), then pond/wetland and water use
  readwgn();
  if (parm.pcpdays(i) > 0.0f) parm.plaps(i) = parm.plaps(i) / parm.pcpdays(i);
  readpnd();
  readwus();
  units().close(kSubUnit);
}

}  // namespace kavo
