// Times writing the molecules of one SMILES file (the first tab- or blank-separated field of each
// line) as QZB molecule records, one byte string per molecule, and reading them back, and prints
// one JSON line with the fastest of several runs. Usage: qz_bench_qzb FILE [RUNS].
// bench/qzb.py calls it next to RDKit's binary pickles of the same molecules.
#include <algorithm>  // for std::min
#include <chrono>     // for std::chrono::steady_clock
#include <cstdio>     // for std::printf
#include <memory>     // for std::unique_ptr
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbmoldispatch.h"     // for QZChem::QZBReadMolRecord
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "foundation/qzsstream.h"                   // for QZPlatform::qzisstream, qzosstream

#include "bench/qzbenchargs.h"       // for QZBench::RunsFromArgs, QZBench::Seconds
#include "bench/qzbenchmolecules.h"  // for QZBench::ReadSmilesMolecules

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS]", 1, 3);
  if (runs == 0) return 2;
  QZBench::Molecules mols;
  if (!QZBench::ReadSmilesMolecules(argv[1], mols)) return 1;
  QZSystem::QZBinaryIOHandler handler;
  QZSystem::QZBinaryIOHandler::RunDefaultInitializers(handler);
  auto out = std::make_unique<QZPlatform::qzosstream>();
  auto back = std::make_unique<QZPlatform::qzisstream>();
  double bestWrite = 1e300;
  double bestRead = 1e300;
  size_t bytes = 0;
  size_t unread = 0;
  for (int run = 0; run < runs; ++run) {
    std::vector<std::string> records;
    records.reserve(mols.size());
    const auto start = std::chrono::steady_clock::now();
    for (const auto& mol : mols) {
      out->Clear();
      QZChem::QZBWriteAsMolBase(*out, *mol, handler);
      records.push_back(out->Str());
    }
    const auto written = std::chrono::steady_clock::now();
    unread = 0;
    for (const std::string& record : records) {
      QZChem::QZGraphMolecule mol;
      back->OpenBuffer(record.data(), record.size(), false);
      if (QZChem::QZBReadMolRecord(*back, mol, handler) != QZSystem::QZBReturn::Success) ++unread;
    }
    const auto read = std::chrono::steady_clock::now();
    bestWrite = std::min(bestWrite, QZBench::Seconds(start, written));
    bestRead = std::min(bestRead, QZBench::Seconds(written, read));
    bytes = 0;
    for (const std::string& record : records) bytes += record.size();
  }
  std::printf("{\"molecules\":%zu,\"unread\":%zu,\"bytes\":%zu,\"write_s\":%.4f,\"read_s\":%.4f}\n",
              mols.size(), unread, bytes, bestWrite, bestRead);
  return 0;
}
