// The real-file check of the Maestro readers: the public Maestro files of ../shared/data/real/mae,
// as a peer reads them (dumped at test time into the build tree by dump_mae_rdkit.py), against our
// records (MaestroReader) and our molecules (QZMaestroReader without perception, on 1, 2 and 8
// threads).
//
// How the comparison treats the differences between the peer and us:
// - Bonds: some files list each bond in both directions (4A9C_chainA_46.mae); the peer keeps the
//   first, the converter keeps the first, the record keeps every row. Bonds are compared as the
//   set of atom pairs (smaller number first) with the order of the pair's first row.
// - Coordinates: records keep the file's doubles (compared within 1e-6); molecules keep single
//   precision (compared within 1e-6 of the value's size).
// - Entries the peer parsed but could not turn into a molecule (a bad stereo property in
//   stereochem.mae) are dumped as null and only counted.
// - Files the parser cannot read to the end stop both of us with the parser's message, whose
//   "Line L, column C: ..." part our MaestroParseError carries. The peer reads one entry ahead, so
//   it may hand out fewer entries before the error than we do.
// - A gzip file whose name is not a Maestro gzip name (t2-original.cms.gz) is read by QZMaestroReader
//   as plain text, as the name decides; its bytes make a parse error. The records are read through
//   a gzip stream, so that file is still compared.
// The files are read in name order, each by a new reader, so every reader after a failing file
// shows that the failure left nothing behind.
#include <gtest/gtest.h>

#include <dirent.h>  // for opendir, readdir, closedir

#include <algorithm>  // for std::sort, std::max
#include <array>      // for std::array
#include <cmath>      // for std::fabs
#include <memory>     // for std::shared_ptr
#include <set>        // for std::set
#include <string>     // for std::string
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include <rapidjson/document.h>  // for rapidjson::Document, rapidjson::Value

#include "chem/model/qzatombase.h"             // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"             // for QZChem::QZBondBase
#include "chem/model/qzgraphmol.h"             // for QZChem::QZGraphMol
#include "chem/model/qzmolbase.h"              // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"           // for QZSystem::QZIterHandle
#include "foundation/qzjsondocument.h"         // for QZSystem::QZJSONParseDocument
#include "maestro/qzmaestroentryreader.h"      // for QZMaestro::MaestroReader
#include "maestro/qzmaestroerrors.h"           // for MaestroParseError, MaestroConvertError
#include "maestro/qzmaestrogzip.h"             // for QZMaestro::MakeGzipInputStream
#include "maestro/qzmaestroreader.h"           // for QZMaestro::QZMaestroReader
#include "tests/foundation/qzstreamtesting.h"  // for QZStreamTesting::ReadFile
#include "tests/maestro/qzmaestrotesting.h"     // for QZMaestroTesting::RealMaestroDir
#include "tests/qzrealdata.h"                  // for QZRealData::PeerDumps, QZ_SKIP_WITHOUT_REAL_DATA

namespace qzmaestrorealfiles_test {

namespace {

using QZMaestro::MaestroMol;

// Written by CTest's setup step real_mae_dumps, or at the first use when the test runs on its own.
const std::string& DumpDir() {
  static const std::string dir =
      QZRealData::PeerDumps("maestro/dump_mae_rdkit.py", "mae", "real_mae_dumps");
  return dir;
}
const std::string RealMaeDir = QZMaestroTesting::RealMaestroDir();

// One entry as both sides describe it.
struct Entry {
  // false: the peer could not build a molecule from this entry, or our conversion refused it
  bool present = true;
  std::string title;
  std::vector<int> elements;
  std::vector<std::array<double, 3>> coords;
  std::vector<int> charges;
  std::vector<std::array<int, 3>> bonds;  // smaller atom first, sorted

  bool operator==(const Entry& other) const {
    return present == other.present && title == other.title && elements == other.elements &&
           coords == other.coords && charges == other.charges && bonds == other.bonds;
  }
};

// The entries of one file up to the first error, and that error.
struct FileRead {
  std::vector<Entry> entries;
  std::string errorType;  // empty when the file was read to the end
  std::string error;

