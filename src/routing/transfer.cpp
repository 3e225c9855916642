// Transfer command: water moved from a reach or reservoir to another reach or reservoir, or
// out of the basin, by a fraction, by all but a minimum, or by at most a volume.
#include <algorithm>
#include <string>

#include "common/error.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Outflow rows of the reach's daily record: flow, sediment, organic N and P, nitrate,
// ammonium, nitrite, mineral P, chlorophyll-a, CBOD, dissolved oxygen, soluble and sorbed
// pesticide, bacteria.
constexpr int32_t kOutflowRows[] = {2, 6, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 38, 39};

// Rejects a reach or reservoir number outside its arrays, naming the command.
void check_store(int32_t e, int32_t n, bool reservoir, const char* role) {
  const int32_t hi = reservoir ? parm.res_vol.extent() : parm.rchstor.extent();
  if (n >= 1 && n <= hi) return;
  throw InputError("watershed configuration: command " + std::to_string(e) + " transfers " + role +
                   " " + (reservoir ? "reservoir " : "reach ") + std::to_string(n) +
                   ", outside the " + (reservoir ? "reservoirs" : "reaches") + " 1 to " +
                   std::to_string(hi));
}

}  // namespace

void check_transfers() {
  const int32_t entries = parm.icodes.extent(1);
  for (int32_t e = 1; e <= entries && parm.icodes(e) != 0; ++e) {
    if (parm.icodes(e) != 4) continue;
    check_store(e, parm.inum1s(e), parm.ihouts(e) == 2, "from");
    if (parm.inum2s(e) == 1 || parm.inum2s(e) == 2)
      check_store(e, parm.inum3s(e), parm.inum2s(e) == 2, "to");
  }
}

void transfer() {
  const int32_t s = parm.inum1;
  const bool from_reservoir = parm.ihout == 2;

  // -- 1. water available [m3]: the reservoir's volume, or the reach's day outflow and storage
  const float a = from_reservoir ? parm.res_vol(s) : parm.rchdy(2, s) * 86400.0f + parm.rchstor(s);
  if (!(a > 0.0f)) return;

  // -- 2. amount moved [m3], by the rule; never more than the water available, so no
  // fraction above 1 or amount above the available water takes a store below 0
  float m = 0.0f;
  if (parm.inum4 == 1)
    m = a * parm.rnum1;
  else if (parm.inum4 == 2)
    m = std::max(0.0f, a - parm.rnum1);
  else if (parm.inum4 == 3)
    m = std::min(a, parm.rnum1);
  m = std::min(m, a);
  if (!(m > 0.0f)) return;

  // -- 3. destination: a reach's storage, a reservoir's volume, or out of the basin
  if (parm.inum2 == 1)
    parm.rchstor(parm.inum3) += m;
  else if (parm.inum2 == 2)
    parm.res_vol(parm.inum3) += m;

  // -- 4. a reservoir source loses the water from its volume
  if (from_reservoir) {
    parm.res_vol(s) -= m;
    return;
  }

  // -- 5. a reach source gives from its storage first, the rest from the day's outflow [m3]
  float rest = 0.0f;
  if (m > parm.rchstor(s)) {
    rest = m - parm.rchstor(s);
    parm.rchstor(s) = 0.0f;
  } else {
    parm.rchstor(s) -= m;
  }

  // -- 6. share of the day's outflow left [-]
  const float q = parm.rchdy(2, s);  //[m3/s]
  const float r = q > 0.000001f ? std::max(0.0f, 1.0f - rest / (86400.0f * q)) : 0.0f;

  // -- 7. the reach's daily outflow record
  for (int32_t k : kOutflowRows) parm.rchdy(k, s) *= r;

  // -- 8. the output slot of every route command of the reach, every row
  const int32_t entries = parm.icodes.extent(1);
  for (int32_t e = 1; e <= entries; ++e) {
    if (parm.icodes(e) != 2 || parm.inum1s(e) != s) continue;
    for (int32_t k = 1; k <= parm.mvaro; ++k) parm.varoute(k, parm.ihouts(e)) *= r;
    // with hourly routing the hours lose the same share of their water and amounts, so they
    // still add up to the day (temperature and bacteria rows are concentrations and stay)
    if (parm.ievent > 2)
      for (int32_t h = 1; h <= 24; ++h)
        for (int32_t k = 2; k <= parm.mvaro; ++k)
          if (k != 18 && k != 19) parm.hhvaroute(k, parm.ihouts(e), h) *= r;
  }
}

}  // namespace kavo
