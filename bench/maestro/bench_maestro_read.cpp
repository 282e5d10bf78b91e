// Times reading every entry of one Maestro file into molecules with QZMaestroReader and prints one
// JSON line with every run's seconds. Usage: qz_bench_maestro_read FILE none|default THREADS
// [RUNS]; "none" reads without perception, "default" with the reader's default steps (rings,
// implicit hydrogens, formal charges). bench/maestro_read.py calls it next to the peers' readers.
#include <algorithm>  // for std::max
#include <chrono>     // for std::chrono::steady_clock
#include <cstdio>     // for std::printf, std::fprintf
#include <cstdlib>    // for std::atoi
#include <cstring>    // for std::strcmp
#include <exception>  // for std::exception
#include <vector>     // for std::vector

#include "chem/model/qzgraphmol.h"    // for QZChem::QZGraphMol
#include "maestro/qzmaestroreader.h"  // for QZMaestro::QZMaestroReader

#include "bench/qzbenchargs.h"  // for QZBench::Seconds, PrintRuns, KeepFreedMemory

namespace {

struct Run {
  unsigned long entries = 0;
  unsigned long atoms = 0;
  double seconds = 0.0;
};

Run ReadAll(const char* path, QZMaestro::QZMaestroReaderConfig config) {
  Run run;
  const auto start = std::chrono::steady_clock::now();
  QZMaestro::QZMaestroReader reader(path, config);
  QZChem::QZGraphMol mol;
  while (reader.Read(mol)) {
    ++run.entries;
    run.atoms += mol->NumAtoms();
  }
  run.seconds = QZBench::Seconds(start, std::chrono::steady_clock::now());
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || (std::strcmp(argv[2], "none") != 0 && std::strcmp(argv[2], "default") != 0)) {
    std::fprintf(stderr, "usage: %s FILE none|default THREADS [RUNS]\n", argv[0]);
    return 2;
  }
  const QZMaestro::QZMaestroPerception perception = std::strcmp(argv[2], "none") == 0
      ? QZMaestro::PERCEPTION_NONE
      : QZMaestro::PERCEPTION_DEFAULT;
  const unsigned threads = static_cast<unsigned>(std::atoi(argv[3]));
  // Both sides alike, so that neither side's times depend on the cost of page faults.
  QZBench::KeepFreedMemory();
  const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
  try {
    const QZMaestro::QZMaestroReaderConfig config(QZMaestro::TAG_ALL, perception, threads);
    std::vector<double> seconds;
    Run run;
    for (int i = 0; i < runs; ++i) {
      run = ReadAll(argv[1], config);
      seconds.push_back(run.seconds);
    }
    std::printf("{\"entries\":%lu,\"atoms\":%lu", run.entries, run.atoms);
    QZBench::PrintRuns("seconds", seconds);
    QZBench::PrintPeakMemory();
    std::printf("}\n");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
