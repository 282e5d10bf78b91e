// Display styles: the JSON object of one style with its value names and refusals, and the
// property operations that compare, combine and subtract styles.
#include <gtest/gtest.h>

#include <string>

#include "chem/styles/qz3dmolstyle.h"
#include "tests/chem/styles/qzstyletesting.h"

namespace qz3dmolstyle_test {

using QZChem::QZ3DMolStyle;
using QZChem::QZStyleColorer;
namespace Property = QZChem::QZStyleProperty;
using QZStyleTesting::ReadStyle;
using QZStyleTesting::StyleText;
using QZStyleTesting::StyleWith;

namespace {

struct ValueCase {
  const char* text;
  uint32_t id;
  int32_t value;
  // Kept apart from the input text because a number may come back as a name: atomstyle "4" is
  // written as "stick".
  const char* written;
};

// Each text is read into a fresh style, checked as a stored number, then written again. A number
// that has a name is written by that name, while one without, such as 0 for atomstyle or 3 for
// atominteraction, stays digits. The labelprecision case shows the wrap to a signed value:
// 4294967294 is 2^32 - 2, is stored as -2 and is written unsigned again.
TEST(QZ3DMolStyle, ValuesReadByNameOrNumberTextAndWriteBack) {
  const ValueCase cases[] = {
      {R"({"atomstyle":"stick"})", Property::AtomStyle, 4, R"({"atomstyle":"stick"})"},
      {R"({"atomstyle":"0"})", Property::AtomStyle, 0, R"({"atomstyle":"0"})"},
      {R"({"atomstyle":"4"})", Property::AtomStyle, 4, R"({"atomstyle":"stick"})"},
      {R"({"atominteraction":"3"})", Property::AtomInteraction, 3, R"({"atominteraction":"3"})"},
      {R"({"atominteraction":"bumps"})", Property::AtomInteraction, 8,
       R"({"atominteraction":"bumps"})"},
      {R"({"surfacealpha":"50"})", Property::SurfaceAlpha, 50, R"({"surfacealpha":"50"})"},
      {R"({"labeltype":"moltitle"})", Property::LabelType, 28, R"({"labeltype":"moltitle"})"},
      {R"({"contourstyle":"cloud"})", Property::ContourStyle, 3, R"({"contourstyle":"cloud"})"},
      {R"({"gridtype":"electrostatic"})", Property::GridType, 1, R"({"gridtype":"electrostatic"})"},
      {R"({"labelprecision":"4294967294"})", Property::LabelPrecision, -2,
       R"({"labelprecision":"4294967294"})"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    QZ3DMolStyle style;
    ASSERT_TRUE(ReadStyle(c.text, style).ok);
    EXPECT_TRUE(style.IsSet(c.id));
    EXPECT_EQ(style.GetInt(c.id), c.value);
    EXPECT_EQ(StyleText(style), c.written);
  }
}

// Covers two sorts of refusal: a JSON value of the wrong type, such as the bare number 50 where
// the text "50" is accepted, and a text that is no valid value, such as an unknown name. For
// labelprecision 4294967295 is refused, although 4294967294, one less, is read as -2 in the test
// above.
TEST(QZ3DMolStyle, InvalidValuesRefuseTheStyleWithAWarning) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"surfacealpha":50})", "JSON: expects type of: string, key: surfacealpha"},
      {R"({"atomstyle":"spacefill"})", "stylelist.atomstyle has an invalid value"},
      {R"({"atomstyle":"-1"})", "stylelist.atomstyle has an invalid value"},
      {R"({"labelprecision":"4294967295"})", "stylelist.labelprecision has an invalid value"},
      {R"({"labeltext":5})", "JSON: expects type of: string, key: labeltext"},
      {R"({"atomcolorer":"element"})", "JSON: must be an object type, key: atomcolorer"},
      {R"({"surfacecolorer":{}})", "JSON: missing required attribute, key: colorscheme"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts with a property that none of the texts mention, so that a reader which cleared or
    // replaced the style before refusing would be noticed.
    QZ3DMolStyle style = StyleWith(Property::HydrogenVisibility, 1);
    const auto read = ReadStyle(c.text, style);
    EXPECT_FALSE(read.ok);
    // Must stop the test on failure, because the next lines index the first message.
    ASSERT_EQ(read.messages.size(), 1u);
    EXPECT_EQ(read.messages[0].text, c.message);
    EXPECT_EQ(read.messages[0].level, 4u);
    EXPECT_EQ(style, StyleWith(Property::HydrogenVisibility, 1));
  }
}

