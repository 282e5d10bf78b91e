// The lean molecule's 16-bit limits: the last atom, bond and list place are usable, the next one is
// refused with a warning instead of wrapping an index, and copies of larger molecules are refused
// whole.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzminilimits.h"
#include "chem/model/qzminimol.h"
#include "tests/chem/model/qzmoltesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzminilimits_test {

using namespace QZChem;
using namespace QZMolTesting;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

namespace {

// EXPECT rather than ASSERT is used because a fatal gtest assertion cannot sit in a function that
// returns a value. With no message the result is "", so the caller's comparison fails instead of
// messages[0] being read out of range.
std::string OnlyText(const RecordingHandler& recorder) {
  const auto messages = recorder.Messages();
  EXPECT_EQ(1u, messages.size());
  return messages.empty() ? "" : messages[0].text;
}

// 65,536 atoms joined in pairs by 32,768 bonds: both index spaces full.
class FullLeanMolecule : public ::testing::Test {
 protected:
  // Built once and shared by the suite, so the tests must leave its atoms and bonds as they are.
  // The refused edits change nothing, and the compression test works on its own copy.
  static void SetUpTestSuite() {
    mol_ = new QZMiniMol;
    for (uint32_t i = 0; i < QZMiniMaxAtoms; ++i) mol_->NewAtom(6);
    const std::vector<QZAtomBase*> atoms = Atoms(*mol_);
    // Stepping by two gives the pairs 0-1, 2-3 and so on up to 65534-65535. The bond starting at
    // atom i has index i / 2, so the last one is 32767.
    for (uint32_t i = 0; i + 1 < QZMiniMaxAtoms; i += 2) mol_->NewBond(atoms[i], atoms[i + 1], 1);
  }
  static void TearDownTestSuite() {
    delete mol_;
    mol_ = nullptr;
  }
  static QZMiniMol* mol_;
};

QZMiniMol* FullLeanMolecule::mol_ = nullptr;

TEST_F(FullLeanMolecule, TheLastIndicesAreUsable) {
  ASSERT_EQ(QZMiniMaxAtoms, mol_->NumAtoms());
  ASSERT_EQ(QZMiniMaxBonds, mol_->NumBonds());
  const std::vector<QZAtomBase*> atoms = Atoms(*mol_);
  EXPECT_EQ(65535u, atoms.back()->GetIdx());
  QZBondBase* last = Bonds(*mol_).back();
  EXPECT_EQ(32767u, last->GetIdx());
  EXPECT_EQ(65534u, last->GetBgnIdx());
  EXPECT_EQ(65535u, last->GetEndIdx());
  // The last atom's bond list must hold exactly this bond, which shows that index 32767 also works
  // as an entry of a list.
  EXPECT_EQ(std::vector<QZBondBase*>{last}, BondsOf(*atoms.back()));
  EXPECT_TRUE(SetXyz(*mol_, atoms.back(), 1, 2, 3));
  EXPECT_EQ((std::array<float, 3>{1, 2, 3}), CoordsOf(*mol_, atoms.back()));
}

TEST_F(FullLeanMolecule, OneMoreAtomOrBondIsRefusedWithAWarning) {
  const std::vector<QZAtomBase*> atoms = Atoms(*mol_);
  // Each refusal gets its own recorder, since OnlyText expects exactly one message.
  RecordingHandler recorder;
  {
    ScopedHandler scoped(recorder);
    EXPECT_EQ(nullptr, mol_->NewAtom(6));
  }
  EXPECT_EQ("QZMiniMol::NewAtom(unsigned int) : a lean molecule holds at most 65536 atoms",
            OnlyText(recorder));
  RecordingHandler second;
  {
    ScopedHandler scoped(second);
    EXPECT_EQ(nullptr, mol_->NewAtom(*atoms[0]));
  }
  EXPECT_EQ("QZMiniMol::NewAtom(const QZAtomBase&) : a lean molecule holds at most 65536 atoms",
            OnlyText(second));
  RecordingHandler third;
  {
    ScopedHandler scoped(third);
    // Atoms 1 and 2 belong to different pairs and have one bond each, so the full bond index space
    // is the only limit this call meets.
    EXPECT_EQ(nullptr, mol_->NewBond(atoms[1], atoms[2], 1));
  }
  EXPECT_EQ("QZMiniMol::NewBond() : a lean molecule holds at most 32768 bonds", OnlyText(third));
  // The refused calls must leave nothing half done: both index ranges are unchanged and atom 1
  // still has only its bond to atom 0.
  EXPECT_EQ(QZMiniMaxAtoms, mol_->GetMaxAtomIdx());
  EXPECT_EQ(QZMiniMaxBonds, mol_->GetMaxBondIdx());
  EXPECT_EQ(1u, atoms[1]->GetExplicitDegree());
}

TEST_F(FullLeanMolecule, CompressesAndCopiesAtTheLimits) {
  // Compressing the shared molecule would put it in the mode that refuses edits with other
  // messages, so a copy is used.
  QZMiniMol copy(*mol_);
  EXPECT_EQ(QZMiniMaxAtoms, copy.NumAtoms());
  ASSERT_TRUE(copy.Compress());
  EXPECT_EQ(QZMiniMaxBonds, copy.NumBonds());
  EXPECT_EQ(32767u, Indices(BondsOf(*Atoms(copy).back()))[0]);
}

TEST(QZMiniLimits, AnAtomTakesAtMost255Bonds) {
  QZMiniMol mol;
  QZAtomBase* centre = mol.NewAtom(6);
  // The centre is atom 0 and its neighbours are atoms 1 to 255, which fills its degree exactly.
  for (uint32_t i = 0; i < QZMiniMaxDegree; ++i)
    ASSERT_NE(nullptr, mol.NewBond(centre, mol.NewAtom(1), 1));
  EXPECT_EQ(255u, centre->GetExplicitDegree());
  QZAtomBase* extra = mol.NewAtom(1);
  RecordingHandler recorder;
  {
    ScopedHandler scoped(recorder);
    EXPECT_EQ(nullptr, mol.NewBond(extra, centre, 1));
  }
  EXPECT_EQ("QZMiniMol::NewBond() : atom 0 already has 255 bonds", OnlyText(recorder));
  // A bond may be made with a free end. It does not count towards the centre until SetEnd links
  // it, so the degree limit has to be checked there as well as in NewBond.
  QZBondBase* loose = mol.NewBond(extra, nullptr, 1);
  ASSERT_NE(nullptr, loose);
  RecordingHandler linking;
  {
    ScopedHandler scoped(linking);
    EXPECT_FALSE(loose->SetEnd(centre));
  }
  EXPECT_EQ("QZMiniBond::SetEnd() : atom 0 already has 255 bonds", OnlyText(linking));
  EXPECT_EQ(255u, centre->GetExplicitDegree());
  // The stored degree and the walked list must agree. A 256th bond would not fit an 8-bit count,
  // which would wrap to 0.
  EXPECT_EQ(255u, BondsOf(*centre).size());
}

TEST(QZMiniLimits, CopiesOfMoleculesPastTheLimitsAreRefusedWhole) {
  QZGraphMolecule atomsPast;
  // The <= makes one atom more than the limit: 65,537.
  for (uint32_t i = 0; i <= QZMiniMaxAtoms; ++i) atomsPast.NewAtom(6);
  QZGraphMolecule bondsPast;
  {
    // A chain: one bond more than the limit over far fewer atoms than the atom limit.
    QZAtomBase* previous = bondsPast.NewAtom(6);
    // This makes 32,769 bonds over 32,770 atoms, so only the bond limit is passed.
    for (uint32_t i = 0; i <= QZMiniMaxBonds; ++i) {
      QZAtomBase* next = bondsPast.NewAtom(6);
      bondsPast.NewBond(previous, next, 1);
      previous = next;
    }
  }
  QZGraphMolecule degreePast;
  {
    QZAtomBase* centre = degreePast.NewAtom(6);
    // This makes 256 bonds at atom 0, while the molecule's 257 atoms and 256 bonds stay far below
    // the other two limits.
    for (uint32_t i = 0; i <= QZMiniMaxDegree; ++i)
      degreePast.NewBond(centre, degreePast.NewAtom(1), 1);
  }
  struct Row {
    const char* name;
    const QZMolBase* source;
    std::string text;
  };
  const Row rows[] = {
      {"atoms", &atomsPast, "QZMiniMol::CopyFrom() : 65537 atoms exceed the lean molecule's 65536"},
      {"bonds", &bondsPast, "QZMiniMol::CopyFrom() : 32769 bonds exceed the lean molecule's 32768"},
      {"degree", &degreePast,
       "QZMiniMol::CopyFrom() : atom 0 has 256 bonds, more than a lean atom's 255"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QZMiniMol mol;
    // The target starts with content of its own. A refused copy must return before it clears or
    // changes any of that, so the oxygen and the title are checked afterwards.
    Build(mol, {8});
    mol.SetTitle("kept");
    RecordingHandler recorder;
    {
      ScopedHandler scoped(recorder);
      EXPECT_FALSE(mol.CopyFrom(*row.source));
    }
    EXPECT_EQ(row.text, OnlyText(recorder));
    EXPECT_EQ(std::vector<uint32_t>{8}, AtomicNumbers(mol));
    EXPECT_STREQ("kept", mol.GetTitle());
  }
}

}  // namespace

}  // namespace qzminilimits_test
