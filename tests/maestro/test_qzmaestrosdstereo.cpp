// SD data and stereo between molecules and Maestro records: SD item names and texts to entry keys
// and back, the properties of a read entry as SD data, and the stereo properties written for every
// stereocentre and stereogenic double bond and read back.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chem/formats/qzwritestereo.h"
#include "chem/model/qzbondstereomarks.h"
#include "chem/model/qzconfbase.h"
#include "chem/model/qzgraphmol.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmcmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzsddata.h"
#include "chem/smiles/qzsmilesflavor.h"
#include "chem/smiles/qzsmilesparse.h"
#include "chem/smiles/qzsmileswriter.h"
#include "foundation/qziterhandle.h"
#include "maestro/qzmaestrosdnames.h"
#include "maestro/qzmolconverter.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzmaestrosdstereo_test {

namespace {

using QZChem::QZGraphMol;
using QZMaestro::MaestroAtom;
using QZMaestro::MaestroBond;
using QZMaestro::MaestroMol;
using QZMaestro::MolConverter;
using QZMaestro::QZMaestroTagConverter;

// Each SD item comes back from its key under its own name; only an escape-like "%HH" in a name
// cannot be told from an escaped byte, and is warned about.
TEST(MaestroSDNames, ItemsComeBackUnderTheirOwnNames) {
  const struct {
    const char* name;
    const char* value;
    const char* key;
  } rows[] = {
      {"energy", "1.5", "s_user_energy"},
      {"Molecular Weight", "18.0", "s_user_Molecular%20Weight"},
      {"IC50 [nM]", "5", "s_user_IC50%20%5BnM]"},
      {"ratio:1", "v", "s_user_ratio%3A1"},
      {"x{y}", "v", "s_user_x%7By}"},
      {"50%", "v", "s_user_50%"},
      {"tab\tname", "v", "s_user_tab%09name"},
      {"r_m_energy", "2.5", "r_m_energy"},
      // A typed key would write another text, or none: the item stays text.
      {"r_m_energy", "2.50", "s_user_r_m_energy"},
      {"r_m_energy", "abc", "s_user_r_m_energy"},
      {"i_m_count", "12", "i_m_count"},
      {"i_m_count", "012", "s_user_i_m_count"},
      {"b_m_flag", "1", "b_m_flag"},
      {"b_m_flag", "yes", "s_user_b_m_flag"},
      // Prefixes without an owner of their own are names, not type letters.
      {"m_energy", "x", "s_user_m_energy"},
      {"r_score", "abc", "s_user_r_score"},
      {"s_my-owner_x", "v", "s_user_s_my-owner_x"},
      {"s_m_note", "#1", "s_m_note"},
  };
  const QZMaestroTagConverter tags;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scope(handler);
    const std::string key = QZMaestro::MaestroKeyOfSDItem(tags, row.name, row.value);
    EXPECT_EQ(key, row.key);
    EXPECT_EQ(QZMaestro::SDNameOfMaestroProperty(tags, key, row.value), row.name);
    EXPECT_TRUE(handler.Texts().empty());
  }
  const struct {
    const char* name;
    const char* key;
    const char* back;
  } ambiguous[] = {{"a%20b", "s_user_a%20b", "a b"}, {"s_user_x", "s_user_x", "x"}};
  for (const auto& row : ambiguous) {
    SCOPED_TRACE(row.name);
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scope(handler);
    EXPECT_EQ(QZMaestro::MaestroKeyOfSDItem(tags, row.name, "v"), row.key);
    ASSERT_EQ(handler.Texts().size(), 1u);
    EXPECT_EQ(handler.Texts()[0], std::string("SD item '") + row.name +
                                      "' is written to Maestro as '" + row.key +
                                      "', which reads back as '" + row.back + "'");
  }
  const QZMaestroTagConverter lab(QZMaestro::TAG_ALL, "lab");
  EXPECT_EQ(QZMaestro::MaestroKeyOfSDItem(lab, "energy", "1"), "s_lab_energy");
  EXPECT_EQ(QZMaestro::SDNameOfMaestroProperty(lab, "s_lab_energy", "1"), "energy");
}

