// A "file.cio" for the reader tests: every line of the master control file with the values of
// a small run, any of which a test may replace by line number.
#pragma once

#include <map>
#include <string>

namespace kavo::test {

inline std::string cio_text(const std::map<int, std::string>& lines = {}, int last_line = 71) {
  // Numbers left out here, 35 to 37, 39 to 45 and 57, still come out as empty lines, so the
  // entries after them keep their places.
  std::map<int, std::string> l = {
      {1, "Master watershed file"},
      {2, "Project description:"},
      {3, "Title line one"},
      {4, "Title line two"},
      {5, "Title line three"},
      {6, "General Information:"},
      {7, "fig.fig"},
      {8, "    1    | NBYR"},
      {9, " 2001    | IYR"},
      {10, "    0    | IDAF"},
      {11, "    0    | IDAL"},
      {12, "Climate:"},
      {13, "    0    | IGEN"},
      {14, "    2    | PCPSIM"},
      {15, "    0    | IDT"},
      {16, "    0    | IDIST"},
      {17, "1.300    | REXP"},
      {18, "    0    | NRGAGE"},
      {19, "    0    | NRTOT"},
      {20, "    0    | NRGFIL"},
      {21, "    2    | TMPSIM"},
      {22, "    0    | NTGAGE"},
      {23, "    0    | NTTOT"},
      {24, "    0    | NTGFIL"},
      {25, "    2    | SLRSIM"},
      {26, "    0    | NSTOT"},
      {27, "    2    | RHSIM"},
      {28, "    0    | NHTOT"},
      {29, "    2    | WNDSIM"},
      {30, "    0    | NWTOT"},
      {31, "    0    | FCSTYR"},
      {32, "    0    | FCSTDAY"},
      {33, "    0    | FCSTCYCLES"},
      {34, "Precipitation Files:"},
      {38, "Temperature Files:"},
      {46, "Watershed Modeling Options:"},
      {47, "basins.bsn"},
      {48, "Database Files:"},
      {49, "crop.dat"},
      {50, "till.dat"},
      {51, "pest.dat"},
      {52, "fert.dat"},
      {53, "urban.dat"},
      {54, "Special Projects:"},
      {55, "    0    | ISPROJ"},
      {56, "    0    | ICLB"},
      {58, "Output Information:"},
      {59, "    0    | IPRINT"},
      {60, "    0    | NYSKIP"},
      {61, "    0    | ILOG"},
      {62, "    0    | IPRP"},
      {63, "    0    | IPRS"},
      {64, "Reach output variables:"},
      {65, "   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0"},
      {66, "Subbasin output variables:"},
      {67, "   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0"},
      {68, "HRU output variables:"},
      {69, "   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0"},
      {70, "HRU data to be printed:"},
      {71, "   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0"},
  };
  // An entry numbered above `last_line` is stored but not written, because the loop below stops
  // first.
  for (const auto& [n, text] : lines) l[n] = text;
  std::string out;
  for (int n = 1; n <= last_line; ++n) {
    auto it = l.find(n);
    // The newline stands outside the parentheses so that a missing line gets one too; without it
    // all later lines would move up by one.
    out += (it == l.end() ? "" : it->second) + "\n";
  }
  return out;
}

}  // namespace kavo::test
