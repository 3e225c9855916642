// Small text helpers shared by the readers.
#pragma once

#include <string>
#include <string_view>

namespace kavo {

// File names to lower case (A-Z only) and left-justified, keeping the length.
void caps(std::string& name);

// A blank-padded character field of width w holding `text` (cut or padded).
std::string fixed_width(std::string_view text, size_t w);

}  // namespace kavo
