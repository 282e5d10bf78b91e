// libFuzzer target over the CIF read entry and its mmCIF and chemical-component readers: the first
// byte chooses the mmCIF flavor bits (alternate locations, perception), the rest is the file. Every
// molecule read (the queued models too) goes through the read dispatch, and the CIF metadata stored
// on it is built into a set and written again, so the metadata model sees whatever hostile blocks
// can leave. A crash, a hang or a sanitizer report is a finding.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t

#include "chem/formats/cif/qzcifflavors.h"  // for QZChem::QZIFlavor::MMCIF
#include "chem/formats/cif/qzcifmetadata.h"        // for QZChem::QZCIFMetadata
#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"         // for QZSystem::QZErrorLevel

namespace {

// Molecules per input: enough to reach queued models and a second block, few enough to stay fast.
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
  ims.SetFormat(QZChem::QZFormat::CIF);
  ims.SetFlavor(QZChem::QZFormat::MMCIF, data[0] & QZChem::QZIFlavor::MMCIF::ReaderBits);
  QZChem::QZGraphMolecule mol;
  for (int i = 0; i < kMaxMolecules && QZChem::QZReadMoleculeLoop(ims, mol); ++i) {
    QZChem::QZCIFMetadata(mol).WriteText();
  }
  return 0;
}
