// Times writing molecule JSON for the molecules of one SMILES file (the first tab- or
// blank-separated field of each line) and reading the texts back, one text per molecule, and prints
// one JSON line with every run's seconds. Usage: qz_bench_json FILE [RUNS]. bench/moljson.py calls
// it next to RDKit's MolToJSONData and JSONDataToMols on the same molecules.
#include <string>  // for std::string

#include "chem/formats/json/qzmoljson.h"  // for QZChem::QZMolToJSONString
#include "chem/formats/json/qzmoljsonflavors.h"  // for QZChem::QZOFlavor::JSON
#include "chem/model/qzgraphmolecule.h"   // for QZChem::QZGraphMolecule

#include "bench/qzbenchargs.h"       // for QZBench::RunsFromArgs
#include "bench/qzbenchmolecules.h"  // for QZBench::ReadSmilesMolecules
#include "bench/qzbenchrecords.h"    // for QZBench::PrintRecordRoundTrips

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS]", 1, 3);
  if (runs == 0) return 2;
  QZBench::Molecules mols;
  if (!QZBench::ReadSmilesMolecules(argv[1], mols)) return 1;
  QZBench::PrintRecordRoundTrips(
      mols, runs, "characters", 0,
      [](const QZChem::QZGraphMolecule& mol) {
        return QZChem::QZMolToJSONString(mol, QZChem::QZOFlavor::JSON::Default);
      },
      [](const std::string& text) {
        QZChem::QZGraphMolecule mol;
        return QZChem::QZMolFromJSONDocument(mol, text);
      });
  return 0;
}
