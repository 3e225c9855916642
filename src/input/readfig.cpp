// Watershed configuration: the routing-command list and, command by command, the readers and
// files the command needs.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/read.h"
#include "common/text.h"
#include "common/units.h"
#include "common/write.h"
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/input_lines.h"
#include "state/parm.h"

namespace kavo {

namespace {

// The command line being read, for messages.
struct Where {
  std::string file;
  int line = 0;
};

// Rejects a number outside lo .. hi with a message naming the command line.
void check_range(const Where& w, int32_t v, int32_t lo, int32_t hi, const std::string& what) {
  if (v < lo || v > hi)
    throw InputError(w.file, w.line, std::to_string(v),
                     what + " from " + std::to_string(lo) + " to " + std::to_string(hi));
}

// The file number of a save, concentration-save or calibration-record command: one outside
// lo .. hi opens no file and the command writes nothing, which is warned. True when in range.
bool file_number(const Where& w, int32_t v, int32_t hi, const char* what) {
  if (v >= 1 && v <= hi) return true;
  warn(w.file, w.line,
       std::string(what) + " number " + std::to_string(v) + " is outside 1 to " +
           std::to_string(hi) + ": no file is opened and the command writes nothing");
  return false;
}

// A hydrograph slot named by a command: it indexes the routing records, 1 .. mhyd.
void check_slot(const Where& w, int32_t slot) {
  check_range(w, slot, 1, parm.mhyd, "a hydrograph slot");
}

// The file-name line that follows a command: columns 11-23 and 24-36.
CommandFiles name_line() {
  return parse_command_files(mandatory_record(kFigUnit, "the file-name line of the command"));
}

// The first name of the file-name line just read, which the command needs (`what` names it).
std::string needed_name(const CommandFiles& f, const char* what) {
  if (blank(f.name1))
    throw InputError(units().file_name(kFigUnit), units().line_number(kFigUnit), "a blank name",
                     std::string("the name of the ") + what + " in columns 11-23");
  return f.name1;
}

// Label of a monthly or constant record file: the name as written up to its first ".", at
// most 10 characters, blank-padded; blank when the name holds no "." (or begins with one).
std::string record_label(const std::string& name) {
  size_t dot = name.find('.');
  if (dot == std::string::npos) return std::string(10, ' ');
  return fixed_width(name.substr(0, dot), 10);
}

// The project title as three lines of 80 characters.
std::string title_line(int line) {
  std::string t;
  for (int k = 1; k <= 20; ++k) t += fixed_width(parm.title(line * 20 + k), 4);
  return t;
}

void title_block(int unit) {
  for (int line = 0; line < 3; ++line) units().write_line(unit, title_line(line));
  units().write_line(unit, "");
  units().write_line(unit, "");
}

// Heading of a save file: one dated line in the point-discharge layout, else the title block
// and the labels of the 19 saved columns (the six lines the record readers skip).
void save_heading(int unit, int32_t layout) {
  if (layout != 0) {
    parm.iida = parm.idaf;
    xmon();
    write_fmt(unit, "(I4,2I2,', Point Discharge File created with Save Comand')", parm.iyr,
              parm.i_mo, parm.idaf - parm.ndays(parm.i_mo));
    return;
  }
  title_block(unit);
  static const char* const labels[] = {
      "  WATER m^3 ", "   SED tons ", "    ORGN kg ", "    ORGP kg ", "   NO3-N kg ",
      "   NH3-N kg ", "   NO2-N kg ", "    MINP kg ", "    CBOD kg ", "   DISOX kg ",
      "    CHLA kg ", "  SOLPST mg ", "  SORPST mg ", "    BACTP # ", "   BACTLP # ",
      "CMETAL#1 kg ", "CMETAL#2 kg ", "CMETAL#3 kg ", "  TEMP degC "};
  std::string h = " DAY YEAR HR ";
  for (const char* l : labels) h += l;
  units().write_line(unit, h);
}

// Heading of a concentration save file.
void conc_heading(int unit) {
  title_block(unit);
  units().write_line(unit,
                     " Year  Day  Hr FLOWm^3/s    SEDmg/L   ORGNmg/L"
                     "   ORGPmg/L    NO3mg/L    NH3mg/L    NO2mg/L"
                     "   MINPmg/L   CBODmg/L  DISOXmg/L   CHLAug/L"
                     " SOLPSTmg/L SORPSTmg/L  BACTPct/L BACTLPct/L"
                     "CMETAL1mg/LCMETAL2mg/LCMETAL3mg/L   TEMPdegC");
}

// Opens a file named on a command's name line.
void open_named(int unit, std::string name, FileMode mode) {
  caps(name);
  units().open(unit, name, mode);
}

// Creates a save or concentration file named on a command's name line and open for writing on
// `unit`. A name that another unit is open on (an input being read, another output) would be
// overwritten, so it stops the run naming the command line; the unit already open on the same
// file (a calibration re-run reading the configuration again) is no clash.
void create_named(const Where& w, int unit, std::string name, const char* what) {
  caps(name);
  if (units().other_unit_on(name, unit))
    throw InputError(w.file, w.line, std::string(trim(name)),
                     std::string("a ") + what +
                         " file name that no other input or output file of the run is open on");
  units().open(unit, name, FileMode::write);
}

// Opens a file named on a command's name line, has its reader read it, and closes it.
void read_named(int unit, const std::string& name, void (*reader)()) {
  open_named(unit, name, FileMode::read);
  reader();
  units().close(unit);
}

// The hydrograph slots command `e` reads: the inflow of a route or reservoir command, the two
// slots an add command sums, the slot a structure copies, the slot a save, concentration save
// or calibration record writes out.
std::vector<int32_t> slots_read(int32_t e) {
  switch (parm.icodes(e)) {
    case 2:
    case 3:
      return {parm.inum2s(e)};
    case 5:
      return {parm.inum1s(e), parm.inum2s(e)};
    case 12:
      return {parm.inum1s(e)};
    case 9:
    case 14:
    case 16:
      return {parm.ihouts(e)};
    default:
      return {};
  }
}

// True when command code `code` fills its slot.
bool writes_slot(int32_t code) {
  return code == 1 || code == 2 || code == 3 || code == 5 || code == 6 || code == 7 || code == 8 ||
         code == 10 || code == 11 || code == 12;
}

}  // namespace

// The command list as a whole, before the first day (icmdline(e) is the line of entry e): every
// slot a command reads is written by a command before it (a slot never written is always
// empty; one written only later holds the day before's water, a cycle that recirculates it);
// one subbasin command per subbasin; transfers between reaches and reservoirs that exist; the
// reach and reservoir irrigation sources of the HRUs among them too.
void check_configuration() {
  const std::string file(trim(parm.figfile));
  int32_t entries = 0;
  while (entries < parm.icodes.extent() && parm.icodes(entries + 1) != 0) ++entries;
  auto line = [](int32_t e) { return parm.icmdline(e); };
  std::map<int32_t, int> writer;  // slot -> line of the first command writing it
  std::map<int32_t, int> subbasin, reach, reservoir;
  for (int32_t e = 1; e <= entries; ++e) {
    const int32_t code = parm.icodes(e);
    if (code == 1) subbasin.emplace(parm.inum1s(e), line(e));
    if (code == 2) reach.emplace(parm.inum1s(e), line(e));
    if (code == 3) reservoir.emplace(parm.inum1s(e), line(e));
  }
  for (int32_t e = 1; e <= entries; ++e) {
    const int32_t code = parm.icodes(e);
    for (int32_t slot : slots_read(e)) {
      if (writer.count(slot)) continue;
      int later = 0;
      for (int32_t f = e + 1; f <= entries && later == 0; ++f)
        if (writes_slot(parm.icodes(f)) && parm.ihouts(f) == slot) later = line(f);
      throw InputError(file, line(e), std::to_string(slot),
                       later > 0
                           ? "a hydrograph slot written by a command before this one (slot " +
                                 std::to_string(slot) + " is written only later, on line " +
                                 std::to_string(later) + ": the water would go round in a cycle)"
                           : "a hydrograph slot that a command before this one writes (no "
                             "command writes slot " +
                                 std::to_string(slot) + ")");
    }
    if (writes_slot(code)) writer.emplace(parm.ihouts(e), line(e));
    if (code == 1 && subbasin.at(parm.inum1s(e)) != line(e))
      throw InputError(file, line(e), std::to_string(parm.inum1s(e)),
                       "one subbasin command per subbasin (subbasin " +
                           std::to_string(parm.inum1s(e)) + " has its command on line " +
                           std::to_string(subbasin.at(parm.inum1s(e))) + ")");
    if (code == 4) {
      // source type in the slot field: 1 reach, 2 reservoir; destination type 1, 2 or out
      const int32_t type = parm.ihouts(e);
      if (type != 1 && type != 2)
        throw InputError(file, line(e), std::to_string(type),
                         "a transfer source type of 1 (reach) or 2 (reservoir) in columns 17-22");
      const auto& from = type == 1 ? reach : reservoir;
      if (!from.count(parm.inum1s(e)))
        throw InputError(file, line(e), std::to_string(parm.inum1s(e)),
                         std::string("a transfer source that a ") +
                             (type == 1 ? "route" : "reservoir") + " command names");
      const int32_t to = parm.inum2s(e);
      if ((to == 1 && !reach.count(parm.inum3s(e))) ||
          (to == 2 && !reservoir.count(parm.inum3s(e))))
        throw InputError(file, line(e), std::to_string(parm.inum3s(e)),
                         std::string("a transfer destination that a ") +
                             (to == 1 ? "route" : "reservoir") + " command names");
    }
  }
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    const int32_t sc = parm.irrsc(j), n = parm.irrno(j);
    if ((sc == 1 && !reach.count(n)) || (sc == 2 && !reservoir.count(n)))
      throw InputError(file + ": HRU " + std::to_string(j) + " of subbasin " +
                       std::to_string(parm.hru_sub(j)) + " irrigates from " +
                       (sc == 1 ? "reach " : "reservoir ") + std::to_string(n) + ", which no " +
                       (sc == 1 ? "route" : "reservoir") +
                       " command of the file names (its management file, irrigation source)");
  }
}

