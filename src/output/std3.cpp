// Heading of the yearly basin block of the standard report.
#include <string_view>

#include "common/write.h"
#include "output/banner.h"
#include "output/output.h"
#include "output/periods.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr std::string_view kColumns =
    "(' UNIT',T36,'PERCO',T44,'TILE',T71,'WATER',T80,'SED',T87,'NO3',T94,'NO3',T101,'NO3',T108,"
    "'NO3',T119,'N',T127,'P       P',/,' TIME',T9,'PREC',T16,'SURQ',T23,'LATQ',T31,'GWQ',T37,"
    "'LATE',T47,'Q',T52,'SW',T59,'ET',T66,'PET',T71,'YIELD',T78,'YIELD',T86,'SURQ',T93,'LATQ',"
    "T100,'PERC',T107,'CROP',T113,'ORGANIC',T121,'SOLUBLE',T129,'ORGANIC',/,T9,'(mm)',T16,'(mm)'"
    ",T23,'(mm)',T30,'(mm)',T37,'(mm)',T44,'(mm)',T51,'(mm)',T58,'(mm)',T65,'(mm)',T72,'(mm)',"
    "T77,'(t/ha)',T85,'-----------------(kg nutrient/ha)------------------')";

}  // namespace

// Banner, title, the year of the run and the three-line column heading of the day, month and
// year lines under it; in every simulated year, the skipped ones included, to the report of
// this run (none in a later forecast cycle).
void std3() {
  const int u = periods::std_unit();
  if (u == 0) return;
  banner::report_banner(u);
  write_fmt(u, "('Annual Summary for Watershed in year ',I4,' of simulation',/)", parm.curyr);
  write_fmt(u, kColumns);
}

}  // namespace kavo
