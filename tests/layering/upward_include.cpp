// Compiled against the headers the input readers may see: the land phase lies above them, so
// this include must not be found. A ctest expects this compilation to fail.
#include "land/land.h"

int main() {
  kavo::subbasin();
  return 0;
}
