// Times reading every molecule of a PDB file through qzmolistream three ways: the default PDB
// flavor (reader and after-read perception: connectivity, rings, bond orders, hydrogens, charges,
// secondary structure), the same without secondary structure, and the reader's bits alone. Prints
// one JSON line with the seconds of each run of each. Usage: qz_bench_pdb FILE [RUNS]; bench/pdb.py
// calls it next to the peers on the same files.
#include <cstdio>  // for std::printf, std::fprintf
#include <vector>  // for std::vector

#include "bench/qzbenchargs.h"              // for QZBench::RunsFromArgs
#include "bench/pdb/pdbbenchruns.h"        // for QZBench::JsonSeconds
#include "bench/qzbenchstreamread.h"        // for QZBench::TimeReadAll, QZBench::ReadPass
#include "chem/formats/pdb/qzpdbflavors.h"  // for QZChem::QZIFlavor::PDB
#include "chem/io/qzformat.h"               // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"            // for QZChem::qzmolistream

namespace {

namespace Flavor = QZChem::QZIFlavor::PDB;

void PrepareDefaultOrPlain(QZChem::qzmolistream& in, bool plain) {
  in.SetFormat(QZChem::QZFormat::PDB);
  if (plain) {
    in.SetFlavor(QZChem::QZFormat::PDB, in.GetFlavor(QZChem::QZFormat::PDB) & Flavor::ReaderBits);
  }
}

void PrepareWithoutSecondaryStructure(QZChem::qzmolistream& in, bool) {
  in.SetFormat(QZChem::QZFormat::PDB);
  in.SetFlavor(QZChem::QZFormat::PDB,
               in.GetFlavor(QZChem::QZFormat::PDB) & ~Flavor::PerceiveSecondaryStructure);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS]", 1, 3);
  if (runs == 0) return 2;
  struct Way {
    const char* key;
    QZBench::PrepareRead prepare;
    bool plain;
    std::vector<double> seconds;
    QZBench::ReadPass pass;
  };
  Way ways[] = {{"default_s", PrepareDefaultOrPlain, false, {}, {}},
                {"no_secondary_s", PrepareWithoutSecondaryStructure, false, {}, {}},
                {"plain_s", PrepareDefaultOrPlain, true, {}, {}}};
  // The ways take turns, so that a change of the machine's load falls on all of them alike.
  for (int run = 0; run < runs; ++run) {
    for (Way& way : ways) {
      way.pass = QZBench::ReadPass();
      if (!QZBench::TimeReadAll(argv[1], way.prepare, way.plain, way.pass)) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
      }
      way.seconds.push_back(way.pass.seconds);
    }
  }
  std::printf("{\"atoms\":%zu,\"bonds\":%zu,\"plain_bonds\":%zu", ways[0].pass.atoms,
              ways[0].pass.bonds, ways[2].pass.bonds);
  for (const Way& way : ways) std::printf(",\"%s\":%s", way.key, QZBench::JsonSeconds(way.seconds).c_str());
  std::printf("}\n");
  return 0;
}
