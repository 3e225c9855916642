/*
 * Runs the database readers on small files and checks the tables they fill in the shared `parm`,
 * or the error they raise. The fixture sizes those tables and copies the sample files to a scratch
 * directory; a test then opens a file on its unit, with its own text if it gives one, and calls
 * the matching reader. Settings that a reader consults, such as `rsdco` and `irtpest`, have to be
 * set between the fixture's setup and the call. Expected values cover both the fields as read and
 * the coefficients derived from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// KAVO_FIXTURES has to be a string literal that the build defines.
const std::string kFixture = std::string(KAVO_FIXTURES) + "/db_small";

using test::s_curve;

// The five databases are read from the units on which the master control file opened them:
// 104 plant, 105 tillage, 106 pesticide, 107 fertiliser, 108 urban.
class Databases : public ::testing::Test {
 protected:
  // These sizes are also the highest record numbers the tables take, so the cases of rejected
  // numbers below depend on them: a plant 4 or a tillage 5 is out of range. Raising a size here
  // can turn such a case into a valid record.
  void SetUp() override {
    test::fresh_parm({.mcrdb = 3, .mfdb = 3, .mpdb = 3, .mtil = 4, .mudb = 3});
    dir_.copy_from(kFixture);
  }
  // Replaces a database file by the given text and opens it on its unit.
  void open(int unit, const std::string& name, const std::string& text = "") {
    // Empty text means the copied sample file is used, so this helper cannot make an empty
    // database.
    if (!text.empty()) dir_.write(name, text);
    units().open(unit, name);
  }
  test::ScratchDir dir_;
};

// A five-line plant record; the nitrogen fractions, leaf points and CO2 points may be given.
std::string plant(int n, const std::string& code, const std::string& line2,
                  const std::string& line3, const std::string& line4,
                  const std::string& line5 = "   0.000   0.000   0.000   0.650") {
  return std::to_string(n) + " " + code + " 4\n" + line2 + "\n" + line3 + "\n" + line4 + "\n" +
         line5 + "\n";
}
// The growth rate comes first, the largest leaf area third, and values four to seven are the leaf
// points (0.15, 0.05) and (0.50, 0.95).
const std::string kLine2 = "30.0 0.5 6.0 0.15 0.05 0.50 0.95 0.70 2.5 2.0";
// Values five to seven are the nitrogen fractions at the three growth stages.
const std::string kLine3 = "25.0 8.0 0.014 0.0016 0.06 0.02 0.01 0.006 0.002 0.001";
// Values four and five are the conductance point, 0.75 at a deficit of 4 kPa; seven and eight are
// the CO2 point, a growth rate of 45 at 660 ppm.
const std::string kLine4 = "0.3 0.2 0.007 4.0 0.75 8.5 660.0 45.0 0.05 0.0";

TEST_F(Databases, PlantRecordsOutOfOrderWithTheirDerivedCurves) {
  // Set before the read because a plant without a decay rate of its own takes this one: record 3
  // ends with 0.06 while record 1 keeps its 0.05.
  parm.rsdco = 0.06f;
  open(kPlantUnit, "plant.dat");
  readcrop();
  EXPECT_FALSE(units().is_open(kPlantUnit));

  // record 1, the second in the file: a growing crop
  EXPECT_EQ(parm.cpnm(1), "CORN");
  EXPECT_EQ(parm.idc(1), 4);
  EXPECT_FLOAT_EQ(parm.bio_e(1), 30.0f);
  EXPECT_FLOAT_EQ(parm.blai(1), 6.0f);
  EXPECT_FLOAT_EQ(parm.rdmx(1), 2.0f);
  EXPECT_FLOAT_EQ(parm.cnyld(1), 0.014f);
  EXPECT_FLOAT_EQ(parm.rsdco_pl(1), 0.05f);
  EXPECT_FLOAT_EQ(parm.ext_coef(1), 0.65f);
  EXPECT_FLOAT_EQ(parm.air_str(1), 0.85f);
  // leaf-area curve through (0.15, 0.05) and (0.50, 0.95)
  EXPECT_NEAR(s_curve(0.15f, parm.leaf1(1), parm.leaf2(1)), 0.05f, 1e-5f);
  // The fitted curve is checked by evaluating it at both points, so the test does not depend on
  // the coefficients' own figures.
  EXPECT_NEAR(s_curve(0.50f, parm.leaf1(1), parm.leaf2(1)), 0.95f, 1e-5f);
  // CO2 at 330 ppm stands for 660: curve through (330, 0.30) and (660, 0.45)
  EXPECT_NEAR(s_curve(330.0f, parm.wac21(1), parm.wac22(1)), 0.30f, 1e-5f);
  EXPECT_NEAR(s_curve(660.0f, parm.wac21(1), parm.wac22(1)), 0.45f, 1e-5f);
  EXPECT_FLOAT_EQ(parm.cvm(1), std::log(0.2f));
  // Conductance drops by 0.25 between 1 and 4 kPa, which is 0.0833 for each kPa.
  EXPECT_FLOAT_EQ(parm.vpd2(1), (1.0f - 0.75f) / (4.0f - 1.0f));
  // N fractions (0.05, 0.05, 0.01) become (0.05, 0.0499, 0.01)
  EXPECT_FLOAT_EQ(parm.pltnfr(1, 1), 0.05f);
  // The small step down is needed: with two equal fractions the first point of the nitrogen curve
  // would be 1 - 1 = 0, which the S-curve cannot pass through.
  EXPECT_NEAR(parm.pltnfr(2, 1), 0.0499f, 1e-7f);
  EXPECT_FLOAT_EQ(parm.pltnfr(3, 1), 0.01f);
  // P fractions (0.05, 0.02, 0.02) become (0.05, 0.02, 0.015)
  EXPECT_FLOAT_EQ(parm.pltpfr(2, 1), 0.02f);
  // The last two were equal as well; 0.015 is 0.75 x 0.02.
  EXPECT_FLOAT_EQ(parm.pltpfr(3, 1), 0.015f);
  // the N curve: b1 = 1 - (Fh - Fm)/(Fe - Fm) at half of the season
  const float b1 = 1.0f - (0.0499f - 0.01f) / (0.05f - 0.01f);
  // The points come to b1 = 1 - 0.0399 / 0.04 = 0.0025 and b2 = 0.99975. The second stays just
  // under 1 because x / (x + exp(...)) does not reach 1 for a finite exponent.
  const float b2 = 1.0f - 0.00001f / (0.05f - 0.01f);
  EXPECT_NEAR(s_curve(0.5f, parm.bio_n1(1), parm.bio_n2(1)), b1, 1e-4f);
  EXPECT_NEAR(s_curve(1.0f, parm.bio_n1(1), parm.bio_n2(1)), b2, 1e-4f);

  // record 3, the first in the file: a tree with implied decimals on its last line
  EXPECT_EQ(parm.cpnm(3), "FRSD");
  EXPECT_EQ(parm.idc(3), 7);
  EXPECT_FLOAT_EQ(parm.bio_leaf(3), 0.3f);
  EXPECT_EQ(parm.mat_yrs(3), 10);              // 10.9 truncated
  // Three implied decimals make the field 0.500, and the change from tonnes to kilograms gives
  // 500; reading it as a whole 500 t would give 500000.
  EXPECT_FLOAT_EQ(parm.bmx_trees(3), 500.0f);  // "     500" is 0.5 t/ha
  EXPECT_FLOAT_EQ(parm.ext_coef(3), 0.65f);    // 0 read
  EXPECT_FLOAT_EQ(parm.rsdco_pl(3), 0.06f);    // the basin value
  EXPECT_FLOAT_EQ(parm.cvm(3), std::log(0.001f));
  EXPECT_FLOAT_EQ(parm.alai_min(3), 0.75f);

  // record 2: open water keeps no derived coefficients
  EXPECT_EQ(parm.cpnm(2), "WATR");
  // Zero is what the fresh tables hold, so these checks show that the curve fits were passed over
  // for water.
  EXPECT_EQ(parm.leaf1(2), 0.0f);
  EXPECT_EQ(parm.wac21(2), 0.0f);
  EXPECT_EQ(parm.cvm(2), 0.0f);
  EXPECT_EQ(parm.bio_n1(2), 0.0f);
  EXPECT_EQ(parm.vpd2(2), 0.0f);
}

TEST_F(Databases, PlantRecordRulesOfTheReader) {
  // record 2 twice: the later, open water with a growth rate, replaces the crop whole; record
  // 0 ends the database before record 3
  open(kPlantUnit, "plant.dat",
       plant(2, "CORN", kLine2, kLine3, kLine4) +
           plant(2, "WATR", "25.0 0 12.0 0 0 0 0 0 0 0", "0 0 0 0 0.05 0.05 0.01 0 0 0",
                 "0 1.5 0 0 0 0 660 0 0 0", "   0.000   0.000   0.000   0.000") +
           plant(0, "NONE", kLine2, kLine3, kLine4) + plant(3, "SOYB", kLine2, kLine3, kLine4));
  readcrop();
  EXPECT_EQ(parm.cpnm(2), "WATR");
  EXPECT_FLOAT_EQ(parm.bio_e(2), 25.0f);
  EXPECT_FLOAT_EQ(parm.blai(2), 10.0f);  // clamped
  // The first record 2 was a crop with fitted curves, so zeros here mean that the later record
  // clears the derived values and does not merely skip them.
  EXPECT_EQ(parm.leaf1(2), 0.0f);
  EXPECT_EQ(parm.wac21(2), 0.0f);
  EXPECT_EQ(parm.cvm(2), 0.0f);
  EXPECT_EQ(parm.bio_n1(2), 0.0f);
  EXPECT_EQ(parm.vpd2(2), 0.0f);
  // The first two fractions are equal, yet the middle one stays 0.05; a growing crop would get
  // 0.0499.
  EXPECT_FLOAT_EQ(parm.pltnfr(2, 2), 0.05f);  // fractions as read
  // Four blanks are the name of a slot that no record has filled.
  EXPECT_EQ(parm.cpnm(3), "    ");
  EXPECT_EQ(parm.bio_e(3), 0.0f);
}

// The CO2 curve runs through the radiation-use efficiencies divided by 100: at 11.3
// (kg/ha)/(MJ/m2) a multiplication by 0.01 lands on a neighbouring float and shifts both
// coefficients.
TEST_F(Databases, PlantCo2CurveThroughTheEfficienciesOverOneHundred) {
  open(kPlantUnit, "plant.dat",
       plant(1, "GRAS", "11.3 0.5 6.0 0.15 0.05 0.50 0.95 0.70 2.5 2.0", kLine3, kLine4));
  readcrop();
  float c1 = 0.0f, c2 = 0.0f;
  // The comparison is exact, so both efficiencies have to be divided here just as the reader does
  // it; the arguments are the two curve values first, then the two CO2 levels.
  ascrv(11.3f / 100.0f, 45.0f / 100.0f, 330.0f, 660.0f, c1, c2);
  EXPECT_EQ(parm.wac21(1), c1);
  EXPECT_EQ(parm.wac22(1), c2);
}

TEST_F(Databases, PlantRecordCutByTheEndOfTheFileIsDropped) {
  // Record 3 has two of its five lines. Its growth rate of 30 stands in the second one, but the
  // table keeps 0 because an incomplete record is not stored.
  open(kPlantUnit, "plant.dat",
       plant(1, "CORN", kLine2, kLine3, kLine4) + "3 SOYB 4\n" + kLine2 + "\n");
  readcrop();
  EXPECT_EQ(parm.cpnm(1), "CORN");
  EXPECT_EQ(parm.cpnm(3), "    ");
  EXPECT_EQ(parm.bio_e(3), 0.0f);
}

struct BadPlant {
  const char* what;
  std::string record;
  int line;           // line of the record number
  const char* names;  // text the message must hold
};
// Names the case in test listings.
void PrintTo(const BadPlant& c, std::ostream* os) {
  *os << c.what;
}

// Takes the tables and scratch directory from the fixture and adds the case as a parameter.
class PlantErrors : public Databases, public ::testing::WithParamInterface<BadPlant> {};

TEST_P(PlantErrors, RecordIsRejectedNamingFileRecordAndValue) {
  const BadPlant& c = GetParam();
  // The good record in front shows that lines are counted through the whole file and not within a
  // record.
  open(kPlantUnit, "plant.dat", plant(1, "CORN", kLine2, kLine3, kLine4) + c.record);
  try {
    readcrop();
    FAIL() << c.what << ": no error";
  } catch (const InputError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("plant.dat"), std::string::npos) << m;
    EXPECT_NE(m.find("line " + std::to_string(c.line)), std::string::npos) << m;
    // Only a part of the message is compared, so its wording may change as long as the file, the
    // line and this text remain in it.
    EXPECT_NE(m.find(c.names), std::string::npos) << c.what << ": " << m;
  }
}

// Most of these values leave a derived curve without a solution. A leaf or CO2 point at 0 needs
// the logarithm of a division by zero, two points at the same fraction leave no distance for the
// slope, nitrogen fractions of 0 make Fe - Fm zero, and a deficit of 1 kPa makes the divisor 1 -
// 1. The last two cases fail earlier, on the record number and on the reading of a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlantErrors,
    ::testing::Values(
        BadPlant{"leaf fraction 0 at the first point",
                 plant(2, "SOYB", "30 0.5 6 0.15 0.0 0.5 0.95 0.7 2.5 2", kLine3, kLine4), 6,
                 "L1 0"},
        BadPlant{"two leaf points at the same heat-unit fraction",
                 plant(2, "SOYB", "30 0.5 6 0.5 0.05 0.5 0.95 0.7 2.5 2", kLine3, kLine4), 6,
                 "H2 0.5"},
        BadPlant{"no growth rate at elevated CO2",
                 plant(2, "SOYB", kLine2, kLine3, "0.3 0.2 0.007 4 0.75 8.5 660 0 0.05 0"), 6,
                 "660 ppm, 0"},
        BadPlant{"all nitrogen fractions 0",
                 plant(2, "SOYB", kLine2, "25 8 0.01 0.001 0 0 0 0.006 0.002 0.001", kLine4), 6,
                 "nitrogen fractions 0, 0, 0"},
        BadPlant{"conductance point at a deficit of 1 kPa",
                 plant(2, "SOYB", kLine2, kLine3, "0.3 0.2 0.007 1.0 0.75 8.5 660 45 0.05 0"), 6,
                 "deficit 1 kPa"},
        BadPlant{"record number beyond the table", plant(4, "SOYB", kLine2, kLine3, kLine4), 6,
                 "\"4\""},
        BadPlant{"letters for a number", "2 SOYB 4\n30 0.5 six\n", 7, "six"}));

TEST_F(Databases, TillageRecordsOutOfOrder) {
  open(kTillUnit, "till.dat");
  readtill();
  EXPECT_FALSE(units().is_open(kTillUnit));
  // Names keep the blanks that fill their eight columns, so a comparison with a bare "chisel"
  // would fail.
  EXPECT_EQ(parm.tillnm(4), "chisel  ");
  EXPECT_FLOAT_EQ(parm.effmix(4), 0.3f);
  EXPECT_FLOAT_EQ(parm.deptil(4), 150.0f);
  EXPECT_EQ(parm.tillnm(1), "zerotill");
  EXPECT_FLOAT_EQ(parm.deptil(1), 25.0f);
  EXPECT_FLOAT_EQ(parm.deptil(2), 100.0f);
  EXPECT_EQ(parm.deptil(3), 0.0f);  // skipped number
}

TEST_F(Databases, BlankLineEndsADatabaseAndARepeatKeepsTheLaterRecord) {
  open(kTillUnit, "till.dat",
       "   2    fldcult            0.300         100.000\n"
       "   2    offset             0.600         150.000\n"
       "\n"
       "   3    moldbrd            0.950         150.000\n");
  readtill();
  EXPECT_EQ(parm.tillnm(2), "offset  ");
  // The second record 2 replaces the 0.3 of the first. Record 3 is well formed but stands after
  // the blank line, so its depth stays 0.
  EXPECT_FLOAT_EQ(parm.effmix(2), 0.6f);
  EXPECT_EQ(parm.deptil(3), 0.0f);
}

TEST_F(Databases, PesticidesWithDecayAndTheRoutedSolubility) {
  // Names the pesticide whose solubility goes to `pest_sol`; it must be set before the read, since
  // the reader fills that value.
  parm.irtpest = 2;
  open(kPestUnit, "pest.dat");
  readpest();
  EXPECT_FALSE(units().is_open(kPestUnit));
  EXPECT_EQ(parm.pname(2), "Atrazine         ");
  EXPECT_FLOAT_EQ(parm.skoc(2), 100.0f);
  EXPECT_FLOAT_EQ(parm.pst_wof(2), 0.45f);
  EXPECT_FLOAT_EQ(parm.hlife_s(2), 60.0f);
  // The share left after one day: 0.693 is ln 2, so a half-life of 5 days gives 0.871 and one of
  // 60 days 0.989.
  EXPECT_FLOAT_EQ(parm.decay_f(2), std::exp(-0.693f / 5.0f));
  EXPECT_FLOAT_EQ(parm.decay_s(2), std::exp(-0.693f / 60.0f));
  EXPECT_FLOAT_EQ(parm.pest_sol, 33000.0f);
  // half-lives of 0: everything decays within a day
  EXPECT_EQ(parm.decay_f(1), 0.0f);
  // A half-life of 0 cannot go through the formula, which would divide by it.
  EXPECT_EQ(parm.decay_s(1), 0.0f);
  // record 3 without decimal points: implied decimals of each field
  EXPECT_FLOAT_EQ(parm.skoc(3), 100.0f);
  EXPECT_FLOAT_EQ(parm.pst_wof(3), 0.45f);
  EXPECT_FLOAT_EQ(parm.hlife_f(3), 50.0f);
  EXPECT_FLOAT_EQ(parm.hlife_s(3), 10.0f);
  // With a half-life of 10 days, exp(-0.0693) = 0.933.
  EXPECT_NEAR(parm.decay_s(3), 0.933f, 0.001f);
  EXPECT_FLOAT_EQ(parm.ap_ef(3), 0.75f);
  EXPECT_FLOAT_EQ(parm.pst_wsol(3), 33.0f);
}

TEST_F(Databases, FertiliserFieldsAndTheirImpliedDecimals) {
  open(kFertUnit, "fert.dat");
  readfert();
  EXPECT_FALSE(units().is_open(kFertUnit));
  EXPECT_EQ(parm.fertnm(1), "DairyFr ");
  EXPECT_FLOAT_EQ(parm.fminn(1), 0.007f);
  EXPECT_FLOAT_EQ(parm.forgn(1), 0.031f);
  EXPECT_FLOAT_EQ(parm.fnh3n(1), 0.99f);
  EXPECT_FLOAT_EQ(parm.bactpdb(1), 10.0f);
  EXPECT_FLOAT_EQ(parm.bactlpdb(1), 1000.0f);
  EXPECT_FLOAT_EQ(parm.bactkddb(1), 0.5f);
  // record 2 without points: columns 54-61 "    1000" read 1.000, 62-72 "       1000" 1000
  EXPECT_FLOAT_EQ(parm.fminn(2), 0.7f);
  EXPECT_FLOAT_EQ(parm.forgn(2), 0.1f);
  EXPECT_FLOAT_EQ(parm.bactpdb(2), 1.0f);
  EXPECT_FLOAT_EQ(parm.bactlpdb(2), 1000.0f);
  EXPECT_FLOAT_EQ(parm.bactkddb(2), 5.0f);
  // record 3 ends before its bacteria fields
  EXPECT_FLOAT_EQ(parm.fminn(3), 1.0f);
  // Fields past the end of a short line read as 0 and are no error.
  EXPECT_EQ(parm.bactpdb(3), 0.0f);
  EXPECT_EQ(parm.bactlpdb(3), 0.0f);
  EXPECT_EQ(parm.bactkddb(3), 0.0f);
}

TEST_F(Databases, UrbanTypesWithTheirDefaults) {
  open(kUrbanUnit, "urban.dat");
  // Capturing has to start before the read, or the warning would go to the console and the
  // comparison would find nothing.
  testing::internal::CaptureStderr();
  readurban();
  // 0 asks for a default without a word; a fraction above 1 cannot be meant
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kavo: warning: urban.dat: line 3: the directly connected impervious fraction FCIMP "
            "1.2 is above 1: taken as 0.99\n");
  EXPECT_FALSE(units().is_open(kUrbanUnit));
  EXPECT_EQ(parm.urbname(2), "URMD");
  EXPECT_FLOAT_EQ(parm.fimp(2), 0.38f);
  EXPECT_FLOAT_EQ(parm.fcimp(2), 0.30f);
  EXPECT_FLOAT_EQ(parm.curbden(2), 0.24f);
  EXPECT_FLOAT_EQ(parm.dirtmx(2), 225.0f);
  EXPECT_FLOAT_EQ(parm.tno3conc(2), 7.2f);
  EXPECT_FLOAT_EQ(parm.urbcn2(2), 98.0f);
  // defaults: fractions 0 and 1.2, no build-up values, curve number 0
  EXPECT_FLOAT_EQ(parm.fimp(1), 0.05f);
  // The 1.2 is brought down to 0.99, while the 0 in the field before it becomes 0.05.
  EXPECT_FLOAT_EQ(parm.fcimp(1), 0.99f);
  EXPECT_FLOAT_EQ(parm.dirtmx(1), 1000.0f);
  EXPECT_FLOAT_EQ(parm.thalf(1), 1.0f);
  EXPECT_FLOAT_EQ(parm.urbcn2(1), 98.0f);
  // implied decimals; the curve number has one
  EXPECT_FLOAT_EQ(parm.fimp(3), 0.67f);
  EXPECT_FLOAT_EQ(parm.dirtmx(3), 225.0f);
  EXPECT_FLOAT_EQ(parm.thalf(3), 0.75f);
  EXPECT_FLOAT_EQ(parm.tnconc(3), 550.0f);
  EXPECT_FLOAT_EQ(parm.urbcn2(3), 92.5f);
}

TEST_F(Databases, UrbanTypeCutAfterItsFirstLineIsDropped) {
  // A type takes two lines. Type 3 has only its first, so neither its name nor the 0.670 read from
  // it reaches the table.
  open(kUrbanUnit, "urban.dat",
       "  2 URMDResidential                                                0.380   0.300\n"
       "       0.240   0.180 225.000   0.750 550.000 223.000   7.200  98.0\n"
       "  3 UCOMCommercial                                                 0.670   0.620\n");
  readurban();
  EXPECT_FLOAT_EQ(parm.fimp(2), 0.38f);
  EXPECT_EQ(parm.urbname(3), "    ");
  EXPECT_EQ(parm.fimp(3), 0.0f);
}

// Record numbers outside a table end the run naming the file, the line and the number.
struct BadNumber {
  // Selects the reader in the test below; the file, line and found text are compared with the
  // fields of the error.
  int unit;
  const char* file;
  std::string text;
  int line;
  const char* found;
};
// Names the case in test listings.
void PrintTo(const BadNumber& c, std::ostream* os) {
  *os << c.file << " line " << c.line;
}

// Shares the table sizes of the fixture, which decide what numbers count as outside.
class RecordNumberErrors : public Databases, public ::testing::WithParamInterface<BadNumber> {};

TEST_P(RecordNumberErrors, EndTheRun) {
  const BadNumber& c = GetParam();
  open(c.unit, c.file, c.text);
  try {
    // Unit 108 is handled by the default branch, so a case for another unit needs a branch of its
    // own or it would run the urban reader.
    switch (c.unit) {
      case 105:
        readtill();
        break;
      case 106:
        readpest();
        break;
      case 107:
        readfert();
        break;
      default:
        readurban();
        break;
    }
    FAIL() << c.file << ": no error";
  } catch (const InputError& e) {
    // The error's own fields are compared in full here, unlike the plant cases, which search the
    // message.
    EXPECT_EQ(e.file(), c.file);
    EXPECT_EQ(e.line(), c.line) << e.what();
    EXPECT_EQ(e.found(), c.found) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordNumberErrors,
    ::testing::Values(
        BadNumber{105, "till.dat",
                  "   1    zerotill           0.050          25.000\n"
                  "   5    chisel             0.300         150.000\n",
                  2, "5"},
        BadNumber{105, "till.dat", "  -1    chisel             0.300         150.000\n", 1, "-1"},
        BadNumber{106, "pest.dat",
                  "  9Atrazine              100.0 0.45     5.0    60.0 0.75     33.000\n", 1, "9"},
        BadNumber{107, "fert.dat", "   4 Elem-N     1.000   0.000   0.000   0.000   0.000\n", 1,
                  "4"},
        BadNumber{
            108, "urban.dat",
            "  1 URMD                                                           0.380   0.300\n"
            "       0.240   0.180 225.000   0.750 550.000 223.000   7.200  98.0\n"
            "  7 UCOM                                                           0.670   0.620\n"
            "       0.240   0.180 225.000   0.750 550.000 223.000   7.200  98.0\n",
            3, "7"}));

TEST_F(Databases, LettersInAFixedFieldEndTheRun) {
  // The record number is valid, so the error can come only from the letters in the second value.
  open(kFertUnit, "fert.dat", "   1 Elem-N     1.000   abcde   0.000   0.000   0.000\n");
  const InputError e = test::input_error_of([&] { readfert(); });
  EXPECT_EQ(e.file(), "fert.dat");
  EXPECT_EQ(e.line(), 1);
}

}  // namespace
}  // namespace kavo
