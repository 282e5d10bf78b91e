// Atoms a molecule leaves unbonded read back unbonded from PDB, though they lie within bonding
// distance: the writer names them in CONECT records (without partners where they have no bond),
// and the reader joins no atom such a record lists to another by distance; clashes between
// polymer residues, which the reader breaks itself, are left to it. And the bonds the CONECT
// records give stay, a hypervalent iodine's longer ones among them.
#include <gtest/gtest.h>

#include <algorithm>  // for std::sort
#include <cstdio>     // for std::snprintf
#include <string>     // for std::string
#include <utility>    // for std::pair, std::swap
#include <vector>     // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/pdb/qzpdbflavors.h"          // for QZChem::QZIFlavor::PDB
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/io/qzwriteresult.h"                  // for QZChem::QZWriteResult
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "foundation/qzstringutil.h"                // for QZSystem::QZTrim
#include "foundation/qztags.h"                      // for QZSystem::QZGetTag
#include "tests/chem/formats/pdb/qzpdbtesting.h"    // for QZPDBTesting::WriteDefault

namespace qzpdbkeptapart_test {

namespace {

namespace IFlavor = QZChem::QZIFlavor::PDB;
using QZChem::QZGraphMolecule;

// An atom line: record, serial, name (columns 13-16), residue name and number, coordinates and
// the element with its charge (columns 77-80).
std::string AtomLine(const char* record, int serial, const char* name, const char* residue,
                     int number, double x, double y, double z, const char* element) {
  char text[96];
  std::snprintf(text, sizeof text,
                "%-6s%5d %-4.4s %-3.3s A%4d    %8.3f%8.3f%8.3f  1.00 20.00          %-4.4s",
                record, serial, name, residue, number, x, y, z, element);
  return std::string(text) + "\n";
}

bool Read(const std::string& text, uint32_t flavor, QZGraphMolecule& mol) {
  QZChem::qzmolistream ims;
  ims.openstring(text);
  ims.SetFormat(QZChem::QZFormat::PDB);
  ims.SetFlavor(QZChem::QZFormat::PDB, flavor);
  return QZChem::QZReadMoleculeLoop(ims, mol);
}

// Each bond as its atoms' names, blanks trimmed, joined by "-" in order, without the bonds of
// hydrogen atoms when heavyOnly is set; the bonds sorted.
std::vector<std::string> Bonds(const QZGraphMolecule& mol, bool heavyOnly = false) {
  std::vector<std::string> bonds;
  for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (heavyOnly &&
        (bond->GetBgn()->GetAtomicNum() == 1 || bond->GetEnd()->GetAtomicNum() == 1)) {
      continue;
    }
    std::string first = QZSystem::QZTrim(bond->GetBgn()->GetName());
    std::string second = QZSystem::QZTrim(bond->GetEnd()->GetName());
    if (second < first) std::swap(first, second);
    bonds.push_back(first + "-" + second);
  }
  std::sort(bonds.begin(), bonds.end());
  return bonds;
}

// Atom lines of unbonded atoms within bonding distance of each other: a silicon and an oxygen
// 1.6 A apart, each a residue of its own; two carbons 1.5 A apart in ATOM records of one serine
// (a polymer residue, whose bonds come from distances); a ligand's ethane, listed in CONECT
// records, with an oxygen 1.4 A from one carbon and a nitrogen 1.4 A from the oxygen in the same
// residue, both without bonds.
const std::string kLoneSiliconOxygen = AtomLine("HETATM", 1, "SI", "UNL", 1, 0.0, 0.0, 0.2, "SI") +
                                       AtomLine("HETATM", 2, " O", "UNL", 2, 1.6, 0.0, 0.2, " O");
const std::string kSerineCarbons = AtomLine("ATOM", 1, " CA", "SER", 105, 26.468, 27.928, 21.215,
                                            " C") +
                                   AtomLine("ATOM", 2, " C", "SER", 105, 26.046, 26.467, 21.029,
                                            " C");
const std::string kEthaneAndLoneAtoms =
    AtomLine("HETATM", 1, " C1", "LIG", 1, 0.0, 0.0, 0.0, " C") +
    AtomLine("HETATM", 2, " C2", "LIG", 1, 1.54, 0.0, 0.0, " C") +
    AtomLine("HETATM", 3, " O3", "LIG", 1, 1.54, 1.4, 0.0, " O") +
    AtomLine("HETATM", 4, " N4", "LIG", 1, 1.54, 2.8, 0.0, " N") +
    "CONECT    1    2\nCONECT    2    1\n";

struct ReadCase {
  const char* what;
  std::string text;
  std::vector<std::string> bonds;
};

// A CONECT record that names no partner lists the atom's bonds: none. The same atoms without it
// are joined by distance.
TEST(PDBKeptApart, RecordWithoutPartnersKeepsItsAtomUnbonded) {
  const ReadCase cases[] = {
      {"lone atoms", kLoneSiliconOxygen + "END\n", {"O-SI"}},
      {"lone atoms, one listed", kLoneSiliconOxygen + "CONECT    2\nEND\n", {}},
      {"the record padded with blanks", kLoneSiliconOxygen + "CONECT    1          \nEND\n", {}},
      {"polymer atoms", kSerineCarbons + "END\n", {"C-CA"}},
      {"polymer atoms, one listed", kSerineCarbons + "CONECT    1\nEND\n", {"C-CA"}},
      {"polymer atoms, both listed", kSerineCarbons + "CONECT    1\nCONECT    2\nEND\n", {}},
      {"lone atoms in a listed residue", kEthaneAndLoneAtoms + "END\n", {"C1-C2", "N4-O3"}},
      {"one lone atom listed", kEthaneAndLoneAtoms + "CONECT    4\nEND\n", {"C1-C2"}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    QZGraphMolecule mol;
    ASSERT_TRUE(Read(c.text, IFlavor::Default, mol));
    EXPECT_EQ(Bonds(mol), c.bonds);
    // The reader's marks are taken off: nothing of them is left for the writers.
    const uint32_t tag = QZSystem::QZGetTag("__PDB_CONECT_WITHOUT_PARTNERS__");
    EXPECT_FALSE(mol.HasData(tag));
    for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      EXPECT_FALSE(atom->HasData(tag)) << atom->GetName();
    }
  }
}

// The reproducers of the write-then-read-back fuzz target: molecules read without distance bonds
// (so their close atoms are unbonded), written with the default flavor, read back with it. The
// lone nitrogen is written with its hydrogens as atoms, which the reader would not give it.
TEST(PDBKeptApart, UnbondedAtomsWithinBondingDistanceReadBackUnbonded) {
  const std::pair<const char*, std::string> cases[] = {
      {"lone atoms", kLoneSiliconOxygen},
      {"polymer atoms", kSerineCarbons},
      {"lone atoms in a listed residue", kEthaneAndLoneAtoms},
  };
  for (const auto& [what, atoms] : cases) {
    SCOPED_TRACE(what);
    QZGraphMolecule mol;
    ASSERT_TRUE(Read(atoms + "END\n", IFlavor::Default & ~IFlavor::PerceiveConnectivity, mol));
    const std::vector<std::string> written = Bonds(mol);
    const std::string text = QZPDBTesting::WriteDefault(mol);
    ASSERT_FALSE(text.empty());
    QZGraphMolecule back;
    ASSERT_TRUE(Read(text, IFlavor::Default, back));
    EXPECT_EQ(Bonds(back, true), written) << text;
  }
}

// Two serines' oxygens 1.6 A apart (a clash of the model): the reader breaks a distance bond
// between two polymer residues again, so the writer names neither atom.
TEST(PDBKeptApart, ClashBetweenPolymerResiduesIsLeftToTheReader) {
  const std::string atoms = AtomLine("ATOM", 1, " OG", "SER", 1, 0.0, 0.0, 0.0, " O") +
                            AtomLine("ATOM", 2, " OG", "SER", 5, 1.6, 0.0, 0.0, " O");
  QZGraphMolecule mol;
  ASSERT_TRUE(Read(atoms + "END\n", IFlavor::Default & ~IFlavor::PerceiveConnectivity, mol));
  const std::string text = QZPDBTesting::WriteDefault(mol);
  EXPECT_EQ(text.find("CONECT"), std::string::npos) << text;
  QZGraphMolecule back;
  ASSERT_TRUE(Read(text, IFlavor::Default, back));
  EXPECT_TRUE(Bonds(back).empty()) << text;
}

// An iodine whose CONECT records give a bond to carbon (2.1 A) and one to oxygen 1.3 times as long
// (a hypervalent iodine drawn with uneven bonds): both stay, though a halogen's distance bonds that
// much longer than its shortest go.
TEST(PDBKeptApart, ListedBondsOfAHypervalentIodineStay) {
  const std::string text = AtomLine("HETATM", 1, " C1", "LIG", 1, 0.0, 0.0, 0.0, " C") +
                           AtomLine("HETATM", 2, " I2", "LIG", 1, 2.1, 0.0, 0.0, " I") +
                           AtomLine("HETATM", 3, " O3", "LIG", 1, 4.8, 0.0, 0.0, " O") +
                           "CONECT    1    2\nCONECT    2    1    3\nCONECT    3    2\nEND\n";
  QZGraphMolecule mol;
  ASSERT_TRUE(Read(text, IFlavor::Default, mol));
  EXPECT_EQ(Bonds(mol), (std::vector<std::string>{"C1-I2", "I2-O3"}));
}

}  // namespace

}  // namespace qzpdbkeptapart_test
