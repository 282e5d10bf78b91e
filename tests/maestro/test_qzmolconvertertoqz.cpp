// MolConverter::ConvertToQZ on records built in code: atoms, residue records, the ligand flag,
// bonds and their index check, the coordinate dimension, typed properties under the tag styles, and
// the perception steps checked against RDKit on real 3D geometries.
#include <gtest/gtest.h>

#include <cmath>    // for std::isnan
#include <cstdint>  // for int32_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "bio/qzresiduepredicates.h"            // for QZBio::QZAtomMatchResidue
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzgraphmol.h"              // for QZChem::QZGraphMol
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZGetAtomResidue
#include "foundation/qzbasedata.h"              // for QZSystem::QZDataTypeId
#include "foundation/qztags.h"                  // for QZSystem::QZGetTag
#include "maestro/qzmaestroerrors.h"            // for QZMaestro::MaestroConvertError
#include "maestro/qzmolconverter.h"             // for QZMaestro::MolConverter
#include "tests/chem/model/qzmoltesting.h"      // for QZMolTesting::Atoms, CoordsOf
#include "tests/foundation/qzerrortesting.h"    // for QZErrorTesting::RecordingHandler

namespace qzmolconvertertoqz_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMol;
using QZChem::QZMolBase;
using QZMaestro::MaestroAtom;
using QZMaestro::MaestroBond;
using QZMaestro::MaestroConvertError;
using QZMaestro::MaestroMol;
using QZMaestro::MolConverter;

constexpr uint32_t C = 6, N = 7, O = 8;

MaestroAtom MakeAtom(int32_t element, double x, double y, double z) {
  MaestroAtom atom;
  atom.atomic_number = element;
  atom.x = x;
  atom.y = y;
  atom.z = z;
  return atom;
}

// Converts without perception unless asked, so that tests see the record's own content.
void Convert(QZMolBase& mol, const MaestroMol& record,
             QZMaestro::QZMaestroTag tags = QZMaestro::TAG_ALL,
             QZMaestro::QZMaestroPerception perception = QZMaestro::PERCEPTION_NONE) {
  MolConverter(tags, perception).ConvertToQZ(mol, record);
}

// The generic datum of a name on an object, read without type-mismatch warnings.
const QZSystem::QZBaseData* Datum(const QZSystem::QZBase& object, const char* name) {
  return object.GetImpl() ? object.GetImpl()->FindData(QZSystem::QZGetTag(name)) : nullptr;
}

template <class T>
bool HoldsType(const QZSystem::QZBase& object, const char* name) {
  const QZSystem::QZBaseData* datum = Datum(object, name);
  return datum && datum->GetDataType() == QZSystem::QZDataTypeId<T>;
}

TEST(ConvertToQZ, DefaultsAndAccessors) {
  MolConverter converter;
  EXPECT_EQ(converter.GetTagFormat(), QZMaestro::TAG_ALL);
  EXPECT_EQ(converter.GetPerception(), QZMaestro::PERCEPTION_ALL);
  EXPECT_EQ(MolConverter(QZMaestro::TAG_NAME).GetPerception(), QZMaestro::PERCEPTION_ALL);
  converter.SetTagFormat(QZMaestro::TAG_OWNER);
  converter.SetPerception(QZMaestro::PERCEPTION_DEFAULT);
  EXPECT_EQ(converter.GetTagFormat(), QZMaestro::TAG_OWNER);
  EXPECT_EQ(converter.GetPerception(), QZMaestro::PERCEPTION_DEFAULT);
}

// Every atom field reaches the atom; isotope 0 and partial charge 0.0 are left unset, a NaN partial
// charge is kept, coordinates become single precision.
TEST(ConvertToQZ, AtomFields) {
  MaestroMol record;
  record.title = "two atoms";
  MaestroAtom first = MakeAtom(N, 1.1, -2.25, 3.5);
  first.atom_name = " N1 ";
  first.formal_charge = 1;
  first.isotope = 15;
  first.partial_charge = -0.375;
  MaestroAtom second = MakeAtom(O, 0.1, 0.2, 0.3);
  second.partial_charge = std::nan("");
  record.atoms = {first, second};

  QZGraphMol handle;
  QZMolBase& mol = handle;
  Convert(mol, record);
  ASSERT_EQ(mol.NumAtoms(), 2u);
  EXPECT_STREQ(mol.GetTitle(), "two atoms");
  const std::vector<QZAtomBase*> atoms = QZMolTesting::Atoms(mol);
  EXPECT_EQ(atoms[0]->GetAtomicNum(), N);
  EXPECT_STREQ(atoms[0]->GetName(), " N1 ");
  EXPECT_EQ(atoms[0]->GetFormalCharge(), 1);
  EXPECT_EQ(atoms[0]->GetIsotope(), 15u);
  EXPECT_EQ(atoms[0]->GetPartialCharge(), -0.375);
  const std::array<float, 3> xyz = QZMolTesting::CoordsOf(mol, atoms[0]);
  EXPECT_EQ(xyz[0], 1.1f);
  EXPECT_EQ(xyz[1], -2.25f);
  EXPECT_EQ(xyz[2], 3.5f);
  EXPECT_EQ(atoms[1]->GetIsotope(), 0u);
  EXPECT_TRUE(std::isnan(atoms[1]->GetPartialCharge()));
  EXPECT_STREQ(atoms[1]->GetName(), "");
}

