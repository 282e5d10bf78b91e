// The MDL creator's ring, substitution, exocyclic, hetero-neighbour and nitrogen path features end
// to end: molecule screens made by the creator from SMILES, query screens from the same molecules
// written as exact MDL query molfiles and from loosened ones, read through the creator's slots.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <random>   // for std::mt19937
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzsubsearchscreen.h"           // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"  // for the creator
#include "tests/chem/search/screencreators/mdl/qzmdlscreenqueries.h"
#include "tests/chem/search/screencreators/qzscreensoundness.h"

namespace qzmdlscreenroutinebits_test {

using namespace QZChem;
using Slots = std::vector<uint32_t>;

const QZMDLSubSearchScreenCreator& Creator() {
  static const QZMDLSubSearchScreenCreator creator;
  return creator;
}

Slots SlotsSet(const QZSubSearchScreen& screen, uint32_t first, uint32_t last) {
  Slots set;
  for (uint32_t slot = first; slot <= last; ++slot) {
    if (screen.IsBitSet(static_cast<uint32_t>(Creator().SlotBit(slot)))) set.push_back(slot);
  }
  return set;
}

QZSubSearchScreen MoleculeScreen(const std::string& smiles) {
  QZGraphMolecule mol;
  EXPECT_TRUE(QZParseSmiles(mol, smiles, false, false)) << smiles;
  QZSubSearchScreen screen;
  EXPECT_TRUE(Creator().MakeMoleculeScreen(screen, mol)) << smiles;
  return screen;
}

QZSubSearchScreen QueryScreenOf(const std::string& molfile) {
  std::mt19937 random(1);
  const auto query = QZMDLScreenQueries::MolfileQuery(molfile, random);
  EXPECT_TRUE(query) << molfile;
  QZSubSearchScreen screen;
  if (!query) return screen;
  EXPECT_TRUE(Creator().IsValidQuery(*query, "test")) << molfile;
  Creator().PrepareQuery(*query);
  Creator().SetQueryBits(screen, *query);
  return screen;
}

// The molecule as prepared for screening, as an exact query molfile.
QZSubSearchScreen ExactQueryScreen(const std::string& smiles) {
  const auto mol = QZScreenSoundness::Detail::PreparedMolecule(smiles);
  EXPECT_TRUE(mol) << smiles;
  return mol ? QueryScreenOf(QZMDLScreenQueries::MoleculeMolfile(*mol)) : QZSubSearchScreen();
}

struct Case {
  const char* why;
  const char* smiles;
  uint32_t first;  // the slots compared
  uint32_t last;
  Slots molecule;
  Slots query;  // of the exact query molfile
};

const Case Cases[] = {
    {"oxirane", "C1CO1", 47, 58, {47, 48, 50}, {47, 48, 50}},
    {"thiirane", "C1CS1", 47, 58, {47, 48, 52}, {47, 48, 52}},
    {"cyclopentane", "C1CCCC1", 59, 90, {59, 65, 75, 78, 79, 82}, {59, 65, 75, 78, 79, 82}},
    {"thiolane", "C1CCSC1", 59, 90, {59, 61, 65, 69, 75, 88, 90}, {59, 61, 65, 69, 75, 88, 90}},
    {"pyrimidine: slot 98 needs four carbons", "c1cncnc1", 91, 124,
     {91, 94, 96, 98, 99, 100, 103, 105, 121}, {91, 94, 96, 98, 99, 100, 103, 105, 121}},
    {"o-xylene", "Cc1ccccc1C", 141, 204, {157, 162}, {157, 162}},
    {"p-xylene", "Cc1ccc(C)cc1", 141, 204, {187, 192}, {187, 192}},
    {"naphthalene", "c1ccc2ccccc2c1", 141, 204, {157, 162}, {157, 162}},
    {"2-methylpyridine", "Cc1ccccn1", 141, 204, {169}, {169}},
    {"1,2-dimethoxybenzene", "COc1ccccc1OC", 141, 204, {157, 161, 167}, {157, 161, 167}},
    {"acetamide", "CC(=O)N", 397, 406, {398, 404}, {398, 404}},
    {"urea: N-C=O and C(-N)(-N)=O", "NC(N)=O", 397, 406, {398, 406}, {398, 406}},
    {"nitromethane", "C[N+](=O)[O-]", 397, 406, {400, 401, 402, 405}, {400, 401, 402, 405}},
    {"trimethylamine", "CN(C)C", 369, 381, {378}, {378}},
    {"toluene", "Cc1ccccc1", 205, 229, {205, 211}, {205, 211}},
    {"cyclohexanone", "O=C1CCCCC1", 205, 229, {223, 227}, {223, 227}},
    {"decalin", "C1CCC2CCCCC2C1", 205, 229, {205, 206, 207, 211}, {205, 206, 207, 211}},
    {"urea's neighbourhoods", "NC(N)=O", 345, 366, {345, 349, 355, 356, 357, 358, 359},
     {345, 349, 355, 356, 357, 358, 359}},
    {"water", "O", 345, 366, {}, {}},
    {"a twelve-membered ring", "C1CCCCCCCCCCC1", 136, 140, {136}, {136}},
};

TEST(MDLScreenRoutineBits, SpecCasesOnBothSides) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.why);
    const QZSubSearchScreen molecule = MoleculeScreen(c.smiles);
    EXPECT_EQ(SlotsSet(molecule, c.first, c.last), c.molecule) << c.smiles;
    const QZSubSearchScreen query = ExactQueryScreen(c.smiles);
    EXPECT_EQ(SlotsSet(query, c.first, c.last), c.query) << c.smiles;
    for (uint32_t bit = 0; bit < query.GetSize(); ++bit) {
      if (query.IsBitSet(bit)) {
        EXPECT_TRUE(molecule.IsBitSet(bit)) << "query bit " << bit;
      }
    }
  }
}

