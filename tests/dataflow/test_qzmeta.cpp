// Metadata objects: flags with the unit rule, keyed values kept encoded and sorted, containment,
// chained calls and the byte form.
#include <cstdint>      // for uint32_t
#include <string>       // for std::string
#include <type_traits>  // for std::is_same_v
#include <vector>       // for std::vector

#include <gtest/gtest.h>

#include "dataflow/qzmeta.h"
#include "tests/dataflow/qzdataflowtesting.h"  // for Hex, HexOf

namespace qzmeta_test {

using namespace QZDataFlow;

using QZDataFlowTesting::Hex;
using QZDataFlowTesting::HexOf;

// Exercises QZMeta as a set of flags beside a collection of keyed values that are held in encoded
// form. The upper bytes of a key decide which operations accept it, and a call with a key of the
// wrong family leaves the object as it was. Changing calls return the object itself, so they can
// be chained. QZWriteMetaBytes puts flags and entries through a compact writer and QZReadMetaBytes
// rebuilds them from a reader, so the byte tests also rest on the codec's integer and text forms.
constexpr uint32_t kDescription = 0x02000001;
constexpr uint32_t kAuthor = 0x02000002;
constexpr uint32_t kPriority = 0x06020001;
constexpr uint32_t kUpper = 0x09000002;
constexpr uint32_t kDeprecated = 0x04000002;
// The three unit keys share the top byte 08 but differ in the next one. They still exclude each
// other, because the unit rule looks at the top byte alone.
constexpr uint32_t kAngstrom = 0x08030005;
constexpr uint32_t kKcalPerMol = 0x08020007;
constexpr uint32_t kMilliseconds = 0x08040002;

TEST(QZMeta, UnitFlagsReplaceEachOther) {
  QZMeta meta;
  meta.AddFlag(kAngstrom).AddFlag(kDeprecated);
  meta.AddFlag(kKcalPerMol);
  EXPECT_EQ(meta.GetFlags(), (std::vector<uint32_t>{kDeprecated, kKcalPerMol}));
  // The flags take effect from left to right: milliseconds replace kcal per mol, then angstrom
  // replaces milliseconds. The last unit in the list wins, and the flag already present stays
  // single.
  meta.AddFlags({kMilliseconds, kAngstrom, kDeprecated});
  EXPECT_EQ(meta.GetFlags(), (std::vector<uint32_t>{kDeprecated, kAngstrom}));
  // A flag that is present changes nothing.
  meta.AddFlag(kAngstrom);
  EXPECT_EQ(meta.GetFlags(), (std::vector<uint32_t>{kDeprecated, kAngstrom}));
  // Removing the flag a second time finds nothing and is harmless.
  meta.RemoveFlag(kDeprecated).RemoveFlag(kDeprecated);
  EXPECT_EQ(meta.GetFlags(), (std::vector<uint32_t>{kAngstrom}));
}

TEST(QZMeta, SetReplacesAddKeepsAndSortsByBytes) {
  QZMeta meta;
  meta.SetString(kDescription, "first").SetString(kDescription, "second");
  EXPECT_EQ(meta.GetValues(kDescription).size(), 1u);
  EXPECT_EQ(meta.GetString(kDescription, 0), "second");
  // Shorter texts sort first: their length byte leads.
  meta.AddString(kAuthor, "zz").AddString(kAuthor, "aaa").AddString(kAuthor, "zz");
  EXPECT_EQ(meta.GetString(kAuthor, 0), "zz");
  EXPECT_EQ(meta.GetString(kAuthor, 1), "zz");
  EXPECT_EQ(meta.GetString(kAuthor, 2), "aaa");
  // An index past the last value gives an empty text, which looks the same as a stored empty one.
  EXPECT_EQ(meta.GetString(kAuthor, 3), "");
  // Removal takes out every equal value, here both copies of zz, so three values become one. An
  // absent value or key is ignored.
  meta.RemoveString(kAuthor, "zz").RemoveString(kAuthor, "absent").RemoveKey(0x02000003);
  EXPECT_EQ(meta.GetValues(kAuthor).size(), 1u);
  // Key 0 selects the entries of all keys: the one description and the author that is left.
  const std::vector<QZMetaEntry> all = meta.GetEntries(0);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].key, kDescription);
  EXPECT_EQ(meta.GetEntries(kAuthor).size(), 1u);
}

TEST(QZMeta, ValuesByFamily) {
  QZMeta meta;
  meta.SetInt(kPriority, -1);
  ASSERT_EQ(meta.GetValues(kPriority).size(), 1u);
  EXPECT_EQ(HexOf(meta.GetValues(kPriority)[0]), "81 FF");
  EXPECT_EQ(meta.GetInt(kPriority, 0), -1);
  meta.SetDouble(kUpper, 2.5);
  EXPECT_EQ(meta.GetDouble(kUpper, 0), 2.5);
  // Past the end the result is 0.0, so a caller that must tell absence from a stored zero has to
  // ask HasKey or GetValues.
  EXPECT_EQ(meta.GetDouble(kUpper, 1), 0.0);
  // Removing the last value of a key removes the key as well.
  meta.RemoveDouble(kUpper, 2.5);
  EXPECT_FALSE(meta.HasKey(kUpper));
  // Keys outside the operation's family are refused silently.
  meta.SetDouble(kDescription, 1.0).SetInt(kDescription, 1).SetString(kPriority, "x");
  meta.AddString(kDeprecated, "x");
  EXPECT_FALSE(meta.HasKey(kDescription));
  EXPECT_EQ(meta.GetValues(kPriority).size(), 1u);
  EXPECT_FALSE(meta.HasKey(kDeprecated));
}