TEST(ConvertToQZ, ResidueRecordFields) {
  MaestroAtom source = MakeAtom(C, 0, 0, 0);
  source.residue_name = "ALA";
  source.residue_number = -12;
  source.chain_id = "AB";
  source.insert_code = "XY";
  source.bfactor = 35.5;
  source.occupancy = 0.25;
  source.secondary_structure = 1;
  MaestroMol record;
  record.atoms = {source};

  QZGraphMol handle;
  Convert(handle, record);
  const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(*QZMolTesting::Atoms(handle)[0]);
  EXPECT_EQ(residue.Name, "ALA");
  EXPECT_EQ(residue.ResidueNumber, -12);
  EXPECT_EQ(residue.ChainId, "AB");  // the whole text, not its first character
  EXPECT_EQ(residue.InsertCode, 'X');
  EXPECT_EQ(residue.BFactor, 35.5f);
  EXPECT_EQ(residue.Occupancy, 0.25f);
  EXPECT_EQ(residue.SecondaryStructure, 10);
}

// Maestro pads residue names to four columns. The molecule keeps the name as the file states it,
// so a written file reads back the same, and residue-matching patterns such as "HOH:.*:.*:.*"
// still accept the atom: they look at the name without its trailing blanks.
TEST(ConvertToQZ, PaddedResidueNamesAreKeptAndMatchTheirPattern) {
  for (const char* name : {"HOH ", "HOH"}) {
    SCOPED_TRACE(std::string("[") + name + "]");
    MaestroMol record;
    record.atoms = {MakeAtom(O, 0, 0, 0)};
    record.atoms[0].residue_name = name;
    record.atoms[0].chain_id = "W";
    QZGraphMol handle;
    Convert(handle, record);
    const QZAtomBase& atom = *QZMolTesting::Atoms(handle)[0];
    EXPECT_EQ(QZChem::QZGetAtomResidue(atom).Name, name);
    const QZBio::QZAtomMatchResidue water(std::vector<std::string>{"HOH:.*:.*:.*"});
    EXPECT_TRUE(water(atom));
  }
}

// An atom of a file without residue columns: its record still replaces the defaults, with an empty
// name, a blank insertion code and the B-factor of the record (0.0, not 20.0).
TEST(ConvertToQZ, ResidueRecordOfAnAtomWithoutResidueData) {
  MaestroMol record;
  record.atoms = {MakeAtom(C, 0, 0, 0)};
  record.atoms[0].residue_number = 7;
  QZGraphMol handle;
  Convert(handle, record);
  const QZAtomBase& atom = *QZMolTesting::Atoms(handle)[0];
  ASSERT_TRUE(QZChem::QZAtomHasResidueData(atom));
  const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(atom);
  EXPECT_EQ(residue.Name, "");
  EXPECT_EQ(residue.ResidueNumber, 7);
  EXPECT_EQ(residue.InsertCode, ' ');
  EXPECT_EQ(residue.ChainId, "");
  EXPECT_EQ(residue.BFactor, 0.0f);
  EXPECT_EQ(residue.Occupancy, 1.0f);
  EXPECT_EQ(residue.SecondaryStructure, 0);
}

// Maestro's 1 (helix) and 2 (strand) become the toolkit's codes; other values none; a negative
// value leaves the default, which is also 0.
TEST(ConvertToQZ, SecondaryStructureCodes) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {{1, 10}, {2, 32}, {0, 0},  {3, 0},
                                                          {32, 0}, {10, 0}, {-1, 0}, {-5, 0}};
  for (const auto& [maestro, expected] : cases) {
    SCOPED_TRACE(maestro);
    MaestroMol record;
    record.atoms = {MakeAtom(C, 0, 0, 0)};
    record.atoms[0].secondary_structure = maestro;
    QZGraphMol handle;
    Convert(handle, record);
    EXPECT_EQ(QZChem::QZGetAtomResidue(*QZMolTesting::Atoms(handle)[0]).SecondaryStructure,
              expected);
  }
}

TEST(ConvertToQZ, LigandFlagOnlyOnLigandAtoms) {
  MaestroMol record;
  record.atoms = {MakeAtom(C, 0, 0, 0), MakeAtom(C, 1.5, 0, 0)};
  record.atoms[1].is_ligand_atom = true;
  QZGraphMol handle;
  Convert(handle, record);
  const std::vector<QZAtomBase*> atoms = QZMolTesting::Atoms(handle);
  EXPECT_FALSE(atoms[0]->HasDataByName("is_ligand_atom"));
  EXPECT_TRUE(HoldsType<bool>(*atoms[1], "is_ligand_atom"));
  EXPECT_TRUE(atoms[1]->GetBoolDataByName("is_ligand_atom"));
}

