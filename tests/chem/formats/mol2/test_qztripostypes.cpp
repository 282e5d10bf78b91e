// The Tripos type vocabulary: type texts to indices, the types perceived from elements and
// environments, the hydrogens the types imply, and the preparation steps of the MOL2 writer.
#include "chem/formats/mol2/qztripostypes.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/mol2/qzmol2prepare.h"    // for QZChem::QZAssignTriposAtomTypeNames, ...
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZSetAtomResidue
#include "chem/smiles/qzsmilesparse.h"          // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace qztripostypes_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZSystem::QZIterHandle;

// A failed parse is only recorded, not fatal: the molecule is still returned, so later checks run
// on whatever the parser left in it.
QZGraphMolecule FromSmiles(const std::string& smiles) {
  QZGraphMolecule mol;
  EXPECT_TRUE(QZChem::QZParseSmiles(mol, smiles, false, false)) << smiles;
  return mol;
}

// The type names of the atoms, in atom order.
std::vector<std::string> TypeNames(QZChem::QZMolBase& mol) {
  // The result is ignored on purpose to the rows: an atom without a Tripos type makes the call
  // return false, yet it still gets the text "Du", which the boron and arsenic rows compare.
  QZChem::QZAssignTriposAtomTypeNames(mol);
  std::vector<std::string> names;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) names.push_back(atom->GetType());
  return names;
}

// The expected index is 0 for every text that matches no entry, so 0 alone does not tell an
// unknown text from "Du".
struct NameCase {
  const char* text;
  uint32_t index;
};

TEST(TriposTypes, TextsMatchWholeEntriesWithoutRegardToCase) {
  // Case is ignored in both directions ("c.AR" and "C.ar" both give 6), but length is not: the
  // prefix "C.a", the longer "C.arx" and "C.ar " with its trailing blank all fall to 0.
  const NameCase cases[] = {{"c.AR", 6},  {"C.AR", 6},  {"C.ar", 6}, {"lp", 15}, {"N.PL3", 22},
                            {"Co.oh", 34}, {"zn", 43},  {"Du", 0},   {"du", 0},  {"C.ar ", 0},
                            {"Hal", 0},   {"B", 0},     {"", 0},     {"C.a", 0}, {"C.arx", 0}};
  for (const NameCase& row : cases) {
    EXPECT_EQ(QZChem::QZTriposTypeIndexFromName(row.text), row.index) << "'" << row.text << "'";
  }
  // A null text is accepted and treated like an unknown one.
  EXPECT_EQ(QZChem::QZTriposTypeIndexFromName(nullptr), 0u);
  EXPECT_STREQ(QZChem::QZTriposTypeName(22), "N.pl3");
  // Name and index do not mirror each other for the dummy: index 44 is named "Du", while looking
  // up "Du" gives 0.
  EXPECT_STREQ(QZChem::QZTriposTypeName(44), "Du");
}

// The types are listed in atom order and compared as a whole vector, so a row also fixes the
// number of atoms. Implicit hydrogens are not atoms and have no entry.
struct SmilesCase {
  const char* smiles;
  std::vector<std::string> types;
  const char* why;
};

TEST(TriposTypes, PerceivedFromElementAndEnvironment) {
  // Degree counts implicit hydrogens, which is why two lone nitrogens differ: "N" gets three from
  // the parser, degree 3, and becomes N.3, while the brackets of "[N]" give it none, degree 0, and
  // it becomes N.4.
  const SmilesCase cases[] = {
      {"CC(=O)[O-]", {"C.3", "C.2", "O.co2", "O.co2"}, "carboxylate oxygens whatever the charge"},
      {"NC(=[NH2+])C", {"N.pl3", "C.cat", "N.pl3", "C.3"}, "amidinium carbon"},
      {"N=C=[NH2+]", {"N.2", "C.1", "N.pl3"}, "a second double bond: the carbon goes by degree"},
      {"c1ccncc1", {"C.ar", "C.ar", "C.ar", "N.ar", "C.ar", "C.ar"}, "pyridine"},
      {"CC(=O)N", {"C.3", "C.2", "O.2", "N.am"}, "amide nitrogen"},
      {"Nc1ccccc1", {"N.pl3", "C.ar", "C.ar", "C.ar", "C.ar", "C.ar", "C.ar"}, "aniline"},
      {"CN(C)C", {"C.3", "N.3", "C.3", "C.3"}, "amine"},
      {"C[N+](C)(C)C", {"C.3", "N.4", "C.3", "C.3", "C.3"}, "ammonium"},
      {"CS(=O)(=O)C", {"C.3", "S.o2", "O.2", "O.2", "C.3"}, "sulfone"},
      {"CS(=O)C", {"C.3", "S.o", "O.2", "C.3"}, "sulfoxide"},
      {"C=S", {"C.2", "S.2"}, "thione"},
      {"C[S-]", {"C.3", "S.3"}, "thiolate"},
      {"C#N", {"C.1", "N.1"}, "nitrile"},
      {"N", {"N.3"}, "a lone nitrogen with three implicit hydrogens has degree 3"},
      {"[N]", {"N.4"}, "a nitrogen of degree 0"},
      {"[O-]C", {"O.3", "C.3"}, "alkoxide"},
      {"[Na+].[Cl-].[Fe].[Zn]", {"Na", "Cl", "Fe", "Zn"}, "fixed per element"},
      {"B(C)(C)C", {"Du", "C.3", "C.3", "C.3"}, "boron has no Tripos type"},
      {"[As]", {"Du"}, "nor has arsenic"},
  };
  for (const SmilesCase& row : cases) {
    QZGraphMolecule mol = FromSmiles(row.smiles);
    EXPECT_EQ(TypeNames(mol), row.types) << row.smiles << ": " << row.why;
  }
}

