// RDKit's own C++ readers and writers timed on the files of our benches, so that the peer's
// figures carry no Python overhead. "sdf" and "smiles" read each file once sanitizing (as RDKit
// reads by default, keeping hydrogens as ours does) and once raw (no sanitizing), then write
// canonical SMILES or SD of the sanitized molecules. "json" and "pickle" read the molecules of a
// SMILES file, sanitizing and untimed, then time MolInterchange JSON or binary pickles, one record
// per molecule, and one fresh molecule read back from each, as bench/moljson.py and bench/qzb.py
// time ours. Every run's seconds are printed, as one JSON line, for bench/qzbenchtiming.py.
// Usage: qz_bench_rdkit_reads sdf|smiles|json|pickle FILE [RUNS [OUT.sdf]].
#include <chrono>    // for std::chrono::steady_clock
#include <cstdio>    // for std::printf, std::fprintf
#include <cstring>   // for std::strcmp
#include <fstream>   // for std::ifstream
#include <memory>    // for std::unique_ptr
#include <string>    // for std::string, std::getline
#include <tuple>     // for std::tie
#include <utility>   // for std::pair
#include <vector>    // for std::vector

#include <GraphMol/FileParsers/MolSupplier.h>        // for RDKit::ForwardSDMolSupplier
#include <GraphMol/FileParsers/MolWriters.h>         // for RDKit::SDWriter
#include <GraphMol/MolInterchange/MolInterchange.h>  // for RDKit::MolInterchange::MolToJSONData
#include <GraphMol/MolPickler.h>                     // for RDKit::MolPickler
#include <GraphMol/RDKitBase.h>                      // for RDKit::ROMol
#include <GraphMol/SmilesParse/SmilesParse.h>        // for RDKit::SmilesToMol
#include <GraphMol/SmilesParse/SmilesWrite.h>        // for RDKit::MolToSmiles
#include <RDGeneral/RDLog.h>                         // for RDLog::LogStateSetter

#include "bench/qzbenchargs.h"     // for QZBench::RunsFromArgs, QZBench::PrintRuns
#include "bench/qzbenchrecords.h"  // for QZBench::PrintRecordRoundTrips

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

// The SMILES of each line of the file, its first tab- or blank-separated field; false after saying
// so when the file cannot be opened.
bool ReadSmilesLines(const char* path, std::vector<std::string>& lines) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", path);
    return false;
  }
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line.substr(0, line.find_first_of("\t ")));
  }
  return true;
}

// The molecule of one SMILES, sanitized, or null when RDKit cannot read it.
RDKit::ROMol* ParseSmiles(const std::string& smiles, const RDKit::SmilesParserParams& params) {
  try {
    return RDKit::SmilesToMol(smiles, params);
  } catch (const std::exception&) {
    return nullptr;
  }
}

int TimeSmiles(const char* path, int runs) {
  std::vector<std::string> lines;
  if (!ReadSmilesLines(path, lines)) return 1;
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
      for (const std::string& line : lines) mols.emplace_back(ParseSmiles(line, params));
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

// The record round trips of the molecules RDKit reads from the SMILES file: "json" as its Python
// MolToJSON and JSONToMols run, "pickle" as Mol.ToBinary and Chem.Mol(bytes), with the default
// pickled properties.
int TimeRecords(const char* path, int runs, bool json) {
  std::vector<std::string> lines;
  if (!ReadSmilesLines(path, lines)) return 1;
  Molecules mols;
  for (const std::string& line : lines) {
    std::unique_ptr<RDKit::ROMol> mol(ParseSmiles(line, RDKit::SmilesParserParams()));
    if (mol) mols.push_back(std::move(mol));
  }
  const size_t unread = lines.size() - mols.size();
  if (json) {
    QZBench::PrintRecordRoundTrips(
        mols, runs, "characters", unread,
        [](const RDKit::ROMol& mol) { return RDKit::MolInterchange::MolToJSONData(mol); },
        [](const std::string& text) {
          return RDKit::MolInterchange::JSONDataToMols(text).size() == 1;
        });
    return 0;
  }
  QZBench::PrintRecordRoundTrips(
      mols, runs, "bytes", unread,
      [](const RDKit::ROMol& mol) {
        std::string pickle;
        RDKit::MolPickler::pickleMol(mol, pickle);
        return pickle;
      },
      [](const std::string& pickle) {
        try {
          return RDKit::ROMol(pickle).getNumAtoms() > 0;
        } catch (const std::exception&) {
          return false;
        }
      });
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs =
      QZBench::RunsFromArgs(argc, argv, "sdf|smiles|json|pickle FILE [RUNS [OUT.sdf]]", 2, 3);
  if (runs == 0) return 2;
  RDLog::LogStateSetter quiet;  // every RDKit log off: the warnings would be timed too
  if (std::strcmp(argv[1], "sdf") == 0) return TimeSD(argv[2], runs, argc > 4 ? argv[4] : nullptr);
  if (std::strcmp(argv[1], "smiles") == 0) return TimeSmiles(argv[2], runs);
  if (std::strcmp(argv[1], "json") == 0) return TimeRecords(argv[2], runs, true);
  if (std::strcmp(argv[1], "pickle") == 0) return TimeRecords(argv[2], runs, false);
  std::fprintf(stderr, "%s: the first argument is sdf, smiles, json or pickle\n", argv[0]);
  return 2;
}
