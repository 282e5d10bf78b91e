// The timed read of a whole file through qzmolistream that the format benchmarks share: the
// default flavor against a plain read (the reader alone), every run's seconds of each and the peak
// memory printed as one JSON line for the Python drivers (bench/qzbenchtiming.py takes their
// median).
#ifndef QZ_BENCH_QZBENCHSTREAMREAD_H
#define QZ_BENCH_QZBENCHSTREAMREAD_H

#include <chrono>   // for std::chrono::steady_clock
#include <cstddef>  // for size_t
#include <cstdio>   // for std::printf, std::fprintf
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, Seconds, PrintRuns, PrintPeakMemory

namespace QZBench {

// Sets the stream's format and flavor for the default read or the plain one.
using PrepareRead = void (*)(QZChem::qzmolistream& in, bool plain);

// One read of the whole file: its time and what it read.
struct ReadPass {
  double seconds = 0.0;
  size_t atoms = 0;
  size_t bonds = 0;
};

// False when the file cannot be opened.
inline bool TimeReadAll(const char* path, PrepareRead prepare, bool plain, ReadPass& pass) {
  const auto start = std::chrono::steady_clock::now();
  QZChem::qzmolistream in;
  if (!in.open(path)) return false;
  prepare(in, plain);
  QZChem::QZGraphMolecule mol;
  size_t atoms = 0, bonds = 0;
  while (QZChem::QZReadMoleculeLoop(in, mol)) {
    atoms += mol.NumAtoms();
    bonds += mol.NumBonds();
  }
  pass.seconds = Seconds(start, std::chrono::steady_clock::now());
  pass.atoms = atoms;
  pass.bonds = bonds;
  return true;
}

// The whole program: FILE [RUNS [default|plain]] from the command line, both reads (or the one
// named, so that the peak memory printed is its own) RUNS times, the JSON line.
inline int TimeDefaultAndPlainReads(int argc, char** argv, PrepareRead prepare) {
  const int runs = RunsFromArgs(argc, argv, "FILE [RUNS [default|plain]]", 1, 3);
  if (runs == 0) return 2;
  const std::string only = argc > 3 ? argv[3] : "";
  if (!only.empty() && only != "default" && only != "plain") {
    std::fprintf(stderr, "the read to time is default or plain, not %s\n", only.c_str());
    return 2;
  }
  ReadPass perceived, plain;
  std::vector<double> perceivedSeconds, plainSeconds;
  // The two reads take turns, so that a change of the machine's load falls on both alike.
  for (int run = 0; run < runs; ++run) {
    if ((only != "plain" && !TimeReadAll(argv[1], prepare, false, perceived)) ||
        (only != "default" && !TimeReadAll(argv[1], prepare, true, plain))) {
      std::fprintf(stderr, "cannot open %s\n", argv[1]);
      return 1;
    }
    if (only != "plain") perceivedSeconds.push_back(perceived.seconds);
    if (only != "default") plainSeconds.push_back(plain.seconds);
  }
  std::printf("{\"atoms\":%zu,\"bonds\":%zu,\"plain_bonds\":%zu",
              only == "plain" ? plain.atoms : perceived.atoms, perceived.bonds, plain.bonds);
  if (!perceivedSeconds.empty()) PrintRuns("default_s", perceivedSeconds);
  if (!plainSeconds.empty()) PrintRuns("plain_s", plainSeconds);
  PrintPeakMemory();
  std::printf("}\n");
  return 0;
}

}  // namespace QZBench

#endif