TEST(TriposTypes, ChargedCarbonIsCationicEvenWhenAromatic) {
  QZGraphMolecule mol;
  QZAtomBase* carbon = mol.NewAtom(6u);
  carbon->SetAromatic(true);
  // Both conditions hold on this atom at once, so the result shows which is tested first: the
  // charge wins over the aromatic flag, giving C.cat rather than C.ar.
  carbon->SetFormalCharge(1);
  EXPECT_EQ(QZChem::QZGetTriposAtomTypeIndex(*carbon), QZChem::QZTriposType::CCat);
}

TEST(TriposTypes, AssigningReportsAtomsWithoutType) {
  QZGraphMolecule empty;
  // With no atoms there is none that lacks a type, so an empty molecule counts as success.
  EXPECT_TRUE(QZChem::QZAssignTriposAtomTypeNames(empty));
  QZGraphMolecule ethanol = FromSmiles("CCO");
  EXPECT_TRUE(QZChem::QZAssignTriposAtomTypeNames(ethanol));
  QZGraphMolecule borane = FromSmiles("B");
  EXPECT_FALSE(QZChem::QZAssignTriposAtomTypeNames(borane));
}

TEST(TriposTypes, LonePairNeedsTheExactTypeText) {
  QZGraphMolecule mol;
  QZAtomBase* pair = mol.NewAtom(0u);
  pair->SetType("Lp");
  EXPECT_EQ(QZChem::QZGetTriposAtomTypeIndex(*pair), QZChem::QZTriposType::LonePair);
  // Unlike the text lookup above, which takes "lp", this comparison is case-sensitive: for an atom
  // of element 0, "LP" leaves a dummy.
  pair->SetType("LP");
  EXPECT_EQ(QZChem::QZGetTriposAtomTypeIndex(*pair), QZChem::QZTriposType::Dummy);
}

struct HydrogenCase {
  const char* smiles;
  uint32_t atom;  // atom index
  const char* type;
  int hydrogens;
  const char* why;
};

TEST(TriposTypes, ImplicitHydrogensFollowTheTypeText) {
  // The hydrogens in the brackets do not enter the explicit valence. In "[CH3][CH3]" the carbon
  // has one single bond, so C.3 gives 4 - 1 = 3; in "[NH]=[CH2]" the nitrogen's double bond gives
  // 4 - 2 = 2. Nothing clamps the difference: a carbon with five single bonds gives 4 - 5 = -1, so
  // callers must expect negative counts.
  const HydrogenCase cases[] = {
      {"[CH3]C(=O)[OH]", 3, "O.3", 0, "a hydroxyl on a carbon with a second oxygen"},
      {"[CH3][OH]", 1, "O.3", 1, "a hydroxyl on a carbon with no other oxygen or sulfur"},
      {"[O]", 0, "O.3", 2, "water"},
      {"[CH3][CH3]", 0, "C.3", 3, "four minus the explicit valence"},
      {"[CH2]=[CH2]", 0, "C.2", 2, ""},
      {"[NH2][CH3]", 0, "N.3", 2, "three minus the valence without a double bond"},
      {"[NH]=[CH2]", 0, "N.pl3", 2, "four minus the valence with one"},
      {"[CH3][CH3]", 0, "N.2", 2, "the type text decides, not the element"},
      {"[Cl]", 0, "Cl", 0, "a bare halogen without partial charge"},
      {"[C]([CH3])([CH3])([CH3])([CH3])[CH3]", 0, "C.3", -1, "may be negative"},
      {"[CH4]", 0, "Du", 0, "no type, no hydrogens"},
  };
  for (const HydrogenCase& row : cases) {
    QZGraphMolecule mol = FromSmiles(row.smiles);
    QZAtomBase* atom = nullptr;
    for (QZIterHandle<QZAtomBase> it(mol.GetAtoms()); it; ++it) {
      if (it->GetIdx() == row.atom) atom = *it;
    }
    // Stops the test before the null pointer is used if a row names an index its molecule lacks.
    ASSERT_NE(atom, nullptr) << row.smiles;
    // The row's text is set directly, without perception, so it may contradict the element, as N.2
    // on a carbon does.
    atom->SetType(row.type);
    EXPECT_EQ(QZChem::QZGetTriposImplicitHCount(*atom), row.hydrogens) << row.smiles << " " << row.why;
  }
  // A bare halogen with a partial charge of 0.5 or more holds one.
  QZGraphMolecule chloride;
  QZAtomBase* chlorine = chloride.NewAtom(17u);
  chlorine->SetType("Cl");
  // The limit itself counts: exactly 0.5 gives one hydrogen, where the "[Cl]" row without a
  // partial charge gives none.
  chlorine->SetPartialCharge(0.5);
  EXPECT_EQ(QZChem::QZGetTriposImplicitHCount(*chlorine), 1);
}

