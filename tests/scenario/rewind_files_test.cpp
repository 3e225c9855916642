// Re-positioning of the measured-data files by the rewind: every measured-weather, record and
// daily reservoir-outflow file stands again just behind its headings, files of blank names,
// other outflow methods and other commands are left alone, and a file without its headings
// ends the run naming it.
#include <gtest/gtest.h>

#include <string>

#include "common/error.h"
#include "common/text.h"
#include "common/units.h"
#include "helpers/units.h"
#include "scenario/scenario.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// A file of `headings` heading lines followed by three data lines "<tag> day 1" .. "day 3".
std::string file_text(const std::string& tag, int headings) {
  std::string t;
  for (int h = 1; h <= headings; ++h) t += tag + " heading " + std::to_string(h) + "\n";
  for (int d = 1; d <= 3; ++d) t += tag + " day " + std::to_string(d) + "\n";
  return t;
}

// The next record of a unit.
std::string next_line(int unit) {
  std::string line;
  EXPECT_TRUE(units().read_line(unit, line)) << file_of(unit);
  return line;
}

class RewindFiles : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhyd = 6;
    c.mrg = 3;
    c.mres = 2;
    c.mrecd = 2;
    c.mrech = 2;
    test::fresh_parm(c);
  }

  // Opens a file of `headings` headings on `unit` as its opener does, then reads on into the
  // data as a run does.
  void open_and_read(int unit, const std::string& name, int headings, int read_ahead) {
    dir_.write(name, file_text(name, headings));
    units().open(unit, name, FileMode::read);
    for (int k = 0; k < headings + read_ahead; ++k) next_line(unit);
  }

  test::ScratchDir dir_;
};

