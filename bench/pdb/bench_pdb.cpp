// Times reading every molecule of a PDB file through qzmolistream three ways: the default PDB
// flavor (reader and after-read perception: connectivity, rings, bond orders, hydrogens, charges,
// secondary structure), the same without secondary structure, and the reader's bits alone. Prints
// one JSON line with the seconds per read of each run of each. Usage: qz_bench_pdb FILE [RUNS
// [READS]]; bench/pdb.py calls it next to the peers on the same files, with as many reads a run as
// they get (bench/pdb/pdbbenchruns.h).
#include <cstdio>  // for std::printf, std::fprintf
#include <vector>  // for std::vector

#include "bench/qzbenchargs.h"              // for QZBench::RunsFromArgs
#include "bench/pdb/pdbbenchruns.h"         // for QZBench::JsonSeconds, QZBench::ReadsFromArgs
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

struct Way {
  const char* key;
  QZBench::PrepareRead prepare;
  bool plain;
  std::vector<double> seconds;
  QZBench::ReadPass pass;
};

// Reads the file reads times as way reads it, perRead the mean seconds of a read; false (reported)
// when the file cannot be opened.
bool TimeReads(const char* path, Way& way, int reads, double& perRead) {
  double seconds = 0.0;
  for (int read = 0; read < reads; ++read) {
    way.pass = QZBench::ReadPass();
    if (!QZBench::TimeReadAll(path, way.prepare, way.plain, way.pass)) {
      std::fprintf(stderr, "cannot open %s\n", path);
      return false;
    }
    seconds += way.pass.seconds;
  }
  perRead = seconds / reads;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS [READS]]", 1, 3);
  if (runs == 0) return 2;
  const int reads = QZBench::ReadsFromArgs(argc, argv);
  Way ways[] = {{"default_s", PrepareDefaultOrPlain, false, {}, {}},
                {"no_secondary_s", PrepareWithoutSecondaryStructure, false, {}, {}},
                {"plain_s", PrepareDefaultOrPlain, true, {}, {}}};
  double perRead = 0.0;
  // One read of each way before the timed ones, as the peers' programs make it (TimeRuns).
  for (Way& way : ways) {
    if (!TimeReads(argv[1], way, 1, perRead)) return 1;
  }
  // The ways take turns, so that a change of the machine's load falls on all of them alike.
  for (int run = 0; run < runs; ++run) {
    for (Way& way : ways) {
      if (!TimeReads(argv[1], way, reads, perRead)) return 1;
      way.seconds.push_back(perRead);
    }
  }
  std::printf("{\"atoms\":%zu,\"bonds\":%zu,\"plain_bonds\":%zu", ways[0].pass.atoms,
              ways[0].pass.bonds, ways[2].pass.bonds);
  for (const Way& way : ways) {
    std::printf(",\"%s\":%s", way.key, QZBench::JsonSeconds(way.seconds).c_str());
  }
  std::printf("}\n");
  return 0;
}
