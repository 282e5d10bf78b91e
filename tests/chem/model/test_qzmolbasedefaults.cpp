// The shared defaults of the abstract molecule and atom on a real graph molecule: perceived flags
// with their prerequisites, the element tests, the alpha-beta unsaturation test and the warnings of
// the deprecated operations.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"             // for QZChem::QZPerceived
#include "foundation/qzerrorhandlerimpl.h"    // for QZSystem::QZErrorLevel
#include "tests/chem/model/qzatombuilding.h"  // for QZAtomBuilding::NewGraphMol, AddAtom, AddBonded
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler

namespace qzmolbasedefaults_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZMolBase;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;
using QZAtomBuilding::AddAtom;
using QZAtomBuilding::AddBonded;
using QZAtomBuilding::NewGraphMol;
namespace Perceived = QZChem::QZPerceived;

// Each row switches on a mask of flags and asks for one of them. The answer may be true only if
// the asked flag and every flag it rests on are in the mask, so a flag that is set but has a
// broken chain still counts as not perceived. Rings, energy and secondary structure need nothing
// but themselves.
TEST(QZMolBaseDefaults, PerceivedFlagsNeedTheirWholeChainOfPrerequisites) {
  struct Row {
    const char* what;
    uint32_t set;
    uint32_t asked;
    bool expected;
  };
  // The full mask under which atom stereo counts as perceived. Rows break it by clearing one bit
  // with & ~, for instance stereoChain without Rings, where atom stereo is still set but must be
  // answered false.
  const uint32_t stereoChain = Perceived::AtomStereo | Perceived::Chirality |
                               Perceived::Aromaticity | Perceived::Rings;
  const Row rows[] = {
      {"atom stereo and chirality, no aromaticity", Perceived::AtomStereo | Perceived::Chirality,
       Perceived::AtomStereo, false},
      {"atom stereo with its whole chain", stereoChain, Perceived::AtomStereo, true},
      {"atom stereo without rings", stereoChain & ~Perceived::Rings, Perceived::AtomStereo, false},
      {"the chain without atom stereo itself", stereoChain & ~Perceived::AtomStereo,
       Perceived::AtomStereo, false},
      {"bond stereo with its whole chain",
       Perceived::BondStereo | Perceived::Chirality | Perceived::Aromaticity | Perceived::Rings,
       Perceived::BondStereo, true},
      {"bond stereo without chirality",
       Perceived::BondStereo | Perceived::Aromaticity | Perceived::Rings, Perceived::BondStereo,
       false},
      {"aromaticity on rings", Perceived::Aromaticity | Perceived::Rings, Perceived::Aromaticity,
       true},
      {"aromaticity alone", Perceived::Aromaticity, Perceived::Aromaticity, false},
      {"chirality on aromaticity and rings",
       Perceived::Chirality | Perceived::Aromaticity | Perceived::Rings, Perceived::Chirality,
       true},
      {"hybridisation without rings", Perceived::Hybridization | Perceived::Aromaticity,
       Perceived::Hybridization, false},
      {"hybridisation on aromaticity and rings",
       Perceived::Hybridization | Perceived::Aromaticity | Perceived::Rings,
       Perceived::Hybridization, true},
      {"rings stand alone", Perceived::Rings, Perceived::Rings, true},
      {"energy stands alone", Perceived::Energy, Perceived::Energy, true},
      {"secondary structure stands alone", Perceived::SecondaryStructure,
       Perceived::SecondaryStructure, true},
      {"nothing set", 0, Perceived::Rings, false},
  };
  std::unique_ptr<QZMolBase> mol = NewGraphMol();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // One molecule serves all rows, so it is cleared first. Otherwise Rings from the complete
    // chain of the second row could linger and turn the third row, which lacks Rings, true.
    mol->ClearPerceived();
    mol->SetPerceived(row.set, true);
    EXPECT_EQ(row.expected, mol->IsPerceivedWithPrerequisites(row.asked));
  }
}

