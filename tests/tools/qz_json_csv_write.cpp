// Writes the molecules of a SMILES file (the first tab- or blank-separated field of each line) as
// one molecule JSON stream and one CSV file through the molecule streams, with the "smiles" member
// on. Each molecule carries its line number in the SD item "index" and a title and a note with
// commas, quotes, pipes and line feeds, so that a reader can check that they come through.
// Usage: qz_json_csv_write SMILES_FILE JSON_OUT CSV_OUT. tests/chem/formats/check_json_csv.py
// reads the output with Python's json and csv modules and RDKit.
#include <cstdio>   // for std::fprintf
#include <fstream>  // for std::ifstream
#include <string>   // for std::string, std::getline, std::to_string

#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/json/qzmoljsonflavors.h"     // for QZChem::QZOFlavor::JSON
#include "chem/formats/smiles/qzsmilesline.h"       // for QZChem::QZSmilesToMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolostream
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/model/qzsddata.h"                    // for QZChem::QZAddSDData

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SMILES_FILE JSON_OUT CSV_OUT\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  QZChem::qzmolostream json;
  QZChem::qzmolostream csv;
  if (!in || !json.open(argv[2]) || !csv.open(argv[3])) {
    std::fprintf(stderr, "cannot open the files\n");
    return 1;
  }
  json.SetFormat(QZChem::QZFormat::JSON);
  json.SetFlavor(QZChem::QZFormat::JSON,
                 QZChem::QZOFlavor::JSON::Default | QZChem::QZOFlavor::JSON::SMILES);
  csv.SetFormat(QZChem::QZFormat::CSV);
  std::string line;
  for (size_t index = 0; std::getline(in, line); ++index) {
    QZChem::QZGraphMolecule mol;
    if (!QZChem::QZSmilesToMolecule(mol, line.substr(0, line.find_first_of("\t ")))) continue;
    mol.SetTitle("line " + std::to_string(index) + ", \"quoted\"");
    QZChem::QZAddSDData(mol, "index", std::to_string(index));
    QZChem::QZAddSDData(mol, "note", index % 2 ? "one|two, three" : "first\nsecond 'x'");
    QZChem::QZGraphMolecule forCSV;
    forCSV.CopyFrom(mol);
    if (QZChem::QZWriteMoleculeByFormat(json, mol) != 0 ||
        QZChem::QZWriteMoleculeByFormat(csv, forCSV) != 0) {
      std::fprintf(stderr, "line %zu not written\n", index);
    }
  }
  return 0;
}
