// The fuzz targets of the input readers, one binary started as fuzz_<kind> (a link to it): the
// bytes of each input stand for the kind's file of the fuzzing basin (tests/fixtures/
// fuzz_basin), with the files of the kind's variant of the basin (fuzz_basin_<variant>) in place
// of its own (the table fuzz_targets.inc, made from fuzz/CMakeLists.txt). The basin's files are
// read from disk once and served from memory through the unit table's file source; output files
// go to /dev/null: nothing touches the disk per input.
//
// The start-up is read once with the real basin, up to the end of the input files, and that
// state is kept. Every input puts it back (only the variables that differ are copied) and
// calls the kind's reader alone on it, with the unit, the subbasin, HRU, reach and reservoir
// numbers as they stood when the start-up first opened the file, then the initialisation after
// reading and, for the files the model reads day by day, the basin's five days.
// - A file the count pass reads (configuration, databases, subbasin, soil, management and
//   soil-chemistry files) is counted first: when its counts differ from the real basin's, the
//   arrays its reader fills would be sized otherwise, so that input takes the whole start-up.
// - The watershed configuration is read from the state before its reader (it numbers every
//   subbasin, HRU, reach and reservoir), with every file it names.
// - The master file shapes every count and every later file: it always takes the whole
//   start-up.
// A run that ends in InputError passes; a crash, a sanitizer report, a bounds fault
// (std::out_of_range of the checked arrays), any other exception or a hang is a finding.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/error.h"
#include "common/read.h"
#include "common/units.h"
#include "driver/driver.h"
#include "helpers/units.h"
#include "input/input.h"
#include "output/output.h"
#include "state/parm.h"
#include "state/state.h"

namespace fs = std::filesystem;
using kavo::parm;

namespace {

// One target: the kind, the basin file its bytes replace, whether the basin's days run after
// the reading, the variant of the basin ("" for the basin as it is).
struct Kind {
  const char* kind;
  const char* file;
  bool run;
  const char* variant;
};

const Kind kKinds[] = {
#include "fuzz_targets.inc"
};

// The kind of this process, from the name it was started under.
const Kind* the_kind = nullptr;

// The numbers the readers take from the configuration's command, as they stood when the
// start-up first opened the fuzzed file.
struct Place {
  int32_t i = 0, ihru = 0, nhru = 0, nrch = 0, nres = 0;
  static Place now() { return {parm.i, parm.ihru, parm.nhru, parm.nrch, parm.nres}; }
  void set() const {
    parm.i = i;
    parm.ihru = ihru;
    parm.nhru = nhru;
    parm.nrch = nrch;
    parm.nres = nres;
  }
};

// The basin's files in memory, the fuzzed one replaced by each input. While `watching`, the
// first open of the fuzzed file notes the place.
class MemoryBasin : public kavo::FileSource {
 public:
  std::string fuzzed_name;
  std::map<std::string, std::string, std::less<>> files;
  std::string_view fuzzed;
  bool watching = false;
  bool seen = false;
  Place place;

