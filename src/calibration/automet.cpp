// The tool dispatch: the calibration switch iclb chooses one calibration, sensitivity or
// uncertainty tool, which works on the three control files that the dispatch counts and leaves
// open at their first line.
#include <filesystem>
#include <string>
#include <system_error>

#include "calibration/calibration.h"
#include "calibration/control_files.h"
#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "state/parm.h"

namespace kavo {

namespace {

// True when the switch selects a tool (7 and the values outside 1 to 9 select none).
bool selects_tool(int32_t iclb) {
  return iclb >= 1 && iclb <= 9 && iclb != 7;
}

// True when the tool searches or samples the parameters (and so needs at least one).
bool needs_parameters(int32_t iclb) {
  return iclb == 1 || iclb == 2 || iclb == 3 || iclb == 8;
}

// Opens a control file for reading at its first record; one that does not exist is created
// empty (and so counts no entries). True when the file was there.
bool open_control_file(int unit, const char* name) {
  std::error_code ec;
  const bool there = std::filesystem::exists(name, ec);
  if (!there) {
    units().open(unit, name, FileMode::write);
    units().close(unit);
  }
  units().open(unit, name, FileMode::read);
  return there;
}

}  // namespace

void check_changepar() {
  if (!selects_tool(parm.iclb)) return;
  if (!open_control_file(kChangeparUnit, kChangeparFile)) {
    units().close(kChangeparUnit);
    throw InputError(std::string(kChangeparFile) +
                     ": line 1: expected a title line, found no such file (an empty one is "
                     "created)");
  }
  int32_t end_line = 0;
  const int32_t npar = count_changepar(&end_line);
  if (npar == 0 && needs_parameters(parm.iclb)) {
    throw InputError(kChangeparFile, end_line, "end of file",
                     "a parameter line (calibration switch ICLB " + std::to_string(parm.iclb) +
                         " searches or samples the parameters of this file)");
  }
  units().close(kChangeparUnit);
}

void automet() {
  if (!selects_tool(parm.iclb)) return;

  // 1.-3. parameter lines of "changepar.dat"
  units().open(kChangeparUnit, kChangeparFile, FileMode::read);
  int32_t npar = count_changepar();

  // 4.-6. objective and response rows
  open_control_file(kObjmetUnit, kObjmetFile);
  open_control_file(kResponsmetUnit, kResponsmetFile);
  int32_t nobj = count_met(kObjmetUnit);
  int32_t nresp = count_met(kResponsmetUnit);

  // 7. the tool of the switch
  switch (parm.iclb) {
    case 1:
      console("starting sensitivity analysis...");
      sensmain(npar, nobj, nresp);
      console("sensitivity analysis completed!");
      break;
    case 2:
    case 3:
      console(" starting MELQUOR method...");
      melquor(npar, nobj, nresp);
      console("MELQUOR method completed!");
      break;
    case 4:
      console("RERUN best parameter file...");
      rerunfile(npar, nobj, nresp);
      break;
    case 5:
      console("rerun good parameter sets...");
      batchmain(npar);
      console("Batchruns completed!");
      break;
    case 6:
      console("rerun uncertainty analysis");
      rerunps(npar, nobj, nresp);
      break;
    case 8:
      console("start dorventila method");
      dorventila(npar, nobj, nresp);
      break;
    case 9:
      console("rerun uncertainty analysis");
      dorventrerun(npar, nobj, nresp);
      break;
    default:
      break;
  }
}

}  // namespace kavo