// Bonds keep their orders; a pair listed twice keeps the first bond, whichever way round. Listed
// from its other atom it is the format's habit; listed again from the same atom it is a repeat.
TEST(ConvertToQZ, BondsAndDuplicates) {
  MaestroMol record;
  record.atoms = {MakeAtom(C, 0, 0, 0), MakeAtom(C, 1.3, 0, 0), MakeAtom(O, 2.5, 0, 0)};
  record.bonds = {{0, 1, 2}, {1, 2, 1}, {1, 0, 1}, {0, 1, 3}};
  QZGraphMol handle;
  QZMolBase& mol = handle;
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    Convert(mol, record);
  }
  ASSERT_EQ(handler.Texts().size(), 1u);
  EXPECT_EQ(handler.Texts()[0].rfind("Repeated bond between atoms 1 and 2 of ", 0), 0u);
  ASSERT_EQ(mol.NumBonds(), 2u);
  const std::vector<QZAtomBase*> atoms = QZMolTesting::Atoms(mol);
  EXPECT_EQ(mol.GetBond(atoms[0], atoms[1])->GetOrder(), 2u);
  EXPECT_EQ(mol.GetBond(atoms[1], atoms[2])->GetOrder(), 1u);
  EXPECT_EQ(mol.GetBond(atoms[0], atoms[1])->GetBgn(), atoms[0]);
}

struct BadBond {
  MaestroBond bond;
  std::string message;
};

// A bad index throws with the indices as stored (a self-bond likewise), and the molecule is left
// cleared: neither the atoms and bonds made before it nor the title stay behind.
TEST(ConvertToQZ, BondIndexOutOfRange) {
  const std::vector<BadBond> cases = {
      {{0, 2, 1}, "Bond index out of range: atom1=0 atom2=2 num_atoms=2"},
      {{-1, 1, 1}, "Bond index out of range: atom1=-1 atom2=1 num_atoms=2"},
      {{1, -2147483648, 1}, "Bond index out of range: atom1=1 atom2=-2147483648 num_atoms=2"},
      {{2147483647, 0, 1}, "Bond index out of range: atom1=2147483647 atom2=0 num_atoms=2"},
      // A bond from an atom to itself would put the atom in a ring of one.
      {{1, 1, 1}, "Bond joins an atom to itself: atom1=1 atom2=1"},
  };
  for (const BadBond& bad : cases) {
    SCOPED_TRACE(bad.message);
    MaestroMol record;
    record.title = "bad";
    record.atoms = {MakeAtom(C, 0, 0, 1), MakeAtom(C, 1.5, 0, 1)};
    record.atoms[0].is_ligand_atom = true;
    record.bonds = {{0, 1, 1}, bad.bond, {1, 0, 2}};
    record.ct_properties = {{"i_m_count", "3"}};
    QZGraphMol handle;
    QZMolBase& mol = handle;
    try {
      MolConverter().ConvertToQZ(mol, record);
      ADD_FAILURE() << "no exception";
    } catch (const MaestroConvertError& error) {
      EXPECT_EQ(std::string(error.what()), bad.message);
    }
    EXPECT_STREQ(mol.GetTitle(), "");
    EXPECT_EQ(mol.NumAtoms(), 0u);
    EXPECT_EQ(mol.NumBonds(), 0u);
    EXPECT_FALSE(mol.HasDataByName("i_m_count"));
  }
}

// Every way a record can fail leaves the caller's molecule cleared, whatever it held before and
// however far the conversion got: at the first atom, after some atoms, among the bonds.
TEST(ConvertToQZ, EveryFailureLeavesTheMoleculeCleared) {
  struct Failure {
    const char* name;
    void (*spoil)(MaestroMol& record);
  };
  const Failure failures[] = {
      {"atomic number out of range", [](MaestroMol& r) { r.atoms[2].atomic_number = 119; }},
      {"atomic number not given", [](MaestroMol& r) { r.atoms[0].has_atomic_number = false; }},
      {"charge the molecule cannot hold", [](MaestroMol& r) { r.atoms[1].formal_charge = 40000; }},
      {"negative mass number", [](MaestroMol& r) { r.atoms[2].isotope = -4; }},
      {"bond index out of range", [](MaestroMol& r) { r.bonds.push_back({1, 7, 1}); }},
      {"bond from an atom to itself", [](MaestroMol& r) { r.bonds.push_back({2, 2, 1}); }},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.name);
    MaestroMol record;
    record.title = "spoilt";
    record.atoms = {MakeAtom(C, 0, 0, 1), MakeAtom(C, 1.5, 0, 1), MakeAtom(O, 2.9, 0, 1)};
    record.bonds = {{0, 1, 1}, {1, 2, 1}};
    record.ct_properties = {{"i_m_count", "3"}};
    failure.spoil(record);
    QZGraphMol handle;
    QZMolBase& mol = handle;
    mol.SetTitle("earlier");
    mol.NewAtom(N);
    mol.SetIntDataByName("i_m_earlier", 1);
    EXPECT_THROW(MolConverter().ConvertToQZ(mol, record), MaestroConvertError);
    EXPECT_STREQ(mol.GetTitle(), "");
    EXPECT_EQ(mol.NumAtoms(), 0u);
    EXPECT_EQ(mol.NumBonds(), 0u);
    EXPECT_FALSE(mol.HasDataByName("i_m_count"));
    EXPECT_FALSE(mol.HasDataByName("i_m_earlier"));
  }
}