  bool read(const std::string& name, std::string& text) override {
    if (name == fuzzed_name) {
      if (watching && !seen) {
        seen = true;
        place = Place::now();
      }
      text.assign(fuzzed);
      return true;
    }
    auto it = files.find(name);
    if (it == files.end()) return false;
    text = it->second;
    return true;
  }
  std::FILE* create(const std::string&, const char* how) override {
    return std::fopen("/dev/null", how);
  }
};

// How a kind's file is read alone: the reader and the unit it reads the file on, or, for a file
// its reader opens itself from another one (a reservoir's monthly or daily outflow), the unit
// and file of that reader. unit 0: the reader opens the file itself.
// The watershed configuration is read from the state before it (its reader numbers every
// subbasin, HRU, reach and reservoir); every other file from the state at the end of the reading,
// at the place where the start-up first opened it.
struct Reader {
  const char* kind;
  void (*read)();
  int unit;
  const char* host;  // the file open on `unit`; nullptr: the fuzzed file
  bool placed = true;
};

// A reservoir command reads the reservoir file, then its lake water-quality file, then gives
// the lake coefficients their defaults.
void read_reservoir() {
  kavo::readres();
  kavo::lwqdef();
}
void read_lake_quality() {
  kavo::readlwq();
  kavo::lwqdef();
}

// The daily and hourly record files: the configuration's reader passes over their headings.
void skip_day_headings() {
  kavo::skip_records(kavo::recday_unit(1), 6, kavo::ReadMode::mandatory);
}
void skip_hour_headings() {
  kavo::skip_records(kavo::rechour_unit(2), 6, kavo::ReadMode::mandatory);
}

const Reader kReaders[] = {
    {"fig", kavo::read_configuration, kavo::kFigUnit, nullptr, false},
    {"bsn", kavo::readbsn, kavo::kBsnUnit, nullptr},
    {"wwq", kavo::readwwq, kavo::kWwqUnit, nullptr},
    {"crop", kavo::readcrop, kavo::kPlantUnit, nullptr},
    {"till", kavo::readtill, kavo::kTillUnit, nullptr},
    {"pest", kavo::readpest, kavo::kPestUnit, nullptr},
    {"fert", kavo::readfert, kavo::kFertUnit, nullptr},
    {"urban", kavo::readurban, kavo::kUrbanUnit, nullptr},
    {"sub", kavo::readsub, kavo::kSubUnit, nullptr},
    {"hru", kavo::readhru, kavo::kHruUnit, nullptr},
    {"gw", kavo::readgw, kavo::kGwUnit, nullptr},
    {"wus", kavo::readwus, kavo::kWusUnit, nullptr},
    {"mgt", kavo::readmgt, kavo::kMgtUnit, nullptr},
    {"sol", kavo::readsol, kavo::kSolUnit, nullptr},
    {"chm", kavo::readchm, kavo::kChmUnit, nullptr},
    {"wgn", kavo::readwgn, kavo::kWgnUnit, nullptr},
    {"rte", kavo::readrte, kavo::kRteUnit, nullptr},
    {"swq", kavo::readswq, kavo::kSwqUnit, nullptr},
    {"res", read_reservoir, kavo::kResUnit, nullptr},
    {"mou", read_reservoir, kavo::kResUnit, "lake1.res"},
    {"dou", read_reservoir, kavo::kResUnit, "lake2.res"},
    {"lwq", read_lake_quality, kavo::kLwqUnit, nullptr},
    {"pnd", kavo::readpnd, kavo::kPndUnit, nullptr},
    {"recmon", kavo::readmon, kavo::kRecmonUnit, nullptr},
    {"recyear", kavo::readyr, kavo::kRecyearUnit, nullptr},
    {"reccnst", kavo::readcnst, kavo::kReccnstUnit, nullptr},
    {"recday", skip_day_headings, kavo::recday_unit(1), nullptr},
    {"rechour", skip_hour_headings, kavo::rechour_unit(2), nullptr},
    {"atmo", kavo::readatmodep, 0, nullptr},
};

// The files of the measured weather are opened after the reading, by openwth.
bool opened_after_reading(std::string_view kind) {
  for (const char* k : {"pcp", "pcpsub", "tmp", "slr", "hmd", "wnd"})
    if (kind == k) return true;
  return false;
}

// The state is put back for every input, so the comparison is kept out of the coverage (and its
// byte loop out of the sanitizers): it is the harness's own work, not the reader's.
#define KAVO_FUZZ_PLAIN __attribute__((no_sanitize("coverage")))

__attribute__((no_sanitize("address", "undefined", "coverage"))) bool same_bytes(const void* a,
                                                                                 const void* b,
                                                                                 size_t n) {
  const auto* p = static_cast<const unsigned char*>(a);
  const auto* q = static_cast<const unsigned char*>(b);
  size_t k = 0;
  // blocks of 64 bytes without a branch inside, so that the compiler can use vector loads
  for (; k + 64 <= n; k += 64) {
    uint64_t diff = 0;
    for (size_t w = 0; w < 64; w += 8) {
      uint64_t x, y;
      __builtin_memcpy(&x, p + k + w, 8);
      __builtin_memcpy(&y, q + k + w, 8);
      diff |= x ^ y;
    }
    if (diff != 0) return false;
  }
  for (; k < n; ++k)
    if (p[k] != q[k]) return false;
  return true;
}

// Puts `v` back to `was`, copying only what differs (most of the state is as it was).
template <class V>
KAVO_FUZZ_PLAIN void put_back(V& v, const V& was) {
  if constexpr (requires {
                  v.data();
                  v.size();
                  v.allocated();
                }) {
    using T = typename V::value_type;
    bool same_shape = v.allocated() == was.allocated() && v.size() == was.size();
    for (int d = 1; same_shape && d <= V::rank; ++d) same_shape = v.extent(d) == was.extent(d);
    if (!same_shape) {
      v = was;
    } else if constexpr (std::is_trivially_copyable_v<T>) {
      const size_t bytes = v.size() * sizeof(T);
      if (!same_bytes(v.data(), was.data(), bytes)) std::memcpy(v.data(), was.data(), bytes);
    } else {
      T* p = v.data();
      const T* q = was.data();
      for (size_t k = 0, n = v.size(); k < n; ++k)
        if (p[k].size() != q[k].size() || !same_bytes(p[k].data(), q[k].data(), p[k].size()))
          p[k] = q[k];
    }
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (v.size() != was.size() || !same_bytes(v.data(), was.data(), v.size())) v = was;
  } else {
    v = was;
  }
}

// Every variable of the model state, in declaration order.
std::vector<void*> variables_of(kavo::Parm& p) {
  std::vector<void*> vars;
  p.for_each_variable([&](const char*, auto& v) { vars.push_back(&v); });
  return vars;
}

// Closes every unit; an output that fails to close (none does on /dev/null) is no finding.
void close_units() {
  try {
    kavo::units().close_all();
  } catch (const kavo::InputError&) {
  }
}

// The start-up after the reading and the basin's simulated days.
void run_days() {
  using namespace kavo;
  std1();
  std2();
  openwth();
  headout();
  parm.scenario = 1;
  parm.iscen = 1;
  simulate();
}

struct OpenInput {
  int unit;
  std::string name;
  int line;
};

// The target: the basin in memory and the state its reader starts from.
class Target {
 public:
  Target() {
    const fs::path fixtures = KAVO_FUZZ_FIXTURES;
    const std::string kind = the_kind->kind;
    const std::string file = the_kind->file;
    const std::string variant = the_kind->variant;
    basin_.fuzzed_name = file;
    // the basin, then the files of its variant in place of its own
    std::vector<fs::path> folders{fixtures / "fuzz_basin"};
    if (!variant.empty()) folders.push_back(fixtures / ("fuzz_basin_" + variant));
    for (const fs::path& folder : folders) {
      for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        basin_.files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    }
    auto real = basin_.files.find(file);
    if (real == basin_.files.end()) fail("the fuzz basin has no file " + file);
    for (const Reader& r : kReaders)
      if (kind == r.kind) reader_ = &r;
    const bool whole = kind == "cio";
    if (!reader_ && !whole && !opened_after_reading(kind)) fail("no reader for kind " + kind);
    if (whole) reader_ = nullptr;
    whole_ = whole;

    // the model's progress lines are of no use here
    std::cout.rdbuf(nullptr);
    kavo::units().set_source(&basin_);
    basin_.fuzzed = real->second;
    try {
      parm = kavo::Parm();
      basin_.watching = true;
      kavo::getallo();
      counted_ = basin_.seen;
      basin_.seen = false;
      kavo::allocate_parms();
      kavo::read_control_files();
      const bool before_configuration = reader_ && !reader_->placed;
      if (before_configuration) keep_start();
      kavo::read_configuration();
      basin_.watching = false;
      if (!before_configuration) keep_start();
      // the real basin must read (and run) to its end, else every input stops at one place
      kavo::init_after_reading();
      if (the_kind->run) run_days();
    } catch (const kavo::InputError& e) {
      fail(std::string("the fuzz basin does not read: ") + e.what());
    }
    if (reader_ && !basin_.seen) fail("the start-up never opens " + file);
    close_units();
    // the model's warnings on bad input would go to the log for nearly every input (raw bytes
    // of the input among them); sanitizer and fuzzer reports do not use this stream
    std::cerr.rdbuf(nullptr);
  }

