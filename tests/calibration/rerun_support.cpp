/*
 * Runs the model in process on the global parm and captures its state for comparison between runs.
 * start_up has to come before plain_run, which simulates from the state it filled. image_of copies
 * the contents of the variables through bytes_of and differing compares two such copies, while
 * storage_of keeps addresses and sizes, which can reveal a reallocation that equal contents hide.
 */
#include "calibration/rerun_support.h"

#include <cstring>
#include <type_traits>

#include "common/text.h"
#include "common/units.h"
#include "driver/driver.h"
#include "helpers/units.h"
#include "output/banner.h"
#include "output/output.h"

namespace kavo::test {

namespace {

template <class T>
struct IsArray : std::false_type {};
template <class T, int R, int S>
struct IsArray<Array<T, R, S>> : std::true_type {};

// The bytes of one variable: a number's representation, a text, or every element in storage
// order (texts separated by a line end).
template <class V>
std::string bytes_of(const V& v) {
  if constexpr (std::is_arithmetic_v<V>) {
    // Comparing representations lets a NaN match an identical NaN, while 0.0 and -0.0 count as
    // different.
    std::string b(sizeof(V), '\0');
    std::memcpy(b.data(), &v, sizeof(V));
    return b;
  } else if constexpr (std::is_same_v<V, std::string>) {
    return v;
  } else {
    // A state variable of any other type stops the build here instead of being left out of the
    // image.
    static_assert(IsArray<V>::value);
    using T = typename V::value_type;
    std::string b;
    if constexpr (std::is_same_v<T, std::string>) {
      for (const std::string& s : v) b += s + '\n';
    } else {
      b.resize(static_cast<size_t>(v.size()) * sizeof(T));
      if (v.size() > 0) std::memcpy(b.data(), v.data(), b.size());
    }
    return b;
  }
}

}  // namespace

void start_up() {
  parm.prog = fixed_width(banner::kProgramTitle, 80);
  read_basin();
  summary_and_headings();
  parm.scenario = 1;
  parm.iscen = 1;
}

void plain_run() {
  simulate();
  finalbal();
  writeaa();
  pestw();
  for (int unit = kInputStdUnit; unit <= kLastRunUnit; ++unit) units().close(unit);
  // Units above kLastRunUnit may still be open, so their buffered text has to reach the files
  // before files_of reads them.
  units().flush_all();
}

std::map<std::string, std::string> files_of(const ScratchDir& dir,
                                            const std::set<std::string>& skip) {
  std::map<std::string, std::string> m;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    if (!skip.count(name)) m[name] = dir.read(name);
  }
  return m;
}

StateImage image_of(Parm& p) {
  StateImage img;
  p.for_each_variable([&img](const char* name, auto& v) {
    img.names.emplace_back(name);
    img.bytes.push_back(bytes_of(v));
  });
  return img;
}

StorageImage storage_of(Parm& p) {
  StorageImage img;
  p.for_each_variable([&img](const char*, auto& v) {
    // v is a reference, so its type is decayed before it can match IsArray.
    if constexpr (IsArray<std::decay_t<decltype(v)>>::value) {
      img.data.push_back(static_cast<const void*>(v.data()));
      img.sizes.push_back(v.size());
    }
  });
  return img;
}

std::vector<std::string> differing(const StateImage& a, const StateImage& b) {
  std::vector<std::string> d;
  // Variables are paired by position, and those beyond the shorter image are not compared.
  for (size_t k = 0; k < a.names.size() && k < b.names.size(); ++k)
    if (a.bytes[k] != b.bytes[k]) d.push_back(a.names[k]);
  return d;
}

}  // namespace kavo::test