// In these rows only elements 1 and 6 are not hetero, so element 0 counts as hetero although it is
// neither metal nor halogen. The flags are independent: 11 is hetero and metal, 9 is hetero and
// halogen. An edge reads like this: 32 is a metal, 33 and 36 are not, 37 is one again.
TEST(QZAtomBaseDefaults, HeteroAndMetalFollowTheElementTable) {
  struct Row {
    uint32_t atomicNumber;
    bool hetero, metal, halogen;
  };
  // The metal table's edges: each non-metal range with the element on either side.
  const Row rows[] = {
      {0, true, false, false},   {1, false, false, false},  {2, true, false, false},
      {3, true, true, false},    {4, true, true, false},    {5, true, false, false},
      {6, false, false, false},  {7, true, false, false},   {9, true, false, true},
      {10, true, false, false},  {11, true, true, false},   {13, true, true, false},
      {14, true, false, false},  {17, true, false, true},   {18, true, false, false},
      {19, true, true, false},   {32, true, true, false},   {33, true, false, false},
      {35, true, false, true},   {36, true, false, false},  {37, true, true, false},
      {51, true, true, false},   {52, true, false, false},  {53, true, false, true},
      {54, true, false, false},  {55, true, true, false},   {84, true, true, false},
      {85, true, false, true},   {86, true, false, false},  {87, true, true, false},
      {118, true, true, false},
  };
  std::unique_ptr<QZMolBase> mol = NewGraphMol();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.atomicNumber);
    // The atoms pile up in the one molecule without any bonds, so the three answers can rest on
    // the atomic number alone.
    const QZAtomBase* atom = mol->NewAtom(row.atomicNumber);
    EXPECT_EQ(row.hetero, atom->IsHetero());
    EXPECT_EQ(row.metal, atom->IsMetal());
    EXPECT_EQ(row.halogen, atom->IsHalogen());
  }
}

// Builds H-O-C-H plus a hydrogen with no bonds, so that both kinds of bonded hydrogen and the case
// without a neighbour are asked in one molecule.
TEST(QZAtomBaseDefaults, PolarHydrogenHasAHeteroNeighbour) {
  std::unique_ptr<QZMolBase> mol = NewGraphMol();
  QZAtomBase* oxygen = AddAtom(*mol, 8);
  QZAtomBase* onOxygen = AddBonded(*mol, oxygen, 1);
  // The last argument gives the carbon two implicit hydrogens. With the hydrogen atom bonded to it
  // below, the total count is 2 + 1 = 3 while the explicit count stays 1.
  QZAtomBase* carbon = AddBonded(*mol, oxygen, 6, 2);
  QZAtomBase* onCarbon = AddBonded(*mol, carbon, 1);
  QZAtomBase* alone = AddAtom(*mol, 1);
  EXPECT_TRUE(onOxygen->IsPolarHydrogen());
  EXPECT_FALSE(onCarbon->IsPolarHydrogen());
  // A hydrogen without neighbours must answer false rather than fail on an empty bond list.
  EXPECT_FALSE(alone->IsPolarHydrogen());
  EXPECT_FALSE(oxygen->IsPolarHydrogen());
  EXPECT_EQ(3u, carbon->GetTotalHCount());
  EXPECT_EQ(1u, carbon->GetExplicitHCount());
  // Of the carbon's two neighbours only the oxygen is heavy; neither the explicit hydrogen nor the
  // implicit ones count.
  EXPECT_EQ(1u, carbon->GetHvyDegree());
}

