// Times QZMaestroWriter on many molecules: the entries of a Maestro file, read and converted
// first, are written over and over up to the wanted count; the fastest of the runs is printed as
// JSON for bench/maestro_write.py.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "chem/model/qzgraphmol.h"
#include "maestro/qzmaestroentryreader.h"
#include "maestro/qzmaestrowriter.h"
#include "maestro/qzmolconverter.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s INPUT.mae COUNT OUTPUT.mae RUNS\n", argv[0]);
    return 2;
  }
  try {
    const size_t count = std::stoul(argv[2]);
    const int runs = std::stoi(argv[4]);
    std::vector<QZChem::QZGraphMol> mols;
    QZMaestro::MaestroReader reader{std::string(argv[1])};
    const QZMaestro::MolConverter converter(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_NONE);
    QZMaestro::MaestroMol record;
    while (reader.Read(record)) converter.ConvertToQZ(mols.emplace_back(), record);
    if (mols.empty() || count == 0 || runs < 1) throw std::runtime_error("nothing to write");
    size_t atoms = 0;
    double best_ms = 0.0;
    for (int run = 0; run < runs; ++run) {
      atoms = 0;
      const auto start = std::chrono::steady_clock::now();
      QZMaestro::QZMaestroWriter writer{std::string(argv[3])};
      for (size_t i = 0; i < count; ++i) {
        const QZChem::QZMolBase& mol = mols[i % mols.size()];
        if (!writer.Write(mol)) throw std::runtime_error("write refused");
        atoms += mol.NumAtoms();
      }
      writer.Close();
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      if (run == 0 || ms < best_ms) best_ms = ms;
    }
    std::printf("{\"entries\": %zu, \"atoms\": %zu, \"ms\": %.3f}\n", count, atoms, best_ms);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