void readfig() {
  int32_t k = 0;
  std::string line;
  while (units().read_line(kFigUnit, line)) {
    const Where w{units().file_name(kFigUnit), units().line_number(kFigUnit)};
    const CommandLine c = parse_command_line(line, parm.isproj, w.file, w.line);
    if (c.comment) continue;
    const bool last = ends_command_list(c.icode);
    // Entries past the stored list read as code 0, so an ending line needs no room.
    if (last && k >= parm.icodes.extent()) break;
    if (k >= parm.icodes.extent())
      throw InputError(
          w.file, w.line, line,
          "at most " + std::to_string(parm.icodes.extent()) + " commands, as counted at start-up");
    ++k;
    parm.icmdline(k) = w.line;
    parm.icodes(k) = c.icode;
    parm.ihouts(k) = c.ihout;
    parm.inum1s(k) = c.inum1;
    parm.inum2s(k) = c.inum2;
    parm.inum3s(k) = c.inum3;
    parm.rnum1s(k) = c.rnum1;
    parm.inum4s(k) = c.inum4;
    if (last) break;
    const int32_t code = c.icode, slot = c.ihout, n1 = c.inum1, n2 = c.inum2, n3 = c.inum3,
                  n4 = c.inum4;

    // -- slots read or written by the command index the routing records
    switch (code) {
      case 1:
      case 6:
      case 7:
      case 8:
      case 9:
      case 10:
      case 11:
      case 14:
      case 16:
        check_slot(w, slot);
        break;
      case 2:
      case 3:
        check_slot(w, slot);
        check_slot(w, n2);
        break;
      case 5:
        check_slot(w, slot);
        check_slot(w, n1);
        check_slot(w, n2);
        break;
      case 12:
        check_slot(w, slot);
        check_slot(w, n1);
        break;
      default:
        break;
    }

    switch (code) {
      case 1: {  // subbasin
        // Subbasins are numbered 1 to the number of subbasin commands: the subbasin arrays
        // hold no more, and the area fractions are set for those numbers only.
        check_range(w, n1, 1, std::min<int32_t>(parm.msub - 1, parm.sub_km.extent()),
                    "a subbasin number");
        parm.subtot += 1;
        parm.subgis(n1) = n4;
        std::string subfile = name_line().name1;
        parm.i = n1;
        parm.subed(slot) = n4;
        read_named(kSubUnit, subfile, readsub);
        parm.nhru += parm.hrutot(n1);
        break;
      }
      case 2: {  // route
        parm.nrch += 1;
        const CommandFiles f = name_line();
        const std::string rtefile = needed_name(f, "reach file");
        const std::string& swqfile = f.name2;
        parm.i = n1;
        open_named(kRteUnit, rtefile, FileMode::read);
        open_named(kSwqUnit, swqfile, FileMode::read);
        reader::warn_missing(kSwqUnit, kFigUnit, "stream water-quality",
                             "the reach keeps the default water-quality values");
        readrte();
        readswq();
        units().close(kRteUnit);
        units().close(kSwqUnit);
        break;
      }
      case 3: {  // reservoir
        parm.nres += 1;
        const CommandFiles f = name_line();
        const std::string resfile = needed_name(f, "reservoir file");
        const std::string& lwqfile = f.name2;
        parm.i = n1;
        open_named(kResUnit, resfile, FileMode::read);
        reader::warn_missing(kResUnit, kFigUnit, "reservoir",
                             "the reservoir keeps every value at 0");
        readres();
        units().close(kResUnit);
        if (!blank(lwqfile)) {
          open_named(kLwqUnit, lwqfile, FileMode::read);
          reader::warn_missing(kLwqUnit, kFigUnit, "lake water-quality",
                               "the reservoir keeps the default lake values");
          readlwq();
          units().close(kLwqUnit);
        }
        lwqdef();
        break;
      }
      case 6:     // hourly record
      case 10: {  // daily record
        check_range(w, n1, 1, kMaxRecordFile, "a record file number");
        const int unit = code == 6 ? rechour_unit(n1) : recday_unit(n1);
        open_named(unit, needed_name(name_line(), "record file"), FileMode::read);
        skip_records(unit, 6, ReadMode::mandatory);
        break;
      }
      case 7: {  // monthly record
        std::string name = needed_name(name_line(), "monthly record file");
        parm.recmonps(slot) = record_label(name);
        parm.i = n1;
        read_named(kRecmonUnit, name, readmon);
        break;
      }
      case 8: {  // yearly record
        std::string name = needed_name(name_line(), "yearly record file");
        parm.i = n1;
        read_named(kRecyearUnit, name, readyr);
        break;
      }
      case 9: {  // save
        std::string name = name_line().name1;
        if (!file_number(w, n1, kMaxSaveFile, "the save file")) break;
        create_named(w, save_unit(n1), name, "save");
        save_heading(save_unit(n1), n3);
        break;
      }
      case 11: {  // constant record
        std::string name = needed_name(name_line(), "constant record file");
        parm.reccnstps(slot) = record_label(name);
        parm.i = n1;
        read_named(kReccnstUnit, name, readcnst);
        break;
      }
      case 14: {  // concentration save
        std::string name = name_line().name1;
        if (!file_number(w, n1, kMaxConcFile, "the concentration file")) break;
        create_named(w, conc_unit(n1), name, "concentration");
        conc_heading(conc_unit(n1));
        break;
      }
      case 16: {  // calibration record
        const CommandFiles f = name_line();
        if (!file_number(w, n1, kMaxAutocalFile, "the calibration point")) break;
        const std::string name = needed_name(f, "observed-data file");
        units().close(observed_unit(n1));
        units().close(autocal_unit(n1));
        open_named(observed_unit(n1), name, FileMode::read);
        units().open(autocal_unit(n1), "autocal" + std::to_string(n1) + ".out", FileMode::write);
        break;
      }
      default:  // 4, 5, 12 and the codes without a command: no file-name line
        break;
    }
  }
  units().close(kFigUnit);
}

}  // namespace kavo
