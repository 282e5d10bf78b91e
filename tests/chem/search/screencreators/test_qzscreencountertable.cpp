// The table the element counters read: each row holds its atom's or bond's own answers, bonds of
// the orders past the counted ones are counted by the atom itself, and the counters give the same
// counts from the table an open memo keeps as from one read afresh.
#include <gtest/gtest.h>

#include <cstdint>   // for uint32_t
#include <optional>  // for std::optional
#include <string>    // for std::string
#include <vector>    // for std::vector

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                               // for QZChem::QZBondBase
#include "chem/search/screencreators/qzscreencountertable.h"        // for QZChem::QZScreenCounterTable
#include "chem/search/screencreators/qzscreenside.h"           // for the element counters
#include "chem/search/screencreators/qzscreenmoleculememo.h"     // for QZChem::QZScreenMoleculeMemo
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle
#include "tests/chem/search/screencreators/qzscreenfragments.h"  // for PreparedMolecule
#include "tests/chem/search/screencreators/qzscreensoundness.h"  // for QZScreenSoundness::Corpus
#include "tests/chem/search/screencreators/qzscreentesting.h"    // for QZScreenTesting::Molecule

namespace qzscreencountertable_test {

using namespace QZChem;

TEST(ScreenCounterTable, RowsHoldTheirOwnAnswers) {
  const auto mol = QZScreenTesting::Molecule("[NH3+]CC(=O)[O-].C#N.Clc1ccccc1");
  std::optional<QZScreenCounterTable> local;
  const QZScreenCounterTable& table = QZScreenCounterTable::Of(mol, local);
  ASSERT_EQ(table.Atoms().size(), mol.NumAtoms());
  for (const QZScreenCounterTable::Atom& row : table.Atoms()) {
    const QZAtomBase& atom = *row.atom;
    SCOPED_TRACE("atom " + std::to_string(atom.GetIdx()));
    EXPECT_EQ(row.element, atom.GetAtomicNum());
    EXPECT_EQ(row.formalCharge, atom.GetFormalCharge());
    EXPECT_EQ(row.totalHCount, atom.GetTotalHCount());
    EXPECT_EQ(row.degree, atom.GetDegree());
    EXPECT_EQ(row.explicitDegree, atom.GetExplicitDegree());
    EXPECT_EQ(row.heavyValence, atom.GetHvyValence());
    EXPECT_EQ(row.inRing, atom.IsInRing());
    EXPECT_EQ(row.aromatic, atom.IsAromatic());
    EXPECT_EQ(row.halogen, atom.IsHalogen());
  }
  ASSERT_EQ(table.Bonds().size(), mol.NumBonds());
  size_t k = 0;
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond, ++k) {
    const QZScreenCounterTable::Bond& row = table.Bonds()[k];
    SCOPED_TRACE("bond " + std::to_string(k));
    EXPECT_EQ(row.order, bond->GetOrder());
    EXPECT_EQ(row.aromatic, bond->IsAromatic());
    EXPECT_EQ(row.inRing, bond->IsInRing());
    ASSERT_TRUE(row.hasEnds);
    EXPECT_EQ(row.beginElement, bond->GetBgn()->GetAtomicNum());
    EXPECT_EQ(row.endElement, bond->GetEnd()->GetAtomicNum());
  }
}

TEST(ScreenCounterTable, HighOrdersAreCountedByTheAtom) {
  auto mol = QZScreenTesting::Molecule("CC");
  QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds());
  ASSERT_TRUE(bond->SetOrder(QZScreenCounterTable::CountedOrders + 1));
  const QZScreenCounterTable table(mol);
  const QZScreenCounterTable::Atom& first = table.Atoms().front();
  EXPECT_EQ(QZScreenCounterTable::BondsOfOrder(first, QZScreenCounterTable::CountedOrders + 1), 1u);
  EXPECT_EQ(QZScreenCounterTable::BondsOfOrder(first, 1), 0u);
}

// Every twentieth corpus molecule, prepared as the screens prepare targets.
TEST(ScreenCounterTable, KeptTableCountsAsAFreshOne) {
  for (const std::string& smiles : QZScreenSoundness::Corpus(20)) {
    const auto mol = QZScreenFragments::PreparedMolecule(smiles);
    if (!mol) continue;
    SCOPED_TRACE(smiles);
    auto counts = [&mol] {
      return std::vector<uint32_t>{QZScreenSide::Molecule(*mol).ElementBondOrder(6, 2, 1),
                                   QZScreenSide::Molecule(*mol).ElementHCount(6, 2),
                                   QZScreenSide::Molecule(*mol).ElementConnections(7, 3),
                                   QZScreenSide::Molecule(*mol).ElementMinHvyValence(8, 2),
                                   QZScreenSide::Molecule(*mol).ChargedAtoms(1, 0),
                                   QZScreenSide::Molecule(*mol).AliphaticBonds(2, 6, 8),
                                   QZScreenSide::Molecule(*mol).ChainBonds(1, 6, 7),
                                   QZScreenSide::Molecule(*mol).AromaticElement(7)};
    };
    const std::vector<uint32_t> fresh = counts();
    const QZScreenMoleculeMemo memo(*mol);
    EXPECT_EQ(counts(), fresh);
  }
}

}  // namespace qzscreencountertable_test
