// Molecule to record: atom fields, residue data, ligand flag, colours, bonds by record position,
// SD data as entry properties, and one record per conformer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzgraphmol.h"
#include "chem/model/qzmcmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzsddata.h"
#include "chem/perception/residue/qzresidue.h"
#include "maestro/qzmaestroelementcolors.h"
#include "maestro/qzmaestroerrors.h"
#include "maestro/qzmolconverter.h"

namespace qzmolconvertertomaestro_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMol;
using QZChem::QZMolBase;
using QZChem::QZResidue;
using QZMaestro::MaestroMol;
using QZMaestro::MolConverter;

// Builds one atom with its position in a single call. The returned pointer lets a test set further
// fields or bonds, as the ligand test does by chaining a setter straight onto it. Coordinates are
// floats, so later comparisons with the record's doubles need either exactly representable values
// or a widened float.
QZAtomBase* AddAtom(QZMolBase& mol, uint32_t element, float x, float y, float z) {
  QZAtomBase* atom = mol.NewAtom(element);
  const float xyz[3] = {x, y, z};
  mol.SetCoords(atom, xyz);
  return atom;
}

// Each call starts from a new record, so nothing from an earlier conversion can satisfy an
// expectation. Tests that need another tag style or default owner pass their own converter.
MaestroMol Convert(const QZMolBase& mol, const MolConverter& converter = MolConverter()) {
  MaestroMol record;
  converter.ConvertToMaestro(record, mol);
  return record;
}

// Rows include neighbours with equal colours (31 and 32) and both sides of a change (106 is
// "404040", 107 is "E11EE1"). The numbers 0, 119 and -3 have no element entry and must all give
// "A0A0A0" instead of reading outside the table.
TEST(MaestroElementColorTest, TableEntriesAndTheFallback) {
  const struct {
    int64_t atomic_number;
    const char* color;
  } rows[] = {{1, "FFFFFF"}, {6, "808080"},  {8, "FF2E2E"},  {31, "FFCB2E"}, {32, "FFCB2E"},
              {35, "8C0000"}, {101, "B30DA6"}, {104, "404040"}, {106, "404040"}, {107, "E11EE1"},
              {118, "E11EE1"}, {0, "A0A0A0"},  {119, "A0A0A0"}, {-3, "A0A0A0"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.atomic_number);
    EXPECT_STREQ(QZMaestro::MaestroElementColor(row.atomic_number), row.color);
  }
}

TEST(ConvertToMaestroTest, AtomFieldsAndColour) {
  QZGraphMol mol;
  mol->SetTitle("water");
  QZAtomBase* o = AddAtom(mol, 8, 0.1f, -1.5f, 2.0f);
  o->SetName("OW");
  o->SetFormalCharge(-1);
  o->SetIsotope(18);
  o->SetPartialCharge(-0.75);
  // Atomic number 0 gives the second atom no element colour, so its record must show the fallback.
  AddAtom(mol, 0, 0, 0, 0);
  const MaestroMol record = Convert(mol);
  EXPECT_EQ(record.title, "water");
  ASSERT_EQ(record.atoms.size(), 2u);
  const auto& atom = record.atoms[0];
  EXPECT_EQ(atom.atomic_number, 8);
  // Coordinates carry single precision.
  EXPECT_EQ(atom.x, static_cast<double>(0.1f));
  // 0.1f widened to double is about 0.10000000149, so this fails if the coordinate ever bypasses
  // the float. The -1.5 below is exact in both types and needs no cast.
  EXPECT_NE(atom.x, 0.1);
  EXPECT_EQ(atom.y, -1.5);
  EXPECT_EQ(atom.formal_charge, -1);
  EXPECT_EQ(atom.isotope, 18);
  EXPECT_EQ(atom.partial_charge, -0.75);
  EXPECT_EQ(atom.atom_name, "OW");
  // Comparing the whole map also shows that name, charge and isotope travel only in their own
  // fields and are not repeated as properties.
  EXPECT_EQ(atom.properties, (QZMaestro::MaestroPropertyMap{{"s_m_color_rgb", "FF2E2E"}}));
  EXPECT_EQ(record.atoms[1].properties.at("s_m_color_rgb"), "A0A0A0");
  EXPECT_FALSE(atom.is_ligand_atom);
}

