// Residue access: residue flood fills, residue atom lists with their warnings and perception, the
// distinct sorted residues, and residues built from the amino-acid templates.
#include "chem/perception/residue/qzresidueaccess.h"

#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/model/qzgraphmolecule.h"                      // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                            // for QZChem::QZStereo
#include "chem/perception/residue/qzresidue.h"               // for QZChem::QZResidue
#include "foundation/qzerrorhandler.h"                       // for QZSystem::QZErrorLevel
#include "tests/chem/model/qzmoltesting.h"                   // for QZMolTesting::Build
#include "tests/chem/perception/residue/qzresiduetesting.h"  // for QZResidueTesting::AddPeptide
#include "tests/foundation/qzerrortesting.h"                 // for RecordingHandler, ScopedHandler

namespace qzresidueaccess_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZChem::QZResidue;

// Messages are matched by their full text, so a change of wording in the library makes the
// expected counts of 1 and 2 come out as 0.
const char* const UnperceivedWarning =
    "Const molecule passed to QZGetResidueAtomsImpl must have perceived residues.";

// Model, fragment, entity and insertion code stay at their defaults, so two of these records are
// equal when chain, number and name agree. The default name lets a lookup for a number match the
// atoms that NumberedChain makes.
QZResidue Residue(const char* chain, int number, const char* name = "ALA") {
  QZResidue residue;
  residue.ChainId = chain;
  residue.ResidueNumber = number;
  residue.Name = name;
  return residue;
}

// A carbon chain whose atoms carry residues of the given numbers in chain A.
std::vector<QZAtomBase*> NumberedChain(QZGraphMolecule& mol, const std::vector<int>& numbers) {
  std::vector<QZMolTesting::BondSpec> bonds;
  // Written as i + 1 < size because size - 1 would wrap around for an empty list. Numbers {5, 5,
  // 6, 5} give the bonds 0-1, 1-2 and 2-3.
  for (uint32_t i = 0; i + 1 < numbers.size(); ++i) bonds.push_back({i, i + 1, 1});
  std::vector<QZAtomBase*> atoms =
      QZMolTesting::Build(mol, std::vector<uint32_t>(numbers.size(), 6), bonds);
  for (size_t i = 0; i < atoms.size(); ++i)
    QZChem::QZSetAtomResidue(*atoms[i], Residue("A", numbers[i]));
  return atoms;
}

// Runs the iterator to its end, so a test can compare the atoms found by count and order. T
// carries the const of the form under test.
template <class T>
std::vector<T*> Drain(QZSystem::QZIterBase<T>* iter) {
  return QZMolTesting::Collect(iter);
}

size_t CountWarnings(const QZErrorTesting::RecordingHandler& handler) {
  size_t count = 0;
  // A match adds 1 and anything else adds 0, so unrelated messages do not disturb the count.
  for (const auto& message : handler.Messages()) count += message.text == UnperceivedWarning;
  return count;
}

// The fill goes along bonds and does not pass through an atom of another residue, so equal records
// alone are not enough to be found.
TEST(QZFloodFillResidue, StopsAtAnotherResidueBetweenTwoPartsOfOne) {
  // Residue 5 - 5 - 6 - 5: the last atom is residue 5 too, but only reachable through residue 6.
  QZGraphMolecule mol;
  const std::vector<QZAtomBase*> atoms = NumberedChain(mol, {5, 5, 6, 5});
  std::vector<QZAtomBase*> out;
  EXPECT_TRUE(QZChem::QZFloodFillResidue(*atoms[0], out));
  EXPECT_EQ(out, (std::vector<QZAtomBase*>{atoms[0], atoms[1]}));

  // The const form gives the same answer. Both neighbours of the middle atom belong to residue 5,
  // so the result is the start atom by itself.
  std::vector<const QZAtomBase*> constOut;
  const QZAtomBase& middle = *atoms[2];
  EXPECT_TRUE(QZChem::QZFloodFillResidue(middle, constOut));
  EXPECT_EQ(constOut, (std::vector<const QZAtomBase*>{atoms[2]}));
}

// Starting at atom 1 gives the start, then its neighbours 0 and 2, then atom 3 at two bonds. The
// start lies inside the chain so that the result differs from molecule order.
TEST(QZFloodFillResidue, OrderIsBreadthFirstFromTheStart) {
  QZGraphMolecule mol;
  const std::vector<QZAtomBase*> atoms = NumberedChain(mol, {1, 1, 1, 1});
  std::vector<QZAtomBase*> out;
  EXPECT_TRUE(QZChem::QZFloodFillResidue(*atoms[1], out));
  EXPECT_EQ(out, (std::vector<QZAtomBase*>{atoms[1], atoms[0], atoms[2], atoms[3]}));
}

