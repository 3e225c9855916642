// Set-up shared by the tests of the output headers and tables: the output units opened on
// their files in the scratch folder, the print lists, and the lines of a finished file.
#pragma once

#include <string>
#include <vector>

#include "common/units.h"
#include "helpers/units.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo::test {

// Opens every unit that headout and the table writers write to, as the master control file
// reader does (the second-scenario files only for a project run).
inline void open_outputs(bool project = false) {
  const struct {
    int unit;
    const char* name;
  } files[] = {{kOutputHruUnit, "output.hru"}, {kOutputWtrUnit, "output.wtr"},
               {kOutputPstUnit, "output.pst"}, {kOutputSubUnit, "output.sub"},
               {kOutputRchUnit, "output.rch"}, {kOutputRsvUnit, "output.rsv"},
               {kRchDatUnit, "rch.dat"},    {kHruDatUnit, "hru.dat"},
               {kSubDatUnit, "sub.dat"},    {kRsvDatUnit, "rsv.dat"}};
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