  bool operator==(const FileRead& other) const {
    return entries == other.entries && errorType == other.errorType && error == other.error;
  }
};

// Keeps the first row of every atom pair, as the peer and the converter do.
void AddBond(std::set<std::pair<int, int>>& seen, Entry& entry, int first, int second, int order) {
  const std::pair<int, int> pair(std::min(first, second), std::max(first, second));
  if (seen.insert(pair).second) entry.bonds.push_back({pair.first, pair.second, order});
}

Entry FromRecord(const MaestroMol& record) {
  Entry entry;
  entry.title = record.title;
  for (const QZMaestro::MaestroAtom& atom : record.atoms) {
    entry.elements.push_back(atom.atomic_number);
    entry.coords.push_back({atom.x, atom.y, atom.z});
    entry.charges.push_back(atom.formal_charge);
  }
  std::set<std::pair<int, int>> seen;
  for (const QZMaestro::MaestroBond& bond : record.bonds)
    AddBond(seen, entry, bond.atom1_index, bond.atom2_index, bond.order);
  std::sort(entry.bonds.begin(), entry.bonds.end());
  return entry;
}

Entry FromMolecule(const QZChem::QZMolBase& mol) {
  Entry entry;
  entry.title = mol.GetTitle();
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    float xyz[3];
    mol.GetCoords(atom.operator->(), xyz);
    entry.elements.push_back(static_cast<int>(atom->GetAtomicNum()));
    entry.coords.push_back({xyz[0], xyz[1], xyz[2]});
    entry.charges.push_back(atom->GetFormalCharge());
  }
  std::set<std::pair<int, int>> seen;
  for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond)
    AddBond(seen, entry, static_cast<int>(bond->GetBgnIdx()), static_cast<int>(bond->GetEndIdx()),
            static_cast<int>(bond->GetOrder()));
  std::sort(entry.bonds.begin(), entry.bonds.end());
  return entry;
}