// An atom without a residue record takes the shared default record.
TEST(ConvertToMaestroTest, AtomWithoutResidueGetsTheDefaultRecord) {
  QZGraphMol mol;
  AddAtom(mol, 6, 0, 0, 0);
  const MaestroMol record = Convert(mol);
  const auto& atom = record.atoms.at(0);
  EXPECT_EQ(atom.residue_name, "UNL");
  EXPECT_EQ(atom.residue_number, 1);
  // 20.0 comes from the toolkit's default residue. The record's own default is 0.0, which shows up
  // in the empty-name row of ResidueFields.
  EXPECT_EQ(atom.bfactor, 20.0);
  EXPECT_EQ(atom.occupancy, 1.0);
  EXPECT_EQ(atom.chain_id, "");
  EXPECT_EQ(atom.insert_code, "");
  // -1 stands for no secondary structure: the residue code 0 becomes -1 and is not written as 0.
  EXPECT_EQ(atom.secondary_structure, -1);
}

// Each row sets a residue and the record expected from it. In the first, chain "AB" is cut to its
// first character "A", and the toolkit's helix code 10 becomes Maestro's 1; in the second, strand
// code 32 becomes 2. A blank and a null insertion code both come out as empty text.
TEST(ConvertToMaestroTest, ResidueFields) {
  const struct {
    const char* name;
    const char* chain;
    char insert;
    int32_t secondary;
    const char* want_name;
    const char* want_chain;
    const char* want_insert;
    int32_t want_secondary;
    double want_bfactor;
  } rows[] = {
      {"ALA", "AB", 'X', 10, "ALA", "A", "X", 1, 35.5},
      // A blank chain of the atom's own record stays a blank.
      {"GLY", " ", ' ', 32, "GLY", " ", "", 2, 35.5},
      {"SER", "", '\0', 0, "SER", "", "", -1, 35.5},
      // An empty name keeps residue number and chain (a small molecule's residue 900) and leaves
      // the other residue fields at the record's defaults.
      {"", "C", 'Y', 10, "", "C", "", -1, 0.0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QZGraphMol mol;
    QZAtomBase* atom = AddAtom(mol, 6, 0, 0, 0);
    QZResidue residue;
    residue.Name = row.name;
    residue.ChainId = row.chain;
    residue.InsertCode = row.insert;
    residue.SecondaryStructure = row.secondary;
    residue.ResidueNumber = 42;
    residue.BFactor = 35.5f;
    residue.Occupancy = 0.5f;
    ASSERT_TRUE(QZChem::QZSetAtomResidue(*atom, residue));
    const MaestroMol record = Convert(mol);
    const auto& out = record.atoms.at(0);
    EXPECT_EQ(out.residue_name, row.want_name);
    EXPECT_EQ(out.chain_id, row.want_chain);
    EXPECT_EQ(out.insert_code, row.want_insert);
    EXPECT_EQ(out.secondary_structure, row.want_secondary);
    EXPECT_EQ(out.bfactor, row.want_bfactor);
    EXPECT_EQ(out.residue_number, 42);
    // The occupancy follows the same rule as the B-factor: a named residue passes on its 0.5,
    // while an empty name leaves the record's default of 1.0. Both 35.5 and 0.5 are exact in
    // binary, so float and double compare equal.
    EXPECT_EQ(out.occupancy, row.want_name[0] ? 0.5 : 1.0);
  }
}

TEST(ConvertToMaestroTest, LigandFlagOnlyFromATrueBoolean) {
  QZGraphMol mol;
  AddAtom(mol, 6, 0, 0, 0)->SetBoolDataByName("is_ligand_atom", true);
  AddAtom(mol, 6, 0, 0, 0)->SetBoolDataByName("is_ligand_atom", false);
  // The stored type decides, not just the value: an integer 1 under the same name must not set the
  // flag.
  AddAtom(mol, 6, 0, 0, 0)->SetIntDataByName("is_ligand_atom", 1);
  const MaestroMol record = Convert(mol);
  EXPECT_TRUE(record.atoms[0].is_ligand_atom);
  EXPECT_FALSE(record.atoms[1].is_ligand_atom);
  EXPECT_FALSE(record.atoms[2].is_ligand_atom);
}

// A deleted atom leaves a gap in the toolkit indices; the bonds must still name record positions.
TEST(ConvertToMaestroTest, BondsNameRecordPositionsAfterDeletion) {
  QZGraphMol mol;
  QZAtomBase* a = AddAtom(mol, 6, 0, 0, 0);
  QZAtomBase* gone = AddAtom(mol, 7, 1, 0, 0);
  QZAtomBase* c = AddAtom(mol, 8, 2, 0, 0);
  QZAtomBase* d = AddAtom(mol, 9, 3, 0, 0);
  mol->NewBond(a, gone, 1);
  mol->NewBond(c, d, 2);
  mol->NewBond(a, c, 1);
  // Deletion also removes the a-gone bond, leaving c-d and then a-c in creation order. The
  // surviving atoms a, c and d take record positions 0, 1 and 2, although c and d were created
  // third and fourth.
  ASSERT_TRUE(mol->DeleteAtom(gone));
  const MaestroMol record = Convert(mol);
  ASSERT_EQ(record.atoms.size(), 3u);
  EXPECT_EQ(record.atoms[1].atomic_number, 8);
  ASSERT_EQ(record.bonds.size(), 2u);
  // This is the c-d bond. Unadjusted toolkit indices would give 2 and 3, and 3 lies past the end
  // of a record with three atoms.
  EXPECT_EQ(record.bonds[0].atom1_index, 1);
  EXPECT_EQ(record.bonds[0].atom2_index, 2);
  EXPECT_EQ(record.bonds[0].order, 2);
  EXPECT_EQ(record.bonds[1].atom1_index, 0);
  EXPECT_EQ(record.bonds[1].atom2_index, 1);
}

// After reordering, the record follows the molecule's atom order and the bonds follow the atoms.
TEST(ConvertToMaestroTest, BondsFollowReorderedAtoms) {
  QZGraphMol mol;
  QZAtomBase* c = AddAtom(mol, 6, 0, 0, 0);
  QZAtomBase* n = AddAtom(mol, 7, 1, 0, 0);
  QZAtomBase* o = AddAtom(mol, 8, 2, 0, 0);
  mol->NewBond(c, n, 3);
  // Reversing the order puts the carbon at position 2 and leaves the nitrogen at 1, so the bond
  // has to run from 2 to 1.
  ASSERT_TRUE(mol->OrderAtoms({o, n, c}));
  const MaestroMol record = Convert(mol);
  ASSERT_EQ(record.atoms.size(), 3u);
  ASSERT_EQ(record.bonds.size(), 1u);
  const auto& bond = record.bonds[0];
  // Looking the atoms up through the bond's own indices checks that both lists agree, and that the
  // bond still starts at the carbon.
  EXPECT_EQ(record.atoms[bond.atom1_index].atomic_number, 6);
  EXPECT_EQ(record.atoms[bond.atom2_index].atomic_number, 7);
  EXPECT_EQ(bond.order, 3);
}

// A tag that is already a full key, such as "r_m_energy", is kept. Any other becomes the name part
// of a string key with the default owner: "m_energy" has no type letter, so it turns into
// "s_user_m_energy" and not into a key owned by "m". The space in "Molecular Weight" is escaped as
// %20.
TEST(ConvertToMaestroTest, SDDataBecomeEntryPropertiesUnderFullKeys) {
  QZGraphMol mol;
  ASSERT_TRUE(QZChem::QZAddSDData(mol, "energy", "1.5"));
  ASSERT_TRUE(QZChem::QZAddSDData(mol, "r_m_energy", "2.5"));
  ASSERT_TRUE(QZChem::QZAddSDData(mol, "m_energy", "x"));
  ASSERT_TRUE(QZChem::QZAddSDData(mol, "Molecular Weight", "18.0"));
  const MaestroMol record = Convert(mol);
  EXPECT_EQ(record.ct_properties, (QZMaestro::MaestroPropertyMap{{"s_user_energy", "1.5"},
                                                                 {"r_m_energy", "2.5"},
                                                                 {"s_user_m_energy", "x"},
                                                                 {"s_user_Molecular%20Weight", "18.0"}}));
  // The default owner replaces "user" in the keys built for plain tags.
  MolConverter owned;
  owned.SetDefaultOwner("abc");
  EXPECT_EQ(Convert(mol, owned).ct_properties.count("s_abc_energy"), 1u);
}

// Typed data come back under the keys they were read from, with their values; fields, SD pairs
// and an atom's own colour win, and data that no Maestro key formats to stay behind.
TEST(ConvertToMaestroTest, TypedDataComeBackAsProperties) {
  QZGraphMol mol;
  mol->SetIntDataByName("i_m_count", 3);
  // The boolean key is backed by an integer datum, and comes back as the text "1".
  mol->SetIntDataByName("b_m_flag", 1);
  mol->SetDoubleDataByName("r_m_energy", -58.26);
  mol->SetStringDataByName("s_m_note", "a\tb");
  // The title field supplies this key, so the datum must neither replace the title nor appear
  // among the properties.
  mol->SetStringDataByName("s_m_title", "not the title");
  mol->SetStringDataByName("s_m_source", "data");
  // The same key exists as typed data and as an SD pair; the pair's text is the one expected
  // below.
  ASSERT_TRUE(QZChem::QZAddSDData(mol, "s_m_source", "sd pair"));
  mol->SetIntDataByName("__qz__internal", 7);
  mol->SetIntDataByName("count", 4);                // no Maestro key gives "count" under TAG_ALL
  mol->SetStringDataByName("r_m_text", "12abc");    // a real key cannot carry text
  mol->SetBoolDataByName("b_m_bool", true);         // booleans are not what ConvertToQZ stores
  QZAtomBase* atom = AddAtom(mol, 6, 0, 0, 0);
  atom->SetDoubleDataByName("r_m_x", 0.1);
  // This replaces the table colour "808080" that a carbon would otherwise get.
  atom->SetStringDataByName("s_m_color_rgb", "FF0000");
  atom->SetIntDataByName("i_m_atomic_number", 99);
  // An integer under the ligand key neither sets the flag nor comes back as a property, just as
  // the atomic number 99 above gives way to the real element.
  atom->SetIntDataByName("i_psp_ligand_atom", 1);
  AddAtom(mol, 8, 0, 0, 0);
  mol->SetTitle("title");
  const MaestroMol record = Convert(mol);
  EXPECT_EQ(record.title, "title");
  EXPECT_EQ(record.ct_properties, (QZMaestro::MaestroPropertyMap{{"b_m_flag", "1"},
                                                                 {"i_m_count", "3"},
                                                                 {"r_m_energy", "-58.26"},
                                                                 {"s_m_note", "a\tb"},
                                                                 {"s_m_source", "sd pair"}}));
  ASSERT_EQ(record.atoms.size(), 2u);
  EXPECT_EQ(record.atoms[0].atomic_number, 6);
  EXPECT_FALSE(record.atoms[0].is_ligand_atom);
  EXPECT_EQ(record.atoms[0].properties,
            (QZMaestro::MaestroPropertyMap{{"r_m_x", "0.1"}, {"s_m_color_rgb", "FF0000"}}));
  // The second atom has no data of its own, so it shows only its table colour and nothing carried
  // over from the first.
  EXPECT_EQ(record.atoms[1].properties,
            (QZMaestro::MaestroPropertyMap{{"s_m_color_rgb", "FF2E2E"}}));
}

// Under another tag style the tag names are the parts the style kept; the key built from a name
// with the value's type letter and the default owner counts when it formats back to the name.
TEST(ConvertToMaestroTest, TypedDataFollowTheTagStyle) {
  QZGraphMol mol;
  mol->SetDoubleDataByName("energy", 1.5);
  mol->SetIntDataByName("m_count", 2);
  mol->SetStringDataByName("r_m_x", "kept whole");
  // "energy" holds a double, so the key tried is "r_user_energy"; its name part is "energy" again,
  // and the datum is written.
  const MaestroMol named = Convert(mol, MolConverter(QZMaestro::TAG_NAME));
  // "m_count" makes "i_m_count", whose name part is "count": no key gives it back.
  EXPECT_EQ(named.ct_properties, (QZMaestro::MaestroPropertyMap{{"r_user_energy", "1.5"}}));
  // Under TAG_ALL a key formats to itself, so "r_user_energy" does not give back "energy". "r_m_x"
  // is a valid key but holds text, which a real key cannot carry.
  const MaestroMol full = Convert(mol, MolConverter(QZMaestro::TAG_ALL));
  EXPECT_TRUE(full.ct_properties.empty());
  // TAG_NONE turns every key into the empty name, so no datum's name can match.
  EXPECT_TRUE(Convert(mol, MolConverter(QZMaestro::TAG_NONE)).ct_properties.empty());
}

TEST(ConvertToMaestroTest, EmptyMoleculeKeepsItsTitle) {
  QZGraphMol mol;
  mol->SetTitle("nothing");
  const MaestroMol record = Convert(mol);
  EXPECT_EQ(record.title, "nothing");
  EXPECT_TRUE(record.atoms.empty());
  EXPECT_TRUE(record.bonds.empty());
}

// Makes a two-atom molecule with the given number of conformers, at least one. The atoms must
// exist before coordinates are set, because each array lists x, y, z per atom in atom order. The
// first conformer is filled in place and the loop adds the others, so a count of 3 puts the second
// atom at y = 0, 2 and 3.
std::unique_ptr<QZChem::QZMCMolBase> MakeConformers(int count) {
  std::unique_ptr<QZChem::QZMCMolBase> mol(QZChem::QZMCMolFactory(1));
  QZAtomBase* a = mol->NewAtom(6);
  QZAtomBase* b = mol->NewAtom(8);
  mol->NewBond(a, b, 2);
  mol->SetTitle("co");
  const float first[6] = {0, 0, 0, 1.2f, 0, 0};
  mol->SetCoords(first);
  for (int i = 1; i < count; ++i) {
    const float coords[6] = {0, 0, 0, 0, 1.0f + static_cast<float>(i), 0};
    // An ASSERT macro returns without a value and cannot be used in a function that returns one,
    // hence EXPECT.
    EXPECT_NE(mol->NewConf(coords), nullptr);
  }
  return mol;
}

TEST(ConvertConformersToMaestroTest, OneRecordPerConformer) {
  const auto mol = MakeConformers(3);
  ASSERT_EQ(mol->NumConfs(), 3u);
  // Starting with more records than conformers shows that the call shrinks the vector to fit and
  // leaves no old entries at its end.
  std::vector<MaestroMol> records(5);
  MolConverter().ConvertConformersToMaestro(records, *mol);
  ASSERT_EQ(records.size(), 3u);
  const double want_y[3] = {0.0, 2.0, 3.0};
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(records[i].title, "co");
    ASSERT_EQ(records[i].atoms.size(), 2u);
    ASSERT_EQ(records[i].bonds.size(), 1u);
    EXPECT_EQ(records[i].atoms[1].y, want_y[i]);
    // Only the first conformer has the second atom at x = 1.2, so a record filled from the wrong
    // conformer fails here or on y.
    EXPECT_EQ(records[i].atoms[1].x, i == 0 ? static_cast<double>(1.2f) : 0.0);
  }
}

TEST(ConvertConformersToMaestroTest, SingleConformerAndPlainMoleculeGiveOneRecord) {
  const auto mc = MakeConformers(1);
  std::vector<MaestroMol> records;
  MolConverter().ConvertConformersToMaestro(records, *mc);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].atoms[1].x, static_cast<double>(1.2f));
  QZGraphMol plain;
  AddAtom(plain, 6, 1, 2, 3);
  // The vector still holds the previous record. A size of one afterwards shows that the call
  // replaces the content and does not append to it.
  MolConverter().ConvertConformersToMaestro(records, plain);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].atoms[0].z, 3.0);
}

}  // namespace

}  // namespace qzmolconvertertomaestro_test
