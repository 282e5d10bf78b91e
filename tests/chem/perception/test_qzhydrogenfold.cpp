// Folding hydrogen atoms into implicit counts: which hydrogens go under each option, the counts
// their parents receive, tetrahedral stereo carried over to the remaining neighbours (checked by
// writing isomeric SMILES, against the implicit-hydrogen forms RDKit writes for the same input),
// and the hydrogen queries.
#include "chem/perception/qzhydrogenfold.h"

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"        // for QZChem::QZStereo
#include "chem/smiles/qzsmilesflavor.h"  // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilesparse.h"   // for QZChem::QZParseSmiles
#include "chem/smiles/qzsmileswriter.h"  // for QZChem::QZCreateSmilesString
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace qzhydrogenfold_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;

struct Options {
  bool keepPolar;
  bool keepStereo;
  bool keepIsotopes;
};
constexpr Options AllOff{false, false, false};

void Parse(QZChem::QZMolBase& mol, const std::string& smiles) {
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, smiles, false, false)) << smiles;
}

std::vector<QZAtomBase*> AtomsOf(const QZChem::QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms.push_back(*atom);
  }
  return atoms;
}

std::string IsomericSmiles(const QZChem::QZMolBase& mol, bool keepHydrogens = false) {
  namespace QZOFlavor = QZChem::QZOFlavor;
  uint32_t flavor = QZOFlavor::SMILES::WriteIsotopes | QZOFlavor::SMILES::WriteAtomStereo |
                    QZOFlavor::SMILES::WriteBondStereo | QZOFlavor::SMILES::CanonicalOrder;
  if (keepHydrogens) flavor |= QZOFlavor::SMILES::KeepExplicitHydrogens;
  std::string out;
  EXPECT_TRUE(QZChem::QZCreateSmilesString(out, mol, flavor));
  return out;
}

bool Fold(QZChem::QZMolBase& mol, const Options& options) {
  return QZChem::QZFoldHydrogensIntoCounts(mol, options.keepPolar, options.keepStereo,
                                           options.keepIsotopes);
}

// What a fold does to a small molecule: whether it reports a change, and the element and implicit
// hydrogen count of each atom left, in order.
struct FoldRow {
  const char* name;
  const char* smiles;
  Options options;
  bool folded;
  std::vector<uint32_t> elements;  // of the atoms left
  std::vector<uint32_t> counts;    // implicit hydrogens of the atoms left
};

const FoldRow FoldRows[] = {
    {"methane: all four go", "[H]C([H])([H])[H]", AllOff, true, {6}, {4}},
    {"H2: the first goes into the second", "[H][H]", AllOff, true, {1}, {1}},
    {"an H adds to the implicit hydrogens already there", "[H]CC", AllOff, true, {6, 6},
     {3, 3}},
    {"deuterium kept with keepIsotopes", "[2H]C", {false, false, true}, false, {1, 6}, {0, 3}},
    {"deuterium folded without keepIsotopes", "[2H]C", AllOff, true, {6}, {4}},
    {"hydroxyl H kept with keepPolar", "[H]OC", {true, false, false}, false, {1, 8, 6},
     {0, 0, 3}},
    {"hydroxyl H folded without keepPolar", "[H]OC", AllOff, true, {8, 6}, {1, 3}},
    {"keepPolar still folds a carbon's H", "[H]OC[H]", {true, false, false}, true, {1, 8, 6},
     {0, 0, 3}},
    {"hydride stays", "[H-].[Na+]", AllOff, false, {1, 11}, {0, 0}},
    {"bridging hydrogens with two bonds stay", "[BH2]1[H][BH2][H]1", AllOff, false,
     {5, 1, 5, 1}, {2, 0, 2, 0}},
    {"keepStereo folds hydrogens of a carbon without stereo", "[H]C([H])(F)Cl",
     {false, true, false}, true, {6, 9, 17}, {2, 0, 0}},
    {"chiral carbon's H kept with keepStereo", "[H][C@](F)(Cl)Br", {false, true, false}, false,
     {1, 6, 9, 17, 35}, {0, 0, 0, 0, 0}},
    {"E/Z carbon's H kept with keepStereo", "[H]/C(F)=C/F", {false, true, false}, false,
     {1, 6, 9, 6, 9}, {0, 0, 0, 1, 0}},
    {"E/Z carbon's H folded without keepStereo", "[H]/C(F)=C/F", AllOff, true, {6, 9, 6, 9},
     {1, 0, 1, 0}},
};

