// The readers' default perception in MolConverter::ConvertToQZ on small entries: an entry that
// writes hydrogen atoms keeps its hydrogens and charges (an uncharged tertiary amine stays neutral,
// an O- gets no hydrogen), a heavy-atom entry that states its charges keeps them all, zeros
// included, and only a heavy-atom entry that states neither gets the near-neutral-pH model. An
// entry that gives its atoms' implicit hydrogens, as our writer's do, keeps them and its charges.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <cstdio>   // for std::remove
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzgraphmol.h"            // for QZChem::QZGraphMol
#include "chem/smiles/qzsmilesparse.h"        // for QZChem::QZParseSmiles
#include "maestro/qzmaestroentryreader.h"     // for QZMaestro::MaestroReader
#include "maestro/qzmaestroreader.h"          // for QZMaestro::QZMaestroReader, QZReadMaestro
#include "maestro/qzmaestrowriter.h"          // for QZMaestro::QZWriteMaestro
#include "maestro/qzmolconverter.h"           // for QZMaestro::MolConverter
#include "tests/chem/model/qzmoltesting.h"    // for QZMolTesting::Atoms, BondSpec
#include "tests/maestro/qzmaestrotesting.h"   // for QZMaestroTesting::FixturePath

namespace qzmolconverterhydrogens_test {

namespace {

using QZChem::QZAtomBase;
using QZMaestro::MaestroAtom;
using QZMaestro::MaestroMol;
using QZMolTesting::BondSpec;

constexpr int32_t C = 6, N = 7, O = 8, Na = 11, Cl = 17;

// Heavy atoms with their file charges and bonds; the entry writes hydrogens[i] hydrogen atoms on
// heavy atom i after the heavy atoms. Expected per heavy atom: implicit hydrogens and charge.
struct EntryRow {
  const char* name;
  std::vector<int32_t> elements;
  std::vector<int32_t> charges;
  std::vector<BondSpec> bonds;
  std::vector<int32_t> hydrogens;
  std::vector<uint32_t> implicit;
  std::vector<int> expected;
};

MaestroMol MakeEntry(const EntryRow& row) {
  MaestroMol record;
  record.title = row.name;
  for (size_t i = 0; i < row.elements.size(); ++i) {
    MaestroAtom atom;
    atom.atomic_number = row.elements[i];
    atom.formal_charge = row.charges[i];
    record.atoms.push_back(atom);
  }
  for (const BondSpec& bond : row.bonds)
    record.bonds.push_back({static_cast<int32_t>(bond.begin), static_cast<int32_t>(bond.end),
                            static_cast<int32_t>(bond.order)});
  for (size_t i = 0; i < row.hydrogens.size(); ++i) {
    for (int32_t h = 0; h < row.hydrogens[i]; ++h) {
      MaestroAtom hydrogen;
      hydrogen.atomic_number = 1;
      record.bonds.push_back(
          {static_cast<int32_t>(i), static_cast<int32_t>(record.atoms.size()), 1});
      record.atoms.push_back(hydrogen);
    }
  }
  return record;
}

const std::vector<BondSpec> Trimethylamine = {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}};
const std::vector<BondSpec> Tetramethylammonium = {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}};
const std::vector<BondSpec> AceticAcid = {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}};
const std::vector<BondSpec> Glycine = {{0, 1, 1}, {1, 2, 1}, {2, 3, 2}, {2, 4, 1}};

