// Small text helpers shared by the readers and the messages of every folder.
#pragma once

#include <string>
#include <string_view>

namespace kavo {

// File names to lower case (A-Z only) and left-justified, keeping the length.
void caps(std::string& name);

// The name under which the unit table opens the file that a name field of an input file
// names: lower case (A-Z), without its leading and trailing blanks ("" for a blank field).
std::string opened_name(std::string field);

// A blank-padded character field of width w holding `text` (cut or padded).
std::string fixed_width(std::string_view text, size_t w);

// `s` without the leading and trailing characters that are in `blanks` (by default the blank
// alone; the record readers also pass over tabs).
std::string_view trim(std::string_view s, std::string_view blanks = " ");

// True when the field holds nothing but blanks (an empty field is blank too).
bool blank(std::string_view s);

// A real value as a message shows it: the shortest "%g" form (6 significant digits).
std::string show(float v);

}  // namespace kavo
