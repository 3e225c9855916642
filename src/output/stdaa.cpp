// Closing summary of the standard report: irrigation, crop yields, HRU statistics, the basin's
// monthly climatology, stress days, the water balance with the pond and reservoir budgets, the
// yield losses, the pothole budget, the nutrient budget and the bacteria budget.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "common/write.h"
#include "output/banner.h"
#include "output/output.h"
#include "output/periods.h"
#include "output/tables.h"
#include "state/parm.h"

namespace kavo {

namespace {

// The format strings in this block follow Fortran rules: Tn jumps to column n, nX skips n columns
// and a slash ends the record. A heading is tied to its row format by column position, so moving
// one means moving the other. Here NO.OF starts at column 27, where the I4 count of the row
// begins, and VOLUME at column 44, where the F8.3 begins.
constexpr std::string_view kIrrHeading =
    "(/,/,T21,'IRRIGATION - AVE. ANNUAL',/,T14,'HRU',T27,'NO.OF ',T44,'VOLUME',/,T14,'NO.',T24,"
    "'APPLICATIONS',T42,'APPLIED(MM)',/)";
// Three Yld and Biomass pairs are fixed in this text, matching the cap of three slots and the six
// F8.1 fields in crops().
constexpr std::string_view kCropHeading =
    "(41X,'Average Crop Values',/,26X,'Crop 1',15X,'Crop 2',15X,'Crop 3',/,20X,'Yld',T30,"
    "'Biomass',T41,'Yld',T51,'Biomass',T62,'Yld',T72,'Biomass',/,T19,'(kg/ha)',T30,'(kg/ha)',T40,"
    "'(kg/ha)',T51,'(kg/ha)',T61,'(kg/ha)',T72,'(kg/ha)',/)";
// Five key columns and then sixteen values, the same sequence in which hru_statistics() streams
// them. The row has no labels of its own, so a changed order there would put numbers under the
// wrong name.
constexpr std::string_view kHruHeading =
    "(1X,'HRU',T6,' SUB',T11,'CPMN',T16,'SOIL',T24,'AREAkm2',T36,'CN',T42,'AWCmm',T48,'USLE_LS',"
    "T58,'IRRmm',T64,'AUTONkh ',T72,'AUTOPkh ',T82,'MIXEF',T89,'PRECmm',T97,'SURQmm',T106,"
    "'GWQmm',T115,'ETmm',T122,'SEDth ',T129,'NO3kgh ',T136,'ORGNkgh ',T145,'BIOMth',T154,"
    "'YLDth')";
constexpr std::string_view kMonthHeading =
    "(/,/,/,T17,'AVE MONTHLY BASIN VALUES',/,T20,'SNOW',T46,'WATER',T66,'SED',/,T3,'MON',T11,"
    "'RAIN',T20,'FALL',T27,'SURF Q',T37,'LAT Q',T46,'YIELD',T58,'ET',T64,'YIELD',T75,'PET',/,"
    "T11,'(MM)',T20,'(MM)',T29,'(MM)',T38,'(MM)',T47,'(MM)',T56,'(MM)',T63,'(T/HA)',T74,'(MM)')";
constexpr std::string_view kStress =
    "(/,T5,' AVE ANNUAL BASIN STRESS DAYS',/,T15,' WATER STRESS DAYS = ',F8.2,/,T15,' "
    "TEMPERATURE STRESS DAYS = ',F8.2,/,T15,' NITROGEN STRESS DAYS = ',F8.2,/,T15,' PHOSPHORUS "
    "STRESS DAYS = ',F8.2)";
// Holds 31 value fields: 17 for the basin, 7 for ponds and 7 for reservoirs. Values are matched to
// labels by position alone, so a field added or removed here needs the same change in the index
// lists of water_balance().
constexpr std::string_view kWaterBalance =
    "(T10,'AVE ANNUAL BASIN VALUES',/,/,T15,'PRECIP = ',F8.1,' MM',/,T15,'SNOW FALL =',F8.2,' "
    "MM',/,T15,'SNOW MELT = ',F8.2,' MM',/,T15,'SUBLIMATION = ',F8.2,' MM',/,T15,'SURFACE RUNOFF "
    "Q = ',F8.2,' MM',/,T15,'LATERAL SOIL Q =',F8.2,' MM',/,T15,'TILE Q = ',F8.2,' MM',/,T15,"
    "'GROUNDWATER (SHAL AQ) Q = ',F8.2,' MM',/,T15,'REVAP (SHAL AQ => SOIL/PLANTS) =',F8.2,' MM',"
    "/,T15,'DEEP AQ RECHARGE = ',F8.2,' MM',/,T15,'TOTAL AQ RECHARGE =',F8.2,' MM',/,T15,'TOTAL "
    "WATER YLD = ',F8.2,' MM',/,T15,'PERCOLATION OUT OF SOIL =',F8.2,' MM',/,T15,'ET = ',F8.1,' "
    "MM',/,T15,'PET = ',F8.1,'MM',/,T15,'TRANSMISSION LOSSES = ',F8.2,' MM',/,T15,'TOTAL "
    "SEDIMENT LOADING =  ',F8.3,' T/HA',/,T15,'POND BUDGET',/,T20,'EVAPORATION = ',F8.3,' MM',/,"
    "T20,'SEEPAGE = ',F8.3,' MM',/,T20,'RAINFALL ON POOL =',F8.3,' MM',/,T20,'INFLOW',/,T25,"
    "'WATER = ',F8.3,' MM',/,T25,'SEDIMENT = ',F8.3,' T/HA',/,T20,'OUTFLOW',/,T25,'WATER = ',"
    "F8.3,' MM',/,T25,'SEDIMENT = ',F8.3,' T/HA',/,T15,'RESERVOIR BUDGET',/,T20,'EVAPORATION = '"
    ",F8.3,' MM',/,T20,'SEEPAGE = ',F8.3,' MM',/,T20,'RAINFALL ON RESERVOIR = ',F8.3,' MM',/,"
    "T20,'INFLOW',/,T25,'WATER = ',F8.3,' MM',/,T25,'SEDIMENT = ',F8.3,' T/HA',/,T20,'OUTFLOW',/"
    ",T25,'WATER = ',F8.3,' MM',/,T25,'SEDIMENT = ',F8.3,' T/HA')";
constexpr std::string_view kYieldLoss =
    "(T15,'YIELD LOSS FROM PONDS',/,T20,'WATER = ',F7.3,' MM',/,T20,'SEDIMENT = ',F7.3,' T/HA',/"
    ",T15,'YIELD LOSS FROM RESERVOIRS',/,T20,'WATER = ',F7.3,' MM',/,T20,'SEDIMENT = ',F7.3,' "
    "T/HA')";
constexpr std::string_view kPothole =
    "(T15,'OUTFLOW FROM IMPOUNDED WATER =  ',F8.3,' (MM)',/,T15,'EVAPORATION FROM IMPOUNDED "
    "WATER =  ',F8.3,' (MM)',/,T15,'SEEPAGE INTO SOIL FROM IMPOUNDED WATER = ',F8.3,' (MM)',/,"
    "T15,'RAINFALL ON IMPOUNDED WATER = ',F8.3,' (MM)')";
constexpr std::string_view kNutrients1 =
    "(/,/,T15,'NUTRIENTS',/,T20,'ORGANIC N =  ',F8.3,' (KG/HA)',/,T20,'ORGANIC P =  ',F8.3,' "
    "(KG/HA)',/,T20,'NO3 YIELD (SQ) =  ',F8.3,' (KG/HA)',/,T20,'NO3 YIELD (SSQ) = ',F8.3,' "
    "(KG/HA)',/,T20,'SOL P YIELD = ',F8.3,' (KG/HA)',/,T20,'NO3 LEACHED =  ',F8.3,' (KG/HA)',/,"
    "T20,'P LEACHED =  ',F8.3,' (KG/HA)',/,T20,'N UPTAKE =  ',F8.3,' (KG/HA)',/,T20,'P UPTAKE = '"
    ",F8.3,' (KG/HA)',/,T20,'NO3 YIELD (GWQ) =  ',F8.3,' (KG/HA)')";
constexpr std::string_view kNutrients2 =
    "(T20,'ACTIVE TO SOLUTION P FLOW =  ',F8.3,' (KG/HA)',/,T20,'ACTIVE TO STABLE P FLOW =  ',"
    "F8.3,' (KG/HA)',/,T20,'N FERTILIZER APPLIED = ',F8.3,' (KG/HA)',/,T20,'P FERTILIZER APPLIED "
    "= ',F8.3,' (KG/HA)',/,T20,'N FIXATION = ',F8.3,' (KG/HA)',/,T20,'DENITRIFICATION = ',F8.3,"
    "' (KG/HA)')";
constexpr std::string_view kNutrients3 =
    "(T20,'HUMUS MIN ON ACTIVE ORG N =  ',F8.3,' (KG/HA)',/,T20,'ACTIVE TO STABLE ORG N =  ',"
    "F8.3,' (KG/HA)',/,T20,'HUMUS MIN ON ACTIVE ORG P = ',F8.3,' (KG/HA)',/,T20,'MIN FROM FRESH "
    "ORG N = ',F8.3,' (KG/HA)',/,T20,'MIN FROM FRESH ORG P = ',F8.3,' (KG/HA)')";
// The eight initial and final stocks get F10.3 where the flows get F8.3. F8.3 has room for at most
// 9999.999, and a Fortran format fills a field that is too narrow with asterisks.
constexpr std::string_view kNutrients4 =
    "(T20,'NO3 IN RAINFALL =  ',F8.3,' (KG/HA)',/,T20,'INITIAL NO3 IN SOIL =  ',F10.3,' "
    "(KG/HA)',/,T20,'FINAL NO3 IN SOIL =  ',F10.3,' (KG/HA)',/,T20,'INITIAL ORG N IN SOIL =  ',"
    "F10.3,' (KG/HA)',/,T20,'FINAL ORG N IN SOIL =  ',F10.3,' (KG/HA)',/,T20,'INITIAL MIN P IN "
    "SOIL =  ',F10.3,' (KG/HA)',/,T20,'FINAL MIN P IN SOIL =  ',F10.3,' (KG/HA)',/,T20,'INITIAL "
    "ORG P IN SOIL =  ',F10.3,' (KG/HA)',/,T20,'FINAL ORG P IN SOIL =  ',F10.3,' (KG/HA)',/,T20,"
    "'NO3 IN FERT =  ',F8.3,' (KG/HA)',/,T20,'AMMONIA IN FERT =  ',F8.3,' (KG/HA)',/,T20,'ORG N "
    "IN FERT =  ',F8.3,' (KG/HA)',/,T20,'MINERAL P IN FERT =  ',F8.3,' (KG/HA)',/,T20,'ORG P IN "
    "FERT =  ',F8.3,' (KG/HA)',/,T20,'N REMOVED IN YIELD =  ',F8.3,' (KG/HA)',/,T20,'P REMOVED "
    "IN YIELD =  ',F8.3,' (KG/HA)',/,T20,'AMMONIA VOLATILIZATION =  ',F8.3,' (KG/HA)',/,T20,"
    "'AMMONIA NITRIFICATION = ',F8.3,' (KG/HA)',/,T20,'NO3 EVAP-LAYER 2 TO 1 = ',F8.3)";
constexpr std::string_view kBacteria =
    "(/,T20,'DIE-GRO P Q =  ',F8.1,' (No/HA)',/,T20,'DIE-GRO LP Q =  ',F8.1,' (No/HA)',/,T20,"
    "'DIE-GRO P SED = ',F8.1,' (No/HA)',/,T20,'DIE-GRO LP SED = ',F8.1,' (No/HA)',/,T20,'BACT P "
    "RUNOFF = ',F8.1,' (No/HA)',/,T20,'BACT LP RUNOFF = ',F8.1,' (No/HA)',/,T20,'BACT P SEDIMENT "
    "= ',F8.1,' (No/HA)',/,T20,'BACT LP SEDIMENT = ',F8.1,' (No/HA)',/,T20,'BACT P INCORP = ',"
    "F8.1,' (No/HA)',/,T20,'BACT LP INCORP = ',F8.1,' (No/HA)',/)";

// Irrigation applications per year and water applied [mm/yr] of every HRU irrigated with
// more than 0.0001 mm a year; nothing when no HRU was irrigated.
void irrigation(int u) {
  // aairr and irn are already per year here, since writeaa() divides them before it calls stdaa().
  // The application count is cut to a whole number there: 7 applications in 2 years print as 3.
  float total = 0.0f;
  for (int32_t j = 1; j <= parm.nhru; ++j) total += parm.aairr(j);
  // Written as a negated comparison so that a NaN total also leaves the section out.
  if (!(total > 0.0f)) return;
  write_fmt(u, kIrrHeading);
  // The total and the rows use different thresholds, so the heading can stand without rows: three
  // HRUs with 0.00003 mm each give a total of 0.00009, yet none exceeds 0.0001.
  for (int32_t j = 1; j <= parm.nhru; ++j)
    if (parm.aairr(j) > 0.0001f)
      write_fmt(u, "(11X,I6,9X,I4,13X,F8.3)", j, parm.irn(j), parm.aairr(j));
}

// Yield and biomass per harvest [kg/ha] of the first three crop slots of every rotation year,
// under the land cover the HRU ends the run with ("NOCR" when its slot holds no crop).
void crops(int u) {
  banner::report_banner(u);
  write_fmt(u, kCropHeading);
  // mcr is the number of crop slots that writeaa() fills, so the lower bound keeps the loop inside
  // them. With mcr = 1 a line carries two values and the other four fields stay unused; with mcr =
  // 5 slots 4 and 5 are not printed.
  const int32_t slots = std::min(parm.mcr, 3);
  for (int32_t j = 1; j <= parm.nhru; ++j)
    for (int32_t k = 1; k <= parm.nrot(j); ++k) {
      FormatWrite w(u, "(1X,A4,2X,'HRU ',I6,' Rot ',I3,6(F8.1,2X))");
      w << tables::lulc(j) << j << k;
      // Both arrays are per-harvest means set in step 3 of writeaa(): 18000 kg/ha over 3 harvests
      // prints as 6000.0. The tiny term added to the harvest count there keeps a slot without
      // harvests from dividing by zero.
      for (int32_t c = 1; c <= slots; ++c) w << parm.yldn(k, c, j) << parm.bio_aahv(k, c, j);
      w.close();
    }
}

// Average annual values of every HRU.
void hru_statistics(int u) {
  write_fmt(u, "(/,T5,'HRU STATISTICS',/,/,T17,'AVE ANNUAL VALUES',/)");
  write_fmt(u, kHruHeading);
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    // E8.3 leaves no room for a leading zero: 1.25 km2 fills the field as .125E+01. The 16F8.2
    // group takes exactly the sixteen values streamed after the area.
    FormatWrite w(u, "(I6,I4,1X,A4,A8,E8.3,16F8.2)");
    w << j << parm.hru_sub(j) << tables::lulc(j) << parm.snam(j) << parm.hru_km(j);
    // These three are printed as they stand; writeaa() does not divide them by the years.
    w << parm.cn2(j) << parm.sol_sumfc(j) << parm.usle_ls(j);
    w << parm.hruaao(22, j) << parm.hruaao(28, j) << parm.hruaao(29, j) << parm.sumix(j);
    // The GWQ column is the sum of rows 5 and 6, and the NO3 column below is likewise the sum of
    // rows 37 and 38.
    w << parm.hruaao(1, j) << parm.hruaao(4, j) << parm.hruaao(5, j) + parm.hruaao(6, j);
    w << parm.hruaao(12, j) << parm.hruaao(14, j) << parm.hruaao(37, j) + parm.hruaao(38, j);
    w << parm.hruaao(35, j) << parm.bio_aams(j) << parm.yldaa(j);
    w.close();
  }
}

// The basin water balance [mm], sediment [t/ha], and the pond and reservoir budgets.
void water_balance(int u) {
  const Array<float, 1>& a = parm.wshdaao;
  const Array<float, 1>& r = parm.resdata;
  FormatWrite w(u, kWaterBalance);
  // The list follows the label order of kWaterBalance, not the order of the record: 39 feeds SNOW
  // FALL, 109 TILE Q and 12 the sediment loading.
  for (int32_t k : {1, 39, 36, 37, 3, 4, 109, 104, 105, 106, 107, 6, 5, 7, 108, 38, 12}) w << a(k);
  // Pond budget. writeaa() has turned entries 19 to 23 from m3 into mm by dividing by 10 times the
  // area in ha: 5000 m3 over 100 ha is 5 mm. Entries 13 and 14 were divided by the area alone,
  // giving t/ha, and sit between the water figures because the labels alternate.
  for (int32_t k : {19, 20, 21, 22, 13, 23, 14}) w << a(k);
  // Entries 1 to 7 are already in label order, as writeaa() arranges them through its row table; 5
  // and 7 are sediment, the rest water.
  for (int32_t k = 1; k <= 7; ++k) w << r(k);
  w.close();
}

// The nutrient budget [kg/ha] and the initial and final soil stocks [kg/ha].
void nutrients(int u) {
  const Array<float, 1>& a = parm.wshdaao;
  write_fmt(u, "(T15,'AVE ANNUAL BASIN VALUES')");
  // The indices are out of sequence because the labels set the order: 45 is the NO3 of subsurface
  // flow and comes before 43, soluble P.
  write_fmt(u, kNutrients1, a(40), a(41), a(42), a(45), a(43), a(46), parm.wshd_plch, a(44),
            parm.wshd_pup, a(110));
  write_fmt(u, kNutrients2, parm.wshd_pal, parm.wshd_pas, parm.wshd_ftotn, parm.wshd_ftotp,
            parm.wshd_fixn, parm.wshd_dnit);
  write_fmt(u, kNutrients3, parm.wshd_hmn, parm.wshd_rwn, parm.wshd_hmp, parm.wshd_rmn,
            parm.wshd_rmp);
  // The stocks are states at the start and end of the run, so they are not divided by the years as
  // the flows around them are. The final ones are summed over layers and HRUs by soil_stocks(),
  // which has to run before this.
  write_fmt(u, kNutrients4, parm.wshd_raino3, parm.basno3i, parm.basno3f, parm.basorgni,
            parm.basorgnf, parm.basminpi, parm.basminpf, parm.basorgpi, parm.basorgpf,
            parm.wshd_fno3, parm.wshd_fnh3, parm.wshd_forgn, parm.wshd_fminp, parm.wshd_forgp,
            parm.wshd_yldn, parm.wshd_yldp, parm.wshd_voln, parm.wshd_nitn, parm.sno3up);
}

}  // namespace

