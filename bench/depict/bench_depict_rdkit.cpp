// RDKit's Compute2DCoords timed in C++ on the molecules of one SMILES file, as qz_bench_depict
// times ours: the molecules are read (sanitizing) beforehand, every run draws fresh copies, and
// one JSON line gives every run's seconds and the quality of the last run's drawings
// (bench/depict/qzbenchdrawingquality.h). RDKit's drawing leaves wedges to a later step, which
// ours does in the same pass. Usage: qz_bench_depict_rdkit FILE [RUNS].
#include <chrono>   // for std::chrono::steady_clock
#include <cstdint>  // for uint32_t, UINT32_MAX
#include <cstdio>   // for std::printf, std::fprintf
#include <fstream>  // for std::ifstream
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string, std::getline
#include <utility>  // for std::pair, std::move
#include <vector>   // for std::vector

#include <GraphMol/Depictor/RDDepictor.h>      // for RDDepict::compute2DCoords
#include <GraphMol/RDKitBase.h>                // for RDKit::ROMol
#include <GraphMol/SmilesParse/SmilesParse.h>  // for RDKit::SmilesToMol
#include <RDGeneral/RDLog.h>                   // for RDLog::LogStateSetter

#include "bench/depict/qzbenchdrawingquality.h"  // for QZBench::DrawingQuality
#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, QZBench::PrintRuns, ...

namespace {

void AddDrawing(const RDKit::ROMol& mol, QZBench::DrawingQuality& quality) {
  const RDKit::Conformer& conformer = mol.getConformer();
  std::vector<uint32_t> point(mol.getNumAtoms(), UINT32_MAX);
  std::vector<QZBench::DrawingPoint> points;
  for (const RDKit::Atom* atom : mol.atoms()) {
    if (atom->getAtomicNum() == 1) continue;
    const RDGeom::Point3D& p = conformer.getAtomPos(atom->getIdx());
    point[atom->getIdx()] = static_cast<uint32_t>(points.size());
    points.push_back({p.x, p.y});
  }
  std::vector<std::pair<uint32_t, uint32_t>> bonds;
  for (const RDKit::Bond* bond : mol.bonds()) {
    const uint32_t a = point[bond->getBeginAtomIdx()];
    const uint32_t b = point[bond->getEndAtomIdx()];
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
  RDLog::LogStateSetter silence;  // every RDKit log off while it lives
  std::vector<std::unique_ptr<RDKit::ROMol>> read;
  size_t unread = 0;
  size_t atoms = 0;
  for (std::string line; std::getline(in, line);) {
    std::unique_ptr<RDKit::ROMol> mol;
    try {
      mol.reset(RDKit::SmilesToMol(line.substr(0, line.find_first_of("\t "))));
    } catch (...) {  // RDKit throws for some SMILES it cannot sanitize
    }
    if (!mol) {
      ++unread;
      continue;
    }
    atoms += mol->getNumAtoms();
    read.push_back(std::move(mol));
  }
  std::vector<double> seconds;
  std::vector<std::unique_ptr<RDKit::ROMol>> drawn;
  for (int run = 0; run < runs; ++run) {
    std::vector<std::unique_ptr<RDKit::ROMol>> mols;
    mols.reserve(read.size());
    for (const auto& mol : read) mols.emplace_back(new RDKit::ROMol(*mol));
    const auto start = std::chrono::steady_clock::now();
    for (const auto& mol : mols) RDDepict::compute2DCoords(*mol);
    seconds.push_back(QZBench::Seconds(start, std::chrono::steady_clock::now()));
    drawn = std::move(mols);
  }
  QZBench::DrawingQuality quality;
  for (const auto& mol : drawn) AddDrawing(*mol, quality);
  std::printf("{\"molecules\":%zu,\"unread\":%zu,\"atoms\":%zu", read.size(), unread, atoms);
  QZBench::PrintRuns("depict_s", seconds);
  quality.Print();
  QZBench::PrintPeakMemory();
  std::printf("}\n");
  return 0;
}
