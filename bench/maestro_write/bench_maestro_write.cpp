// Times QZMaestroWriter on many molecules: the entries of a Maestro file, read and converted
// first, are written over and over up to the wanted count; every run's seconds are printed as one
// JSON line for bench/maestro_write.py.
#include <chrono>     // for std::chrono::steady_clock
#include <cstdio>     // for std::printf, std::fprintf
#include <exception>  // for std::exception
#include <stdexcept>  // for std::runtime_error
#include <string>     // for std::string, std::stoul, std::stoi
#include <vector>     // for std::vector

#include "chem/model/qzgraphmol.h"         // for QZChem::QZGraphMol
#include "maestro/qzmaestroentryreader.h"  // for QZMaestro::MaestroReader
#include "maestro/qzmaestrowriter.h"       // for QZMaestro::QZMaestroWriter
#include "maestro/qzmolconverter.h"        // for QZMaestro::MolConverter

#include "bench/qzbenchargs.h"  // for QZBench::Seconds, QZBench::PrintRuns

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
    std::vector<double> seconds;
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
      seconds.push_back(QZBench::Seconds(start, std::chrono::steady_clock::now()));
    }
    std::printf("{\"entries\":%zu,\"atoms\":%zu", count, atoms);
    QZBench::PrintRuns("seconds", seconds);
    std::printf("}\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
