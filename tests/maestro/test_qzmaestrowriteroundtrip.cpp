// Written and read back: records (plain and gzip, create and append), every readable real file,
// a generated drug-like set, molecules with their ligand flag, and RDKit's and Open Babel's
// reading of our output.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sys/wait.h>
#include <fstream>
#include <map>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzgraphmol.h"
#include "chem/model/qzsddata.h"
#include "foundation/qziterhandle.h"
#include "maestro/qzmaestroentryreader.h"
#include "maestro/qzmaestroentrywriter.h"
#include "maestro/qzmaestroerrors.h"
#include "maestro/qzmaestrogzip.h"
#include "maestro/qzmaestrotypeddata.h"
#include "maestro/qzmaestrowriter.h"
#include "maestro/qzmolconverter.h"
#include "tests/chem/qzfixturetesting.h"
#include "tests/maestro/qzmaestrotesting.h"

namespace qzmaestrowriteroundtrip_test {

namespace {

using QZMaestro::MaestroAtom;
using QZMaestro::MaestroBond;
using QZMaestro::MaestroMol;
using QZMaestro::MaestroPropertyMap;
using QZMaestroTesting::TempMaestroPath;

// The margin is absolute, whatever the size of the value. Six written decimals move a number by at
// most 0.0000005, so half the margin is left over: 0.3333333 written as 0.333333 is off by about
// 0.0000003 and passes.
constexpr double kRealTolerance = 1e-6;

// Reads until Read returns false. Exceptions from the reader pass through to the caller, which the
// tests on real files use to leave out files that the reader refuses.
std::vector<MaestroMol> ReadAll(const std::string& path) {
  QZMaestro::MaestroReader reader(path);
  std::vector<MaestroMol> records;
  // One object takes every entry in turn and is copied into the list, so anything that Read left
  // over from the entry before would show up as a difference in the comparisons.
  MaestroMol record;
  while (reader.Read(record)) records.push_back(record);
  return records;
}

// ASSERT_TRUE needs a void function and returns only from this helper. After a failed write the
// calling test still goes on to read the path.
void WriteAll(const std::string& path, const std::vector<MaestroMol>& records,
              QZMaestro::QZMaestroWriteMode mode = QZMaestro::WRITE_CREATE) {
  QZMaestro::MaestroWriter writer(path, mode);
  for (const MaestroMol& record : records) ASSERT_TRUE(writer.Write(record));
  writer.Close();
}

// Property texts compare by the key's type: reals within the tolerance (the file keeps six
// decimals), integers and booleans by value, strings exactly.
void ExpectSameProperties(const MaestroPropertyMap& want, const MaestroPropertyMap& got,
                          const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_EQ(want.size(), got.size());
  // The sizes were checked first, so g cannot run past its end while w is still inside. Walking in
  // step needs both maps to give their keys in the same order.
  for (auto w = want.begin(), g = got.begin(); w != want.end(); ++w, ++g) {
    // A differing key ends the comparison, because every later pair would set the values of
    // unrelated keys against each other.
    ASSERT_EQ(w->first, g->first);
    const char type = w->first[0];
    double a = 0.0, b = 0.0;
    int32_t i = 0, j = 0;
    // Both texts must parse for a typed comparison; if either does not, the chain falls through to
    // the exact one at the end. "0.5" and "0.500000" are equal under an r key but differ under an
    // s key, and under a b key any two nonzero numbers are equal.
    if (type == 'r' && QZMaestro::ParseMaestroReal(w->second, a) &&
        QZMaestro::ParseMaestroReal(g->second, b))
      EXPECT_NEAR(a, b, kRealTolerance) << w->first;
    else if (type == 'b' && QZMaestro::ParseMaestroInteger(w->second, i) &&
             QZMaestro::ParseMaestroInteger(g->second, j))
      EXPECT_EQ(i != 0, j != 0) << w->first;
    else if (type == 'i' && QZMaestro::ParseMaestroInteger(w->second, i) &&
             QZMaestro::ParseMaestroInteger(g->second, j))
      EXPECT_EQ(i, j) << w->first;
    else
      EXPECT_EQ(w->second, g->second) << w->first;
  }
}

// A fatal check returns from this function only, so a caller's loop moves on to its next record.
// The atom and bond counts are fatal because the loops after them index both sides. The
// has_formal_charge flag of an atom is not compared.
void ExpectSameRecords(const MaestroMol& want, const MaestroMol& got) {
  EXPECT_EQ(want.title, got.title);
  ExpectSameProperties(want.ct_properties, got.ct_properties, "ct");
  ASSERT_EQ(want.atoms.size(), got.atoms.size());
  for (size_t i = 0; i < want.atoms.size(); ++i) {
    SCOPED_TRACE("atom " + std::to_string(i));
    const MaestroAtom& w = want.atoms[i];
    const MaestroAtom& g = got.atoms[i];
    EXPECT_EQ(w.atomic_number, g.atomic_number);
    EXPECT_NEAR(w.x, g.x, kRealTolerance);
    EXPECT_NEAR(w.y, g.y, kRealTolerance);
    EXPECT_NEAR(w.z, g.z, kRealTolerance);
    EXPECT_EQ(w.formal_charge, g.formal_charge);
    EXPECT_EQ(w.atom_name, g.atom_name);
    EXPECT_EQ(w.residue_name, g.residue_name);
    EXPECT_EQ(w.residue_number, g.residue_number);
    EXPECT_EQ(w.chain_id, g.chain_id);
    EXPECT_EQ(w.insert_code, g.insert_code);
    EXPECT_NEAR(w.bfactor, g.bfactor, kRealTolerance);
    EXPECT_NEAR(w.occupancy, g.occupancy, kRealTolerance);
    EXPECT_EQ(w.secondary_structure, g.secondary_structure);
    EXPECT_EQ(w.is_ligand_atom, g.is_ligand_atom);
    EXPECT_EQ(w.isotope, g.isotope);
    EXPECT_NEAR(w.partial_charge, g.partial_charge, kRealTolerance);
    ExpectSameProperties(w.properties, g.properties, "properties");
  }
  // Bonds are matched by position and direction, so the wanted record must already list each pair
  // once, smaller index first.
  ASSERT_EQ(want.bonds.size(), got.bonds.size());
  for (size_t i = 0; i < want.bonds.size(); ++i) {
    EXPECT_EQ(want.bonds[i].atom1_index, got.bonds[i].atom1_index) << "bond " << i;
    EXPECT_EQ(want.bonds[i].atom2_index, got.bonds[i].atom2_index) << "bond " << i;
    EXPECT_EQ(want.bonds[i].order, got.bonds[i].order) << "bond " << i;
  }
}

// A record that uses every field and kind of property, in the forms that read back unchanged.
MaestroMol RichRecord(const std::string& title) {
  MaestroMol mol;
  mol.title = title;
  // The quoted note tests the escaping of quotes and blanks, and the empty string must come back
  // as a present key with an empty value, since the number of properties is compared too.
  mol.ct_properties = {{"b_m_flag", "1"},          {"i_m_count", "-12"},
                       {"r_m_energy", "-123.456789"}, {"s_m_note", "with blanks \"and quotes\""},
                       {"s_user_empty", ""}};
  for (int i = 0; i < 4; ++i) {
    MaestroAtom atom;
    // Gives the elements 6, 7, 8 and 1 for atoms 0 to 3.
    atom.atomic_number = i == 3 ? 1 : 6 + i;
    atom.x = 1.25 * i;
    atom.y = -0.333333;
    atom.z = 1e3 + i;
    atom.formal_charge = i == 1 ? 1 : 0;
    // The blanks on both sides of " O1 " are part of the name and must survive, as names are
    // compared exactly.
    atom.atom_name = i == 2 ? " O1 " : "C" + std::to_string(i);
    atom.residue_name = i == 3 ? "" : "LIG";
    atom.residue_number = 7;
    atom.chain_id = "B";
    atom.insert_code = i == 0 ? "A" : "";
    atom.bfactor = 12.5;
    atom.occupancy = 0.75;
    atom.secondary_structure = i == 0 ? 1 : 0;
    atom.is_ligand_atom = i < 3;
    atom.isotope = i == 3 ? 2 : 0;
    atom.properties["s_m_color_rgb"] = "808080";
    // The three user properties are spread unevenly: the score is on atoms 0 and 2, the rank on
    // atom 1, and the visible flag on atoms 0, 1 and 3. An atom without one must read back without
    // it, not with a default, or the property counts differ.
    if (i % 2 == 0) atom.properties["r_user_score"] = "0.500000";
    if (i == 1) atom.properties["i_user_rank"] = "3";
    if (i != 2) atom.properties["b_user_visible"] = i == 0 ? "0" : "1";
    mol.atoms.push_back(atom);
  }
  mol.bonds = {MaestroBond{0, 1, 1}, MaestroBond{1, 2, 2}, MaestroBond{2, 3, 1}};
  return mol;
}

TEST(MaestroWriteRoundTripTest, RecordsReadBackEqualPlainAndGzip) {
  // The last record has no atoms, bonds or title, and must still count as an entry of its own.
  const std::vector<MaestroMol> records = {RichRecord("one"), RichRecord("two"), MaestroMol()};
  // The file name is all that tells the writer which form to use, so both gzip endings are tried
  // beside the plain one.
  for (const char* name : {"roundtrip.mae", "roundtrip.maegz", "roundtrip.mae.gz"}) {
    SCOPED_TRACE(name);
    const std::string path = TempMaestroPath(name);
    WriteAll(path, records);
    const std::vector<MaestroMol> back = ReadAll(path);
    ASSERT_EQ(back.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) ExpectSameRecords(records[i], back[i]);
  }
}

TEST(MaestroWriteRoundTripTest, CreateThenAppendReadsBackInOrder) {
  const std::string path = TempMaestroPath("roundtrip_append.mae");
  WriteAll(path, {RichRecord("created")});
  // The first writer is closed by now, so this one opens a finished file and has to leave its
  // entry in place.
  WriteAll(path, {RichRecord("appended"), RichRecord("again")}, QZMaestro::WRITE_APPEND);
  const std::vector<MaestroMol> back = ReadAll(path);
  ASSERT_EQ(back.size(), 3u);
  ExpectSameRecords(RichRecord("created"), back[0]);
  ExpectSameRecords(RichRecord("appended"), back[1]);
  ExpectSameRecords(RichRecord("again"), back[2]);
}

// Bonds come back smaller index first and a bond listed from both ends once; a tab comes back.
TEST(MaestroWriteRoundTripTest, KnownAsymmetries) {
  MaestroMol mol;
  mol.atoms.resize(2);
  mol.atoms[0].partial_charge = -0.5;
  // Both bonds join atoms 0 and 1. The first one listed decides the order, so the pair comes back
  // as 0-1 with order 1, and the order 2 of the second is dropped.
  mol.bonds = {MaestroBond{1, 0, 1}, MaestroBond{0, 1, 2}};
  mol.ct_properties["s_m_v"] = "tab\there";
  const std::string path = TempMaestroPath("roundtrip_asym.mae");
  WriteAll(path, {mol});
  const std::vector<MaestroMol> back = ReadAll(path);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].atoms[0].partial_charge, -0.5);
  ASSERT_EQ(back[0].bonds.size(), 1u);
  EXPECT_EQ(back[0].bonds[0].order, 1);
  EXPECT_EQ(back[0].bonds[0].atom1_index, 0);
  EXPECT_EQ(back[0].bonds[0].atom2_index, 1);
  EXPECT_EQ(back[0].ct_properties.at("s_m_v"), "tab\there");
}

