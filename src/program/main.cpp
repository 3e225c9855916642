// kavo: started with no arguments in a folder holding "file.cio".
#include "program/program.h"

int main() {
  return kavo::run_program();
}
