// The three control files that every calibration tool shares: "changepar.dat" (the parameters
// to change), "objmet.dat" (the objective functions) and "responsmet.dat" (the response
// functions): their counting rules, their readers with the readers' echo, and the batch reader.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "calibration/tables.h"
#include "common/read.h"

namespace kavo {

inline constexpr const char* kChangeparFile = "changepar.dat";
inline constexpr const char* kObjmetFile = "objmet.dat";
inline constexpr const char* kResponsmetFile = "responsmet.dat";

// Most units a parameter line lists; a larger count means every unit of the code's kind.
inline constexpr int32_t kMaxListedUnits = 2000;
// Most objective or response rows that the counts take.
inline constexpr int32_t kMaxMetRows = 100;
// Most rows the batch reader takes: objectives (one envelope file each) and parameter lines.
inline constexpr int32_t kMaxBatchObjectives = 40;
inline constexpr int32_t kMaxBatchParameters = 200;
// Most response rows the batch tool's table holds.
inline constexpr int32_t kMaxBatchResponses = 40;

// One free-format line on standard output (the tools' progress lines and warnings).
void console(std::string_view text);

// Reads the next parameter line of `unit` in the layout (2F10.5,3I5,A10) (lower and upper bound,
// code, method, unit count, name) and then, for a unit count from 1 to 2000, the unit list in
// the layout (50I5) over as many lines as it needs; a negative count is followed by one line
// read as an empty list. False at the end of the file (in the optional mode), also inside the
// unit list. The line number of the parameter line is kept with its row.
bool read_par_line(int unit, ReadMode mode, ParDef& p);
// The parameter line alone, without its unit list.
bool read_par_head(int unit, ReadMode mode, ParDef& p);
// The unit list that follows parameter line p.
bool read_unit_list(int unit, ReadMode mode, ParDef& p);

// Reads objective or response rows of `unit` in the layout (4I3,F8.3) (variable, type, load
// flag, location, weight or threshold) until the end of the file, a row whose variable is 0 or
// below (not taken), or `limit` rows.
std::vector<MetDef> read_met_rows(int unit, int32_t limit);
// Rejects a row of `file` whose variable lies outside 1 to 22, whose location lies outside 1
// to 70 or whose location has no calibration-record command in the watershed configuration,
// with the input error naming the file, the line and the value.
void check_met_row(const MetDef& row, const char* file);

// The parameter count of "changepar.dat" (open on its unit, at its first line): its title line
// (which must be there), then every parameter line read completely, its unit list included.
// The unit is rewound. `end_line`, when given, receives the line at which the file ended.
int32_t count_changepar(int32_t* end_line = nullptr);
// The row count of "objmet.dat" or "responsmet.dat" open on `unit` (as read_met_rows takes them,
// at most 100); the unit is rewound.
int32_t count_met(int unit);

// Reads the npar parameter lines of "changepar.dat" (unit 18010 at its first line) into `par`
// and echoes them to the report unit iopar(2).
void readchangepar(std::vector<ParDef>& par, int32_t npar);
// Reads nobj objective rows of "objmet.dat" (unit 18016) into `obj` (a weight of 0 or below
// becomes 1) and nresp response rows of "responsmet.dat" (unit 18017) into `resp`, both files at
// their first line, and echoes them to the report unit iopar(2).
void readmetfiles(int32_t nobj, std::vector<MetDef>& obj, std::vector<MetDef>& resp, int32_t nresp);

// The batch reader of the batch re-runs and of the best-set re-runs: the response rows (at most
// 100), the objective rows (at most 40, a weight of 0 or below becoming 1) and the parameter
// lines (at most 200, names included) of the three control files, with its echo on the report
// unit 18011 ("batchout.dat" when the calling tool has not opened that unit). npar comes in as
// the count of the dispatch and goes out, with nobj and nresp, as the number of rows read.
// A caller whose response table is smaller (the batch tool's 40 rows) passes its size as
// `max_resp`: the rows beyond it are not taken, and one warning line on standard output says so.
void batchin(CalTables& tables, int32_t& npar, int32_t& nobj, int32_t& nresp,
             int32_t max_resp = kMaxMetRows);

}  // namespace kavo
