// RDKit's own C++ readers timed on the files of our SD and SMILES benches, so that the peer's
// figures carry no Python overhead: each pass once sanitizing (as RDKit reads by default, keeping
// hydrogens as ours does) and once raw (no sanitizing), then canonical SMILES or SD writing of the
// sanitized molecules. Every run's seconds are printed, as one JSON line, for bench/qzbenchtiming.py.
// Usage: qz_bench_rdkit_reads sdf|smiles FILE [RUNS [OUT.sdf]].
#include <chrono>    // for std::chrono::steady_clock
#include <cstdio>    // for std::printf, std::fprintf
#include <cstring>   // for std::strcmp
#include <fstream>   // for std::ifstream
#include <memory>    // for std::unique_ptr
#include <string>    // for std::string, std::getline
#include <tuple>     // for std::tie
#include <utility>   // for std::pair
#include <vector>    // for std::vector

#include <GraphMol/FileParsers/MolSupplier.h>  // for RDKit::ForwardSDMolSupplier
#include <GraphMol/FileParsers/MolWriters.h>   // for RDKit::SDWriter
#include <GraphMol/RDKitBase.h>                // for RDKit::ROMol
#include <GraphMol/SmilesParse/SmilesParse.h>  // for RDKit::SmilesToMol
#include <GraphMol/SmilesParse/SmilesWrite.h>  // for RDKit::MolToSmiles
#include <RDGeneral/RDLog.h>                   // for RDLog::LogStateSetter

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, QZBench::PrintRuns

namespace {

using Clock = std::chrono::steady_clock;
using Molecules = std::vector<std::unique_ptr<RDKit::ROMol>>;

// The molecules of one pass over the SD file (null for a record RDKit gives up on).
Molecules ReadSD(const char* path, bool sanitize) {
  std::ifstream stream(path, std::ios::binary);
  RDKit::ForwardSDMolSupplier supplier(&stream, false, sanitize, false);
  Molecules mols;
  while (!supplier.atEnd()) mols.emplace_back(supplier.next());
  return mols;
}

// One timed pass that drops each molecule once it is read, as our read loop reuses its one
// molecule: (records, records given up on).
std::pair<size_t, size_t> CountSD(const char* path, bool sanitize) {
  std::ifstream stream(path, std::ios::binary);
  RDKit::ForwardSDMolSupplier supplier(&stream, false, sanitize, false);
  size_t records = 0, dropped = 0;
  while (!supplier.atEnd()) {
    const std::unique_ptr<RDKit::ROMol> mol(supplier.next());
    if (!mol && supplier.atEnd()) break;  // the empty end of the file is no record
    ++records;
    dropped += mol ? 0 : 1;
  }
  return {records, dropped};
}

size_t CountNull(const Molecules& mols) {
  size_t count = 0;
  for (const auto& mol : mols) count += mol ? 0 : 1;
  return count;
}

int TimeSD(const char* path, int runs, const char* out) {
  std::vector<double> sanitized, raw, written;
  size_t records = 0, dropped = 0;
  for (int run = 0; run < runs; ++run) {
    for (const bool sanitize : {true, false}) {
      const auto start = Clock::now();
      const auto counts = CountSD(path, sanitize);
      (sanitize ? sanitized : raw).push_back(QZBench::Seconds(start, Clock::now()));
      if (sanitize) std::tie(records, dropped) = counts;
    }
  }
  if (out) {
    // Read once, untimed, as our bench does; each run writes every molecule.
    const Molecules mols = ReadSD(path, true);
    for (int run = 0; run < runs; ++run) {
      const auto start = Clock::now();
      {
        RDKit::SDWriter writer(out);
        for (const auto& mol : mols) {
          if (mol) writer.write(*mol);
        }
      }
      written.push_back(QZBench::Seconds(start, Clock::now()));
    }
  }
  std::printf("{\"records\":%zu,\"dropped\":%zu", records, dropped);
  QZBench::PrintRuns("sanitized_s", sanitized);
  QZBench::PrintRuns("raw_s", raw);
  QZBench::PrintRuns("write_s", written);
  std::printf("}\n");
  return 0;
}

int TimeSmiles(const char* path, int runs) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", path);
    return 1;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line.substr(0, line.find_first_of("\t ")));
  }
  std::vector<double> sanitized, raw, written;
  size_t unread = 0, characters = 0;
  for (int run = 0; run < runs; ++run) {
    Molecules mols;
    for (const bool sanitize : {false, true}) {
      mols.clear();
      mols.reserve(lines.size());
      RDKit::SmilesParserParams params;
      params.sanitize = sanitize;
      const auto start = Clock::now();
      for (const std::string& line : lines) {
        RDKit::ROMol* mol = nullptr;
        try {
          mol = RDKit::SmilesToMol(line, params);
        } catch (const std::exception&) {
          mol = nullptr;
        }
        mols.emplace_back(mol);
      }
      (sanitize ? sanitized : raw).push_back(QZBench::Seconds(start, Clock::now()));
    }
    unread = CountNull(mols);
    characters = 0;
    const auto start = Clock::now();
    for (const auto& mol : mols) {
      if (mol) characters += RDKit::MolToSmiles(*mol).size();
    }
    written.push_back(QZBench::Seconds(start, Clock::now()));
  }
  std::printf("{\"molecules\":%zu,\"unread\":%zu,\"characters\":%zu", lines.size(), unread,
              characters);
  QZBench::PrintRuns("sanitized_s", sanitized);
  QZBench::PrintRuns("raw_s", raw);
  QZBench::PrintRuns("write_s", written);
  std::printf("}\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "sdf|smiles FILE [RUNS [OUT.sdf]]", 2, 3);
  if (runs == 0) return 2;
  RDLog::LogStateSetter quiet;  // every RDKit log off: the warnings would be timed too
  if (std::strcmp(argv[1], "sdf") == 0) return TimeSD(argv[2], runs, argc > 4 ? argv[4] : nullptr);
  if (std::strcmp(argv[1], "smiles") == 0) return TimeSmiles(argv[2], runs);
  std::fprintf(stderr, "%s: the first argument is sdf or smiles\n", argv[0]);
  return 2;
}
