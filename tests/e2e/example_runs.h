// Runs of the example basins shared by the tests of a file, the facts of a basin read in
// process, and the reading of its fixed-column output tables.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace kavo::e2e {

// How an example is run.
enum class RunKind {
  as_written,  // the folder as it stands
  daily_hru,   // daily printing of every HRU column of every HRU (daily_print_edits)
  daily,       // the folder as it stands with daily printing (print code 1)
};

// Sets a basin folder to print every HRU column of every HRU day by day.
void daily_print_edits(const std::filesystem::path& folder);

// A finished run of an example in a folder that lives as long as the test program.
struct ExampleRun {
  std::filesystem::path folder;
  test::RunResult result;
  // The text of an output file of the run ("" when it does not exist).
  std::string read(const std::string& file) const;
};

// The run of an example of the given kind; made once per program and kept (copy tells two
// runs of the same kind apart).
const ExampleRun& example_run(const std::string& example, RunKind kind, int copy = 0);

// What the end-to-end checks need to know of a basin, read in process through the start-up
// sequence (indexes from 1; element 0 unused).
struct BasinFacts {
  int years = 0;            // years simulated
  int idaf = 1, idal = 0;   // first day of the first year, last day of the last (0: its end)
  int iprint = 0;           // print code: 0 monthly, 1 daily, 2 yearly
  int nyskip = 0;           // leading years not printed
  int first_year = 0;       // first calendar year
  bool daily_land = false;  // daily curve-number land step (no sub-daily rainfall)
  int nhru = 0;
  int nsub = 0;
  int nres = 0;
  float trnsrch = 0.0f;  // share of reach transmission losses to the deep aquifers
  std::vector<int> hru_sub;
  std::vector<float> hru_km, sub_km;
  std::vector<float> initial_snow;    // snow water of the HRU at the start [mm]
  std::vector<bool> pothole;          // HRU with a pothole
  std::vector<bool> overland_inflow;  // HRU that receives a share of its reach's inflow as
                                      // overland flow
  std::vector<bool> impounded;        // HRU whose schedule impounds it (release/impound operation)
  std::vector<bool> tile;             // HRU with a tile drain
  std::vector<bool> impoundment;      // HRU with a pond or wetland (their seepage feeds the
                                      // shallow aquifer)
  std::vector<bool> routed_irrigation;      // HRU irrigated from a reach or reservoir
  std::vector<bool> shallow_use, deep_use;  // HRU with withdrawals from its aquifers
  std::vector<float> reach_use;             // largest daily withdrawal from reach k [m3]
  std::vector<float> res_vol;               // initial water volume of reservoir j [m3]
  std::vector<float> res_use;               // largest daily withdrawal from reservoir j [m3]
  int outlet = 0;  // reach (or reservoir) of the last route (reservoir) command
  bool outlet_reservoir = false;
  bool log_flows = false;       // reach flows printed as logarithms
  double recorded_water = 0.0;  // water the daily record commands bring in over the run [m3]
  bool other_records = false;   // a record command of another kind (hourly, monthly, yearly,
                                // constant): its water is not summed here
};

// Simulated days of a month (1 to 12) of a calendar year, or of the whole year (month 0).
int simulated_days(const BasinFacts& f, int year, int month);

// The facts of an example basin (read once per program).
const BasinFacts& basin_facts(const std::string& example);

// Value columns of an output table: label, first column (from 1) and width, as the table's
// column-position file gives them.
struct Column {
  std::string label;
  int first = 0;
  int width = 0;
};
std::vector<Column> column_positions(const std::string& text);

// Data line of a periodic output table: object number, period (day, month or year; 0 for the
// average-annual lines) and the values in table order.
struct TableRow {
  int id = 0;
  int period = 0;
  bool average_annual = false;
  std::vector<double> v;
  std::string text;
};

// Layout of the data lines of one table kind.
struct TableLayout {
  const char* file;       // the table
  const char* positions;  // its column-position file
  const char* tag;        // text the data lines start with ("" for the HRU table)
  int id_first, id_last;  // object number columns
  int period_first, period_last;
  int values_first, width;  // first value column and value width
};
extern const TableLayout kHruTable, kSubTable, kRchTable, kRsvTable;

// Data lines of a table in file order; `values` is the number of value columns to read.
std::vector<TableRow> table_rows(const std::string& text, const TableLayout& layout, int values);

// Parses a numeric field, right-aligned; false (and nothing stored) when it is no finite number
// or has blanks after it.
bool parse_field(const std::string& line, int first, int width, double& out);

}  // namespace kavo::e2e