const EntryRow EntryRows[] = {
    {"trimethylamine with its hydrogens: neutral, as written",
     {N, C, C, C}, {0, 0, 0, 0}, Trimethylamine, {0, 3, 3, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"trimethylamine as a heavy-atom skeleton: protonated",
     {N, C, C, C}, {0, 0, 0, 0}, Trimethylamine, {0, 0, 0, 0}, {1, 3, 3, 3}, {1, 0, 0, 0}},
    {"N-terminal glycine with its hydrogens, uncharged",
     {N, C, C, O, O}, {0, 0, 0, 0, 0}, Glycine, {2, 2, 0, 0, 1}, {0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0}},
    {"methoxide with its hydrogens: the O- gets none", {C, O}, {0, -1}, {{0, 1, 1}}, {3, 0},
     {0, 0}, {0, -1}},
    {"methoxide as a heavy-atom skeleton: the O- gets none either", {C, O}, {0, -1}, {{0, 1, 1}},
     {0, 0}, {3, 0}, {0, -1}},
    {"acetic acid with its polar hydrogen only: the methyl gets three",
     {C, C, O, O}, {0, 0, 0, 0}, AceticAcid, {0, 0, 0, 1}, {3, 0, 0, 0}, {0, 0, 0, 0}},
    {"acetic acid as a heavy-atom skeleton: acetate",
     {C, C, O, O}, {0, 0, 0, 0}, AceticAcid, {0, 0, 0, 0}, {3, 0, 0, 0}, {0, 0, 0, -1}},
    {"tetramethylammonium with its hydrogens written uncharged: +1",
     {N, C, C, C, C}, {0, 0, 0, 0, 0}, Tetramethylammonium, {0, 3, 3, 3, 3}, {0, 0, 0, 0, 0},
     {1, 0, 0, 0, 0}},
    {"sodium and chloride beside a water with hydrogens keep the file's charges",
     {Na, Cl, O}, {0, 0, 0}, {}, {0, 0, 2}, {0, 0, 0}, {0, 0, 0}},
    {"sodium and chloride beside a bare water oxygen become ions",
     {Na, Cl, O}, {0, 0, 0}, {}, {0, 0, 0}, {0, 0, 2}, {1, -1, 0}},
};

TEST(ConvertToQZHydrogens, DefaultPerceptionFollowsTheEntry) {
  for (const EntryRow& row : EntryRows) {
    SCOPED_TRACE(row.name);
    const MaestroMol record = MakeEntry(row);
    QZChem::QZGraphMol mol;
    QZMaestro::MolConverter(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_DEFAULT)
        .ConvertToQZ(mol, record);
    const std::vector<QZAtomBase*> atoms = QZMolTesting::Atoms(mol);
    ASSERT_EQ(atoms.size(), record.atoms.size());
    for (size_t i = 0; i < atoms.size(); ++i) {
      SCOPED_TRACE(i);
      const bool heavy = i < row.elements.size();
      EXPECT_EQ(atoms[i]->GetImplicitHCount(), heavy ? row.implicit[i] : 0u);
      EXPECT_EQ(atoms[i]->GetFormalCharge(), heavy ? row.expected[i] : 0);
    }
  }
}

// tests/data/maestro/stated_charges.mae: heavy-atom entries, each with or without the
// "i_m_formal_charge" column. Where the entry states its charges, hydrogens and charges are those
// of RDKit's MaeMolSupplier, which keeps what a file writes (it refuses the four-bonded N).
struct StatedChargeEntry {
  const char* title;
  bool stated;  // the entry has the charge column
  std::vector<uint32_t> implicit;
  std::vector<int> charges;
};

const StatedChargeEntry StatedChargeEntries[] = {
    {"trimethylamine stating its charges", true, {0, 3, 3, 3}, {0, 0, 0, 0}},
    {"trimethylamine without charges", false, {1, 3, 3, 3}, {1, 0, 0, 0}},
    {"acetic acid stating its charges", true, {3, 0, 0, 1}, {0, 0, 0, 0}},
    {"acetic acid without charges", false, {3, 0, 0, 0}, {0, 0, 0, -1}},
    {"acetate stating its -1", true, {3, 0, 0, 0}, {0, 0, 0, -1}},
    {"four-bonded nitrogen stating charge 0", true, {0, 3, 3, 3, 3}, {0, 0, 0, 0, 0}},
    {"sodium and chloride stating charge 0", true, {0, 0}, {0, 0}},
    {"sodium and chloride without charges", false, {0, 0}, {1, -1}},
};

TEST(ConvertToQZHydrogens, EntriesStatingChargesKeepThemAndOnlyOthersGetThePHModel) {
  const std::string path = QZMaestroTesting::FixturePath("stated_charges.mae");
  QZMaestro::MaestroReader records(path);
  QZMaestro::QZMaestroReader reader(path);
  for (const StatedChargeEntry& entry : StatedChargeEntries) {
    SCOPED_TRACE(entry.title);
    MaestroMol record;
    ASSERT_TRUE(records.Read(record));
    EXPECT_EQ(record.title, entry.title);
    for (const MaestroAtom& atom : record.atoms) EXPECT_EQ(atom.has_formal_charge, entry.stated);
    QZChem::QZGraphMol mol;
    ASSERT_TRUE(reader.Read(mol));
    const std::vector<QZAtomBase*> atoms = QZMolTesting::Atoms(mol);
    ASSERT_EQ(atoms.size(), entry.implicit.size());
    for (size_t i = 0; i < atoms.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(atoms[i]->GetImplicitHCount(), entry.implicit[i]);
      EXPECT_EQ(atoms[i]->GetFormalCharge(), entry.charges[i]);
    }
  }
  QZChem::QZGraphMol mol;
  EXPECT_FALSE(reader.Read(mol));
}

// A record made in code states no charges unless it says so; the molecule converter's own records
// do, so that a neutral amine converted to a record and back is not protonated on the way.
TEST(ConvertToQZHydrogens, ConvertedMoleculesStateTheirCharges) {
  MaestroMol record = MakeEntry(EntryRows[1]);  // trimethylamine as a heavy-atom skeleton
  QZMaestro::MolConverter converter(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_DEFAULT);
  QZChem::QZGraphMol skeleton;
  converter.ConvertToQZ(skeleton, record);
  EXPECT_EQ(QZMolTesting::Atoms(skeleton)[0]->GetFormalCharge(), 1);

  record.atoms[0].formal_charge = 0;
  for (MaestroAtom& atom : record.atoms) atom.has_formal_charge = true;
  QZChem::QZGraphMol stated;
  converter.ConvertToQZ(stated, record);
  EXPECT_EQ(QZMolTesting::Atoms(stated)[0]->GetImplicitHCount(), 0u);
  EXPECT_EQ(QZMolTesting::Atoms(stated)[0]->GetFormalCharge(), 0);

  MaestroMol back;
  converter.ConvertToMaestro(back, stated);
  for (const MaestroAtom& atom : back.atoms) EXPECT_TRUE(atom.has_formal_charge);
  QZChem::QZGraphMol again;
  converter.ConvertToQZ(again, back);
  EXPECT_EQ(QZMolTesting::Atoms(again)[0]->GetImplicitHCount(), 0u);
  EXPECT_EQ(QZMolTesting::Atoms(again)[0]->GetFormalCharge(), 0);
}

// Molecules whose hydrogens no perception would give them back: written to a file and read with
// the default perception, every atom keeps its implicit hydrogens and its charge.
TEST(ConvertToQZHydrogens, WrittenMoleculesKeepTheirHydrogensAndCharges) {
  const struct {
    const char* what;
    const char* smiles;
  } rows[] = {
      {"a radical", "C[C](C)C"},
      {"the bare carbons of a metal carbonyl", "O=[C][Fe]([C]=O)([C]=O)([C]=O)[C]=O"},
      {"a bare boron", "C[B]C"},
      {"water bound to a metal keeps both its hydrogens", "[OH2][Ni+2]"},
      {"a charged nitrogen without hydrogens beside hydrogen atoms", "[H]C([H])([H])[N+]"},
      {"an uncharged four-bonded nitrogen bound to a metal, with hydrogen atoms",
       "[H]C([H])([H])N(C)(C)[Fe]"},
  };
  const std::string path = QZMaestroTesting::TempMaestroPath("hydrogens.mae");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    QZChem::QZGraphMol written;
    ASSERT_TRUE(QZChem::QZParseSmiles(written, row.smiles, QZChem::QZSmilesParseOptions()));
    ASSERT_TRUE(QZMaestro::QZWriteMaestro(path, written));
    QZChem::QZGraphMol back;
    ASSERT_TRUE(QZMaestro::QZReadMaestro(path, back));
    const std::vector<QZAtomBase*> before = QZMolTesting::Atoms(written);
    const std::vector<QZAtomBase*> after = QZMolTesting::Atoms(back);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(after[i]->GetImplicitHCount(), before[i]->GetImplicitHCount());
      EXPECT_EQ(after[i]->GetFormalCharge(), before[i]->GetFormalCharge());
    }
  }
  std::remove(path.c_str());
}

