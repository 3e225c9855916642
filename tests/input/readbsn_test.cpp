/*
 * Runs readbsn() on variants of an 86-line basin file and checks the values it leaves in the
 * shared parm state, its warnings on stderr and the errors that end a run. Tests change a copy of
 * the lines in memory with set_line(); read() then writes that copy, cut to a given length, to the
 * scratch directory, opens it on kBsnUnit and calls the reader. Changes must therefore come before
 * read(). Lines up to 72 are required, while the tail after them may be missing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

const std::string kFixture = std::string(KAVO_FIXTURES) + "/bsn_full";

std::vector<std::string> fixture_lines() {
  std::ifstream in(kFixture + "/basin.bsn");
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

using test::s_curve;

// A basin file built from the complete fixture, with single lines replaced and the file cut
// after a given line; read the way the master control file leaves it, on unit 103.
class ReadBsn : public ::testing::Test {
 protected:
  void SetUp() override {
    test::fresh_parm({.mhru = 3, .mpdb = 2});  // the routed pesticide is record 2
    parm.dorm_hr = -1.0f;                      // start value of the reset routines
    parm.idt = 60;  // the file's sub-daily option needs the time step of "file.cio"
    lines_ = fixture_lines();
    // read() indexes lines_ without a bounds check and the tests address lines by fixed number, so
    // a fixture of another length, or one that could not be opened, must stop here before the test
    // body runs.
    ASSERT_EQ(lines_.size(), 86u);
    dir_.copy_from(kFixture);
  }

  void set_line(int n, const std::string& text) { lines_.at(n - 1) = text; }

  void read(int last_line = 86) {
    std::ostringstream s;
    for (int k = 0; k < last_line; ++k) s << lines_[k] << "\n";
    dir_.write("basin.bsn", s.str());
    units().open(kBsnUnit, "basin.bsn");
    readbsn();
  }

  std::vector<std::string> lines_;
  test::ScratchDir dir_;
};

TEST_F(ReadBsn, CompleteFileGoesLineByLineIntoTheBasinValues) {
  read();
  EXPECT_FLOAT_EQ(parm.sftmp, 1.0f);
  EXPECT_FLOAT_EQ(parm.smtmp, 0.5f);
  EXPECT_FLOAT_EQ(parm.smfmx, 4.0f);
  EXPECT_FLOAT_EQ(parm.smfmn, 3.0f);
  EXPECT_FLOAT_EQ(parm.timp, 0.8f);
  EXPECT_FLOAT_EQ(parm.snocovmx, 120.0f);
  EXPECT_FLOAT_EQ(parm.sno50cov, 0.4f);
  EXPECT_EQ(parm.ipet, 2);
  EXPECT_EQ(parm.petfile, "pet.dat      ");
  EXPECT_FLOAT_EQ(parm.evlai, 2.5f);
  EXPECT_FLOAT_EQ(parm.ffcb, 0.7f);
  EXPECT_EQ(parm.ievent, 1);
  EXPECT_EQ(parm.icrk, 1);
  EXPECT_FLOAT_EQ(parm.surlag, 3.5f);
  EXPECT_FLOAT_EQ(parm.spcon, 0.0002f);
  EXPECT_FLOAT_EQ(parm.spexp, 1.3f);
  EXPECT_FLOAT_EQ(parm.rcn, 1.5f);
  EXPECT_FLOAT_EQ(parm.cmn, 0.0004f);
  EXPECT_FLOAT_EQ(parm.phoskd, 170.0f);
  EXPECT_FLOAT_EQ(parm.rsdco, 0.06f);
  EXPECT_FLOAT_EQ(parm.percop, 0.6f);
  EXPECT_EQ(parm.isubwq, 1);
  EXPECT_FLOAT_EQ(parm.bactkdq, 70.0f);
  EXPECT_FLOAT_EQ(parm.wglpf, 0.1f);
  EXPECT_EQ(parm.ised_det, 1);
  EXPECT_EQ(parm.irte, 1);
  EXPECT_FLOAT_EQ(parm.msk_co2, 3.2f);
  EXPECT_FLOAT_EQ(parm.msk_x, 0.25f);
  EXPECT_EQ(parm.ideg, 1);
  EXPECT_EQ(parm.iwq, 1);
  EXPECT_FLOAT_EQ(parm.trnsrch, 0.1f);
  EXPECT_EQ(parm.irtpest, 2);
  EXPECT_EQ(parm.icn, 0);
  EXPECT_FLOAT_EQ(parm.sdnco, 1.05f);
  EXPECT_FLOAT_EQ(parm.bact_swf, 0.2f);
  // optional tail
  EXPECT_FLOAT_EQ(parm.bactmx, 12.0f);
  EXPECT_FLOAT_EQ(parm.bactminp, 0.02f);
  EXPECT_FLOAT_EQ(parm.wdpres, 0.6f);
  EXPECT_FLOAT_EQ(parm.depimp_bsn, 4000.0f);
  EXPECT_FLOAT_EQ(parm.gdrain_bsn, 24.0f);
  EXPECT_FLOAT_EQ(parm.cn_froz, 0.0009f);
  EXPECT_FLOAT_EQ(parm.dorm_hr, 12.5f);
  // basin compensation factors in every HRU
  for (int j = 1; j <= 3; ++j) {
    EXPECT_FLOAT_EQ(parm.esco(j), 0.9f);
    EXPECT_FLOAT_EQ(parm.epco(j), 0.8f);
  }
  // derived values
  EXPECT_FLOAT_EQ(parm.ubw, 10.0f);
  // Each of these three is 1 - exp(-x) for its own parameter x; ubw = 10 gives about 0.99995.
  EXPECT_FLOAT_EQ(parm.uobw, 1.0f - std::exp(-10.0f));
  EXPECT_FLOAT_EQ(parm.uobn, 1.0f - std::exp(-15.0f));
  EXPECT_FLOAT_EQ(parm.uobp, 1.0f - std::exp(-12.0f));
  EXPECT_FLOAT_EQ(parm.nactfr, 0.02f);
  EXPECT_FLOAT_EQ(parm.wpq20, 0.5f - 0.1f);
  EXPECT_FLOAT_EQ(parm.wlpq20, 0.6f - 0.2f);
  EXPECT_FLOAT_EQ(parm.wps20, 0.3f - 0.05f);
  EXPECT_FLOAT_EQ(parm.wlps20, 0.4f - 0.15f);
  EXPECT_FLOAT_EQ(parm.wp20p_plt, 0.25f - 0.05f);
  EXPECT_FLOAT_EQ(parm.wp20lp_plt, 0.35f - 0.1f);
  // snocov1 and snocov2 are fitted coefficients, so the curve they define is tested instead of
  // their values: it must give 0.5 at sno50cov (0.4) and 0.95 at 0.95.
  EXPECT_NEAR(s_curve(0.4f, parm.snocov1, parm.snocov2), 0.5f, 1e-5f);
  EXPECT_NEAR(s_curve(0.95f, parm.snocov1, parm.snocov2), 0.95f, 1e-5f);
  // the basin file is closed, the water-quality file named in mixed case is open in lower case
  EXPECT_FALSE(units().is_open(kBsnUnit));
  EXPECT_TRUE(units().is_open(kWwqUnit));
  // the fixture's light averaging option 1 is not an option: warned, taken as 2
  testing::internal::CaptureStderr();
  // Reads from the unit readbsn() left open, so it has to follow read(). Capture starts only after
  // read(), which limits the comparison to this call's output.
  readwwq();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kavo: warning: basin.wwq: line 2: the light averaging option LAO 1 is not 2: taken "
            "as 2, the only option\n");
  EXPECT_FLOAT_EQ(parm.ai0, 40.0f);
}

TEST_F(ReadBsn, FileEndingAfterLine72TakesTheTailDefaults) {
  read(72);
  EXPECT_FLOAT_EQ(parm.bactmx, 10.0f);
  EXPECT_FLOAT_EQ(parm.bactminlp, 0.0f);
  EXPECT_FLOAT_EQ(parm.bactminp, 0.0f);
  EXPECT_FLOAT_EQ(parm.wdlprch, 0.0f);
  EXPECT_FLOAT_EQ(parm.wdprch, 0.0f);
  EXPECT_FLOAT_EQ(parm.wdlpres, 0.0f);
  EXPECT_FLOAT_EQ(parm.wdpres, 0.0f);
  EXPECT_FLOAT_EQ(parm.tb_adj, 0.0f);
  EXPECT_FLOAT_EQ(parm.depimp_bsn, 6000.0f);
  EXPECT_FLOAT_EQ(parm.ddrain_bsn, 0.0f);
  EXPECT_FLOAT_EQ(parm.tdrain_bsn, 0.0f);
  EXPECT_FLOAT_EQ(parm.gdrain_bsn, 0.0f);
  EXPECT_FLOAT_EQ(parm.cn_froz, 0.000862f);
  // Same as the start value from SetUp(): without the tail the field stays at -1 and is not
  // zeroed.
  EXPECT_FLOAT_EQ(parm.dorm_hr, -1.0f);
  EXPECT_FLOAT_EQ(parm.bact_swf, 0.2f);
  EXPECT_FALSE(units().is_open(kBsnUnit));
}

TEST_F(ReadBsn, FileEndingAfterLine80KeepsTheTailReadSoFar) {
  read(80);
  EXPECT_FLOAT_EQ(parm.bactmx, 12.0f);
  EXPECT_FLOAT_EQ(parm.bactminlp, 0.01f);
  EXPECT_FLOAT_EQ(parm.wdpres, 0.6f);
  EXPECT_FLOAT_EQ(parm.tb_adj, 1.5f);
  EXPECT_FLOAT_EQ(parm.depimp_bsn, 6000.0f);
  EXPECT_FLOAT_EQ(parm.ddrain_bsn, 0.0f);
  EXPECT_FLOAT_EQ(parm.cn_froz, 0.000862f);
  EXPECT_FLOAT_EQ(parm.dorm_hr, -1.0f);
}

TEST_F(ReadBsn, DefaultsAndClampsOfValuesAtOrBelowTheirLimits) {
  set_line(4, "    -2.0   | SFTMP");
  set_line(6, "    -1.0   | SMFMX");
  set_line(10, "     0.0   | SNO50COV");
  set_line(13, "     0.0   | ESCO");
  // Tiny values count as not given: 0.0000005 becomes 0.15 here, and 6000 for DEPIMP_BSN below.
  // The next test keeps 0.00001, so the limit for BACT_SWF lies between the two.
  set_line(72, "  0.0000005 | BACT_SWF");
  set_line(74, "    -0.5   | BACTMINLP");
  set_line(81, "  0.0000005 | DEPIMP_BSN");
  set_line(85, "    -1.0   | CN_FROZ");
  testing::internal::CaptureStderr();
  read();
  // 0 asks for a default without a word; a negative value taking one cannot be meant (a
  // negative snow-fall temperature is a temperature, kept as read)
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kavo: warning: basin.bsn: line 6: the melt factor on 21 June SMFMX -1 is negative: "
            "taken as 4.5\n"
            "kavo: warning: basin.bsn: line 74: the minimum daily loss BACTMINLP -0.5 is "
            "negative: taken as 0\n"
            "kavo: warning: basin.bsn: line 85: the frozen-soil retention parameter CN_FROZ -1 is "
            "negative: taken as 0.000862\n");
  EXPECT_FLOAT_EQ(parm.sftmp, -2.0f);
  EXPECT_FLOAT_EQ(parm.smfmx, 4.5f);
  EXPECT_FLOAT_EQ(parm.sno50cov, 0.5f);
  // The curve must be fitted to the replaced value 0.5, not to the 0 in the file.
  EXPECT_NEAR(s_curve(0.5f, parm.snocov1, parm.snocov2), 0.5f, 1e-5f);
  EXPECT_NEAR(s_curve(0.95f, parm.snocov1, parm.snocov2), 0.95f, 1e-5f);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(parm.esco(j), 0.0f);
  EXPECT_FLOAT_EQ(parm.bact_swf, 0.15f);
  EXPECT_FLOAT_EQ(parm.bactminlp, 0.0f);
  EXPECT_FLOAT_EQ(parm.depimp_bsn, 6000.0f);
  EXPECT_FLOAT_EQ(parm.cn_froz, 0.000862f);
}

TEST_F(ReadBsn, SmallPositiveManureBacteriaFractionStays) {
  set_line(72, "  0.00001 | BACT_SWF");
  read();
  EXPECT_FLOAT_EQ(parm.bact_swf, 0.00001f);
}

// Each case: the line changed, its text, and the line the error names.
struct BadBasin {
  const char* what;
  int line;
  const char* text;
  int last_line;  // the file is cut after this line
  int error_line;
};
// Names the case in test listings.
void PrintTo(const BadBasin& c, std::ostream* os) {
  *os << c.what;
}

class ReadBsnErrors : public ReadBsn, public ::testing::WithParamInterface<BadBasin> {};

TEST_P(ReadBsnErrors, EndsTheRunNamingFileAndLine) {
  const BadBasin& c = GetParam();
  if (c.text[0] != '\0') set_line(c.line, c.text);
  try {
    read(c.last_line);
    FAIL() << c.what << ": no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), "basin.bsn") << c.what;
    EXPECT_EQ(e.line(), c.error_line) << c.what << ": " << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadBsnErrors,
    ::testing::Values(
        BadBasin{"letters for a real", 20, "   abc   | SURLAG", 86, 20},
        BadBasin{"letters for a switch", 18, "  hourly | IEVENT", 86, 18},
        BadBasin{"letters in the fixed ised_det field", 56, "  x1", 86, 56},
        BadBasin{"letters in the optional tail", 81, "  deep  | DEPIMP", 86, 81},
        BadBasin{"half-cover point at the 95 % point", 10, "  0.95 | SNO50COV", 86, 10},
        BadBasin{"half-cover point beyond the 95 % point", 10, "  1.2 | SNO50COV", 86, 10},
        BadBasin{"time-step code above the four set-ups", 18, "  4 | IEVENT", 86, 18},
        BadBasin{"negative time-step code", 18, "  -1 | IEVENT", 86, 18}));

TEST_F(ReadBsn, FileEndingBeforeTheTailEndsTheRun) {
  EXPECT_THROW(read(71), InputError);
  // A read ended by an exception may leave its unit open; closing all units lets the second read()
  // start like the first.
  units().close_all();
  EXPECT_THROW(read(40), InputError);
}

}  // namespace
}  // namespace kavo
