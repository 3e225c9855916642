#include "common/text.h"

namespace kavo {

// A file name read from an input file: capitals A-Z to small letters, then moved to the left
// of its field with the leading blanks appended at the end, so the length stays the same.
void caps(std::string& name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  size_t lead = name.find_first_not_of(' ');
  if (lead == std::string::npos || lead == 0) return;
  name.erase(0, lead);
  name.append(lead, ' ');
}

std::string fixed_width(std::string_view text, size_t w) {
  std::string s(text.substr(0, w));
  s.resize(w, ' ');
  return s;
}

}  // namespace kavo