// What a read entry's properties become as SD items: names as above, reals in their shortest form,
// the stereo properties left to the molecule's stereo.
TEST(MaestroSDNames, EntryPropertiesBecomeSDData) {
  MaestroMol record;
  record.title = "t";
  record.atoms.resize(1);
  record.atoms[0].atomic_number = 6;
  record.atoms[0].has_atomic_number = true;
  record.ct_properties = {{"s_user_Molecular%20Weight", "46.07"},
                          {"r_m_energy", "1.500000"},
                          {"i_m_count", "3"},
                          {"s_m_source", "file"},
                          {"s_st_Chirality_1", "1_?_2_3_4"}};
  QZGraphMol mol;
  MolConverter(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_NONE).ConvertToQZ(mol, record);
  std::vector<std::string> items;
  for (QZSystem::QZIterHandle<QZChem::QZSDDataPair> pair(QZChem::QZGetSDDataPairs(mol)); pair;
       ++pair)
    items.push_back(pair->key + "=" + pair->value);
  // In the record's key order.
  EXPECT_EQ(items, (std::vector<std::string>{"i_m_count=3", "r_m_energy=1.5", "s_m_source=file",
                                             "Molecular Weight=46.07"}));
  MaestroMol back;
  MolConverter().ConvertToMaestro(back, mol);
  record.ct_properties.erase("s_st_Chirality_1");
  record.ct_properties["r_m_energy"] = "1.5";
  EXPECT_EQ(back.ct_properties, record.ct_properties);
  QZGraphMol none;
  MolConverter(QZMaestro::TAG_NONE, QZMaestro::PERCEPTION_NONE).ConvertToQZ(none, record);
  EXPECT_FALSE(QZChem::QZHasSDData(none));
}

std::string IsomericSmiles(const QZChem::QZMolBase& mol) {
  namespace Flavor = QZChem::QZOFlavor::SMILES;
  std::string smiles;
  QZChem::QZCreateSmilesString(smiles, mol,
                               Flavor::CanonicalOrder | Flavor::WriteAtomStereo |
                                   Flavor::WriteBondStereo);
  return smiles;
}

// Molecules without coordinates keep every stereocentre and stereo bond through the record: the
// listed order with the last neighbour (or implicit hydrogen, or lone pair) away is the one RDKit
// reads these texts with.
TEST(MaestroStereoProperties, StereoWithoutCoordinatesSurvivesTheRecord) {
  const struct {
    const char* smiles;
    QZMaestro::MaestroPropertyMap properties;  // the stereo properties written
  } rows[] = {
      // The bracket hydrogen is an atom of its own, the fifth.
      {"F[C@H](Cl)Br", {{"s_st_Chirality_1", "2_ANS_1_3_4_5"}}},
      {"F[C@@H](Cl)Br", {{"s_st_Chirality_1", "2_ANR_1_3_4_5"}}},
      {"C[C@@](F)(Cl)Br", {{"s_st_Chirality_1", "2_ANR_1_3_4_5"}}},
      {"F/C=C/Cl", {{"s_st_EZ_1", "1_2_3_4_E"}}},
      {"F/C=C\\Cl", {{"s_st_EZ_1", "1_2_3_4_Z"}}},
      // The CIP-higher neighbour of each end (Br over C), so that Z is the CIP label.
      {"C/C(Br)=C/Cl", {{"s_st_EZ_1", "3_2_4_5_Z"}}},
      {"C[C@H]1CC[C@@H](C)CC1", {}},
      {"C[S@@](=O)CC", {}},
      {"N[C@@H](C)C(=O)O", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMol mol;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, row.smiles, QZChem::QZSmilesParseOptions()));
    MaestroMol record;
    MolConverter().ConvertToMaestro(record, mol);
    if (!row.properties.empty()) {
      EXPECT_EQ(record.ct_properties, row.properties);
    }
    QZGraphMol back;
    MolConverter(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_DEFAULT).ConvertToQZ(back, record);
    EXPECT_EQ(IsomericSmiles(back), IsomericSmiles(mol));
  }
}

