// Pesticide summary of the standard report: the average annual basin budget of every pesticide
// in use and what is left on the plants and in the soil at the end of the run.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/write.h"
#include "output/output.h"
#include "output/periods.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr std::string_view kBudget =
    "(/,'AVERAGE ANNUAL PESTICIDE SUMMARY DATA, PESTICIDE #',I3,': ',A16,/,T20,'APPLIED = ',"
    "F15.4,' mg/ha',/,T20,'DECAYED = ',F15.4,' mg/ha',/,T20,'IN SURFACE RUNOFF ENTERING STREAM "
    "(DISSOLVED) = ',F15.4,' mg/ha',/,T20,'IN SURFACE RUNOFF ENTERING STREAM (SORBED) = ',F15.4,"
    "' mg/ha',/,T20,'LEACHED OUT OF SOIL PROFILE = ',F15.4,' mg/ha',/,T20,'IN LATERAL FLOW "
    "ENTERING STREAM = ',F15.4,' mg/ha')";
constexpr std::string_view kStores =
    "(/,T20,'FINAL AMOUNT OF PESTICIDE ON PLANT = ',F15.4,' mg/ha',/,T20,'FINAL AMOUNT OF "
    "PESTICIDE IN GROUND = ',F15.4,' mg/ha')";

}  // namespace

// One block per pesticide slot. The applied, decayed, leached and lateral-flow values are
// turned from [kg/ha] into [mg/ha] in place (the runoff columns are already [mg/ha]); the plant
// and soil stores [mg/ha] are the area-weighted sums over the HRUs that carry pesticides.
void pestw() {
  const int u = periods::std_unit();
  for (int32_t k = 1; k <= parm.npmx; ++k) {
    // -- 1: to mg/ha
    parm.wshd_pstap(k) *= 1.0e6f;
    parm.wshd_pstdg(k) *= 1.0e6f;
    parm.wpstaao(k, 3) *= 1.0e6f;
    parm.wpstaao(k, 4) *= 1.0e6f;

    // -- 2: final stores on the foliage and in the soil profile
    float plant = 0.0f, soil = 0.0f;
    for (int32_t j = 1; j <= parm.nhru; ++j) {
      if (parm.hrupest(j) != 1) continue;
      plant += parm.plt_pst(k, j) * parm.hru_dafr(j);
      float profile = 0.0f;
      for (int32_t ly = 1; ly <= parm.sol_nly(j); ++ly) profile += parm.sol_pst(k, j, ly);
      soil += parm.hru_dafr(j) * profile;
    }
    plant *= 1.0e6f;
    soil *= 1.0e6f;

    // -- 3, 4: the block
    if (u == 0) continue;
    write_fmt(u, kBudget, parm.npno(k), parm.pname(parm.npno(k)), parm.wshd_pstap(k),
              parm.wshd_pstdg(k), parm.wpstaao(k, 1), parm.wpstaao(k, 2), parm.wpstaao(k, 3),
              parm.wpstaao(k, 4));
    write_fmt(u, kStores, plant, soil);
  }
}

}  // namespace kavo
