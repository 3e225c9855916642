// Set-up shared by the tests of the output headers and tables: the program and project titles,
// the output units opened on their files in the scratch folder, the print lists, and the lines
// of a finished file.
#pragma once

#include <string>
#include <vector>

#include "common/text.h"
#include "common/units.h"
#include "helpers/units.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo::test {

// The program title and a one-line project title, as the master control file reader stores
// them: 80 characters of program title, 60 pieces of 4 characters of project title.
inline void set_titles() {
  parm.prog = fixed_width("KAVO  May '02 VERSION2003", 80);
  const std::string title = "Little Creek test basin";
  for (int32_t k = 1; k <= 60; ++k) {
    size_t at = 4 * static_cast<size_t>(k - 1);
    parm.title(k) = fixed_width(at < title.size() ? title.substr(at, 4) : "", 4);
  }
}

// The banner line of a header block under those titles: the program title from column 5, then
// the date and time fields of a run that has not set them.
inline const std::string kBannerLine =
    "    KAVO  May '02 VERSION2003" + std::string(75, ' ') + " 0/ 0/   0      0: 0: 0";

// Opens every unit that headout and the table writers write to, as the master control file
// reader does (the second-scenario files only for a project run).
inline void open_outputs(bool project = false) {
  const struct {
    int unit;
    const char* name;
  } files[] = {{kOutputHruUnit, "output.hru"}, {kOutputWtrUnit, "output.wtr"},
               {kOutputPstUnit, "output.pst"}, {kOutputSubUnit, "output.sub"},
               {kOutputRchUnit, "output.rch"}, {kOutputRsvUnit, "output.rsv"},
               {kRchDatUnit, "rch.dat"},       {kHruDatUnit, "hru.dat"},
               {kSubDatUnit, "sub.dat"},       {kRsvDatUnit, "rsv.dat"}};
  for (const auto& f : files) units().open(f.unit, f.name, FileMode::write);
  if (project) {
    units().open(kOutput2RchUnit, "output2.rch", FileMode::write);
    units().open(kOutput2HruUnit, "output2.hru", FileMode::write);
    units().open(kOutput2RsvUnit, "output2.rsv", FileMode::write);
  }
}

// The lists the master control file reader gives when it selects nothing: every column of
// every table and every HRU.
inline void select_all() {
  parm.itots = parm.mhruo;
  for (int32_t k = 1; k <= parm.itots; ++k) parm.ipdvas(k) = k;
  parm.itotb = parm.msubo;
  for (int32_t k = 1; k <= parm.itotb; ++k) parm.ipdvab(k) = k;
  parm.itotr = parm.mrcho;
  for (int32_t k = 1; k <= parm.itotr; ++k) parm.ipdvar(k) = k;
  parm.itoth = parm.mhru;
  for (int32_t k = 1; k <= parm.itoth; ++k) parm.ipdhru(k) = k;
}

// The lines of a file of the folder, after every unit has been closed.
inline std::vector<std::string> file_lines(const ScratchDir& dir, const char* name) {
  units().close_all();
  return lines_of(dir.read(name));
}

}  // namespace kavo::test