TEST_F(RewindFiles, EveryFileBackBehindItsHeadings) {
  // -- precipitation files 1 and 3 (file 2 has no name), temperature file 1, the four
  //    single-gauge files
  parm.nrgage = 3;
  parm.rfile(1) = fixed_width("p1.pcp", 13);
  parm.rfile(3) = fixed_width("p3.pcp", 13);
  open_and_read(pcp_unit(1), "p1.pcp", 4, 2);
  open_and_read(pcp_unit(3), "p3.pcp", 4, 3);
  open_and_read(pcp_unit(2), "stray.txt", 0, 1);  // a unit the blank name leaves alone
  parm.ntgage = 1;
  parm.tfile(1) = fixed_width("t1.tmp", 13);
  open_and_read(tmp_unit(1), "t1.tmp", 4, 1);
  parm.slrfile = fixed_width("s.slr", 13);
  parm.rhfile = fixed_width("h.hmd", 13);
  parm.wndfile = fixed_width("w.wnd", 13);
  parm.petfile = fixed_width("e.pet", 13);
  open_and_read(kSlrUnit, "s.slr", 1, 2);
  open_and_read(kHmdUnit, "h.hmd", 1, 2);
  open_and_read(kWndUnit, "w.wnd", 1, 2);
  open_and_read(kPetUnit, "e.pet", 1, 2);

  // -- record commands: daily file 4, hourly file 2, the end code, then a daily file 5 past
  //    it and an hourly file 7 in the last entry
  const int32_t codes[] = {10, 6, 0, 10, 1, 6};
  const int32_t files[] = {4, 2, 0, 5, 1, 7};
  for (int32_t k = 1; k <= 6; ++k) {
    parm.icodes(k) = codes[k - 1];
    parm.inum1s(k) = files[k - 1];
    parm.ihouts(k) = 10 + k;
    parm.inum2s(k) = 20 + k;
    parm.inum3s(k) = 30 + k;
    parm.inum4s(k) = 40 + k;
    parm.rnum1s(k) = 0.5f * k;
  }
  open_and_read(recday_unit(4), "rec4.dat", 6, 2);
  open_and_read(rechour_unit(2), "rec2.dat", 6, 1);
  open_and_read(recday_unit(5), "rec5.dat", 6, 3);
  open_and_read(rechour_unit(7), "rec7.dat", 6, 1);
  open_and_read(recday_unit(1), "sub1.dat", 0, 1);  // a subbasin command's number, no record

  // -- reservoir 1 with measured daily outflow, reservoir 2 with monthly outflow
  parm.nres = 2;
  parm.iresco(1) = 3;
  parm.iresco(2) = 1;
  open_and_read(resout_unit(1), "res1.day", 1, 3);
  open_and_read(resout_unit(2), "res2.day", 1, 1);

  // -- every reader has made its first read
  parm.ifirstpcp.fill(0);
  parm.ifirstt.fill(0);
  parm.ifirsthr.fill(0);
  parm.ifirstr.fill(0);
  parm.ifirsth = parm.ifirstpet = parm.ifirsts = parm.ifirstw = 0;

  rewind_init();

  // -- the next read of each re-positioned file is its first data line
  const struct {
    int unit;
    const char* first;
  } rewound[] = {{pcp_unit(1), "p1.pcp day 1"},       {pcp_unit(3), "p3.pcp day 1"},
                 {tmp_unit(1), "t1.tmp day 1"},       {kSlrUnit, "s.slr day 1"},
                 {kHmdUnit, "h.hmd day 1"},           {kWndUnit, "w.wnd day 1"},
                 {kPetUnit, "e.pet day 1"},           {recday_unit(4), "rec4.dat day 1"},
                 {rechour_unit(2), "rec2.dat day 1"}, {recday_unit(5), "rec5.dat day 1"},
                 {rechour_unit(7), "rec7.dat day 1"}, {resout_unit(1), "res1.day day 1"}};
  for (const auto& f : rewound) EXPECT_EQ(next_line(f.unit), f.first) << file_of(f.unit);
  // -- the others stand where the run left them
  EXPECT_EQ(next_line(pcp_unit(2)), "stray.txt day 2");
  EXPECT_EQ(next_line(recday_unit(1)), "sub1.dat day 2");
  EXPECT_EQ(next_line(resout_unit(2)), "res2.day day 2");

  // -- first-read flags set, gauge elevations not read again (the file stands past them)
  for (int32_t k = 1; k <= parm.ifirstpcp.extent(); ++k) EXPECT_EQ(parm.ifirstpcp(k), 1);
  for (int32_t k = 1; k <= parm.ifirstt.extent(); ++k) EXPECT_EQ(parm.ifirstt(k), 1);
  for (int32_t k = 1; k <= 2; ++k) {
    EXPECT_EQ(parm.ifirsthr(k), 1);
    EXPECT_EQ(parm.ifirstr(k), 1);
  }
  EXPECT_EQ(parm.ifirsth + parm.ifirstpet + parm.ifirsts + parm.ifirstw, 4);

  // -- the walk leaves the last entry's fields as the current command
  EXPECT_EQ(parm.icode, 6);
  EXPECT_EQ(parm.inum1, 7);
  EXPECT_EQ(parm.ihout, 16);
  EXPECT_EQ(parm.inum2, 26);
  EXPECT_EQ(parm.inum3, 36);
  EXPECT_EQ(parm.inum4, 46);
  EXPECT_EQ(parm.rnum1, 3.0f);
}

// A record file that no longer holds its six heading lines ends the run naming the file.
TEST_F(RewindFiles, RecordFileWithoutItsHeadingsEndsTheRun) {
  parm.icodes(1) = 10;
  parm.inum1s(1) = 3;
  dir_.write("short.dat", "only\nthree\nlines\n");
  units().open(recday_unit(3), "short.dat", FileMode::read);
  const InputError e = test::input_error_of([] { rewind_init(); });
  EXPECT_NE(std::string(e.what()).find("short.dat"), std::string::npos) << e.what();
}

}  // namespace
}  // namespace kavo
