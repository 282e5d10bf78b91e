// Zero-order bonds of metal complexes in MDL tables: "M  ZBO" lines of V2000 and bond type 0 of
// V3000 read as order 0 and are written back so; a carbon ligand that gives the metal its lone
// pair (carbonyl, cyanide) has no hydrogens, while alkene ligands keep theirs; dative bonds (type
// 9) as other programs write them; and the real Fe(CO)5 file.
#include <gtest/gtest.h>

#include <cstdio>      // for std::snprintf
#include <filesystem>  // for std::filesystem
#include <fstream>     // for std::ifstream
#include <iterator>    // for std::istreambuf_iterator
#include <string>      // for std::string
#include <vector>      // for std::vector

#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/mdl/qzmdlflavors.h"          // for QZChem::QZOFlavor::MDL
#include "chem/formats/mdl/qzmdlwritefields.h"      // for QZChem::QZOFlavor::MDL
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "tests/chem/formats/mdl/qzmdltesting.h"    // for QZMDLTesting::ReadAll, Atoms
#include "tests/qzrealdata.h"                       // for QZ_SKIP_WITHOUT_REAL_DATA

namespace qzmdlzeroorder_test {

namespace {

using namespace QZChem;
using namespace QZMDLTesting;

struct ZeroOrderAtom {
  const char* symbol;
  unsigned hydrogens;  // implicit hydrogens expected after the read
};

struct ZeroOrderBond {
  int first, second, type;  // 1-based atoms, V2000 bond type
  bool zero;                // listed on the "M  ZBO" line
};

struct LigandRow {
  const char* name;
  std::vector<ZeroOrderAtom> atoms;
  std::vector<ZeroOrderBond> bonds;
};

// The carbonyl rows are what RDKit writes for a metal carbonyl; RDKit itself reads their carbon as
// CH2 (C=O) or CH (C#O), which ignores the lone pair the zero-order bond stands for.
const LigandRow LigandRows[] = {
    {"carbonyl drawn C=O", {{"Fe", 0}, {"C", 0}, {"O", 0}}, {{1, 2, 1, true}, {2, 3, 2, false}}},
    {"carbonyl drawn C#O", {{"Ni", 0}, {"C", 0}, {"O", 0}}, {{1, 2, 1, true}, {2, 3, 3, false}}},
    {"cyanide drawn uncharged C#N", {{"Co", 0}, {"C", 0}, {"N", 0}},
     {{1, 2, 1, true}, {2, 3, 3, false}}},
    {"thiocarbonyl", {{"Fe", 0}, {"C", 0}, {"S", 0}}, {{1, 2, 1, true}, {2, 3, 2, false}}},
    {"ethylene side-on: its carbons keep their hydrogens", {{"Pt", 0}, {"C", 2}, {"C", 2}},
     {{1, 2, 1, true}, {1, 3, 1, true}, {2, 3, 2, false}}},
    {"ammine: the nitrogen's lone pair was never a bond", {{"Co", 0}, {"N", 3}},
     {{1, 2, 1, true}}},
    {"formyl bound by a single bond: no zero-order bond, the typical valence",
     {{"Fe", 0}, {"C", 1}, {"O", 0}}, {{1, 2, 1, false}, {2, 3, 2, false}}},
};

std::string V2000Ligand(const LigandRow& row) {
  char line[96];
  std::string text = Header(row.name);
  std::snprintf(line, sizeof line, "%3zu%3zu  0  0  0  0  0  0  0  0999 V2000\n", row.atoms.size(),
                row.bonds.size());
  text += line;
  for (size_t i = 0; i < row.atoms.size(); ++i) {
    std::snprintf(line, sizeof line, "%10.4f    0.0000    0.0000 %-3s 0  0  0  0  0  0  0  0  0\n",
                  1.5 * static_cast<double>(i), row.atoms[i].symbol);
    text += line;
  }
  std::string zero;
  int zeros = 0;
  for (size_t i = 0; i < row.bonds.size(); ++i) {
    const ZeroOrderBond& bond = row.bonds[i];
    std::snprintf(line, sizeof line, "%3d%3d%3d  0\n", bond.first, bond.second, bond.type);
    text += line;
    if (!bond.zero) continue;
    std::snprintf(line, sizeof line, " %3zu   0", i + 1);
    zero += line;
    ++zeros;
  }
  if (zeros > 0) text += "M  ZBO" + std::string("  ") + std::to_string(zeros) + zero + "\n";
  return text + "M  END\n";
}

// The same table in V3000, with type 0 for the zero-order bonds.
std::string V3000Ligand(const LigandRow& row) {
  std::string atoms = "M  V30 COUNTS " + std::to_string(row.atoms.size()) + " " +
                      std::to_string(row.bonds.size()) + " 0 0 0\nM  V30 BEGIN ATOM\n";
  for (size_t i = 0; i < row.atoms.size(); ++i) {
    atoms += "M  V30 " + std::to_string(i + 1) + " " + row.atoms[i].symbol + " " +
             std::to_string(i) + " 0 0 0\n";
  }
  atoms += "M  V30 END ATOM\n";
  std::string bonds = "M  V30 BEGIN BOND\n";
  for (size_t i = 0; i < row.bonds.size(); ++i) {
    const ZeroOrderBond& bond = row.bonds[i];
    bonds += "M  V30 " + std::to_string(i + 1) + " " + std::to_string(bond.zero ? 0 : bond.type) +
             " " + std::to_string(bond.first) + " " + std::to_string(bond.second) + "\n";
  }
  return V3000(atoms, bonds + "M  V30 END BOND\n", "");
}

std::string WriteSDAs(QZMolBase& mol, uint32_t extraFlavor) {
  qzmolostream out;
  EXPECT_TRUE(out.SetFormat(QZFormat::SDF));
  EXPECT_TRUE(out.SetFlavor(
      QZFormat::SDF, QZGetDefaultOFlavor(QZFormat::SDF) | QZOFlavor::MDL::NoDate | extraFlavor));
  EXPECT_TRUE(out.openstring());
  EXPECT_EQ(QZWriteResult::Done, QZWriteMoleculeByFormat(out, mol));
  return out.GetString();
}

void ExpectLigand(const LigandRow& row, const QZMolBase& mol) {
  const auto atoms = Atoms(mol);
  ASSERT_EQ(atoms.size(), row.atoms.size());
  for (size_t i = 0; i < atoms.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(atoms[i]->GetImplicitHCount(), row.atoms[i].hydrogens);
    EXPECT_EQ(atoms[i]->GetFormalCharge(), 0);
  }
  for (const ZeroOrderBond& bond : row.bonds) {
    const QZBondBase* read = mol.GetBond(atoms[bond.first - 1], atoms[bond.second - 1]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetOrder(), bond.zero ? 0u : static_cast<uint32_t>(bond.type));
  }
}

TEST(MDLZeroOrder, LigandsReadFromBothVersionsAndWrittenBack) {
  for (const LigandRow& row : LigandRows) {
    SCOPED_TRACE(row.name);
    for (const std::string& text : {V2000Ligand(row), V3000Ligand(row)}) {
      SCOPED_TRACE(text);
      auto mols = ReadAll(text, QZFormat::MDL);
      ASSERT_EQ(mols.size(), 1u);
      ExpectLigand(row, *mols[0]);
      for (const uint32_t v3000 : {0u, static_cast<uint32_t>(QZOFlavor::MDL::AlwaysV3000)}) {
        const std::string written = WriteSDAs(*mols[0], v3000);
        SCOPED_TRACE(written);
        const bool zeroBonds = written.find(v3000 ? "M  V30 1 0 " : "M  ZBO") != std::string::npos;
        EXPECT_EQ(zeroBonds, row.bonds[0].zero);
        auto back = ReadAll(written, QZFormat::SDF);
        ASSERT_EQ(back.size(), 1u);
        ExpectLigand(row, *back[0]);
      }
    }
  }
}

// A ZBO entry with another order leaves the bond line's order; a negative V3000 type stays the
// single bond it always was, while type 0 is zero-order.
TEST(MDLZeroOrder, OnlyOrderZeroIsTaken) {
  LigandRow row = LigandRows[0];
  std::string v2000 = V2000Ligand(row);
  v2000.replace(v2000.find("M  ZBO  1   1   0"), 17, "M  ZBO  1   1   2");
  auto mols = ReadAll(v2000, QZFormat::MDL);
  ASSERT_EQ(mols.size(), 1u);
  EXPECT_EQ(mols[0]->GetBond(Atoms(*mols[0])[0], Atoms(*mols[0])[1])->GetOrder(), 1u);

  std::string v3000 = V3000Ligand(row);
  v3000.replace(v3000.find("M  V30 1 0 1 2"), 14, "M  V30 1 -1 1 2");
  testing::internal::CaptureStderr();
  mols = ReadAll(v3000, QZFormat::MDL);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(mols.size(), 1u);
  EXPECT_EQ(mols[0]->GetBond(Atoms(*mols[0])[0], Atoms(*mols[0])[1])->GetOrder(), 1u);
}

struct DativeRow {
  const char* name;
  const char* text;
  std::vector<unsigned> hydrogens;  // implicit hydrogens of each atom, as RDKit reads the text
};

// Type 9 bonds: the donor keeps its lone pair and so its hydrogens; the acceptor counts the bond
// in its valence, stated (VAL=4 of the platinum) or typical (the boron keeps two hydrogens). Read
// as single bonds, the nitrogens lost a hydrogen each and the platinum gained two.
const DativeRow DativeRows[] = {
    {"cisplatin in V3000 as RDKit writes it",
     "\n     RDKit          2D\n\n  0  0  0  0  0  0  0  0  0  0999 V3000\n"
     "M  V30 BEGIN CTAB\nM  V30 COUNTS 5 4 0 0 0\nM  V30 BEGIN ATOM\n"
     "M  V30 1 N 0.000000 0.000000 0.000000 0\nM  V30 2 Pt -0.000000 -1.500000 0.000000 0 VAL=4\n"
     "M  V30 3 N -0.000000 -3.000000 0.000000 0\nM  V30 4 Cl -1.500000 -1.500000 0.000000 0\n"
     "M  V30 5 Cl 1.500000 -1.500000 0.000000 0\nM  V30 END ATOM\nM  V30 BEGIN BOND\n"
     "M  V30 1 9 1 2\nM  V30 2 9 3 2\nM  V30 3 1 2 4\nM  V30 4 1 2 5\nM  V30 END BOND\n"
     "M  V30 END CTAB\nM  END\n",
     {3, 0, 3, 0, 0}},
    {"cisplatin in V2000 as Open Babel writes it",
     "\n OpenBabel12252622552D\n\n  5  4  0  0  0  0  0  0  0  0999 V2000\n"
     "    0.0000    0.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
     "   -0.0000   -1.5000    0.0000 Pt  0  0  0  0  0  0  0  0  0  0  0  0\n"
     "   -0.0000   -3.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
     "   -1.5000   -1.5000    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0\n"
     "    1.5000   -1.5000    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0\n"
     "  1  2  9  0  0  0  0\n  2  4  1  0  0  0  0\n  2  5  1  0  0  0  0\n"
     "  3  2  9  0  0  0  0\nM  END\n",
     {3, 0, 3, 0, 0}},
    {"ammonia borane in V3000",
     "\n     RDKit          2D\n\n  0  0  0  0  0  0  0  0  0  0999 V3000\n"
     "M  V30 BEGIN CTAB\nM  V30 COUNTS 2 1 0 0 0\nM  V30 BEGIN ATOM\n"
     "M  V30 1 N 1.299038 0.750000 0.000000 0\nM  V30 2 B 0.000000 0.000000 0.000000 0\n"
     "M  V30 END ATOM\nM  V30 BEGIN BOND\nM  V30 1 9 1 2\nM  V30 END BOND\n"
     "M  V30 END CTAB\nM  END\n",
     {3, 2}},
};

TEST(MDLZeroOrder, DativeBondsKeepTheDonorsHydrogens) {
  for (const DativeRow& row : DativeRows) {
    SCOPED_TRACE(row.name);
    auto mols = ReadAll(row.text, QZFormat::MDL);
    ASSERT_EQ(mols.size(), 1u);
    for (const uint32_t v3000 : {0u, static_cast<uint32_t>(QZOFlavor::MDL::AlwaysV3000)}) {
      const std::string written = WriteSDAs(*mols[0], v3000);
      SCOPED_TRACE(written);
      auto back = ReadAll(written, QZFormat::SDF);
      ASSERT_EQ(back.size(), 1u);
      for (const QZMolBase* mol : {mols[0].get(), back[0].get()}) {
        const auto atoms = Atoms(*mol);
        ASSERT_EQ(atoms.size(), row.hydrogens.size());
        for (size_t i = 0; i < atoms.size(); ++i) {
          EXPECT_EQ(atoms[i]->GetImplicitHCount(), row.hydrogens[i]) << "atom " << i;
          EXPECT_EQ(atoms[i]->GetFormalCharge(), 0) << "atom " << i;
        }
        for (QZSystem::QZIterHandle<QZBondBase> bond(mol->GetBonds()); bond; ++bond) {
          const bool toChlorine = bond->GetBgn()->GetAtomicNum() == 17 ||
                                  bond->GetEnd()->GetAtomicNum() == 17;
          EXPECT_EQ(bond->GetOrder(), toChlorine ? 1u : 0u);
        }
      }
    }
  }
}

// Fe(CO)5 as a real file draws it: C=O with "M  ZBO" bonds to the iron. RDKit reads the same
// zero-order bonds and charges; it gives each carbon two hydrogens, which carbonyls do not have.
TEST(MDLZeroOrder, RealIronPentacarbonylHasNoHydrogens) {
  const std::filesystem::path path =
      std::filesystem::path(QZTestDirs::RealData()) / "sdf" / "FeCO5.mol";
  if (!std::filesystem::exists(path)) QZ_SKIP_WITHOUT_REAL_DATA("no real FeCO5.mol");
  std::ifstream file(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto mols = ReadAll(text, QZFormat::MDL);
  ASSERT_EQ(mols.size(), 1u);
  unsigned carbons = 0;
  for (const QZAtomBase* atom : Atoms(*mols[0])) {
    EXPECT_EQ(atom->GetImplicitHCount(), 0u) << atom->GetIdx();
    EXPECT_EQ(atom->GetFormalCharge(), 0) << atom->GetIdx();
    if (atom->GetAtomicNum() != 6) continue;
    ++carbons;
    for (QZSystem::QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      EXPECT_EQ(bond->GetOrder(), bond->GetNbr(atom)->GetAtomicNum() == 26 ? 0u : 2u);
    }
  }
  EXPECT_EQ(carbons, 5u);
}

}  // namespace

}  // namespace qzmdlzeroorder_test
