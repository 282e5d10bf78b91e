// QZColor: limiting with its one warning, the hexadecimal texts both ways, the packed form, and
// the named constants (usable in constant expressions and so in any static initialiser).
#include "foundation/qzcolor.h"

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <gtest/gtest.h>

#include "foundation/qzerrorhandlerimpl.h"    // for QZSystem::QZErrorLevel
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler

namespace qzcolor_test {

using namespace QZSystem;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

namespace {

// Red sits in the lowest byte and alpha in the highest: 58, 144, 255, 255 are 0x3A, 0x90, 0xFF,
// 0xFF and pack to 0xFFFF903A.
static_assert(QZColorAzure.GetPacked() == 0xFFFF903Au, "a named colour is a constant");
static_assert(QZColorTransparent.GetPacked() == 0x00FFFFFFu, "transparent white");
static_assert(QZColor().GetPacked() == 0xFFFFFFFFu, "the default is opaque white");

// Copied during this file's static initialisation, in whatever order the files' initialisers run.
const QZColor colorSeenDuringStaticInit = QZColorSeaGreen;

// Gives the expected values a type of their own, so that checks on a colour's components do not
// rest on QZColor's own comparison.
struct Components {
  uint32_t red, green, blue, alpha;
  bool operator==(const Components& other) const {
    return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
  }
};

Components Of(const QZColor& color) { return {color.red, color.green, color.blue, color.alpha}; }

// GoogleTest finds this operator through the namespace of Components and prints the four numbers
// when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Components& c) {
  return out << "(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

const Message kLimitWarning{
    QZErrorLevel::Warning,
    "QZColor() accepts color values between 0 and 255. Values have been limited to this range."};

}  // namespace

TEST(QZColor, ComponentsAboveTwoFiftyFiveAreLimitedWithOneWarning) {
  // Declared before the handler that refers to it, because locals are destroyed in reverse order
  // and the recorder has to outlive its use.
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  struct Case {
    uint32_t r, g, b, a;
    Components components;
    size_t warnings;
  };
  // The warning is given once for each colour, not for each component: the row with 300, 400, 500,
  // 600 limits all four and still expects 1. A cast -1 wraps to 4294967295 and so ends at 255, not
  // at 0. The last two rows lie on or inside the bounds and expect no warning.
  const Case cases[] = {
      {300, 0, 0, 255, {255, 0, 0, 255}, 1},
      {255, 255, 255, 256, {255, 255, 255, 255}, 1},
      {300, 0, 0, 256, {255, 0, 0, 255}, 1},
      {300, 400, 500, 600, {255, 255, 255, 255}, 1},
      {static_cast<uint32_t>(-1), 0, 0, 0, {255, 0, 0, 0}, 1},
      {1, 2, 3, 4, {1, 2, 3, 4}, 0},
      {255, 255, 255, 0, {255, 255, 255, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.components);
    // The recorder gathers messages over all rows, so each row counts only those added since this
    // point.
    const size_t before = recorder.Messages().size();
    EXPECT_EQ(Of(QZColor(c.r, c.g, c.b, c.a)), c.components);
    EXPECT_EQ(recorder.Messages().size() - before, c.warnings);
  }
  const size_t before = recorder.Messages().size();
  EXPECT_EQ(Of(QZColor(300, 0, 0)), (Components{255, 0, 0, 255})) << "three components";
  // A negative int ends at the upper limit, as the wrapped -1 above does, while 7 and 8 pass
  // through and the alpha left out becomes 255.
  EXPECT_EQ(Of(QZColor(-5, 7, 8)), (Components{255, 7, 8, 255})) << "negative through int";
  const std::vector<Message> messages = recorder.Messages();
  // Both three-component colours above needed limiting, and each adds one warning.
  ASSERT_EQ(messages.size() - before, 2u);
  EXPECT_EQ(messages.back(), kLimitWarning);
}

TEST(QZColor, SetTextReadsSixOrEightHexDigits) {
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  struct Row {
    const char* text;
    Components components;
  };
  // Both letter cases are read. Six digits also set the alpha to 255; eight take it from the last
  // pair, where 80 is 128.
  const Row rows[] = {
      {"#3A90FF", {58, 144, 255, 255}},
      {"#3a90ff80", {58, 144, 255, 128}},
      {"#000000", {0, 0, 0, 255}},
      {"#ffFFffFF", {255, 255, 255, 255}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Starts from values that no row expects, so a component that SetText failed to write would
    // show, such as an alpha left at 4.
    QZColor color(1, 2, 3, 4);
    EXPECT_TRUE(color.SetText(row.text));
    EXPECT_EQ(Of(color), row.components);
    EXPECT_EQ(Of(QZColor(std::string(row.text))), row.components);
  }
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST(QZColor, RefusedTextsAreReportedAsErrors) {
  const std::string invalid = "QZColor::SetText(const std::string &text) - Invalid paramater '";
  struct Row {
    std::string text;
    Components components;
    std::string message;
    const char* why;
  };
  // Refused texts fall into two groups. An empty text, a missing # or a length other than 7 or 9
  // leaves the colour as it was. With the right form but bad digits the colour does change: one
  // bad pair makes red, green and blue all 255, so "#zz0000" gives white and not its 00 pairs.
  // "#00000zz0" splits into 00, 00, 0z and z0: the third pair makes the colour white and the
  // fourth makes the alpha 0.
  const Row rows[] = {
      {"", {1, 2, 3, 4}, "QZColor::SetText(const std::string &text) - Empty paramater", "empty"},
      {"3A90FF", {1, 2, 3, 4}, invalid + "3A90FF'", "no #"},
      {"#3A90F", {1, 2, 3, 4}, invalid + "#3A90F'", "length 6"},
      {"#3A90FF8", {1, 2, 3, 4}, invalid + "#3A90FF8'", "length 8"},
      {"#3A90FF80AA", {1, 2, 3, 4}, invalid + "#3A90FF80AA'", "length 11"},
      {"#zz0000", {255, 255, 255, 255}, invalid + "#zz0000'", "a bad colour pair"},
      {"#00000zz0", {255, 255, 255, 0}, invalid + "#00000zz0'", "a bad alpha pair reads as 0"},
      {"#+1 2-3", {255, 255, 255, 255}, invalid + "#+1 2-3'", "signs and blanks are no digits"},
      {"#%s%s%s", {255, 255, 255, 255}, invalid + "#%s%s%s'", "a text is no format"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // A fresh recorder for each row lets the whole message list be compared, which proves exactly
    // one error and no warning beside it.
    RecordingHandler recorder;
    ScopedHandler installed(recorder);
    QZColor color(1, 2, 3, 4);
    EXPECT_FALSE(color.SetText(row.text));
    EXPECT_EQ(Of(color), row.components);
    EXPECT_EQ(recorder.Messages(), (std::vector<Message>{{QZErrorLevel::Error, row.message}}));
  }
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  EXPECT_EQ(Of(QZColor(std::string("nonsense"))), (Components{255, 255, 255, 255}))
      << "a refused text leaves the new colour white";
}

TEST(QZColor, HexTextAndPackedForm) {
  const QZColor azure(58, 144, 255);
  EXPECT_EQ(azure.ToHexText(QZHexAlpha::Omit), "#3a90ff");
  EXPECT_EQ(azure.ToHexText(QZHexAlpha::Include), "#3a90ffff");
  // Each component takes two digits with a leading zero where needed: 5, 0, 16, 15 become 05, 00,
  // 10, 0f.
  EXPECT_EQ(QZColor(5, 0, 16, 15).ToHexText(QZHexAlpha::Include), "#0500100f");
  EXPECT_EQ(QZColor().ToHexText(QZHexAlpha::Omit), "#ffffff");
  EXPECT_EQ(QZColor().ToHexText(QZHexAlpha::Include), "#ffffffff");
  // The packed number reads in the reverse order of the text: alpha 4 comes first and red 1 last.
  EXPECT_EQ(QZColor(1, 2, 3, 4).GetPacked(), 0x04030201u);
  for (uint32_t value : {0u, 5u, 16u, 128u, 255u}) {
    SCOPED_TRACE(value);
    // The components are derived differently from value, so that mixing them up would show: 5
    // gives 5, 250, 2, 254. All stay within 0 to 255, so nothing is limited on the way.
    const QZColor color(value, 255 - value, value / 2, 255 - value / 3);
    EXPECT_EQ(QZColor(color.ToHexText(QZHexAlpha::Include)), color) << "the text reads back";
  }
}

TEST(QZColor, ColoursDifferingOnlyInAlphaAreDifferent) {
  EXPECT_TRUE(QZColor(1, 2, 3, 4) != QZColor(1, 2, 3, 5));
  EXPECT_FALSE(QZColor(1, 2, 3, 4) != QZColor(1, 2, 3, 4));
  const QZColor copy = QZColorAzure;
  EXPECT_FALSE(copy != QZColorAzure);
}

TEST(QZColor, NamedConstants) {
  const QZColor all[] = {
      QZColorBlack,       QZColorBlue,          QZColorPaleBlue,     QZColorSand,
      QZColorLightBrown,  QZColorPeach,         QZColorCyan,         QZColorDarkBlue,
      QZColorDarkRed,     QZColorDarkCyan,      QZColorDarkGreen,    QZColorDarkGray,
      QZColorDarkMagenta, QZColorBrown,         QZColorDeepPurple,   QZColorDeepRed,
      QZColorRaspberry,   QZColorLightRed,      QZColorOlive,        QZColorGold,
      QZColorGreen,       QZColorSeaGreen,      QZColorMint,         QZColorGray,
      QZColorRose,        QZColorLavender,      QZColorMustard,      QZColorLightGreen,
      QZColorLightGray,   QZColorLightOrange,   QZColorLightMagenta, QZColorSalmon,
      QZColorLime,        QZColorMediumMagenta, QZColorAmber,        QZColorMediumBlue,
      QZColorMediumBrown, QZColorMediumGreen,   QZColorMediumOrange, QZColorMagenta,
      QZColorMediumRed,   QZColorMediumYellow,  QZColorDarkOlive,    QZColorMoss,
      QZColorDarkTaupe,   QZColorOrange,        QZColorWarmGray,     QZColorDeepPink,
      QZColorPink,        QZColorPurple,        QZColorRed,          QZColorRedOrange,
      QZColorSlateBlue,   QZColorSpringGreen,   QZColorOffWhite,     QZColorAzure,
      QZColorTransparent, QZColorViolet,        QZColorWhite,        QZColorYellow,
      QZColorPaleYellow,
  };
  // The list is kept by hand, so a new constant has to be added above and counted here.
  EXPECT_EQ(sizeof all / sizeof all[0], 61u);
  size_t transparent = 0;
  // Each comparison adds 0 or 1, which makes the sum the number of colours with alpha 0.
  for (const QZColor& color : all) transparent += color.alpha == 0;
  EXPECT_EQ(transparent, 1u) << "only the transparent white";
  EXPECT_EQ(Of(QZColorAzure), (Components{58, 144, 255, 255}));
  EXPECT_EQ(Of(QZColorPeach), (Components{245, 175, 145, 255}));
  EXPECT_EQ(Of(QZColorPaleYellow), (Components{246, 246, 117, 255}));
  EXPECT_EQ(Of(QZColorTransparent), (Components{255, 255, 255, 0}));
  // Would fail if the constant were filled in at run time after the copy had been taken.
  EXPECT_EQ(Of(colorSeenDuringStaticInit), (Components{46, 139, 87, 255}));
}

}  // namespace qzcolor_test
