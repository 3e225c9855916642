// Basin file: watershed-wide process switches and constants (unit 103).
#include <cmath>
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

// One value from the first item of the next line; the end of the file ends the run.
template <class T>
void need(T& v) {
  read_free(kBsnUnit, ReadMode::mandatory, v);
}

// A value that the model replaces by `dflt` at or below its limit: 0 asks for the default, a
// negative value cannot be meant and is warned.
void need_defaulted(float& v, const char* what, const char* dflt) {
  need(v);
  reader::warn_negative(kBsnUnit, v, what, dflt);
}

void heading() {
  skip_records(kBsnUnit, 1, ReadMode::mandatory);
}

// Lines 73 to 86: the first value that meets the end of the file ends the reading; that value
// and every later one keep their start values.
void read_tail() {
  float* const tail[] = {&parm.bactmx,     &parm.bactminlp,  &parm.bactminp,   &parm.wdlprch,
                         &parm.wdprch,     &parm.wdlpres,    &parm.wdpres,     &parm.tb_adj,
                         &parm.depimp_bsn, &parm.ddrain_bsn, &parm.tdrain_bsn, &parm.gdrain_bsn,
                         &parm.cn_froz,    &parm.dorm_hr};
  reader::OptionalTail t(kBsnUnit);
  for (float* v : tail) {
    if (!t.values(*v)) break;
    // the defaulted and clamped ones (a negative dormancy threshold has its meaning: from
    // latitude)
    if (v == &parm.bactmx)
      reader::warn_negative(kBsnUnit, *v, "the bacteria percolation coefficient BACTMX", "10");
    if (v == &parm.bactminlp || v == &parm.bactminp)
      reader::warn_negative(kBsnUnit, *v,
                            v == &parm.bactminlp ? "the minimum daily loss BACTMINLP"
                                                 : "the minimum daily loss BACTMINP",
                            "0");
    if (v == &parm.depimp_bsn)
      reader::warn_negative(kBsnUnit, *v, "the impervious layer depth DEPIMP_BSN [mm]", "6000 mm");
    if (v == &parm.cn_froz)
      reader::warn_negative(kBsnUnit, *v, "the frozen-soil retention parameter CN_FROZ",
                            "0.000862");
  }
}

// A method code that selects one of the methods 0 .. top: any other value selects none and
// ends the run naming the line just read.
void method_code(int32_t& v, int32_t top, const std::string& what) {
  need(v);
  reader::check_range(kBsnUnit, v, 0, top, what);
}

// A switch whose values other than 0 and 1 the model takes as `other` (what they do): read, and
// warned when it is neither.
void switch_code(int32_t& v, const std::string& what, const std::string& other) {
  need(v);
  if (v != 0 && v != 1) reader::warn_value(kBsnUnit, v, what, "is neither 0 nor 1: " + other);
}

// Replaces a value at or below the limit by its default.
void floor_default(float& v, float limit, float dflt) {
  if (v <= limit) v = dflt;
}

}  // namespace

