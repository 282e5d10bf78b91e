// Tests that answer several questions in one walk must give each answer the one-question test
// gives: the orders by which an atom hangs on ring atoms (any ring, the rings of five and six
// atoms), and the substituent elements of branch atoms paired with a ring nitrogen, with the
// screen's memo open (heavy degrees read from its graph) and without. Over every tenth corpus
// molecule.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                               // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                                // for QZChem::QZMolBase
#include "chem/search/screencreators/qzscreenmoleculememo.h"     // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenringcounters.h"     // for QZScreenAtomOnRingAtomOrders
#include "chem/search/screencreators/qzscreenringpairs.h"        // for the element atom carriers
#include "chem/search/screencreators/qzscreenrings.h"            // for QZScreenLabelRingSystems
#include "chem/search/screencreators/qzscreenside.h"             // for QZChem::QZScreenSide
#include "foundation/qzbitvector.h"                              // for QZSystem::QZBitVector
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle
#include "tests/chem/search/screencreators/qzscreenfragments.h"  // for PreparedMolecule
#include "tests/chem/search/screencreators/qzscreenringpairtesting.h"  // for QZScreenRingPairTesting
#include "tests/chem/search/screencreators/qzscreensoundness.h"  // for QZScreenSoundness::Corpus

namespace qzscreencombinedanswers_test {

using namespace QZChem;
using namespace QZScreenRingPairTesting;
using QZSystem::QZBitVector;

// The one-order test the combined answer stands for: a ring-atom neighbour (set in the mask when
// there is one) joined by a bond of the order, with two ring bonds besides that bond.
bool OnRingAtom(const QZMolBase& mol, const QZAtomBase& atom, uint32_t order,
                const QZBitVector* mask) {
  for (QZSystem::QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour) {
    const QZBondBase* bond = mol.GetBond(&atom, *neighbour);
    if (!neighbour->IsInRing() || (mask && !mask->IsBitSet(neighbour->GetIdx())) || !bond ||
        bond->GetOrder() != order) {
      continue;
    }
    uint32_t ringBonds = 0;
    for (QZSystem::QZIterHandle<QZBondBase> other(neighbour->GetBonds()); other; ++other) {
      ringBonds += other->IsInRing() && *other != bond;
    }
    if (ringBonds >= 2) return true;
  }
  return false;
}

TEST(ScreenCombinedAnswers, RingAtomOrdersMatchTheOneOrderTest) {
  uint32_t held = 0;
  for (const std::string& smiles : QZScreenSoundness::Corpus(10)) {
    const auto mol = QZScreenFragments::PreparedMolecule(smiles);
    if (!mol) continue;
    QZBitVector five;
    QZBitVector six;
    QZScreenHasRingOfSize(*mol, 5, five);
    QZScreenHasRingOfSize(*mol, 6, six);
    const std::vector<const QZBitVector*> masks = {&five, &six};
    for (QZSystem::QZIterHandle<QZAtomBase> atom(mol->GetAtoms()); atom; ++atom) {
      const uint32_t orders =
          QZScreenAtomOnRingAtomOrders(QZScreenSide::Molecule(*mol), **atom, masks);
      for (const uint32_t order : {1u, 2u}) {
        SCOPED_TRACE(smiles + ", atom " + std::to_string(atom->GetIdx()) + ", order " +
                     std::to_string(order));
        const bool any = OnRingAtom(*mol, **atom, order, nullptr);
        EXPECT_EQ(((orders >> (order - 1)) & 1u) != 0, any);
        EXPECT_EQ(((orders >> (order + 1)) & 1u) != 0, OnRingAtom(*mol, **atom, order, &five));
        EXPECT_EQ(((orders >> (order + 3)) & 1u) != 0, OnRingAtom(*mol, **atom, order, &six));
        held += any;
      }
    }
  }
  // The comparison means something only if many atoms hang on rings.
  EXPECT_GT(held, 500u);
}

TEST(ScreenCombinedAnswers, NitrogenCarriersMatchTheOneElementTest) {
  const std::vector<uint32_t> substituents = {6, 7, 8};
  uint32_t held = 0;
  for (const std::string& smiles : QZScreenSoundness::Corpus(10)) {
    const auto mol = QZScreenFragments::PreparedMolecule(smiles);
    if (!mol) continue;
    for (const uint32_t size : {5u, 6u}) {
      std::vector<uint32_t> atomLabels;
      std::vector<uint32_t> bondLabels;
      const uint32_t systems = QZScreenLabelRingSystems(*mol, size, atomLabels, bondLabels);
      for (const uint32_t k : {1u, 2u, 3u}) {
        SCOPED_TRACE(smiles + ", size " + std::to_string(size) + ", k " + std::to_string(k));
        const QZScreenSide side = QZScreenSide::Molecule(*mol);
        std::vector<bool> single;
        for (const uint32_t element : substituents) {
          single.push_back(ElementAtomPairs(side, k, size, 7, element, systems,
                                                              atomLabels, bondLabels));
        }
        const uint32_t plain = ElementAtomCarriers(
            side, k, size, 7, substituents, systems, atomLabels, bondLabels);
        const QZScreenMoleculeMemo memo(*mol);
        const uint32_t inMemo = ElementAtomCarriers(
            side, k, size, 7, substituents, systems, atomLabels, bondLabels);
        for (size_t i = 0; i < substituents.size(); ++i) {
          EXPECT_EQ(((plain >> i) & 1u) != 0, single[i]) << "element " << substituents[i];
          EXPECT_EQ(((inMemo >> i) & 1u) != 0, single[i]) << "element " << substituents[i];
          held += single[i];
        }
      }
    }
  }
  EXPECT_GT(held, 20u);
}

}  // namespace qzscreencombinedanswers_test
