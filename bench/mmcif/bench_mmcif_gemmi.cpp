// Times gemmi's C++ mmCIF paths on one file, one job per run of the program so that its peak memory
// is that job's: "read" is read_structure as its Python module runs it (the document parsed, the
// structure built, chain parts merged), "write" is make_mmcif_document of a structure read before
// the clock starts and the document's text in memory. Prints one JSON line with every run's
// seconds, the atom count and the peak memory.
// Usage: qz_bench_mmcif_gemmi FILE RUNS read|write; bench/mmcif.py and bench/mmcif_write.py set it
// beside our programs on the same files.
#define GEMMI_WRITE_IMPLEMENTATION
#include <fast_float/fast_float.h>  // for gemmi's number parsing, before its headers

#include <gemmi/cif.hpp>       // for gemmi::cif::read_file
#include <gemmi/mmcif.hpp>     // for gemmi::make_structure
#include <gemmi/to_cif.hpp>    // for gemmi::cif::write_cif_to_stream
#include <gemmi/to_mmcif.hpp>  // for gemmi::make_mmcif_document

#include <algorithm>  // for std::max
#include <chrono>     // for std::chrono::steady_clock
#include <cstdio>     // for std::printf, std::fprintf
#include <cstdlib>    // for std::atoi
#include <cstring>    // for std::strcmp
#include <exception>  // for std::exception
#include <sstream>    // for std::ostringstream
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "bench/qzbenchargs.h"  // for QZBench::Seconds, PrintRuns, PrintPeakMemory

namespace {

gemmi::Structure ReadStructure(const std::string& path) {
  gemmi::Structure structure = gemmi::make_structure(gemmi::cif::read_file(path));
  structure.merge_chain_parts();
  return structure;
}

size_t CountAtoms(const gemmi::Structure& structure) {
  size_t atoms = 0;
  if (structure.models.empty()) return 0;
  for (const gemmi::Chain& chain : structure.models.front().chains)
    for (const gemmi::Residue& residue : chain.residues) atoms += residue.atoms.size();
  return atoms;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[3], "read") != 0 && std::strcmp(argv[3], "write") != 0)) {
    std::fprintf(stderr, "usage: %s FILE RUNS read|write\n", argv[0]);
    return 2;
  }
  const std::string path = argv[1];
  const int runs = std::max(1, std::atoi(argv[2]));
  const bool write = std::strcmp(argv[3], "write") == 0;
  try {
    const gemmi::Structure read = write ? ReadStructure(path) : gemmi::Structure();
    std::vector<double> seconds;
    size_t atoms = CountAtoms(read);
    size_t bytes = 0;
    for (int run = 0; run < runs; ++run) {
      const auto start = std::chrono::steady_clock::now();
      if (write) {
        std::ostringstream text;
        gemmi::cif::write_cif_to_stream(text, gemmi::make_mmcif_document(read),
                                        gemmi::cif::Style::Pdbx);
        bytes = text.str().size();
      } else {
        atoms = CountAtoms(ReadStructure(path));
      }
      seconds.push_back(QZBench::Seconds(start, std::chrono::steady_clock::now()));
    }
    std::printf("{\"atoms\":%zu,\"bytes\":%zu", atoms, bytes);
    QZBench::PrintRuns("seconds", seconds);
    QZBench::PrintPeakMemory();
    std::printf("}\n");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.what());
    return 1;
  }
  return 0;
}
