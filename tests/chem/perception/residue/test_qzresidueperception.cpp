// Residue perception from the bond graph: protein chains with their numbering, chain letters,
// caps and side-chain names; unrecognised side chains and ligands; nucleic chains and their hetero
// flags; the keep flags; serial numbers; and a chain long enough to need work lists.
#include "chem/perception/residue/qzresidueperception.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <thread>  // for std::thread
#include <vector>  // for std::vector

#include "chem/model/qzgraphmolecule.h"                          // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"                   // for QZChem::QZGetAtomResidue
#include "chem/perception/residue/qzresidueperceptionrecords.h"  // for QZChem::QZNumberSerials
#include "tests/chem/model/qzmoltesting.h"                       // for QZMolTesting::Atoms
#include "tests/chem/perception/residue/qzresiduetesting.h"      // for QZResidueTesting::AddPeptide

namespace qzresidueperception_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGetAtomResidue;
using QZChem::QZGraphMolecule;
using QZChem::QZResidue;
using namespace QZResidueTesting;

std::string NameOf(const QZAtomBase* atom) { return atom->GetName(); }

// Residue name, number and chain of an atom in one text, so a failure shows all three.
std::string ResidueOf(const QZAtomBase* atom) {
  // The name keeps its padding and a blank chain stays visible, so expected texts look like
  // "ALA:1:A", " DA:1:A" or "UNL:1: ".
  const QZResidue& residue = QZGetAtomResidue(*atom);
  return residue.Name + ":" + std::to_string(residue.ResidueNumber) + ":" + residue.ChainId;
}

// A peptide (and whatever the caller adds) with hydrogens, stripped, then perceived.
void Finish(QZGraphMolecule& mol, uint32_t flags = 0) {
  // The hydrogens go in before Strip so that they too reach perception as stripped atoms. A test
  // must set its implicit hydrogen counts and make its bonds before calling this.
  AddExplicitHydrogens(mol);
  Strip(mol);
  QZChem::QZPerceiveResidues(mol, flags);
}

TEST(QZPerceiveResidues, SingleAlanineWithOXTIsResidueOneOfChainA) {
  QZGraphMolecule mol;
  const Residues ala = AddPeptide(mol, {Ala}, true);
  Finish(mol);
  // This is the atom order AddPeptide returns, and the indices in later tests rely on it: 0 is N,
  // 1 CA, 2 C, 3 O, and the side chain starts at 4. The true argument adds OXT after the side
  // chain of the last residue.
  const std::vector<std::string> names = {" N  ", " CA ", " C  ", " O  ", " CB ", " OXT"};
  // A fatal check, because the loop below indexes ala[0] by the length of names.
  ASSERT_EQ(ala[0].size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(NameOf(ala[0][i]), names[i]);
    EXPECT_EQ(ResidueOf(ala[0][i]), "ALA:1:A");
    EXPECT_FALSE(QZGetAtomResidue(*ala[0][i]).HetAtom);
  }
  // Hydrogens join the residue of their heavy atom.
  for (QZAtomBase* atom : QZMolTesting::Atoms(mol)) {
    if (atom->IsHydrogen()) {
      EXPECT_EQ(ResidueOf(atom), "ALA:1:A");
    }
  }
}

TEST(QZPerceiveResidues, SideChainsNameTheirResidues) {
  QZGraphMolecule mol;
  const Residues chain = AddPeptide(mol, {Gly, Ser, Pro, Ala}, true);
  Finish(mol);
  const std::vector<std::string> expected = {"GLY:1:A", "SER:2:A", "PRO:3:A", "ALA:4:A"};
  for (size_t r = 0; r < chain.size(); ++r) {
    SCOPED_TRACE(expected[r]);
    for (QZAtomBase* atom : chain[r]) EXPECT_EQ(ResidueOf(atom), expected[r]) << NameOf(atom);
  }
  // Index 5 is the second side-chain atom of SER and index 6 the third of PRO, since the four
  // backbone atoms fill 0 to 3.
  EXPECT_EQ(NameOf(chain[1][5]), " OG ");
  EXPECT_EQ(NameOf(chain[2][6]), " CD ");
}

