// Column headings of the output tables, the header block of every output file and the
// column-position files.
#include <string>
#include <string_view>

#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"
#include "output/banner.h"
#include "output/output.h"
#include "state/parm.h"

namespace kavo {

namespace {

using banner::header_block;

// -- labels of the five tables, in the numbering of the output variables
constexpr const char* kHruLabels[68] = {
    "PRECIPmm",   "SNOFALLmm",  "SNOMELTmm",  "IRRmm",      "PETmm",      "ETmm",
    "SW_INITmm",  "SW_ENDmm",   "PERCmm",     "GW_RCHGmm",  "DA_RCHGmm",  "REVAPmm",
    "SA_IRRmm",   "DA_IRRmm",   "SA_STmm",    "DA_STmm",    "SURQ_GENmm", "SURQ_CNTmm",
    "TLOSSmm",    "LATQmm",     "GW_Qmm",     "WYLDmm",     "DAILYCN",    "TMP_AVdgC",
    "TMP_MXdgC",  "TMP_MNdgC",  "SOL_TMPdgC", "SOLARMJ/m2", "SYLDt/ha",   "USLEt/ha",
    "N_APPkg/ha", "P_APPkg/ha", "NAUTOkg/ha", "PAUTOkg/ha", "NGRZkg/ha",  "PGRZkg/ha",
    "NCFRTkg/ha", "PCFRTkg/ha", "NRAINkg/ha", "NFIXkg/ha",  "F-MNkg/ha",  "A-MNkg/ha",
    "A-SNkg/ha",  "F-MPkg/ha",  "AO-LPkg/ha", "L-APkg/ha",  "A-SPkg/ha",  "DNITkg/ha",
    "NUPkg/ha",   "PUPkg/ha",   "ORGNkg/ha",  "ORGPkg/ha",  "SEDPkg/ha",  "NSURQkg/ha",
    "NLATQkg/ha", "NO3Lkg/ha",  "NO3GWkg/ha", "SOLPkg/ha",  "P_GWkg/ha",  "W_STRS",
    "TMP_STRS",   "N_STRS",     "P_STRS",     "BIOMt/ha",   "LAI",        "YLDt/ha",
    "BACTPct",    "BACTLPct"};

constexpr const char* kSubLabels[18] = {
    "PRECIPmm",   "SNOMELTmm", "PETmm",     "ETmm",      "SWmm",       "PERCmm",
    "SURQmm",     "GW_Qmm",    "WYLDmm",    "SYLDt/ha",  "ORGNkg/ha",  "ORGPkg/ha",
    "NSURQkg/ha", "SOLPkg/ha", "SEDPkg/ha", "LAT Q(mm)", "LATNO3kg/h", "GWNO3kg/ha"};

constexpr const char* kRchLabels[42] = {
    "FLOW_INcms",   "FLOW_OUTcms", "EVAPcms",      "TLOSScms",     "SED_INtons",   "SED_OUTtons",
    "SEDCONCmg/kg", "ORGN_INkg",   "ORGN_OUTkg",   "ORGP_INkg",    "ORGP_OUTkg",   "NO3_INkg",
    "NO3_OUTkg",    "NH4_INkg",    "NH4_OUTkg",    "NO2_INkg",     "NO2_OUTkg",    "MINP_INkg",
    "MINP_OUTkg",   "CHLA_INkg",   "CHLA_OUTkg",   "CBOD_INkg",    "CBOD_OUTkg",   "DISOX_INkg",
    "DISOX_OUTkg",  "SOLPST_INmg", "SOLPST_OUTmg", "SORPST_INmg",  "SORPST_OUTmg", "REACTPSTmg",
    "VOLPSTmg",     "SETTLPSTmg",  "RESUSP_PSTmg", "DIFFUSEPSTmg", "REACBEDPSTmg", "BURYPSTmg",
    "BED_PSTmg",    "BACTP_OUTct", "BACTLP_OUTct", "CMETAL#1kg",   "CMETAL#2kg",   "CMETAL#3kg"};

constexpr const char* kRsvLabels[41] = {
    "VOLUMEm3",     "FLOW_INcms",  "FLOW_OUTcms", "PRECIPm3",     "EVAPm3",       "SEEPAGEm3",
    "SED_INtons",   "SED_OUTtons", "SED_CONCppm", "ORGN_INkg",    "ORGN_OUTkg",   "RES_ORGNppm",
    "ORGP_INkg",    "ORGP_OUTkg",  "RES_ORGPppm", "NO3_INkg",     "NO3_OUTkg",    "RES_NO3ppm",
    "NO2_INkg",     "NO2_OUTkg",   "RES_NO2ppm",  "NH3_INkg",     "NH3_OUTkg",    "RES_NH3ppm",
    "MINP_INkg",    "MINP_OUTkg",  "RES_MINPppm", "CHLA_INkg",    "CHLA_OUTkg",   "SECCHIDEPTHm",
    "PEST_INmg",    "REACTPSTmg",  "VOLPSTmg",    "SETTLPSTmg",   "RESUSP_PSTmg", "DIFFUSEPSTmg",
    "REACBEDPSTmg", "BURYPSTmg",   "PEST_OUTmg",  "PSTCNCWmg/m3", "PSTCNCBmg/m3"};

constexpr const char* kWtrLabels[40] = {
    "PNDPCPmm",  "PND_INmm",   "PSED_It/ha", "PNDEVPmm",   "PNDSEPmm",   "PND_OUTmm",  "PSED_Ot/ha",
    "PNDVOLm^3", "PNDORGNppm", "PNDNO3ppm",  "PNDORGPppm", "PNDMINPppm", "PNDCHLAppm", "PNDSECIm",
    "WETPCPmm",  "WET_INmm",   "WSED_It/ha", "WETEVPmm",   "WETSEPmm",   "WET_OUTmm",  "WSED_Ot/ha",
    "WETVOLm^3", "WETORGNppm", "WETNO3ppm",  "WETORGPppm", "WETMINPppm", "WETCHLAppm", "WETSECIm",
    "POTPCPmm",  "POT_INmm",   "OSED_It/ha", "POTEVPmm",   "POTSEPmm",   "POT_OUTmm",  "OSED_Ot/ha",
    "POTVOLm^3", "POT_SAha",   "HRU_SURQmm", "PLANT_ETmm", "SOIL_ETmm"};

// -- formats of the headings and the position lines; an A10 or A12 field
//    takes the first 10 or 12 characters of a 13-character label cell
constexpr std::string_view kHruHeading =
    "(/,/,'LULC HRU      GIS  SUB  MGT  MON','   AREAkm2',69(A10))";
constexpr std::string_view kSubHeading = "(/,/,6X,' SUB      GIS  MON   AREAkm2',18(A10))";
constexpr std::string_view kRchHeading = "(/,/,7X,'RCH      GIS   MON     AREAkm2',45A12)";
constexpr std::string_view kRsvHeading = "(/,/,6X,'     RES  MON',41A12)";
constexpr std::string_view kPosition = "(A12,12X,I4,4X,I4)";

// A 13-character heading cell: the label right-aligned in its first `width` characters.
template <size_t N>
void fill_cells(Array<std::string, 1>& cells, const char* const (&labels)[N], size_t width) {
  for (size_t k = 0; k < N; ++k) {
    std::string_view l = labels[k];
    std::string cell(13, ' ');
    cell.replace(width - l.size(), l.size(), l);
    cells(static_cast<int32_t>(k + 1)) = cell;
  }
}

// Header block and heading of the selected HRU columns.
void hru_header(int unit) {
  header_block(unit);
  FormatWrite w(unit, kHruHeading);
  for (int32_t j = 1; j <= parm.itots; ++j) w << parm.heds(parm.ipdvas(j));
  w.close();
}

// Header block and heading of the selected reach columns.
void rch_header(int unit) {
  header_block(unit);
  FormatWrite w(unit, kRchHeading);
  for (int32_t j = 1; j <= parm.itotr; ++j) w << parm.hedr(parm.ipdvar(j));
  w.close();
}

// Header block and heading of all 41 reservoir columns.
void rsv_header(int unit) {
  header_block(unit);
  FormatWrite w(unit, kRsvHeading);
  for (int32_t k = 1; k <= 41; ++k) w << parm.hedrsv(k);
  w.close();
}

// One position line: the first 12 characters of the label cell, start column and width.
void position(int unit, const std::string& cell, int32_t column, int32_t width) {
  FormatWrite w(unit, kPosition);
  w << cell << column << width;
  w.close();
}

// Heading of "output.pst": one soluble and one sorbed column for each pesticide in use.
void pst_heading(int unit) {
  {
    FormatWrite w(unit, "('Pesticide loadings to main channel by HRU',/)");
    w.close();
  }
  {
    FormatWrite w(unit, "('Pesticide #',250(13X,I3,1X))");
    for (int32_t k = 1; k <= parm.npmx; ++k) w << parm.npno(k) << parm.npno(k);
    w.close();
  }
  {
    FormatWrite w(unit, "('Pesticide name:      ',250(A16,1X))");
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      const std::string& name = parm.pname(parm.npno(k));
      w << name << name;
    }
    w.close();
  }
  FormatWrite w(unit, "(2X,'HRU YEAR MON',7X,125(A26,8X))");
  for (int32_t k = 1; k <= parm.npmx; ++k) w << "SOLUBLE mg       SORBED mg";
  w.close();
}

}  // namespace

