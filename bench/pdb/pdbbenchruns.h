// What the PDB bench programs share: the seconds of each run as a JSON list, and the runs of one
// timed read.
#ifndef QZ_BENCH_PDB_PDBBENCHRUNS_H
#define QZ_BENCH_PDB_PDBBENCHRUNS_H

#include <chrono>  // for std::chrono::steady_clock
#include <cstdio>  // for std::snprintf
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "bench/qzbenchargs.h"  // for QZBench::Seconds

namespace QZBench {

inline std::string JsonSeconds(const std::vector<double>& seconds) {
  std::string text = "[";
  for (size_t i = 0; i < seconds.size(); ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%s%.5f", i ? "," : "", seconds[i]);
    text += number;
  }
  return text + "]";
}

// The wall-clock seconds of each of runs calls of read().
template <class Read>
std::vector<double> TimeRuns(int runs, Read read) {
  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    read();
    seconds.push_back(Seconds(start, std::chrono::steady_clock::now()));
  }
  return seconds;
}

}  // namespace QZBench

#endif
