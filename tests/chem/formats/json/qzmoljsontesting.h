// Test helpers of the molecule JSON format: molecules from SMILES, JSON texts of molecules, reads
// of texts with the warnings they gave, and molecule streams over a string.
#ifndef QZ_TESTS_CHEM_FORMATS_JSON_QZMOLJSONTESTING_H
#define QZ_TESTS_CHEM_FORMATS_JSON_QZMOLJSONTESTING_H

#include <memory>
#include <string>
#include <vector>

#include "chem/formats/json/qzmoljson.h"
#include "chem/formats/smiles/qzsmilesline.h"
#include "chem/io/qzformat.h"
#include "chem/model/qzgraphmolecule.h"
#include "tests/foundation/qzerrortesting.h"

namespace QZMolJSONTesting {

inline std::unique_ptr<QZChem::QZGraphMolecule> FromSmiles(const std::string& smiles) {
  auto mol = std::make_unique<QZChem::QZGraphMolecule>();
  QZChem::QZSmilesToMolecule(*mol, smiles);
  return mol;
}

// The result of a read and the texts of the warnings it gave.
struct Read {
  bool ok;
  std::vector<std::string> messages;
  bool Said(const std::string& fragment) const {
    for (const std::string& message : messages) {
      if (message.find(fragment) != std::string::npos) return true;
    }
    return false;
  }
};

template <class Mol>
Read ReadDocument(Mol& mol, const std::string& text) {
  QZErrorTesting::RecordingHandler recorder;
  Read read{false, {}};
  {
    QZErrorTesting::ScopedHandler installed(recorder);
    read.ok = QZChem::QZMolFromJSONDocument(mol, text);
  }
  for (const auto& message : recorder.Messages()) read.messages.push_back(message.text);
  return read;
}

// A document of the given members after "type" and "version".
inline std::string Doc(const std::string& members) {
  return R"({"type":"mol","version":"0.91")" + (members.empty() ? "" : "," + members) + "}";
}

}  // namespace QZMolJSONTesting

#endif
