// libFuzzer target over the CIF read entry with small-molecule blocks: the site reading, matching
// and lattice joining, and the small-molecule writer on every molecule read, whose text is read
// again. A crash, a hang or a sanitizer report is a finding.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteUnmodifiedMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"          // for QZSystem::QZErrorLevel

namespace {

// Molecules per input: enough for a second block, few enough to stay fast.
constexpr int kMaxMolecules = 4;

std::string Written(const QZChem::QZMolBase& mol) {
  QZChem::qzmolostream oms;
  oms.SetFormat(QZChem::QZFormat::CIF);
  oms.openstring();
  QZChem::QZWriteUnmodifiedMolecule(oms, mol);
  return oms.GetString();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QZChem::qzmolistream ims;
  ims.openstring(data, size);
  ims.SetFormat(QZChem::QZFormat::CIF);
  QZChem::QZGraphMolecule mol;
  for (int i = 0; i < kMaxMolecules && QZChem::QZReadMoleculeLoop(ims, mol); ++i) {
    QZChem::qzmolistream again;
    again.openstring(Written(mol));
    again.SetFormat(QZChem::QZFormat::CIF);
    QZChem::QZGraphMolecule back;
    QZChem::QZReadMoleculeLoop(again, back);
  }
  return 0;
}