TEST(QZPerceiveResidues, SecondChainIsBAndRestartsNumbering) {
  QZGraphMolecule mol;
  const Residues first = AddPeptide(mol, {Ala, Gly}, true);
  const Residues second = AddPeptide(mol, {Gly, Ala}, true);
  Finish(mol);
  // The first index is the residue and the second the atom, so [1][1] is the CA of the second
  // residue.
  EXPECT_EQ(ResidueOf(first[1][1]), "GLY:2:A");
  EXPECT_EQ(ResidueOf(second[0][1]), "GLY:1:B");
  EXPECT_EQ(ResidueOf(second[1][1]), "ALA:2:B");
}

TEST(QZPerceiveResidues, TwentySeventhChainWrapsToA) {
  // 26 alanines, then a glycine that shares chain letter A and residue number 1 with the first.
  QZGraphMolecule mol;
  // Indexed by chain, residue and atom: chains[25][0][1] is the CA of the only residue in the 26th
  // chain.
  std::vector<Residues> chains;
  for (int i = 0; i < 26; ++i) chains.push_back(AddPeptide(mol, {Ala}, true));
  chains.push_back(AddPeptide(mol, {Gly}, true));
  Finish(mol);
  EXPECT_EQ(QZGetAtomResidue(*chains[0][0][1]).ChainId, "A");
  EXPECT_EQ(QZGetAtomResidue(*chains[25][0][1]).ChainId, "Z");
  // Indices 0 to 25 take A to Z, and index 26 starts again at A. Chain letter and residue number
  // together therefore do not identify a residue once there are more than 26 chains.
  EXPECT_EQ(ResidueOf(chains[26][0][1]), "GLY:1:A");
  // Naming the glycine does not rename the first chain's residue of the same letter and number.
  EXPECT_EQ(ResidueOf(chains[0][0][1]), "ALA:1:A");
  // Index 4 is the CB, which a glycine lacks. With the CA checked above, both backbone and side
  // chain of the first alanine are shown to keep their name.
  EXPECT_EQ(ResidueOf(chains[0][0][4]), "ALA:1:A");
}

TEST(QZPerceiveResidues, EmptyMoleculesAndDeletedAtomsAreHarmless) {
  QZGraphMolecule empty;
  QZChem::QZPerceiveResidues(empty, 0);
  EXPECT_EQ(empty.NumAtoms(), 0u);

  QZGraphMolecule mol;
  // Made before the peptide, so once deleted it leaves a gap ahead of the live atoms. Code that
  // takes an atom's index for its position among the live atoms would be off by one here.
  QZAtomBase* stray = mol.NewAtom(6);
  const Residues ala = AddPeptide(mol, {Ala}, true);
  mol.DeleteAtom(stray);  // left in place until a Sweep, with its index
  Finish(mol);
  EXPECT_EQ(ResidueOf(ala[0][1]), "ALA:1:A");
  EXPECT_EQ(NameOf(ala[0][1]), " CA ");
}

