#include "common/text.h"

#include <cstdio>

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

std::string opened_name(std::string field) {
  caps(field);
  return std::string(trim(field));
}

std::string fixed_width(std::string_view text, size_t w) {
  std::string s(text.substr(0, w));
  s.resize(w, ' ');
  return s;
}

std::string_view trim(std::string_view s, std::string_view blanks) {
  const size_t b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(blanks);
  return s.substr(b, e - b + 1);
}

bool blank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

std::string show(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace kavo
