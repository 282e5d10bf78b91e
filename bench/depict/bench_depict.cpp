// Times the 2D depiction pass (layout, stereo depiction checks and repairs) for every line of one
// SMILES file (the first tab- or blank-separated field), and prints one JSON line with every run's
// seconds and the quality of the last run's drawings (bench/depict/qzbenchdrawingquality.h). Each
// run lays out fresh copies of the molecules read, so that no run finds the coordinates of the one
// before. Usage: qz_bench_depict FILE [RUNS]. bench/depict.py calls it next to RDKit's
// (bench_depict_rdkit.cpp) and Open Babel on the same file.
#include <chrono>   // for std::chrono::steady_clock
#include <cstdint>  // for uint32_t, UINT32_MAX
#include <cstdio>   // for std::printf, std::fprintf
#include <fstream>  // for std::ifstream
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string, std::getline
#include <utility>  // for std::pair, std::move
#include <vector>   // for std::vector

#include "chem/depict/qzstereodepiction.h"  // for QZChem::QZCorrectStereoDepiction
#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"     // for QZChem::QZGraphMolecule
#include "chem/smiles/qzsmilesparse.h"      // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

#include "bench/depict/qzbenchdrawingquality.h"  // for QZBench::DrawingQuality
#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, QZBench::PrintRuns, ...

namespace {

using QZSystem::QZIterHandle;

void AddDrawing(const QZChem::QZMolBase& mol, QZBench::DrawingQuality& quality) {
  std::vector<uint32_t> point(mol.GetMaxAtomIdx(), UINT32_MAX);
  std::vector<QZBench::DrawingPoint> points;
  for (QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetAtomicNum() == 1) continue;
    float xyz[3];
    mol.GetCoords(atom.operator->(), xyz);
    point[atom->GetIdx()] = static_cast<uint32_t>(points.size());
    points.push_back({xyz[0], xyz[1]});
  }
  std::vector<std::pair<uint32_t, uint32_t>> bonds;
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t a = point[bond->GetBgnIdx()];
    const uint32_t b = point[bond->GetEndIdx()];
    if (a != UINT32_MAX && b != UINT32_MAX) bonds.emplace_back(a, b);
  }
  quality.Add(points, bonds);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS]", 1, 3);
  if (runs == 0) return 2;
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  QZChem::QZSmilesParseOptions options;
  options.quiet = 1;
  std::vector<std::unique_ptr<QZChem::QZGraphMolecule>> read;
  size_t unread = 0;
  size_t atoms = 0;
  for (std::string line; std::getline(in, line);) {
    auto mol = std::make_unique<QZChem::QZGraphMolecule>();
    if (!QZChem::QZParseSmiles(*mol, line.substr(0, line.find_first_of("\t ")), options)) {
      ++unread;
      continue;
    }
    atoms += mol->NumAtoms();
    read.push_back(std::move(mol));
  }
  std::vector<double> seconds;
  size_t incorrect = 0;
  std::vector<std::unique_ptr<QZChem::QZGraphMolecule>> drawn;
  for (int run = 0; run < runs; ++run) {
    std::vector<std::unique_ptr<QZChem::QZGraphMolecule>> mols;
    mols.reserve(read.size());
    for (const auto& mol : read) mols.emplace_back(new QZChem::QZGraphMolecule(*mol));
    incorrect = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& mol : mols) {
      if (!QZChem::QZCorrectStereoDepiction(*mol)) ++incorrect;
    }
    seconds.push_back(QZBench::Seconds(start, std::chrono::steady_clock::now()));
    drawn = std::move(mols);
  }
  QZBench::DrawingQuality quality;
  for (const auto& mol : drawn) AddDrawing(*mol, quality);
  std::printf("{\"molecules\":%zu,\"unread\":%zu,\"atoms\":%zu,\"incorrect\":%zu",
              read.size(), unread, atoms, incorrect);
  QZBench::PrintRuns("depict_s", seconds);
  quality.Print();
  QZBench::PrintPeakMemory();
  std::printf("}\n");
  return 0;
}
