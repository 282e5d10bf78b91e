// Times writing molecule JSON for the molecules of one SMILES file (the first tab- or
// blank-separated field of each line) and reading the texts back, one text per molecule, and prints
// one JSON line with the fastest of several runs. Usage: qz_bench_json FILE [RUNS].
// bench/moljson.py calls it next to RDKit's MolToJSON and JSONToMols on the same molecules.
#include <algorithm>  // for std::min
#include <chrono>     // for std::chrono::steady_clock
#include <cstdio>     // for std::printf
#include <memory>     // for std::unique_ptr
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/formats/json/qzmoljson.h"  // for QZChem::QZMolToJSONString
#include "chem/io/qzformat.h"             // for QZChem::QZOFlavor::JSON
#include "chem/model/qzgraphmolecule.h"   // for QZChem::QZGraphMolecule

#include "bench/qzbenchargs.h"       // for QZBench::RunsFromArgs, QZBench::Seconds
#include "bench/qzbenchmolecules.h"  // for QZBench::ReadSmilesMolecules

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS]", 1, 3);
  if (runs == 0) return 2;
  QZBench::Molecules mols;
  if (!QZBench::ReadSmilesMolecules(argv[1], mols)) return 1;
  double bestWrite = 1e300;
  double bestRead = 1e300;
  size_t characters = 0;
  size_t unread = 0;
  for (int run = 0; run < runs; ++run) {
    std::vector<std::string> texts;
    texts.reserve(mols.size());
    const auto start = std::chrono::steady_clock::now();
    for (const auto& mol : mols) {
      texts.push_back(QZChem::QZMolToJSONString(*mol, QZChem::QZOFlavor::JSON::Default));
    }
    const auto written = std::chrono::steady_clock::now();
    unread = 0;
    for (const std::string& text : texts) {
      QZChem::QZGraphMolecule mol;
      if (!QZChem::QZMolFromJSONDocument(mol, text)) ++unread;
    }
    const auto read = std::chrono::steady_clock::now();
    bestWrite = std::min(bestWrite, QZBench::Seconds(start, written));
    bestRead = std::min(bestRead, QZBench::Seconds(written, read));
    characters = 0;
    for (const std::string& text : texts) characters += text.size();
  }
  std::printf("{\"molecules\":%zu,\"unread\":%zu,\"characters\":%zu,\"write_s\":%.4f,"
              "\"read_s\":%.4f}\n",
              mols.size(), unread, characters, bestWrite, bestRead);
  return 0;
}
