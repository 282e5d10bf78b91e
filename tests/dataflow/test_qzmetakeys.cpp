// The metadata key table: its 199 names and their ids both ways, the value families and the masks
// that make flags exclusive.
#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include <gtest/gtest.h>

#include "dataflow/qzmetakeys.h"

namespace qzmetakeys_test {

using namespace QZDataFlow;

// Checks the key table in both directions, then the family predicates and exclusion masks that are
// worked out from an id. An id packs the category in its top byte, the subcategory in the next and
// the index in the low 16 bits: 8, 2 and 7 make 0x08020007. The first test tries each combination
// within its loop bounds, skips ids without a name and compares the number of names with
// QZMetaKeyCount. A key added outside those bounds makes that count fall short, so the loops must
// grow with the table.
TEST(QZMetaKeys, EveryNameLeadsBackToItsId) {
  int names = 0;
  for (uint32_t category = 0; category <= 0x0B; ++category) {
    for (uint32_t subcategory = 0; subcategory <= 0x16; ++subcategory) {
      for (uint32_t index = 0; index <= 40; ++index) {
        const uint32_t id = category << 24 | subcategory << 16 | index;
        const std::string name = QZGetMetaKeyName(id);
        if (name.empty()) continue;
        ++names;
        EXPECT_EQ(QZGetMetaKeyId(name), id) << name;
      }
    }
  }
  EXPECT_EQ(names, QZMetaKeyCount);
}

TEST(QZMetaKeys, NamesAndIds) {
  const struct {
    const char* name;
    uint32_t id;
  } rows[] = {
      {"Annotation.Description", 0x02000001},
      {"Annotation::Description", 0x02000001},
      {"Hints.Chem.PelorinMolURL", 0x05010014},
      {"Units::Energy::kCal_per_mol", 0x08020007},
      {"Units.Energy.kCal_per_mol", 0x08020007},
      {"Relations.ErrorsFor", 0x07000002},
      {"Relations.MeanFor", 0x07000007},
      {"Relations.SplitFrom", 0x07000010},
      {"Hints.Chem.InChiKey", 0x05010013},
      {"Units.Pressure.tor", 0x08140006},
      {"Flags.Readonly", 0x04000007},
      {"Units.DipoleMoment.statCm", 0x08150002},
      {"Constraints.Limits", 0x0A000002},
      {"Units.Energy", 0},
      {"", 0},
      {"flags.id", 0},
  };
  // Dots and double colons both separate the parts of a name. The match is case-sensitive, so
  // flags.id finds nothing, and a group such as Units.Energy is not itself a key. The id 0 stands
  // for no match.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QZGetMetaKeyId(row.name), row.id);
  }
  // Names come back in the dotted form, also for ids that can be looked up with double colons.
  EXPECT_EQ(QZGetMetaKeyName(0x0A000002), "Constraints.Limits");
  // The gaps of Relations and the unnamed record-level keys have no row.
  for (const uint32_t id : {0x07000001u, 0x07000006u, 0x0700000Bu, 0x01000001u}) {
    EXPECT_EQ(QZGetMetaKeyName(id), "") << std::hex << id;
  }
}

// At most one predicate holds for an id, and flags and units satisfy none. The answer does not
// need a named key: 0x0701FFFF and 0x01000001 count as text keys. The category alone is not enough
// either, as 0x06020001 is an integer key and 0x06010001 is not.
TEST(QZMetaKeys, FamiliesFollowCategoryAndSubcategory) {
  const struct {
    uint32_t id;
    bool string;
    bool integer;
    bool real;
  } rows[] = {
      {0x02000001, true, false, false},   // Annotation.Description
      {0x03000005, true, false, false},   // Source.Query
      {0x07000002, true, false, false},   // Relations.ErrorsFor
      {0x0701FFFF, true, false, false},   // Relations.Chem, index without a key
      {0x01000001, true, false, false},   // the source id
      {0x06020001, false, true, false},   // Display.Values.Priority
      {0x06010001, false, false, false},  // Display.Chem.AsDepiction
      {0x09000002, false, false, true},   // Limits.Upper
      {0x04000001, false, false, false},  // Flags.ID
      {0x08030005, false, false, false},  // Units.Length.Ang
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(QZIsStringMetaKey(row.id), row.string);
    EXPECT_EQ(QZIsIntMetaKey(row.id), row.integer);
    EXPECT_EQ(QZIsDoubleMetaKey(row.id), row.real);
  }
}

TEST(QZMetaKeys, ExclusiveMasks) {
  // Flags whose ids agree under the mask exclude each other. Milliseconds, 0x08040002, and
  // angstrom, 0x08030005, both become 0x08000000, so one replaces the other although they measure
  // different things.
  EXPECT_EQ(QZMetaLookupIdMask(0x08040002), 0xFF000000u);  // Units.Time.ms
  EXPECT_EQ(QZMetaLookupIdMask(0x08030005), 0xFF000000u);
  // With all bits set, the mask matches nothing but the id itself.
  EXPECT_EQ(QZMetaLookupIdMask(0x08000000), 0xFFFFFFFFu);
  // A mask of 0 means that the flag takes no part in exclusion and can stand beside the others.
  EXPECT_EQ(QZMetaLookupIdMask(0x04000002), 0u);  // Flags.Deprecated
  EXPECT_EQ(QZMetaLookupIdMask(0x04000001), 0u);
  // Records follow their own table: these two ids get a full mask, while the unit 0x08040002,
  // exclusive in the lookup above, gets 0 here.
  EXPECT_EQ(QZRecordLookupIdMask(0x05010001), 0xFFFFFFFFu);
  EXPECT_EQ(QZRecordLookupIdMask(0x04000001), 0xFFFFFFFFu);
  EXPECT_EQ(QZRecordLookupIdMask(0x05010002), 0u);  // Hints.Chem.SMILES
  EXPECT_EQ(QZRecordLookupIdMask(0x08040002), 0u);
}

}  // namespace qzmetakeys_test