// The fills keep their visited marks from one call to the next and clear only those they set:
// fills in turn, over a larger molecule and then a smaller one, each see their own residue whole.
TEST(QZFloodFillResidue, FillsInTurnEachFindTheirWholeResidue) {
  QZGraphMolecule large;
  const std::vector<QZAtomBase*> atoms = NumberedChain(large, {1, 1, 2, 2, 2, 3, 1});
  // Shared by all the fills without being cleared in between, so the exact comparisons also show
  // that a fill replaces the earlier contents.
  std::vector<QZAtomBase*> out;
  // The second round meets whatever the first left behind. A mark not cleared on atom 2 or 4, for
  // example, would drop that atom from the repeated fill.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(QZChem::QZFloodFillResidue(*atoms[3], out));
    EXPECT_EQ(out, (std::vector<QZAtomBase*>{atoms[3], atoms[2], atoms[4]}));
    EXPECT_TRUE(QZChem::QZFloodFillResidue(*atoms[0], out));
    // Atom 6 is residue 1 as well, but residues 2 and 3 lie between, so it is not reached.
    EXPECT_EQ(out, (std::vector<QZAtomBase*>{atoms[0], atoms[1]}));
  }
  // Two atoms after a molecule of seven: the kept marks must serve a smaller molecule without
  // hiding either of its atoms.
  QZGraphMolecule small;
  const std::vector<QZAtomBase*> smallAtoms = NumberedChain(small, {2, 2});
  EXPECT_TRUE(QZChem::QZFloodFillResidue(*smallAtoms[1], out));
  EXPECT_EQ(out, (std::vector<QZAtomBase*>{smallAtoms[1], smallAtoms[0]}));
}

