// Input lines that both the count pass and the full readers interpret. Each line kind has one
// function here, so that the extents counted at start-up and what the readers later store can
// never disagree about a column, a field width or the end of a list.
//
// Every function takes the record text as read (without its end of line) plus the file name and
// line number for messages, and returns every field the line holds. Fixed-column numeric fields
// follow the model's rules: blanks inside a field are ignored, an all-blank field (or one beyond
// the end of a short record) reads 0, and a real field written without a decimal point takes the
// implied decimals of its layout. A field that is not a number raises InputError naming the
// file, the line and the field's text.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kavo {

// The next record of a unit whose every line is mandatory; at the end of the file raises
// InputError naming the line after the last one read and `what` was expected there.
std::string mandatory_record(int unit, const std::string& what);

// ---- Master control file "file.cio"

// Most years one run may simulate. The year count sizes the yearly and monthly tables of the
// record sets and reservoirs (extent nbyr + 2) and the calendar runs to iyr + nbyr; a thousand
// years is ten times the longest series a basin study runs, and keeps every year a four-digit
// calendar year.
inline constexpr int32_t kMaxYears = 1000;

// Rejects a number of simulated years (line `line` of "file.cio") below 1 or above kMaxYears,
// naming the file, the line and the value.
void check_years(int32_t nbyr, int line);

// ---- Watershed configuration file: command lines

// Largest hydrograph slot a command line may name. Every slot up to the largest is allocated
// in the routing records (33 values a slot daily, 33 x 24 hourly), so one mistyped slot would
// size them all; 99,999 slots are many times the commands of the largest basins and cost some
// 330 MB of routing records.
inline constexpr int32_t kMaxSlot = 99999;

// One line of the routing-command list. A "*" in column 1 makes the line a comment (no other
// field is read then). Layout by the project switch `isproj`:
//   isproj not 2: 11-16 code, 17-22 slot, 23-28 first, 29-34 second, 35-40 third number,
//                 41-46 real value (1 implied decimal), 47-55 fourth number
//   isproj 2:     11-16 code, 17-22 slot, 23-28 first, 29-34 second, 35-39 third number,
//                 40-47 real value (no implied decimal), 48-55 fourth number
// An empty line reads as code 0.
struct CommandLine {
  bool comment = false;
  int32_t icode = 0;  // command code
  int32_t ihout = 0;  // hydrograph slot of the result (transfer: source type)
  int32_t inum1 = 0;
  int32_t inum2 = 0;
  int32_t inum3 = 0;
  float rnum1 = 0.0f;
  int32_t inum4 = 0;
};
CommandLine parse_command_line(std::string_view text, int32_t isproj, const std::string& file,
                               int line);
// The comment marker, code and slot only (columns 1 and 11-22, the same in both layouts): all
// that sizing the command list needs, read without the layout-dependent fields. A slot above
// kMaxSlot raises InputError (in both functions).
CommandLine parse_command_head(std::string_view text, const std::string& file, int line);

// True when a command line of this code ends the command list: code 0 and, so that the count
// and the list always cover the same lines, every negative code. The ending line is itself a
// command-list entry.
bool ends_command_list(int32_t icode);

// True when the command of this code names its files on the next line of the configuration
// file (codes 1, 2, 3, 6, 7, 8, 9, 10, 11, 14 and 16); that line belongs to the command.
bool command_has_file_line(int32_t icode);

// The file-name line that follows a command: columns 11-23 the first name, 24-36 the second,
// each a 13-character field exactly as written (not yet normalised; blank when absent).
struct CommandFiles {
  std::string name1 = std::string(13, ' ');
  std::string name2 = std::string(13, ' ');
};
CommandFiles parse_command_files(std::string_view text);

// ---- Soil file: the layer lines

// Most layers a soil file can describe: 25 fields of 12 columns after the 27-column label.
inline constexpr int kMaxSoilLayers = 25;

// Values of one soil layer line: columns 1-27 label, then up to 25 fields of 12 columns
// (F12.2: two implied decimals), columns 28-327, all on this one line. Fields 1..n are read;
// fields not read are 0.
std::array<float, kMaxSoilLayers> parse_layer_values(std::string_view text, int n,
                                                     const std::string& file, int line);

