// The molecule reader takes the atoms' own properties from maeparser's columns, the record route
// (MaestroReader, then MolConverter::ConvertToQZ) from the records' texts: every atom and molecule
// datum, its tag, type and exact value, in order, is the same both ways, under every tag style.
// Fixture: atom columns of all four kinds, with "<>" gaps, reals beyond six decimals (the texts
// keep six), numbers and non-numbers under string keys, and keys that name one tag once the owner
// is dropped, with the same type and with another.
#include <gtest/gtest.h>

#include <cstdio>  // for std::snprintf
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/model/qzatombase.h"         // for QZChem::QZAtomBase
#include "chem/model/qzgraphmol.h"         // for QZChem::QZGraphMol
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZGetAtomResidue
#include "foundation/qzbase.h"             // for QZSystem::QZBase
#include "foundation/qzbasedata.h"         // for QZSystem::QZBaseData, QZBaseDataT
#include "foundation/qziterhandle.h"       // for QZSystem::QZIterHandle
#include "foundation/qztags.h"             // for QZSystem::QZGetTagName
#include "maestro/qzmaestroentryreader.h"  // for QZMaestro::MaestroReader
#include "maestro/qzmaestroerrors.h"       // for QZMaestro::MaestroParseError
#include "maestro/qzmaestroreader.h"       // for QZMaestro::QZMaestroReader
#include "maestro/qzmolconverter.h"        // for QZMaestro::MolConverter
#include "tests/maestro/qzmaestrotesting.h"  // for QZMaestroTesting::WriteTempMaestro
#include "tests/qzrealdata.h"              // for QZ_SKIP_WITHOUT_REAL_DATA

namespace qzmaestroatomcolumns_test {

namespace atom_columns_test {

// Each datum as "tag=type:value", reals with every digit.
std::vector<std::string> Data(const QZSystem::QZBase& object) {
  std::vector<std::string> data;
  for (QZSystem::QZIterHandle<QZSystem::QZBaseData> entry(object.GetAllDataIter()); entry; ++entry) {
    const char* name = QZSystem::QZGetTagName(entry->GetTag());
    std::string text = std::string(name ? name : "?") + "=";
    const QZSystem::QZBaseData* datum = entry.operator->();
    if (auto* i = dynamic_cast<const QZSystem::QZBaseDataT<int>*>(datum)) {
      text += "i:" + std::to_string(i->GetValue());
    } else if (auto* d = dynamic_cast<const QZSystem::QZBaseDataT<double>*>(datum)) {
      char digits[40];
      std::snprintf(digits, sizeof digits, "%.17g", d->GetValue());
      text += std::string("d:") + digits;
    } else if (auto* s = dynamic_cast<const QZSystem::QZBaseDataT<std::string>*>(datum)) {
      text += "s:" + s->GetValue();
    } else {
      text += "type " + std::to_string(entry->GetDataType());
    }
    data.push_back(text);
  }
  return data;
}

// The molecule's and each atom's data, in order.
std::vector<std::vector<std::string>> MoleculeData(const QZChem::QZMolBase& mol) {
  std::vector<std::vector<std::string>> data = {Data(mol)};
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom)
    data.push_back(Data(**atom));
  return data;
}

void ExpectSameBothWays(const std::string& path, size_t min_molecules) {
  for (QZMaestro::QZMaestroTag tags :
       {QZMaestro::TAG_ALL, QZMaestro::TAG_NAME, QZMaestro::TAG_NONE,
        static_cast<QZMaestro::QZMaestroTag>(QZMaestro::TAG_TYPE | QZMaestro::TAG_NAME)}) {
    for (unsigned threads : {1u, 2u}) {
      SCOPED_TRACE("tags " + std::to_string(tags) + ", " + std::to_string(threads) + " threads");
      QZMaestro::QZMaestroReader reader(
          path, QZMaestro::QZMaestroReaderConfig(tags, QZMaestro::PERCEPTION_NONE, threads));
      QZMaestro::MaestroReader records(path);
      const QZMaestro::MolConverter converter(tags, QZMaestro::PERCEPTION_NONE);
      QZMaestro::MaestroMol record;
      QZChem::QZGraphMol read, converted;
      size_t molecules = 0;
      for (size_t entry = 0;; ++entry) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        // An entry that fails fails both ways; after a parse error both have ended.
        bool got_record = false, got_molecule = false, parse_error = false;
        std::string record_error, reader_error;
        try {
          got_record = records.Read(record);
          if (got_record) converter.ConvertToQZ(converted, record);
        } catch (const QZMaestro::MaestroParseError& error) {
          record_error = error.what();
          parse_error = true;
        } catch (const std::exception& error) {
          record_error = error.what();
        }
        try {
          got_molecule = reader.Read(read);
        } catch (const std::exception& error) {
          reader_error = error.what();
        }
        ASSERT_EQ(record_error.empty(), reader_error.empty()) << record_error << reader_error;
        if (parse_error) break;
        if (!record_error.empty()) continue;
        ASSERT_EQ(got_record, got_molecule);
        if (!got_record) break;
        ASSERT_EQ(MoleculeData(converted), MoleculeData(read));
        ++molecules;
      }
      EXPECT_GE(molecules, min_molecules);
    }
  }
}

