// Shared set-up of the re-run tests: a basin started in process as the main program starts it,
// its plain run, and an image of the whole model state to compare two states by.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "state/parm.h"
#include "support/test_support.h"

namespace kavo::test {

// The main program's start-up in the working directory (title, reading, input summary,
// weather files, headings; one scenario), without its console banner.
void start_up();
// The plain run after start_up: the simulation, the end-of-run reports and units 1 to 9
// closed, as the main program leaves them before a calibration tool starts.
void plain_run();

// Every file of the folder but those named in `skip`: its text by its name.
std::map<std::string, std::string> files_of(const ScratchDir& dir,
                                            const std::set<std::string>& skip);

// Every variable of a model state as bytes (numbers) or text, by name.
struct StateImage {
  std::vector<std::string> names;
  std::vector<std::string> bytes;
};
StateImage image_of(Parm& p);
// Where every array of a model state keeps its elements: the address of its first element and
// its size, array by array in the order of the declarations.
struct StorageImage {
  std::vector<const void*> data;
  std::vector<int64_t> sizes;
};
StorageImage storage_of(Parm& p);

// Names of the variables that differ between two images of the same allocation.
std::vector<std::string> differing(const StateImage& a, const StateImage& b);

}  // namespace kavo::test
