// What the bench programs share: the "FILE... [RUNS]" start of their command line, the clock they
// time with, the JSON list of every run's seconds that bench/qzbenchtiming.py takes the median of,
// the program's peak memory, and an allocator that keeps what it is given back.
#ifndef QZ_BENCH_QZBENCHARGS_H
#define QZ_BENCH_QZBENCHARGS_H

#include <algorithm>  // for std::max
#include <chrono>     // for std::chrono::steady_clock, std::chrono::duration
#include <cstdio>     // for std::fprintf, std::printf, std::fopen, std::fgets, std::sscanf
#include <cstdlib>    // for std::atoi
#include <fstream>    // for std::ifstream
#include <string>     // for std::string, std::getline, std::stoull
#include <vector>     // for std::vector

#if defined(__GLIBC__)
#include <malloc.h>  // for mallopt, M_MMAP_THRESHOLD, M_TRIM_THRESHOLD
#endif

namespace QZBench {

inline double Seconds(std::chrono::steady_clock::time_point from,
                      std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// The run count that follows the first fileCount arguments: at least 1, fallback when it is not
// given, and 0 after the usage line (the program name and arguments) when an argument is missing.
inline int RunsFromArgs(int argc, char** argv, const char* arguments, int fileCount, int fallback) {
  if (argc < fileCount + 1) {
    std::fprintf(stderr, "usage: %s %s\n", argv[0], arguments);
    return 0;
  }
  return argc > fileCount + 1 ? std::max(1, std::atoi(argv[fileCount + 1])) : fallback;
}

// The peak resident memory of this program in KiB (VmHWM), 0 when it cannot be read. Unlike
// getrusage's ru_maxrss it starts afresh at exec, so a program started by a large bench script does
// not report the script's peak as its own.
inline long PeakKilobytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  long kilobytes = 0;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) break;
  }
  std::fclose(status);
  return kilobytes;
}

// Keeps the memory that the program frees for its next allocations rather than handing it back to
// the system. A reader that frees an entry's tables of some hundred kilobytes before the next
// otherwise has them mapped anew, page by page, for every entry: maeparser alone took 240 page
// faults per protein entry, whose cost depends on what else the machine does, and its time swung
// by half from run to run. Blocks above 32 MiB, glibc's limit for this, are still mapped apart.
inline void KeepFreedMemory() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

// ',"key":[s1,s2,...]': one JSON member, to follow at least one other.
inline void PrintRuns(const char* key, const std::vector<double>& seconds) {
  std::printf(",\"%s\":[", key);
  for (size_t i = 0; i < seconds.size(); ++i) std::printf("%s%.4f", i ? "," : "", seconds[i]);
  std::printf("]");
}

// ',"peak_bytes":N': the process's peak resident memory (VmHWM), 0 where /proc does not tell. The
// figure is the new program's own: unlike the rusage of a child forked from a large interpreter,
// it does not start at the interpreter's size.
inline void PrintPeakMemory() {
  std::printf(",\"peak_bytes\":%llu", static_cast<unsigned long long>(PeakKilobytes()) * 1024);
}

}  // namespace QZBench

#endif