TEST(HydrogenFoldTest, FoldTable) {
  for (const FoldRow& row : FoldRows) {
    SCOPED_TRACE(row.name);
    QZGraphMolecule mol;
    Parse(mol, row.smiles);
    EXPECT_EQ(row.folded, Fold(mol, row.options));
    std::vector<uint32_t> elements;
    std::vector<uint32_t> counts;
    for (QZAtomBase* atom : AtomsOf(mol)) {
      elements.push_back(atom->GetAtomicNum());
      counts.push_back(atom->GetImplicitHCount());
    }
    EXPECT_EQ(row.elements, elements);
    EXPECT_EQ(row.counts, counts);
  }
}

// A hydrogen atom that itself carries an implicit hydrogen is no plain hydrogen: it stays.
TEST(HydrogenFoldTest, HydrogenWithImplicitCountStays) {
  QZGraphMolecule mol;
  Parse(mol, "[H]C");
  AtomsOf(mol)[0]->SetImplicitHCount(1);
  EXPECT_EQ(nullptr, QZChem::QZIsFoldableHydrogen(*AtomsOf(mol)[0], nullptr, false, false, false));
  EXPECT_FALSE(Fold(mol, AllOff));
  EXPECT_EQ(2u, mol.NumAtoms());
}

TEST(HydrogenFoldTest, EmptyMolecule) {
  QZGraphMolecule mol;
  EXPECT_FALSE(Fold(mol, AllOff));
  EXPECT_EQ(0u, mol.NumAtoms());
}

// Folding keeps the configuration of a stereocentre: the folded molecule writes the same isomeric
// SMILES as the implicit-hydrogen form RDKit writes for the input, read and folded alike (the
// SMILES reader makes the hydrogen of a chiral bracket atom an atom of its own).
struct StereoRow {
  const char* explicitForm;
  Options options;
  const char* rdkitImplicitForm;  // RDKit's MolToSmiles of the explicit form
};

const StereoRow StereoRows[] = {
    {"[H][C@](F)(Cl)Br", AllOff, "F[C@@H](Cl)Br"},
    {"F[C@]([H])(Cl)Br", AllOff, "F[C@H](Cl)Br"},
    {"F[C@@](Cl)(Br)[H]", AllOff, "F[C@@H](Cl)Br"},
    {"[H][C@@]1(O)CCCCC1Cl", AllOff, "O[C@@H]1CCCCC1Cl"},
    {"[H][C@@]1(O)CCCC[C@]1([H])Cl", AllOff, "O[C@@H]1CCCC[C@@H]1Cl"},
    {"N[C@@]([H])(C)C(=O)O", AllOff, "C[C@H](N)C(=O)O"},
    // The cis/trans reference atom on the folded end is the hydrogen.
    {"[H]/C(F)=C/F", AllOff, "F/C=C\\F"},
    // keepIsotopes: the deuterium stays and the hydrogen goes, so the carbon stays a stereocentre.
    {"[2H][C@](F)(Cl)[H]", {false, false, true}, "[2H][C@H](F)Cl"},
};

TEST(HydrogenFoldTest, StereoIsReExpressedOnRemainingNeighbours) {
  for (const StereoRow& row : StereoRows) {
    SCOPED_TRACE(row.explicitForm);
    QZGraphMolecule mol;
    Parse(mol, row.explicitForm);
    ASSERT_TRUE(Fold(mol, row.options));
    QZGraphMolecule reference;
    Parse(reference, row.rdkitImplicitForm);
    Fold(reference, row.options);
    EXPECT_EQ(IsomericSmiles(reference), IsomericSmiles(mol));
    // Both sides losing the stereo would compare equal too.
    EXPECT_NE(std::string::npos, IsomericSmiles(mol).find_first_of("@/\\"));
  }
}

// Read directly: after the fold the carbon's value over its three heavy neighbours is the value
// the input had over those neighbours followed by the hydrogen.
TEST(HydrogenFoldTest, StereoValueOverHeavyNeighbours) {
  QZGraphMolecule mol;
  Parse(mol, "[H][C@](F)(Cl)Br");
  const std::vector<QZAtomBase*> atoms = AtomsOf(mol);
  QZAtomBase* carbon = atoms[1];
  const std::vector<QZAtomBase*> heavy{atoms[2], atoms[3], atoms[4]};
  std::vector<QZAtomBase*> withH = heavy;
  withH.push_back(atoms[0]);
  const uint32_t value = carbon->GetStereo(withH, QZChem::QZStereo::Tetrahedral);
  ASSERT_NE(0u, value);
  ASSERT_TRUE(Fold(mol, AllOff));
  EXPECT_EQ(value, carbon->GetStereo(heavy, QZChem::QZStereo::Tetrahedral));
  EXPECT_EQ(1u, carbon->GetImplicitHCount());
}

