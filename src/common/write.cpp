#include "common/write.h"

namespace kavo {

// Edit-descriptor and list-directed writing (still to come).
struct FormatWrite::Impl {};
FormatWrite::FormatWrite(int, std::string_view) : impl_(nullptr) {}
FormatWrite::FormatWrite(std::string&, std::string_view) : impl_(nullptr) {}
FormatWrite::~FormatWrite() = default;
FormatWrite& FormatWrite::operator<<(float) {
  return *this;
}
FormatWrite& FormatWrite::operator<<(double) {
  return *this;
}
FormatWrite& FormatWrite::operator<<(int32_t) {
  return *this;
}
FormatWrite& FormatWrite::operator<<(int64_t) {
  return *this;
}
FormatWrite& FormatWrite::operator<<(bool) {
  return *this;
}
FormatWrite& FormatWrite::operator<<(std::string_view) {
  return *this;
}
void FormatWrite::end() {}

struct ListWrite::Impl {};
ListWrite::ListWrite(int) : impl_(nullptr) {}
ListWrite::ListWrite(std::string&) : impl_(nullptr) {}
ListWrite::~ListWrite() = default;
ListWrite& ListWrite::operator<<(float) {
  return *this;
}
ListWrite& ListWrite::operator<<(double) {
  return *this;
}
ListWrite& ListWrite::operator<<(int32_t) {
  return *this;
}
ListWrite& ListWrite::operator<<(std::string_view) {
  return *this;
}
void ListWrite::end() {}

}  // namespace kavo
