// Reservoir file: the subbasin, start of operation, spillway areas and volumes, initial water
// and sediment, seepage, outflow method with its monthly limits, release rate, target storages,
// flood season, withdrawals and evaporation of one reservoir; the monthly outflow file read
// whole, or the daily outflow file opened for the reservoir routing.
#include <algorithm>
#include <cmath>
#include <limits>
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

constexpr float kNotRead = std::numeric_limits<float>::quiet_NaN();

bool blank(const std::string& s) {
  return s.find_first_not_of(' ') == std::string::npos;
}

// Months first..first+5 of a monthly table of reservoir i, read as one free-format read; none
// of them may be negative (`what` names the value).
bool six_months(reader::OptionalTail& f, Array<float, 2>& table, int32_t first, int32_t i,
                const char* what) {
  const bool read = f.values(table(first, i), table(first + 1, i), table(first + 2, i),
                             table(first + 3, i), table(first + 4, i), table(first + 5, i));
  for (int32_t mon = first; read && mon < first + 6; ++mon)
    reader::check_not_negative(kResUnit, table(mon, i),
                               std::string(what) + " of month " + std::to_string(mon));
  return read;
}

// Opens an outflow file named in the reservoir file. A blank name ends the run naming the
// reservoir file and the line of the name (the line after the last one read when the file
// ended before it), rather than a file without a name.
void open_outflow_file(int unit, std::string name, int name_line, const char* what) {
  if (blank(name))
    throw InputError(units().file_name(kResUnit), name_line, "",
                     std::string("the name of the ") + what);
  caps(name);
  units().open(unit, name, FileMode::read);
}

// Monthly outflow file of reservoir i (outflow method 1): a heading, then twelve average daily
// outflows [m3/s] per simulation year from the first, stored in res_out [m3/day]. The file may
// end after its heading; a year cut short keeps the months it holds.
void read_monthly_outflow(int32_t i) {
  skip_records(kResMonOutUnit, 1, ReadMode::mandatory);
  const int32_t years = std::min(parm.nbyr + 2, parm.res_out.extent(3));
  bool more = true;
  for (int32_t y = 1; y <= years && more; ++y) {
    FreeRead r(kResMonOutUnit, ReadMode::optional);
    for (int32_t mon = 1; mon <= 12; ++mon) {
      float q = kNotRead;  // stays so after a null value or a "/"
      r >> q;
      if (!r.ok()) {
        more = false;
        break;
      }
      if (std::isnan(q)) continue;
      reader::check_not_negative(kResMonOutUnit, q, "a measured outflow [m3/s]");
      parm.res_out(i, mon, y) = q * 86400.0f;
    }
  }
  units().close(kResMonOutUnit);
}

}  // namespace

