// Routing-command loop: executes the command list once a day, in file order.
#include "driver/driver.h"
#include "land/hru_day.h"
#include "land/land.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Adds the water [m3], sediment [t], organic N, organic P, nitrate N, mineral P [kg] and
// soluble pesticide [mg] of the slot just written into its running totals.
void add_to_shyd(int32_t slot) {
  static constexpr int rows[7] = {2, 3, 4, 5, 6, 7, 11};
  for (int r = 0; r < 7; ++r) parm.shyd(r + 1, slot) += parm.varoute(rows[r], slot);
}

}  // namespace

// The list may hold more commands than there are hydrograph slots (mhyd), so the walk covers
// the whole list as allocated.
void command(const RunHooks& hooks) {
  const int32_t n = parm.icodes.extent();
  for (int32_t e = 1; e <= n; ++e) {
    parm.icode = parm.icodes(e);
    parm.ihout = parm.ihouts(e);
    parm.inum1 = parm.inum1s(e);
    parm.inum2 = parm.inum2s(e);
    parm.inum3 = parm.inum3s(e);
    parm.rnum1 = parm.rnum1s(e);
    parm.inum4 = parm.inum4s(e);
    if (parm.icode == 0) return;
    run_command(hooks);
    if (hooks.after_command != nullptr) hooks.after_command(e);
  }
}

void run_command(const RunHooks& hooks) {
  bool sums = false;
  switch (parm.icode) {
    case 1:
      if (hooks.land != nullptr)
        subbasin(*hooks.land);
      else
        subbasin();
      break;
    case 2:
      route();
      sums = true;
      break;
    case 3:
      routres();
      sums = true;
      break;
    case 4:
      transfer();
      break;
    case 5:
      addh();
      sums = true;
      break;
    case 6:
      rechour();
      sums = true;
      break;
    case 7:
      recmon();
      sums = true;
      break;
    case 8:
      recyear();
      sums = true;
      break;
    case 9:
      save();
      break;
    case 10:
      recday();
      sums = true;
      break;
    case 11:
      reccnst();
      sums = true;
      break;
    case 12:
      structure();
      break;
    case 14:
      saveconc();
      break;
    case 16:
      autocal();
      break;
    default:
      break;  // 0, 13, 15, above 16 and negative codes do nothing
  }
  if (sums) add_to_shyd(parm.ihout);
}

}  // namespace kavo
