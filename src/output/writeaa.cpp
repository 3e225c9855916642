// Average-annual closing after a run: the reported years counted, every average-annual sum
// turned into an average annual value, the crop, reservoir, climatology and final soil figures,
// the average-annual lines of the tables, "hyd.out", the standard report's closing part and the
// forecast line of "kavo.qst".
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"
#include "output/output.h"
#include "output/periods.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr std::string_view kPestLine = "(1X,I4,1X,F4.0,4X,1X,250(E16.4,1X))";
constexpr std::string_view kHydLine = "(6I8,2(5X,A),7E12.4)";

// The reported years: `years` counts each with its simulated share of its own length (a part
// first or last year as a fraction), `closings` the years that closed (had a simulated day).
// Year y of the run is calendar year iyr - nbyr + y - 1, as the year loop has moved iyr past
// the last year. Forecast days are simulated days and count like any other.
struct YearCount {
  float years = 0.0f;
  int32_t closings = 0;
};

YearCount year_count() {
  YearCount c;
  for (int32_t y = std::max(parm.nyskip + 1, 1); y <= parm.nbyr; ++y) {
    const int32_t cal = parm.iyr - parm.nbyr + y - 1;
    const int32_t length = cal % 4 == 0 ? 366 : 365;
    const int32_t first = y == 1 && parm.idaf > 0 ? parm.idaf : 1;
    const int32_t last = y == parm.nbyr && parm.idal > 0 ? parm.idal : length;
    const int32_t days = std::max(last - first + 1, 0);
    if (days == 0) continue;
    c.years += static_cast<float>(days) / static_cast<float>(length);
    c.closings += 1;
  }
  return c;
}

// The watershed sums of the run's land-phase budgets, each divided by y.
void divide_budgets(float y) {
  float* budgets[] = {
      // -- nutrient budget [kg/ha]
      &parm.wshd_ftotn, &parm.wshd_ftotp, &parm.wshd_fno3, &parm.wshd_fnh3, &parm.wshd_forgn,
      &parm.wshd_fminp, &parm.wshd_forgp, &parm.wshd_fixn, &parm.wshd_dnit, &parm.wshd_hmn,
      &parm.wshd_hmp, &parm.wshd_rwn, &parm.wshd_rmn, &parm.wshd_rmp, &parm.wshd_pal,
      &parm.wshd_pas, &parm.wshd_raino3, &parm.wshd_yldn, &parm.wshd_yldp, &parm.wshd_voln,
      &parm.wshd_nitn, &parm.wshd_plch, &parm.wshd_pup, &parm.sno3up,
      // -- stress days
      &parm.wshd_wstrs, &parm.wshd_tstrs, &parm.wshd_nstrs, &parm.wshd_pstrs,
      // -- pothole budget
      &parm.spadyo, &parm.spadyev, &parm.spadysp, &parm.spadyrfv,
      // -- bacteria budget
      &parm.sdiegropq, &parm.sdiegrolpq, &parm.sdiegrops, &parm.sdiegrolps, &parm.sbactrop,
      &parm.sbactrolp, &parm.sbactsedp, &parm.sbactsedlp, &parm.sbactlchp, &parm.sbactlchlp};
  for (float* v : budgets) *v = *v / y;
}

// Final soil nitrogen and phosphorus stocks of the watershed [kg/ha], added to their values.
void soil_stocks() {
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    float no3 = 0.0f, orgn = 0.0f, minp = 0.0f, orgp = 0.0f;
    for (int32_t ly = 1; ly <= parm.sol_nly(j); ++ly) {
      no3 += parm.sol_no3(ly, j);
      orgn += parm.sol_aorgn(ly, j) + parm.sol_orgn(ly, j) + parm.sol_fon(ly, j);
      minp += parm.sol_solp(ly, j) + parm.sol_actp(ly, j) + parm.sol_stap(ly, j);
      orgp += parm.sol_fop(ly, j) + parm.sol_orgp(ly, j);
    }
    parm.basno3f += parm.hru_dafr(j) * no3;
    parm.basorgnf += parm.hru_dafr(j) * orgn;
    parm.basminpf += parm.hru_dafr(j) * minp;
    parm.basorgpf += parm.hru_dafr(j) * orgp;
  }
}

// "hyd.out": one line per command of the routing list up to its end command, with the totals
// of the command's slot. A slot field that names no slot (the transfer command's source type
// may be 0) gives no GIS code, blank record names and zero totals.
void hyd_out() {
  const std::string blank(10, ' ');
  const int32_t n = std::min(parm.mhyd, parm.icodes.extent());
  for (int32_t k = 1; k <= n && parm.icodes(k) > 0; ++k) {
    const int32_t h = parm.ihouts(k);
    const bool slot = h >= 1 && h <= parm.mhyd;
    FormatWrite w(kHydOutUnit, kHydLine);
    w << parm.icodes(k) << h << parm.inum1s(k) << parm.inum2s(k) << parm.inum3s(k);
    w << (slot ? parm.subed(h) : 0);
    w << (slot ? parm.recmonps(h) : blank) << (slot ? parm.reccnstps(h) : blank);
    for (int32_t r = 1; r <= 7; ++r) w << (slot ? parm.shyd(r, h) : 0.0f);
    w.close();
  }
}

}  // namespace

