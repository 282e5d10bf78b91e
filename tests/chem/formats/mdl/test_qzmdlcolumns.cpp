// The column and number rules of MDL lines, R-group labels, the typical valence model and the V3000
// index map.
#include <gtest/gtest.h>

#include <string>

#include "chem/formats/mdl/qzmdlcolumns.h"
#include "chem/formats/mdl/qzmdlindexmap.h"
#include "chem/formats/mdl/qzmdlv2000.h"
#include "chem/formats/mdl/qztypicalvalence.h"
#include "tests/chem/formats/mdl/qzmdltesting.h"

namespace qzmdlcolumns_test {

namespace {

using namespace QZChem;
using namespace QZMDLTesting;
using QZSystem::QZIterHandle;

// The whole field has to be one finite number. Blanks around it are allowed, as in '  12  ', but a
// comma, a second point, a bare point or text such as 'nan' is refused. '1e999' has a valid form
// and fails only because it overflows.
TEST(MDLColumns, CoordinatesAreNumbersWhenTheyParseWholeAndFinite) {
  const struct {
    const char* field;
    bool number;
  } cases[] = {
      {"  -10.5000", true}, {"    1.2345", true}, {"+1.5", true},  {".5", true},
      {"5.", true},         {"-.5", true},        {"1e3", true},   {"  12  ", true},
      {"-.", false},        {".", false},         {"1.2.3", false}, {"1,5", false},
      {"--1.0", false},     {"", false},          {"   ", false},  {"nan", false},
      {"1e999", false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.field);
    EXPECT_EQ(test.number, QZMDLCoordinateIsNumber(test.field));
  }
  // Too long for the plain form's shortcut: the general parse finds it out of range.
  EXPECT_FALSE(QZMDLCoordinateIsNumber(std::string(400, '9') + ".0"));
  // Twenty nines are about 1e20, well inside the range of a float, so length alone does not refuse
  // a number.
  EXPECT_TRUE(QZMDLCoordinateIsNumber(std::string(20, '9') + ".0"));
}

// Stricter than the number test: '   10.5   ' has its point in column 6 like the accepted fields
// but lacks the four decimals, and reads 0. A field that breaks the layout gives 0, not an error.
TEST(MDLColumns, CoordinateFieldsFollowTheTenColumnRule) {
  const struct {
    const char* field;
    float value;
  } cases[] = {
      {"   10.5   ", 0.0f},  {"  -10.5000", -10.5f}, {"-9999.9999", -9999.9999f},
      {"    1.2345", 1.2345f}, {"    1,2345", 0.0f}, {"  1x1.0000", 0.0f}, {"", 0.0f},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.field);
    EXPECT_FLOAT_EQ(test.value, QZParseMDLCoordinate(test.field));
  }
}

TEST(MDLColumns, FixedIntegersSkipAllButDigitsAndMinus) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"  3", 3}, {"3  ", 3}, {" 3 ", 3}, {"-1 ", -1}, {"1 2", 12}, {"", 0},
               {"+\xC3\xA9" "7", 7}, {"99999999999999", 999999999}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    // Characters other than digits and minus drop out, so '1 2' joins to 12 and the two bytes of
    // an accented letter vanish. Fourteen nines come back as nine, which still fits a 32-bit int.
    EXPECT_EQ(test.value, QZMDLDigitInt(test.text));
  }
  // A field that the line does not hold whole reads 0.
  EXPECT_EQ(0, QZMDLFixedInt("  3  2", 4, 6));
  // The arguments are the first column, counted from 1, and the width: columns 4 to 6 hold '  2',
  // while a width of 6 would need columns 4 to 9 of a six-character line.
  EXPECT_EQ(2, QZMDLFixedInt("  3  2", 4, 3));
}

