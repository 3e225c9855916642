// The batch reader: the three control files read for the batch re-runs of stored parameter
// sets and for the re-runs of the best set.
#include <algorithm>
#include <string>

#include "calibration/control_files.h"
#include "common/read.h"
#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"

namespace kavo {

namespace {

// The echo of the rows of one control file in their own layout.
void echo_rows(int unit, const char* heading, const std::vector<MetDef>& rows) {
  {
    ListWrite w(unit);
    w << heading;
    w.close();
  }
  for (const MetDef& r : rows) write_fmt(unit, "(4I3,F8.3)", r.var, r.type, r.load, r.loc, r.value);
}

}  // namespace

void batchin(CalTables& tables, int32_t& npar, int32_t& nobj, int32_t& nresp, int32_t max_resp) {
  // 1. the heading of the echo; a calling tool that has not opened the report unit under a
  //    name of its own gets "batchout.dat", the batch report file
  console(" ENTER THE BATCH RUN SUBROUTINE --- ");
  if (!units().is_open(kCalReportUnit))
    units().open(kCalReportUnit, "batchout.dat", FileMode::write);
  write_fmt(kCalReportUnit, "(10X,'BATCH RUNS ',/,10X,46('='))");
  console(" READING CHANGEPAR.DAT ");

  // 2. responses, at most 100, or at most the caller's table when that is smaller (one row more
  //    is read to tell whether rows are left out)
  max_resp = std::min(max_resp, kMaxMetRows);
  tables.resp = read_met_rows(kResponsmetUnit, max_resp < kMaxMetRows ? max_resp + 1 : max_resp);
  if (static_cast<int32_t>(tables.resp.size()) > max_resp) {
    tables.resp.resize(static_cast<size_t>(max_resp));
    console(" WARNING: responsmet.dat holds more than " + std::to_string(max_resp) +
            " response functions; the batch runs take the first " + std::to_string(max_resp));
  }
  for (const MetDef& r : tables.resp) check_met_row(r, kResponsmetFile);
  nresp = static_cast<int32_t>(tables.resp.size());
  echo_rows(kCalReportUnit, " output codes are : ", tables.resp);

  // 3. objectives, at most 40 (one envelope file each); a weight of 0 or below becomes 1
  tables.obj = read_met_rows(kObjmetUnit, kMaxBatchObjectives);
  for (MetDef& r : tables.obj) {
    check_met_row(r, kObjmetFile);
    if (r.value <= 0.0) r.value = 1.0;
  }
  nobj = static_cast<int32_t>(tables.obj.size());
  echo_rows(kCalReportUnit, " objective codes are : ", tables.obj);

  // 4. parameters after the title, to the end of the file or 200 lines; a line whose unit list
  //    the file cuts is not taken
  std::string title;
  read_text(kChangeparUnit, title);
  tables.par.clear();
  ParDef p;
  while (static_cast<int32_t>(tables.par.size()) < kMaxBatchParameters &&
         read_par_line(kChangeparUnit, ReadMode::optional, p)) {
    tables.par.push_back(std::move(p));
  }
  npar = static_cast<int32_t>(tables.par.size());
}

}  // namespace kavo