MaestroAtom Atom(int32_t element, double x, double y) {
  MaestroAtom atom;
  atom.atomic_number = element;
  atom.has_atomic_number = true;
  atom.x = x;
  atom.y = y;
  return atom;
}

// F1-C2(-Cl3)-C4=C5-C6, drawn in 2D.
MaestroMol Fluorochlorobutene() {
  MaestroMol record;
  record.title = "fcb";
  record.atoms = {Atom(9, 0, 1), Atom(6, 0, 0), Atom(17, -1, 0), Atom(6, 1, -0.5),
                  Atom(6, 2, 0), Atom(6, 3, -0.5)};
  record.bonds = {MaestroBond{0, 1, 1}, MaestroBond{1, 2, 1}, MaestroBond{1, 3, 1},
                  MaestroBond{3, 4, 2}, MaestroBond{4, 5, 1}};
  return record;
}

// A property that does not describe the entry is warned about and sets nothing; "?" states nothing.
TEST(MaestroStereoProperties, PropertiesThatDoNotFitAreWarnedAbout) {
  const struct {
    const char* key;
    const char* text;
    const char* problem;  // null: no warning
  } rows[] = {
      {"s_st_Chirality_1", "2_bad_chirality", "is not of the form"},
      {"s_st_Chirality_1", "2_R_1_3", "is not of the form"},
      {"s_st_Chirality_1", "2_X_1_3_4", "has no label R, S, ANR or ANS"},
      {"s_st_Chirality_1", "9_R_1_3_4", "does not fit the atom's neighbours"},
      {"s_st_Chirality_1", "2_R_1_1_3", "does not fit the atom's neighbours"},
      {"s_st_Chirality_1", "2_R_1_3_5", "does not fit the atom's neighbours"},
      {"s_st_Chirality_1", "2_R_1_3_x", "does not fit the atom's neighbours"},
      {"s_st_AtomNumChirality_1", "2_ANR_0_3_4", "does not fit the atom's neighbours"},
      {"s_st_EZ_1", "2_4_5", "is not of the form"},
      {"s_st_EZ_1", "2_4_5_6_Q", "is not of the form"},
      {"s_st_EZ_1", "1_2_4_5_E", "does not name a double bond"},
      {"s_st_EZ_1", "3_4_5_6_E", "does not name a double bond"},
      {"s_st_Chirality_1", "2_?_1_3_4", nullptr},
      {"s_st_EZ_1", "2_4_5_6_?", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.key) + " " + row.text);
    MaestroMol record = Fluorochlorobutene();
    record.ct_properties[row.key] = row.text;
    // The drawing would state the double bond's configuration where no property does.
    if (row.key[5] != 'E') record.ct_properties["s_st_EZ_1"] = "2_4_5_6_?";
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scope(handler);
    QZGraphMol mol;
    MolConverter(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_DEFAULT).ConvertToQZ(mol, record);
    EXPECT_EQ(IsomericSmiles(mol).find_first_of("@/\\"), std::string::npos);
    if (!row.problem) {
      EXPECT_TRUE(handler.Texts().empty());
      continue;
    }
    ASSERT_EQ(handler.Texts().size(), 1u);
    const std::string expected = std::string("Entry 'fcb': stereo property ") + row.key + " = '" +
                                 row.text + "' " + row.problem;
    EXPECT_EQ(handler.Texts()[0].rfind(expected, 0), 0u) << handler.Texts()[0];
  }
}

