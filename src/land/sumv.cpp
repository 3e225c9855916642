// HRU daily output sums: the HRU's pesticide loads, its month and impoundment sums and the
// watershed's daily (or forecast-period) sums.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "land/summation.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Added to a sum that takes no value of the day: x + (-0) is x for every x, -0 and +0 included.
constexpr float kNoSum = -0.0f;

// Adds the day's values v to the n sums that start at `sums` side by side, each sum by itself
// (one pass that the compiler does several sums at a time); for rows whose values share a factor
// or a divisor, which the compiler then also works out several at a time.
template <size_t n>
void add_values(float* sums, const float (&v)[n]) {
  for (size_t r = 0; r < n; ++r) sums[r] += v[r];
}

// Adds the day's values v to rows 1 to n of HRU j's sums in a (rows, HRUs) array.
template <size_t n>
void add_rows(Array<float, 2>& a, int32_t j, const float (&v)[n]) {
  if (a.extent(1) < static_cast<int64_t>(n)) throw std::logic_error("sumv: too few rows of sums");
  add_values(&a(1, j), v);
}

// Adds the day's values v to items first to first + n - 1 of the watershed sums.
template <size_t n>
void add_items(Array<float, 1>& a, int64_t first, const float (&v)[n]) {
  if (a.extent(1) < first - 1 + static_cast<int64_t>(n))
    throw std::logic_error("sumv: too few items of watershed sums");
  add_values(&a(first), v);
}

// Adds the day's values, one after the other, to sums that lie side by side: each sum takes its
// value as it comes, with no row of values set up first (for rows of plain values, which the
// compiler would otherwise gather into a row on the stack, one value at a time).
// Checked builds count the values against the n sums.
class SumsInOrder {
 public:
  SumsInOrder(float* first, [[maybe_unused]] int64_t n) : s_(first) {
#ifdef KAVO_CHECKED
    left_ = n;
#endif
  }
  SumsInOrder& operator<<(float v) {
#ifdef KAVO_CHECKED
    if (left_-- <= 0) throw std::logic_error("sumv: more values than sums");
#endif
    *s_++ += v;
    return *this;
  }

 private:
  float* s_;
#ifdef KAVO_CHECKED
  int64_t left_ = 0;
#endif
};

// The sums of rows 1 to n of HRU j in a (rows, HRUs) array, taken in order.
SumsInOrder rows(Array<float, 2>& a, int32_t j, int64_t n) {
  if (a.extent(1) < n) throw std::logic_error("sumv: too few rows of sums");
  return SumsInOrder(&a(1, j), n);
}

