// Compiled against the headers the land phase may see: the helpers and the input readers lie
// below it, so these includes are found. The companion of upward_include.cpp.
#include "helpers/helpers.h"
#include "input/input.h"
#include "land/land.h"

int main() {
  return 0;
}
