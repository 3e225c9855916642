#include "common/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/error.h"
#include "helpers/units.h"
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

// A file is read whole, whatever its size against the sizes read at a time: empty, one byte,
// around 32 KiB and several of them; a unit that read a larger file before reads a smaller one
// without the larger one's tail.
TEST(UnitTable, FilesOfEverySizeReadBackWhole) {
  ScratchDir dir;
  for (size_t size : {size_t{0}, size_t{1}, size_t{2}, size_t{32767}, size_t{32768}, size_t{32769},
                      size_t{65537}, size_t{200003}, size_t{5}}) {
    SCOPED_TRACE(size);
    std::string text;
    std::vector<std::string> lines;
    while (text.size() < size) {
      // records of 0 to 80 characters, their values from the offset; the last one may be cut
      std::string line(std::min<size_t>(size - text.size(), lines.size() % 81), ' ');
      for (size_t k = 0; k < line.size(); ++k)
        line[k] = static_cast<char>('a' + (text.size() + k) % 26);
      text += line;
      lines.push_back(line);
      if (text.size() < size) text += '\n';
    }
    dir.write("whole.dat", text);
    units().open(7, "whole.dat");
    EXPECT_EQ(all_lines(7), lines);
    units().close(7);
  }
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

TEST(UnitTable, OutputIsBufferedUntilCloseAndRestartStartsItEmpty) {
  ScratchDir dir;
  units().open(7, "out.txt", FileMode::write);
  units().write_line(7, "first");
  units().write_line(7, "second");
  EXPECT_EQ(dir.read("out.txt"), "");  // still in the buffer
  EXPECT_EQ(units().line_number(7), 2);
  units().restart(7);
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

// Records written in turn to several units, and to a unit closed and opened again on another
// file, each go to the file the unit is open on when they are written.
TEST(UnitTable, RecordsGoToTheFileTheirUnitIsOpenOnThen) {
  ScratchDir dir;
  units().open(7, "a.txt", FileMode::write);
  units().open(8, "b.txt", FileMode::write);
  for (int k = 0; k < 3; ++k) {
    units().write_line(7, "a" + std::to_string(k));
    units().write_line(8, "b" + std::to_string(k));
  }
  units().close(7);
  units().open(7, "c.txt", FileMode::write);
  units().write_line(7, "c");
  units().close(7);
  units().write_line(7, "fort");  // not open any more
  units().write_line(8, "b3");
  units().close_all();
  EXPECT_EQ(dir.read("a.txt"), "a0\na1\na2\n");
  EXPECT_EQ(dir.read("b.txt"), "b0\nb1\nb2\nb3\n");
  EXPECT_EQ(dir.read("c.txt"), "c\n");
  EXPECT_EQ(dir.read("fort.7"), "fort\n");
}

// Large output: written in blocks and the rest pending; a rewind reads back every record, and a
// write after the last one appends.
TEST(UnitTable, LargeOutputReachesTheFileWhole) {
  ScratchDir dir;
  units().open(9, "big.txt", FileMode::write);
  std::string expect;
  std::vector<std::string> lines;
  for (int k = 0; k < 20000; ++k) {
    lines.push_back("record " + std::to_string(k));
    units().write_line(9, lines.back());
    expect += lines.back() + "\n";
  }
  units().rewind(9);
  EXPECT_EQ(all_lines(9), lines);
  units().write_line(9, "last");
  EXPECT_EQ(units().line_number(9), 20001);
  units().close(9);
  EXPECT_EQ(dir.read("big.txt"), expect + "last\n");
}

// The blocks of a large output end at the file's 64 KiB boundaries, wherever the unit's text
// starts in the file (a new file, one appended to, one written on after a record was read), and
// the file holds every record once the unit is closed.
TEST(UnitTable, OutputBlocksEndAtTheFilesBlockBoundaries) {
  constexpr size_t kBlock = 1 << 16;
  struct Case {
    const char* name;
    std::string before;  // the file's text before the unit is opened
    FileMode mode;
    int reads;     // records read before the first write
    size_t keeps;  // bytes of `before` the file keeps
  };
  const std::string head = std::string(999, 'h') + "\n" + std::string(4999, 'i') + "\n";
  const Case cases[] = {
      {"new file", "", FileMode::write, 0, 0},
      {"appended", head, FileMode::append, 0, head.size()},
      {"written on after a read", head, FileMode::read, 1, 1000},
      {"written on at its end", head, FileMode::read, 2, head.size()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    if (!c.before.empty()) dir.write("big.txt", c.before);
    units().open(9, "big.txt", c.mode);
    std::string s;
    for (int k = 0; k < c.reads; ++k) ASSERT_TRUE(units().read_line(9, s));
    std::string expect = c.before.substr(0, c.keeps);
    for (int k = 0; k < 30000; ++k) {
      const std::string line = "record " + std::to_string(k) + std::string(k % 37, '.');
      units().write_line(9, line);
      expect += line + "\n";
      if (k % 1000 == 999) {
        const size_t on_disk = dir.read("big.txt").size();
        if (on_disk > c.keeps) {
          EXPECT_EQ(on_disk % kBlock, 0u) << k;
        }
        EXPECT_LT(expect.size() - on_disk, kBlock + 100) << k;  // at most a block pending
      }
    }
    EXPECT_GT(dir.read("big.txt").size(), 5 * kBlock);
    units().close(9);
    EXPECT_EQ(dir.read("big.txt"), expect);
  }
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

// A file source of its own (the fuzz harness's basin in memory) serves every file a unit
// opens: inputs from its texts (a name it lacks reads as a missing file, even where the disk
// holds one), outputs where it sends them; without it the unit table reads the real files again.
TEST(UnitTable, FileSourceServesInputsAndTakesOutputs) {
  class Memory : public FileSource {
   public:
    bool read(const std::string& name, std::string& text) override {
      if (name != "basin.bsn") return false;
      text = "in memory\nsecond\n";
      return true;
    }
    std::FILE* create(const std::string& name, const char* how) override {
      return std::fopen(("sent_" + name).c_str(), how);
    }
  };
  ScratchDir dir;
  dir.write("basin.bsn", "on disk\n");
  dir.write("other.dat", "on disk\n");
  Memory memory;
  units().set_source(&memory);
  units().open(3, "basin.bsn");
  EXPECT_EQ(all_lines(3), (std::vector<std::string>{"in memory", "second"}));
  units().open(4, "other.dat");
  EXPECT_TRUE(units().missing(4));
  EXPECT_TRUE(all_lines(4).empty());
  units().open(5, "output.std", FileMode::write);
  units().write_line(5, "line");
  units().close_all();
  units().set_source(nullptr);
  EXPECT_EQ(dir.read("sent_output.std"), "line\n");
  EXPECT_EQ(dir.read("output.std"), "");
  units().open(3, "basin.bsn");
  EXPECT_EQ(all_lines(3), (std::vector<std::string>{"on disk"}));
  units().close_all();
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

  for (auto step : {&UnitTable::rewind, &UnitTable::restart}) {
    units().open(13, "full.out", FileMode::write);
    units().write_line(13, "one record");
    EXPECT_EQ(std::string(test::input_error_of([&] { (units().*step)(13); }).what()), why);
    EXPECT_FALSE(units().is_open(13));
  }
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

// The sequential-file rules that the calibration tools rely on, step by step on one unit: each
// case starts from the file as given (none when "before" is null), and the file holds "after"
// once every unit is closed.
TEST(UnitTable, SequentialFileRules) {
  enum class Op { open_read, open_write, write, read, at_end, rewind, restart, file_is };
  struct Step {
    Op op;
    const char* text = "";
  };
  struct Case {
    const char* what;
    const char* before;
    std::vector<Step> steps;
    const char* after;
  };
  const Case cases[] = {
      {"write, rewind, read all, write on: the new record is appended",
       nullptr,
       {{Op::open_write},
        {Op::write, "a"},
        {Op::write, "b"},
        {Op::rewind},
        {Op::read, "a"},
        {Op::read, "b"},
        {Op::at_end},
        {Op::write, "c"},
        {Op::rewind},
        {Op::read, "a"},
        {Op::read, "b"},
        {Op::read, "c"},
        {Op::at_end}},
       "a\nb\nc\n"},
      {"rewind then write: the file holds only the new record",
       nullptr,
       {{Op::open_write}, {Op::write, "a"}, {Op::write, "b"}, {Op::rewind}, {Op::write, "c"}},
       "c\n"},
      {"read some then write: the file ends after the new record",
       nullptr,
       {{Op::open_write},
        {Op::write, "a"},
        {Op::write, "b"},
        {Op::write, "c"},
        {Op::rewind},
        {Op::read, "a"},
        {Op::write, "d"},
        {Op::rewind},
        {Op::read, "a"},
        {Op::read, "d"},
        {Op::at_end}},
       "a\nd\n"},
      {"read of a written unit: at its end until rewound, then every record, pending included",
       nullptr,
       {{Op::open_write},
        {Op::write, "a"},
        {Op::write, "b"},
        {Op::at_end},
        {Op::file_is, ""},
        {Op::rewind},
        {Op::file_is, "a\nb\n"},
        {Op::read, "a"},
        {Op::read, "b"},
        {Op::at_end}},
       "a\nb\n"},
      {"open for reading of an existing file that is never used keeps it",
       "x\ny\n",
       {{Op::open_read}},
       "x\ny\n"},
      {"open for reading, read all, write on: appended (a missing last line end is added)",
       "x\ny",
       {{Op::open_read}, {Op::read, "x"}, {Op::read, "y"}, {Op::at_end}, {Op::write, "z"}},
       "x\ny\nz\n"},
      {"open for reading, read some, write: the records before stay, in their own line ends",
       "x\r\ny\r\n",
       {{Op::open_read}, {Op::read, "x"}, {Op::write, "z"}},
       "x\r\nz\n"},
      {"open for output empties an existing file", "x\ny\n", {{Op::open_write}}, ""},
      {"a selection call that writes nothing leaves its file empty",
       nullptr,
       {{Op::open_write}, {Op::write, "s1"}, {Op::write, "s2"}, {Op::restart}},
       ""},
      {"a selection call that writes holds only its own records",
       nullptr,
       {{Op::open_write}, {Op::write, "s1"}, {Op::write, "s2"}, {Op::restart}, {Op::write, "s3"}},
       "s3\n"},
      {"re-run: an output that the re-run writes again holds only the new records",
       nullptr,
       {{Op::open_write},
        {Op::write, "run 1"},
        {Op::restart},
        {Op::file_is, ""},
        {Op::write, "run 2"}},
       "run 2\n"},
      {"re-run: an output that the re-run does not write again is empty",
       nullptr,
       {{Op::open_write}, {Op::write, "run 1"}, {Op::restart}},
       ""},
      {"re-run: an output rewound and read back before is emptied as well",
       nullptr,
       {{Op::open_write},
        {Op::write, "a"},
        {Op::rewind},
        {Op::read, "a"},
        {Op::restart},
        {Op::at_end}},
       ""},
      {"re-run: a file being read goes back to its first record, unchanged",
       "h\nd1\nd2\n",
       {{Op::open_read}, {Op::read, "h"}, {Op::read, "d1"}, {Op::restart}, {Op::read, "h"}},
       "h\nd1\nd2\n"},
      {"re-run: a file opened for reading and written on is the unit's own output",
       "x\ny\n",
       {{Op::open_read}, {Op::read, "x"}, {Op::write, "z"}, {Op::restart}},
       ""},
  };
  constexpr int kUnit = 30;
  for (const Case& c : cases) {
    ScratchDir dir;
    if (c.before) dir.write("f.out", c.before);
    size_t k = 0;
    for (const Step& s : c.steps) {
      const std::string where = std::string(c.what) + ", step " + std::to_string(++k);
      std::string line;
      switch (s.op) {
        case Op::open_read:
          units().open(kUnit, "f.out", FileMode::read);
          break;
        case Op::open_write:
          units().open(kUnit, "f.out", FileMode::write);
          break;
        case Op::write:
          units().write_line(kUnit, s.text);
          break;
        case Op::read:
          EXPECT_TRUE(units().read_line(kUnit, line)) << where;
          EXPECT_EQ(line, s.text) << where;
          break;
        case Op::at_end:
          EXPECT_FALSE(units().read_line(kUnit, line)) << where << ": read \"" << line << "\"";
          break;
        case Op::rewind:
          units().rewind(kUnit);
          break;
        case Op::restart:
          units().restart(kUnit);
          break;
        case Op::file_is:
          EXPECT_EQ(dir.read("f.out"), s.text) << where;
          break;
      }
    }
    units().close_all();
    EXPECT_EQ(dir.read("f.out"), c.after) << c.what;
  }
}

// The unit of the Bayesian weight table is written without being opened by name; rewound, it
// reads back what was written, and writing on after its last record appends.
TEST(UnitTable, UnopenedUnitReadsBackWhatItWrote) {
  ScratchDir dir;
  units().write_line(11111, "w1");
  units().write_line(11111, "w2");
  units().rewind(11111);
  EXPECT_EQ(all_lines(11111), (std::vector<std::string>{"w1", "w2"}));
  units().write_line(11111, "w3");
  units().close_all();
  EXPECT_EQ(dir.read("fort.11111"), "w1\nw2\nw3\n");
}

// The re-run's rewind of the model's own files (the key ranges of kRerunRewound): every output
// in them starts again empty, every input goes back to its first record, and the units outside
// are left as they are.
TEST(UnitTable, RerunRestartsTheKeyRangesOnly) {
  ScratchDir dir;
  dir.write("weather.pcp", "title\n20010101 1.0\n");
  units().open(kOutputStdUnit, "output.std", FileMode::write);
  units().open(save_unit(1), "out.sav", FileMode::write);
  units().open(pcp_unit(1), "weather.pcp");
  units().open(kHydOutUnit, "hyd.out", FileMode::write);
  for (int u : {kOutputStdUnit, save_unit(1), kHydOutUnit}) units().write_line(u, "run 1");
  std::string line;
  units().read_line(pcp_unit(1), line);
  units().read_line(pcp_unit(1), line);
  for (const UnitRange& r : kRerunRewound) units().restart_units(r.first, r.last);
  EXPECT_TRUE(units().read_line(pcp_unit(1), line));
  EXPECT_EQ(line, "title");
  units().write_line(kOutputStdUnit, "run 2");
  units().write_line(kHydOutUnit, "run 2");
  units().close_all();
  EXPECT_EQ(dir.read("output.std"), "run 2\n");
  EXPECT_EQ(dir.read("out.sav"), "");
  EXPECT_EQ(dir.read("hyd.out"), "run 1\nrun 2\n");
  EXPECT_EQ(dir.read("weather.pcp"), "title\n20010101 1.0\n");
}

// A failure at each step of the rules is the one error naming the file, and its unit is closed.
TEST(UnitTable, FailureAtEachSequentialStepNamesTheFile) {
  const std::string full = "cannot write the file \"f.out\": No space left on device";
  // Turns f.out into the full device (the unit's open file, if any, is not touched).
  auto to_full = [] {
    std::filesystem::remove("f.out");
    std::filesystem::create_symlink("/dev/full", "f.out");
  };
  auto to_folder = [] {
    std::filesystem::remove("f.out");
    std::filesystem::create_directory("f.out");
  };
  auto written = [] {
    units().open(31, "f.out", FileMode::write);
    units().write_line(31, "a");
    units().write_line(31, "b");
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    std::string message;
  };
  const Case cases[] = {
      {"write on after reading all records",
       [&] {
         written();
         units().rewind(31);
         std::string s;
         while (units().read_line(31, s)) {
         }
         to_full();
         units().write_line(31, "c");
         units().close(31);
       },
       full},
      {"write after a rewind",
       [&] {
         written();
         units().rewind(31);
         to_full();
         units().write_line(31, "c");
         units().close(31);
       },
       full},
      {"restart with output pending",
       [&] {
         to_full();
         written();
         units().restart(31);
       },
       full},
      {"write after reading some records, on a file that cannot be written again",
       [&] {
         written();
         units().rewind(31);
         std::string s;
         units().read_line(31, s);
         to_folder();
         units().write_line(31, "c");
       },
       "cannot open the file \"f.out\" for writing"},
      {"rewind of a written file that cannot be read back",
       [&] {
         written();
         to_folder();
         units().rewind(31);
       },
       "cannot read the file \"f.out\": Is a directory"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    EXPECT_EQ(std::string(test::input_error_of(c.act).what()), c.message) << c.what;
    EXPECT_FALSE(units().is_open(31)) << c.what;
  }
}

}  // namespace
}  // namespace kavo