// Fills the five heading tables and the four column-position tables; every call gives the
// same contents.
void header() {
  fill_cells(parm.heds, kHruLabels, 10);
  fill_cells(parm.hedb, kSubLabels, 10);
  fill_cells(parm.hedr, kRchLabels, 12);
  fill_cells(parm.hedrsv, kRsvLabels, 12);
  fill_cells(parm.hedwtr, kWtrLabels, 10);
  for (int32_t k = 1; k <= parm.icols.extent(); ++k) parm.icols(k) = 43 + 10 * (k - 1);
  for (int32_t k = 1; k <= parm.icolb.extent(); ++k) parm.icolb(k) = 35 + 10 * (k - 1);
  for (int32_t k = 1; k <= parm.icolr.extent(); ++k) parm.icolr(k) = 38 + 12 * (k - 1);
  for (int32_t k = 1; k <= parm.icolrsv.extent(); ++k) parm.icolrsv(k) = 38 + 12 * (k - 1);
}

// Writes the header block and heading of every output table and the four column-position
// files, in the model's order; the position files are closed when written.
void headout() {
  // -- 1: the heading and position tables
  header();

  // -- 2 to 4: HRU tables and "hru.dat"
  hru_header(kOutputHruUnit);
  if (parm.isproj == 1) hru_header(kOutput2HruUnit);
  for (int32_t j = 1; j <= parm.itots; ++j) {
    const int32_t k = parm.ipdvas(j);
    position(kHruDatUnit, parm.heds(k), parm.icols(k), 10);
  }
  units().close(kHruDatUnit);

  // -- 5, 6: subbasin table and "sub.dat"
  header_block(kOutputSubUnit);
  {
    FormatWrite w(kOutputSubUnit, kSubHeading);
    for (int32_t j = 1; j <= parm.itotb; ++j) w << parm.hedb(parm.ipdvab(j));
    w.close();
  }
  for (int32_t j = 1; j <= parm.itotb; ++j) {
    const int32_t k = parm.ipdvab(j);
    position(kSubDatUnit, parm.hedb(k), parm.icolb(k), 10);
  }
  units().close(kSubDatUnit);

  // -- 7 to 9: reach tables and "rch.dat"
  rch_header(kOutputRchUnit);
  if (parm.isproj == 1) rch_header(kOutput2RchUnit);
  for (int32_t j = 1; j <= parm.itotr; ++j) {
    const int32_t k = parm.ipdvar(j);
    position(kRchDatUnit, parm.hedr(k), parm.icolr(k), 12);
  }
  units().close(kRchDatUnit);

  // -- 10 to 12: reservoir tables and "rsv.dat" (labels 2 to 19, start columns of the reach
  //    table's rule)
  rsv_header(kOutputRsvUnit);
  if (parm.isproj == 1) rsv_header(kOutput2RsvUnit);
  for (int32_t k = 2; k <= 19; ++k) position(kRsvDatUnit, parm.hedrsv(k), parm.icolrsv(k - 1), 12);
  units().close(kRsvDatUnit);

  // -- 13: impoundment table: HRU key headings and all 40 labels
  header_block(kOutputWtrUnit);
  {
    FormatWrite w(kOutputWtrUnit, kHruHeading);
    for (int32_t k = 1; k <= 40; ++k) w << parm.hedwtr(k);
    w.close();
  }

  // -- 14: pesticide table
  if (parm.iprp != 0) {
    header_block(kOutputPstUnit);
    pst_heading(kOutputPstUnit);
  }
}

}  // namespace kavo