// The hint picks the parent among the hydrogen's neighbours; a hint not bonded to it is ignored.
TEST(HydrogenFoldTest, FoldableHydrogenParent) {
  QZGraphMolecule mol;
  Parse(mol, "[H]CO");
  const std::vector<QZAtomBase*> atoms = AtomsOf(mol);
  EXPECT_EQ(atoms[1], QZChem::QZIsFoldableHydrogen(*atoms[0], nullptr, false, false, false));
  EXPECT_EQ(atoms[1], QZChem::QZIsFoldableHydrogen(*atoms[0], atoms[1], false, false, false));
  EXPECT_EQ(atoms[1], QZChem::QZIsFoldableHydrogen(*atoms[0], atoms[2], false, false, false));
  EXPECT_EQ(nullptr, QZChem::QZIsFoldableHydrogen(*atoms[1], nullptr, false, false, false));
}

TEST(HydrogenFoldTest, CountHydrogenNbrsByIsotope) {
  struct Row {
    const char* smiles;
    bool has;
    uint32_t h0, h1, h2, h3;
  };
  const Row rows[] = {
      {"C", false, 4, 0, 0, 0},
      {"[H]C", true, 4, 0, 0, 0},
      {"[1H]C([2H])[3H]", true, 1, 1, 1, 1},
      {"[2H]C([2H])([4H])", true, 1, 0, 2, 0},
      {"[4H]C", false, 3, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    Parse(mol, row.smiles);
    QZAtomBase* carbon = nullptr;
    for (QZAtomBase* atom : AtomsOf(mol)) {
      if (atom->IsCarbon()) carbon = atom;
    }
    ASSERT_NE(nullptr, carbon);
    uint32_t h0 = 9, h1 = 9, h2 = 9, h3 = 9;
    EXPECT_EQ(row.has, QZChem::QZCountHydrogenNbrsByIsotope(*carbon, h0, h1, h2, h3));
    EXPECT_EQ(row.h0, h0);
    EXPECT_EQ(row.h1, h1);
    EXPECT_EQ(row.h2, h2);
    EXPECT_EQ(row.h3, h3);
  }
}

// Atom 1 is the atom asked about.
TEST(HydrogenFoldTest, HydrogensDefineStereo) {
  struct Row {
    const char* smiles;
    bool atomStereo;
    bool bondStereo;
  };
  const Row rows[] = {
      {"[H][C@](F)(Cl)Br", true, false},
      {"FC(Cl)Br", false, false},              // no stereo, hydrogen implicit
      {"[H]C(F)(Cl)Br", false, false},         // no stereo
      {"[2H][C@]([H])(F)Cl", true, false},     // H and D differ
      {"[H]/C(F)=C/F", false, true},
      {"[H]/C([H])=C/F", false, false},        // two alike here, none as atoms at the far end
      {"[H]C(F)=CF", false, false},            // no stereo double bond
      {"F/C(Cl)=C/F", false, false},           // no hydrogen on this end
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    Parse(mol, row.smiles);
    const std::vector<QZAtomBase*> atoms = AtomsOf(mol);
    EXPECT_EQ(row.atomStereo, QZChem::QZHydrogensDefineAtomStereo(*atoms[1]));
    EXPECT_EQ(row.bondStereo, QZChem::QZHydrogensDefineBondStereo(*atoms[1]));
    EXPECT_FALSE(QZChem::QZHydrogensDefineAtomStereo(*atoms[0]));
    EXPECT_FALSE(QZChem::QZHydrogensDefineBondStereo(*atoms[0]));
  }
}

TEST(HydrogenFoldTest, HydrogenPresenceQueries) {
  struct Row {
    const char* smiles;
    bool hasExplicit;
    bool hasImplicit;
  };
  const Row rows[] = {
      {"", false, false},
      {"[C]", false, false},
      {"C", false, true},
      {"[H]Cl", true, false},
      {"[2H]C", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    if (*row.smiles) Parse(mol, row.smiles);
    EXPECT_EQ(row.hasExplicit, QZChem::QZHasExplicitHydrogens(mol));
    EXPECT_EQ(row.hasImplicit, QZChem::QZHasImplicitHydrogens(mol));
  }
}

TEST(HydrogenFoldTest, IsHydrogenPredicate) {
  QZGraphMolecule mol;
  Parse(mol, "[2H]C[H]");
  const QZChem::QZIsHydrogen predicate;
  const std::unique_ptr<QZSystem::QZUnaryPredicate<QZAtomBase>> copy(predicate.CreateCopy());
  uint32_t accepted = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms(*copy)); atom; ++atom) {
    EXPECT_TRUE(atom->IsHydrogen());
    ++accepted;
  }
  EXPECT_EQ(2u, accepted);
  EXPECT_FALSE(predicate(*AtomsOf(mol)[1]));
}

}  // namespace

}  // namespace qzhydrogenfold_test
