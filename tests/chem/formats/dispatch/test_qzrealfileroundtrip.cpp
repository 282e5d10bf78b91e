// Every real SD, mol and PDB file, read and written to QZB and to JSON, reads back as the molecule
// first read: every atom and bond with its charge, hydrogen count, stereo, residue and generic
// data, every SD and PDB datum, the groups and the coordinates. QZB keeps all of it bit for bit;
// JSON leaves out the PDB header records, rounds coordinates to five decimals and is written the
// stereo that 3D coordinates give.
//
// JSON's residue members are those of PDB ATOM records; the sequence number and the subchain and
// entity ids, which the PDB reader also fills in, are left out with the header records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/formats/json/qzmoljsonflavors.h"  // for QZChem::QZOFlavor::JSON
#include "chem/formats/qzaromaticitystep.h"
#include "chem/formats/qzwritestereo.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/perception/qzaromodel.h"
#include "chem/stereo/qzstereoperception.h"
#include "tests/chem/formats/qzmolcontent.h"
#include "tests/foundation/qzerrortesting.h"
#include "tests/qzrealdata.h"

namespace qzrealfileroundtrip_test {

using QZChem::QZGraphMolecule;
using Molecules = std::vector<std::unique_ptr<QZGraphMolecule>>;

bool IsMoleculeFile(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  for (const char* suffix : {".sdf", ".mol", ".pdb", ".ent", ".pdb.gz"}) {
    const std::string end(suffix);
    if (name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0) {
      return true;
    }
  }
  return false;
}

// The files of the real SD and PDB folders in name order; empty when the folders are absent.
std::vector<std::string> RealMoleculeFiles() {
  std::vector<std::string> files;
  for (const char* folder : {"sdf", "pdb"}) {
    const std::filesystem::path dir = std::filesystem::path(QZ_REAL_DATA_DIR) / folder;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
      if (entry.is_regular_file() && IsMoleculeFile(entry.path())) {
        files.push_back(entry.path().string());
      }
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Molecules until the reader gives no more; the deliberately broken files warn, which is not
// what these tests look at.
Molecules ReadAll(QZChem::qzmolistream& ims) {
  QZErrorTesting::RecordingHandler quiet;
  QZErrorTesting::ScopedHandler installed(quiet);
  Molecules molecules;
  for (;;) {
    auto mol = std::make_unique<QZGraphMolecule>();
    if (!QZChem::QZReadMoleculeLoop(ims, *mol)) break;
    molecules.push_back(std::move(mol));
  }
  return molecules;
}

Molecules ReadFile(const std::string& path) {
  QZChem::qzmolistream ims;
  if (!ims.open(path.c_str())) return {};
  return ReadAll(ims);
}

// Each molecule into one stream of the format with the stream's defaults, and back. Copies are
// written, as a writer may prepare the molecule it is given.
Molecules RoundTrip(const Molecules& molecules, uint32_t format) {
  QZChem::qzmolostream oms;
  EXPECT_TRUE(oms.openstring());
  EXPECT_TRUE(oms.SetFormat(format));
  for (const auto& mol : molecules) {
    QZGraphMolecule copy(*mol);
    EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(oms, copy), QZChem::QZWriteResult::Done);
  }
  QZChem::qzmolistream ims;
  EXPECT_TRUE(ims.openstring(oms.GetString()));
  EXPECT_TRUE(ims.SetFormat(format));
  return ReadAll(ims);
}

// What the write dispatch does to a molecule before the format's writer sees it.
using Preparation = void (*)(QZChem::QZMolBase&);

void AsWritten(QZChem::QZMolBase&) {}

// The JSON writer is handed the aromaticity of our model and the stereo that 3D coordinates give.
void AsWrittenToJSON(QZChem::QZMolBase& mol) {
  QZChem::QZApplyAromaticityStep(mol, QZChem::QZOFlavor::JSON::Default,
                                 QZChem::QZAroModel::Quorvane);
  QZChem::QZPerceiveStereocenters(mol, false);
  QZChem::QZPrepareStereoForWrite(mol, false, "RealFileRoundTrip");
}

void ExpectRoundTrips(uint32_t format, Preparation prepare, const QZMolContent::Options& options,
                      float tolerance) {
  const std::vector<std::string> files = RealMoleculeFiles();
  if (files.empty()) {
    QZ_SKIP_WITHOUT_REAL_DATA("no real SD or PDB files under " << QZ_REAL_DATA_DIR);
  }
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const Molecules first = ReadFile(file);
    if (first.empty()) continue;  // a header without atoms
    const Molecules back = RoundTrip(first, format);
    ASSERT_EQ(first.size(), back.size());
    for (size_t i = 0; i < first.size(); ++i) {
      SCOPED_TRACE("molecule " + std::to_string(i));
      QZGraphMolecule expected(*first[i]);
      prepare(expected);
      QZMolContent::ExpectSameLines(QZMolContent::Lines(expected, options),
                                    QZMolContent::Lines(*back[i], options));
      QZMolContent::ExpectSameCoords(expected, *back[i], tolerance);
    }
  }
}

TEST(RealFileRoundTrip, QZBKeepsEverything) {
  ExpectRoundTrips(QZChem::QZFormat::QZB, AsWritten, {}, 0.0f);
}

// JSON rounds each coordinate to five decimals; the float read back may lie one float step
// beyond that.
TEST(RealFileRoundTrip, JSONKeepsAllButThePDBDataItLeavesOut) {
  QZMolContent::Options options;
  options.pdbData = false;
  options.residueIds = false;
  ExpectRoundTrips(QZChem::QZFormat::JSON, AsWrittenToJSON, options, 0.5e-5f + 1e-5f);
}

}  // namespace qzrealfileroundtrip_test
