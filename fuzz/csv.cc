// libFuzzer target over the CSV reader: the first byte chooses whether a first line that is no
// SMILES names the columns, the rest is the file. Every row read through the molecule stream is
// written as CSV, with a header line, into one text that is read again afterwards with the header
// bit; a crash, a hang or a sanitizer report is a finding.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, uint32_t

#include "chem/formats/csv/qzcsv.h"                 // for QZChem::QZIFlavor::CSV
#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat, QZFlavor
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"          // for QZSystem::QZErrorLevel

namespace {

// Rows per input: enough to pass from row to row under one header, few enough to stay fast.
constexpr int kMaxMolecules = 16;

uint32_t InputFlavor(uint32_t formatBits) {
  return (QZChem::QZGetDefaultFlavor(QZChem::QZFormat::CSV) & ~QZChem::QZFlavor::FormatBits) |
         (formatBits & QZChem::QZIFlavor::CSV::Header);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint32_t format = QZChem::QZFormat::CSV;
  QZChem::qzmolistream ims;
  ims.openstring(data + 1, size - 1);
  ims.SetFormat(format);
  if (!ims.SetFlavor(format, InputFlavor(data[0]))) return 0;
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(format);
  oms.SetFlavor(format, QZChem::QZGetDefaultOFlavor(format) | QZChem::QZOFlavor::CSV::Header);
  QZChem::QZGraphMolecule mol;
  for (int i = 0; i < kMaxMolecules && QZChem::QZReadMoleculeLoop(ims, mol); ++i) {
    QZChem::QZWriteMoleculeByFormat(oms, mol);
  }
  QZChem::qzmolistream again;
  again.openstring(oms.GetString());
  again.SetFormat(format);
  again.SetFlavor(format, InputFlavor(QZChem::QZIFlavor::CSV::Header));
  for (int i = 0; i < kMaxMolecules && QZChem::QZReadMoleculeLoop(again, mol); ++i) {
  }
  return 0;
}
