// Master control file "file.cio": run period, weather sources, print settings and the names of
// every other input file; opens the input units of the next readers and every output file.
#include <cmath>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/read.h"
#include "common/text.h"
#include "common/units.h"
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/input_lines.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr ReadMode kMust = ReadMode::mandatory;
// Largest random-number cycling code, either sign. gcycl discards igen x 100 x u draws per
// stream (u a uniform deviate), so the code sets the start-up time and must keep that count
// within an integer; the standard report prints the code in four digits. 9999 already moves the
// start of each stream by up to a million draws.
constexpr int32_t kMaxIgen = 9999;

// Discards one heading line.
void heading() {
  skip_records(kCioUnit, 1, kMust);
}

// One value read free-format from its own line.
template <class T>
void value(T& v) {
  read_free(kCioUnit, kMust, v);
}

// A switch of the last line read that must hold one of the codes lo .. hi.
void code(int32_t v, int32_t lo, int32_t hi, const std::string& what) {
  reader::check_range(kCioUnit, v, lo, hi, what);
}

// A weather source switch of the last line read: 1 measured, 2 generated; any other code
// gives neither (the variable stays at its daily reset value), which is warned.
void weather_source(int32_t v, const char* what) {
  if (v != 1 && v != 2)
    reader::warn_value(
        kCioUnit, v, std::string("the ") + what + " source",
        std::string("is neither 1 (measured) nor 2 (generated): the run has no ") + what);
}

// A 13-character file name from columns 1-13 of its line.
std::string name13() {
  std::string name(13, ' ');
  read_fixed(kCioUnit, "(A13)", kMust, name);
  return name;
}

// Six 13-character names per line for three lines (columns 1-78).
void name_table(Array<std::string, 1>& names) {
  for (int line = 0; line < 3; ++line) {
    FixedRead r(kCioUnit, "(6A13)", kMust);
    for (int k = 1; k <= 6; ++k) {
      std::string name(13, ' ');
      r >> name;
      names(line * 6 + k) = name;
    }
  }
}

// A print list of n entries read free-format. Keeps, in order, the entries naming an existing
// column or HRU (1 .. limit) and counts them; an entry of 0 or beyond the limit would make the
// writers index a column that does not exist, so it is dropped. A list whose first entry is 0
// or below, or that keeps no entry, selects everything: list(k) = k for k = 1 .. limit.
void print_list(Array<int32_t, 1>& list, int n, int32_t limit, int32_t& count, const char* what) {
  std::vector<int32_t> read(static_cast<size_t>(n), 0);
  {
    FreeRead r(kCioUnit, kMust);
    for (auto& v : read) r >> v;
  }
  list.fill(0);
  int32_t kept = 0;
  for (int32_t v : read) {
    if (v >= 1 && v <= limit && kept < list.extent()) {
      list(++kept) = v;
    } else if (read[0] > 0 && (v < 0 || v > limit)) {
      reader::warn_value(kCioUnit, v, std::string("the print list names ") + what,
                         "that does not exist (1 to " + std::to_string(limit) + "): left out");
    }
  }
  if (read[0] <= 0 || kept == 0) {
    kept = std::min(limit, list.extent());
    for (int32_t k = 1; k <= kept; ++k) list(k) = k;
  }
  count = kept;
}

// Sum of (-ln u)^rexp over 10,000 uniform draws from a copy of the seed of the third random
// stream of the first HRU; gives the correction factor of mixed-exponential rainfall.
void mixed_exponential_correction() {
  int32_t seed = parm.rndseed(parm.idg(3), 1);
  float s = 0.0f;
  for (int k = 0; k < 10000; ++k) {
    float u = aunif(seed);
    s += std::pow(-std::log(u), parm.rexp);
  }
  parm.rcor = s > 0.0f ? 10100.0f / s : 1.0f;
}

// Heading of "watqual.out": 18 blanks and the labels of the in-stream water-quality columns.
std::string watqual_heading() {
  static const char* const labels[] = {
      "WTEMP(C)",    "ALGAE_INppm",  "ALGAE_OUTppm", " ORGN_INppm", "ORGN_OUTppm", " NH4_INppm",
      " NH4_OUTppm", " NO2_INppm",   " NO2_OUTppm",  " NO3_INppm",  " NO3_OUTppm", " ORGP_INppm",
      "ORGP_OUTppm", " SOLP_INppm",  "SOLP_OUTppm",  " CBOD_INppm", "CBOD_OUTppm", " SAT_OXppm",
      "DISOX_INppm", "DISOX_OUTppm", "H20VOLUMEm3",  "TRVL_TIMEhr"};
  std::string h(18, ' ');
  for (const char* l : labels) h += l;
  return h;
}