// Month sums of HRU j: water [mm], sediment [t/ha], nutrients [kg/ha], temperatures [deg C],
// radiation [MJ/m2], stress days, bacteria [count/ha]; rows 22, 59 and 60 take no daily value.
void hru_month_sums(int32_t j) {
  rows(parm.hrumono, j, 67) << parm.subp(j)                          // 1
                            << parm.snofall                          // 2
                            << parm.snomlt                           // 3
                            << parm.qday + parm.tloss                // 4
                            << parm.latq(j)                          // 5
                            << parm.gw_q(j)                          // 6
                            << parm.revapday                         // 7
                            << parm.gwseep                           // 8
                            << parm.rchrg(j)                         // 9
                            << parm.qdr(j)                           // 10
                            << parm.sepbtm(j)                        // 11
                            << parm.etday                            // 12
                            << parm.tloss                            // 13
                            << parm.sedyld(j) / parm.hru_ha(j)       // 14
                            << parm.ep_day                           // 15
                            << parm.es_day                           // 16
                            << parm.cfertn                           // 17
                            << parm.cfertp                           // 18
                            << parm.surfq(j)                         // 19
                            << parm.cnday(j)                         // 20
                            << parm.sol_cnsw(j)                      // 21
                            << kNoSum                                // 22
                            << parm.shallirr(j)                      // 23
                            << parm.deepirr(j)                       // 24
                            << parm.pet_day                          // 25
                            << parm.grazn                            // 26
                            << parm.grazp                            // 27
                            << parm.auton                            // 28
                            << parm.autop                            // 29
                            << parm.sol_tmp(2, j)                    // 30
                            << 1.0f - parm.strsw(j)                  // 31
                            << 1.0f - parm.strstmp(j)                // 32
                            << 1.0f - parm.strsn(j)                  // 33
                            << 1.0f - parm.strsp(j)                  // 34
                            << parm.sedorgn(j)                       // 35
                            << parm.sedorgp(j)                       // 36
                            << parm.surqno3(j)                       // 37
                            << parm.latno3(j)                        // 38
                            << parm.surqsolp(j)                      // 39
                            << parm.nplnt(j)                         // 40
                            << parm.percn(j)                         // 41
                            << parm.pplnt(j)                         // 42
                            << parm.rmp1tl                           // 43
                            << parm.roctl                            // 44
                            << parm.fertn                            // 45
                            << parm.fertp                            // 46
                            << parm.fixn                             // 47
                            << parm.wdntl                            // 48
                            << parm.hmntl                            // 49
                            << parm.rwntl                            // 50
                            << parm.hmptl                            // 51
                            << parm.rmn2tl                           // 52
                            << parm.rmptl                            // 53
                            << parm.no3pcp                           // 54
                            << parm.tmx(j)                           // 55
                            << parm.tmn(j)                           // 56
                            << parm.tmpav(j)                         // 57
                            << parm.hru_ra(j)                        // 58
                            << kNoSum                                // 59
                            << kNoSum                                // 60
                            << parm.usle                             // 61
                            << parm.qtile                            // 62
                            << parm.bactrop + parm.bactsedp          // 63
                            << parm.bactrolp + parm.bactsedlp        // 64
                            << parm.no3gw(j)                         // 65
                            << parm.minpgw(j)                        // 66
                            << parm.sedminpa(j) + parm.sedminps(j);  // 67
}

// Impoundment month sums of HRU j: volumes [m3] as depths over the HRU [mm], sediment [t] per
// hectare [t/ha].
void impoundment_month_sums(int32_t j) {
  const float h = parm.hru_ha(j);  //[ha]
  const float h10 = 10.0f * h;     //[m3/mm]
  const float v[21] = {
      parm.pndev / h10,       // 1
      parm.pndsep / h10,      // 2
      parm.pndpcp / h10,      // 3
      parm.pndflwi / h10,     // 4
      parm.pndsedin / h,      // 5
      parm.pndflwo / h10,     // 6
      parm.pndsedo / h,       // 7
      parm.wetpcp / h10,      // 8
      parm.wetflwi / h10,     // 9
      parm.wetsedi / h,       // 10
      parm.wetev / h10,       // 11
      parm.wetsep / h10,      // 12
      parm.wetflwo / h10,     // 13
      parm.wetsedo / h,       // 14
      parm.potpcpmm,          // 15
      parm.potevmm,           // 16
      parm.potsepmm,          // 17
      parm.potflwo,           // 18
      parm.potflwi(j) / h10,  // 19
      parm.potsedi(j) / h,    // 20
      parm.potsedo / h,       // 21
  };
  add_rows(parm.wtrmon, j, v);
}

