// libFuzzer target over the PDB reader: the first byte chooses the reader's flavor bits, the rest
// is the file. Every molecule read goes through the read dispatch without perception, then is
// written back as PDB with all writer bits, so the writer sees whatever residue records, bonds,
// ANISOU values and stored records hostile input can produce. A crash, a hang or a sanitizer
// report is a finding.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/formats/pdb/qzpdbwriter.h"          // for QZChem::QZWritePDB
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"         // for QZSystem::QZErrorLevel

namespace {

// Molecules per input: enough to reach multi-model state, few enough to stay fast.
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
  ims.SetFormat(QZChem::QZFormat::PDB);
  ims.SetFlavor(QZChem::QZFormat::PDB, data[0]);
  QZChem::QZGraphMolecule mol;
  for (int i = 0; i < kMaxMolecules && QZChem::QZReadMoleculeLoop(ims, mol); ++i) {
    QZChem::qzmolostream oms;
    oms.openstring();
    oms.SetFormat(QZChem::QZFormat::PDB);
    QZChem::QZWritePDB(oms, mol, 0x3FF);
  }
  return 0;
}