// The closing summary of the run from its average annual values, to the report of this run
// (none in a later forecast cycle).
void stdaa() {
  // This summary does no averaging of its own. It relies on writeaa() having divided the sums,
  // converted the units and added up the final soil stocks first; called earlier, it would print
  // run totals under annual labels.
  const int u = periods::std_unit();
  if (u == 0) return;

  // -- 1, 2: banner and irrigation
  banner::report_banner(u);
  write_fmt(u, "(T5,'FINAL VALUES',/)");
  irrigation(u);

  // -- 3, 4: crops and HRU statistics
  crops(u);
  hru_statistics(u);

  // -- 5, 6: monthly climatology and stress days
  write_fmt(u, kMonthHeading);
  // Each month was averaged over its own simulated years: 62 January days count as 2 years. A
  // month that was never simulated is left undivided.
  for (int32_t m = 1; m <= 12; ++m) {
    // Room for 14 values, of which 8 are used, one for each named column of kMonthHeading; the
    // format ends at the first field without a value.
    FormatWrite w(u, "(I5,14F9.2)");
    w << m;
    for (int32_t c = 1; c <= 8; ++c) w << parm.wshd_aamon(m, c);
    w.close();
  }
  write_fmt(u, kStress, parm.wshd_wstrs, parm.wshd_tstrs, parm.wshd_nstrs, parm.wshd_pstrs);

  // -- 7, 8: water balance and yield losses
  banner::report_banner(u);
  water_balance(u);
  // Water and sediment alternate, ponds first: 33 and 34 are in mm, 15 and 11 in t/ha.
  write_fmt(u, kYieldLoss, parm.wshdaao(33), parm.wshdaao(15), parm.wshdaao(34), parm.wshdaao(11));

  // -- 9: potholes, when some subbasin has one
  int32_t potholes = 0;
  // The sum is only tested against zero and never printed. Nothing here limits an entry to 1, so
  // it should not be read as a number of potholes.
  for (int32_t j = 1; j <= parm.nhru; ++j) potholes += parm.ipot(j);
  if (potholes > 0) write_fmt(u, kPothole, parm.spadyo, parm.spadyev, parm.spadysp, parm.spadyrfv);

  // -- 10: nutrients
  banner::report_banner(u);
  nutrients(u);

  // -- 11: bacteria [No/ha]
  write_fmt(u, kBacteria, parm.sdiegropq, parm.sdiegrolpq, parm.sdiegrops, parm.sdiegrolps,
            parm.sbactrop, parm.sbactrolp, parm.sbactsedp, parm.sbactsedlp, parm.sbactlchp,
            parm.sbactlchlp);
}

}  // namespace kavo
