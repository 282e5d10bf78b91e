// Interaction hint types: names and tags, deprecation warnings, the fragment tests and the
// collections.
#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "bio/qzinteractionhints.h"
#include "foundation/qztags.h"  // for QZSystem::QZGetTagName
#include "tests/bio/qzdesignunittesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzinteractionhints_test {

namespace {

using namespace QZBio;

// Every row is held through the base class, so GetName and GetTag are checked as a caller sees
// them who doesn't know the concrete hint. The numbers include some that fall back to a general
// name: 7 gives an unknown kind for cation-pi, and 9999 gives "res2res" for a chelator.
TEST(InteractionHints, Names) {
  struct Row {
    std::unique_ptr<QZInteractionHintTypeBase> hint;
    const char* name;
  };
  Row rows[] = {
      {std::make_unique<QZHBondInteractionHint>(2, true), "bio:active-site:hbond:ligand2protein-charged"},
      {std::make_unique<QZHBondInteractionHint>(15, false),
       "bio:active-site:hbond:non-ideal-protein-intra-molecular"},
      {std::make_unique<QZHalogenBondInteractionHint>(7), "bio:active-site:halogen:-unknown"},
      {std::make_unique<QZCationPiInteractionHint>(7), "bio:active-site:cationpi:unknown"},
      {std::make_unique<QZChelatorInteractionHint>(9999), "bio:active-site:chelator:res2res"},
      {std::make_unique<QZSaltBridgeInteractionHint>(8), "bio:active-site:salt-bridge:unknown"},
      {std::make_unique<QZSaltBridgeInteractionHint>(13), "bio:active-site:salt-bridge:unpaired-protein-"},
      {std::make_unique<QZStackingInteractionHint>(6), "bio:active-site:stacking:protein-intra-molecular-t"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.hint->GetName(), row.name);
    // EXPECT_STREQ compares the characters. EXPECT_EQ on two C strings would compare their
    // addresses.
    EXPECT_STREQ(QZSystem::QZGetTagName(row.hint->GetTag()), row.name);
  }
}

TEST(InteractionHints, CopyKeepsNameAndTag) {
  const QZHBondInteractionHint hint(2, true);
  const std::unique_ptr<QZInteractionHintTypeBase> copy(hint.CreateCopy());
  EXPECT_EQ(copy->GetName(), hint.GetName());
  EXPECT_EQ(copy->GetTag(), hint.GetTag());
  // The cast to a reference throws std::bad_cast if the copy is not a hydrogen bond hint, so this
  // line also checks that CreateCopy keeps the derived type along with the charged flag.
  EXPECT_TRUE(dynamic_cast<QZHBondInteractionHint&>(*copy).IsCharged());
}

TEST(InteractionHints, DeprecatedKindWarnsOnce) {
  QZErrorTesting::RecordingHandler handler;
  // The handler has to be in place before the first hint is built, because the warning comes from
  // construction.
  QZErrorTesting::ScopedHandler scope(handler);
  QZHBondInteractionHint first(5, false);
  QZHBondInteractionHint second(5, true);
  int warnings = 0;
  for (const std::string& text : handler.Texts()) {
    // Only texts with this phrase count, so another message from the constructors would not
    // disturb the result. Kind 5 is built plain and then charged, and the two share one warning.
    warnings += text.find("'Clash' has been deprecated") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(warnings, 1);
}

// Fragments of n atoms of one of two molecules.
struct Fragments {
  // Parentheses matter here: (6, 6) makes six entries of value 6, while braces would make a list
  // of two.
  Fragments() : a(QZDesignUnitTesting::NewMolecule("a", std::vector<uint32_t>(6, 6))),
                b(QZDesignUnitTesting::NewMolecule("b", std::vector<uint32_t>(6, 6))) {}
  // Takes the first n atoms, or all of them if the molecule has fewer. The atoms belong to a and
  // b, so the Fragments object must outlive what it returns.
  QZInteractionFragment Of(const QZChem::QZMolBase& mol, size_t n) const {
    std::vector<const QZChem::QZAtomBase*> atoms;
    for (QZChem::QZAtomBase* atom : QZDesignUnitTesting::AtomsOf(mol)) {
      if (atoms.size() < n) atoms.push_back(atom);
    }
    return QZInteractionFragment(atoms, &mol);
  }
  QZDesignUnitTesting::MolPtr a, b;
};

TEST(InteractionHints, FragmentTests) {
  const Fragments f;
  const QZStackingInteractionHint stacking(1);
  const QZInteractionFragment ringA = f.Of(*f.a, 6);
  const QZInteractionFragment ringB = f.Of(*f.b, 6);
  const QZInteractionFragment fourA = f.Of(*f.a, 4);
  EXPECT_TRUE(stacking.IsValid(&ringA, &ringB));
  EXPECT_FALSE(stacking.IsValid(&fourA, &ringB));
  // A ring against itself has enough atoms on both sides but only one molecule, and stacking needs
  // two.
  EXPECT_FALSE(stacking.IsValid(&ringA, &ringA));

  const QZInteractionFragment oneA = f.Of(*f.a, 1);
  const QZInteractionFragment otherA = f.Of(*f.a, 1);
  const QZInteractionFragment oneB = f.Of(*f.b, 1);
  // Kind 6 turns the molecule rule round: both fragments must come from the same molecule, with
  // one atom each. oneA and otherA are separate objects over the same first atom, and the pair is
  // still accepted.
  const QZHBondInteractionHint unpairedDonor(6, false);
  EXPECT_TRUE(unpairedDonor.IsValid(&oneA, &otherA));
  EXPECT_FALSE(unpairedDonor.IsValid(&oneA, &oneB));
  EXPECT_FALSE(unpairedDonor.IsValid(&oneA, &fourA));
  EXPECT_FALSE(unpairedDonor.IsValid(&oneA, nullptr));

  const QZSaltBridgeInteractionHint unknown(8);
  // Four atoms against one pass, so this kind sets no equal size; it only fails below, when both
  // sides belong to one molecule.
  EXPECT_TRUE(unknown.IsValid(&fourA, &oneB));
  EXPECT_FALSE(unknown.IsValid(&fourA, &oneA));

  const QZInteractionFragment ownerless({}, nullptr);
  const QZCationPiInteractionHint cationPi(1);
  EXPECT_FALSE(cationPi.IsValid(&oneA, &ownerless));
}

TEST(InteractionHints, Collections) {
  const HBondInteractionTypes hbonds;
  // The size is asserted, not just expected, because the lines below index into the lists and must
  // not run if entries are missing.
  ASSERT_EQ(hbonds.GetLists().size(), 16u);
  // Each kind twice, plain then charged.
  ASSERT_EQ(hbonds.GetLists()[0].size(), 28u);
  EXPECT_EQ(hbonds.GetLists()[0][0]->GetName(), "bio:active-site:hbond:protein2ligand");
  EXPECT_EQ(hbonds.GetLists()[0][1]->GetName(), "bio:active-site:hbond:protein2ligand-charged");
  EXPECT_EQ(hbonds.GetLists()[15][0]->GetKind(), 13u);
  const StackingInteractionTypes stacking;
  ASSERT_EQ(stacking.GetLists().size(), 6u);
  EXPECT_EQ(stacking.GetLists()[0][0]->GetKind(), 2u);
  // A list may be empty, so code that walks the lists can't take a first element for granted.
  EXPECT_TRUE(stacking.GetLists()[1].empty());
  const SaltBridgeInteractionTypes salt;
  EXPECT_EQ(salt.GetLists()[0].size(), 9u);
  EXPECT_EQ(salt.GetLists()[1][0]->GetName(), "bio:active-site:salt-bridge:res2res");
  EXPECT_EQ(CationPiInteractionTypes().GetLists()[2].size(), 2u);
  EXPECT_EQ(ChelatorInteractionTypes().GetLists()[3].size(), 2u);
  EXPECT_EQ(HalogenBondInteractionTypes().GetLists()[0].size(), 6u);
}

}  // namespace

}  // namespace qzinteractionhints_test