// Where the implicit-hydrogen column leaves a row without a value, that atom's hydrogens are
// perceived as the entry's other statements call for: here the charged-state count of a carbon.
TEST(ConvertToQZHydrogens, AnAtomWithoutAStatedCountIsPerceived) {
  const std::string path = QZMaestroTesting::WriteTempMaestro("partly_stated.mae", R"(
f_m_ct {
  s_m_title
  :::
  "one count stated"
  m_atom[2] {
    i_m_atomic_number
    r_m_x_coord
    r_m_y_coord
    r_m_z_coord
    i_m_formal_charge
    i_qz_implicit_hydrogens
    :::
    1 6 0 0 0 0 1
    2 6 1.5 0 0 0 <>
    :::
  }
  m_bond[1] {
    i_m_from
    i_m_to
    i_m_order
    :::
    1 1 2 1
    :::
  }
}
)");
  ASSERT_FALSE(path.empty());
  QZChem::QZGraphMol mol;
  ASSERT_TRUE(QZMaestro::QZReadMaestro(path, mol));
  const std::vector<QZAtomBase*> atoms = QZMolTesting::Atoms(mol);
  ASSERT_EQ(atoms.size(), 2u);
  EXPECT_EQ(atoms[0]->GetImplicitHCount(), 1u);
  EXPECT_EQ(atoms[1]->GetImplicitHCount(), 3u);
  std::remove(path.c_str());
}

}  // namespace

}  // namespace qzmolconverterhydrogens_test
