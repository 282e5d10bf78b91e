// libFuzzer target over write-then-read-back: the first byte chooses the input format (SMILES,
// SD, MOL2, PDB, XYZ or JSON) and its flavor bits, the rest is the file. Every molecule read is
// written in each format that keeps all it is compared on (SD, isomeric SMILES, CXSMILES, CSV,
// JSON, QZB, XYZ, CDX) and read back; a write reported Done whose read back differs from the
// molecule written, as far as the format keeps it, stops the run with both summaries, as does a
// crash, a hang or a sanitizer report.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, uint32_t
#include <cstdio>   // for std::fprintf
#include <cstdlib>  // for std::abort
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/smiles/qzsmilesline.h"       // for QZChem::QZIFlavor::SMILES
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/io/qzwriteresult.h"                  // for QZChem::QZWriteResult
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"          // for QZSystem::QZErrorLevel
#include "tests/tools/qzwritecomparison.h"          // for QZWriteComparison::Summary

namespace {

namespace QZFormat = QZChem::QZFormat;
namespace QZIFlavor = QZChem::QZIFlavor;

// Molecules per input: enough for a second record, few enough to stay fast.
constexpr int kMaxMolecules = 3;

constexpr uint32_t kInputFormats[] = {QZFormat::SMI, QZFormat::SDF, QZFormat::MOL2,
                                      QZFormat::PDB, QZFormat::XYZ, QZFormat::JSON};
constexpr uint32_t kWrittenFormats[] = {QZFormat::SDF, QZFormat::ISM, QZFormat::CXSMILES,
                                        QZFormat::CSV, QZFormat::JSON, QZFormat::QZB,
                                        QZFormat::XYZ, QZFormat::CDX};

void CheckRoundTrip(const QZChem::QZGraphMolecule& mol, uint32_t format) {
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(format);
  QZChem::QZGraphMolecule copy(mol);  // a writer may prepare the molecule it is given
  if (QZChem::QZWriteMoleculeByFormat(oms, copy) != QZChem::QZWriteResult::Done) return;
  const std::string text = oms.GetString();
  QZChem::qzmolistream ims;
  ims.openstring(text);
  ims.SetFormat(format);
  QZChem::QZGraphMolecule back;
  const QZWriteComparison::Keeps& keeps = *QZWriteComparison::KeepsOf(format, mol);
  const std::string difference =
      QZChem::QZReadMoleculeLoop(ims, back)
          ? QZWriteComparison::FirstDifference(QZWriteComparison::Summary(mol, keeps),
                                               QZWriteComparison::Summary(back, keeps))
          : "nothing read back";
  if (difference.empty()) return;
  std::fprintf(stderr, "format %u: written Done but read back differs: %s\nwritten:\n%s\n",
               format, difference.c_str(), text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  constexpr size_t kInputs = sizeof(kInputFormats) / sizeof(kInputFormats[0]);
  const uint32_t format = kInputFormats[(data[0] & 0x7) % kInputs];
  QZChem::qzmolistream ims;
  ims.openstring(data + 1, size - 1);
  ims.SetFormat(format);
  uint32_t flavor = data[0] >> 3;
  // SMILES read without the Kekule step keeps the written bond classes as orders, a form for
  // callers that assign orders themselves; the writers take molecules with their orders assigned.
  if (format == QZFormat::SMI) flavor &= ~QZIFlavor::SMILES::SkipKekulization;
  ims.SetFlavor(format, flavor);
  QZChem::QZGraphMolecule mol;
  for (int i = 0; i < kMaxMolecules && QZChem::QZReadMoleculeLoop(ims, mol); ++i) {
    for (uint32_t written : kWrittenFormats) CheckRoundTrip(mol, written);
  }
  return 0;
}
