/*
 * Writes a banner record, then the title block both banners share, to the same unit.
 */
#include "output/banner.h"

#include <cstdint>
#include <string_view>

#include "common/write.h"
#include "state/parm.h"

namespace kavo::banner {

namespace {

constexpr std::string_view kBanner = "('1',/,T5,A80,T105,2(I2,'/'),I4,5X,2(I2,':'),I2)";
constexpr std::string_view kReportBanner = "('1',/,T5,A80,T105,2(A2,'/'),A2,5X,2(I2,':'),I2)";
// After 20 of the 60 title pieces the format resumes at the inner group, so three lines follow a
// single empty one.
constexpr std::string_view kTitle = "(/,1(T5,20A4))";

void title_block(int unit) {
  FormatWrite w(unit, kTitle);
  for (int32_t k = 1; k <= 60; ++k) w << parm.title(k);
  w.close();
}

}  // namespace

void header_block(int unit) {
  {
    FormatWrite w(unit, kBanner);
    // Order must match the format: values 2, 3 and 1 fill I2/I2/I4, and 4 is skipped.
    w << parm.prog << parm.values(2) << parm.values(3) << parm.values(1) << parm.values(5)
      << parm.values(6) << parm.values(7);
    w.close();
  }
  title_block(unit);
}

void report_banner(int unit) {
  {
    FormatWrite w(unit, kReportBanner);
    w << parm.prog;
    w.close();
  }
  title_block(unit);
}

}  // namespace kavo::banner
