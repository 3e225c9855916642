#include "common/units.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/error.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::ScratchDir;

std::vector<std::string> all_lines(int unit) {
  std::vector<std::string> v;
  std::string s;
  while (units().read_line(unit, s)) v.push_back(s);
  return v;
}

TEST(UnitTable, ReadsRecordsWithEitherLineEndAndAMissingLastNewline) {
  ScratchDir dir;
  dir.write("a.txt", "one\r\ntwo\n\nlast");
  units().open(3, "a.txt");
  EXPECT_EQ(all_lines(3), (std::vector<std::string>{"one", "two", "", "last"}));
  EXPECT_EQ(units().line_number(3), 4);
  std::string s = "x";
  EXPECT_FALSE(units().read_line(3, s));
  EXPECT_EQ(s, "");
}

TEST(UnitTable, MissingFileReadsAsEmptyAndUnopenedUnitsAreHarmless) {
  ScratchDir dir;
  units().open(4, "nothere.dat");
  EXPECT_TRUE(units().is_open(4));
  std::string s;
  EXPECT_FALSE(units().read_line(4, s));
  units().close(99);  // never opened: nothing happens
  units().backspace(98);
  units().rewind(98);
  EXPECT_FALSE(units().read_line(98, s));
  EXPECT_EQ(units().file_name(98), "");
  EXPECT_EQ(units().line_number(98), 0);
}

// Messages name the file open on a unit, or the unit when none is open.
TEST(UnitTable, FileOfAUnitForMessages) {
  ScratchDir dir;
  dir.write("a.txt", "1\n");
  units().open(6, " a.txt       ");
  EXPECT_EQ(file_of(6), "a.txt");
  units().close(6);
  EXPECT_EQ(file_of(6), "unit 6");
  EXPECT_EQ(file_of(-3), "unit -3");
}

TEST(UnitTable, BackspaceRewindAndReopening) {
  ScratchDir dir;
  dir.write("a.txt", "1\n2\n3\n");
  dir.write("b.txt", "b1\n");
  // File names come from 13-character fields: the blanks around them do not count.
  units().open(5, "a.txt        ");
  EXPECT_EQ(units().file_name(5), "a.txt");
  std::string s;
  units().read_line(5, s);
  units().read_line(5, s);
  units().backspace(5);
  units().read_line(5, s);
  EXPECT_EQ(s, "2");
  // Same file again: the position is kept.
  units().open(5, "a.txt");
  units().read_line(5, s);
  EXPECT_EQ(s, "3");
  units().rewind(5);
  units().read_line(5, s);
  EXPECT_EQ(s, "1");
  // Another file on the same unit replaces the first.
  units().open(5, "b.txt");
  EXPECT_EQ(all_lines(5), std::vector<std::string>{"b1"});
  units().backspace(5);
  units().backspace(5);
  units().backspace(5);  // never before the first record
  EXPECT_EQ(all_lines(5), std::vector<std::string>{"b1"});
}

TEST(UnitTable, OutputIsBufferedUntilCloseAndRewindStartsItEmpty) {
  ScratchDir dir;
  units().open(7, "out.txt", FileMode::write);
  units().write_line(7, "first");
  units().write_line(7, "second");
  EXPECT_EQ(dir.read("out.txt"), "");  // still in the buffer
  EXPECT_EQ(units().line_number(7), 2);
  units().rewind(7);
  units().write_line(7, "again");
  units().close(7);
  EXPECT_EQ(dir.read("out.txt"), "again\n");

  units().open(7, "out.txt", FileMode::append);
  units().write_line(7, "more");
  units().open(8, "new.txt", FileMode::write);
  units().write_line(8, "x");
  units().close_all();
  EXPECT_EQ(dir.read("out.txt"), "again\nmore\n");
  EXPECT_EQ(dir.read("new.txt"), "x\n");
  EXPECT_FALSE(units().is_open(7));
}

TEST(UnitTable, LargeOutputReachesTheFileWhole) {
  ScratchDir dir;
  units().open(9, "big.txt", FileMode::write);
  std::string expect;
  for (int k = 0; k < 20000; ++k) {
    std::string line = "record " + std::to_string(k);
    units().write_line(9, line);
    expect += line + "\n";
  }
  units().close(9);
  EXPECT_EQ(dir.read("big.txt"), expect);
}

