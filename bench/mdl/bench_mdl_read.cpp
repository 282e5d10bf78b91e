// Times reading every record of an SD file through qzmolistream (QZReadMoleculeLoop) with the
// default MDL flavor and with QZIFlavor::MDL::NoPerception added to it (the table as written, as a
// raw reader of another toolkit gives it), taking turns; given an output file, it then writes the
// records read back as an SD file through qzmolostream (QZWriteMoleculeByFormat with the default SD
// flavor). Prints one JSON line with the records read, the read errors, the atoms seen and every
// run's seconds of each read and of the write.
// Usage: qz_bench_mdl_read FILE [RUNS [OUT.sdf]]; bench/mdl.py calls it next to RDKit and
// Open Babel on the same file.
#include <chrono>  // for std::chrono::steady_clock
#include <cstdio>  // for std::printf
#include <memory>  // for std::unique_ptr
#include <vector>  // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/mdl/qzmdlflavors.h"          // for QZChem::QZIFlavor::MDL
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"                // for QZChem::QZNewMolBase, QZMolType

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, QZBench::Seconds, QZBench::PrintRuns

namespace {

struct ReadPass {
  size_t records = 0;
  size_t atoms = 0;
  int errors = 0;
};

// One timed read of the whole file; false when it cannot be opened.
bool ReadAll(const char* path, bool plain, ReadPass& pass, std::vector<double>& seconds) {
  const auto start = std::chrono::steady_clock::now();
  QZChem::qzmolistream in;
  if (!in.open(path)) return false;
  if (plain) {
    const uint32_t format = in.GetFormat();
    in.SetFlavor(format, in.GetFlavor(format) | QZChem::QZIFlavor::MDL::NoPerception);
  }
  std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(QZChem::QZMolType::Graph));
  pass = ReadPass();
  while (QZChem::QZReadMoleculeLoop(in, *mol)) {
    ++pass.records;
    pass.atoms += mol->NumAtoms();
  }
  pass.errors = in.GetErrorCount();
  seconds.push_back(QZBench::Seconds(start, std::chrono::steady_clock::now()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS [OUT.sdf]]", 1, 3);
  if (runs == 0) return 2;
  std::vector<double> reads, plainReads, writes;
  ReadPass pass, plainPass;
  // The two reads take turns, so that a change of the machine's load falls on both alike.
  for (int run = 0; run < runs; ++run) {
    if (!ReadAll(argv[1], false, pass, reads) || !ReadAll(argv[1], true, plainPass, plainReads)) {
      return 1;
    }
  }
  if (argc > 3) {
    // The records are read once, untimed; each run writes all of them.
    std::vector<std::unique_ptr<QZChem::QZMolBase>> mols;
    QZChem::qzmolistream in;
    if (!in.open(argv[1])) return 1;
    for (;;) {
      std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(QZChem::QZMolType::Graph));
      if (!QZChem::QZReadMoleculeLoop(in, *mol)) break;
      mols.push_back(std::move(mol));
    }
    for (int run = 0; run < runs; ++run) {
      const auto start = std::chrono::steady_clock::now();
      {
        QZChem::qzmolostream out;
        if (!out.open(argv[3])) return 1;
        for (const auto& mol : mols) {
          if (QZChem::QZWriteMoleculeByFormat(out, *mol) != QZChem::QZWriteResult::Done) return 1;
        }
      }
      writes.push_back(QZBench::Seconds(start, std::chrono::steady_clock::now()));
    }
  }
  std::printf("{\"records\":%zu,\"errors\":%d,\"atoms\":%zu,\"plain_records\":%zu,"
              "\"plain_errors\":%d,\"plain_atoms\":%zu",
              pass.records, pass.errors, pass.atoms, plainPass.records, plainPass.errors,
              plainPass.atoms);
  QZBench::PrintRuns("read_s", reads);
  QZBench::PrintRuns("plain_read_s", plainReads);
  QZBench::PrintRuns("write_s", writes);
  std::printf("}\n");
  return 0;
}