// The stated stereo is set, and a 2D entry without cis/trans properties takes the configuration of
// its double bonds from the drawing.
TEST(MaestroStereoProperties, StatedStereoAndTheDrawing) {
  const struct {
    QZMaestro::MaestroPropertyMap properties;
    const char* smiles;
  } rows[] = {
      {{{"s_st_Chirality_1", "2_ANR_1_3_4"}, {"s_st_EZ_1", "2_4_5_6_Z"}}, "C/C=C\\[C@@H](F)Cl"},
      {{{"s_st_Chirality_1", "2_S_1_3_4"}, {"s_st_EZ_1", "2_4_5_6_E"}}, "C/C=C/[C@H](F)Cl"},
      {{}, "C/C=C/C(F)Cl"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.smiles);
    MaestroMol record = Fluorochlorobutene();
    record.ct_properties = row.properties;
    QZGraphMol mol;
    MolConverter(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_DEFAULT).ConvertToQZ(mol, record);
    QZGraphMol expected;
    ASSERT_TRUE(QZChem::QZParseSmiles(expected, row.smiles, QZChem::QZSmilesParseOptions()));
    EXPECT_EQ(IsomericSmiles(mol), IsomericSmiles(expected));
  }
}

// A drawn molecule whose double bond has no cis/trans stereo keeps none through a record: the
// record carries the flag that keeps the reader from the drawing. Stereo taken from the drawing
// is stated as E or Z instead, with no flag.
TEST(MaestroStereoProperties, ADrawnDoubleBondWithoutStereoStaysWithout) {
  const struct {
    bool flagged;  // the first record carries the flag
    const char* smiles;
  } rows[] = {{true, "CC=CC(F)Cl"}, {false, "C/C=C/C(F)Cl"}};
  const MolConverter converter(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_DEFAULT);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.smiles);
    MaestroMol record = Fluorochlorobutene();
    if (row.flagged) record.ct_properties["b_qz_cis_trans_stated"] = "1";
    QZGraphMol drawn;
    converter.ConvertToQZ(drawn, record);
    QZGraphMol expected;
    ASSERT_TRUE(QZChem::QZParseSmiles(expected, row.smiles, QZChem::QZSmilesParseOptions()));
    ASSERT_EQ(IsomericSmiles(drawn), IsomericSmiles(expected));
    MaestroMol written;
    converter.ConvertToMaestro(written, drawn);
    EXPECT_EQ(written.ct_properties.count("b_qz_cis_trans_stated"), row.flagged ? 1u : 0u);
    EXPECT_EQ(written.ct_properties.count("s_st_EZ_1"), row.flagged ? 0u : 1u);
    QZGraphMol back;
    converter.ConvertToQZ(back, written);
    EXPECT_EQ(IsomericSmiles(back), IsomericSmiles(expected));
    // The flag is no data of the molecule's: no SD item carries it on.
    EXPECT_FALSE(QZChem::QZHasSDData(back));
  }
}

// trans-But-2-ene in 3D, C1-C2=C3-C4, with its double bond marked "either" when open.
std::unique_ptr<QZChem::QZGraphMolecule> Butene3D(bool open) {
  auto made = std::make_unique<QZChem::QZGraphMolecule>();
  QZChem::QZGraphMolecule& mol = *made;
  mol.SetTitle("butene");
  const float xyz[4][3] = {
      {-1.9f, 1.2f, 0.1f}, {-0.7f, 0.4f, 0}, {0.7f, -0.4f, 0}, {1.9f, -1.2f, -0.1f}};
  QZChem::QZAtomBase* atoms[4];
  for (int i = 0; i < 4; ++i) {
    atoms[i] = mol.NewAtom(6);
    atoms[i]->SetImplicitHCount(i == 0 || i == 3 ? 3 : 1);
    mol.SetCoords(atoms[i], xyz[i]);
  }
  mol.NewBond(atoms[0], atoms[1], 1);
  QZChem::QZBondBase* middle = mol.NewBond(atoms[1], atoms[2], 2);
  mol.NewBond(atoms[2], atoms[3], 1);
  mol.SetDimension(3);
  if (open) QZChem::QZSetDoubleEitherMark(*middle);
  return made;
}