TEST(QZPerceiveResidues, AcetylAndNMethylCapsTakeTheNumbersAroundTheChain) {
  QZGraphMolecule mol;
  QZAtomBase* acetylC = mol.NewAtom(6);
  QZAtomBase* acetylO = mol.NewAtom(8);
  QZAtomBase* acetylMethyl = mol.NewAtom(6);
  acetylMethyl->SetImplicitHCount(3);
  mol.NewBond(acetylC, acetylO, 2);
  mol.NewBond(acetylC, acetylMethyl, 1);
  // No OXT is asked for, because the C of the second alanine gets the cap's nitrogen in its place.
  // acetylC is handed over as the atom that precedes the first nitrogen.
  const Residues chain = AddPeptide(mol, {Ala, Ala}, false, acetylC);
  QZAtomBase* amideN = mol.NewAtom(7);
  amideN->SetImplicitHCount(1);
  QZAtomBase* amideMethyl = mol.NewAtom(6);
  amideMethyl->SetImplicitHCount(3);
  // chain[1][2] is the C of the second alanine, so this is the amide bond to the methylamine cap.
  mol.NewBond(chain[1][2], amideN, 1);
  mol.NewBond(amideN, amideMethyl, 1);
  Finish(mol);

  // The first amino acid stays number 1 even with a cap ahead of it, so the acetyl group gets 0,
  // and the cap after residue 2 gets 3.
  EXPECT_EQ(ResidueOf(acetylC), "ACE:0:A");
  EXPECT_EQ(ResidueOf(acetylMethyl), "ACE:0:A");
  EXPECT_EQ(NameOf(acetylC), " C  ");
  EXPECT_EQ(NameOf(acetylO), " O  ");
  EXPECT_EQ(NameOf(acetylMethyl), " CH3");
  EXPECT_EQ(ResidueOf(chain[0][0]), "ALA:1:A");
  EXPECT_EQ(ResidueOf(chain[1][2]), "ALA:2:A");
  EXPECT_EQ(ResidueOf(amideN), "NME:3:A");
  EXPECT_EQ(ResidueOf(amideMethyl), "NME:3:A");
  EXPECT_EQ(NameOf(amideN), " N  ");
  EXPECT_EQ(NameOf(amideMethyl), " CH3");
  // The caps are hetero groups; the residues between them are not.
  EXPECT_TRUE(QZGetAtomResidue(*acetylC).HetAtom);
  EXPECT_TRUE(QZGetAtomResidue(*amideN).HetAtom);
  EXPECT_FALSE(QZGetAtomResidue(*chain[0][1]).HetAtom);
}

TEST(QZPerceiveResidues, UnrecognisedSideChainKeepsThePrefixNameAndTheRestIsUnk) {
  // A dichloromethyl side chain: only the CA fits a template, so the residue is GLY.
  QZGraphMolecule mol;
  const Residues chain = AddPeptide(mol, {Gly}, true);
  QZAtomBase* ca = chain[0][1];
  // Glycine's CA has two hydrogens and one gives way to the bond to cb. Without the lower count
  // the carbon would end up with five bonds once hydrogens are added.
  ca->SetImplicitHCount(1);
  QZAtomBase* cb = mol.NewAtom(6);
  cb->SetImplicitHCount(1);
  mol.NewBond(ca, cb, 1);
  QZAtomBase* cl1 = mol.NewAtom(17);
  QZAtomBase* cl2 = mol.NewAtom(17);
  mol.NewBond(cb, cl1, 1);
  mol.NewBond(cb, cl2, 1);
  Finish(mol);
  EXPECT_EQ(ResidueOf(ca), "GLY:1:A");
  EXPECT_EQ(NameOf(ca), " CA ");
  // The leftover atoms take the number and chain of the residue they hang from, and differ from it
  // in name and hetero flag.
  for (QZAtomBase* atom : {cb, cl1, cl2}) {
    EXPECT_EQ(ResidueOf(atom), "UNK:1:A");
    EXPECT_TRUE(QZGetAtomResidue(*atom).HetAtom);
  }
}

TEST(QZPerceiveResidues, UnrecognisedLigandIsUnlNamedByElementAndCounter) {
  QZGraphMolecule mol;
  // Heavy atoms first, so the molecule-wide counter runs over them before the hydrogens.
  const std::vector<QZAtomBase*> atoms =
      QZMolTesting::Build(mol, {6, 6, 8, 9}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}});
  // The atoms form the chain C-C-O-F. The oxygen and the fluorine have their valences filled by
  // the bonds, so just the two carbons need hydrogen counts.
  atoms[0]->SetImplicitHCount(3);
  atoms[1]->SetImplicitHCount(2);
  Finish(mol);
  // One counter serves all elements: the oxygen is third in the molecule and so is O3, not O1.
  const std::vector<std::string> names = {" C1 ", " C2 ", " O3 ", " F4 "};
  for (size_t i = 0; i < atoms.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(NameOf(atoms[i]), names[i]);
    EXPECT_EQ(ResidueOf(atoms[i]), "UNL:1: ");
    EXPECT_TRUE(QZGetAtomResidue(*atoms[i]).HetAtom);
  }
}