TEST(MDLScreenRoutineBits, QuinolineCentreInItsRing) {
  const QZSubSearchScreen quinoline = MoleculeScreen("c1ccc2ncccc2c1");
  EXPECT_EQ(SlotsSet(quinoline, 379, 381), Slots{379});
  EXPECT_EQ(SlotsSet(MoleculeScreen("Cc1ccccn1"), 379, 381), Slots{});
}

// Atom lists, any atoms and query bonds leave open what they do not fix.
TEST(MDLScreenRoutineBits, LoosenedQueriesAskForLess) {
  const std::string header = "q\n  -test-  0000000000\n\n";
  auto atom = [](const char* symbol) {
    return std::string("    0.0000    0.0000    0.0000 ") + symbol + "   0  0  0  0  0  0\n";
  };
  // Oxirane with an O-or-N list atom: a three-ring with a hetero atom, of no path and no
  // uncommon composition that every hit must have.
  const std::string listOxirane = header + "  3  3  0  0  0  0  0  0  0  0999 V2000\n" +
                                  atom("C") + atom("C") + atom("L") +
                                  "  1  2  1  0\n  2  3  1  0\n  3  1  1  0\n" +
                                  "M  ALS   3  2 F N   O   \nM  END\n";
  EXPECT_EQ(SlotsSet(QueryScreenOf(listOxirane), 47, 58), (Slots{47, 48}));
  // Toluene whose methyl bond may be of any type: no exocyclic single-bond slot.
  const std::string anyBondToluene = header + "  7  7  0  0  0  0  0  0  0  0999 V2000\n" +
                                     atom("C") + atom("C") + atom("C") + atom("C") + atom("C") +
                                     atom("C") + atom("C") +
                                     "  1  2  4  0\n  2  3  4  0\n  3  4  4  0\n  4  5  4  0\n"
                                     "  5  6  4  0\n  6  1  4  0\n  1  7  8  0\nM  END\n";
  EXPECT_EQ(SlotsSet(QueryScreenOf(anyBondToluene), 205, 229), Slots{});
}

}  // namespace qzmdlscreenroutinebits_test
