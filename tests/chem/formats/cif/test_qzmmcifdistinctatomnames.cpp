// Atom names made distinct within each residue before mmCIF writing: empty and repeated names get
// new ones, alternate locations may share a name, and a molecule whose atoms had no names reads
// back with the bonds it was written with.
#include "chem/formats/cif/qzmmcifdistinctatomnames.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cif/qzmmcifresidueatoms.h"     // for QZChem::QZCollectEditableAtomsByResidue
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolostream
#include "chem/io/qzwriteresult.h"                  // for QZChem::QZWriteResult
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"      // for QZChem::QZResidue
#include "foundation/qzstringutil.h"                // for QZSystem::QZTrim
#include "tests/chem/formats/cif/qzciftesting.h"    // for QZCIFTesting::ReadAll

namespace qzmmcifdistinctatomnames_test {

namespace {

struct Site {
  uint32_t element;
  const char* name;
  int residue;
  char altloc;
};

QZChem::QZGraphMolecule Molecule(const std::vector<Site>& sites) {
  QZChem::QZGraphMolecule mol;
  for (const Site& site : sites) {
    QZChem::QZAtomBase* atom = mol.NewAtom(site.element);
    atom->SetName(site.name);
    QZChem::QZResidue record;
    record.Name = "LIG";
    record.ResidueNumber = site.residue;
    record.AlternateLocation = site.altloc;
    QZChem::QZSetAtomResidue(*atom, record);
  }
  return mol;
}

std::vector<std::string> TrimmedNames(const QZChem::QZMolBase& mol) {
  std::vector<std::string> names;
  for (const QZChem::QZAtomBase* atom : QZCIFTesting::Atoms(mol)) {
    names.push_back(QZSystem::QZTrim(atom->GetName()));
  }
  return names;
}

}  // namespace

TEST(QZMakeAtomNamesDistinct, EmptyAndRepeatedNamesGetNewOnes) {
  struct Case {
    const char* what;
    std::vector<Site> sites;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"unnamed atoms are numbered through the residue",
       {{6, "", 1, ' '}, {8, "  ", 1, ' '}, {0, "", 1, ' '}},
       {"C1", "O2", "X3"}},
      {"the first of a repeated name keeps it; a new name skips those the residue has",
       {{8, " O  ", 1, ' '}, {8, " O  ", 1, ' '}, {8, "O1", 1, ' '}},
       {"O", "O2", "O1"}},
      {"alternate locations share a name", {{8, " OG ", 1, 'A'}, {8, " OG ", 1, 'B'}}, {"OG", "OG"}},
      {"another residue may repeat a name", {{8, "O", 1, ' '}, {8, "O", 2, ' '}}, {"O", "O"}},
      {"element symbols in capitals", {{17, "", 1, ' '}, {11, "", 1, ' '}}, {"CL1", "NA2"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    QZChem::QZGraphMolecule mol = Molecule(row.sites);
    QZChem::QZMakeAtomNamesDistinct(QZChem::QZCollectEditableAtomsByResidue(mol));
    EXPECT_EQ(TrimmedNames(mol), row.names);
  }
}

// Component bonds are given by atom names: with every name empty, one bond row joined every atom
// of the residue to every other.
TEST(QZMakeAtomNamesDistinct, UnnamedAtomsReadBackWithTheirBonds) {
  QZChem::QZGraphMolecule mol = Molecule({{6, "", 1, ' '}, {6, "", 1, ' '}, {8, "", 1, ' '}});
  const std::vector<QZChem::QZAtomBase*> atoms = QZCIFTesting::Atoms(mol);
  const float xyz[3][3] = {{0.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}, {2.2f, 1.2f, 0.0f}};
  for (size_t i = 0; i < atoms.size(); ++i) mol.SetCoords(atoms[i], xyz[i]);
  mol.NewBond(atoms[0], atoms[1], 1);
  mol.NewBond(atoms[1], atoms[2], 2);
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::MMCIF);
  ASSERT_EQ(QZChem::QZWriteMoleculeByFormat(oms, mol), QZChem::QZWriteResult::Done);
  const auto back = QZCIFTesting::ReadAll(oms.GetString());
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(TrimmedNames(*back.front()), (std::vector<std::string>{"C1", "C2", "O3"}));
  EXPECT_EQ(back.front()->NumBonds(), 2u);
}

}  // namespace qzmmcifdistinctatomnames_test