TEST(QZPerceiveResidues, DnaBasesAreHeteroExceptThymine) {
  QZGraphMolecule mol;
  // The last argument selects ribose: false builds a DNA chain here, and the RNA test passes true.
  const NucleicAtoms chain = AddNucleicChain(mol, "ACGT", false);
  Finish(mol);
  // Names are padded on the left to three characters. Thymine gets no D, so it reads "  T" where
  // adenine reads " DA".
  const std::vector<std::string> expected = {" DA:1:A", " DC:2:A", " DG:3:A", "  T:4:A"};
  const std::vector<bool> hetero = {true, true, true, false};
  for (size_t r = 0; r < expected.size(); ++r) {
    SCOPED_TRACE(expected[r]);
    for (size_t i = 0; i < chain.atoms[r].size(); ++i) {
      const QZAtomBase* atom = chain.atoms[r][i];
      EXPECT_EQ(ResidueOf(atom), expected[r]) << chain.names[r][i];
      EXPECT_EQ(NameOf(atom), chain.names[r][i]);
      EXPECT_EQ(QZGetAtomResidue(*atom).HetAtom, hetero[r]) << chain.names[r][i];
    }
  }
}

TEST(QZPerceiveResidues, RnaBasesKeepTheRiboNames) {
  QZGraphMolecule mol;
  const NucleicAtoms chain = AddNucleicChain(mol, "AU", true);
  Finish(mol);
  // The same base A that is " DA" in a DNA chain is "  A" here, so the sugar decides the name.
  EXPECT_EQ(ResidueOf(chain.atoms[0][0]), "  A:1:A");
  EXPECT_EQ(ResidueOf(chain.atoms[1][0]), "  U:2:A");
  EXPECT_FALSE(QZGetAtomResidue(*chain.atoms[1][0]).HetAtom);
}

TEST(QZPerceiveResidues, ProteinAndNucleicChainsShareTheLetters) {
  QZGraphMolecule mol;
  const Residues protein = AddPeptide(mol, {Ala}, true);
  const NucleicAtoms dna = AddNucleicChain(mol, "A", false);
  Finish(mol);
  EXPECT_EQ(QZGetAtomResidue(*protein[0][0]).ChainId, "A");
  // The letter moves on from the protein's A to B, while residue numbering starts again at 1.
  EXPECT_EQ(ResidueOf(dna.atoms[0][0]), " DA:1:B");
}

TEST(QZPerceiveResidues, FlagWordAllKeepsChainNumberAndNames) {
  QZGraphMolecule mol;
  AddPeptide(mol, {Ala, Gly}, true);
  // Finish is not used here, since its Strip step would take away the old data that this test
  // wants kept.
  AddExplicitHydrogens(mol);
  // These values differ from what perception would assign, which is ALA:1:A and GLY:2:A, so
  // finding them afterwards proves they were kept.
  QZResidue old;
  old.Name = "XYZ";
  old.ChainId = "X";
  old.ResidueNumber = 42;
  std::vector<std::string> names;
  int i = 0;
  for (QZAtomBase* atom : QZMolTesting::Atoms(mol)) {
    // Each atom gets its own serial and name, so a mix-up between atoms would show, which the
    // shared name, chain and number could not reveal.
    old.SerialNumber = ++i;
    QZChem::QZSetAtomResidue(*atom, old);
    names.push_back("Q" + std::to_string(i));
    atom->SetName(names.back());
  }
  // The pointers are taken before perception, so that before[a], names[a] and serial a + 1 keep
  // belonging together whatever order the molecule has afterwards.
  const std::vector<QZAtomBase*> before = QZMolTesting::Atoms(mol);
  QZChem::QZPerceiveResidues(mol, QZChem::QZKeepResidue::All);
  for (size_t a = 0; a < before.size(); ++a) {
    SCOPED_TRACE(names[a]);
    const QZResidue& residue = QZGetAtomResidue(*before[a]);
    EXPECT_EQ(residue.ChainId, "X");
    EXPECT_EQ(residue.ResidueNumber, 42);
    EXPECT_EQ(residue.Name, "XYZ");
    EXPECT_EQ(residue.SerialNumber, static_cast<int>(a + 1));
    EXPECT_EQ(NameOf(before[a]), names[a]);
  }
}

