// The CIF metadata model: category edits and their refusals, row sorting, the entry id, and the
// text of a set read back by gemmi's parser and by Parse into the same set.
#include "chem/formats/cif/qzcifmetadata.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cif/qzcifparse.h"          // for QZChem::QZParseCIFText
#include "tests/chem/formats/cif/qzciftesting.h"  // for QZCIFTesting::DebugRecording

namespace qzcifmetadata_test {

using QZChem::QZCIFCategory;
using QZChem::QZCIFMetadata;
using Texts = std::vector<std::string>;

// The values are given row by row, one for each attribute, so Loop({"a", "b"}, {"1", "2", "3",
// "4"}) has the rows (1, 2) and (3, 4). The constructor receives full tags because each attribute
// gets the "_test." prefix here.
QZCIFCategory Loop(const Texts& attributes, const Texts& values) {
  Texts tags;
  for (const std::string& attribute : attributes) tags.push_back("_test." + attribute);
  return QZCIFCategory("_test.", tags, values);
}

// Raw values are compared, not cleaned ones, so a difference in quoting alone makes two sets
// unequal. The name lists are compared first: by the time a category pointer is dereferenced, its
// name is known to be in both sets.
bool Equal(const QZCIFMetadata& a, const QZCIFMetadata& b) {
  if (a.GetBlockName() != b.GetBlockName() || a.GetCategoryNames() != b.GetCategoryNames()) {
    return false;
  }
  for (const std::string& name : a.GetCategoryNames()) {
    const QZCIFCategory& x = *a.GetCategory(name);
    const QZCIFCategory& y = *b.GetCategory(name);
    if (x.GetAttributes() != y.GetAttributes() || x.GetRawValues() != y.GetRawValues()) {
      return false;
    }
  }
  return true;
}

// Parse(WriteText(s)) == s, and gemmi's parser takes the text.
void ExpectRoundTrip(const QZCIFMetadata& set) {
  const std::string text = set.WriteText();
  EXPECT_NO_THROW(QZChem::QZParseCIFText(text)) << text;
  QZCIFMetadata back;
  std::string name;
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(back.Parse(text, name, {})) << text;
  // Parse hands out the block name through its second argument, and SetEntryID puts it in place as
  // block name and entry id. Equal compares both.
  back.SetEntryID(name);
  EXPECT_TRUE(Equal(set, back)) << text << "\n---\n" << back.WriteText();
}

TEST(QZCIFCategory, AddItemOnItemsAndOnLoops) {
  QZCIFCategory items("_entity.", "_entity.id", "1");
  EXPECT_EQ(items.GetAttributes(), Texts{"id"});
  // An attribute that exists is not overwritten by AddItem: the call is refused and the value
  // stays "1".
  EXPECT_FALSE(items.AddItem("id", "2"));
  EXPECT_EQ(items.GetValues("id", true), Texts{"1"});
  QZCIFCategory loop = Loop({"id"}, {"1", "2", "3"});
  // One value added to a loop is repeated for each of its three rows. In the raw values it then
  // follows the id of every row, because storage runs by row and not by column.
  EXPECT_TRUE(loop.AddItem("type", "polymer"));
  EXPECT_EQ(loop.GetValues("type", true), (Texts{"polymer", "polymer", "polymer"}));
  EXPECT_EQ(loop.GetRawValues(), (Texts{"1", "polymer", "2", "polymer", "3", "polymer"}));
}

TEST(QZCIFCategory, RowsThatDoNotFitAreRefused) {
  QZCIFTesting::DebugRecording messages;
  QZCIFCategory loop = Loop({"a", "b"}, {"1", "2", "3", "4"});
  // Three values cannot fill a row of two attributes. The whole row is refused, so the four stored
  // values still make two rows.
  EXPECT_FALSE(loop.AddRow({"5", "6", "7"}));
  EXPECT_TRUE(messages.Has("Number of row values do not match number of attributes (2)."));
  EXPECT_EQ(loop.NumRows(), 2u);
  // A column needs one value per existing row. The single "x" is not spread over the two rows, as
  // AddItem would do with it.
  EXPECT_FALSE(loop.AddLoopColumn("c", {"x"}));
  EXPECT_TRUE(messages.Has("When adding data item c, number of input values does not match the "
                           "size of the existing data."));
  // In a loop the attribute alone does not tell which of the rows is meant, so the edit needs a
  // row.
  EXPECT_FALSE(loop.SetItem("a", "9"));
  EXPECT_TRUE(messages.Has("Edit to Loop data for _test.a without row value."));
  EXPECT_TRUE(loop.GetValues("missing", true).empty());
  EXPECT_TRUE(messages.Has("Attribute missing formatted incorrectly or does not exist."));
  // The helper turns "a.b" into the tag "_test.a.b". A constructor has no result to return, so the
  // refusal shows as an empty category name and a message.
  const QZCIFCategory refused = Loop({"a.b"}, {"1"});
  EXPECT_TRUE(refused.GetName().empty());
  EXPECT_TRUE(messages.Has("Invalid content for CIF metadata for _test., skipping"));
}

TEST(QZCIFCategory, SetLoopValueFillsRows) {
  QZCIFCategory loop = Loop({"entry_id"}, {"a", "b"});
  // Rows count from zero. With rows 0 and 1 present, setting row 4 first fills rows 2 and 3 with
  // "?", which makes five rows in all.
  EXPECT_TRUE(loop.SetLoopValue("entry_id", 4, "e", "?"));
  EXPECT_EQ(loop.GetValues("entry_id", true), (Texts{"a", "b", "?", "?", "e"}));
}

TEST(QZCIFCategory, RemovingTheOnlyAttributeLeavesAnEmptyConsistentCategory) {
  QZCIFCategory loop = Loop({"id"}, {"1", "2"});
  // The values have to go together with the last attribute, since without attributes there is no
  // row width they could be divided by. A second removal finds nothing and returns false.
  EXPECT_TRUE(loop.RemoveAttribute("id"));
  EXPECT_TRUE(loop.GetAttributes().empty());
  EXPECT_TRUE(loop.GetRawValues().empty());
  EXPECT_TRUE(loop.IsConsistent());
  EXPECT_FALSE(loop.RemoveAttribute("id"));
}

TEST(QZCIFCategory, SortRowsByNumber) {
  struct Case {
    Texts ids;
    Texts sorted;
  };
  // Values that are not numbers go behind the numbers, as "x" does in the second case. When no
  // value is a number the order stays as it was: "b", "a", "c" is not sorted by letter.
  const Case cases[] = {
      {{"3", "1", "2"}, {"1", "2", "3"}},
      {{"2", "x", "1"}, {"1", "2", "x"}},
      {{"1", "2", "3"}, {"1", "2", "3"}},
      {{"b", "a", "c"}, {"b", "a", "c"}},
  };
  for (const Case& c : cases) {
    QZCIFCategory loop = Loop({"id"}, c.ids);
    loop.SortRowsByNumber("id");
    EXPECT_EQ(loop.GetValues("id", true), c.sorted);
  }
}

TEST(QZCIFCategory, SortingMovesTheStoredValuesAsTheyAre) {
  // Each note has to travel with its id, and in its stored form: the null mark "." and the
  // semicolons of the text field come through the sort unchanged.
  QZCIFCategory loop = Loop({"id", "note"}, {"2", ".", "1", ";first\nsecond\n;"});
  loop.SortRowsByNumber("id");
  EXPECT_EQ(loop.GetRawValues(), (Texts{"1", ";first\nsecond\n;", "2", "."}));
}

TEST(QZCIFMetadata, EntryIDFollowsTheName) {
  QZCIFMetadata set;
  std::string name = "my entry";
  // The name is passed by reference and comes back changed. A blank would end the name in the
  // "data_" line, so "my entry" becomes "my_entry", and the caller's string, the block name and
  // _entry.id agree.
  set.SetEntryID(name);
  EXPECT_EQ(name, "my_entry");
  EXPECT_EQ(set.GetBlockName(), "my_entry");
  EXPECT_EQ(set.GetCategory("_entry.")->GetValues("id", true), Texts{"my_entry"});
  std::string other = "second";
  // A later call replaces the id: the values are "second" alone, not a second row below
  // "my_entry".
  set.SetEntryID(other);
  EXPECT_EQ(set.GetCategory("_entry.")->GetValues("id", true), Texts{"second"});
}

TEST(QZCIFMetadata, EmptySetText) {
  QZCIFMetadata set;
  std::string name = "X";
  set.SetEntryID(name);
  // The block name does not depend on the _entry. category, so the "data_X" line is still written
  // after the category is gone.
  set.RemoveCategory("_entry.");
  EXPECT_EQ(set.WriteText(), "data_X\n#\n#\n");
  // A category without values is not written.
  EXPECT_TRUE(set.AddCategory(QZCIFCategory("_empty.", Texts{}, Texts{})));
  EXPECT_EQ(set.WriteText(), "data_X\n#\n#\n");
}

TEST(QZCIFMetadata, CategoryNamesAreChecked) {
  QZCIFTesting::DebugRecording messages;
  QZCIFMetadata set;
  // The first name lacks the leading underscore. The third call repeats a name already in the set
  // and is refused, not merged or taken as a replacement.
  EXPECT_FALSE(set.AddCategory(QZCIFCategory("entity.", "id", "1")));
  EXPECT_TRUE(set.AddCategory(QZCIFCategory("_entity.", "id", "1")));
  EXPECT_FALSE(set.AddCategory(QZCIFCategory("_entity.", "id", "2")));
  // The closing period is part of the name, so "_entity" does not reach the category "_entity.".
  EXPECT_FALSE(set.RemoveCategory("_entity"));
  EXPECT_TRUE(set.RemoveCategory("_entity."));
  EXPECT_FALSE(set.HasCategory("_entity."));
}

TEST(QZCIFMetadata, ParseLeavesOutCoordinatesAndSecondLoops) {
  const std::string text =
      "data_1ABC\n_entry.id 1ABC\n_entity.id 1\nloop_\n_entity.type\n_entity.src\npolymer a\n"
      "water b\nloop_\n_atom_site.id\n_atom_site.x\n1 0.0\n2 1.0\nloop_\n_struct.a\n_struct.b\n"
      "1 2\n3 4\nloop_\n_struct.c\n_struct.d\n5 6\n7 8\n";
  QZCIFTesting::DebugRecording messages;
  const QZCIFMetadata set(text);
  EXPECT_EQ(set.GetBlockName(), "1ABC");
  // The names do not come in the order of the text, where _entry. stands before _entity., and the
  // _atom_site. loop is left out.
  EXPECT_EQ(set.GetCategoryNames(), (Texts{"_entity.", "_entry.", "_struct."}));
  ASSERT_NE(set.GetCategory("_entity."), nullptr);
  // The pair _entity.id came first, so the later _entity. loop is dropped as a whole. Its columns
  // type and src are not merged into the category.
  EXPECT_EQ(set.GetCategory("_entity.")->GetAttributes(), Texts{"id"});
  ASSERT_NE(set.GetCategory("_struct."), nullptr);
  // Of two loops of one category the first stays: columns a and b with rows (1, 2) and (3, 4).
  // Columns c and d are skipped with a message.
  EXPECT_EQ(set.GetCategory("_struct.")->GetValues("a", true), (Texts{"1", "3"}));
  EXPECT_TRUE(messages.Has("Multiple copies of Loop type _entity., skipping.\n"));
  EXPECT_TRUE(messages.Has("Multiple copies of Loop type _struct., skipping.\n"));
  QZCIFMetadata none;
  std::string name;
  // Text without a "data_" line and text with an unclosed quote both give false. The parser's
  // failure does not reach the caller as an exception.
  EXPECT_FALSE(none.Parse("_entry.id 1\n", name, {}));
  EXPECT_FALSE(none.Parse("data_x\nloop_\n_a.b\n'unclosed\n", name, {}));
}

TEST(QZCIFMetadata, TextReadsBackIntoTheSameSet) {
  QZCIFMetadata set;
  std::string name = "round trip";
  set.SetEntryID(name);
  // The values mix a text with a blank, a null mark and atom names ending in a prime, which must
  // not be taken for a closing quote.
  QZCIFCategory loop = Loop({"id", "text", "name"}, {"1", "a b", "O5'", "2", ".", "C1'"});
  loop.AddItem("note", "line1\nline2");
  loop.AddItem("long", std::string(200, 'z'));
  set.AddCategory(loop);
  // A bare value with a leading underscore would be read back as a tag, so this one depends on
  // being quoted.
  set.AddCategory(QZCIFCategory("_pair.", "_pair.v", "_underscored"));
  // This value has 131 characters and a blank, so it is long and also cannot stand as a bare
  // token.
  set.AddCategory(QZCIFCategory("_quoted.", "_quoted.v", std::string(30, 'w') + " " +
                                                             std::string(100, 'v')));
  ExpectRoundTrip(set);
}

}  // namespace qzcifmetadata_test