// Runs read (which adds entries to the result) and records how it stopped. Only the library's
// parse error is an expected way to stop; any other exception is recorded under its kind.
template <class Reading>
FileRead ReadUntilError(Reading read) {
  FileRead result;
  try {
    read(result.entries);
  } catch (const QZMaestro::MaestroParseError& error) {
    result.errorType = "MaestroParseError";
    result.error = error.what();
  } catch (const QZMaestro::QZMaestroError& error) {
    result.errorType = "another QZMaestroError";
    result.error = error.what();
  } catch (const std::exception& error) {
    result.errorType = "std::exception";
    result.error = error.what();
  }
  return result;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Gzip bytes whatever the name says: the records are read through a gzip stream then.
bool HoldsGzip(const std::string& name) { return EndsWith(name, "gz"); }

FileRead ReadRecords(const std::string& name) {
  const std::string path = RealMaeDir + "/" + name;
  return ReadUntilError([&](std::vector<Entry>& entries) {
    QZMaestro::MaestroReader reader = HoldsGzip(name)
        ? QZMaestro::MaestroReader(QZMaestro::MakeGzipInputStream(path))
        : QZMaestro::MaestroReader(path);
    MaestroMol record;
    while (reader.Read(record)) entries.push_back(FromRecord(record));
  });
}

FileRead ReadMolecules(const std::string& name, unsigned threads) {
  const std::string path = RealMaeDir + "/" + name;
  return ReadUntilError([&](std::vector<Entry>& entries) {
    QZMaestro::QZMaestroReader reader(
        path, QZMaestro::QZMaestroReaderConfig(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_NONE,
                                               threads));
    QZChem::QZGraphMol mol;
    for (;;) {
      try {
        if (!reader.Read(mol)) break;
        entries.push_back(FromMolecule(mol));
      } catch (const QZMaestro::MaestroConvertError&) {
        // Such an entry (atomic numbers -1 in a simulation's full-system entry) loses only itself.
        Entry lost;
        lost.present = false;
        entries.push_back(lost);
      }
    }
  });
}

// The peer's dump of a file; false when it is missing or not readable.
bool LoadPeer(const std::string& name, FileRead& peer) {
  rapidjson::Document document;
  if (!QZSystem::QZJSONParseDocument(
          document, QZStreamTesting::ReadFile(DumpDir() + "/" + name + ".json")) ||
      !document.IsObject())
    return false;
  if (document["error"].IsString()) {
    peer.errorType = "MaestroParseError";
    peer.error = document["error"].GetString();
  }
  for (const rapidjson::Value& item : document["entries"].GetArray()) {
    Entry entry;
    if (item.IsNull()) {
      entry.present = false;
      peer.entries.push_back(entry);
      continue;
    }
    entry.title = item["title"].GetString();
    for (const rapidjson::Value& z : item["elements"].GetArray()) entry.elements.push_back(z.GetInt());
    for (const rapidjson::Value& xyz : item["coords"].GetArray())
      entry.coords.push_back({xyz[0].GetDouble(), xyz[1].GetDouble(), xyz[2].GetDouble()});
    for (const rapidjson::Value& q : item["formal_charges"].GetArray())
      entry.charges.push_back(q.GetInt());
    std::set<std::pair<int, int>> seen;
    for (const rapidjson::Value& bond : item["bonds"].GetArray())
      AddBond(seen, entry, bond[0].GetInt(), bond[1].GetInt(), bond[2].GetInt());
    std::sort(entry.bonds.begin(), entry.bonds.end());
    peer.entries.push_back(entry);
  }
  return true;
}

std::vector<std::string> RealMaeFiles() {
  std::vector<std::string> names;
  DIR* dir = opendir(RealMaeDir.c_str());
  if (!dir) return names;
  for (dirent* item; (item = readdir(dir));) {
    const std::string name = item->d_name;
    for (const char* suffix : {".mae", ".maegz", ".mae.gz", ".cms", ".cms.gz"})
      if (EndsWith(name, suffix)) {
        names.push_back(name);
        break;
      }
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// Coordinates agree within tolerance times the larger of 1 and the value's size.
void ExpectSameEntry(const Entry& peer, const Entry& ours, double tolerance) {
  EXPECT_EQ(peer.title, ours.title);
  EXPECT_EQ(peer.elements, ours.elements);
  EXPECT_EQ(peer.charges, ours.charges);
  EXPECT_EQ(peer.bonds, ours.bonds);
  ASSERT_EQ(peer.coords.size(), ours.coords.size());
  for (size_t i = 0; i < peer.coords.size(); ++i)
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(peer.coords[i][axis], ours.coords[i][axis],
                  tolerance * std::max(1.0, std::fabs(peer.coords[i][axis])))
          << "atom " << i << " axis " << axis;
}

// The entries the peer read agree with ours; where the peer stopped on a parse error we stop
// with a MaestroParseError carrying the parser's position and message.
void ExpectAgreement(const FileRead& peer, const FileRead& ours, double tolerance) {
  if (peer.errorType.empty()) {
    EXPECT_EQ("", ours.errorType) << ours.error;
    EXPECT_EQ(peer.entries.size(), ours.entries.size());
  } else {
    EXPECT_EQ("MaestroParseError", ours.errorType) << ours.error;
    const size_t position = peer.error.find("Line ");
    ASSERT_NE(std::string::npos, position) << peer.error;
    EXPECT_NE(std::string::npos, ours.error.find(peer.error.substr(position)))
        << "ours: " << ours.error << "\npeer: " << peer.error;
    EXPECT_GE(ours.entries.size(), peer.entries.size());
  }
  for (size_t i = 0; i < std::min(peer.entries.size(), ours.entries.size()); ++i) {
    if (!peer.entries[i].present) continue;
    SCOPED_TRACE("entry " + std::to_string(i));
    ExpectSameEntry(peer.entries[i], ours.entries[i], tolerance);
  }
}

TEST(RealMaeFiles, RecordsAgreeWithThePeer) {
  const std::vector<std::string> names = RealMaeFiles();
  if (names.empty()) QZ_SKIP_WITHOUT_REAL_DATA("no real Maestro folder at " << RealMaeDir);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    FileRead peer;
    ASSERT_TRUE(LoadPeer(name, peer)) << "no peer dump in " << DumpDir();
    ExpectAgreement(peer, ReadRecords(name), 1e-6);
  }
}

TEST(RealMaeFiles, MoleculesAgreeWithThePeerOnEveryThreadCount) {
  const std::vector<std::string> names = RealMaeFiles();
  if (names.empty()) QZ_SKIP_WITHOUT_REAL_DATA("no real Maestro folder at " << RealMaeDir);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const FileRead single = ReadMolecules(name, 1);
    for (unsigned threads : {2u, 8u}) {
      SCOPED_TRACE(std::to_string(threads) + " threads");
      EXPECT_TRUE(ReadMolecules(name, threads) == single);
    }
    FileRead peer;
    ASSERT_TRUE(LoadPeer(name, peer)) << "no peer dump in " << DumpDir();
    ExpectAgreement(peer, single, 1e-6);
  }
}

}  // namespace

}  // namespace qzmaestrorealfiles_test
