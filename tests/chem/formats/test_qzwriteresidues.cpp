// Residues written for drawn molecules, which carry no residue records: a molecule that resembles
// standard residues only in part (a glycine backbone inside clorazepic acid, HCl's chlorine as a
// chloride ion) is written as one ligand residue, so that PDB and mmCIF read back as the molecule
// written; a whole amino acid keeps its residue. The fixture's molecules were embedded in 3D with
// their hydrogens by RDKit.
#include "chem/formats/qzwriteresidues.h"

#include <gtest/gtest.h>

#include <algorithm>  // for std::sort
#include <map>        // for std::map
#include <set>        // for std::set
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMolecule
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzmol.h"                       // for QZChem::QZMol
#include "chem/perception/residue/qzresidue.h"      // for QZChem::QZGetAtomResidue
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle

namespace qzwriteresidues_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZMol;
using QZChem::QZMolBase;
using QZSystem::QZIterHandle;

// The chemistry a reader must give back, whatever the atom order: per atom its element, charge
// and the element and order of each bond, sorted.
std::vector<std::string> Chemistry(const QZMolBase& mol) {
  std::vector<std::string> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    std::vector<std::string> bonds;
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      bonds.push_back(std::to_string(bond->GetNbr(*atom)->GetAtomicNum()) + "=" +
                      std::to_string(bond->GetOrder()));
    }
    std::sort(bonds.begin(), bonds.end());
    std::string text = std::to_string(atom->GetAtomicNum()) + "/" +
                       std::to_string(atom->GetFormalCharge()) + ":";
    for (const std::string& bond : bonds) text += " " + bond;
    atoms.push_back(text);
  }
  std::sort(atoms.begin(), atoms.end());
  return atoms;
}

std::set<std::string> ResidueNames(const QZMolBase& mol) {
  std::set<std::string> names;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    std::string name = QZChem::QZGetAtomResidue(**atom).Name;
    name.erase(0, name.find_first_not_of(' '));
    names.insert(name);
  }
  return names;
}

std::vector<QZMol> FixtureMolecules() {
  QZChem::qzmolistream in;
  const std::string path =
      std::string(QZ_TEST_DATA_DIR) + "/chem/formats/drawn_small_molecules.sdf";
  EXPECT_TRUE(in.open(path.c_str()));
  std::vector<QZMol> molecules(1);
  while (QZChem::QZReadMolecule(in, molecules.back())) molecules.emplace_back();
  molecules.pop_back();
  return molecules;
}

// The residues each fixture molecule is written with, by title.
const std::map<std::string, std::set<std::string>> kResidues = {
    // Its amino-acid end alone fits a glycine; the rings would be "UNK" beside it.
    {"clorazepic acid", {"UNL"}},
    // A chlorine with a hydrogen is no chloride ion, nor a nitrogen with three ammonium.
    {"hydrogen chloride", {"UNL"}},
    {"ammonia", {"UNL"}},
    // A dipeptide whose C-terminal oxygen carries a benzyl group.
    {"alanylglycine benzyl ester", {"UNL"}},
    {"glycine", {"GLY"}},
};

class DrawnMoleculeResidues : public testing::TestWithParam<uint32_t> {};

TEST_P(DrawnMoleculeResidues, ReadBackAsTheMoleculeWritten) {
  const uint32_t format = GetParam();
  const std::vector<QZMol> molecules = FixtureMolecules();
  ASSERT_EQ(molecules.size(), kResidues.size());
  for (const QZMol& original : molecules) {
    const std::string title = static_cast<const QZMolBase&>(original).GetTitle();
    SCOPED_TRACE(title);
    QZMol written(original);
    QZChem::qzmolostream out;
    ASSERT_TRUE(out.SetFormat(format));
    ASSERT_TRUE(out.openstring());
    ASSERT_EQ(QZChem::QZWriteMolecule(out, written), QZChem::QZWriteResult::Done);
    QZChem::qzmolistream in;
    ASSERT_TRUE(in.SetFormat(format));
    ASSERT_TRUE(in.openstring(out.GetString()));
    QZMol read;
    ASSERT_TRUE(QZChem::QZReadMolecule(in, read)) << out.GetString();
    EXPECT_EQ(ResidueNames(read), kResidues.at(title)) << out.GetString();
    EXPECT_EQ(Chemistry(read), Chemistry(original)) << out.GetString();
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, DrawnMoleculeResidues,
                         testing::Values(QZChem::QZFormat::PDB, QZChem::QZFormat::MMCIF),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                           return info.param == QZChem::QZFormat::PDB ? "PDB" : "MMCIF";
                         });

}  // namespace

}  // namespace qzwriteresidues_test
