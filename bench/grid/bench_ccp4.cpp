// Times reading and writing CCP4 maps, ours (QZReadCCP4Grid, QZWriteCCP4Grid) or gemmi's C++ Ccp4
// (read_ccp4_file with the axes reordered to x, y, z, as ours reads them, and write_ccp4_map), and
// prints one JSON line: the points, every run's read and write seconds and the peak resident memory.
// Each side runs in a process of its own so that its peak is its own.
//   qz_bench_ccp4 make POINTS FILE [cell]  writes a float map of about POINTS points with gemmi: a
//                                          box inside a larger cell, or the whole cell ("cell"),
//                                          whose three axes our reader wraps
//   qz_bench_ccp4 ours|gemmi FILE [RUNS]   times the side; each write makes FILE.out anew
#include <algorithm>  // for std::max
#include <chrono>     // for std::chrono::steady_clock
#include <cmath>      // for std::cbrt, std::lround, std::sin
#include <cstdio>     // for std::printf, std::fprintf, std::remove
#include <cstdlib>    // for std::atoi, std::atol
#include <cstring>    // for std::strcmp
#include <exception>  // for std::exception
#include <stdexcept>  // for std::runtime_error
#include <string>     // for std::string
#include <vector>     // for std::vector

#include <gemmi/ccp4.hpp>  // for gemmi::Ccp4, gemmi::MapSetup

#include "bench/qzbenchargs.h"     // for QZBench::Seconds, QZBench::PrintRuns, ...
#include "foundation/qzfstream.h"  // for QZPlatform::qzifstream, QZPlatform::qzofstream
#include "grid/qzccp4map.h"        // for QZSystem::QZReadCCP4Grid, QZSystem::QZWriteCCP4Grid
#include "grid/qzfizzgrid.h"       // for QZSystem::QZFizzGrid

namespace {

using Clock = std::chrono::steady_clock;

// A cube of about points points at 0.5 angstrom, values that vary smoothly, as density does.
void MakeMap(long points, const std::string& path, bool wholeCell) {
  const int side = std::max(2, static_cast<int>(std::lround(std::cbrt(double(points)))));
  const int intervals = wholeCell ? side : 2 * side;
  gemmi::Ccp4<float> map;
  map.grid.set_unit_cell(0.5 * intervals, 0.5 * intervals, 0.5 * intervals, 90, 90, 90);
  map.grid.set_size_without_checking(side, side, side);
  map.grid.axis_order = gemmi::AxisOrder::XYZ;
  for (size_t i = 0; i < map.grid.data.size(); ++i) {
    map.grid.data[i] = static_cast<float>(std::sin(0.001 * double(i)) * 3.0);
  }
  map.update_ccp4_header(2, true);
  // A box inside a larger cell: the sampling of the cell stays twice the box.
  if (!wholeCell) map.set_header_3i32(8, intervals, intervals, intervals);
  map.write_ccp4_map(path);
}

// Each timed write makes a new file: replacing the last run's would time the file system freeing
// its pages, which its write-back to disk makes swing by half from run to run.
void DropOutput(const std::string& out) { std::remove(out.c_str()); }

struct Runs {
  std::vector<double> read, write;
  size_t points = 0;
};

Runs TimeOurs(const std::string& path, const std::string& out, int runs) {
  Runs result;
  for (int run = 0; run < runs; ++run) {
    QZSystem::QZFizzGrid grid;
    const auto start = Clock::now();
    QZPlatform::qzifstream in;
    if (!in.Open(path) || !QZSystem::QZReadCCP4Grid(in, grid)) throw std::runtime_error("read");
    DropOutput(out);
    const auto read = Clock::now();
    QZPlatform::qzofstream stream;
    if (!stream.Open(out) || !QZSystem::QZWriteCCP4Grid(stream, grid)) {
      throw std::runtime_error("write");
    }
    stream.Close();
    const auto written = Clock::now();
    result.read.push_back(QZBench::Seconds(start, read));
    result.write.push_back(QZBench::Seconds(read, written));
    result.points = grid.GetSize();
  }
  return result;
}

Runs TimeGemmi(const std::string& path, const std::string& out, int runs) {
  Runs result;
  for (int run = 0; run < runs; ++run) {
    gemmi::Ccp4<float> map;
    const auto start = Clock::now();
    map.read_ccp4_file(path);
    map.setup(0.0f, gemmi::MapSetup::ReorderOnly);
    DropOutput(out);
    const auto read = Clock::now();
    map.write_ccp4_map(out);
    const auto written = Clock::now();
    result.read.push_back(QZBench::Seconds(start, read));
    result.write.push_back(QZBench::Seconds(read, written));
    result.points = map.grid.data.size();
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "make") == 0) {
    MakeMap(std::atol(argv[2]), argv[3], argc > 4 && std::strcmp(argv[4], "cell") == 0);
    return 0;
  }
  if (argc < 3 || (std::strcmp(argv[1], "ours") != 0 && std::strcmp(argv[1], "gemmi") != 0)) {
    std::fprintf(stderr, "usage: %s make POINTS FILE [cell] | ours|gemmi FILE [RUNS]\n", argv[0]);
    return 2;
  }
  const std::string path = argv[2];
  const std::string out = path + ".out";
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  try {
    const Runs runsDone = std::strcmp(argv[1], "ours") == 0 ? TimeOurs(path, out, runs)
                                                             : TimeGemmi(path, out, runs);
    std::printf("{\"points\":%zu,\"peak_kb\":%ld", runsDone.points, QZBench::PeakKilobytes());
    QZBench::PrintRuns("read_s", runsDone.read);
    QZBench::PrintRuns("write_s", runsDone.write);
    std::printf("}\n");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s failed\n", path.c_str(), error.what());
    return 1;
  }
  std::remove(out.c_str());
  return 0;
}