// A directory that cannot be opened gives an empty list, which the real-file test turns into a
// skip. Names that start with a dot are left out, the directory's own two entries among them, and
// the rest are sorted because readdir promises no order.
std::vector<std::string> RealMaestroFiles() {
  std::vector<std::string> files;
  const std::string dir = QZMaestroTesting::RealMaestroDir();
  if (DIR* handle = opendir(dir.c_str())) {
    while (dirent* entry = readdir(handle)) {
      const std::string name = entry->d_name;
      if (name[0] != '.') files.push_back(dir + "/" + name);
    }
    closedir(handle);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The 550 drug-like molecules of the perception fixture (RDKit ETKDG and MMFF coordinates) as
// records titled with their SMILES.
std::vector<MaestroMol> DrugLikeRecords() {
  // A fatal assertion cannot be used in a function that returns a value, so a failed load is
  // recorded here and an empty list is returned.
  rapidjson::Document document;
  EXPECT_TRUE(QZFixtureTesting::LoadFixture("chem/perception/rdkit_druglike.json", document));
  std::vector<MaestroMol> records;
  if (!document.IsObject() || !document.HasMember("molecules")) return records;
  for (const auto& molecule : document["molecules"].GetArray()) {
    // The reference holds only until the next emplace_back on the same vector, so each record is
    // filled completely before the next one is added.
    MaestroMol& record = records.emplace_back();
    record.title = molecule["smiles"].GetString();
    record.ct_properties["s_m_source"] = molecule["source"].GetString();
    const auto& elements = molecule["atoms"].GetArray();
    const auto& coords = molecule["coords"].GetArray();
    const auto& charges = molecule["charges"].GetArray();
    // The elements, coordinates and charges are parallel arrays, and one index picks the same atom
    // in all three.
    for (rapidjson::SizeType i = 0; i < elements.Size(); ++i) {
      MaestroAtom& atom = record.atoms.emplace_back();
      atom.atomic_number = elements[i].GetInt();
      atom.x = coords[i][0].GetDouble();
      atom.y = coords[i][1].GetDouble();
      atom.z = coords[i][2].GetDouble();
      atom.formal_charge = charges[i].GetInt();
    }
    // Smaller index first, as the writer puts them.
    for (const auto& bond : molecule["bonds"].GetArray()) {
      const int a = bond[0].GetInt();
      const int b = bond[1].GetInt();
      record.bonds.push_back({std::min(a, b), std::max(a, b), bond[2].GetInt()});
    }
  }
  return records;
}

// A generated drug-like set written and read back, plain and gzip.
TEST(MaestroWriteRoundTripTest, DrugLikeSetReadsBackEqualPlainAndGzip) {
  const std::vector<MaestroMol> records = DrugLikeRecords();
  // Without this floor, an empty or shortened fixture would pass with little or nothing compared.
  ASSERT_GE(records.size(), 500u);
  for (const char* name : {"druglike.mae", "druglike.maegz"}) {
    SCOPED_TRACE(name);
    const std::string path = TempMaestroPath(name);
    WriteAll(path, records);
    const std::vector<MaestroMol> back = ReadAll(path);
    ASSERT_EQ(back.size(), records.size());
    // Stops at the first record that differs, so that one fault does not print hundreds of
    // failures. HasFailure covers the whole test, so a failure in the plain file also ends the
    // gzip comparison before it starts.
    for (size_t i = 0; i < records.size() && !::testing::Test::HasFailure(); ++i) {
      ExpectSameRecords(records[i], back[i]);
    }
  }
}

// Every real file that the reader takes comes back as the same records, through both file kinds.
TEST(MaestroWriteRoundTripTest, RealFilesReadWriteReadGiveTheSameRecords) {
  const std::vector<std::string> files = RealMaestroFiles();
  if (files.empty()) GTEST_SKIP() << "no real Maestro files";
  size_t compared = 0;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    std::vector<MaestroMol> records;
    try {
      records = ReadAll(file);
    } catch (const std::exception&) {
      continue;  // files the reader refuses are the reader's tests
    }
    for (const char* kind : {"real.mae", "real.maegz"}) {
      SCOPED_TRACE(kind);
      const std::string path = TempMaestroPath(kind);
      // Only this copy is put into the expected form. The writer gets the records as they were
      // read, so the reordering and the removal of duplicates are left for it to do.
      std::vector<MaestroMol> expected = records;
      // Bonds come back smaller index first, a bond listed from both ends once.
      for (MaestroMol& mol : expected) {
        // Keeps the first bond of each pair, in file order. For 3-1 with order 2 followed by 1-3
        // with order 1, the first is kept as 1-3 with order 2 and the second is dropped.
        std::vector<MaestroBond> once;
        for (MaestroBond bond : mol.bonds) {
          if (bond.atom1_index > bond.atom2_index) std::swap(bond.atom1_index, bond.atom2_index);
          bool seen = false;
          for (const MaestroBond& kept : once)
            seen = seen || (kept.atom1_index == bond.atom1_index &&
                            kept.atom2_index == bond.atom2_index);
          if (!seen) once.push_back(bond);
        }
        mol.bonds = once;
      }
      WriteAll(path, records);
      std::vector<MaestroMol> back;
      // The reader took the source file, so it must also take what was written from it; an
      // exception here is a failure, not a reason to skip.
      ASSERT_NO_THROW(back = ReadAll(path));
      ASSERT_EQ(back.size(), expected.size());
      for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        ExpectSameRecords(expected[i], back[i]);
      }
    }
    ++compared;
  }
  // Refused files are not counted, so this keeps the test from passing when the reader turns away
  // nearly all of them.
  EXPECT_GT(compared, 5u);
}