TEST(TriposPreparation, BondTypesNameAromaticAmideAndOrders) {
  QZGraphMolecule mol = FromSmiles("CC(=O)NC#C");
  // SMILES supplies orders 1 to 3; this extra bond of order 0 between two new atoms covers the
  // "du" text and comes last in the bond order.
  mol.NewBond(mol.NewAtom(6u), mol.NewAtom(6u), 0);
  QZChem::QZAssignTriposBondTypeNames(mol);
  std::vector<std::string> types;
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    types.push_back(bond->GetType());
  }
  // In bond order: C-C, C=O, the C-N amide bond, N-C, C#C and the added bond. Only the nitrogen's
  // bond to the carbonyl carbon is "am"; its other one stays "1".
  EXPECT_EQ(types, (std::vector<std::string>{"1", "2", "am", "1", "3", "du"}));

  // An aromatic amide bond is "ar", not "am".
  QZGraphMolecule pyridone = FromSmiles("O=c1cccc[nH]1");
  QZChem::QZAssignTriposBondTypeNames(pyridone);
  for (QZIterHandle<QZChem::QZBondBase> bond(pyridone.GetBonds()); bond; ++bond) {
    // The C=O bond outside the ring is passed over; the ring bond between the carbonyl carbon and
    // the nitrogen is the one that could have been "am".
    if (bond->IsAromatic()) {
      EXPECT_STREQ(bond->GetType(), "ar");
    }
  }
}

TEST(TriposPreparation, UniqueNamesCountPerElement) {
  QZGraphMolecule mol = FromSmiles("CCO[H]");
  // The type must be set before naming: two atoms of element 0 follow, and only this text
  // separates "Lp1" from "Du1", each with its own count.
  mol.NewAtom(0u)->SetType("Lp");
  mol.NewAtom(0u);
  mol.NewAtom(6u);
  QZChem::QZAssignUniqueAtomNames(mol);
  std::vector<std::string> names;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) names.push_back(atom->GetName());
  // The count of an element runs through the whole molecule, so the last carbon is C3 although
  // other elements lie between it and C2.
  EXPECT_EQ(names, (std::vector<std::string>{"C1", "C2", "O1", "H1", "Lp1", "Du1", "C3"}));
}

TEST(TriposPreparation, AtomOrderPutsTheBlankChainLastAndKeepsTies) {
  QZGraphMolecule mol;
  struct Placed {
    const char* name;
    const char* chain;  // null: no residue data
    int number;
  };
  // The input is shuffled so that each rule shows: chains by letter, then residue numbers within a
  // chain (A5 is created before A1), then the blank chain, then atoms without residue data. The
  // two free atoms tie and must keep their order of creation.
  const Placed atoms[] = {{"free1", nullptr, 0}, {"blank", " ", 1}, {"B2", "B", 2},
                          {"A5", "A", 5},        {"free2", nullptr, 0}, {"A1", "A", 1},
                          {"B1", "B", 1}};
  for (const Placed& placed : atoms) {
    QZAtomBase* atom = mol.NewAtom(6u);
    atom->SetName(placed.name);
    // Leaves the atom without any residue data, which sorts differently from a residue with a
    // blank chain.
    if (!placed.chain) continue;
    QZChem::QZResidue residue;
    residue.ChainId = placed.chain;
    residue.ResidueNumber = placed.number;
    QZChem::QZSetAtomResidue(*atom, residue);
  }
  // The reordering is done in the molecule itself, so walking its atoms afterwards yields the new
  // order; the names serve as tags for the atoms.
  QZChem::QZOrderAtomsForMOL2(mol);
  std::vector<std::string> names;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) names.push_back(atom->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"A1", "A5", "B1", "B2", "blank", "free1", "free2"}));
}

}  // namespace

}  // namespace qztripostypes_test