// Watershed daily sums: HRU values weighted by the HRU's share w of the watershed; pond,
// wetland and sediment terms [m3, t] unweighted. Items 2, 10, 11, 29 to 32, 34 and 47 to 103
// take nothing from the HRUs.
void watershed_day_sums(int32_t j) {
  const float w = parm.hru_dafr(j);
  const float v[46] = {
      parm.subp(j) * w,              // 1
      kNoSum,                        // 2
      (parm.qday + parm.tloss) * w,  // 3
      parm.latq(j) * w,              // 4
      parm.sepbtm(j) * w,            // 5
      parm.qdr(j) * w,               // 6
      parm.etday * w,                // 7
      parm.tmx(j) * w,               // 8
      parm.tmn(j) * w,               // 9
      kNoSum,                        // 10
      kNoSum,                        // 11
      parm.sedyld(j),                // 12
      parm.pndsedin,                 // 13
      parm.pndsedo,                  // 14
      parm.pndsedc,                  // 15
      parm.wetsedi,                  // 16
      parm.wetsedo,                  // 17
      parm.wetsedc,                  // 18
      parm.pndev,                    // 19
      parm.pndsep,                   // 20
      parm.pndpcp,                   // 21
      parm.pndflwi,                  // 22
      parm.pndflwo,                  // 23
      parm.wetev,                    // 24
      parm.wetsep,                   // 25
      parm.wetpcp,                   // 26
      parm.wetflwi,                  // 27
      parm.wetflwo,                  // 28
      kNoSum,                        // 29
      kNoSum,                        // 30
      kNoSum,                        // 31
      kNoSum,                        // 32
      parm.pndflwi - parm.pndflwo,   // 33
      kNoSum,                        // 34
      parm.sol_sw(j) * w,            // 35
      parm.snomlt * w,               // 36
      parm.snoev * w,                // 37
      parm.tloss * w,                // 38
      parm.snofall * w,              // 39
      parm.sedorgn(j) * w,           // 40
      parm.sedorgp(j) * w,           // 41
      parm.surqno3(j) * w,           // 42
      parm.surqsolp(j) * w,          // 43
      parm.nplnt(j) * w,             // 44
      parm.latno3(j) * w,            // 45
      parm.percn(j) * w,             // 46
  };
  add_items(parm.wshddayo, 1, v);
  const float g[7] = {
      parm.gw_q(j) * w,   // 104
      parm.revapday * w,  // 105
      parm.gwseep * w,    // 106
      parm.rchrg(j) * w,  // 107
      parm.pet_day * w,   // 108
      parm.qtile * w,     // 109
      parm.no3gw(j) * w,  // 110
  };
  add_items(parm.wshddayo, 104, g);
}

// Watershed water sums over the forecast period [mm], weighted by the HRU's share.
void forecast_sums(int32_t j) {
  const float w = parm.hru_dafr(j);
  const float v[16] = {parm.subp(j),           parm.snofall, parm.snomlt,   parm.snoev,
                       parm.qday + parm.tloss, parm.latq(j), parm.qtile,    parm.gw_q(j),
                       parm.revapday,          parm.gwseep,  parm.rchrg(j), parm.qdr(j),
                       parm.sepbtm(j),         parm.etday,   parm.pet_day,  parm.tloss};
  for (int32_t r = 1; r <= 16; ++r) parm.fcstaao(r) += v[r - 1] * w;
  if (parm.ihru == 1) parm.fcstcnt += 1;
}

}  // namespace

void sumv() {
  const int32_t j = parm.ihru;
  const float ha = parm.hru_ha(j);  //[ha]

  // -- 1. the HRU's pesticide loads of the day [mg, mg/ha], every day
  if (parm.hrupest(j) == 1) {
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      parm.hrupstd(k, 1, j) = parm.pst_surq(k, j) * ha * 1.0e6f;
      parm.hrupstd(k, 2, j) = parm.pst_sed(k, j) * ha * 1.0e6f;
      parm.hrupstd(k, 3, j) = (parm.pst_surq(k, j) + parm.pst_sed(k, j)) * 1.0e6f;
      parm.hrupstd(k, 4, j) = parm.lat_pst(k) * ha * 1.0e6f;
    }
  }

  // -- 2. nothing is accumulated in the years that are not reported
  if (parm.curyr <= parm.nyskip) return;

  // -- 3. month sums of the HRU and of its impoundments
  hru_month_sums(j);
  impoundment_month_sums(j);

  // -- 4. watershed sums: daily in the first run, over the forecast period during a forecast
  if (parm.ffcst == 0) {
    if (parm.iscen == 1) watershed_day_sums(j);
  } else if (parm.ffcst == 1) {
    forecast_sums(j);
  }

  // -- 5. watershed pesticide sums [mg/ha, kg/ha]
  if (parm.hrupest(j) == 1) {
    const float w = parm.hru_dafr(j);
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      parm.wpstdayo(k, 1) += parm.pst_surq(k, j) * w * 1.0e6f;
      parm.wpstdayo(k, 2) += parm.pst_sed(k, j) * w * 1.0e6f;
      parm.wpstdayo(k, 4) += parm.lat_pst(k) * w;
      parm.wpstdayo(k, 3) += parm.pstsol(k) * w;
    }
  }
}

}  // namespace kavo