std::string ColumnsEntry(int number) {
  const std::string n = std::to_string(number);
  return "f_m_ct {\n  s_m_title\n  i_m_ct_count\n  :::\n  \"columns " + n + "\"\n  " + n +
         "\n  m_atom[3] {\n    i_m_atomic_number\n    r_m_x_coord\n    r_m_y_coord\n"
         "    r_m_z_coord\n    i_m_color\n    i_user_color\n    r_m_charge2\n    r_user_color2\n"
         "    s_m_label\n    s_user_label\n    s_m_note\n    b_m_visible\n    b_user_visible\n"
         "    i_q_x\n    r_m_tiny\n    :::\n"
         "    1 6 0.0 0.0 0.0 2 <> 0.123456789 5.5 \"12\" 7 \"a b\" 1 0 4 1e-9\n"
         "    2 8 1.5 0.0 0.0 <> 3 -2.0000004 <> \"x\" <> <> 0 <> <> 123456.0000005\n"
         "    3 1 2.0 0.5 0.0 70 70 <> -1 \"3.25\" \"-9\" \"\" <> 1 -7 <>\n"
         "    :::\n  }\n  m_bond[2] {\n    i_m_from\n    i_m_to\n    i_m_order\n    :::\n"
         "    1 1 2 1\n    2 2 3 1\n    :::\n  }\n}\n\n";
}

TEST(MaestroAtomColumns, MoleculeReaderStoresWhatTheRecordRouteStores) {
  std::string text = "{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n\n";
  for (int number = 0; number < 40; ++number) text += ColumnsEntry(number);
  const std::string path = QZMaestroTesting::WriteTempMaestro("atom_columns.mae", text);
  ASSERT_FALSE(path.empty());
  ExpectSameBothWays(path, 40);
}

// Columns whose keys some tag formats make the names of data that atoms hold already: the ligand
// flag of the first atom and the partial charge of the second ("is_ligand_atom" and, as a
// double, a name of their own under the full key), before and after other columns in key order.
TEST(MaestroAtomColumns, MoleculeReaderStoresWhatTheRecordRouteStoresOverAnAtomsOwnData) {
  const std::string entry =
      "f_m_ct {\n  s_m_title\n  :::\n  own\n  m_atom[3] {\n    i_m_atomic_number\n"
      "    r_m_x_coord\n    r_m_y_coord\n    r_m_z_coord\n    i_psp_ligand_atom\n"
      "    r_m_partial_charge\n    s_m_pdb_atom_name\n    b_a_is_ligand_atom\n    i_m_color\n"
      "    i_z_is_ligand_atom\n    s_user_pdb_atom_name\n    :::\n"
      "    1 6 0.0 0.0 0.0 1 0.0 \" C1 \" 0 2 5 n1\n"
      "    2 8 1.5 0.0 0.0 0 -0.25 \" O1 \" 1 <> <> n2\n"
      "    3 1 2.0 0.5 0.0 <> 0.0 \"\" <> 4 6 \"\"\n"
      "    :::\n  }\n}\n\n";
  const std::string text = "{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n\n" + entry + entry;
  const std::string path = QZMaestroTesting::WriteTempMaestro("atom_own_data.mae", text);
  ASSERT_FALSE(path.empty());
  ExpectSameBothWays(path, 2);
}

TEST(MaestroAtomColumns, MoleculeReaderStoresWhatTheRecordRouteStoresOnTheRealFiles) {
  const std::string folder = QZMaestroTesting::RealMaestroDir();
  const std::vector<std::string> names = QZMaestroTesting::RealPlainMaestroNames();
  if (names.empty()) QZ_SKIP_WITHOUT_REAL_DATA("no plain real Maestro files at " << folder);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ExpectSameBothWays(folder + "/" + name, 0);
  }
}

