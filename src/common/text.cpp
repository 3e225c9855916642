#include "common/text.h"

namespace kavo {

// File-name normalisation (still to come).
void caps(std::string& name) { (void)name; }

std::string fixed_width(std::string_view text, size_t w) {
  std::string s(text.substr(0, w));
  s.resize(w, ' ');
  return s;
}

}  // namespace kavo
