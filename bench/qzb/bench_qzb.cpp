// Times writing the molecules of one SMILES file (the first tab- or blank-separated field of each
// line) as QZB molecule records, one byte string per molecule, and reading them back, and prints
// one JSON line with every run's seconds. Usage: qz_bench_qzb FILE [RUNS]. bench/qzb.py calls it
// next to RDKit's binary pickles of the same molecules.
#include <memory>  // for std::make_unique
#include <string>  // for std::string

#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbmoldispatch.h"     // for QZChem::QZBReadMolRecord
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "foundation/qzsstream.h"                   // for QZPlatform::qzisstream, qzosstream

#include "bench/qzbenchargs.h"       // for QZBench::RunsFromArgs
#include "bench/qzbenchmolecules.h"  // for QZBench::ReadSmilesMolecules
#include "bench/qzbenchrecords.h"    // for QZBench::PrintRecordRoundTrips

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS]", 1, 3);
  if (runs == 0) return 2;
  QZBench::Molecules mols;
  if (!QZBench::ReadSmilesMolecules(argv[1], mols)) return 1;
  QZSystem::QZBinaryIOHandler handler;
  QZSystem::QZBinaryIOHandler::RunDefaultInitializers(handler);
  auto out = std::make_unique<QZPlatform::qzosstream>();
  auto back = std::make_unique<QZPlatform::qzisstream>();
  QZBench::PrintRecordRoundTrips(
      mols, runs, "bytes", 0,
      [&](const QZChem::QZGraphMolecule& mol) {
        out->Clear();
        QZChem::QZBWriteAsMolBase(*out, mol, handler);
        return out->Str();
      },
      [&](const std::string& record) {
        QZChem::QZGraphMolecule mol;
        back->OpenBuffer(record.data(), record.size(), false);
        return QZChem::QZBReadMolRecord(*back, mol, handler) == QZSystem::QZBReturn::Success;
      });
  return 0;
}
