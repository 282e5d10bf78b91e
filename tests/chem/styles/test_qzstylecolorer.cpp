// Colorers: the value kinds and predefined colour maps of the schemes, their JSON objects both
// ways with every refusal, ordering and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chem/styles/qzstylecolorer.h"
#include "foundation/qzcolor.h"
#include "tests/chem/styles/qzstyletesting.h"

namespace qzstylecolorer_test {

using QZChem::QZStyleColorer;
using QZSystem::QZColor;
using QZStyleTesting::ColorerText;
using QZStyleTesting::ReadColorer;

namespace {

// The whole predefined map of a colorer as "key=rrggbb" items in map order (double, int, text).
std::string MapText(const QZStyleColorer& colorer) {
  std::string text;
  // The hash sign is cut off the hex text. Text keys are put in quotes, but an integer 1 and a
  // double 1 print alike, so the test also compares the value kinds.
  auto add = [&](const std::string& key, const QZColor& color) {
    if (!text.empty()) text += ' ';
    text += key + '=' + color.ToHexText(QZSystem::QZHexAlpha::Omit).substr(1);
  };
  for (const auto& [key, color] : colorer.GetDoubleMap()) {
    std::string number = std::to_string(key);
    // std::to_string writes six decimals, so "0.330000" becomes "0.33" and "10.000000" becomes
    // "10.", which the next line shortens to "10". The point stops the trimming before it can
    // reach the zeros of the whole part.
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.') number.pop_back();
    add(number, color);
  }
  for (const auto& [key, color] : colorer.GetIntMap()) add(std::to_string(key), color);
  for (const auto& [key, color] : colorer.GetTextMap()) add('"' + key + '"', color);
  return text;
}

// The kinds are bits: 1 for integer keys, 2 for double keys and 4 for text keys, so 7 takes all of
// them and 0 none. The map is the expected result of MapText, empty when the scheme has no
// predefined entries.
struct SchemeCase {
  int scheme;
  uint32_t kinds;
  QZColor defaultColor;
  const char* map;
};

// Scheme 6 is left to the next test because its table is long. Scheme 11 is the one row with
// another default colour, and it shares its first twenty entries with scheme 12. The last row
// shows that a number without a scheme of its own is still accepted, with double keys and an empty
// map.
const SchemeCase kSchemeCases[] = {
    {1, 0, {255, 0, 128}, ""},
    {2, 7, {255, 0, 128}, "0=ff0000 0.5=ffffff 1=0000ff"},
    {3, 1, {255, 0, 128},
     "1=c8c8c8 2=145aff 3=00dcc8 4=e60a0a 5=e6e600 6=00dcc8 7=e60a0a 8=ebebeb 9=8282d2 10=0f820f "
     "11=0f820f 12=145aff 13=e6e600 14=3232aa 15=dc9682 16=fa9600 17=fa9600 18=b45ab4 19=3232aa "
     "20=0f820f"},
    {4, 2, {255, 0, 128}, "0=0000ff 15=00ffff 30=ffffff 35=ffff00 40=ff0000 50=ff00ff"},
    {5, 4, {255, 0, 128},
     "\" \"=00ffff \"A\"=b7e3c0 \"B\"=f8f087 \"C\"=68d0dd \"D\"=dbbae5 \"E\"=e68873 \"F\"=d9bf8a "
     "\"G\"=c4898c \"H\"=8c7486 \"I\"=656a78 \"J\"=c6d99f \"K\"=deb992 \"L\"=d9d69e \"M\"=a4bd9d "
     "\"N\"=88b3a1"},
    {7, 2, {255, 0, 128}, "-4=0000ff 0=ffffff 4=ff0000"},
    {8, 2, {255, 0, 128}, "0=ffffff 1=0000ff"},
    {9, 2, {255, 0, 128}, "-1=ff0000 0=ffffff 1=0000ff"},
    {10, 2, {255, 0, 128}, "0=0000ff 0.33=00ff00 0.5=ffff00 1=ff0000"},
    {11, 1, {255, 0, 255},
     "1=8cff8c 2=000080 3=ff7c70 4=a00042 5=ffff70 6=ff4c4c 7=660000 8=ffffff 9=7070ff 10=008000 "
     "11=455e45 12=4747b8 13=b8a042 14=534c42 15=404040 16=ff7042 17=aa5500 18=4f4600 19=8c704c "
     "20=ff8cff 35=a0a0ff 36=ff8c4b 37=ff7070 39=a0ffa0 40=a0ffa0"},
    {12, 1, {255, 0, 128},
     "1=8cff8c 2=000080 3=ff7c70 4=a00042 5=ffff70 6=ff4c4c 7=660000 8=ffffff 9=7070ff 10=008000 "
     "11=455e45 12=4747b8 13=b8a042 14=534c42 15=404040 16=ff7042 17=aa5500 18=4f4600 19=8c704c "
     "20=ff8cff"},
    {13, 4, {255, 0, 128},
     "\"A\"=ff0000 \"B\"=00ff00 \"C\"=0000ff \"D\"=ffff00 \"E\"=c000c0 \"F\"=00ffff"},
    {14, 1, {255, 0, 128}, "8=ff0000 16=a0a0ff 32=ffff00"},
    {15, 2, {255, 0, 128}, "-2.5=0000ff 0=ffffff 2.5=643200"},
    {100, 2, {255, 0, 128}, ""},
    {103, 2, {255, 0, 128}, "-7=ff0000 0=ffffff 10=0000ff"},
    {105, 1, {255, 0, 128}, ""},
    {108, 0, {255, 0, 128}, ""},
    {200, 0, {255, 0, 128}, ""},
    {999, 2, {255, 0, 128}, ""},
};

TEST(QZStyleColorer, SchemesGetTheirPredefinedColourTables) {
  for (const SchemeCase& c : kSchemeCases) {
    const QZStyleColorer colorer(c.scheme);
    // The trace adds the scheme number to a failure, which would otherwise look the same for each
    // row.
    SCOPED_TRACE(c.scheme);
    EXPECT_EQ(colorer.GetScheme(), c.scheme);
    EXPECT_EQ(colorer.GetValueKinds(), c.kinds);
    EXPECT_EQ(colorer.GetDefaultColor(), c.defaultColor);
    EXPECT_TRUE(colorer.GetPropertyTag().empty());
    EXPECT_EQ(MapText(colorer), c.map);
  }
}

TEST(QZStyleColorer, ElementSchemeHoldsFiftyOneEntriesAndTakesOnlyIntegers) {
  QZStyleColorer colorer(6);
  // The size guards against lost or extra entries, and the colours below are samples from the
  // table. Element 44 stands for the gaps, which have no entry at all.
  EXPECT_EQ(colorer.GetIntMap().size(), 51u);
  EXPECT_EQ(colorer.GetDefaultColor(), (QZColor{255, 0, 128}));
  EXPECT_EQ(colorer.GetIntMap().at(6), (QZColor{180, 180, 180}));
  EXPECT_EQ(colorer.GetIntMap().at(25), (QZColor{170, 0, 255}));
  EXPECT_EQ(colorer.GetIntMap().at(42), (QZColor{170, 0, 255}));
  EXPECT_EQ(colorer.GetIntMap().at(84), (QZColor{160, 0, 66}));
  EXPECT_EQ(colorer.GetIntMap().at(88), (QZColor{160, 160, 255}));
  EXPECT_EQ(colorer.GetIntMap().count(44), 0u);
  // The type of the first argument picks the kind of entry: a string, a double or an int. Only the
  // int fits this scheme, and the refused calls leave the size as it was.
  EXPECT_FALSE(colorer.AddColor(std::string("C"), QZColor{1, 2, 3}));
  EXPECT_FALSE(colorer.AddColor(1.5, QZColor{1, 2, 3}));
  // Key 6 is already there and gets the new colour, while 118 is new, so two accepted calls raise
  // the size only from 51 to 52.
  EXPECT_TRUE(colorer.AddColor(6, QZColor{1, 2, 3}));
  EXPECT_TRUE(colorer.AddColor(118, QZColor{1, 2, 3}));
  EXPECT_EQ(colorer.GetIntMap().size(), 52u);
  EXPECT_EQ(colorer.GetIntMap().at(6), (QZColor{1, 2, 3}));
}

TEST(QZStyleColorer, ValueKindsDecideWhichEntriesAreTaken) {
  QZStyleColorer generic(2);
  EXPECT_TRUE(generic.AddColor(std::string("x"), QZColor{}));
  EXPECT_TRUE(generic.AddColor(3, QZColor{}));
  EXPECT_TRUE(generic.AddColor(0.25, QZColor{}));
  QZStyleColorer solid(1);
  EXPECT_FALSE(solid.AddColor(std::string("x"), QZColor{}));
  EXPECT_FALSE(solid.AddColor(3, QZColor{}));
  EXPECT_FALSE(solid.AddColor(0.25, QZColor{}));
  // A colorer made without a scheme has -1, takes all three kinds and has black as its default.
  // The reading tests below mostly start from this state.
  const QZStyleColorer unset;
  EXPECT_EQ(unset.GetScheme(), -1);
  EXPECT_EQ(unset.GetValueKinds(), 7u);
  EXPECT_EQ(unset.GetDefaultColor(), (QZColor{0, 0, 0}));
}

TEST(QZStyleColorer, ElementObjectReadsWithItsTableAndWritesItBack) {
  QZStyleColorer colorer;
  ASSERT_TRUE(ReadColorer(R"({"colorscheme":"element"})", colorer).ok);
  // The object names only the scheme, so equality with a freshly made colorer shows that reading
  // fills in the predefined table as well.
  EXPECT_EQ(colorer, QZStyleColorer(6));
  const std::string text = ColorerText(colorer);
  // Calling rfind with position 0 tests for a prefix: it returns 0 only when the text starts with
  // the given piece. The other entries are covered by reading the text back below.
  EXPECT_EQ(text.rfind(R"({"colorscheme":"element","defaultcolor":"#ff0080ff","colormap":[)"
                       R"({"valuetype":"integer","value":0,"color":"#ff8cffff"},)", 0), 0u);
  QZStyleColorer again;
  ASSERT_TRUE(ReadColorer(text, again).ok);
  EXPECT_EQ(again, colorer);
}

TEST(QZStyleColorer, SchemesSharingANameReadBackAsTheLaterOne) {
  // Schemes 108 and 200 are both written as "atomcolor", and reading that name gives 200. A scheme
  // number therefore does not always survive a round trip. The text has no colormap key because
  // the map is empty, and an empty array would be refused on reading.
  const std::string text = ColorerText(QZStyleColorer(108));
  EXPECT_EQ(text, R"({"colorscheme":"atomcolor","defaultcolor":"#ff0080ff"})");
  QZStyleColorer colorer;
  ASSERT_TRUE(ReadColorer(text, colorer).ok);
  EXPECT_EQ(colorer.GetScheme(), 200);
}

TEST(QZStyleColorer, UnknownSchemesBecomeElementWithAWarning) {
  // Scheme 999 has no name and is written as "Unknown". Reading that back succeeds, but with a
  // warning and with scheme 6 in its place, so writing and reading again changes the colorer.
  const std::string text = ColorerText(QZStyleColorer(999));
  EXPECT_EQ(text, R"({"colorscheme":"Unknown","defaultcolor":"#ff0080ff"})");
  QZStyleColorer colorer;
  const auto read = ReadColorer(text, colorer);
  ASSERT_TRUE(read.ok);
  EXPECT_TRUE(read.Said("atomcolorer.colorscheme has incorrect value Unknown, setting to "
                        "atomcolorer.element"));
  EXPECT_EQ(colorer.GetScheme(), 6);
}

TEST(QZStyleColorer, GenericDataKeepsItsPropertyTag) {
  QZStyleColorer colorer;
  // This scheme needs its property tag, and leaving it out refuses the object. The second read
  // uses the same colorer and is not hindered by the failed one.
  EXPECT_FALSE(ReadColorer(R"({"colorscheme":"genericdata"})", colorer).ok);
  ASSERT_TRUE(ReadColorer(R"({"colorscheme":"genericdata","propertytag":"score"})", colorer).ok);
  EXPECT_EQ(colorer.GetPropertyTag(), "score");
  EXPECT_EQ(ColorerText(colorer).rfind(
                R"({"colorscheme":"genericdata","propertytag":"score","defaultcolor":"#ff0080ff",)", 0),
            0u);
}

TEST(QZStyleColorer, NegativeIntegerKeysReadBack) {
  QZStyleColorer colorer(3);
  // The result of AddColor is not checked here. The lookup of -5 at the end makes up for it, since
  // two colorers that both lacked the key would be equal too.
  colorer.AddColor(-5, QZColor{1, 2, 3});
  QZStyleColorer again;
  ASSERT_TRUE(ReadColorer(ColorerText(colorer), again).ok);
  EXPECT_EQ(again, colorer);
  EXPECT_EQ(again.GetIntMap().at(-5), (QZColor{1, 2, 3}));
}

TEST(QZStyleColorer, EntriesAreAddedByKindOrPassedOver) {
  QZStyleColorer colorer;
  // Reading succeeds although only the first entry is taken. The second has a value type the
  // reader does not know, and the third has an integer key in a scheme that takes doubles.
  ASSERT_TRUE(ReadColorer(R"({"colorscheme":"bfactor","defaultcolor":"#010203","colormap":[)"
                          R"({"valuetype":"double","value":-3.5,"color":"#0a0b0c"},)"
                          R"({"valuetype":"float","value":1,"color":"#0a0b0c"},)"
                          R"({"valuetype":"integer","value":7,"color":"#0a0b0c"}]})",
                          colorer)
                  .ok);
  EXPECT_EQ(colorer.GetDefaultColor(), (QZColor{1, 2, 3}));
  // The scheme brings six entries of its own and -3.5 is the seventh, so entries that are read add
  // to the predefined table and do not replace it.
  EXPECT_EQ(colorer.GetDoubleMap().size(), 7u);
  EXPECT_EQ(colorer.GetDoubleMap().at(-3.5), (QZColor{10, 11, 12}));
  EXPECT_TRUE(colorer.GetIntMap().empty());
}

TEST(QZStyleColorer, MalformedObjectsAreRefusedAndLeaveTheColorer) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The colour rows try five, eleven and seven digits, a letter that is no hex digit and a missing
  // hash sign; the forms with six and eight digits are read by the tests above. The colormap rows
  // go from the array inwards to its entries, their keys and the type of the value, which has to
  // match the entry's valuetype.
  const Case cases[] = {
      {R"({})", "JSON: missing required attribute, key: colorscheme"},
      {R"({"colorscheme":6})", "JSON: expects type of: string, key: colorscheme"},
      {R"({"colorscheme":"amino","defaultcolor":"#12345"})", "atomcolorer.defaultcolor invalid html hexadecimal color"},
      {R"({"colorscheme":"amino","defaultcolor":"#1234567890a"})", "atomcolorer.defaultcolor invalid html hexadecimal color"},
      {R"({"colorscheme":"amino","defaultcolor":"#12345g"})", "atomcolorer.defaultcolor invalid html hexadecimal color"},
      {R"({"colorscheme":"amino","defaultcolor":"x123456"})", "atomcolorer.defaultcolor invalid html hexadecimal color"},
      {R"({"colorscheme":"amino","defaultcolor":"#1234567"})", "atomcolorer.defaultcolor invalid html hexadecimal color"},
      {R"({"colorscheme":"amino","colormap":[]})", "atomcolorer.colormap must have at least one entry"},
      {R"({"colorscheme":"amino","colormap":{}})", "JSON: must be an array type, key: colormap"},
      {R"({"colorscheme":"amino","colormap":[3]})", "atomcolorer.colormap entries must be objects"},
      {R"({"colorscheme":"amino","colormap":[{"valuetype":"integer","value":1}]})", "JSON: missing required attribute, key: color"},
      {R"({"colorscheme":"amino","colormap":[{"valuetype":"integer","value":1,"color":"red"}]})", "atomcolorer.color invalid html hexadecimal color"},
      {R"({"colorscheme":"amino","colormap":[{"valuetype":"integer","value":1.5,"color":"#000000"}]})", "JSON: expects type of: integer, key: value"},
      {R"({"colorscheme":"amino","colormap":[{"valuetype":"string","value":1,"color":"#000000"}]})", "JSON: expects type of: string, key: value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The colorer starts with a scheme that has entries, so the comparison at the end shows that a
    // refused object changes nothing, even when the fault lies deep in its colormap.
    QZStyleColorer colorer(14);
    const auto read = ReadColorer(c.text, colorer);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.Said(c.message));
    // Each message has to be of level 4, not only the one looked for.
    for (const auto& message : read.messages) EXPECT_EQ(message.level, 4u);
    EXPECT_EQ(colorer, QZStyleColorer(14));
  }
}

TEST(QZStyleColorer, EqualityAndPlainVariants) {
  QZStyleColorer first(4);
  QZStyleColorer copy = first;
  EXPECT_EQ(copy, first);
  // The copy has its own map: the new key makes the two unequal, while the first still has its six
  // entries.
  copy.AddColor(99.0, QZColor{1, 1, 1});
  EXPECT_NE(copy, first);
  EXPECT_EQ(first.GetDoubleMap().size(), 6u);
  // Which of the two comes first does not matter. Unequal colorers must be ordered one way or the
  // other, or an ordered container would take them for the same key.
  EXPECT_TRUE(first < copy || copy < first);
  QZStyleColorer plain(4);
  EXPECT_FALSE(plain.IsPlainVariantOf(first));  // it has the scheme's entries of its own
  QZStyleColorer named = QZStyleColorer(1);
  // Scheme 1 has no entries, so it can be plain, and changing just the default colour is enough to
  // end that.
  EXPECT_TRUE(named.IsPlainVariantOf(QZStyleColorer(1)));
  named.SetDefaultColor(QZColor{1, 2, 3});
  EXPECT_FALSE(named.IsPlainVariantOf(QZStyleColorer(1)));
}

}  // namespace

}  // namespace qzstylecolorer_test