// The methyl carbon of C-C(=X): sulfur and phosphorus ends count only when asked for, oxygen
// always. This is the only test of the executable that calls HasAlphaBetaUnsat, so the
// once-per-process warning belongs to it.
TEST(QZAtomBaseDefaults, AlphaBetaUnsaturationAndItsWarningOnce) {
  // The fields withoutPS and withPS are the answers expected for the arguments false and true. The
  // far element is bonded to the middle carbon with farOrder, so the C-C-O row has an oxygen but
  // no multiple bond and must fail both ways.
  struct Row {
    const char* what;
    uint32_t farElement;
    uint32_t farOrder;
    bool withoutPS, withPS;
  };
  const Row rows[] = {
      {"thioketone C-C(=S)", 16, 2, false, true},
      {"ketone C-C(=O)", 8, 2, true, true},
      {"phosphorus C-C(=P)", 15, 2, false, true},
      {"saturated C-C-O", 8, 1, false, false},
      {"nitrile C-C#N", 7, 3, true, true},
  };
  // Declared outside the block because its messages are read after the scoped handler has gone.
  RecordingHandler recorder;
  {
    ScopedHandler installed(recorder);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      // A fresh molecule for each row keeps the far atoms apart; in a shared one the methyl carbon
      // of one row could not be told from the next as cleanly.
      std::unique_ptr<QZMolBase> mol = NewGraphMol();
      QZAtomBase* methyl = AddAtom(*mol, 6, 3);
      QZAtomBase* alpha = AddBonded(*mol, methyl, 6, 1);
      // The zero is the implicit hydrogen count and the last argument the bond order. For the
      // thioketone this hangs a sulfur on the middle carbon by a double bond, which the methyl
      // carbon sees only when called with true.
      AddBonded(*mol, alpha, row.farElement, 0, row.farOrder);
      EXPECT_EQ(row.withoutPS, methyl->HasAlphaBetaUnsat(false));
      EXPECT_EQ(row.withPS, methyl->HasAlphaBetaUnsat(true));
    }
    // An aromatic atom answers true without looking at its bonds.
    std::unique_ptr<QZMolBase> mol = NewGraphMol();
    // The atom has no bonds at all, so the first answer is false even with sulfur and phosphorus
    // allowed. The change to true afterwards can then come only from the aromatic flag.
    QZAtomBase* lone = AddAtom(*mol, 6, 4);
    EXPECT_FALSE(lone->HasAlphaBetaUnsat(true));
    lone->SetAromatic(true);
    EXPECT_TRUE(lone->HasAlphaBetaUnsat(false));
  }
  // The five rows make ten calls and the lone atom two more, yet exactly one message may be
  // recorded. A further caller of HasAlphaBetaUnsat that ran earlier in the same process would use
  // up the warning and leave this list empty.
  const std::vector<Message> expected = {
      {QZSystem::QZErrorLevel::Warning,
       "HasAlphaBetaUnsat method of the QZAtomBase class is deprecated use QZHasAlphaBetaUnsat "
       "predicate instead"}};
  EXPECT_EQ(expected, recorder.Messages());
}

// The only test of the executable that calls GetAxial and SetAxial.
TEST(QZAtomBaseDefaults, DeprecatedAxialCallsWarnOnceAndAnswerFalse) {
  // The molecule is built before the handler is installed, so the recorder holds only what the
  // deprecated calls report.
  std::unique_ptr<QZMolBase> mol = NewGraphMol();
  QZAtomBase* atom = AddAtom(*mol, 6);
  RecordingHandler recorder;
  {
    ScopedHandler installed(recorder);
    EXPECT_FALSE(atom->GetAxial());
    EXPECT_FALSE(atom->GetAxial());
    EXPECT_FALSE(atom->SetAxial(true));
    EXPECT_FALSE(atom->SetAxial(true));
    // Asked again after SetAxial(true): the answer is still false, so the setter has no effect
    // that the getter shows.
    EXPECT_FALSE(atom->GetAxial());
  }
  // Three GetAxial and two SetAxial calls leave one message each, in the order of their first
  // calls. The two methods therefore keep separate once-only marks.
  const std::vector<Message> expected = {
      {QZSystem::QZErrorLevel::Warning, "GetAxial method of the QZAtomBase class is deprecated"},
      {QZSystem::QZErrorLevel::Warning, "SetAxial method of the QZAtomBase class is deprecated"}};
  EXPECT_EQ(expected, recorder.Messages());
}

}  // namespace

}  // namespace qzmolbasedefaults_test
