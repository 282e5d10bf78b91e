// libFuzzer target over the MOL2 reader: the first byte chooses the input flavor bits of format 4
// (explicit hydrogens, substructure mode) and the second whether format 7 is read; the rest is the
// file. Every molecule read goes through the read dispatch, with its Tripos typing, Kekule pass
// and ring perception, then is written back as MOL2 with the default preparation, so the writer
// sees whatever types, names and residue records hostile input can produce. A crash, a hang or a
// sanitizer report is a finding.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/mol2/qzmol2flavors.h"  // for QZChem::QZIFlavor::MOL2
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
  if (size < 2) return 0;
  const uint32_t format = (data[1] & 1) ? QZChem::QZFormat::MOL2H : QZChem::QZFormat::MOL2;
  QZChem::qzmolistream ims;
  ims.openstring(data + 2, size - 2);
  ims.SetFormat(format);
  ims.SetFlavor(QZChem::QZFormat::MOL2, QZChem::QZFlavor::PerceiveRings | (data[0] & QZChem::QZIFlavor::MOL2::ReaderBits));
  QZChem::QZGraphMolecule mol;
  for (int i = 0; i < kMaxMolecules && QZChem::QZReadMoleculeLoop(ims, mol); ++i) {
    QZChem::qzmolostream oms;
    oms.openstring();
    oms.SetFormat(format);
    QZChem::QZWriteMoleculeByFormat(oms, mol);
  }
  return 0;
}
