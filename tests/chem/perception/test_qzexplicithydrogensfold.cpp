// Adding explicit hydrogens and folding them back is the identity on the molecule: on every ninth
// line of the SMILES corpus (tests/data/chem/smiles/corpus.smi, about 300 varied molecules with
// stereo, charges, isotopes and several components) our canonical SMILES before and after must be
// equal, and every implicit hydrogen must have become one atom and then a count again.
//
// RDKit's view: with QZ_ADDFOLD_SMILES_DUMP set to a path, the test also writes our SMILES after
// the round trip beside the corpus's RDKit canonical SMILES of the input, in the corpus format, so
// that tests/chem/smiles/check_rdkit_equivalence.py (given build/tests/qz_smiles_canonical and
// that file) checks that RDKit reads our text as the input molecule.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <cstdlib>  // for std::getenv
#include <fstream>  // for std::ifstream, std::ofstream
#include <string>   // for std::string, std::getline
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "chem/perception/qzexplicithydrogens.h"  // for QZChem::QZAddExplicitHydrogens
#include "chem/perception/qzhydrogenfold.h"       // for QZChem::QZFoldHydrogensIntoCounts
#include "chem/smiles/qzsmilesflavor.h"           // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilesparse.h"            // for QZChem::QZParseSmiles
#include "chem/smiles/qzsmileswriter.h"           // for QZChem::QZCreateSmilesString
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle

namespace qzexplicithydrogensfold_test {

namespace {

namespace QZOFlavor = QZChem::QZOFlavor;

constexpr uint32_t Flavor = QZOFlavor::SMILES::CanonicalOrder | QZOFlavor::SMILES::WriteIsotopes |
                            QZOFlavor::SMILES::WriteAtomStereo | QZOFlavor::SMILES::WriteBondStereo;
constexpr size_t Stride = 9;

std::string Smiles(const QZChem::QZMolBase& mol) {
  std::string text;
  QZChem::QZCreateSmilesString(text, mol, Flavor);
  return text;
}

uint32_t ImplicitHydrogens(const QZChem::QZMolBase& mol) {
  uint32_t count = 0;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    count += atom->GetImplicitHCount();
  }
  return count;
}

TEST(ExplicitHydrogensFold, AddThenFoldKeepsTheCanonicalSmiles) {
  std::ifstream corpus(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/corpus.smi");
  ASSERT_TRUE(corpus) << "corpus.smi missing";
  const char* dumpPath = std::getenv("QZ_ADDFOLD_SMILES_DUMP");
  std::ofstream dump;
  if (dumpPath) dump.open(dumpPath);
  QZChem::QZSmilesParseOptions options;
  options.quiet = 1;
  std::string line;
  uint32_t checked = 0, unread = 0;
  for (size_t number = 0; std::getline(corpus, line); ++number) {
    if (number % Stride != 0) continue;
    const std::string input = line.substr(0, line.find('\t'));
    SCOPED_TRACE("corpus line " + std::to_string(number + 1) + ": " + input);
    QZChem::QZGraphMolecule mol;
    if (!QZChem::QZParseSmiles(mol, input, options)) {
      ++unread;
      continue;
    }
    const std::string before = Smiles(mol);
    const uint32_t atoms = mol.NumAtoms(), implicit = ImplicitHydrogens(mol);
    EXPECT_TRUE(QZChem::QZAddExplicitHydrogens(mol, false, true));
    EXPECT_EQ(mol.NumAtoms(), atoms + implicit);
    EXPECT_EQ(ImplicitHydrogens(mol), 0u);
    // Isotopic hydrogens stay atoms, as in the input; plain hydrogen atoms of the input text fold
    // as well, so only the total is kept.
    QZChem::QZFoldHydrogensIntoCounts(mol, false, false, true);
    EXPECT_EQ(mol.NumAtoms() + ImplicitHydrogens(mol), atoms + implicit);
    EXPECT_LE(mol.NumAtoms(), atoms);
    const std::string after = Smiles(mol);
    EXPECT_EQ(after, before);
    if (dump) dump << after << '\t' << line.substr(line.find('\t') + 1) << '\n';
    ++checked;
  }
  EXPECT_GE(checked, 290u);
  EXPECT_EQ(unread, 0u);
}

}  // namespace

}  // namespace qzexplicithydrogensfold_test