// The numbers of an atom row as the molecule keeps them.
std::string AtomNumbers(const QZChem::QZAtomBase& atom) {
  float xyz[3] = {0, 0, 0};
  atom.GetParent()->GetCoords(&atom, xyz);
  const QZChem::QZResidue residue = QZChem::QZGetAtomResidue(atom);
  char text[200];
  std::snprintf(text, sizeof text, "%u %g %g %g q%d m%u p%.9g r%d b%g o%g s%d", atom.GetAtomicNum(),
                xyz[0], xyz[1], xyz[2], atom.GetFormalCharge(), atom.GetIsotope(),
                atom.GetPartialCharge(), residue.ResidueNumber, residue.BFactor, residue.Occupancy,
                residue.SecondaryStructure);
  return text;
}

// A row without a value ("<>") in one number column takes that field's default, and every other
// field of every row reads as in the same table without the gap.
TEST(MaestroAtomColumns, AGapInOneNumberColumnChangesOnlyThatField) {
  const std::string columns =
      "  m_atom[3] {\n    i_m_atomic_number\n    r_m_x_coord\n    r_m_y_coord\n    r_m_z_coord\n"
      "    i_m_formal_charge\n    i_m_residue_number\n    r_m_pdb_tfactor\n"
      "    r_m_pdb_occupancy\n    i_m_isotope\n    r_m_partial_charge\n"
      "    i_m_secondary_structure\n    :::\n";
  const std::string full[] = {"    1 6 0.5 1.5 -2.0 0 7 11.5 0.5 13 0.25 1\n",
                              "    2 8 1.5 0.0 0.25 -1 8 12.5 0.75 18 -0.5 2\n",
                              "    3 7 2.0 0.5 0.0 1 9 13.5 1.0 15 0.125 0\n"};
  const std::string gapped[] = {"    2 8 1.5 0.0 0.25 -1 8 12.5 0.75 <> -0.5 2\n",
                                "    2 8 1.5 0.0 0.25 -1 8 12.5 <> 18 -0.5 2\n",
                                "    2 8 1.5 0.0 <> -1 8 12.5 0.75 18 -0.5 2\n"};
  const std::string expected_gapped[] = {"8 1.5 0 0.25 q-1 m0 p-0.5 r8 b12.5 o0.75 s32",
                                         "8 1.5 0 0.25 q-1 m18 p-0.5 r8 b12.5 o1 s32",
                                         "8 1.5 0 0 q-1 m18 p-0.5 r8 b12.5 o0.75 s32"};
  const auto entry = [&](const std::string& second) {
    return "f_m_ct {\n  s_m_title\n  :::\n  gaps\n" + columns + full[0] + second + full[2] +
           "    :::\n  }\n}\n\n";
  };
  std::string text = "{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n\n" + entry(full[1]);
  for (const std::string& row : gapped) text += entry(row);
  const std::string path = QZMaestroTesting::WriteTempMaestro("number_gaps.mae", text);
  ASSERT_FALSE(path.empty());
  QZMaestro::QZMaestroReader reader(path, QZMaestro::QZMaestroReaderConfig(
                                              QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_NONE, 1));
  QZChem::QZGraphMol mol;
  ASSERT_TRUE(reader.Read(mol));
  std::vector<std::string> without_gap;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol->GetAtoms()); atom; ++atom)
    without_gap.push_back(AtomNumbers(**atom));
  EXPECT_EQ(without_gap[1], "8 1.5 0 0.25 q-1 m18 p-0.5 r8 b12.5 o0.75 s32");
  for (const std::string& expected : expected_gapped) {
    SCOPED_TRACE(expected);
    ASSERT_TRUE(reader.Read(mol));
    std::vector<std::string> with_gap;
    for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol->GetAtoms()); atom; ++atom)
      with_gap.push_back(AtomNumbers(**atom));
    ASSERT_EQ(with_gap.size(), 3u);
    EXPECT_EQ(with_gap[0], without_gap[0]);
    EXPECT_EQ(with_gap[1], expected);
    EXPECT_EQ(with_gap[2], without_gap[2]);
  }
}

}  // namespace atom_columns_test

}  // namespace qzmaestroatomcolumns_test