// The end of the run's output; called once per run, after its last day.
void writeaa() {
  // -- 1: reported years; nothing more when there are none
  const YearCount count = year_count();
  const float y = count.years;
  if (!(y > 0.0f)) return;
  const float closed = static_cast<float>(count.closings);

  // -- 2: HRU records; the largest leaf area is a mean of yearly values, over the years closed
  periods::divide(parm.hruaao, y);
  periods::divide(parm.wtraa, y);
  periods::divide(parm.bio_aams, y);
  periods::divide(parm.lai_aamx, closed);
  periods::divide(parm.yldaa, y);
  periods::divide(parm.aairr, y);
  periods::divide(parm.sumix, y);
  for (int32_t& n : parm.irn) n = static_cast<int32_t>(static_cast<float>(n) / y);

  // -- 3: yield and biomass per harvest of each rotation year and crop slot [kg/ha]
  for (int32_t j = 1; j <= parm.nhru; ++j)
    for (int32_t k = 1; k <= parm.nrot(j); ++k)
      for (int32_t c = 1; c <= parm.mcr; ++c) {
        const float harvests = static_cast<float>(parm.ncrops(k, c, j)) + 0.000001f;
        parm.yldn(k, c, j) = parm.yldkg(k, c, j) / harvests;
        parm.bio_aahv(k, c, j) = parm.bio_hv(k, c, j) / harvests;
      }

  // -- 4: pesticide, reach, subbasin and reservoir records; the reach day-mean rows over the
  //    years closed
  periods::divide(parm.hrupsta, y);
  for (int32_t j = 1; j <= parm.rchaao.extent(2); ++j)
    for (int32_t r = 1; r <= parm.rchaao.extent(1); ++r) {
      const bool mean =
          std::find(std::begin(periods::kRchMeanRows), std::end(periods::kRchMeanRows), r) !=
          std::end(periods::kRchMeanRows);
      parm.rchaao(r, j) = parm.rchaao(r, j) / (mean ? closed : y);
    }
  periods::divide(parm.subaao, y);
  periods::divide(parm.resouta, y);

  // -- 5: reservoir budget of the watershed [mm, t/ha]
  const int32_t rows[8] = {0, 17, 18, 19, 20, 3, 21, 4};
  for (int32_t j = 1; j <= parm.nres; ++j)
    for (int32_t k = 1; k <= 7; ++k) parm.resdata(k) += parm.resouta(rows[k], j);
  for (int32_t k : {1, 2, 3, 4, 6}) parm.resdata(k) = parm.resdata(k) / (10.0f * parm.da_ha);
  for (int32_t k : {5, 7}) parm.resdata(k) = parm.resdata(k) / parm.da_ha;

  // -- 6: basin record; sediment [t] to [t/ha] and impoundment water [m3] to [mm]
  periods::divide(parm.wshdaao, y);
  for (int32_t k = 11; k <= 18; ++k)
    if (k != 12) parm.wshdaao(k) = parm.wshdaao(k) / parm.da_ha;
  for (int32_t k = 19; k <= 34; ++k) parm.wshdaao(k) = parm.wshdaao(k) / (10.0f * parm.da_ha);

  // -- 7: basin pesticide records
  periods::divide(parm.wpstaao, y);
  periods::divide(parm.wshd_pstap, y);
  periods::divide(parm.wshd_pstdg, y);

  // -- 8: monthly climatology, each month over the years it was simulated
  for (int32_t m = 1; m <= 12; ++m) {
    const float years =
        static_cast<float>(parm.ndmo(m)) / static_cast<float>(parm.ndays(m + 1) - parm.ndays(m));
    if (years > 0.0f)
      for (int32_t c = 1; c <= 8; ++c) parm.wshd_aamon(m, c) = parm.wshd_aamon(m, c) / years;
  }

  // -- 9, 10: watershed budgets and final soil stocks
  divide_budgets(y);
  soil_stocks();

  // -- 11: average-annual lines of the tables
  if (parm.iprint != 1) {
    hruaa(y);
    impndaa(y);
    rchaa(y);
    subaa(y);
  }

  // -- 12: average-annual HRU pesticide lines
  if (parm.iprp == 1) {
    units().write_line(kOutputPstUnit, "Average Annual Loadings");
    for (int32_t j = 1; j <= parm.nhru; ++j) {
      if (parm.hrupest(j) != 1) continue;
      FormatWrite w(kOutputPstUnit, kPestLine);
      w << j << y;
      for (int32_t k = 1; k <= parm.npmx; ++k) w << parm.hrupsta(k, 1, j) << parm.hrupsta(k, 2, j);
      w.close();
    }
  }

  // -- 13, 14: hydrograph summary and the standard report's closing part
  hyd_out();
  stdaa();

  // -- 15: forecast line of this cycle [mm]
  if (parm.ffcst == 1 && parm.fcstcnt > 0) {
    ListWrite w(kQstUnit);
    w << parm.iscen;
    for (int32_t k = 1; k <= 16; ++k) w << parm.fcstaao(k);
    w.close();
  }
}

}  // namespace kavo