TEST(ConvertToQZ, BondToAnEmptyRecordIsOutOfRange) {
  MaestroMol record;
  record.bonds = {{0, 0, 1}};
  QZGraphMol handle;
  EXPECT_THROW(MolConverter().ConvertToQZ(handle, record), MaestroConvertError);
}

struct DimensionCase {
  std::vector<std::vector<double>> xyz;
  uint32_t dimension;
};

// The dimension counts the axes that some atom leaves; connectivity from distances runs only in
// 3D and is skipped silently otherwise, so two carbons 1.5 A apart are bonded only then.
TEST(ConvertToQZ, DimensionAndConnectivity) {
  const std::vector<DimensionCase> cases = {
      {{{0, 0, 0}, {0, 0, 0}}, 0},
      {{{0, 0, 0}, {1.5, 0, 0}}, 1},
      {{{0, 0, 0}, {1.06, 1.06, 0}}, 2},
      {{{0, 0, 0}, {0, 0, 1.5}}, 1},
      {{{0, 0, 0}, {0.866, 0.866, 0.866}}, 3},
      {{{0.1, 0, 0}, {0, 0.1, 0}}, 2},
  };
  for (const DimensionCase& c : cases) {
    SCOPED_TRACE(c.dimension);
    MaestroMol record;
    for (const std::vector<double>& p : c.xyz)
      record.atoms.push_back(MakeAtom(C, p[0], p[1], p[2]));
    QZErrorTesting::RecordingHandler recorder;
    QZErrorTesting::ScopedHandler scope(recorder);
    QZGraphMol handle;
    QZMolBase& mol = handle;
    Convert(mol, record, QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_CONNECTIVITY);
    EXPECT_EQ(mol.GetDimension(), c.dimension);
    const bool bonded = c.dimension == 3;
    EXPECT_EQ(mol.NumBonds(), bonded ? 1u : 0u);
    EXPECT_TRUE(recorder.Messages().empty());
  }
}

TEST(ConvertToQZ, EmptyRecordKeepsTitleAndProperties) {
  MaestroMol record;
  record.title = "nothing";
  record.ct_properties = {{"s_m_note", "empty"}};
  QZGraphMol handle;
  QZMolBase& mol = handle;
  MolConverter().ConvertToQZ(mol, record);
  EXPECT_EQ(mol.NumAtoms(), 0u);
  EXPECT_STREQ(mol.GetTitle(), "nothing");
  EXPECT_EQ(mol.GetStringData("s_m_note"), "empty");
}

// The molecule's previous atoms, bonds, title and data are gone.
TEST(ConvertToQZ, ReplacesThePreviousContent) {
  QZGraphMol handle;
  QZMolBase& mol = handle;
  mol.SetTitle("old");
  mol.SetIntDataByName("i_m_old", 1);
  QZMolTesting::Build(mol, {C, C, C}, {{0, 1, 1}, {1, 2, 1}});
  MaestroMol record;
  record.title = "new";
  record.atoms = {MakeAtom(O, 0, 0, 0)};
  Convert(mol, record);
  EXPECT_STREQ(mol.GetTitle(), "new");
  EXPECT_EQ(QZMolTesting::AtomicNumbers(mol), std::vector<uint32_t>{O});
  EXPECT_EQ(mol.NumBonds(), 0u);
  EXPECT_EQ(QZMolTesting::Atoms(mol)[0]->GetIdx(), 0u);
  EXPECT_FALSE(mol.HasDataByName("i_m_old"));
}

enum class Kind { Int, Double, String };

struct TypedCase {
  std::string key;
  std::string text;
  Kind kind;
  double value;  // for Int and Double
};

