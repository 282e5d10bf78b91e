// Times reading SMILES and writing canonical isomeric SMILES for every line of one file (the first
// tab- or blank-separated field), and prints one JSON line with every run's seconds of three
// passes: the plain read (the parser alone, as RDKit's without sanitizing), the read with the
// perception that RDKit's sanitizing read does (rings, aromaticity, symmetry classes and
// stereocentres), and the write over the perceived molecules. Usage: qz_bench_smiles FILE [RUNS].
// bench/smiles.py calls it next to RDKit and Open Babel on the same file.
#include <chrono>   // for std::chrono::steady_clock
#include <cstdint>  // for uint32_t
#include <cstdio>   // for std::printf, std::fprintf
#include <fstream>  // for std::ifstream
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string, std::getline
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"                 // for QZChem::QZGraphMolecule
#include "chem/smiles/qzsmilesflavor.h"                 // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilesparse.h"                  // for QZChem::QZParseSmiles
#include "chem/smiles/qzsmileswriter.h"                 // for QZChem::QZCreateSmilesString
#include "chem/stereo/qzstereoperception.h"             // for QZChem::QZPerceiveStereocenters

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, QZBench::Seconds, QZBench::PrintRuns

namespace {

using Clock = std::chrono::steady_clock;
using Molecules = std::vector<std::unique_ptr<QZChem::QZGraphMolecule>>;

// Every line parsed into mols (empty, with room for them), perceived when asked; the count of
// lines that do not parse.
size_t ReadAll(const std::vector<std::string>& lines, bool perceive, Molecules& mols) {
  QZChem::QZSmilesParseOptions options;
  options.quiet = 1;
  size_t unread = 0;
  for (const std::string& line : lines) {
    mols.emplace_back(new QZChem::QZGraphMolecule);
    if (!QZChem::QZParseSmiles(*mols.back(), line, options)) {
      ++unread;
    } else if (perceive) {
      QZChem::QZPerceiveStereocenters(*mols.back(), false);
    }
  }
  return unread;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS]", 1, 3);
  if (runs == 0) return 2;
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line.substr(0, line.find_first_of("\t ")));
  }
  namespace QZOFlavor = QZChem::QZOFlavor;
  constexpr uint32_t flavor = QZOFlavor::SMILES::CanonicalOrder | QZOFlavor::SMILES::WriteIsotopes |
                              QZOFlavor::SMILES::WriteAtomStereo |
                              QZOFlavor::SMILES::WriteBondStereo;
  std::vector<double> plainReads, reads, writes;
  size_t unread = 0;
  size_t unwritten = 0;
  size_t characters = 0;
  for (int run = 0; run < runs; ++run) {
    Molecules mols;
    for (const bool perceive : {false, true}) {
      mols.clear();  // the molecules of the last pass go untimed
      mols.reserve(lines.size());
      const auto start = Clock::now();
      unread = ReadAll(lines, perceive, mols);
      (perceive ? reads : plainReads).push_back(QZBench::Seconds(start, Clock::now()));
    }
    unwritten = 0;
    characters = 0;
    std::string text;
    const auto start = Clock::now();
    for (const auto& mol : mols) {
      QZChem::QZCreateSmilesString(text, *mol, flavor);
      if (text.empty()) ++unwritten;
      characters += text.size();
    }
    writes.push_back(QZBench::Seconds(start, Clock::now()));
  }
  std::printf("{\"molecules\":%zu,\"unread\":%zu,\"unwritten\":%zu,\"characters\":%zu",
              lines.size(), unread, unwritten, characters);
  QZBench::PrintRuns("plain_read_s", plainReads);
  QZBench::PrintRuns("read_s", reads);
  QZBench::PrintRuns("write_s", writes);
  std::printf("}\n");
  return 0;
}