TEST(QZMeta, ContainmentIsOneWay) {
  QZMeta small;
  small.AddFlag(kDeprecated).SetString(kDescription, "d");
  QZMeta large = small;
  large.AddFlag(kAngstrom).SetInt(kPriority, 3);
  // Containment asks that every flag and every keyed value of the left object be present in the
  // right one; extras on the right do not matter.
  EXPECT_TRUE(small.IsContainedIn(large));
  EXPECT_FALSE(large.IsContainedIn(small));
  // An object without flags and values has nothing that could be missing, so it is contained in
  // the others.
  EXPECT_TRUE(QZMeta().IsContainedIn(small));
  QZMeta otherText = small;
  // The key is present on both sides but with another text, which shows that values are compared
  // and not just keys.
  otherText.SetString(kDescription, "e");
  EXPECT_FALSE(small.IsContainedIn(otherText));
}

TEST(QZMeta, ChainedCallsKeepTheOwnersClass) {
  QZFieldMeta field;
  // The checks happen at compile time and the calls inside decltype are never executed. If a
  // chained call returned a base class reference, the owner's own methods would be out of reach
  // after the first link.
  static_assert(
      std::is_same_v<decltype(field.AddFlag(1).SetString(kDescription, "s")), QZFieldMeta&>);
  QZRecordMeta record;
  static_assert(std::is_same_v<decltype(record.RemoveKey(1).AddInt(kPriority, 1)), QZRecordMeta&>);
  QZFieldMeta& chained = field.AddFlag(kDeprecated).SetString(kDescription, "s");
  // Equal addresses show that the chain works on the object itself and not on a copy.
  EXPECT_EQ(&chained, &field);
  EXPECT_TRUE(field.HasFlag(kDeprecated));
}

TEST(QZMeta, ByteForm) {
  QZMeta meta;
  meta.AddFlag(kDeprecated).SetString(kDescription, "ab");
  QZCompactWriter writer;
  QZWriteMetaBytes(writer, meta);
  // 01 is the flag count, and 84 02 00 00 04 the flag 0x04000002 as a four-byte integer. Then come
  // 01 for the entry count, 84 01 00 00 02 for the key 0x02000001 and 02 61 62 for the text in its
  // usual encoding.
  EXPECT_EQ(HexOf(writer.payload), "01 84 02 00 00 04 01 84 01 00 00 02 02 61 62");
  QZCompactReader reader = QZCompactReader::Init(writer.payload);
  QZMeta read;
  ASSERT_TRUE(QZReadMetaBytes(reader, read));
  EXPECT_EQ(read.GetFlags(), meta.GetFlags());
  EXPECT_EQ(read.GetEntries(0), meta.GetEntries(0));
  EXPECT_FALSE(reader.HasData());
}

TEST(QZMeta, ByteFormOfEveryFamilyRoundTrips) {
  QZMeta meta;
  // The values are chosen for their widths: -70000 needs three bytes, and the text of 300
  // characters has a length above 127, stored as 82 2C 01. The two values under kPriority make the
  // order within one key visible.
  meta.AddFlags({kAngstrom, 0x05010001, kDeprecated})
      .AddInt(kPriority, -70000)
      .AddInt(kPriority, 5)
      .SetDouble(kUpper, -0.25)
      .AddString(kAuthor, std::string(300, 'a'));
  QZCompactWriter writer;
  QZWriteMetaBytes(writer, meta);
  QZCompactReader reader = QZCompactReader::Init(writer.payload);
  QZMeta read;
  ASSERT_TRUE(QZReadMetaBytes(reader, read));
  EXPECT_EQ(read.GetFlags(), meta.GetFlags());
  EXPECT_EQ(read.GetEntries(0), meta.GetEntries(0));
  // Entries sort by their bytes: 5 is the byte 05, -70000 begins with its header 83.
  EXPECT_EQ(read.GetInt(kPriority, 0), 5);
  EXPECT_EQ(read.GetInt(kPriority, 1), -70000);
}

TEST(QZMeta, DamagedByteFormsReadAsFailures) {
  for (const char* bytes : {
           "05 01",                    // five flags, one there
           "01 84 02 00 00 02 01 84",  // two entries, a cut key
           "00 01 84 01 00 00 02 09",  // a text length past the end
           "81 FF",                    // a negative count
       }) {
    SCOPED_TRACE(bytes);
    const QZBytes data = Hex(bytes);
    QZCompactReader reader = QZCompactReader::Init(data);
    QZMeta meta;
    EXPECT_FALSE(QZReadMetaBytes(reader, meta));
    // Failure must leave no partial content. In the second row a complete flag comes before the
    // cut, yet the object ends up empty.
    EXPECT_TRUE(meta.IsEmpty());
  }
}

}  // namespace qzmeta_test
