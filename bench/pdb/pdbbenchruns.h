// What the PDB bench programs share: the seconds of each run as a JSON list, the reads of a run
// and whether they are cold from the command line, and the runs of one timed read.
#ifndef QZ_BENCH_PDB_PDBBENCHRUNS_H
#define QZ_BENCH_PDB_PDBBENCHRUNS_H

#include <algorithm>  // for std::max
#include <chrono>     // for std::chrono::steady_clock
#include <cstdio>     // for std::snprintf
#include <cstdlib>    // for std::atoi
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "bench/qzbenchargs.h"  // for QZBench::Seconds

namespace QZBench {

inline std::string JsonSeconds(const std::vector<double>& seconds) {
  std::string text = "[";
  for (size_t i = 0; i < seconds.size(); ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%s%.6g", i ? "," : "", seconds[i]);
    text += number;
  }
  return text + "]";
}

// The reads of a run, after FILE and RUNS: at least 1, and 1 when not given.
inline int ReadsFromArgs(int argc, char** argv) {
  return argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
}

// Whether the argument after READS asks for a cold read: the first of a fresh program, its file
// not read before, and the only one the program makes, so that its peak memory is that read's.
inline bool ColdFromArgs(int argc, char** argv, const char* word) {
  return argc > 4 && std::string(argv[4]) == word;
}

// The wall-clock seconds per read of each of runs runs of reads calls of read(), after one call
// that is not timed unless cold. A small file is read many times a run (bench/pdb.py chooses how
// many by its size), so that every side is timed warm, on its caches and allocator as a long job
// sees them, and well above the clock's resolution.
template <class Read>
std::vector<double> TimeRuns(int runs, int reads, Read read, bool cold = false) {
  if (!cold) read();
  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reads; ++i) read();
    seconds.push_back(Seconds(start, std::chrono::steady_clock::now()) / reads);
  }
  return seconds;
}

}  // namespace QZBench

#endif