// The key's type letter chooses the datum's type; a text that does not read whole as that type,
// or does not fit it, stays text. Keys are kept whole under TAG_ALL.
TEST(ConvertToQZ, CtPropertiesAsTypedData) {
  const std::vector<TypedCase> cases = {
      {"i_m_count", "12", Kind::Int, 12},
      {"i_m_abc", "12abc", Kind::String, 0},
      {"i_m_big", "99999999999", Kind::String, 0},
      {"i_m_min", "-2147483648", Kind::Int, -2147483648.0},
      {"i_m_spaced", " \t-7", Kind::Int, -7},
      {"i_m_trailing", "7 ", Kind::String, 0},
      {"b_m_flag", "1", Kind::Int, 1},
      {"b_m_word", "true", Kind::String, 0},
      {"r_m_energy", "1.500000", Kind::Double, 1.5},
      {"r_m_empty", "", Kind::String, 0},
      {"r_m_huge", "1e400", Kind::String, 0},
      {"r_m_whole", "3", Kind::Double, 3},
      {"s_m_digits", "12", Kind::String, 0},
      {"i_xy", "5", Kind::Int, 5},  // four characters are enough for a type letter
      {"title", "12", Kind::String, 0},
  };
  MaestroMol record;
  for (const TypedCase& c : cases) record.ct_properties[c.key] = c.text;
  QZGraphMol handle;
  QZMolBase& mol = handle;
  Convert(mol, record);
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.key + " = \"" + c.text + "\"");
    const char* name = c.key.c_str();
    switch (c.kind) {
      case Kind::Int:
        ASSERT_TRUE(HoldsType<int>(mol, name));
        EXPECT_EQ(mol.GetTypedData<int>(QZSystem::QZGetTag(name)), static_cast<int>(c.value));
        break;
      case Kind::Double:
        ASSERT_TRUE(HoldsType<double>(mol, name));
        EXPECT_EQ(mol.GetTypedData<double>(QZSystem::QZGetTag(name)), c.value);
        break;
      case Kind::String:
        ASSERT_TRUE(HoldsType<std::string>(mol, name));
        EXPECT_EQ(mol.GetStringData(name), c.text);
        break;
    }
  }
}

// Under TAG_NAME both keys become "x": the first in key order ("r_m_x") stores its double, the
// string of "s_user_x" is refused with the generic-data warning.
TEST(ConvertToQZ, TagNameClashKeepsTheFirstValue) {
  MaestroMol record;
  record.ct_properties = {{"r_m_x", "0.250000"}, {"s_user_x", "abc"}, {"i_m_y", "4"}};
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scope(recorder);
  QZGraphMol handle;
  QZMolBase& mol = handle;
  Convert(mol, record, QZMaestro::TAG_NAME);
  ASSERT_TRUE(HoldsType<double>(mol, "x"));
  EXPECT_EQ(mol.GetTypedData<double>(QZSystem::QZGetTag("x")), 0.25);
  EXPECT_TRUE(HoldsType<int>(mol, "y"));
  EXPECT_FALSE(mol.HasDataByName("r_m_x"));
  const std::vector<QZErrorTesting::Message> messages = recorder.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "data type mismatch found when using generic data");
}

TEST(ConvertToQZ, TagNoneStoresNoProperty) {
  MaestroMol record;
  record.ct_properties = {{"i_m_count", "12"}, {"s_m_note", "x"}};
  record.atoms = {MakeAtom(C, 0, 0, 0)};
  record.atoms[0].properties = {{"r_m_charge1", "0.500000"}};
  record.atoms[0].is_ligand_atom = true;
  QZGraphMol handle;
  QZMolBase& mol = handle;
  Convert(mol, record, QZMaestro::TAG_NONE);
  EXPECT_TRUE(mol.GetImpl() == nullptr || mol.GetImpl()->GetEntries().empty());
  // The tag style would make every key the empty name, tag 0; the full key is not used either.
  const QZAtomBase& atom = *QZMolTesting::Atoms(mol)[0];
  EXPECT_FALSE(atom.HasData(0));
  EXPECT_FALSE(atom.HasDataByName("r_m_charge1"));
  EXPECT_FALSE(mol.HasDataByName("i_m_count"));
  EXPECT_TRUE(QZChem::QZAtomHasResidueData(atom));
  EXPECT_TRUE(atom.GetBoolDataByName("is_ligand_atom"));
}

// Atom properties go to the atom at the same position under the formatted key; the writer's
// partial-charge column stays a datum and does not become the partial charge.
TEST(ConvertToQZ, AtomPropertiesUnderFormattedNames) {
  MaestroMol record;
  record.atoms = {MakeAtom(C, 0, 0, 0), MakeAtom(O, 1.2, 0, 0)};
  record.atoms[0].properties = {{"r_m_charge1", "0.250000"}, {"s_m_pdb_atom_name", " C1 "}};
  record.atoms[1].properties = {{"i_m_mmod_type", "15"}};
  QZGraphMol handle;
  QZMolBase& mol = handle;
  Convert(mol, record, QZMaestro::TAG_NAME);
  const std::vector<QZAtomBase*> atoms = QZMolTesting::Atoms(mol);
  ASSERT_TRUE(HoldsType<double>(*atoms[0], "charge1"));
  EXPECT_EQ(atoms[0]->GetTypedData<double>(QZSystem::QZGetTag("charge1")), 0.25);
  EXPECT_EQ(atoms[0]->GetPartialCharge(), 0.0);
  EXPECT_EQ(atoms[0]->GetStringData("pdb_atom_name"), " C1 ");
  EXPECT_FALSE(atoms[0]->HasDataByName("mmod_type"));
  ASSERT_TRUE(HoldsType<int>(*atoms[1], "mmod_type"));
  EXPECT_EQ(atoms[1]->GetTypedData<int>(QZSystem::QZGetTag("mmod_type")), 15);

  Convert(mol, record, QZMaestro::TAG_ALL);
  EXPECT_TRUE(HoldsType<double>(*QZMolTesting::Atoms(mol)[0], "r_m_charge1"));
}

