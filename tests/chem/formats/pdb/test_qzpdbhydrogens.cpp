// Hydrogen counts and charges of PDB files that give some of their hydrogens, read with the default
// flavor (bond orders, implicit hydrogens and charges perceived): a backbone N left with one H at a
// chain break is NH2, as RDKit and Open Babel read it, not an N- for the hydrogen that is missing.
#include <gtest/gtest.h>

#include <filesystem>  // for std::filesystem
#include <string>      // for std::string
#include <vector>      // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMolecule
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzmol.h"                      // for QZChem::QZMol
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle
#include "tests/qzrealdata.h"                      // for QZ_SKIP_WITHOUT_REAL_DATA
#include "tests/qztestdirs.h"                      // for QZTestDirs::TestData, RealData

namespace qzpdbhydrogens_test {

namespace {

using QZChem::QZAtomBase;

// Per atom of every molecule of the file: name, element, bonds, implicit and explicit hydrogens,
// charge.
struct PdbHydrogenAtom {
  std::string name;
  uint32_t element;
  uint32_t bonds;
  uint32_t implicit;
  uint32_t explicitH;
  int charge;
};

std::vector<PdbHydrogenAtom> ReadPdbHydrogenAtoms(const std::string& path) {
  QZChem::qzmolistream in;
  EXPECT_TRUE(in.open(path.c_str())) << path;
  std::vector<PdbHydrogenAtom> atoms;
  QZChem::QZMol mol;
  while (QZChem::QZReadMolecule(in, mol)) {
    const QZChem::QZMolBase& base = mol;
    for (QZSystem::QZIterHandle<QZAtomBase> atom(base.GetAtoms()); atom; ++atom) {
      atoms.push_back({atom->GetName(), atom->GetAtomicNum(), atom->GetExplicitDegree(),
                       atom->GetImplicitHCount(), atom->GetExplicitHCount(),
                       atom->GetFormalCharge()});
    }
  }
  return atoms;
}

// Two glycines of chain A with residue 2 missing, each N written with one H, the C=O of residue 1
// with nothing after it (coordinates from RDKit, MMFF).
TEST(PDBHydrogens, BackboneNitrogenAtAChainBreakIsNH2) {
  const std::vector<PdbHydrogenAtom> atoms =
      ReadPdbHydrogenAtoms(std::string(QZTestDirs::TestData()) +
                           "/chem/formats/pdb/chain_break_hydrogens.pdb");
  ASSERT_EQ(atoms.size(), 14u);
  int nitrogens = 0;
  for (const PdbHydrogenAtom& atom : atoms) {
    SCOPED_TRACE(atom.name);
    EXPECT_GE(atom.charge, 0);
    if (atom.element != 7) continue;
    ++nitrogens;
    EXPECT_EQ(atom.bonds, 2u);
    EXPECT_EQ(atom.explicitH, 1u);
    EXPECT_EQ(atom.implicit, 1u);
    EXPECT_EQ(atom.charge, 0);
  }
  EXPECT_EQ(nitrogens, 2);
}

// The real files whose fragments start with an N and one H (bonded to its H and CA only): every
// such N is NH2 and neutral, as RDKit reads them, and no nitrogen is negative (neither file states
// a charge).
TEST(PDBHydrogens, RealFilesWithSomeHydrogensGetNoNitrogenAnion) {
  const std::filesystem::path folder = std::filesystem::path(QZTestDirs::RealData()) / "pdb";
  if (!std::filesystem::exists(folder)) QZ_SKIP_WITHOUT_REAL_DATA("no real PDB files");
  const struct {
    const char* file;
    int chainBreakNitrogens;
  } files[] = {{"1ps3_zn.pdb", 4}, {"2c92_hypervalentH.pdb", 4}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.file);
    int found = 0;
    for (const PdbHydrogenAtom& atom : ReadPdbHydrogenAtoms((folder / file.file).string())) {
      if (atom.element != 7) continue;
      SCOPED_TRACE(atom.name);
      EXPECT_GE(atom.charge, 0);
      if (atom.name != " N  " || atom.explicitH != 1 || atom.bonds != 2) continue;
      ++found;
      EXPECT_EQ(atom.implicit, 1u);
      EXPECT_EQ(atom.charge, 0);
    }
    EXPECT_EQ(found, file.chainBreakNitrogens);
  }
}

}  // namespace

}  // namespace qzpdbhydrogens_test
