// libFuzzer target over the MacroModel reader: the first byte chooses whether formal charges are
// perceived after reading (input flavor bit 0x80) and whether the writer assigns MacroModel types
// (output bit 0x1); the rest is the file. Every molecule read goes through the read dispatch, then
// is written back as MacroModel, so the writer sees whatever types, connections, residue columns
// and coordinates hostile input can produce. A crash, a hang or a sanitizer report is a finding.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/macromodel/qzmacromodelflavors.h"  // for QZChem::QZIFlavor::MMOD, ...
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"          // for QZSystem::QZErrorLevel

namespace {

constexpr int kMaxMolecules = 8;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  QZChem::qzmolistream ims;
  ims.openstring(data + 1, size - 1);
  ims.SetFormat(QZChem::QZFormat::MMOD);
  ims.SetFlavor(QZChem::QZFormat::MMOD, data[0] & QZChem::QZIFlavor::MMOD::PerceiveFormalCharges);
  QZChem::QZGraphMolecule mol;
  for (int i = 0; i < kMaxMolecules && QZChem::QZReadMoleculeLoop(ims, mol); ++i) {
    QZChem::qzmolostream oms;
    oms.openstring();
    oms.SetFormat(QZChem::QZFormat::MMOD);
    oms.SetFlavor(QZChem::QZFormat::MMOD, QZChem::QZFlavor::PerceiveRings | (data[0] & QZChem::QZOFlavor::MMOD::AssignAtomTypes));
    QZChem::QZWriteMoleculeByFormat(oms, mol);
  }
  return 0;
}