// A heavy-atom record as a file without a bond table gives it: the requested steps each leave
// their mark, and the steps not requested leave none.
TEST(ConvertToQZ, PerceptionBitsSelectTheSteps) {
  // Ethene carbons 1.33 A apart, off every coordinate plane so that the dimension is 3.
  MaestroMol record;
  record.atoms = {MakeAtom(C, -0.665, 0.01, 0.01), MakeAtom(C, 0.665, -0.01, -0.01)};
  struct Row {
    uint32_t bits;
    uint32_t bonds, order, hydrogens;
  };
  const std::vector<Row> rows = {
      {QZMaestro::PERCEPTION_NONE, 0, 0, 0},
      {QZMaestro::PERCEPTION_CONNECTIVITY, 1, 1, 0},
      {QZMaestro::PERCEPTION_CONNECTIVITY | QZMaestro::PERCEPTION_IMPLICIT_HYDROGENS, 1, 1, 3},
      {QZMaestro::PERCEPTION_ALL, 1, 2, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bits);
    QZGraphMol handle;
    QZMolBase& mol = handle;
    Convert(mol, record, QZMaestro::TAG_ALL, static_cast<QZMaestro::QZMaestroPerception>(row.bits));
    ASSERT_EQ(mol.NumBonds(), row.bonds);
    const std::vector<QZAtomBase*> atoms = QZMolTesting::Atoms(mol);
    if (row.bonds) {
      EXPECT_EQ(mol.GetBond(atoms[0], atoms[1])->GetOrder(), row.order);
    }
    EXPECT_EQ(atoms[0]->GetImplicitHCount(), row.hydrogens);
  }
}

// An atom row: element and coordinates (angstroms), with RDKit's aromatic flag and total hydrogen
// count for the atom.
struct AtomRow {
  uint32_t element;
  double x, y, z;
  bool aromatic;
  uint32_t hydrogens;
};

// A bond of RDKit's Kekule form: atom positions, order, aromatic flag.
struct BondRow {
  uint32_t first, second, order;
  bool aromatic;
};

struct GroundTruth {
  std::string name;
  std::vector<AtomRow> atoms;
  std::vector<BondRow> bonds;
};

// Geometries and expectations from RDKit 2022.09 (Debian): Chem.AddHs(MolFromSmiles(smiles)),
// EmbedMolecule(randomSeed=0xC0FFEE), MMFFOptimizeMolecule, RemoveHs; coordinates of the heavy
// atoms, GetIsAromatic and GetTotalNumHs per atom, and the bonds after Kekulize with the aromatic
// flags kept. The records have no bonds, as a file with only an atom table: every bond and order
// comes from perception. Aromatic bonds are compared by flag only, since two Kekule forms exist.
const std::vector<GroundTruth>& GroundTruths() {
  static const std::vector<GroundTruth> cases = {
      {"benzene c1ccccc1",
       {{C, 1.0677, -0.8969, -0.0322, true, 1},
        {C, -0.2426, -1.3736, 0.0054, true, 1},
        {C, -1.3103, -0.4766, 0.0376, true, 1},
        {C, -1.0677, 0.8969, 0.0322, true, 1},
        {C, 0.2426, 1.3736, -0.0054, true, 1},
        {C, 1.3103, 0.4766, -0.0376, true, 1}},
       {{0, 1, 2, true},
        {1, 2, 1, true},
        {2, 3, 2, true},
        {3, 4, 1, true},
        {4, 5, 2, true},
        {5, 0, 1, true}}},
      {"paracetamol CC(=O)Nc1ccc(O)cc1",
       {{C, 3.6762, -0.3730, -0.5317, false, 3},
        {C, 2.2377, -0.2958, -0.9803, false, 0},
        {O, 1.9424, -0.4365, -2.1615, false, 0},
        {N, 1.3713, -0.0877, 0.0776, false, 1},
        {C, -0.0330, 0.0313, 0.0276, true, 0},
        {C, -0.7818, -0.0353, -1.1502, true, 1},
        {C, -2.1753, 0.0931, -1.1166, true, 1},
        {C, -2.8183, 0.2890, 0.0994, true, 0},
        {O, -4.1724, 0.4189, 0.1761, false, 1},
        {C, -2.0918, 0.3587, 1.2796, true, 1},
        {C, -0.7011, 0.2302, 1.2438, true, 1}},
       {{0, 1, 1, false},
        {1, 2, 2, false},
        {1, 3, 1, false},
        {3, 4, 1, false},
        {4, 5, 2, true},
        {5, 6, 1, true},
        {6, 7, 2, true},
        {7, 8, 1, false},
        {7, 9, 1, true},
        {9, 10, 2, true},
        {10, 4, 1, true}}},
  };
  return cases;
}