TEST(QZGetResidueAtomsImpl, ConstFormsWarnOncePerLevelAndStillAnswer) {
  QZGraphMolecule mol;
  const std::vector<QZAtomBase*> atoms = NumberedChain(mol, {5, 5, 6, 5});
  // Const access selects the overloads that cannot perceive residues. They warn and work with the
  // records as they stand.
  const QZChem::QZMolBase& constMol = mol;
  const QZAtomBase& first = *atoms[0];
  struct Row {
    const char* what;
    bool atomOverload;
    // Bit 2 follows bonds from a matching atom, and bit 4 states that residues are already
    // perceived. They combine, so 6 asks for both.
    uint32_t flags;
    size_t warnings;
    size_t atoms;
  };
  // By record, atoms 0, 1 and 3 match, which gives 3; along bonds, atom 3 is cut off by residue 6,
  // which gives 2. The atom form without flags counts two warnings, one for each level the request
  // passes through, and bit 4 silences them.
  const Row rows[] = {
      {"molecule, by record", false, 0, 1, 3},  {"molecule, follow bonds", false, 2, 1, 2},
      {"molecule, perceived", false, 4, 0, 3},  {"atom, by record", true, 0, 2, 3},
      {"atom, follow bonds", true, 2, 1, 2},    {"atom, perceived", true, 4, 0, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new handler for every row starts its count at zero, so warnings of one row do not leak
    // into the next.
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scoped(handler);
    const std::vector<const QZAtomBase*> found =
        row.atomOverload ? Drain<const QZAtomBase>(QZChem::QZGetResidueAtomsImpl(first, row.flags))
                         : Drain<const QZAtomBase>(QZChem::QZGetResidueAtomsImpl(
                               constMol, Residue("A", 5), row.flags));
    EXPECT_EQ(CountWarnings(handler), row.warnings);
    EXPECT_EQ(found.size(), row.atoms);
    EXPECT_EQ(found.front(), atoms[0]);
  }
}

TEST(QZGetResidueAtomsImpl, NoMatchGivesAnEmptyIterator) {
  QZGraphMolecule mol;
  NumberedChain(mol, {1, 2});
  const QZChem::QZMolBase& constMol = mol;
  // The atoms are in chain A and chain B is asked for, so neither the search by record (4) nor the
  // bond-following one (6) has an atom to begin with.
  for (uint32_t flags : {4u, 6u}) {
    // The caller owns the returned iterator. No match gives an object that is not valid, not a
    // null pointer, so IsValid can be called without a null test.
    std::unique_ptr<QZSystem::QZIterBase<const QZAtomBase>> iter(
        QZChem::QZGetResidueAtomsImpl(constMol, Residue("B", 1), flags));
    EXPECT_FALSE(iter->IsValid());
  }
}

// A mutable molecule can be perceived on demand, so the same lookup finds nothing with bit 4 and
// the whole alanine without it.
TEST(QZGetResidueAtomsImpl, MutableFormsPerceiveUnlessToldResiduesArePerceived) {
  QZGraphMolecule mol;
  QZResidueTesting::AddPeptide(mol, {QZResidueTesting::Ala, QZResidueTesting::Gly}, true);
  QZResidueTesting::Strip(mol);
  // Flag 4: records are taken as they are, and no atom has one matching ALA 1 of chain A.
  EXPECT_TRUE(Drain<QZAtomBase>(QZChem::QZGetResidueAtomsImpl(mol, Residue("A", 1), 4)).empty());
  // The lookup with bit 4 must also leave no records behind, or the next call would not show that
  // perception ran.
  EXPECT_FALSE(QZChem::QZHasResidues(mol));
  const std::vector<QZAtomBase*> ala =
      Drain<QZAtomBase>(QZChem::QZGetResidueAtomsImpl(mol, Residue("A", 1), 0));
  EXPECT_EQ(ala.size(), 5u);  // N CA C O CB
  // Perception writes its records to the atoms of the molecule, so they can be read after the
  // lookup has ended.
  for (QZAtomBase* atom : ala) EXPECT_EQ(QZChem::QZGetAtomResidue(*atom).Name, "ALA");
  // The lookup before has already perceived the molecule, so 6 is justified here. The fill starts
  // at the last atom and ends at the peptide bond, where the record changes to alanine.
  const std::vector<QZAtomBase*> gly = Drain<QZAtomBase>(QZChem::QZGetResidueAtomsImpl(
      *QZMolTesting::Atoms(mol).back(), 6));
  EXPECT_EQ(gly.size(), 5u);  // N CA C O OXT
}

TEST(QZGetResidues, DistinctResiduesSorted) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = QZMolTesting::Build(mol, {6, 6, 6, 6, 6});
  // Numbers 2, 1 and 2 in atom order must come out as 1, 2: sorted, with the repeat dropped. The
  // atoms without a record add nothing, although the getter would show a default residue for them.
  QZChem::QZSetAtomResidue(*atoms[0], Residue("A", 2));
  QZChem::QZSetAtomResidue(*atoms[1], Residue("A", 1));
  QZChem::QZSetAtomResidue(*atoms[3], Residue("A", 2));  // atoms[2] and [4] have no record
  std::unique_ptr<QZSystem::QZVectorCacheIter<QZResidue>> iter(QZChem::QZGetResidues(mol));
  std::vector<int> numbers;
  // The iterator sits behind a unique_ptr, so *iter is needed to reach its own increment and arrow
  // operators.
  for (; iter->IsValid(); ++*iter) numbers.push_back((*iter)->ResidueNumber);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
}

TEST(QZGetResidues, ARecordEqualToTheDefaultIsAResidueToo) {
  // What perception makes of a lone ligand: "UNL" number 1 without a chain.
  QZGraphMolecule mol;
  QZChem::QZAtomBase* atom = mol.NewAtom(6);
  // Whether an atom counts is decided by the presence of an entry. A comparison with the default
  // record would lose this ligand.
  QZChem::QZSetAtomResidue(*atom, QZResidue());
  std::unique_ptr<QZSystem::QZVectorCacheIter<QZResidue>> iter(QZChem::QZGetResidues(mol));
  ASSERT_TRUE(iter->IsValid());
  EXPECT_EQ((*iter)->Name, "UNL");
}