  void run(std::string_view bytes) {
    basin_.fuzzed = bytes;
    close_units();
    try {
      if (whole_ || !read_alone()) {
        parm = kavo::Parm();
        kavo::read_basin();
      }
      if (the_kind->run) run_days();
    } catch (const kavo::InputError&) {
      // the one accepted way to reject a file
    }
    close_units();
  }

 private:
  [[noreturn]] static void fail(const std::string& why) {
    std::cerr << "read_fuzz: " << why << '\n';
    std::abort();
  }

  // The state the readers start from, and the input units open in it (record files read day by
  // day, the configuration before its reader), but for the fuzzed file's.
  void keep_start() {
    start_ = parm;
    start_vars_ = variables_of(start_);
    for (const auto& [name, text] : basin_.files) {
      if (name == basin_.fuzzed_name) continue;
      if (auto u = kavo::units().other_unit_on(name, INT_MIN))
        open_.push_back({*u, name, kavo::units().line_number(*u)});
    }
  }

  KAVO_FUZZ_PLAIN void put_back_state() {
    size_t k = 0;
    parm.for_each_variable([&](const char*, auto& v) {
      put_back(v, *static_cast<const std::decay_t<decltype(v)>*>(start_vars_[k++]));
    });
    parm.arrays_allocated = start_.arrays_allocated;
  }