TEST(ConvertToQZ, PerceptionAllMatchesRDKit) {
  for (const GroundTruth& truth : GroundTruths()) {
    SCOPED_TRACE(truth.name);
    MaestroMol record;
    record.title = truth.name;
    for (const AtomRow& row : truth.atoms)
      record.atoms.push_back(MakeAtom(static_cast<int32_t>(row.element), row.x, row.y, row.z));
    QZGraphMol handle;
    QZMolBase& mol = handle;
    MolConverter().ConvertToQZ(mol, record);
    EXPECT_EQ(mol.GetDimension(), 3u);
    const std::vector<QZAtomBase*> atoms = QZMolTesting::Atoms(mol);
    ASSERT_EQ(atoms.size(), truth.atoms.size());
    ASSERT_EQ(mol.NumBonds(), truth.bonds.size());
    for (const BondRow& row : truth.bonds) {
      SCOPED_TRACE("bond " + std::to_string(row.first) + "-" + std::to_string(row.second));
      const QZBondBase* bond = mol.GetBond(atoms[row.first], atoms[row.second]);
      ASSERT_NE(bond, nullptr);
      EXPECT_EQ(bond->IsAromatic(), row.aromatic);
      if (!row.aromatic) {
        EXPECT_EQ(bond->GetOrder(), row.order);
      }
    }
    for (size_t i = 0; i < atoms.size(); ++i) {
      SCOPED_TRACE("atom " + std::to_string(i));
      EXPECT_EQ(atoms[i]->IsAromatic(), truth.atoms[i].aromatic);
      EXPECT_EQ(atoms[i]->GetImplicitHCount(), truth.atoms[i].hydrogens);
      EXPECT_EQ(atoms[i]->GetFormalCharge(), 0);
      // A Kekule form: each aromatic atom has exactly one double bond in its ring.
      if (truth.atoms[i].aromatic) {
        uint32_t doubles = 0;
        for (const QZBondBase* bond : QZMolTesting::BondsOf(*atoms[i]))
          if (bond->IsAromatic() && bond->GetOrder() == 2) ++doubles;
        EXPECT_EQ(doubles, 1u);
      }
    }
  }
}

// The edge elements (the dummy atom 0 and 118) and orders outside the usual range are kept as the
// record gives them, and every perception step copes with them.
TEST(ConvertToQZ, UnusualElementsAndOrdersSurvivePerception) {
  for (const int32_t element : {0, 118}) {
    for (const int32_t order : {0, -1, 4, 5, 255, 1000}) {
      SCOPED_TRACE(std::to_string(element) + " order " + std::to_string(order));
      MaestroMol record;
      record.atoms = {MakeAtom(element, 0.1, 0.2, 0.3), MakeAtom(C, 1.4, 0.2, 0.3),
                      MakeAtom(element, 2.1, 1.4, 0.3), MakeAtom(O, 1.4, -1.0, 0.4)};
      record.bonds = {{0, 1, order}, {2, 1, order}};
      QZGraphMol handle;
      QZMolBase& mol = handle;
      MolConverter().ConvertToQZ(mol, record);
      const std::vector<uint32_t> expected = {static_cast<uint32_t>(element), C,
                                              static_cast<uint32_t>(element), O};
      EXPECT_EQ(QZMolTesting::AtomicNumbers(mol), expected);
      EXPECT_GE(mol.NumBonds(), 2u);
    }
  }
}

// A number outside the elements would wrap to a huge unsigned element (-2 to 4294967294), and an
// atom whose file gave none would pass for a dummy atom: the entry is refused, naming the atom.
TEST(ConvertToQZ, AtomicNumbersOutsideTheElementsAreRefused) {
  for (const int32_t element : {-2, -1, 119, 255, 256, 2147483647, INT32_MIN}) {
    SCOPED_TRACE(element);
    MaestroMol record;
    record.title = "odd";
    record.atoms = {MakeAtom(C, 0.0, 0.0, 0.0), MakeAtom(element, 1.5, 0.0, 0.0)};
    QZGraphMol mol;
    try {
      MolConverter().ConvertToQZ(mol, record);
      ADD_FAILURE() << "converted";
    } catch (const MaestroConvertError& error) {
      EXPECT_EQ("Entry 'odd': atom 2 has atomic number " + std::to_string(element) +
                    ", not one of 0 to 118",
                std::string(error.what()));
    }
  }
  MaestroMol record;
  record.title = "unstated";
  record.atoms = {MakeAtom(C, 0.0, 0.0, 0.0)};
  record.atoms[0].has_atomic_number = false;
  QZGraphMol mol;
  try {
    MolConverter().ConvertToQZ(mol, record);
    ADD_FAILURE() << "converted";
  } catch (const MaestroConvertError& error) {
    EXPECT_STREQ("Entry 'unstated': atom 1 has no atomic number (\"i_m_atomic_number\")",
                 error.what());
  }
}