// Reads the basin file open on unit 103, applies its defaults, derives the snow-cover curve,
// the net bacteria rates and the uptake normalisers, and opens the basin water-quality file it
// names on unit 101 for readwwq.
void readbsn() {
  const std::string bsnfile = units().file_name(kBsnUnit);
  float escobsn = 0.0f;  // basin soil-evaporation compensation factor
  float epcobsn = 0.0f;  // basin plant-uptake compensation factor
  std::string wwqfile(13, ' ');

  // -- lines 1 to 16: snow, PET method, compensation factors
  skip_records(kBsnUnit, 3, ReadMode::mandatory);
  need(parm.sftmp);
  need(parm.smtmp);
  need_defaulted(parm.smfmx, "the melt factor on 21 June SMFMX", "4.5");
  need_defaulted(parm.smfmn, "the melt factor on 21 December SMFMN", "4.5");
  need_defaulted(parm.timp, "the snow-pack temperature lag factor TIMP", "1");
  need_defaulted(parm.snocovmx, "the full-cover snow water SNOCOVMX [mm]", "1 mm");
  need_defaulted(parm.sno50cov, "the half-cover snow fraction SNO50COV", "0.5");
  const int sno50cov_line = units().line_number(kBsnUnit);
  method_code(parm.ipet, 3, "a potential-evapotranspiration method IPET");
  read_fixed(kBsnUnit, "(A13)", ReadMode::mandatory, parm.petfile);
  need(escobsn);
  // a compensation factor is a fraction; the HRUs that give none take 0.95 (soil evaporation)
  // or 1 (plant uptake) for a basin value of 0 or below, and 1 for a plant uptake above 1
  if (escobsn > 1.0f)
    reader::reject(kBsnUnit, escobsn, "a soil evaporation compensation factor of at most 1");
  reader::warn_negative(kBsnUnit, escobsn, "the soil evaporation compensation factor",
                        "0.95 in the HRUs that give none");
  need(epcobsn);
  if (epcobsn < 0.0f || epcobsn > 1.0f)
    reader::warn_value(kBsnUnit, epcobsn, "the plant uptake compensation factor",
                       "is outside 0 to 1: taken as 1 in the HRUs that give none");
  need_defaulted(parm.evlai, "the pothole evaporation leaf area index EVLAI", "3");
  need(parm.ffcb);

  // -- lines 17 to 24: time step, cracks, runoff lag, peak rate, channel sediment
  heading();
  // a rainfall/runoff/routing code selects one of four time-step set-ups; any other value
  // would run hourly routing with part of the rate constants left per day
  method_code(parm.ievent, 3, "a rainfall/runoff/routing code IEVENT");
  // the sub-daily options divide the day into the time steps of "file.cio"
  if (parm.ievent > 0 && parm.idt <= 0)
    throw InputError("file.cio", parm.idtline, std::to_string(parm.idt),
                     "a time step (IDT) of 1 to 1440 minutes: the rainfall/runoff/routing code "
                     "IEVENT " +
                         std::to_string(parm.ievent) + " of " + bsnfile + " (line " +
                         std::to_string(units().line_number(kBsnUnit)) +
                         ") divides the day into time steps");
  switch_code(parm.icrk, "the crack-flow switch ICRK", "taken as no crack flow");
  need_defaulted(parm.surlag, "the surface-runoff lag coefficient SURLAG", "4");
  need_defaulted(parm.adj_pkr, "the peak rainfall adjustment ADJ_PKR", "1");
  need_defaulted(parm.prf, "the peak-rate factor PRF", "1");
  need_defaulted(parm.spcon, "the sediment capacity coefficient SPCON", "0.0001");
  need_defaulted(parm.spexp, "the sediment capacity exponent SPEXP", "1");

  // -- lines 25 to 38: nutrients, pesticide percolation, subbasin water quality
  heading();
  need_defaulted(parm.rcn, "the rain nitrate concentration RCN", "1");
  need_defaulted(parm.cmn, "the humus mineralisation rate CMN", "0.0003");
  need_defaulted(parm.n_updis, "the nitrogen uptake distribution N_UPDIS", "20");
  need_defaulted(parm.p_updis, "the phosphorus uptake distribution P_UPDIS", "20");
  need_defaulted(parm.nperco, "the nitrate percolation coefficient NPERCO", "0.2");
  need_defaulted(parm.pperco, "the phosphorus percolation coefficient PPERCO", "10");
  need_defaulted(parm.phoskd, "the phosphorus partitioning coefficient PHOSKD", "175");
  need_defaulted(parm.psp, "the phosphorus availability index PSP", "0.4");
  need_defaulted(parm.rsdco, "the residue decomposition coefficient RSDCO", "0.05");
  heading();
  need_defaulted(parm.percop, "the pesticide percolation coefficient PERCOP", "0.5");
  heading();
  switch_code(parm.isubwq, "the subbasin water-quality switch ISUBWQ",
              "taken as no subbasin algae and CBOD loadings");

  // -- lines 39 to 56: bacteria
  heading();
  need(parm.wdpq);
  need(parm.wgpq);
  need(parm.wdlpq);
  need(parm.wglpq);
  need(parm.wdps);
  need(parm.wgps);
  need(parm.wdlps);
  need(parm.wglps);
  need_defaulted(parm.bactkdq, "the bacteria partitioning coefficient BACTKDQ", "75");
  need_defaulted(parm.thbact, "the bacteria temperature factor THBACT", "1.07");
  need(parm.wof_p);
  need(parm.wof_lp);
  need(parm.wdpf);
  need(parm.wgpf);
  need(parm.wdlpf);
  need(parm.wglpf);
  read_fixed(kBsnUnit, "(I4)", ReadMode::mandatory, parm.ised_det);
  if (parm.ised_det != 0 && parm.ised_det != 1)
    reader::warn_value(kBsnUnit, parm.ised_det, "the peak rainfall fraction method ISED_DET",
                       "is neither 0 nor 1: the monthly mean fraction is used");

  // -- lines 57 to 72: channel routing, in-stream water quality, curve-number method
  heading();
  switch_code(parm.irte, "the channel routing method IRTE",
              "the reaches route no water (their outflow stays 0)");
  need(parm.msk_co1);
  need(parm.msk_co2);
  need_defaulted(parm.msk_x, "the Muskingum weighting factor MSK_X", "0.2");
  switch_code(parm.ideg, "the channel degradation switch IDEG",
              "the channel dimensions stay constant");
  method_code(parm.iwq, 2, "an in-stream water-quality method IWQ");
  read_fixed(kBsnUnit, "(A13)", ReadMode::mandatory, wwqfile);
  const int wwq_line = units().line_number(kBsnUnit);
  need(parm.trnsrch);
  need_defaulted(parm.evrch, "the reach evaporation factor EVRCH", "0.6");
  need(parm.irtpest);
  reader::warn_negative(kBsnUnit, parm.irtpest, "the routed pesticide IRTPEST",
                        "0 (no pesticide routed)");
  if (parm.irtpest > parm.nope.extent(1))
    reader::reject(kBsnUnit, parm.irtpest,
                   "a routed pesticide IRTPEST of 0 (none) or a record number of the pesticide "
                   "database (1 to " +
                       std::to_string(parm.nope.extent(1)) + ")");
  need(parm.icn);
  reader::warn_negative(kBsnUnit, parm.icn, "the curve-number method ICN",
                        "0 (retention from the soil water)");
  need_defaulted(parm.cncoef, "the plant-ET curve-number coefficient CNCOEF", "1");
  need_defaulted(parm.cdn, "the denitrification rate coefficient CDN", "1.4");
  need_defaulted(parm.sdnco, "the denitrification threshold SDNCO", "1.1");
  need_defaulted(parm.bact_swf, "the active manure bacteria fraction BACT_SWF", "0.15");

  // -- lines 73 to 86: optional tail
  read_tail();

  // -- basin compensation factors for every HRU, until the HRU files replace them
  parm.esco.fill(escobsn);
  parm.epco.fill(epcobsn);

  // -- defaults of values at or below their limits
  floor_default(parm.smfmx, 0.0f, 4.5f);
  floor_default(parm.smfmn, 0.0f, 4.5f);
  floor_default(parm.timp, 0.0f, 1.0f);
  floor_default(parm.snocovmx, 0.0f, 1.0f);
  floor_default(parm.sno50cov, 0.0f, 0.5f);
  floor_default(parm.evlai, 0.0f, 3.0f);
  floor_default(parm.surlag, 0.0f, 4.0f);
  floor_default(parm.adj_pkr, 0.0f, 1.0f);
  floor_default(parm.prf, 0.0f, 1.0f);
  floor_default(parm.spcon, 0.0f, 0.0001f);
  floor_default(parm.spexp, 0.0f, 1.0f);
  floor_default(parm.rcn, 0.0f, 1.0f);
  floor_default(parm.cmn, 0.0f, 0.0003f);
  floor_default(parm.n_updis, 0.0f, 20.0f);
  floor_default(parm.p_updis, 0.0f, 20.0f);
  floor_default(parm.nperco, 0.0f, 0.2f);
  floor_default(parm.pperco, 0.0f, 10.0f);
  floor_default(parm.phoskd, 0.0f, 175.0f);
  floor_default(parm.psp, 0.0f, 0.4f);
  floor_default(parm.rsdco, 0.0f, 0.05f);
  floor_default(parm.percop, 0.0f, 0.5f);
  floor_default(parm.bactkdq, 0.0f, 75.0f);
  floor_default(parm.thbact, 0.0f, 1.07f);
  floor_default(parm.msk_x, 0.0f, 0.2f);
  floor_default(parm.evrch, 0.0f, 0.6f);
  floor_default(parm.cncoef, 0.0f, 1.0f);
  floor_default(parm.cdn, 0.0f, 1.4f);
  floor_default(parm.sdnco, 0.0f, 1.1f);
  floor_default(parm.bact_swf, 0.000001f, 0.15f);
  floor_default(parm.bactmx, 0.0f, 10.0f);
  floor_default(parm.depimp_bsn, 0.000001f, 6000.0f);
  floor_default(parm.cn_froz, 0.0f, 0.000862f);

  // -- minimum daily bacteria losses cannot be negative
  if (parm.bactminlp < 0.0f) parm.bactminlp = 0.0f;
  if (parm.bactminp < 0.0f) parm.bactminp = 0.0f;

  // -- the snow-cover curve needs its half-cover point below the 95 % point at 0.95
  if (!(parm.sno50cov < 0.95f)) {
    throw InputError(bsnfile, sno50cov_line, show(parm.sno50cov),
                     "a half-cover snow fraction sno50cov below 0.95 (the snow-cover curve "
                     "passes through 0.95 at 95 % cover)");
  }

  // -- the basin water-quality file, read next by readwwq
  caps(parm.petfile);
  caps(wwqfile);
  units().open(kWwqUnit, wwqfile, FileMode::read);
  if (units().missing(kWwqUnit))
    warn(bsnfile, wwq_line,
         "the basin water-quality file \"" + units().file_name(kWwqUnit) +
             "\" does not exist: the basin keeps the default water-quality values");

  // -- derived values
  parm.ubw = 10.0f;
  parm.uobw = 1.0f - std::exp(-10.0f);
  parm.uobn = 1.0f - std::exp(-parm.n_updis);
  parm.uobp = 1.0f - std::exp(-parm.p_updis);

  // snow-cover fraction over snow water as a fraction of snocovmx
  ascrv(0.5f, 0.95f, parm.sno50cov, 0.95f, parm.snocov1, parm.snocov2);

  // net die-off rates at 20 deg C [1/day]: die-off less growth
  parm.wp20p_plt = parm.wdpf - parm.wgpf;
  parm.wp20lp_plt = parm.wdlpf - parm.wglpf;
  parm.wpq20 = parm.wdpq - parm.wgpq;
  parm.wlpq20 = parm.wdlpq - parm.wglpq;
  parm.wps20 = parm.wdps - parm.wgps;
  parm.wlps20 = parm.wdlps - parm.wglps;

  parm.nactfr = 0.02f;

  units().close(kBsnUnit);
}

}  // namespace kavo