  // The count pass gives the real basin's counts (every count variable and the pesticide
  // flags, declared first, up to pstflg).
  bool counts_unchanged() {
    kavo::getallo();
    bool same = true, counts = true;
    size_t k = 0;
    parm.for_each_variable([&](const char* name, auto& v) {
      const auto& was = *static_cast<const std::decay_t<decltype(v)>*>(start_vars_[k++]);
      if (!counts) return;
      if constexpr (requires {
                      v.data();
                      v.size();
                    }) {
        same =
            same && v.size() == was.size() && std::equal(v.data(), v.data() + v.size(), was.data());
      } else {
        same = same && v == was;
      }
      if (std::strcmp(name, "pstflg") == 0) counts = false;
    });
    close_units();
    return same;
  }

  // The state the reader starts from, the kind's reader alone on it, the rest of the start-up;
  // false when the input needs the whole start-up.
  bool read_alone() {
    put_back_state();
    if (reader_ && counted_ && !counts_unchanged()) return false;
    for (const OpenInput& o : open_) {
      kavo::units().open(o.unit, o.name);
      kavo::skip_records(o.unit, o.line, kavo::ReadMode::mandatory);
    }
    if (reader_) {
      const Place after = Place::now();
      if (reader_->placed) basin_.place.set();
      if (reader_->unit != 0)
        kavo::units().open(reader_->unit, reader_->host ? reader_->host : basin_.fuzzed_name);
      reader_->read();
      if (reader_->placed) after.set();
      // a subbasin file numbers its HRUs on from those of the subbasins before it
      if (std::string_view(the_kind->kind) == "sub")
        parm.nhru = basin_.place.nhru + parm.hrutot(basin_.place.i);
      // the configuration is checked as a whole after its files, as the start-up does
      if (reader_->placed) kavo::check_configuration();
    }
    kavo::init_after_reading();
    return true;
  }

  MemoryBasin basin_;
  const Reader* reader_ = nullptr;
  bool whole_ = false;
  // the count pass reads the file
  bool counted_ = false;
  kavo::Parm start_;
  std::vector<void*> start_vars_;
  std::vector<OpenInput> open_;
};

}  // namespace

// The kind from the program's name, fuzz_<kind>.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  std::string name = fs::path((*argv)[0]).filename().string();
  if (name.rfind("fuzz_", 0) == 0) name = name.substr(5);
  for (const Kind& k : kKinds)
    if (name == k.kind) the_kind = &k;
  if (!the_kind) {
    std::cerr << "read_fuzz: started as " << (*argv)[0] << ", not as fuzz_<kind> of a target\n";
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Target target;
  target.run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