// Charges and mass numbers that the molecule cannot hold are refused, not wrapped into another
// atom (a charge of 2147483647 kept in 16 bits would read as -1). The largest charge that fits
// is kept.
TEST(ConvertToQZ, ChargesAndMassNumbersTheMoleculeCannotHoldAreRefused) {
  const struct {
    int32_t charge;
    int32_t isotope;
    const char* message;  // nullptr: converted
  } cases[] = {
      {32767, 0, nullptr},
      {-32768, 13, nullptr},
      {32768, 0, "Entry 'odd': atom 1 has formal charge 32768, more than the molecule can hold"},
      {2147483647, 0,
       "Entry 'odd': atom 1 has formal charge 2147483647, more than the molecule can hold"},
      {0, -1, "Entry 'odd': atom 1 has mass number -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.charge) + " " + std::to_string(c.isotope));
    MaestroMol record;
    record.title = "odd";
    record.atoms = {MakeAtom(C, 0.0, 0.0, 0.0)};
    record.atoms[0].formal_charge = c.charge;
    record.atoms[0].isotope = c.isotope;
    QZGraphMol mol;
    try {
      MolConverter(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_NONE).ConvertToQZ(mol, record);
      ASSERT_EQ(c.message, nullptr) << "converted";
      EXPECT_EQ(QZMolTesting::Atoms(mol)[0]->GetFormalCharge(), c.charge);
    } catch (const MaestroConvertError& error) {
      ASSERT_NE(c.message, nullptr) << error.what();
      EXPECT_STREQ(c.message, error.what());
    }
  }
}

// Phenol as a Maestro file gives it: explicit hydrogens and a full bond table in a Kekule form.
// Geometry, bonds and ring membership from RDKit 2022.09 (AddHs(MolFromSmiles("c1ccccc1O")),
// EmbedMolecule(randomSeed=0xC0FFEE), MMFFOptimizeMolecule, Kekulize, IsInRing). The readers'
// default steps keep the bonds and orders, add no hydrogens and no charges; the full set adds no
// bond either, since every pair is already bonded.
TEST(ConvertToQZ, RecordWithHydrogensAndBondsKeepsItsBonds) {
  const std::vector<std::vector<double>> rows = {
      {C, 0.3116, -1.1879, 0.0657},  {C, -1.0717, -1.0231, 0.1555}, {C, -1.6294, 0.2555, 0.1013},
      {C, -0.8048, 1.3718, -0.0430}, {C, 0.5775, 1.2093, -0.1330},  {C, 1.1252, -0.0675, -0.0781},
      {O, 2.4811, -0.1815, -0.1697}, {1, 0.7315, -2.1875, 0.1093},  {1, -1.7165, -1.8908, 0.2680},
      {1, -2.7068, 0.3822, 0.1714},  {1, -1.2375, 2.3677, -0.0854}, {1, 1.2248, 2.0741, -0.2453},
      {1, 2.7148, -1.1224, -0.1167}};
  MaestroMol record;
  for (const std::vector<double>& row : rows)
    record.atoms.push_back(MakeAtom(static_cast<int32_t>(row[0]), row[1], row[2], row[3]));
  record.bonds = {{0, 1, 2}, {1, 2, 1}, {2, 3, 2}, {3, 4, 1},  {4, 5, 2},  {5, 6, 1}, {5, 0, 1},
                  {0, 7, 1}, {1, 8, 1}, {2, 9, 1}, {3, 10, 1}, {4, 11, 1}, {6, 12, 1}};
  for (const QZMaestro::QZMaestroPerception perception :
       {QZMaestro::PERCEPTION_DEFAULT, QZMaestro::PERCEPTION_ALL}) {
    SCOPED_TRACE(perception);
    QZGraphMol handle;
    QZMolBase& mol = handle;
    Convert(mol, record, QZMaestro::TAG_ALL, perception);
    ASSERT_EQ(mol.NumBonds(), record.bonds.size());
    const std::vector<QZAtomBase*> atoms = QZMolTesting::Atoms(mol);
    for (size_t i = 0; i < atoms.size(); ++i) {
      SCOPED_TRACE("atom " + std::to_string(i));
      EXPECT_EQ(atoms[i]->IsInRing(), i < 6);
      EXPECT_EQ(atoms[i]->GetImplicitHCount(), 0u);
      EXPECT_EQ(atoms[i]->GetFormalCharge(), 0);
    }
    if (perception == QZMaestro::PERCEPTION_DEFAULT) {
      for (const MaestroBond& bond : record.bonds) {
        EXPECT_EQ(mol.GetBond(atoms[bond.atom1_index], atoms[bond.atom2_index])->GetOrder(),
                  static_cast<uint32_t>(bond.order));
      }
    }
  }
}

}  // namespace

}  // namespace qzmolconvertertoqz_test
