// The type-3 creator's ring-substitution bits end to end: the ortho, meta and para groups with
// their uncommon and rare slots (133 to 142), and the bridged-ring test that sets all ten on a
// molecule and skips the remainder tests on a query.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"                               // for QZChem::QZGraphMolecule
#include "chem/model/qzqmol.h"                                        // for QZChem::QZQueryMolecule
#include "chem/search/screenbase/qzsubsearchscreen.h"                 // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreenbitlayout.h"             // for QZChem::QZScreenBitLayout
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"  // for the creator
#include "chem/smiles/qzsmartsparse.h"                                // for QZChem::QZParseSmarts
#include "chem/smiles/qzsmilesparse.h"                                // for QZChem::QZParseSmiles

namespace qzsmartsscreensubstitution_test {

using QZChem::QZSMARTSSubSearchScreenCreator;
using QZChem::QZSubSearchScreen;
using Slots = std::vector<uint32_t>;

const QZSMARTSSubSearchScreenCreator& Creator() {
  static const QZSMARTSSubSearchScreenCreator creator;
  return creator;
}

QZSubSearchScreen MoleculeScreen(const std::string& smiles) {
  QZChem::QZGraphMolecule mol;
  EXPECT_TRUE(QZChem::QZParseSmiles(mol, smiles, false, false)) << smiles;
  QZSubSearchScreen screen;
  EXPECT_TRUE(Creator().MakeMoleculeScreen(screen, mol)) << smiles;
  return screen;
}

QZSubSearchScreen QueryScreen(const std::string& smarts) {
  QZChem::QZQueryMolecule query;
  EXPECT_TRUE(QZChem::QZParseSmarts(query, smarts.c_str(), 3)) << smarts;
  EXPECT_TRUE(Creator().IsValidQuery(query, "test")) << smarts;
  EXPECT_TRUE(Creator().PrepareQuery(query));
  QZSubSearchScreen screen;
  EXPECT_TRUE(Creator().SetQueryBits(screen, query));
  return screen;
}

// The uncommon and rare slots of the five groups that are set.
Slots RemainderSlotsSet(const QZSubSearchScreen& screen) {
  Slots set;
  for (uint32_t slot = 133; slot <= 142; ++slot) {
    if (screen.IsBitSet(static_cast<uint32_t>(Creator().SlotBit(slot)))) set.push_back(slot);
  }
  return set;
}

bool NameSet(const QZSubSearchScreen& screen, const std::string& name) {
  const int32_t bit = Creator().GetLayout().FindBit(name);
  EXPECT_GE(bit, 0) << name;
  return bit >= 0 && screen.IsBitSet(static_cast<uint32_t>(bit));
}

const Slots AllTen = {133, 134, 135, 136, 137, 138, 139, 140, 141, 142};

struct Row {
  const char* text;
  Slots slots;
  const char* why;
};

TEST(SMARTSScreenSubstitution, MoleculeRemainderSlots) {
  const Row rows[] = {
      {"CCCCCC", {}, "no ring"},
      {"Cc1sccc1C", {}, "a carbon pair beside each other: common"},
      {"COc1ccsc1OC", {133}, "an oxygen pair: only in the uncommon list"},
      {"Fc1ccsc1F", {133, 134}, "a fluorine pair: in neither list"},
      {"C1CC2CCC1C2", AllTen, "norbornane, though no ring carries a substituent"},
      {"CC1=C(C)C2CCC1C2", AllTen, "a substituted norbornene"},
      {"FP1(F)(F)CCCC1", AllTen, "a ring atom with five heavy neighbours"},
      {"F[PH]1(F)CCCC1", {}, "a hydrogen as the fifth neighbour"},
      {"CC1(C)CCCCC1", {}, "a quaternary ring carbon"},
      {"C1CCC2(C1)CCCC2", {}, "a spiro atom"},
      {"c1ccc2ccccc2c1", {}, "naphthalene: its fusion pair is a common carbon pair"},
      {"C1CCC2CCCCC2C1", {}, "decalin"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(RemainderSlotsSet(MoleculeScreen(row.text)), row.slots) << row.text;
  }
}

TEST(SMARTSScreenSubstitution, QueryRemainderSlots) {
  const Row rows[] = {
      {"Fc1ccsc1F", {133, 134}, "every element fixed: the pair is in neither list"},
      {"COc1ccsc1OC", {133}, "an oxygen pair"},
      {"*c1ccsc1*", {}, "open substituents count for no pair"},
      {"C1CC2CCC1C2", {}, "a bridged query asks nothing of the ten slots"},
      {"FC1(F)CCC(CC1)c1sccc1F", {133, 134, 141},
       "a carbon-fluorine pair in neither list, and a para pair only in the uncommon one"},
      {"FP1(F)(F)CCC(CC1)c1sccc1F", {}, "the same pair beside a five-neighbour ring atom"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(RemainderSlotsSet(QueryScreen(row.text)), row.slots) << row.text;
  }
}

// Bridged or not, the generic patterns, the common lists and the atom lists set their own bits;
// the atom list runs also when its group's generic pattern finds no pair.
TEST(SMARTSScreenSubstitution, PatternBitsBesideTheRemainderSlots) {
  const QZSubSearchScreen norbornene = MoleculeScreen("CC1=C(C)C2CCC1C2");
  EXPECT_TRUE(NameSet(norbornene, "5-membered orto *1~*~*(~*)~*(~*)~*~1 (1X)"));
  EXPECT_TRUE(NameSet(norbornene, "5-membered orto *1~*~*(~C)~*(~C)~*~1"));

  const QZSubSearchScreen picoline = MoleculeScreen("Cc1ccccn1");
  EXPECT_FALSE(NameSet(picoline, "6-membered orto *1~*~*(~*)~*(~*)~*~*~1 (1X)"));
  EXPECT_TRUE(NameSet(picoline, "6-membered orto atom *~1*~*~*~N~*~1~C"));
  EXPECT_EQ(RemainderSlotsSet(picoline), Slots{});

  // The atom pattern's unmarked bonds ask for single or aromatic bonds, which only bonds written
  // out fix on the query side.
  EXPECT_FALSE(NameSet(QueryScreen("Cc1ccccn1"), "6-membered orto atom *~1*~*~*~N~*~1~C"));
  EXPECT_TRUE(NameSet(QueryScreen("C-C1-C-C-C-C-N-1"), "6-membered orto atom *~1*~*~*~N~*~1~C"));
}

}  // namespace qzsmartsscreensubstitution_test
