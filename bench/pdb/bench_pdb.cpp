// Times reading every molecule of a PDB file through qzmolistream three ways: the default PDB
// flavor (reader and after-read perception: connectivity, rings, bond orders, hydrogens, charges,
// secondary structure), the same without secondary structure, and the reader's bits alone. Prints
// one JSON line with the seconds per read of each run of each and the peak memory. Usage:
// qz_bench_pdb FILE [RUNS [READS [default|no_secondary|plain]]] (that way alone and cold: no read
// before the timed ones); bench/pdb.py calls it next to the peers on the same files, with as many
// reads a run as they get (bench/pdb/pdbbenchruns.h).
#include <algorithm>  // for std::find_if, std::none_of
#include <cstdio>     // for std::printf, std::fprintf
#include <iterator>   // for std::begin, std::end
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "bench/qzbenchargs.h"              // for QZBench::RunsFromArgs, QZBench::PrintPeakMemory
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
  // A way named after READS is timed alone and cold, for its first read's time and memory.
  const std::string only = argc > 4 ? std::string(argv[4]) + "_s" : "";
  const auto timed = [&only](const Way& way) { return only.empty() || only == way.key; };
  if (!only.empty() && std::none_of(std::begin(ways), std::end(ways), timed)) {
    std::fprintf(stderr, "no way %s: default, no_secondary or plain\n", argv[4]);
    return 2;
  }
  double perRead = 0.0;
  // One read of each way before the timed ones, as the peers' programs make it (TimeRuns).
  for (Way& way : ways) {
    if (only.empty() && !TimeReads(argv[1], way, 1, perRead)) return 1;
  }
  // The ways take turns, so that a change of the machine's load falls on all of them alike.
  for (int run = 0; run < runs; ++run) {
    for (Way& way : ways) {
      if (!timed(way)) continue;
      if (!TimeReads(argv[1], way, reads, perRead)) return 1;
      way.seconds.push_back(perRead);
    }
  }
  const Way& counted =
      only.empty() ? ways[0] : *std::find_if(std::begin(ways), std::end(ways), timed);
  std::printf("{\"atoms\":%zu,\"bonds\":%zu,\"plain_bonds\":%zu", counted.pass.atoms,
              ways[0].pass.bonds, ways[2].pass.bonds);
  for (const Way& way : ways) {
    if (timed(way)) std::printf(",\"%s\":%s", way.key, QZBench::JsonSeconds(way.seconds).c_str());
  }
  QZBench::PrintPeakMemory();
  std::printf("}\n");
  return 0;
}