TEST(MDLColumns, TabsExpandToMultiplesOfEightAndLinesStopAt80) {
  char out[QZMDLLineBufferSize];
  EXPECT_EQ(9u, QZExpandMDLTabs("a\tb", out));
  EXPECT_STREQ("a       b", out);
  // The TABs move the column from 60 to 64, 72 and 80, so the fourth TAB and 'end' lie past the
  // limit.
  EXPECT_EQ(80u, QZExpandMDLTabs(std::string(60, 'x') + "\t\t\t\tend", out));
  // Without a TAB in its first 80 characters a line is copied, cut at 80.
  EXPECT_EQ(3u, QZExpandMDLTabs("a b", out));
  EXPECT_STREQ("a b", out);
  EXPECT_EQ(80u, QZExpandMDLTabs(std::string(85, 'y'), out));
  EXPECT_EQ(std::string(80, 'y'), out);
  EXPECT_EQ(80u, QZExpandMDLTabs(std::string(80, 'z') + "\tq", out));
  EXPECT_EQ(std::string(80, 'z'), out);
  EXPECT_EQ(0u, QZExpandMDLTabs("", out));
  EXPECT_STREQ("", out);
}

TEST(MDLColumns, RGroupLabels) {
  const struct {
    const char* text;
    bool label;
    uint32_t number;
  } cases[] = {{"R1", true, 1}, {"r12", true, 12}, {"R3 ", true, 3}, {"R#", false, 0},
               {"R", false, 0},  {"R0", false, 0},   {"Rb", false, 0}, {"R1a", false, 0}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    uint32_t number = 0;
    EXPECT_EQ(test.label, QZParseRGroupLabel(test.text, number));
    EXPECT_EQ(test.number, number);
  }
}

TEST(TypicalValence, ClimbsTheValenceSetsAndLeavesUnlistedElementsAlone) {
  const struct {
    const char* what;
    uint32_t z;
    int charge;
    uint32_t current;
    uint32_t typical;
  } cases[] = {
      {"carbon", 6, 0, 3, 4},          {"carbon beyond 4", 6, 0, 5, 4},
      {"nitrogen with 4", 7, 0, 4, 5}, {"ammonium", 7, 1, 3, 4},
      {"sulfur 2", 16, 0, 2, 2},       {"sulfur 3", 16, 0, 3, 4},
      {"sulfur 5", 16, 0, 5, 6},       {"sulfur 7", 16, 0, 7, 6},
      {"iron", 26, 0, 2, 2},           {"dummy", 0, 0, 1, 1},
      {"charged sodium", 11, 1, 0, 0}, {"gallium +1 gap", 31, 1, 1, 1},
      {"boron -3", 5, -3, 0, 2},       {"chlorine +5", 17, 5, 0, 2},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // The current valence is raised to the next member of the element's set and held at the
    // largest: for sulfur 3 gives 4, 5 gives 6, and 7 falls back to 6. Iron keeps its 2.
    EXPECT_EQ(test.typical, QZGetTypicalValence(test.z, test.charge, test.current));
  }
}

TEST(MDLIndexMap, RunsNeedNoMapAndOtherNumbersStillMap) {
  QZMDLIndexMap map;
  EXPECT_FALSE(map.Contains(1));
  for (uint32_t n = 1; n <= 3; ++n) EXPECT_TRUE(map.Add(n, n - 1));
  EXPECT_FALSE(map.UsesMap());
  EXPECT_EQ(2u, map.Find(3));
  // A number already present is refused, and so is 0.
  EXPECT_FALSE(map.Add(2, 3));
  EXPECT_FALSE(map.Add(0, 3));
  map.Clear();
  for (uint32_t n : {10u, 20u, 30u}) EXPECT_TRUE(map.Add(n, n / 10 - 1));
  EXPECT_TRUE(map.UsesMap());
  EXPECT_TRUE(map.Contains(30));
  // 2 was in the run before Clear, so this also shows that the old entries are gone.
  EXPECT_FALSE(map.Contains(2));
  EXPECT_EQ(2u, map.Find(30));
}

}  // namespace

}  // namespace qzmdlcolumns_test
