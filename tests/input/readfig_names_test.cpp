// Watershed configuration: a save or concentration file may not be named like a file that
// another unit of the run is open on, and record file numbers start at 1.
#include <gtest/gtest.h>

#include <string>

#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// A command line of code, slot and file number, and the name line that follows it.
std::string command(const char* name, int code, int slot, int n, const std::string& file) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%-10s%6d%6d%6d%6d%6d\n%10s%s\n", name, code, slot, n, 0, 0, "",
                file.c_str());
  return buf;
}
const std::string kEnd = "finish         0\n";

class ReadfigNames : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhyd = 6;
    test::fresh_parm(c);
    dir_.write("inflow.day", "1\n2\n3\n4\n5\n6\n 1 2001 5.0\n");
  }
  void read(const std::string& text) {
    dir_.write("basin.fig", text);
    units().open(kFigUnit, "basin.fig", FileMode::read);
    readfig();
  }
  test::ScratchDir dir_;
};

// The second file of a pair stops the run at its command line, naming the name; the file the
// other unit holds is left as it was.
TEST_F(ReadfigNames, NameOpenOnAnotherUnitStopsTheRun) {
  struct Case {
    const char* what;
    std::string fig;
    int line;
    const char* name;
  } cases[] = {
      {"save over a daily record file",
       command("recday", 10, 1, 1, "inflow.day") + command("save", 9, 1, 1, "inflow.day"), 3,
       "inflow.day"},
      {"concentration file over a daily record file",
       command("recday", 10, 1, 1, "inflow.day") + command("saveconc", 14, 1, 3, "INFLOW.DAY"), 3,
       "inflow.day"},
      {"save over the configuration file", command("save", 9, 1, 2, "basin.fig"), 1, "basin.fig"},
      {"two saves on one file",
       command("save", 9, 1, 1, "a.sav") + command("save", 9, 2, 2, "a.sav"), 3, "a.sav"},
      {"concentration file over a save file",
       command("save", 9, 1, 1, "a.sav") + command("saveconc", 14, 2, 1, "a.sav"), 3, "a.sav"},
  };
  for (const Case& c : cases) {
    const InputError e = test::input_error_of([&] { read(c.fig + kEnd); });
    EXPECT_EQ(e.file(), "basin.fig") << c.what;
    EXPECT_EQ(e.line(), c.line) << c.what;
    EXPECT_EQ(e.found(), c.name) << c.what;
    EXPECT_NE(e.expected().find("no other input or output file of the run is open on"),
              std::string::npos)
        << c.what << ": " << e.what();
    units().close_all();
    EXPECT_EQ(dir_.read("inflow.day"), "1\n2\n3\n4\n5\n6\n 1 2001 5.0\n") << c.what;
  }
}

// Reading the configuration again, with the save and concentration files still open on their
// own units and rewound (a calibration re-run), is no clash.
TEST_F(ReadfigNames, ReadingAgainKeepsItsOwnFiles) {
  const std::string fig = command("recday", 10, 1, 1, "inflow.day") +
                          command("save", 9, 1, 1, "out.sav") +
                          command("saveconc", 14, 1, 1, "out.con") + kEnd;
  read(fig);
  for (int unit : {recday_unit(1), save_unit(1), conc_unit(1)}) units().restart(unit);
  read(fig);
  EXPECT_EQ(units().file_name(save_unit(1)), "out.sav");
  EXPECT_EQ(units().file_name(conc_unit(1)), "out.con");
}

TEST_F(ReadfigNames, RecordFileNumberZeroIsRefused) {
  for (int code : {6, 10}) {
    const InputError e =
        test::input_error_of([&] { read(command("record", code, 1, 0, "inflow.day") + kEnd); });
    EXPECT_EQ(e.line(), 1) << code;
    EXPECT_EQ(e.found(), "0") << code;
    EXPECT_EQ(e.expected(), "a record file number from 1 to 99999") << code;
    units().close_all();
  }
}

}  // namespace
}  // namespace kavo