// The input gives its keys in another order than the expected output, which shows that the writer
// sorts by property and does not keep the order of reading. The unknown key neither fails the read
// nor appears in the output, and the colour "#102030" comes back with its alpha written out, as
// "#102030ff".
TEST(QZ3DMolStyle, TextsAndColorersReadAndWriteInIdOrder) {
  const std::string text =
      R"({"labelcolorer":{"colorscheme":"solid","defaultcolor":"#102030"},"labeltext":"any \"text\"",)"
      R"("hydrogenvis":"polar","unknownkey":1})";
  QZ3DMolStyle style;
  ASSERT_TRUE(ReadStyle(text, style).ok);
  EXPECT_EQ(style.GetText(Property::LabelText), "any \"text\"");
  EXPECT_EQ(style.GetColorer(Property::LabelColorer).GetScheme(), 1);
  EXPECT_EQ(StyleText(style),
            R"({"hydrogenvis":"polar","labeltext":"any \"text\"",)"
            R"("labelcolorer":{"colorscheme":"solid","defaultcolor":"#102030ff"}})");
  EXPECT_EQ(StyleText(QZ3DMolStyle()), "{}");
}

TEST(QZ3DMolStyle, UnsetEqualToLeavesTheDifferenceFromTheBase) {
  QZ3DMolStyle base = StyleWith(Property::AtomStyle, 4);
  base.SetText(Property::LabelText, "x");
  base.SetColorer(Property::AtomColorer, QZStyleColorer(1));
  QZ3DMolStyle style = base;
  style.SetInt(Property::HydrogenVisibility, 2);
  style.SetText(Property::LabelText, "y");
  // Equal values go: the atom style and the atom colorer were copied from the base. The label text
  // stays because "y" differs from "x", and the hydrogen visibility stays because the base does
  // not set it.
  style.UnsetEqualTo(base, false);
  EXPECT_FALSE(style.IsSet(Property::AtomStyle));
  EXPECT_FALSE(style.IsSet(Property::AtomColorer));
  EXPECT_TRUE(style.IsSet(Property::LabelText));
  EXPECT_TRUE(style.IsSet(Property::HydrogenVisibility));
  // With true the label text goes as well, although its value still differs from the base. The
  // hydrogen visibility, unset in the base, remains.
  style.UnsetEqualTo(base, true);
  EXPECT_FALSE(style.IsSet(Property::LabelText));
  // Comparing whole styles also proves that no property beyond the four touched here was left set.
  EXPECT_EQ(style, StyleWith(Property::HydrogenVisibility, 2));
}

TEST(QZ3DMolStyle, FillUnsetFromNeverOverwritesSetValues) {
  QZ3DMolStyle base = StyleWith(Property::AtomStyle, 4);
  base.SetInt(Property::ProteinStyle, 1);
  QZStyleColorer custom(1);
  custom.SetDefaultColor(QZSystem::QZColor{9, 9, 9});
  base.SetColorer(Property::AtomColorer, custom);
  QZ3DMolStyle style = StyleWith(Property::AtomStyle, 2);
  QZStyleColorer plain(1);
  plain.SetDefaultColor(QZSystem::QZColor{9, 9, 9});
  style.SetColorer(Property::AtomColorer, plain);
  // The atom style is set on both sides, 2 here and 4 in the base, and keeps its 2. The protein
  // style is set only in the base, so its 1 is taken over.
  style.FillUnsetFrom(base);
  EXPECT_EQ(style.GetInt(Property::AtomStyle), 2);
  EXPECT_EQ(style.GetInt(Property::ProteinStyle), 1);
  EXPECT_EQ(style.GetColorer(Property::AtomColorer), custom);
}

TEST(QZ3DMolStyle, EqualityNeedsTheSameSetPropertiesAndCopiesAreDeep) {
  EXPECT_EQ(QZ3DMolStyle(), QZ3DMolStyle());
  // Being set counts apart from the value: an atom style of 0 is not the same as no atom style.
  EXPECT_NE(StyleWith(Property::AtomStyle, 0), QZ3DMolStyle());
  EXPECT_NE(StyleWith(Property::AtomStyle, 1), StyleWith(Property::AtomStyle, 2));
  QZ3DMolStyle original;
  original.SetColorer(Property::SurfaceColorer, QZStyleColorer(4));
  QZ3DMolStyle copy = original;
  // Works on a separate colorer object, so the added colour reaches the copy only through
  // SetColorer below. The original must then still hold the colorer it was given.
  QZStyleColorer changed = copy.GetColorer(Property::SurfaceColorer);
  changed.AddColor(77.0, QZSystem::QZColor{});
  copy.SetColorer(Property::SurfaceColorer, changed);
  EXPECT_NE(copy, original);
  EXPECT_EQ(original.GetColorer(Property::SurfaceColorer), QZStyleColorer(4));
  copy.Unset(Property::SurfaceColorer);
  // The surface colorer was the only property set, so removing it leaves the copy empty, and
  // asking for it afterwards yields a default colorer.
  EXPECT_FALSE(copy.HasAnySet());
  EXPECT_EQ(copy.GetColorer(Property::SurfaceColorer), QZStyleColorer());
}

}  // namespace

}  // namespace qz3dmolstyle_test