// A molecule written by the facade and read back: atoms, bonds, title, ligand flag and SD data.
TEST(MaestroWriteRoundTripTest, MoleculeWithLigandAtomsReadsBack) {
  QZChem::QZGraphMol mol;
  mol->SetTitle("complex");
  QZChem::QZAtomBase* n = mol->NewAtom(7);
  QZChem::QZAtomBase* c = mol->NewAtom(6);
  QZChem::QZAtomBase* o = mol->NewAtom(8);
  mol->NewBond(n, c, 1);
  mol->NewBond(c, o, 2);
  // Three values per atom, in the order in which the atoms were made. All of them are exact in
  // binary and within six decimals, so they can be compared for equality after the round trip.
  const float coords[9] = {0.5f, 0, 0, 1.5f, 0.25f, 0, 2.5f, 0, -1.0f};
  mol->SetCoords(coords);
  n->SetFormalCharge(1);
  // The nitrogen never gets the flag and must read back as false.
  c->SetBoolDataByName("is_ligand_atom", true);
  o->SetBoolDataByName("is_ligand_atom", true);
  ASSERT_TRUE(QZChem::QZAddSDData(mol, "r_user_score", "7.25"));
  const std::string path = TempMaestroPath("roundtrip_mol.maegz");
  ASSERT_TRUE(QZMaestro::QZWriteMaestro(path, mol));
  const std::vector<MaestroMol> back = ReadAll(path);
  ASSERT_EQ(back.size(), 1u);
  QZChem::QZGraphMol read;
  // No perception is asked for, so that the checks see what the file holds and not what perception
  // would add.
  QZMaestro::MolConverter(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_NONE).ConvertToQZ(read, back[0]);
  EXPECT_STREQ(read->GetTitle(), "complex");
  ASSERT_EQ(read->NumAtoms(), 3u);
  ASSERT_EQ(read->NumBonds(), 2u);
  std::vector<bool> ligand;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(read->GetAtoms()); atom; ++atom) {
    ligand.push_back(atom->GetBoolDataByName("is_ligand_atom"));
    float xyz[3];
    read->GetCoords(*atom, xyz);
    EXPECT_EQ(xyz[0], coords[3 * atom->GetIdx()]);
  }
  EXPECT_EQ(ligand, (std::vector<bool>{false, true, true}));
  // The value was set as "7.25", but under an r key it is written as a real with six decimals, so
  // its text changes while its number does not.
  EXPECT_EQ(back[0].ct_properties.at("r_user_score"), "7.250000");
  QZSystem::QZIterHandle<QZChem::QZBondBase> bond(read->GetBonds());
  // Moves to the second bond, the double one between carbon and oxygen.
  ++bond;
  EXPECT_EQ(bond->GetOrder(), 2u);
}

