// RDKit's 3D SD fixtures of the stereo tests (tests/data/chem/perception/rdkit_stereo_*.sdf): the
// records as our SD reader leaves them, with RDKit's perception of the same coordinates, read from
// the file as written or with the atom parities blanked; and the comparison text of both sides.
#ifndef QZ_TESTS_CHEM_STEREO_QZSTEREORECORDS_H
#define QZ_TESTS_CHEM_STEREO_QZSTEREORECORDS_H

#include <cstdint>  // for uint32_t
#include <fstream>  // for std::ifstream
#include <memory>   // for std::unique_ptr, std::make_unique
#include <sstream>  // for std::istringstream, std::ostringstream
#include <string>   // for std::string, std::stoul
#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "chem/model/qzsddata.h"                   // for QZChem::QZGetSDData
#include "chem/smiles/qzsmilesparse.h"             // for QZChem::QZParseSmiles
#include "foundation/qztags.h"                     // for QZSystem::QZGetTag
#include "tests/chem/stereo/qzstereotesting.h"     // for QZStereoTesting::IsomericSmiles
#include "tests/qztestdirs.h"                      // for QZ_TEST_DATA_DIR

namespace QZStereoTesting {

struct SDRecord {
  std::string name;
  std::string rdkitFrom3D;  // RDKit's canonical isomeric SMILES of the coordinates
  std::unique_ptr<QZChem::QZGraphMolecule> mol;
};

// The text of a file under tests/data/chem/perception; empty when it cannot be read.
inline std::string FixtureText(const std::string& name) {
  std::ifstream stream(std::string(QZ_TEST_DATA_DIR) + "/chem/perception/" + name,
                       std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

// The V2000 records with the parity column (characters 40 to 42) of every atom line set to 0, so
// that the stereo can come from the coordinates alone.
inline std::string WithoutV2000Parities(const std::string& text) {
  std::string out;
  std::istringstream lines(text);
  std::string line;
  uint32_t lineInRecord = 0;
  uint32_t atomLines = 0;
  while (std::getline(lines, line)) {
    if (lineInRecord == 3) {
      atomLines = static_cast<uint32_t>(std::stoul(line.substr(0, 3)));
    } else if (lineInRecord > 3 && lineInRecord <= 3 + atomLines && line.size() >= 42) {
      line.replace(39, 3, "  0");
    }
    out += line;
    out += '\n';
    lineInRecord = line.rfind("$$$$", 0) == 0 ? 0 : lineInRecord + 1;
  }
  return out;
}

// Every record of the SD text, in file order.
inline std::vector<SDRecord> ReadSDRecords(const std::string& text) {
  std::vector<SDRecord> records;
  QZChem::qzmolistream ims;
  if (!ims.SetFormat(QZChem::QZFormat::SDF) || !ims.openstring(text)) return records;
  const uint32_t key = QZSystem::QZGetTag("rdkit_from3d");
  for (auto mol = std::make_unique<QZChem::QZGraphMolecule>();
       QZChem::QZReadMoleculeLoop(ims, *mol); mol = std::make_unique<QZChem::QZGraphMolecule>()) {
    const std::string rdkit = QZChem::QZGetSDData(*mol, key, QZChem::QZGetSDDataTag());
    records.push_back({mol->GetTitle(), rdkit, std::move(mol)});
  }
  return records;
}

inline const SDRecord* FindSDRecord(const std::vector<SDRecord>& records, const std::string& name) {
  for (const SDRecord& record : records) {
    if (record.name == name) return &record;
  }
  return nullptr;
}

// Our canonical isomeric SMILES of RDKit's text, read by our parser: the comparison does not depend
// on either writer's canonical order.
inline std::string OurTextOf(const std::string& smiles) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZSmilesParseOptions options;
  options.quiet = 1;
  if (!QZChem::QZParseSmiles(mol, smiles, options)) return "unreadable: " + smiles;
  return IsomericSmiles(mol);
}

// The stereo as a reader of 3D data derives it, in our canonical isomeric SMILES.
inline std::string StereoFrom3D(QZChem::QZMolBase& mol) {
  PerceiveFrom3D(mol);
  return IsomericSmiles(mol);
}

}  // namespace QZStereoTesting

#endif