// Reads the reservoir file of reservoir i (open on unit 105, possibly empty): every entry is
// optional and an unreadable one keeps its previous content. Applies the spillway default
// chain, converts to model units, adds the reservoir to the watershed totals, fits the
// surface-area law and reads or opens the measured-outflow file of its outflow method.
void readres() {
  const int32_t i = parm.i;

  // -- the reservoir number indexes every reservoir array
  reader::check_command_number(kResUnit, i, parm.res_sub.extent(1), "reservoir",
                               "the reservoir commands");

  // 1. the entries in file order, up to the end of the file
  std::string resmono(13, ' ');  // monthly outflow file
  std::string resdayo(13, ' ');  // daily outflow file
  float res_d50 = 0.0f;          // median particle diameter of the reservoir sediment [um]
  int sub_line = 0, vol_line = 0, mono_line = 0, dayo_line = 0;
  reader::OptionalTail f(kResUnit, ReadMode::tolerant);
  auto line = [] { return units().line_number(kResUnit); };
  f.heading();
  // a value with no default cannot be negative; one that takes a default at 0 or below is
  // warned when negative
  auto amount = [&](float& v, const char* what) {
    const bool read = f.values(v);
    if (read) reader::check_not_negative(kResUnit, v, what);
    return read;
  };
  auto defaulted = [&](auto& v, const char* what, const char* becomes) {
    const bool read = f.values(v);
    if (read) reader::warn_negative(kResUnit, v, what, becomes);
    return read;
  };
  if (defaulted(parm.res_sub(i), "the subbasin of the reservoir RES_SUB", "subbasin 1"))
    sub_line = line();
  f.values(parm.mores(i));
  f.values(parm.iyres(i));
  defaulted(parm.res_esa(i), "the area at the emergency spillway RES_ESA [ha]",
            "0 (1.5 times the principal area)");
  const bool evol_read =
      defaulted(parm.res_evol(i), "the volume at the emergency spillway RES_EVOL [10^4 m3]",
                "0 (1.11 times the principal volume)");
  const int evol_line = evol_read ? line() : 0;
  defaulted(parm.res_psa(i), "the area at the principal spillway RES_PSA [ha]",
            "0 (0.08 ha per 10^4 m3 of the principal volume)");
  defaulted(parm.res_pvol(i), "the volume at the principal spillway RES_PVOL [10^4 m3]",
            "0 (0.9 of the emergency volume)");
  if (f.values(parm.res_vol(i))) vol_line = line();
  amount(parm.res_sed(i), "an initial sediment concentration RES_SED [mg/L]");
  amount(parm.res_nsed(i), "an equilibrium sediment concentration RES_NSED [mg/L]");
  defaulted(res_d50, "the median particle diameter D50 [um]", "0 (10 um)");
  amount(parm.res_k(i), "a bottom conductivity RES_K [mm/h]");
  if (f.values(parm.iresco(i)) && (parm.iresco(i) < 0 || parm.iresco(i) > 3))
    reader::warn_value(kResUnit, parm.iresco(i), "the outflow method IRESCO",
                       "is not one of 0 to 3: the reservoir lets out only its minimum outflows");
  f.heading();
  six_months(f, parm.oflowmx, 1, i, "a largest daily outflow [m3/s]");
  f.heading();
  six_months(f, parm.oflowmx, 7, i, "a largest daily outflow [m3/s]");
  f.heading();
  six_months(f, parm.oflowmn, 1, i, "a smallest daily outflow [m3/s]");
  f.heading();
  six_months(f, parm.oflowmn, 7, i, "a smallest daily outflow [m3/s]");
  amount(parm.res_rr(i), "a release rate RES_RR [m3/s]");
  if (f.fixed("(A13)", resmono)) mono_line = line();
  f.values(parm.iflod1r(i));
  f.values(parm.iflod2r(i));
  defaulted(parm.ndtargr(i), "the days to the target storage NDTARGR", "15 days");
  f.heading();
  six_months(f, parm.starg, 1, i, "a target storage [10^4 m3]");
  f.heading();
  six_months(f, parm.starg, 7, i, "a target storage [10^4 m3]");
  if (f.fixed("(A13)", resdayo)) dayo_line = line();
  f.heading();
  six_months(f, parm.wuresn, 1, i, "a daily withdrawal [10^4 m3]");
  f.heading();
  six_months(f, parm.wuresn, 7, i, "a daily withdrawal [10^4 m3]");
  if (f.values(parm.wurtnf(i)))
    reader::check_range(kResUnit, parm.wurtnf(i), 0.0f, 1.0f,
                        "a fraction WURTNF of the withdrawal returned");
  defaulted(parm.evrsv(i), "the evaporation coefficient EVRSV", "0.6");
  const int end_line = line() + 1;  // where an entry not found would have stood

  // -- the reservoir's subbasin indexes the subbasin arrays of the reservoir balance: one of
  // the subbasin commands (subbasin 1 in a basin without any, whose arrays still hold it)
  if (parm.res_sub(i) <= 0) parm.res_sub(i) = 1;
  const int32_t subs =
      std::max<int32_t>(1, std::min<int32_t>(parm.msub - 1, parm.sub_km.extent(1)));
  if (parm.res_sub(i) > subs)
    throw InputError(
        units().file_name(kResUnit), sub_line > 0 ? sub_line : 2, std::to_string(parm.res_sub(i)),
        "the number of the subbasin holding the reservoir, from 1 to " + std::to_string(subs));

  // 2. defaults and limits, in the units as read ([ha], [10^4 m3])
  if (parm.ndtargr(i) <= 0) parm.ndtargr(i) = 15;
  if (res_d50 <= 0.0f) res_d50 = 10.0f;
  if (parm.res_pvol(i) <= 0.0f) {
    if (parm.res_pvol(i) + parm.res_evol(i) > 0.0f)
      parm.res_pvol(i) = 0.9f * parm.res_evol(i);
    else
      parm.res_pvol(i) = 60000.0f;
  }
  if (parm.res_evol(i) <= 0.0f) parm.res_evol(i) = 1.11f * parm.res_pvol(i);
  if (parm.res_psa(i) <= 0.0f) parm.res_psa(i) = 0.08f * parm.res_pvol(i);
  if (parm.res_esa(i) <= 0.0f) parm.res_esa(i) = 1.5f * parm.res_psa(i);
  // spillway pairs in the wrong order: the surface-area law below falls back to its fixed shape
  if (evol_line > 0 && (parm.res_evol(i) <= parm.res_pvol(i) || parm.res_esa(i) <= parm.res_psa(i)))
    warn(units().file_name(kResUnit), evol_line,
         "the emergency spillway (area " + show(parm.res_esa(i)) + " ha, volume " +
             show(parm.res_evol(i)) + " 10^4 m3) is not above the principal spillway (area " +
             show(parm.res_psa(i)) + " ha, volume " + show(parm.res_pvol(i)) +
             " 10^4 m3): the surface area follows the fixed exponent 0.9");
  // a negative initial volume would enter the watershed total and the lake's initial masses,
  // and the area law takes no power of it: the run ends naming the value
  if (parm.res_vol(i) < 0.0f)
    throw InputError(units().file_name(kResUnit), vol_line, show(parm.res_vol(i)),
                     "an initial reservoir volume of 0 or more [10^4 m3]");
  parm.res_vol(i) =
      std::min(parm.res_vol(i), parm.res_pvol(i) + 0.1f * (parm.res_evol(i) - parm.res_pvol(i)));
  if (parm.evrsv(i) <= 0.0f) parm.evrsv(i) = 0.6f;

  // 3. conversions: volumes [10^4 m3] -> [m3], flows [m3/s] -> [m3/day], sediment
  // [mg/L] -> [t/m3]
  parm.res_evol(i) = parm.res_evol(i) * 10000.0f;
  parm.res_pvol(i) = parm.res_pvol(i) * 10000.0f;
  parm.res_vol(i) = parm.res_vol(i) * 10000.0f;
  parm.res_rr(i) = parm.res_rr(i) * 86400.0f;
  parm.res_sed(i) = parm.res_sed(i) * 1.0e-6f;
  parm.res_nsed(i) = parm.res_nsed(i) * 1.0e-6f;
  for (int32_t mon = 1; mon <= 12; ++mon) {
    parm.wuresn(mon, i) = parm.wuresn(mon, i) * 10000.0f;
    parm.oflowmx(mon, i) = parm.oflowmx(mon, i) * 86400.0f;
    parm.oflowmn(mon, i) = parm.oflowmn(mon, i) * 86400.0f;
    parm.starg(mon, i) = parm.starg(mon, i) * 10000.0f;
  }

  // 4. measured daily outflow: the file stays open for the run, read a day at a time by the
  // reservoir routing
  if (parm.iresco(i) == 3) {
    open_outflow_file(resout_unit(i), resdayo, dayo_line > 0 ? dayo_line : end_line,
                      "daily outflow file (outflow method 3)");
    skip_records(resout_unit(i), 1, ReadMode::mandatory);
  }

  // 5. watershed totals: reservoirs [-], water [m3], sediment [t]
  parm.wshd_resfr = parm.wshd_resfr + 1.0f;
  parm.wshd_resv = parm.wshd_resv + parm.res_vol(i);
  parm.wshd_ressed = parm.wshd_ressed + parm.res_vol(i) * parm.res_sed(i);

  // 6. surface-area law, area [ha] = br1 x volume [m3] ^ br2, through the two spillway pairs
  const float esa = parm.res_esa(i), psa = parm.res_psa(i);
  const float evol = parm.res_evol(i), pvol = parm.res_pvol(i);
  if (esa - psa <= 0.0f || evol - pvol <= 0.0f) {
    parm.br2(i) = 0.9f;
    parm.br1(i) = psa / std::pow(pvol, 0.9f);
  } else {
    float d = std::log10(evol) - std::log10(pvol);
    if (d <= 0.0001f) d = 0.001f;
    const float b = (std::log10(esa) - std::log10(psa)) / d;
    if (b <= 0.9f) {
      parm.br2(i) = b;
      parm.br1(i) = esa / std::pow(evol, b);
    } else {
      parm.br2(i) = 0.9f;
      parm.br1(i) = psa / std::pow(pvol, 0.9f);
    }
  }

  // 7. daily fraction of the excess sediment concentration that stays in suspension
  parm.sed_stlr(i) = std::exp(-0.184f * res_d50);

  // 8. measured monthly outflow
  if (parm.iresco(i) == 1) {
    open_outflow_file(kResMonOutUnit, resmono, mono_line > 0 ? mono_line : end_line,
                      "monthly outflow file (outflow method 1)");
    read_monthly_outflow(i);
  }

  // 9.
  units().close(kResUnit);
}

}  // namespace kavo
