#include "common/read.h"

namespace kavo {

// Free-format and fixed-column reading (still to come).
struct FreeRead::Impl {};
FreeRead::FreeRead(int, ReadMode) : impl_(nullptr) {}
FreeRead::~FreeRead() = default;
FreeRead& FreeRead::operator>>(float&) { return *this; }
FreeRead& FreeRead::operator>>(double&) { return *this; }
FreeRead& FreeRead::operator>>(int32_t&) { return *this; }
FreeRead& FreeRead::operator>>(std::string&) { return *this; }
bool FreeRead::ok() const { return true; }

struct FixedRead::Impl {};
FixedRead::FixedRead(int, std::string_view, ReadMode) : impl_(nullptr) {}
FixedRead::~FixedRead() = default;
FixedRead& FixedRead::operator>>(float&) { return *this; }
FixedRead& FixedRead::operator>>(double&) { return *this; }
FixedRead& FixedRead::operator>>(int32_t&) { return *this; }
FixedRead& FixedRead::operator>>(std::string&) { return *this; }
bool FixedRead::ok() const { return true; }

bool read_text(int, std::string&, ReadMode) { return false; }
bool skip_records(int, int, ReadMode) { return false; }

}  // namespace kavo
