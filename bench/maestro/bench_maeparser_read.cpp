// Times maeparser alone on one Maestro file, as the floor under QZMaestroReader: every "f_m_ct"
// block is parsed and every value of its atom and bond tables touched, with the read buffers that
// the reader gives maeparser: 4 KiB, or an eighth of the file's longest top-level block. Prints
// one JSON line with every run's seconds. Usage: qz_bench_maeparser_read FILE [RUNS]; a name
// ending in "gz" is read through gzip.
// bench/maestro_read.py calls it next to qz_bench_maestro_read.
#include <algorithm>  // for std::max
#include <cctype>     // for std::isalpha
#include <chrono>     // for std::chrono::steady_clock
#include <cstdio>     // for std::printf, std::fprintf
#include <cstring>    // for std::memchr
#include <exception>  // for std::exception
#include <fstream>    // for std::ifstream
#include <memory>     // for std::make_shared, std::shared_ptr
#include <string>     // for std::string
#include <vector>     // for std::vector

#include <boost/iostreams/filter/gzip.hpp>       // for boost::iostreams::gzip_decompressor
#include <boost/iostreams/filtering_stream.hpp>  // for boost::iostreams::filtering_istream
#include <maeparser/Reader.hpp>                  // for schrodinger::mae::Reader, Block

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, Seconds, PrintRuns, KeepFreedMemory

namespace {

using schrodinger::mae::Block;
using schrodinger::mae::IndexedBlock;

struct Run {
  unsigned long entries = 0;
  unsigned long atoms = 0;
  double checksum = 0.0;  // keeps the touched values alive
  double seconds = 0.0;
};

template <typename T, typename Value>
void TouchColumns(const IndexedBlock& table, Value value, double& sum) {
  for (const auto& column : table.getProperties<T>()) {
    const auto& values = column.second->data();
    for (size_t row = 0; row < values.size(); ++row) {
      if (column.second->isDefined(row)) sum += value(values[row]);
    }
  }
}

// maeparser converts a table's values when it is asked for the table, anew on every request, so
// each table is asked for once. The row count of the table.
size_t TouchTable(Block& block, const char* name, double& sum) {
  if (!block.hasIndexedBlock(name)) return 0;
  const std::shared_ptr<const IndexedBlock> table = block.getIndexedBlock(name);
  TouchColumns<int>(*table, [](int v) { return v; }, sum);
  TouchColumns<double>(*table, [](double v) { return v; }, sum);
  TouchColumns<std::string>(*table, [](const std::string& v) { return double(v.size()); }, sum);
  TouchColumns<schrodinger::mae::BoolProperty>(
      *table, [](schrodinger::mae::BoolProperty v) { return v ? 1.0 : 0.0; }, sum);
  return table->size();
}

std::shared_ptr<std::istream> Open(const std::string& path) {
  auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
  if (!*file) throw std::runtime_error("cannot open " + path);
  if (path.size() < 2 || path.compare(path.size() - 2, 2, "gz") != 0) return file;
  auto packed = std::make_shared<boost::iostreams::filtering_istream>();
  packed->push(boost::iostreams::gzip_decompressor());
  packed->push(*file);
  // The filter reads from the file, which must live as long as the filter.
  return std::shared_ptr<std::istream>(packed.get(), [packed, file](std::istream*) {});
}

// The reader's rule (MaestroPieceBufferBytes): eight buffers for the longest top-level block, 4 KiB
// at least. A top-level block starts with a name or a "{" at the start of a line ("f_m_ct {"; a
// table's rows there start with their index) and runs to the next one.
size_t BufferBytes(const std::string& path) {
  const std::shared_ptr<std::istream> input = Open(path);
  std::vector<char> chunk(1 << 16);
  size_t offset = 0;  // of the chunk in the text
  size_t block_start = 0;
  size_t longest = 0;
  bool line_start = true;
  while (input->read(chunk.data(), static_cast<std::streamsize>(chunk.size())) ||
         input->gcount() > 0) {
    const size_t count = static_cast<size_t>(input->gcount());
    for (size_t i = 0; i < count;) {
      const char c = chunk[i];
      if (line_start && (c == '{' || std::isalpha(static_cast<unsigned char>(c)))) {
        longest = std::max(longest, offset + i - block_start);
        block_start = offset + i;
      }
      const void* newline = std::memchr(chunk.data() + i, '\n', count - i);
      line_start = newline != nullptr;
      i = newline ? static_cast<size_t>(static_cast<const char*>(newline) - chunk.data()) + 1
                  : count;
    }
    offset += count;
  }
  longest = std::max(longest, offset - block_start);
  return std::max<size_t>(4096, longest / 8 + 1);
}

Run ReadAll(const std::string& path) {
  Run run;
  const size_t buffer = BufferBytes(path);
  const auto start = std::chrono::steady_clock::now();
  schrodinger::mae::Reader reader(Open(path), buffer);
  while (const std::shared_ptr<Block> block = reader.next("f_m_ct")) {
    ++run.entries;
    run.atoms += TouchTable(*block, "m_atom", run.checksum);
    TouchTable(*block, "m_bond", run.checksum);
  }
  run.seconds = QZBench::Seconds(start, std::chrono::steady_clock::now());
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS]", 1, 3);
  if (runs == 0) return 2;
  // Both sides alike, so that neither side's times depend on the cost of page faults.
  QZBench::KeepFreedMemory();
  try {
    std::vector<double> seconds;
    Run run;
    for (int i = 0; i < runs; ++i) {
      run = ReadAll(argv[1]);
      seconds.push_back(run.seconds);
    }
    std::printf("{\"entries\":%lu,\"atoms\":%lu,\"checksum\":%.6g", run.entries, run.atoms,
                run.checksum);
    QZBench::PrintRuns("seconds", seconds);
    QZBench::PrintPeakMemory();
    std::printf("}\n");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