TEST(QZPerceiveResidues, FlagWordZeroRenumbersSerialsInAtomOrder) {
  QZGraphMolecule mol;
  AddPeptide(mol, {Ala, Gly}, true);
  Finish(mol);
  // The count covers hydrogens as well as heavy atoms and allows no gaps within this single chain.
  int expected = 1;
  for (QZAtomBase* atom : QZMolTesting::Atoms(mol))
    EXPECT_EQ(QZGetAtomResidue(*atom).SerialNumber, expected++);
}

// Sets a record with the given fragment on the atoms marked true.
std::vector<QZAtomBase*> SerialMolecule(QZGraphMolecule& mol, const std::vector<int>& fragments) {
  std::vector<QZAtomBase*> atoms;
  for (int fragment : fragments) {
    QZAtomBase* atom = mol.NewAtom(6);
    // A negative entry leaves the atom without a record; zero and above become its FragmentNumber.
    if (fragment >= 0) {
      QZResidue residue;
      residue.FragmentNumber = fragment;
      QZChem::QZSetAtomResidue(*atom, residue);
    }
    atoms.push_back(atom);
  }
  return atoms;
}

TEST(QZNumberSerials, SkipsNumbersForAtomsWithoutRecordsAndFragmentChanges) {
  // -1: an atom without a record.
  QZGraphMolecule mol;
  const std::vector<QZAtomBase*> atoms = SerialMolecule(mol, {1, 1, -1, 1, 2, 2});
  QZChem::QZNumberSerials(mol);
  // Traced: the first two atoms take 1 and 2, then 3 and 4 are passed over around the atom without
  // a record, and the next takes 5. The change from fragment 1 to 2 passes over 6, so the last two
  // take 7 and 8. The 0 is what reading an atom without a record gives.
  const std::vector<int> expected = {1, 2, 0, 5, 7, 8};
  for (size_t i = 0; i < atoms.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(QZGetAtomResidue(*atoms[i]).SerialNumber, expected[i]);
  }
  // Neither the numbering nor the read in the loop above may create a record on an atom that had
  // none.
  EXPECT_FALSE(QZChem::QZAtomHasResidueData(*atoms[2]));
}

TEST(QZFillMissingSerials, ContinuesAfterTheLargestOrRenumbersWhenNoneIsSet) {
  QZGraphMolecule mol;
  const std::vector<QZAtomBase*> atoms = SerialMolecule(mol, {0, 0, 0, 0});
  const std::vector<int> given = {0, 7, 0, 3};
  for (size_t i = 0; i < atoms.size(); ++i) {
    // The whole record is read, changed in one field and set back, because QZSetAtomResidue takes
    // a full record and would otherwise reset the other fields.
    QZResidue residue = QZGetAtomResidue(*atoms[i]);
    residue.SerialNumber = given[i];
    QZChem::QZSetAtomResidue(*atoms[i], residue);
  }
  QZChem::QZFillMissingSerials(mol);
  // A serial of 0 counts as missing. The largest given is 7, so the two zeros become 8 and 9 in
  // atom order; 7 and 3 stay, and the unused numbers below 7 are not filled in.
  const std::vector<int> filled = {8, 7, 9, 3};
  for (size_t i = 0; i < atoms.size(); ++i)
    EXPECT_EQ(QZGetAtomResidue(*atoms[i]).SerialNumber, filled[i]);

  QZGraphMolecule fresh;
  // With no serial set the largest is 0, so the atoms get 1, 2 and 3.
  const std::vector<QZAtomBase*> unnumbered = SerialMolecule(fresh, {0, 0, 0});
  QZChem::QZFillMissingSerials(fresh);
  for (size_t i = 0; i < unnumbered.size(); ++i)
    EXPECT_EQ(QZGetAtomResidue(*unnumbered[i]).SerialNumber, static_cast<int>(i + 1));
}