TEST(UnitTable, WritingAfterReadingKeepsTheRecordsBefore) {
  ScratchDir dir;
  dir.write("c.txt", "r1\nr2\nr3\n");
  units().open(10, "c.txt");
  std::string s;
  units().read_line(10, s);
  units().write_line(10, "new");
  units().close(10);
  EXPECT_EQ(dir.read("c.txt"), "r1\nnew\n");
}

TEST(UnitTable, UnopenedOutputUnitWritesToFortFile) {
  ScratchDir dir;
  units().write_line(11111, "w");
  units().close_all();
  EXPECT_EQ(dir.read("fort.11111"), "w\n");
}

TEST(UnitTable, OutputFileThatCannotBeCreatedIsAnError) {
  ScratchDir dir;
  EXPECT_THROW(units().open(12, "no/such/folder/x.out", FileMode::write), InputError);
  EXPECT_FALSE(units().is_open(12));
}

// Output to a full device: the failure is reported where the text reaches the device (at the
// close for a short file, at the write itself once a block is full, at flush_all), always as
// the one error naming the file, and the unit is closed afterwards.
TEST(UnitTable, WriteToAFullDeviceIsAnErrorNamingTheFile) {
  ScratchDir dir;
  std::filesystem::create_symlink("/dev/full", dir.path() / "full.out");
  const std::string why = "cannot write the file \"full.out\": No space left on device";

  units().open(13, "full.out", FileMode::write);
  units().write_line(13, "one record");
  EXPECT_EQ(std::string(test::input_error_of([] { units().close(13); }).what()), why);
  EXPECT_FALSE(units().is_open(13));

  units().open(13, "full.out", FileMode::write);
  const std::string line(1000, 'x');
  InputError e = test::input_error_of([&] {
    for (int k = 0; k < 100; ++k) units().write_line(13, line);  // 100 kB: past one block
  });
  EXPECT_EQ(std::string(e.what()), why);
  units().close(13);  // the failed text is dropped; the close itself succeeds

  units().open(13, "full.out", FileMode::write);
  units().write_line(13, "one record");
  EXPECT_EQ(std::string(test::input_error_of([] { units().flush_all(); }).what()), why);
  EXPECT_TRUE(units().is_open(13));
  units().close(13);

  units().open(13, "full.out", FileMode::write);
  units().write_line(13, "one record");
  EXPECT_EQ(std::string(test::input_error_of([] { units().rewind(13); }).what()), why);
  EXPECT_FALSE(units().is_open(13));
}

// close_all closes every unit even when some fail, raises one error, and the other files are
// complete.
TEST(UnitTable, CloseAllClosesEveryUnitAndRaisesOneError) {
  ScratchDir dir;
  std::filesystem::create_symlink("/dev/full", dir.path() / "a.out");
  std::filesystem::create_symlink("/dev/full", dir.path() / "b.out");
  units().open(14, "a.out", FileMode::write);
  units().open(15, "good.out", FileMode::write);
  units().open(16, "b.out", FileMode::write);
  for (int u : {14, 15, 16}) units().write_line(u, "record");
  InputError e = test::input_error_of([] { units().close_all(); });
  EXPECT_NE(std::string(e.what()).find(".out\": No space left on device"), std::string::npos)
      << e.what();
  for (int u : {14, 15, 16}) EXPECT_FALSE(units().is_open(u)) << u;
  EXPECT_EQ(dir.read("good.out"), "record\n");
  units().close_all();  // nothing left to fail
}

// A file that cannot be read (here a folder) is an error, not an empty file.
TEST(UnitTable, InputThatFailsWhileReadIsAnError) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "folder.dat");
  InputError e = test::input_error_of([] { units().open(17, "folder.dat"); });
  EXPECT_EQ(std::string(e.what()), "cannot read the file \"folder.dat\": Is a directory");
  EXPECT_FALSE(units().is_open(17));
}

}  // namespace
}  // namespace kavo
