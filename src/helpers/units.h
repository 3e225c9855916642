// The table of unit numbers: every fixed unit of the model and every key range of the numbered
// files, named once. Readers and writers use these names, never bare numbers.
//
// Map of the keys of the unit table:
//   1 .. 22, 82, 141     output files of the run (opened by readfile)
//   101 .. 110           input files, each open from its opening to the end of its reader; one
//                        number serves several files in turn, so each file has its own name
//   11123                "hyd.out" (kept open and in place through a calibration re-run)
//   1'100'000 ..         numbered-file families: save, concentration, hourly and daily record,
//     1'599'999          reservoir outflow
//   1'600'000 ..         measured-weather files
//     1'600'299
//   2'100'000 ..         calibration records and observed data (closed and opened again by
//     2'299'999          readfig)
//   100, 200, 7701 ..    files of the calibration tools, on the tools' own unit numbers
//     7840, 7778, 7799,
//     11111, 18009 ..
//     19023
// A calibration re-run rewinds the units 1 to 2000 and 3000 to 3500 and, with them, the keys
// 1'100'000 .. 1'699'999 (the model's units 40 + n .. 555 + n and its weather units 100 to 140
// lie in 1 .. 2000); it then reads the inputs again on the units 101 to 110. The weather files
// have keys of their own so that those readers, opening 101 to 110 on other files, never close
// them. The count pass lies below this folder and names its own units: 1 to 11, closed before
// it returns (at start-up before any output file is open; in a re-run unit 11 is "rch.dat",
// which readfile then opens afresh).
#pragma once
#include <cstdint>

#include "state/input_lines.h"