// Line 8 of a soil file: the depth of the bottom of each layer, mm, from the top down, and the
// number of layers: the leading depths above 0.001 mm, counting stops at the first depth of
// 0.001 or less (0 when the first depth is 0.001 or less, 25 when all are above).
struct SoilDepths {
  std::array<float, kMaxSoilLayers> depth{};  // [mm]
  int32_t nly = 0;
};
SoilDepths parse_soil_depths(std::string_view text, const std::string& file, int line);

// ---- Management file: the operation schedule (line 31 on)

// One operation line, format "(1X,I2,1X,I2,1X,F8.3,1X,I2,1X,I4,1X,I3,1X,I2,1X,F12.5,1X,F6.2,
// 1X,F11.5,1X,F4.2,1X,F6.2,1X,F5.2)"; every field is 0 when blank or beyond a short record, so
// an empty line is an end-of-year line.
struct OperationLine {
  int32_t month = 0;        // columns 2-3
  int32_t day = 0;          // columns 5-6
  float heat_units = 0.0f;  // columns 8-15, heat-unit fraction that triggers the operation
  int32_t code = 0;         // columns 17-18, operation code
  int32_t i1 = 0;           // columns 20-23
  int32_t i2 = 0;           // columns 25-27
  int32_t i3 = 0;           // columns 29-30
  float r4 = 0.0f;          // columns 32-43, 5 implied decimals
  float r5 = 0.0f;          // columns 45-50, 2 implied decimals
  float r6 = 0.0f;          // columns 52-62, 5 implied decimals
  float r7 = 0.0f;          // columns 64-67, 2 implied decimals
  float r8 = 0.0f;          // columns 69-74, 2 implied decimals
  float r9 = 0.0f;          // columns 76-80, 2 implied decimals
};
OperationLine parse_operation_line(std::string_view text, const std::string& file, int line);

// True when the operation closes a rotation year (code 0).
bool ends_rotation_year(int32_t code);

// ---- Subbasin file: the HRU list (line 54 on)

// One HRU line, "(6A13)": five 13-character file names exactly as written (not yet normalised),
// blank where the line is short.
struct HruLine {
  std::string hrufile = std::string(13, ' ');  // columns 1-13
  std::string mgtfile = std::string(13, ' ');  // columns 14-26
  std::string solfile = std::string(13, ' ');  // columns 27-39
  std::string chmfile = std::string(13, ' ');  // columns 40-52
  std::string gwfile = std::string(13, ' ');   // columns 53-65
  // A special-HRU line names an HRU only when its HRU file name is not blank.
  bool names_hru() const;
};
HruLine parse_hru_line(std::string_view text);

enum class HruKind { pothole, floodplain, riparian, regular };

// Walks the HRU list of a subbasin file open on `unit` and read up to its line 53 (the HRU
// count `hrutot`, special HRUs included): heading 54; heading and line for the pothole (55, 56),
// floodplain (57, 58) and riparian (59, 60) HRUs; heading 61; then one line per regular HRU,
// hrutot minus the special HRUs named. Calls take(kind, line) for every HRU taken, in file
// order (a special line with a blank HRU file name is not taken). Every line is mandatory.
// Raises InputError when hrutot is negative or smaller than the special HRUs named, since the
// HRUs taken would then not fit the HRU count. The unit stays open after the last HRU line.
void read_hru_list(int unit, int32_t hrutot,
                   const std::function<void(HruKind, const HruLine&)>& take);

// ---- Master control file: gauge totals

// Most gauges of one kind of measured weather: a record of a measured-weather file holds at
// most 300 values, and precipitation and temperature come in at most 18 files each (radiation,
// humidity and wind in one file each). The gauge arrays are sized by the largest gauge total,
// so the count pass refuses a count beyond these before it sizes them.
inline constexpr int32_t kMaxRecordGauges = 300;
inline constexpr int32_t kMaxWeatherFiles = 18;

// The total of precipitation or temperature gauges after the defaults of "file.cio": gauges per
// file of 0 or less become 10, and a total of 0 or less becomes files times gauges per file.
int32_t gauge_total(int32_t total, int32_t files, int32_t per_file);
// The gauges per file after the default (0 or less becomes 10).
int32_t gauges_per_file(int32_t per_file);

}  // namespace kavo