TEST(QZPerceiveResidues, LongPolyalanineOnAWorkerThread) {
  // 10^4 residues, 10^5 atoms with hydrogens: role refinement, tracing and floods must not
  // recurse along the chain.
  constexpr uint32_t Length = 10000;
  QZGraphMolecule mol;
  const Residues chain = AddPeptide(mol, std::vector<uint32_t>(Length, Ala), true);
  AddExplicitHydrogens(mol);
  Strip(mol);
  // Each alanine brings five heavy atoms and five hydrogens, and the chain ends add two more:
  // 100002 atoms in all. This check comes before the thread starts, because a failed ASSERT
  // returns at once and destroying a std::thread that was not joined ends the program.
  ASSERT_EQ(mol.NumAtoms(), Length * 10 + 2);
  // A worker's stack can be smaller than the main thread's, so recursion along the chain would
  // overflow sooner here. The molecule is captured by reference, so it must not be read until join
  // returns.
  std::thread worker([&mol] { QZChem::QZPerceiveResidues(mol, 0); });
  worker.join();
  EXPECT_EQ(ResidueOf(chain[0][1]), "ALA:1:A");
  // Indices start at 0 and residue numbers at 1, so index 5000 is residue 5001. Atom 4 is its CB,
  // which checks a side chain in the middle of the chain.
  EXPECT_EQ(ResidueOf(chain[Length / 2][4]), "ALA:" + std::to_string(Length / 2 + 1) + ":A");
  // The last residue is number 10000, so numbering runs past four digits without wrapping.
  EXPECT_EQ(ResidueOf(chain[Length - 1][5]), "ALA:" + std::to_string(Length) + ":A");
  EXPECT_EQ(NameOf(chain[Length - 1][5]), " OXT");
}

TEST(QZPerceiveResidues, LongUnrecognisedChainOnAWorkerThread) {
  // A 3 x 10^4-carbon alkane is one hetero group: its copy, flood and naming must not recurse.
  constexpr uint32_t Length = 30000;
  QZGraphMolecule mol;
  std::vector<QZMolTesting::BondSpec> bonds;
  // Each atom is bonded to the next, which gives 29999 single bonds and one unbranched chain.
  for (uint32_t i = 0; i + 1 < Length; ++i) bonds.push_back({i, i + 1, 1});
  const std::vector<QZAtomBase*> atoms =
      QZMolTesting::Build(mol, std::vector<uint32_t>(Length, 6), bonds);
  // No hydrogens are added and Strip is not needed, since Build's atoms get no residue data here.
  // The naming counter therefore runs over carbons alone.
  std::thread worker([&mol] { QZChem::QZPerceiveResidues(mol, 0); });
  worker.join();
  EXPECT_EQ(ResidueOf(atoms.front()), "UNL:1: ");
  // The same residue at both ends shows that the flood covered the whole chain rather than
  // stopping partway.
  EXPECT_EQ(ResidueOf(atoms.back()), "UNL:1: ");
  EXPECT_EQ(NameOf(atoms[1]), " C2 ");
}

}  // namespace

}  // namespace qzresidueperception_test
