// Input lines shared by the count pass and the full readers.
#include "state/input_lines.h"

#include <algorithm>
#include <limits>

#include "common/error.h"
#include "common/read.h"
#include "common/text.h"
#include "common/units.h"

namespace kavo {

namespace {

// The characters of columns first..first+width-1 (1-based); shorter when the record is short.
std::string_view columns(std::string_view text, int first, int width) {
  const size_t start = static_cast<size_t>(first - 1);
  // This test must come before substr, which throws when the start lies past the end. A field
  // beyond the record's end is empty instead: column 11 of a 10-character record has start 10,
  // equal to the size.
  if (start >= text.size()) return {};
  return text.substr(start, static_cast<size_t>(width));
}

// Iw: an optional sign and digits; all blank reads 0.
int32_t int_field(std::string_view text, int first, int width, const std::string& file, int line) {
  const std::string_view field = columns(text, first, width);
  int32_t v = 0;
  if (!read_number_field(field, v))
    throw InputError(file, line, std::string(trim(field)), "an integer");
  return v;
}

// Fw.d: sign, digits with an optional point, an optional exponent (E or D and a signed
// integer, or a sign and an integer); without a point the last d digits are decimals. All
// blank reads 0.
float real_field(std::string_view text, int first, int width, int decimals, const std::string& file,
                 int line) {
  const std::string_view field = columns(text, first, width);
  float v = 0.0f;
  if (!read_number_field(field, decimals, v))
    throw InputError(file, line, std::string(trim(field)), "a real number");
  return v;
}

// A 13-character (or other width) name field, blank-padded.
std::string name_field(std::string_view text, int first, int width) {
  std::string s(columns(text, first, width));
  // The padding gives a name its full width even when the record ends early, so a missing name is
  // a string of blanks and not an empty string.
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

}  // namespace

// Returns the next record of the unit, for places where the input may not end. At end of file it
// throws an InputError placed one line after the unit's current one, with `what` as the thing
// expected there.
std::string mandatory_record(int unit, const std::string& what) {
  std::string text;
  if (!units().read_line(unit, text)) {
    throw InputError(units().file_name(unit), units().line_number(unit) + 1, "end of file", what);
  }
  return text;
}

void check_years(int32_t nbyr, int line) {
  if (nbyr < 1 || nbyr > kMaxYears)
    throw InputError("file.cio", line, std::to_string(nbyr),
                     "a number of simulated years (NBYR) from 1 to " + std::to_string(kMaxYears));
}

CommandLine parse_command_head(std::string_view text, const std::string& file, int line) {
  CommandLine c;
  // A comment line returns before any number is read, so its free text cannot raise a number
  // error. Callers must look at `comment` before they use the other members.
  if (!text.empty() && text[0] == '*') {
    c.comment = true;
    return c;
  }
  c.icode = int_field(text, 11, 6, file, line);
  c.ihout = int_field(text, 17, 6, file, line);
  if (c.ihout > kMaxSlot)
    throw InputError(file, line, std::to_string(c.ihout),
                     "a hydrograph slot of at most " + std::to_string(kMaxSlot) +
                         " in columns 17-22 (the routing records hold every slot up to the "
                         "largest)");
  return c;
}

CommandLine parse_command_line(std::string_view text, int32_t isproj, const std::string& file,
                               int line) {
  CommandLine c = parse_command_head(text, file, line);
  if (c.comment) return c;
  c.inum1 = int_field(text, 23, 6, file, line);
  c.inum2 = int_field(text, 29, 6, file, line);
  // The two layouts split columns 35 to 55 differently. With isproj 2, rnum1 is columns 40-47 and
  // digits without a point are whole, so 125 reads 125; otherwise it is columns 41-46 with one
  // implied decimal, and 125 reads 12.5.
  if (isproj == 2) {
    c.inum3 = int_field(text, 35, 5, file, line);
    c.rnum1 = real_field(text, 40, 8, 0, file, line);
    c.inum4 = int_field(text, 48, 8, file, line);
  } else {
    c.inum3 = int_field(text, 35, 6, file, line);
    c.rnum1 = real_field(text, 41, 6, 1, file, line);
    c.inum4 = int_field(text, 47, 9, file, line);
  }
  return c;
}

// An all-blank code field reads 0, so a blank line ends the list just as a written 0 does.
bool ends_command_list(int32_t icode) {
  return icode <= 0;
}

bool command_has_file_line(int32_t icode) {
  switch (icode) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 14:
    case 16:
      return true;
    default:
      return false;
  }
}

CommandFiles parse_command_files(std::string_view text) {
  CommandFiles f;
  f.name1 = name_field(text, 11, 13);
  f.name2 = name_field(text, 24, 13);
  return f;
}

std::array<float, kMaxSoilLayers> parse_layer_values(std::string_view text, int n,
                                                     const std::string& file, int line) {
  std::array<float, kMaxSoilLayers> v{};
  const int count = std::min(n, kMaxSoilLayers);
  // Layer l (from 0) starts at column 28 + 12 * l, so the third layer is columns 52-63. Layers
  // from `count` on keep the 0 they were initialised with, as do those past the end of a short
  // record.
  for (int l = 0; l < count; ++l) v[l] = real_field(text, 28 + 12 * l, 12, 2, file, line);
  return v;
}

// The layer count stops at the first depth of 0.001 or less, and values after that gap stay in
// `depth` but are not counted: 300, 1000, 0, 1500 gives two layers.
SoilDepths parse_soil_depths(std::string_view text, const std::string& file, int line) {
  SoilDepths s;
  s.depth = parse_layer_values(text, kMaxSoilLayers, file, line);
  while (s.nly < kMaxSoilLayers && s.depth[s.nly] > 0.001f) ++s.nly;
  return s;
}

// One unread column separates each field from the next, so the start columns and widths must be
// changed together. Fields past the end of a short line read 0. The decimals matter only for
// numbers without a point: 1200 in the heat units reads 1.2.
OperationLine parse_operation_line(std::string_view text, const std::string& file, int line) {
  OperationLine op;
  op.month = int_field(text, 2, 2, file, line);
  op.day = int_field(text, 5, 2, file, line);
  op.heat_units = real_field(text, 8, 8, 3, file, line);
  op.code = int_field(text, 17, 2, file, line);
  op.i1 = int_field(text, 20, 4, file, line);
  op.i2 = int_field(text, 25, 3, file, line);
  op.i3 = int_field(text, 29, 2, file, line);
  op.r4 = real_field(text, 32, 12, 5, file, line);
  op.r5 = real_field(text, 45, 6, 2, file, line);
  op.r6 = real_field(text, 52, 11, 5, file, line);
  op.r7 = real_field(text, 64, 4, 2, file, line);
  op.r8 = real_field(text, 69, 6, 2, file, line);
  op.r9 = real_field(text, 76, 5, 2, file, line);
  return op;
}

// A line with a blank code field also ends the year, because int_field reads blanks as 0.
bool ends_rotation_year(int32_t code) {
  return code == 0;
}

bool HruLine::names_hru() const {
  return !blank(hrufile);
}

HruLine parse_hru_line(std::string_view text) {
  HruLine h;
  h.hrufile = name_field(text, 1, 13);
  h.mgtfile = name_field(text, 14, 13);
  h.solfile = name_field(text, 27, 13);
  h.chmfile = name_field(text, 40, 13);
  h.gwfile = name_field(text, 53, 13);
  return h;
}

// The unit must stand just after the line that holds hrutot, as the heading is read next. `take`
// gets the named special HRUs first, in the order of `special`, then the regular ones. An error
// further down the list is thrown after `take` has already run for the HRUs before it.
void read_hru_list(int unit, int32_t hrutot,
                   const std::function<void(HruKind, const HruLine&)>& take) {
  const std::string file = units().file_name(unit);
  // Saved before any further read moves the unit on, so that later messages can still point to the
  // line of the count.
  const int count_line = units().line_number(unit);
  if (hrutot < 0) {
    throw InputError(file, count_line, std::to_string(hrutot), "an HRU count of 0 or more");
  }
  mandatory_record(unit, "a heading line");

  // -- special HRUs: pothole, floodplain, riparian; a blank HRU file name names none
  constexpr HruKind special[3] = {HruKind::pothole, HruKind::floodplain, HruKind::riparian};
  int32_t taken = 0;
  for (HruKind kind : special) {
    mandatory_record(unit, "a heading line");
    const HruLine h = parse_hru_line(mandatory_record(unit, "an HRU line"));
    // The heading and the HRU line are already consumed here, so an unnamed special HRU still
    // takes up its two lines but does not count towards hrutot.
    if (!h.names_hru()) continue;
    ++taken;
    // Tested before `take`, so the callback never gets more than hrutot HRUs. With hrutot 0, all
    // three special lines must be blank.
    if (taken > hrutot) {
      throw InputError(file + ": line " + std::to_string(units().line_number(unit)) +
                       ": a special HRU beyond the HRU count " + std::to_string(hrutot) +
                       " of line " + std::to_string(count_line) +
                       " (the count includes the special HRUs)");
    }
    take(kind, h);
  }

  // -- regular HRUs, one line each
  mandatory_record(unit, "a heading line");
  // Special HRUs use up part of the count: with hrutot 5 and one special HRU named, s runs from 2
  // to 5 and four regular lines are read.
  for (int32_t s = taken + 1; s <= hrutot; ++s) {
    take(HruKind::regular, parse_hru_line(mandatory_record(unit, "an HRU line")));
  }
}

int32_t gauges_per_file(int32_t per_file) {
  return per_file <= 0 ? 10 : per_file;
}

// A positive total is taken as given. Otherwise it is worked out from the files: 3 files with
// per_file 0 give 3 * 10 = 30.
int32_t gauge_total(int32_t total, int32_t files, int32_t per_file) {
  if (total > 0) return total;
  // The product is formed in 64 bits and then capped, because two large 32-bit counts could
  // overflow an int32_t.
  const int64_t t = static_cast<int64_t>(files) * gauges_per_file(per_file);
  return static_cast<int32_t>(std::min<int64_t>(t, std::numeric_limits<int32_t>::max()));
}

}  // namespace kavo
