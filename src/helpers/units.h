// The table of unit numbers: every fixed unit of the model and every key range of the numbered
// files, named once. Readers and writers use these names, never bare numbers.
#pragma once
#include <cstdint>

namespace kavo {

// ---- Unit keys of the numbered files
// The model numbers these files 40 + n (save), 50 + n (concentration), 200 + n (hourly record),
// 555 + n (daily record), 350 + k (reservoir outflow), 8000 + n (calibration record) and
// 9000 + n (observed data). Those numbers overlap each other and the fixed units (concentration
// file 32 would be 82, "watqual.out"), so each family has a key range of its own in the unit
// table. The first five families lie in 1'100'000 .. 1'599'999 (rewound with the units
// 1 to 2000 before a calibration re-run); the two calibration families in 2'100'000 .. 2'299'999
// (closed and opened again by readfig). Every key function expects a number that the reader
// has checked against the family's range.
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

// Measured-weather files: units, the most values one record holds, and the gauges of file k
// of `files` (per_file gauges each, the last file up to gauge `total`).
inline constexpr int kPcpUnit0 = 100;          // precipitation file k on unit 100 + k
inline constexpr int kTmpUnit0 = 118;          // temperature file k on unit 118 + k
inline constexpr int kSlrUnit = 137;           // solar radiation
inline constexpr int kHmdUnit = 138;           // relative humidity
inline constexpr int kWndUnit = 139;           // wind speed
inline constexpr int kPetUnit = 140;           // potential evapotranspiration
inline constexpr int kMaxWeatherGauges = 300;  // values per record of one measured-weather file
struct GaugeSpan {
  int32_t first, last;
};
inline constexpr GaugeSpan gauge_span(int32_t k, int32_t files, int32_t per_file, int32_t total) {
  return {(k - 1) * per_file + 1, k == files ? total : k * per_file};
}

// ---- Output tables and their column-position files (opened by readfile; headers by headout)
inline constexpr int kOutHruUnit = 3;    // "output.hru": HRU table of the first run
inline constexpr int kOutWtrUnit = 4;    // "output.wtr": pond, wetland and pothole table
inline constexpr int kOutPstUnit = 5;    // "output.pst": pesticide loads by HRU
inline constexpr int kOutSubUnit = 6;    // "output.sub": subbasin table
inline constexpr int kOutRchUnit = 7;    // "output.rch": reach table of the first run
inline constexpr int kOutRsvUnit = 8;    // "output.rsv": reservoir table of the first run
inline constexpr int kRchDatUnit = 11;   // "rch.dat": reach column positions
inline constexpr int kHruDatUnit = 12;   // "hru.dat": HRU column positions
inline constexpr int kSubDatUnit = 13;   // "sub.dat": subbasin column positions
inline constexpr int kRsvDatUnit = 14;   // "rsv.dat": reservoir column positions
inline constexpr int kOut2RchUnit = 20;  // "output2.rch": reach table of the second scenario
inline constexpr int kOut2HruUnit = 21;  // "output2.hru": HRU table of the second scenario
inline constexpr int kOut2RsvUnit = 22;  // "output2.rsv": reservoir table of the second scenario

// ---- Input units of the routing-phase files: stream water quality, reservoirs, lakes and the
// point-source record tables (each closed after reading; the numbers are shared one file
// after the other with other readers)
inline constexpr int kSwqUnit = 104;        // stream water-quality file of a route command
inline constexpr int kResUnit = 105;        // reservoir file of a reservoir command
inline constexpr int kLwqUnit = 106;        // lake water-quality file of a reservoir command
inline constexpr int kRecmonUnit = 107;     // monthly record file
inline constexpr int kRecyrUnit = 108;      // yearly record file
inline constexpr int kReccnstUnit = 109;    // constant record file
inline constexpr int kResMonOutUnit = 101;  // monthly outflow file of a reservoir

}  // namespace kavo
