// Times writing the molecules of one SMILES file (the first tab- or blank-separated field of each
// line) as QZB molecule records, one byte string per molecule, and reading them back, and prints
// one JSON line with the fastest of several runs. Usage: qz_bench_qzb FILE [RUNS].
// bench/qzb.py calls it next to RDKit's binary pickles of the same molecules.
#include <algorithm>  // for std::min
#include <chrono>     // for std::chrono::steady_clock
#include <cstdio>     // for std::printf, std::fprintf
#include <cstdlib>    // for std::atoi
#include <fstream>    // for std::ifstream
#include <memory>     // for std::unique_ptr
#include <string>     // for std::string, std::getline
#include <vector>     // for std::vector

#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbmoldispatch.h"     // for QZChem::QZBReadMolRecord
#include "chem/formats/qzsmilesline.h"              // for QZChem::QZSmilesToMolecule
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "foundation/qzsstream.h"                   // for QZPlatform::qzisstream, qzosstream

namespace {

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  std::vector<std::unique_ptr<QZChem::QZGraphMolecule>> mols;
  for (std::string line; std::getline(in, line);) {
    mols.emplace_back(new QZChem::QZGraphMolecule);
    QZChem::QZSmilesToMolecule(*mols.back(), line.substr(0, line.find_first_of("\t ")));
  }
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
    bestWrite = std::min(bestWrite, Seconds(start, written));
    bestRead = std::min(bestRead, Seconds(written, read));
    bytes = 0;
    for (const std::string& record : records) bytes += record.size();
  }
  std::printf("{\"molecules\":%zu,\"unread\":%zu,\"bytes\":%zu,\"write_s\":%.4f,\"read_s\":%.4f}\n",
              mols.size(), unread, bytes, bestWrite, bestRead);
  return 0;
}