// A 3D molecule whose double bond is marked "either" keeps it open through a record, although its
// coordinates show trans: the record carries the flag, and the bond read back is marked again, so
// that a writer's stereo perception leaves it open. Without the mark the coordinates' E is stated.
TEST(MaestroStereoProperties, A3DDoubleBondMarkedEitherStaysOpen) {
  const struct {
    bool open;
    const char* smiles;
  } rows[] = {{true, "CC=CC"}, {false, "C/C=C/C"}};
  const MolConverter converter(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_DEFAULT);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.smiles);
    MaestroMol written;
    converter.ConvertToMaestro(written, *Butene3D(row.open));
    EXPECT_EQ(written.ct_properties.count("b_qz_cis_trans_stated"), row.open ? 1u : 0u);
    EXPECT_EQ(written.ct_properties.count("s_st_EZ_1"), row.open ? 0u : 1u);
    QZGraphMol back;
    converter.ConvertToQZ(back, written);
    QZChem::QZPrepareStereoForWrite(back, true, "test");
    EXPECT_EQ(IsomericSmiles(back), row.smiles);
  }
}

// Each conformer's record states the stereo its own coordinates show and carries the SD data of
// the molecule and of that conformer: a bromochlorofluoromethane and its mirror image.
TEST(MaestroStereoProperties, EachConformerStatesItsOwnStereoAndData) {
  std::unique_ptr<QZChem::QZMCMolBase> mol(QZChem::QZMCMolFactory(1));
  QZChem::QZAtomBase* c = mol->NewAtom(6);
  for (uint32_t element : {9u, 17u, 35u, 1u}) mol->NewBond(c, mol->NewAtom(element), 1);
  const float right[15] = {0, 0, 0, 1, 1, 1, 1, -1, -1, -1, 1, -1, -1, -1, 1};
  float mirror[15];
  for (int i = 0; i < 15; ++i) mirror[i] = i % 3 == 2 ? -right[i] : right[i];
  mol->SetCoords(right);
  ASSERT_NE(mol->NewConf(mirror), nullptr);
  ASSERT_TRUE(QZChem::QZAddSDData(*mol, "batch", "7"));
  std::vector<QZChem::QZConfBase*> conformers;
  for (QZSystem::QZIterHandle<QZChem::QZConfBase> conf(mol->GetConfs()); conf; ++conf)
    conformers.push_back(*conf);
  ASSERT_EQ(conformers.size(), 2u);
  for (QZChem::QZConfBase* conf : conformers) conf->SetDimension(3);  // as a 3D reader leaves them
  ASSERT_TRUE(QZChem::QZAddSDData(*conformers[1], "energy", "-1.5"));
  std::vector<MaestroMol> records;
  MolConverter().ConvertConformersToMaestro(records, *mol);
  ASSERT_EQ(records.size(), 2u);
  const std::string first = records[0].ct_properties.at("s_st_Chirality_1");
  const std::string second = records[1].ct_properties.at("s_st_Chirality_1");
  EXPECT_EQ(first.substr(0, 6) == "1_ANR_" ? "1_ANS_2_3_4_5" : "1_ANR_2_3_4_5", second);
  EXPECT_EQ(records[0].ct_properties.count("s_user_energy"), 0u);
  EXPECT_EQ(records[1].ct_properties.at("s_user_energy"), "-1.5");
  EXPECT_EQ(records[0].ct_properties.at("s_user_batch"), "7");
  EXPECT_EQ(records[1].ct_properties.at("s_user_batch"), "7");
}

}  // namespace

}  // namespace qzmaestrosdstereo_test
