// kavo: started with no arguments in a folder holding "file.cio".
#include "driver/driver.h"

int main() {
  return kavo::run_program();
}
