// Input summary, first part: the run and method summary of "input.std", the header of the
// standard report and the heading lines of "hyd.out" and "chan.deg".
#include <cstdint>
#include <string_view>

#include "common/write.h"
#include "helpers/units.h"
#include "output/banner.h"
#include "output/output.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr std::string_view kYearsArea =
    "(T10,'Number of years in run: ',I4,/,T10,'Area of watershed: ',F12.3,' km2')";

// Texts of the nine seed lines, by purpose (the row of idg): columns 10 to 55.
constexpr const char* kSeedText[9] = {"Initial random number seed: wet/dry day prob  ",
                                      "Initial random number seed: radiation         ",
                                      "Initial random number seed: precipitation     ",
                                      "Initial random number seed: 0.5 hr rainfall   ",
                                      "Initial random number seed: wind speed        ",
                                      "Initial random number seed: irrigation        ",
                                      "Initial random number seed: relative humidity ",
                                      "Initial random number seed: max temperature   ",
                                      "Initial random number seed: min temperature   "};

// Statement of the rainfall, runoff and routing option of ievent 0 to 3.
constexpr std::string_view kEventOption[4] = {
    "(T11,'Daily rainfall data',/,T11,'Runoff estimated with ','curve number method',/,T11,"
    "'Daily stream routing')",
    "(T11,'Daily rainfall data',/,T11,'Runoff estimated with ','Green & Ampt method',/,T11,"
    "'Daily stream routing')",
    "(T11,'Subdaily rainfall data',/,T11,'Runoff estimated with',' Green & Ampt method',/,T11,"
    "'Daily stream routing')",
    "(T11,'Subdaily rainfall data',/,T11,'Runoff estimated with',' Green & Ampt method',/,T11,"
    "'Hourly stream routing')"};

// Statement of the potential evapotranspiration method of ipet 0 to 3.
constexpr std::string_view kPetMethod[4] = {
    "(/,T10,'PET method used: Priestley-Taylor')", "(/,T10,'PET method used: Penman-Monteith')",
    "(/,T10,'PET method used: Hargreaves')", "(/,T10,'PET method used: read in values')"};

// A statement without items.
void text(int unit, std::string_view format) {
  FormatWrite w(unit, format);
  w.close();
}

// Banner, title and the run length and watershed area [km2].
void report_header(int unit) {
  banner::header_block(unit);
  write_fmt(unit, kYearsArea, parm.nbyr, parm.da_km);
}

// Measured or generated weather of one variable: 1 read, 2 generated, else nothing.
void gauges(int32_t sim) {
  if (sim == 1) text(kInputStdUnit, "(T11,'Multiple gages read for watershed')");
  if (sim == 2) text(kInputStdUnit, "(T11,'Multiple gages simulated for watershed')");
}

// One method line at column 12 when the switch has the value listed.
void method(int32_t sw, int32_t value, std::string_view format) {
  if (sw == value) text(kInputStdUnit, format);
}

}  // namespace

// The run and method summary of "input.std", in the model's order; the header of
// "output.std" (and "output2.std" of a project run); the headings of "hyd.out" and "chan.deg".
void std1() {
  const int u = kInputStdUnit;

  // -- 1 to 3: banner, title, run length and area
  report_header(u);

  // -- 4, 5: generator cycles and the starting seed of HRU 1 of every purpose
  if (parm.igen == 0)
    text(u, "(T10,'Random number generator cycles: 0, use default numbers')");
  else
    write_fmt(u, "(T10,'Random number generator cycles: ',I4)", parm.igen);
  for (int32_t k = 1; k <= 9; ++k)
    write_fmt(u, k == 1 ? "(/,T10,A,1X,I14)" : "(T10,A,1X,I14)", kSeedText[k - 1],
              parm.rndseed(parm.idg(k), 1));

  // -- 6: weather data
  text(u, "(/,T10,'Precipitation data used in run:')");
  gauges(parm.pcpsim);
  if (parm.pcpsim == 1) {
    if (parm.ievent == 0 || parm.ievent == 1)
      text(u, "(T14,'Daily rainfall data used')");
    else
      write_fmt(u, "(T14,'Subdaily rainfall data used, summarized every ',I2,'min')", parm.idt);
  }
  text(u, "(/,T10,'Temperature data used in run:')");
  gauges(parm.tmpsim);

  // -- 7, 8: potential evapotranspiration; rainfall, runoff and routing
  if (parm.ipet >= 0 && parm.ipet <= 3) text(u, kPetMethod[parm.ipet]);
  text(u, "(/,T10,'Rainfall/Runoff/Routing Option:')");
  if (parm.ievent >= 0 && parm.ievent <= 3) text(u, kEventOption[parm.ievent]);

  // -- 9: routing, channel, subbasin-loading and in-stream methods
  method(parm.irte, 0, "(T12,'Variable Storage routing method')");
  method(parm.irte, 1, "(T12,'Muskingum routing method')");
  method(parm.ideg, 0, "(T12,'Channel dimensions remain constant')");
  method(parm.ideg, 1, "(T12,'Channel dimensions change due to deposition/degrad','ation')");
  method(parm.isubwq, 0, "(T12,'Subbasin algae/CBOD loadings not modeled')");
  method(parm.isubwq, 1, "(T12,'Subbasin algae/CBOD loadings modeled')");
  method(parm.iwq, 0, "(T12,'In-stream nutrient transformations not modeled')");
  method(parm.iwq, 1,
         "(T12,'In-stream nutrient transformations modeled using',' QUAL2E equations')");

  // -- 10: crack flow
  if (parm.icrk == 1) text(u, "(/,T10,'Crack flow modeled')");

  // -- 11: header of the standard report
  report_header(kOutputStdUnit);
  if (parm.isproj == 1) report_header(kOutput2StdUnit);

  // -- 12, 13: headings of "hyd.out" and "chan.deg"
  text(kHydOutUnit,
       "(' code        hyd',26X,'flow (m^3)',5X,'sed (t)',2X,'org n (kg)',2X,'org p (kg)',1X,"
       "'nitrate(kg)',2X,'sol. p(kg)','sol. pst(mg)')");
  text(kChanDegUnit,
       "(/,' Initial Dimen',' Channel Dimensions ',/,' Reach','    Depth (m)','  Width (m)',"
       "'  Slope (m/m)')");
}

}  // namespace kavo