// Opens an input file named on line `line` of "file.cio" for the reader that follows; a file
// named but missing is an error naming it (`what`), not an empty file: a database would
// otherwise be found missing only through the first record that uses it. A blank database
// name keeps its meaning (no database).
void open_input(int unit, std::string name, int line, const char* what) {
  caps(name);
  units().open(unit, name, FileMode::read);
  if (units().missing(unit))
    throw InputError("file.cio", line, std::string(trim(name)),
                     std::string("the name of an existing ") + what + " (no such file)");
}

}  // namespace

void readfile() {
  std::string figfile, bsnfile, fcstfile, plantdb, tilldb, pestdb, fertdb, urbandb;

  // -- lines 1 to 11: title, configuration file, run period
  units().open(kCioUnit, "file.cio", FileMode::read);
  heading();
  heading();
  for (int line = 0; line < 3; ++line) {
    FixedRead r(kCioUnit, "(20A4)", kMust);
    for (int k = 1; k <= 20; ++k) {
      std::string piece(4, ' ');
      r >> piece;
      parm.title(line * 20 + k) = piece;
    }
  }
  heading();
  figfile = name13();
  const int figline = units().line_number(kCioUnit);
  value(parm.nbyr);
  check_years(parm.nbyr, units().line_number(kCioUnit));
  value(parm.iyr);
  value(parm.idaf);
  if (parm.idaf > 366)
    reader::reject(kCioUnit, parm.idaf, "a first day of the year (IDAF) of at most 366");
  reader::warn_negative(kCioUnit, parm.idaf, "the first day (IDAF)", "day 1");
  value(parm.idal);
  if (parm.idal > 366)
    reader::reject(kCioUnit, parm.idal, "a last day of the year (IDAL) of at most 366");
  reader::warn_negative(kCioUnit, parm.idal, "the last day (IDAL)", "the whole year");
  if (parm.nbyr == 1 && parm.idal >= 1 && parm.idal < std::max(parm.idaf, 1))
    reader::reject(kCioUnit, parm.idal,
                   "a last day (IDAL) not before the first day " +
                       std::to_string(std::max(parm.idaf, 1)) + " in a one-year run");
  open_input(kFigUnit, figfile, figline, "watershed configuration file");
  parm.figfile = fixed_width(units().file_name(kFigUnit), 13);

  // -- lines 12 to 45: weather sources, time step, gauges, forecast, weather file names
  heading();
  value(parm.igen);
  if (parm.igen > kMaxIgen || parm.igen < -kMaxIgen)
    throw InputError("file.cio", units().line_number(kCioUnit), std::to_string(parm.igen),
                     "a random-number cycling code (IGEN) from -" + std::to_string(kMaxIgen) +
                         " to " + std::to_string(kMaxIgen));
  value(parm.pcpsim);
  weather_source(parm.pcpsim, "precipitation");
  const int pcpsim_line = units().line_number(kCioUnit);
  value(parm.idt);
  parm.idtline = units().line_number(kCioUnit);
  // 0 or below is a daily run (no sub-daily steps); a step must give at least one step a day
  if (parm.idt > 1440)
    reader::reject(kCioUnit, parm.idt, "a time step (IDT) of 0 (daily) or 1 to 1440 minutes");
  reader::warn_negative(kCioUnit, parm.idt, "the time step (IDT)", "0 (no sub-daily steps)");
  value(parm.idist);
  code(parm.idist, 0, 1,
       "a rainfall distribution code (IDIST) of 0 (skewed normal) or 1 (mixed exponential)");
  value(parm.rexp);
  if (parm.idist == 1) reader::warn_negative(kCioUnit, parm.rexp, "the exponent (REXP)", "1.3");
  value(parm.nrgage);
  const int nrgage_line = units().line_number(kCioUnit);
  reader::check_not_negative(kCioUnit, parm.nrgage, "a number of precipitation files");
  value(parm.nrtot);
  reader::warn_negative(kCioUnit, parm.nrtot, "the number of precipitation gauges",
                        "the files times their gauges");
  value(parm.nrgfil);
  reader::warn_negative(kCioUnit, parm.nrgfil, "the number of precipitation gauges per file", "10");
  value(parm.tmpsim);
  weather_source(parm.tmpsim, "air temperature");
  const int tmpsim_line = units().line_number(kCioUnit);
  value(parm.ntgage);
  const int ntgage_line = units().line_number(kCioUnit);
  reader::check_not_negative(kCioUnit, parm.ntgage, "a number of temperature files");
  value(parm.nttot);
  reader::warn_negative(kCioUnit, parm.nttot, "the number of temperature gauges",
                        "the files times their gauges");
  value(parm.ntgfil);
  reader::warn_negative(kCioUnit, parm.ntgfil, "the number of temperature gauges per file", "10");
  value(parm.slrsim);
  weather_source(parm.slrsim, "solar radiation");
  value(parm.nstot);
  reader::check_not_negative(kCioUnit, parm.nstot, "a number of solar radiation gauges");
  value(parm.rhsim);
  weather_source(parm.rhsim, "relative humidity");
  value(parm.nhtot);
  reader::check_not_negative(kCioUnit, parm.nhtot, "a number of relative humidity gauges");
  value(parm.wndsim);
  weather_source(parm.wndsim, "wind speed");
  value(parm.nwtot);
  reader::check_not_negative(kCioUnit, parm.nwtot, "a number of wind speed gauges");
  value(parm.fcstyr);
  value(parm.fcstday);
  value(parm.fcstcycles);
  heading();
  const int rfile_line = units().line_number(kCioUnit) + 1;
  name_table(parm.rfile);
  heading();
  const int tfile_line = units().line_number(kCioUnit) + 1;
  name_table(parm.tfile);
  parm.slrfile = name13();
  parm.rhfile = name13();
  parm.wndfile = name13();
  fcstfile = name13();
  const int fcstline = units().line_number(kCioUnit);

  // Only 18 file names fit the three name lines of each weather variable.
  if (parm.nrgage > kMaxGaugeFiles)
    throw InputError("file.cio", nrgage_line, std::to_string(parm.nrgage),
                     "at most 18 measured precipitation files");
  if (parm.ntgage > kMaxGaugeFiles)
    throw InputError("file.cio", ntgage_line, std::to_string(parm.ntgage),
                     "at most 18 measured temperature files");
  // Measured weather needs its files: each of the first nrgage (ntgage) names on lines 35-37
  // (39-41) must be given.
  if (parm.pcpsim == 1 && parm.nrgage < 1)
    throw InputError(
        "file.cio", pcpsim_line,
        "1 (measured) with no precipitation file on line " + std::to_string(nrgage_line),
        "measured precipitation with at least one file (or 2, generated)");
  if (parm.tmpsim == 1 && parm.ntgage < 1)
    throw InputError("file.cio", tmpsim_line,
                     "1 (measured) with no temperature file on line " + std::to_string(ntgage_line),
                     "measured temperature with at least one file (or 2, generated)");
  for (int k = 1; k <= parm.nrgage && parm.pcpsim == 1; ++k)
    if (blank(parm.rfile(k)))
      throw InputError("file.cio", rfile_line + (k - 1) / 6, "a blank name",
                       "the name of measured precipitation file " + std::to_string(k) + " of " +
                           std::to_string(parm.nrgage));
  for (int k = 1; k <= parm.ntgage && parm.tmpsim == 1; ++k)
    if (blank(parm.tfile(k)))
      throw InputError("file.cio", tfile_line + (k - 1) / 6, "a blank name",
                       "the name of measured temperature file " + std::to_string(k) + " of " +
                           std::to_string(parm.ntgage));

  // -- derived values: time steps, random streams, rainfall correction, gauge totals
  if (parm.idt > 0) parm.nstep = 1440 / parm.idt;
  gcycl();
  if (parm.idist == 0) pcp_correction_deviates(parm.rndseed(parm.idg(3), 1));
  if (parm.idist == 1) {
    if (parm.rexp <= 0.0f) parm.rexp = 1.3f;
    mixed_exponential_correction();
  }
  parm.nrtot = gauge_total(parm.nrtot, parm.nrgage, parm.nrgfil);
  parm.nrgfil = gauges_per_file(parm.nrgfil);
  parm.nttot = gauge_total(parm.nttot, parm.ntgage, parm.ntgfil);
  parm.ntgfil = gauges_per_file(parm.ntgfil);
  if (parm.fcstyr <= 0 || parm.fcstday <= 0 || parm.fcstcycles <= 0) parm.fcstcycles = 1;

  for (int k = 1; k <= parm.nrgage; ++k) caps(parm.rfile(k));
  for (int k = 1; k <= parm.ntgage; ++k) caps(parm.tfile(k));
  caps(parm.slrfile);
  caps(parm.rhfile);
  caps(parm.wndfile);
  caps(fcstfile);
  if (!blank(fcstfile)) {
    open_input(kFcstUnit, fcstfile, fcstline, "forecast statistics file");
  } else {
    parm.fcstyr = 0;
    parm.fcstday = 0;
  }

  // -- lines 46 to 53: basin file and databases
  heading();
  bsnfile = name13();
  if (blank(bsnfile))
    throw InputError("file.cio", units().line_number(kCioUnit), "a blank name",
                     "the name of the basin file");
  open_input(kBsnUnit, bsnfile, units().line_number(kCioUnit), "basin file");
  heading();
  plantdb = name13();
  open_input(kPlantUnit, plantdb, units().line_number(kCioUnit), "plant database");
  tilldb = name13();
  open_input(kTillUnit, tilldb, units().line_number(kCioUnit), "tillage database");
  pestdb = name13();
  open_input(kPestUnit, pestdb, units().line_number(kCioUnit), "pesticide database");
  fertdb = name13();
  open_input(kFertUnit, fertdb, units().line_number(kCioUnit), "fertiliser database");
  urbandb = name13();
  open_input(kUrbanUnit, urbandb, units().line_number(kCioUnit), "urban database");

  // -- lines 54 to 71: project and calibration switches, print settings and lists
  heading();
  value(parm.isproj);
  if (parm.isproj < 0 || parm.isproj > 2)
    reader::warn_value(kCioUnit, parm.isproj, "the project switch (ISPROJ)",
                       "is not 0, 1 or 2: taken as 0 (one run)");
  value(parm.iclb);
  if (parm.iclb < 0 || parm.iclb > 9)
    reader::warn_value(kCioUnit, parm.iclb, "the calibration switch (ICLB)",
                       "is not one of 0 to 9: no calibration tool runs");
  parm.calfile = name13();
  heading();
  value(parm.iprint);
  code(parm.iprint, 0, 2, "a print code (IPRINT) of 0 (monthly), 1 (daily) or 2 (yearly)");
  value(parm.nyskip);
  reader::check_not_negative(kCioUnit, parm.nyskip, "a number of years not printed (NYSKIP)");
  value(parm.ilog);
  value(parm.iprp);
  value(parm.iprs);
  heading();
  print_list(parm.ipdvar, 20, parm.mrcho, parm.itotr, "the reach output column");
  heading();
  print_list(parm.ipdvab, 15, parm.msubo, parm.itotb, "the subbasin output column");
  heading();
  print_list(parm.ipdvas, 20, parm.mhruo, parm.itots, "the HRU output column");
  heading();
  print_list(parm.ipdhru, 20, parm.mhru, parm.itoth, "the HRU");

  // -- lines 72 and 73 (optional): atmospheric deposition file
  if (skip_records(kCioUnit, 1, ReadMode::optional)) {
    std::string atmo;
    if (read_free(kCioUnit, ReadMode::optional, atmo) && !atmo.empty()) {
      parm.atmofile = fixed_width(atmo, 13);
      // opened here so that a missing file is named with this line; the deposition reader
      // reads it from its first line
      open_input(kAtmoUnit, parm.atmofile, units().line_number(kCioUnit),
                 "atmospheric deposition file");
    }
  }

  // -- output files of the run
  static const struct {
    int unit;
    const char* name;
  } outputs[] = {{kInputStdUnit, "input.std"},   {kOutputStdUnit, "output.std"},
                 {kOutputHruUnit, "output.hru"}, {kOutputWtrUnit, "output.wtr"},
                 {kOutputPstUnit, "output.pst"}, {kOutputSubUnit, "output.sub"},
                 {kOutputRchUnit, "output.rch"}, {kOutputRsvUnit, "output.rsv"}};
  for (const auto& o : outputs) units().open(o.unit, o.name, FileMode::write);
  units().open(kWatqualUnit, "watqual.out", FileMode::write);
  units().write_line(kWatqualUnit, watqual_heading());
  static const struct {
    int unit;
    const char* name;
  } more[] = {{kRchDatUnit, "rch.dat"}, {kHruDatUnit, "hru.dat"}, {kSubDatUnit, "sub.dat"},
              {kRsvDatUnit, "rsv.dat"}, {kHydOutUnit, "hyd.out"}, {kChanDegUnit, "chan.deg"},
              {kQstUnit, "kavo.qst"},   {kTempvelUnit, "tempvel"}};
  for (const auto& o : more) units().open(o.unit, o.name, FileMode::write);
  if (parm.isproj == 1) {
    units().open(kOutput2StdUnit, "output2.std", FileMode::write);
    units().open(kOutput2RchUnit, "output2.rch", FileMode::write);
    units().open(kOutput2HruUnit, "output2.hru", FileMode::write);
    units().open(kOutput2RsvUnit, "output2.rsv", FileMode::write);
  }

  units().close(kCioUnit);
}

}  // namespace kavo
