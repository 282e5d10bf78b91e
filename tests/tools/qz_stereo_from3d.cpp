// Reads the stereo fixture (rdkit_stereo.json) and prints, one line per entry of its "molecules"
// list, the canonical isomeric SMILES of the molecule after our stereo perception from its 3D
// coordinates; an entry that cannot be built gives an empty line, so that output lines stay aligned
// with the entries. Flat-centre warnings go to standard error.
// Usage: qz_stereo_from3d FIXTURE. tests/chem/stereo/check_rdkit_stereo.py compares its output
// with RDKit.
#include <rapidjson/document.h>  // for rapidjson::Document

#include <cstdio>   // for std::fprintf, std::fwrite, std::fputc
#include <fstream>  // for std::ifstream
#include <iterator>  // for std::istreambuf_iterator
#include <string>   // for std::string

#include "chem/model/qzgraphmolecule.h"                    // for QZChem::QZGraphMolecule
#include "foundation/qzjsondocument.h"                     // for QZSystem::QZJSONParseDocument
#include "tests/chem/stereo/qzstereotesting.h"             // for QZStereoTesting::FromTables, ...

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FIXTURE\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in.is_open()) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  rapidjson::Document document;
  if (!QZSystem::QZJSONParseDocument(document, json) ||
      !document.IsObject() || !document.HasMember("molecules")) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  for (const rapidjson::Value& entry : document["molecules"].GetArray()) {
    std::string text;
    QZChem::QZGraphMolecule mol;
    if (QZStereoTesting::FromTables(mol, entry)) {
      QZStereoTesting::PerceiveFrom3D(mol);
      text = QZStereoTesting::IsomericSmiles(mol);
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
  }
  return 0;
}
