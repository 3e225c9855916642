// Reach file: bankfull geometry, roughness, bed conductivity, erodibility and cover of one
// reach's main channel, its width/depth ratio, bank-storage recession and canal flag.
#include <algorithm>
#include <string>

#include "common/error.h"
#include "common/read.h"
#include "common/text.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

namespace {

// One mandatory value from the first item of the next line; returns the line it stood on.
int need(float& v) {
  read_free(kRteUnit, ReadMode::mandatory, v);
  return units().line_number(kRteUnit);
}

// The channel coefficients divide by the bankfull width and depth: both must be above 0.
void check_positive(float v, int line, const char* what) {
  if (v > 0.0f) return;
  throw InputError(units().file_name(kRteUnit), line, show(v),
                   std::string("a bankfull ") + what +
                       " above 0 m (the channel travel-time coefficients divide by it)");
}

}  // namespace

// Reads the reach file of reach i (open on unit 103 at its first line) into the main-channel
// row of the channel arrays, applies the defaults and limits and keeps the initial geometry.
void readrte() {
  const int32_t i = parm.i;
  const std::string file = units().file_name(kRteUnit);

  // -- the reach number indexes every reach array
  const int32_t last = parm.ch_d.extent(1);
  if (i < 1 || i > last)
    throw InputError(file + ": reach number " + std::to_string(i) +
                     " of its route command is outside 1 to " + std::to_string(last) +
                     ", the reaches counted at start-up");

  parm.rtefile(i) = fixed_width(file, 13);

  // 1.-2. heading, then lines 2 to 8 are mandatory
  skip_records(kRteUnit, 1, ReadMode::mandatory);
  const int w_line = need(parm.ch_w(2, i));
  const int d_line = need(parm.ch_d(i));
  check_positive(parm.ch_w(2, i), w_line, "width");
  check_positive(parm.ch_d(i), d_line, "depth");
  // a value taking a default at 0 or below, or a clamp, is warned where it cannot be meant
  need(parm.ch_s(2, i));
  reader::warn_negative(kRteUnit, parm.ch_s(2, i), "the channel slope CH_S2 [m/m]", "0.0001");
  need(parm.ch_l2(i));
  reader::warn_negative(kRteUnit, parm.ch_l2(i), "the channel length CH_L2 [km]", "0.001 km");
  need(parm.ch_n(2, i));
  if (parm.ch_n(2, i) < 0.0f || parm.ch_n(2, i) > 0.7f)
    reader::warn_value(kRteUnit, parm.ch_n(2, i), "the channel Manning roughness CH_N2",
                       "is outside 0.01 to 0.7: taken as the nearest of the two");
  need(parm.ch_k(2, i));
  reader::check_not_negative(kRteUnit, parm.ch_k(2, i), "a channel bed conductivity CH_K2 [mm/h]");
  need(parm.ch_erod(i));
  if (parm.ch_erod(i) < 0.0f || parm.ch_erod(i) > 1.0f)
    reader::warn_value(kRteUnit, parm.ch_erod(i), "the channel erodibility CH_EROD",
                       "is outside 0 to 1: taken as the nearest of the two");

  // 3. lines 9 to 12: the file may end at any of them; an unreadable value keeps its previous
  // content and the reading goes on
  bool more = read_free(kRteUnit, ReadMode::tolerant, parm.ch_cov(i));
  if (more) reader::check_not_negative(kRteUnit, parm.ch_cov(i), "a channel cover factor CH_COV");
  if (more) more = read_free(kRteUnit, ReadMode::tolerant, parm.ch_wdr(i));
  if (more) reader::warn_negative(kRteUnit, parm.ch_wdr(i), "the width/depth ratio CH_WDR", "3.5");
  if (more) more = read_free(kRteUnit, ReadMode::tolerant, parm.alpha_bnk(i));
  if (more)
    reader::warn_negative(kRteUnit, parm.alpha_bnk(i), "the bank recession factor ALPHA_BNK",
                          "0 (the groundwater recession factor)");
  if (more && read_free(kRteUnit, ReadMode::tolerant, parm.icanal(i)) && parm.icanal(i) != 0 &&
      parm.icanal(i) != 1)
    reader::warn_value(kRteUnit, parm.icanal(i), "the canal flag",
                       "is neither 0 nor 1: the reach is taken as an ordinary reach");

  // 4. limits and defaults
  parm.ch_erod(i) = std::min(1.0f, std::max(0.0f, parm.ch_erod(i)));
  if (parm.ch_s(2, i) <= 0.0f) parm.ch_s(2, i) = 0.0001f;
  parm.ch_n(2, i) = std::min(0.70f, std::max(0.01f, parm.ch_n(2, i)));
  if (parm.ch_l2(i) <= 0.0f) parm.ch_l2(i) = 0.001f;
  if (parm.ch_wdr(i) <= 0.0f) parm.ch_wdr(i) = 3.5f;

  // 5. initial geometry, bound for downcutting and restored between scenario runs
  parm.ch_di(i) = parm.ch_d(i);
  parm.ch_li(i) = parm.ch_l2(i);
  parm.ch_si(i) = parm.ch_s(2, i);
  parm.ch_wi(i) = parm.ch_w(2, i);

  // 6.
  units().close(kRteUnit);
}

}  // namespace kavo
