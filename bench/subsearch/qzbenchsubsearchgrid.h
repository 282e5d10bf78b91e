// What the substructure search bench programs (ours and each peer's) share: the grid's text lines,
// the three modes timed, and the JSON line that reports every run of each mode, so that
// bench/subsearch.py reads all sides alike.
#ifndef QZ_BENCH_SUBSEARCH_QZBENCHSUBSEARCHGRID_H
#define QZ_BENCH_SUBSEARCH_QZBENCHSUBSEARCHGRID_H

#include <time.h>   // for clock_gettime, CLOCK_THREAD_CPUTIME_ID

#include <cstddef>  // for size_t
#include <cstdint>  // for uint64_t
#include <cstdio>   // for std::printf
#include <fstream>  // for std::ifstream
#include <string>   // for std::string, std::getline
#include <vector>   // for std::vector

#include "bench/qzbenchargs.h"  // for QZBench::PrintRuns

namespace QZBench {

// The first tab- or blank-separated field of each non-empty line.
inline std::vector<std::string> GridLines(const char* path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line.substr(0, line.find_first_of("\t ")));
  }
  return lines;
}

// The CPU time of the calling thread: each side runs pinned to one core that other programs on a
// busy machine may share, and time spent waiting for the core then counts for neither.
inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

enum GridMode { AllMode, UniqueMode, SingleMode, GridModes };

// Each mode's seconds per run and the matches (hits, in single mode) of the last run.
struct GridTimes {
  std::vector<double> seconds[GridModes];
  uint64_t found[GridModes] = {0, 0, 0};

  void Add(int mode, double runSeconds, uint64_t count) {
    seconds[mode].push_back(runSeconds);
    found[mode] = count;
  }
};

inline void PrintGridTimes(const GridTimes& times, size_t patterns, size_t molecules) {
  std::printf("{\"patterns\": %zu, \"molecules\": %zu", patterns, molecules);
  PrintRuns("all_s", times.seconds[AllMode]);
  PrintRuns("unique_s", times.seconds[UniqueMode]);
  PrintRuns("single_s", times.seconds[SingleMode]);
  std::printf(", \"all_matches\": %llu, \"unique_matches\": %llu, \"single_hits\": %llu}\n",
              static_cast<unsigned long long>(times.found[AllMode]),
              static_cast<unsigned long long>(times.found[UniqueMode]),
              static_cast<unsigned long long>(times.found[SingleMode]));
}

}  // namespace QZBench

#endif