// A peer's dump of the files (see peer_mae_dump.py; peer_option "" for RDKit, "--openbabel");
// false when the peer or its Python is missing.
bool PeerDump(const std::string& peer_option, const std::vector<std::string>& files,
              std::string& dump) {
  const std::string python = "/usr/bin/python3";
  const std::string script = std::string(QZ_TEST_DATA_DIR) + "/../maestro/peer_mae_dump.py";
  if (!std::ifstream(python) || !std::ifstream(script)) return false;
  std::string command = python + " '" + script + "' " + peer_option;
  // The quotes keep a path with blanks together as one argument in the shell.
  for (const std::string& file : files) command += " '" + file + "'";
  command += " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  dump.clear();
  char chunk[4096];
  size_t n = 0;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) dump.append(chunk, n);
  // The pipe is drained before it is closed, and pclose waits for the script to end. An exit
  // status other than zero gives false even if some of the dump has arrived.
  const int status = pclose(pipe);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The peer's dump of our output holds the records' titles, elements, coordinates (within
// tolerance), formal charges and bonds with their orders (each pair once, in any order).
void ExpectPeerReads(const std::vector<MaestroMol>& records, const std::string& dump,
                     double tolerance) {
  std::istringstream lines(dump);
  std::string line;
  // entry counts the titles seen so far, so the current record is at entry - 1, and atom is the
  // index of the next atom expected in it.
  size_t entry = 0, atom = 0;
  std::map<std::pair<int, int>, int> bonds;  // the entry's bonds not yet seen by the peer
  // Runs at each new title for the entry before it, and once more after the last line. At the
  // first title there is no earlier entry to check.
  auto expect_complete = [&]() {
    if (entry == 0) return;
    EXPECT_EQ(atom, records[entry - 1].atoms.size()) << records[entry - 1].title;
    EXPECT_TRUE(bonds.empty()) << records[entry - 1].title << ": bonds the peer lost";
  };
  while (std::getline(lines, line) && !::testing::Test::HasFailure()) {
    // Each line is a letter, a separator and its fields, so it must have at least two characters,
    // or substr throws. Lines with a letter other than T, A or B are passed over.
    std::istringstream fields(line.substr(2));
    if (line[0] == 'T') {
      expect_complete();
      ASSERT_LT(entry, records.size());
      const MaestroMol& mol = records[entry++];
      EXPECT_EQ(line.substr(2), mol.title);
      atom = 0;
      bonds.clear();
      // The first bond between a pair is the one written.
      for (const MaestroBond& bond : mol.bonds) {
        // emplace leaves an existing key alone, which is what makes the first bond win. minmax
        // puts the smaller index first, so 3-1 and 1-3 share one key.
        bonds.emplace(std::minmax(bond.atom1_index, bond.atom2_index), bond.order);
      }
    } else if (line[0] == 'A') {
      const MaestroMol& mol = records[entry - 1];
      int z = 0, charge = 0;
      double x = 0, y = 0, zc = 0;
      fields >> z >> x >> y >> zc >> charge;
      ASSERT_LT(atom, mol.atoms.size());
      const MaestroAtom& want = mol.atoms[atom++];
      EXPECT_EQ(z, want.atomic_number) << mol.title;
      EXPECT_NEAR(x, want.x, tolerance);
      EXPECT_NEAR(y, want.y, tolerance);
      EXPECT_NEAR(zc, want.z, tolerance);
      EXPECT_EQ(charge, want.formal_charge) << mol.title;
    } else if (line[0] == 'B') {
      const MaestroMol& mol = records[entry - 1];
      int a = 0, b = 0;
      double order = 0;
      fields >> a >> b >> order;
      // The peer's atom numbers are looked up unchanged, so they must count from zero as the
      // records do.
      auto known = bonds.find(std::minmax(a, b));
      ASSERT_NE(known, bonds.end()) << mol.title << ": peer bond " << a << "-" << b;
      // For a record's order outside 1 to 3, only the presence of the pair is checked.
      if (known->second >= 1 && known->second <= 3) {
        EXPECT_EQ(order, known->second) << mol.title;
      }
      // A pair is used up once seen, so a peer that lists it twice fails on the second, and
      // whatever remains at the end was never reported.
      bonds.erase(known);
    }
  }
  expect_complete();
  EXPECT_EQ(entry, records.size());
}

// RDKit's reader sees the same elements, coordinates, bonds, charges and titles in our output as
// the records hold: ours, the drug-like set and the real .mae files that RDKit reads whole.
TEST(MaestroWriteRoundTripTest, RDKitReadsOurOutput) {
  std::vector<std::string> plain;
  for (const std::string& file : RealMaestroFiles())
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".mae") == 0) plain.push_back(file);
  std::string dump;
  // This first dump, of the source files, shows whether the peer runs at all and which files it
  // cannot read.
  if (!PeerDump("", plain, dump)) GTEST_SKIP() << "RDKit not available";
  std::vector<MaestroMol> records = {RichRecord("first entry"), RichRecord("second")};
  for (const MaestroMol& mol : DrugLikeRecords()) records.push_back(mol);
  std::istringstream original(dump);
  std::string line, file;
  std::vector<std::string> refused;
  while (std::getline(original, line)) {
    // An F line names the file that the following lines belong to, so an unreadable title can be
    // charged to that file.
    if (line.rfind("F ", 0) == 0) file = line.substr(2);
    if (line == "T <unreadable>") refused.push_back(file);
  }
  for (const std::string& path : plain) {
    if (std::find(refused.begin(), refused.end(), path) != refused.end()) continue;
    try {
      // ReadAll returns only after the whole file is read, so a file that throws partway adds none
      // of its records.
      for (const MaestroMol& mol : ReadAll(path)) records.push_back(mol);
    } catch (const std::exception&) {
    }
  }
  const std::string path = TempMaestroPath("for_rdkit.mae");
  WriteAll(path, records);
  // The peer has already run in this test, so a failure now is an error and not a reason to skip.
  ASSERT_TRUE(PeerDump("", {path}, dump));
  ExpectPeerReads(records, dump, 1.5e-6);
}

// Open Babel's Maestro reader sees the same in our output of our records and the drug-like set.
TEST(MaestroWriteRoundTripTest, OpenBabelReadsOurOutput) {
  std::vector<MaestroMol> records = {RichRecord("first entry"), RichRecord("second")};
  for (const MaestroMol& mol : DrugLikeRecords()) records.push_back(mol);
  const std::string path = TempMaestroPath("for_openbabel.mae");
  WriteAll(path, records);
  std::string dump;
  if (!PeerDump("--openbabel", {path}, dump)) GTEST_SKIP() << "Open Babel not available";
  // The margin covers the rounding to four decimals: -0.333333 becomes -0.3333, which is off by
  // 0.000033.
  ExpectPeerReads(records, dump, 1e-4);  // through SD text with four decimals
}

}  // namespace

}  // namespace qzmaestrowriteroundtrip_test
