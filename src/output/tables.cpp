#include "output/tables.h"

#include "state/parm.h"

namespace kavo::tables {

float period_days(Period p) {
  switch (p) {
    case Period::month:
      switch (parm.mo_chk) {
        case 2:
          return static_cast<float>(29 - parm.leapyr);
        case 4:
        case 6:
        case 9:
        case 11:
          return 30.0f;
        default:
          return 31.0f;
      }
    case Period::year:
      return static_cast<float>(366 - parm.leapyr);
    case Period::average:
      return 365.4f;
    case Period::day:
      break;
  }
  return 1.0f;
}

const std::string& lulc(int32_t j) {
  static const std::string none = "NOCR";
  const int32_t plant = parm.idplt(parm.nro(j), parm.icr(j), j);
  return plant < 1 ? none : parm.cpnm(plant);
}

}  // namespace kavo::tables
