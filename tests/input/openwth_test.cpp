// Opening of the measured-weather files: gauge elevations from the headings, the files left
// open at their first record, and the start-up checks of the files the daily readers use.
#include <gtest/gtest.h>

#include <string>

#include "climate/wth_setup.h"
#include "common/error.h"
#include "common/read.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/cio_text.h"
#include "input/input.h"
#include "state/parm.h"

namespace kavo {
namespace {

void name_daily_files() {
  parm.nrgage = 1;
  parm.nrtot = 2;
  parm.nrgfil = 2;
  parm.rfile(1) = "p.pcp        ";
  parm.ntgage = 1;
  parm.nttot = 2;
  parm.ntgfil = 2;
  parm.tfile(1) = "t.tmp        ";
  parm.slrfile = "s.slr        ";
  parm.rhfile = "h.hmd        ";
  parm.petfile = "pet.pet      ";
}

// The next record of a unit, for checking where a file was left.
std::string next_line(int unit) {
  std::string line;
  units().read_line(unit, line);
  return line;
}

TEST(Openwth, ElevationsAndFilesLeftAtTheirFirstRecord) {
  test::ScratchDir dir;
  test::wth_basin(dir, test::kWthDaily);
  name_daily_files();
  parm.pcpsim = parm.tmpsim = parm.slrsim = parm.rhsim = 1;
  openwth();
  EXPECT_EQ(parm.elevp(1), 300);
  EXPECT_EQ(parm.elevp(2), 500);
  EXPECT_EQ(parm.elevt(1), 300);  // 10 columns per temperature gauge
  EXPECT_EQ(parm.elevt(2), 500);
  EXPECT_EQ(next_line(pcp_unit(1)), "2000365  9.9  9.9");
  EXPECT_EQ(next_line(tmp_unit(1)), "2000365  1.0 -1.0  1.0 -1.0");
  EXPECT_EQ(next_line(kSlrUnit), "2001  1  12.500 -99.000");
  EXPECT_EQ(next_line(kHmdUnit), "2001  1   1.200   0.000");
  EXPECT_EQ(next_line(kPetUnit), "2000365  0.5");  // opened whatever ipet says
  EXPECT_FALSE(units().is_open(kWndUnit));
}

// A calibration re-run reads the inputs again on their units while the weather files stay open:
// the weather files have keys of their own, so every one stays open at its place.
TEST(Openwth, WeatherFilesStayOpenWhileTheInputsAreReadAgain) {
  test::ScratchDir dir;
  test::wth_basin(dir, test::kWthDaily);
  name_daily_files();
  openwth();
  dir.write("file.cio", test::cio_text());
  for (const char* f :
       {"fig.fig", "basins.bsn", "crop.dat", "till.dat", "pest.dat", "fert.dat", "urban.dat"})
    dir.write(f, "");
  readfile();  // "file.cio" on its unit, then the configuration, basin file and databases
  for (int unit :
       {kSubUnit, kWgnUnit, kPndUnit, kWusUnit, kChmUnit, kSolUnit, kHruUnit, kMgtUnit, kGwUnit})
    units().open(unit, "other.txt");
  EXPECT_EQ(next_line(pcp_unit(1)), "2000365  9.9  9.9");
  EXPECT_EQ(next_line(tmp_unit(1)), "2000365  1.0 -1.0  1.0 -1.0");
  EXPECT_EQ(next_line(kSlrUnit), "2001  1  12.500 -99.000");
  EXPECT_EQ(next_line(kHmdUnit), "2001  1   1.200   0.000");
  EXPECT_EQ(next_line(kPetUnit), "2000365  0.5");
}

// Sub-daily files put the first elevation in columns 13-17; gauges are numbered across the
// files, the last file ending at the total; a blank name between two files opens nothing
// while precipitation is generated.
TEST(Openwth, SubdailyColumnsAndGaugesAcrossFiles) {
  test::ScratchDir dir;
  test::Counts c;
  c.mrg = 15;
  test::fresh_parm(c);
  dir.write("a.pcp", "h1\nh2\nh3\nElev       9    1    2    3    4    5\n");
  dir.write("c.pcp", "h1\nh2\nh3\nElev       9   11   12   13   14   15\n");
  parm.ievent = 2;
  parm.pcpsim = 2;
  parm.nrgage = 3;
  parm.nrgfil = 5;
  parm.nrtot = 15;
  parm.rfile(1) = "a.pcp        ";
  parm.rfile(3) = "c.pcp        ";
  openwth();
  for (int g = 1; g <= 5; ++g) EXPECT_EQ(parm.elevp(g), g) << g;  // the "9" of column 12 skipped
  for (int g = 6; g <= 10; ++g) EXPECT_EQ(parm.elevp(g), 0) << g;
  for (int g = 11; g <= 15; ++g) EXPECT_EQ(parm.elevp(g), g) << g;
  EXPECT_FALSE(units().is_open(pcp_unit(2)));
}

// Files the daily readers will read each day must be named and hold a gauge range that fits.
TEST(Openwth, StartUpChecksOfMeasuredFiles) {
  struct Case {
    const char* name;
    void (*change)();
    const char* message;
  };
  const Case cases[] = {
      {"blank precipitation name", [] { parm.rfile(1) = std::string(13, ' '); },
       "precipitation is measured (PCPSIM 1) but the name of precipitation file 1 of 1 is blank"},
      {"blank second name",
       [] {
         parm.nrgage = 2;
         parm.nrgfil = 1;
       },
       "the name of precipitation file 2 of 2 is blank"},
      {"file without gauges",
       [] {
         parm.nrgage = 2;
         parm.nrgfil = 2;
         parm.rfile(2) = "p.pcp        ";
       },
       "precipitation file 2 \"p.pcp\" holds no gauge"},
      {"blank temperature name",
       [] {
         parm.tmpsim = 1;
         parm.tfile(1) = std::string(13, ' ');
       },
       "temperature is measured (TMPSIM 1) but the name of temperature file 1 of 1 is blank"},
      {"blank radiation name",
       [] {
         parm.slrsim = 1;
         parm.slrfile = std::string(13, ' ');
       },
       "solar radiation is measured (SLRSIM 1) but its file name is blank"},
      {"blank PET name",
       [] {
         parm.ipet = 3;
         parm.petfile = std::string(13, ' ');
       },
       "PETFILE is blank"},
  };
  for (const Case& k : cases) {
    test::ScratchDir dir;
    test::wth_basin(dir, test::kWthDaily);
    name_daily_files();
    parm.pcpsim = 1;
    k.change();
    try {
      openwth();
      ADD_FAILURE() << k.name << ": accepted";
    } catch (const InputError& e) {
      EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos)
          << k.name << ": " << e.what();
    }
  }
}

TEST(Openwth, MissingFileNamedInMessage) {
  test::ScratchDir dir;
  test::wth_basin(dir, test::kWthDaily);
  name_daily_files();
  parm.rfile(1) = "nosuch.pcp   ";
  try {
    openwth();
    FAIL() << "accepted";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), "nosuch.pcp");
  }
}

}  // namespace
}  // namespace kavo