TEST(QZBuildResidueFromTemplate, GlycineChargedTerminusThenPeptideBond) {
  QZGraphMolecule mol;
  QZResidue residue = Residue("A", 1, "GLY");
  int serial = 10;
  // No previous carbon makes this the start of a chain. The first flag asks for a charged
  // terminus, the second for the closing OXT. The result is the carbonyl carbon, which the next
  // call takes as its attachment point.
  QZAtomBase* c1 = QZChem::QZBuildResidueFromTemplate(mol, nullptr, QZResidueTesting::Gly, residue,
                                                      serial, true, false);
  ASSERT_NE(c1, nullptr);
  const std::vector<QZAtomBase*> first = QZMolTesting::Atoms(mol);
  ASSERT_EQ(first.size(), 4u);
  const uint32_t templateHydrogensOfN = 1;
  EXPECT_EQ(first[0]->GetFormalCharge(), 1);
  // The template N carries one hydrogen and the charged free terminus adds two, which makes three.
  EXPECT_EQ(first[0]->GetImplicitHCount(), templateHydrogensOfN + 2);
  EXPECT_STREQ(first[0]->GetName(), " N  ");
  EXPECT_EQ(c1, first[2]);
  EXPECT_EQ(first[1]->GetImplicitHCount(), 2u);  // glycine CA
  // The serial number is passed by reference and moves on with every atom, so the four atoms have
  // 10 to 13.
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(QZChem::QZGetAtomResidue(*first[i]).SerialNumber, static_cast<int>(10 + i));

  // The record is reused with a new number, and the serial is left alone so that numbering
  // continues at 14.
  residue.ResidueNumber = 2;
  QZAtomBase* c2 = QZChem::QZBuildResidueFromTemplate(mol, c1, QZResidueTesting::Gly, residue,
                                                      serial, true, true);
  ASSERT_NE(c2, nullptr);
  const std::vector<QZAtomBase*> all = QZMolTesting::Atoms(mol);
  ASSERT_EQ(all.size(), 9u);  // N CA C O of each, and the OXT
  // New atoms are appended: the first residue holds 0 to 3, so its successor's N is 4 and the OXT,
  // made last, is 8.
  QZAtomBase* n2 = all[4];
  const QZChem::QZBondBase* peptide = mol.GetBond(c1, n2);
  ASSERT_NE(peptide, nullptr);
  EXPECT_EQ(peptide->GetOrder(), 1u);
  // The charge flag is set in this call too, but the N is bound to c1 and so is no free terminus:
  // it stays neutral with its single template hydrogen.
  EXPECT_EQ(n2->GetFormalCharge(), 0);
  EXPECT_EQ(n2->GetImplicitHCount(), templateHydrogensOfN);
  QZAtomBase* oxt = all[8];
  EXPECT_STREQ(oxt->GetName(), " OXT");
  EXPECT_EQ(oxt->GetFormalCharge(), -1);
  EXPECT_NE(mol.GetBond(oxt, c2), nullptr);
  // Nine atoms numbered from 10 end at 18, which leaves 19 in the counter as the next free number.
  EXPECT_EQ(QZChem::QZGetAtomResidue(*oxt).SerialNumber, 18);
  EXPECT_EQ(QZChem::QZGetAtomResidue(*oxt).ResidueNumber, 2);
  EXPECT_EQ(serial, 19);
}

TEST(QZBuildResidueFromTemplate, AlanineCentreIsChiral) {
  QZGraphMolecule mol;
  QZResidue residue;
  int serial = 1;
  QZChem::QZBuildResidueFromTemplate(mol, nullptr, QZResidueTesting::Ala, residue, serial, false,
                                     false);
  const std::vector<QZAtomBase*> atoms = QZMolTesting::Atoms(mol);
  ASSERT_EQ(atoms.size(), 5u);
  EXPECT_TRUE(atoms[1]->IsChiral());
  // The handedness holds for the neighbours in this order, N, C, CB; exchanging two of them would
  // turn the answer round. The hydrogen is implicit and is not listed.
  EXPECT_EQ(atoms[1]->GetStereo({atoms[0], atoms[2], atoms[4]}, QZChem::QZStereo::Tetrahedral),
            QZChem::QZStereo::Left);
  // One template hydrogen plus one for the missing peptide bond, against three on a charged
  // terminus.
  EXPECT_EQ(atoms[0]->GetImplicitHCount(), 2u);  // free, uncharged terminus
  EXPECT_EQ(atoms[0]->GetFormalCharge(), 0);
}

// 23 is the first index past the last template. The refusal comes before anything is built: the
// molecule stays empty and the serial number is not used up, so a caller can go on with both.
TEST(QZBuildResidueFromTemplate, IndexOutOfRangeIsRefused) {
  QZGraphMolecule mol;
  QZResidue residue;
  int serial = 1;
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scoped(handler);
  EXPECT_EQ(QZChem::QZBuildResidueFromTemplate(mol, nullptr, 23, residue, serial, true, true),
            nullptr);
  EXPECT_EQ(mol.NumAtoms(), 0u);
  EXPECT_EQ(serial, 1);
  ASSERT_EQ(handler.Messages().size(), 1u);
  EXPECT_EQ(handler.Messages()[0].text,
            "QZBuildResidueFromTemplate: template index 23 is out of range (0-22)");
}

}  // namespace

}  // namespace qzresidueaccess_test