namespace kavo {

// The key ranges a calibration re-run rewinds (see the map above), each with
// UnitTable::restart_units: the outputs in them start again empty, the inputs go back to their
// first record.
struct UnitRange {
  int first, last;
};
inline constexpr UnitRange kRerunRewound[] = {{1, 2000}, {3000, 3500}, {1'100'000, 1'699'999}};

// ---- Output files of the run
inline constexpr int kInputStdUnit = 1;     // "input.std", the input summary
inline constexpr int kOutputStdUnit = 2;    // "output.std", the standard report
inline constexpr int kOutputHruUnit = 3;    // "output.hru", HRU table
inline constexpr int kOutputWtrUnit = 4;    // "output.wtr", impoundment table
inline constexpr int kOutputPstUnit = 5;    // "output.pst", pesticide table
inline constexpr int kOutputSubUnit = 6;    // "output.sub", subbasin table
inline constexpr int kOutputRchUnit = 7;    // "output.rch", reach table
inline constexpr int kOutputRsvUnit = 8;    // "output.rsv", reservoir table
inline constexpr int kLastRunUnit = 9;      // units 1 to 9 are closed at the end of every run
inline constexpr int kRchDatUnit = 11;      // "rch.dat", reach column positions
inline constexpr int kHruDatUnit = 12;      // "hru.dat", HRU column positions
inline constexpr int kSubDatUnit = 13;      // "sub.dat", subbasin column positions
inline constexpr int kRsvDatUnit = 14;      // "rsv.dat", reservoir column positions
inline constexpr int kChanDegUnit = 16;     // "chan.deg", channel degradation
inline constexpr int kQstUnit = 18;         // "kavo.qst"
inline constexpr int kOutput2StdUnit = 19;  // "output2.std", second project run
inline constexpr int kOutput2RchUnit = 20;  // "output2.rch", second project run
inline constexpr int kOutput2HruUnit = 21;  // "output2.hru", second project run
inline constexpr int kOutput2RsvUnit = 22;  // "output2.rsv", second project run
inline constexpr int kWatqualUnit = 82;     // "watqual.out", in-stream water quality
inline constexpr int kTempvelUnit = 141;    // "tempvel", channel velocities
inline constexpr int kHydOutUnit = 11123;   // "hyd.out", hydrograph of every command

// ---- Input files: "file.cio" and the files it names (readfile)
inline constexpr int kCioUnit = 101;    // "file.cio", the master control file
inline constexpr int kFigUnit = 102;    // watershed configuration
inline constexpr int kBsnUnit = 103;    // basin file
inline constexpr int kPlantUnit = 104;  // plant database
inline constexpr int kTillUnit = 105;   // tillage database
inline constexpr int kPestUnit = 106;   // pesticide database
inline constexpr int kFertUnit = 107;   // fertiliser database
inline constexpr int kUrbanUnit = 108;  // urban database
inline constexpr int kFcstUnit = 109;   // forecast statistics
inline constexpr int kWwqUnit = 101;    // basin water quality (opened by the basin reader)
inline constexpr int kAtmoUnit = 127;   // atmospheric deposition (read once, left open)

// ---- Input files named by the routing commands (readfig)
inline constexpr int kSubUnit = 101;      // subbasin file
inline constexpr int kRteUnit = 103;      // reach file
inline constexpr int kSwqUnit = 104;      // stream water-quality file
inline constexpr int kResUnit = 105;      // reservoir file
inline constexpr int kLwqUnit = 106;      // lake water-quality file
inline constexpr int kRecmonUnit = 107;   // monthly record file
inline constexpr int kRecyearUnit = 108;  // yearly record file
inline constexpr int kReccnstUnit = 109;  // constant record file
inline constexpr int kResMonOutUnit =
    101;  // monthly outflow file of a reservoir (read by the reservoir reader)

// ---- Input files named by the subbasin file and its HRU lines (readsub)
inline constexpr int kWgnUnit = 103;  // weather-generator file
inline constexpr int kPndUnit = 104;  // pond/wetland file
inline constexpr int kWusUnit = 105;  // water-use file
inline constexpr int kChmUnit = 106;  // soil-chemistry file
inline constexpr int kSolUnit = 107;  // soil file
inline constexpr int kHruUnit = 108;  // HRU file
inline constexpr int kMgtUnit = 109;  // management file
inline constexpr int kGwUnit = 110;   // groundwater file

// ---- Unit keys of the numbered files
// The model numbers these files 40 + n (save), 50 + n (concentration), 200 + n (hourly record),
// 555 + n (daily record), 350 + k (reservoir outflow), 8000 + n (calibration record) and
// 9000 + n (observed data). Those numbers overlap each other and the fixed units (concentration
// file 32 would be 82, "watqual.out"), so each family has a key range of its own in the unit
// table. Every key function expects a number that the reader has checked against the family's
// range.
inline constexpr int32_t kMaxRecordFile = 99999;  // largest hourly or daily record file number
inline constexpr int32_t kMaxSaveFile = 10;       // save files 1 .. 10
inline constexpr int32_t kMaxConcFile = 50;       // concentration files 1 .. 50
inline constexpr int32_t kMaxAutocalFile = 70;    // calibration points 1 .. 70
inline constexpr int save_unit(int32_t n) {
  return 1'100'000 + n;
}
inline constexpr int conc_unit(int32_t n) {
  return 1'200'000 + n;
}
inline constexpr int rechour_unit(int32_t n) {
  return 1'300'000 + n;
}
inline constexpr int recday_unit(int32_t n) {
  return 1'400'000 + n;
}
inline constexpr int resout_unit(int32_t k) {
  return 1'500'000 + k;
}
inline constexpr int autocal_unit(int32_t n) {
  return 2'100'000 + n;
}
inline constexpr int observed_unit(int32_t n) {
  return 2'200'000 + n;
}

// ---- Measured-weather files
// The model's units 100 + k (precipitation file k), 118 + k (temperature file k) and 137 to 140
// (radiation, humidity, wind, potential evapotranspiration), here in a key range of their own.
inline constexpr int32_t kMaxGaugeFiles = kMaxWeatherFiles;  // precipitation or temperature files
inline constexpr int pcp_unit(int32_t k) {
  return 1'600'000 + k;
}
inline constexpr int tmp_unit(int32_t k) {
  return 1'600'100 + k;
}
inline constexpr int kSlrUnit = 1'600'201;  // solar radiation
inline constexpr int kHmdUnit = 1'600'202;  // relative humidity
inline constexpr int kWndUnit = 1'600'203;  // wind speed
inline constexpr int kPetUnit = 1'600'204;  // potential evapotranspiration

// The most values one record of a measured-weather file holds, and the gauges of file k of
// `files` (per_file gauges each, the last file up to gauge `total`).
inline constexpr int kMaxWeatherGauges = kMaxRecordGauges;
struct GaugeSpan {
  int32_t first, last;
};
inline constexpr GaugeSpan gauge_span(int32_t k, int32_t files, int32_t per_file, int32_t total) {
  return {(k - 1) * per_file + 1, k == files ? total : k * per_file};
}

// ---- Calibration, sensitivity and uncertainty tools
// Fixed units of the tools; each tool opens its own files on them (the file of a unit differs by
// tool: 18011 is "melquorout.out" for Melquor, "sensout.out" for the sensitivity tool).
inline constexpr int kCalControlUnit =
    18009;  // the tool's own control file ("melquorin.dat", "sensin.dat", "dorventila.in")
inline constexpr int kChangeparUnit =
    18010;  // "changepar.dat", the parameters to change ("batchin.dat" in the good-set re-run)
inline constexpr int kCalReportUnit =
    18011;  // the tool's report file, receiving the control-file readers' echo
inline constexpr int kCalObjUnit = 18012;   // objective values per run
inline constexpr int kCalParUnit = 18013;   // parameter values per run
inline constexpr int kCalRespUnit = 18014;  // response values per run
inline constexpr int kCalSetsUnit =
    18015;  // parameter sets read back ("bestpar.out", "goodpar.out"), or the sensitivity ranks
inline constexpr int kObjmetUnit = 18016;      // "objmet.dat", the objective functions
inline constexpr int kResponsmetUnit = 18017;  // "responsmet.dat", the response functions
inline constexpr int kCalParObjUnit =
    18018;  // "sceparobj.dat": run, parameters and criterion per run; or "lathyppar.out"
inline constexpr int kCalGocUnit =
    18019;  // "scegoc.out": terms and value of the global criterion per trial; or "oatpar.out"
inline constexpr int kBestparUnit = 18020;     // "bestpar.out", the best set
inline constexpr int kCalBiasUnit = 18021;     // biases per run
inline constexpr int kUncBiasUnit = 18024;     // biases of the selected runs ("dorventuncbias.out")
inline constexpr int kMinvalUnit = 18118;      // "minval.out", lower band of every objective series
inline constexpr int kMaxvalUnit = 18119;      // "maxval.out", upper band of every objective series
inline constexpr int kUncObjUnit = 19012;      // objective values of the selected runs
inline constexpr int kGoodparUnit = 19013;     // parameter sets of the selected runs
inline constexpr int kUncRespUnit = 19014;     // responses (or biases) of the selected runs
inline constexpr int kTestOutUnit = 19020;     // "test.out", left empty
inline constexpr int kDvUncObjUnit = 19022;    // "dorventuncobjf.out"
inline constexpr int kDorventmetUnit = 19023;  // "dorventmet.in", the bias targets
inline constexpr int kBayesWeightUnit =
    11111;  // "fort.11111", the sorted weights of the Bayesian statistic (never opened by name)
inline constexpr int kCalScratchUnit =
    7778;  // "helprank" and "help", scratch of the objective functions
inline constexpr int kEnvCopyUnit = 7799;     // "helpmin" and "helpmax", the previous envelope
inline constexpr int kCopySourceUnit = 100;   // source of a file copy
inline constexpr int kCopyTargetUnit = 200;   // target of a file copy
inline constexpr int32_t kMaxEnvelopes = 40;  // envelope files exist for objectives 1 .. 40
inline constexpr int min_envelope_unit(int32_t e) {  // "mn01" .. "mn40"
  return 7700 + e;
}
inline constexpr int max_envelope_unit(int32_t e) {  // "mx01" .. "mx40"
  return 7800 + e;
}

}  // namespace kavo
