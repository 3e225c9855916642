#include "common/units.h"

namespace kavo {

// Unit table of record-oriented files (still to come).
UnitTable& units() {
  static UnitTable table;
  return table;
}
void UnitTable::open(int, std::string_view, FileMode) {}
bool UnitTable::is_open(int) const { return false; }
bool UnitTable::read_line(int, std::string&) { return false; }
void UnitTable::backspace(int) {}
void UnitTable::rewind(int) {}
void UnitTable::write_line(int, std::string_view) {}
void UnitTable::close(int) {}
void UnitTable::close_all() {}
const std::string& UnitTable::file_name(int) const {
  static const std::string none;
  return none;
}
int UnitTable::line_number(int) const { return 0; }

}  // namespace kavo
