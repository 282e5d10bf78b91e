// The timed round trip that the record benches share, ours and the peers' alike: one record (a
// text or a byte string) written for each molecule held in memory, then one fresh molecule read
// back from each record, every run's seconds of both passes printed as one JSON line.
#ifndef QZ_BENCH_QZBENCHRECORDS_H
#define QZ_BENCH_QZBENCHRECORDS_H

#include <chrono>  // for std::chrono::steady_clock
#include <cstdio>  // for std::printf
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "bench/qzbenchargs.h"  // for QZBench::Seconds, QZBench::PrintRuns

namespace QZBench {

// write(molecule) answers the molecule's record; read(record) is false when the record does not
// read back. sizeKey names the records' total size in the JSON line ("characters", "bytes");
// unreadBefore counts the molecules that were not even made and so are not in mols.
template <class Molecules, class Write, class Read>
void PrintRecordRoundTrips(const Molecules& mols, int runs, const char* sizeKey,
                           size_t unreadBefore, Write write, Read read) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> writes, reads;
  size_t size = 0, unread = 0;
  for (int run = 0; run < runs; ++run) {
    std::vector<std::string> records;
    records.reserve(mols.size());
    const auto start = Clock::now();
    for (const auto& mol : mols) records.push_back(write(*mol));
    const auto written = Clock::now();
    unread = 0;
    for (const std::string& record : records) unread += read(record) ? 0 : 1;
    reads.push_back(Seconds(written, Clock::now()));
    writes.push_back(Seconds(start, written));
    size = 0;
    for (const std::string& record : records) size += record.size();
  }
  std::printf("{\"molecules\":%zu,\"unread\":%zu,\"%s\":%zu", mols.size() + unreadBefore,
              unreadBefore + unread, sizeKey, size);
  PrintRuns("write_s", writes);
  PrintRuns("read_s", reads);
  std::printf("}\n");
}

}  // namespace QZBench

#endif
