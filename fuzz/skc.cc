// libFuzzer target over the SKC reader: the input is one sketch, read through the molecule stream
// and walked as a consumer would (atoms, bonds, reaction roles). A crash, a hang or a sanitizer
// report is a finding; refused records are the expected answer to most inputs.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t
#include <memory>   // for std::unique_ptr

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                 // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"               // for QZChem::QZNewMolBase
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"         // for QZSystem::QZErrorLevel
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle

using QZSystem::QZIterHandle;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QZChem::qzmolistream in;
  if (!in.SetFormat(QZChem::QZFormat::SKC) || !in.openstring(data, size)) return 0;
  std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(1));
  volatile size_t seen = 0;
  while (QZChem::QZReadMoleculeLoop(in, *mol)) {
    for (QZIterHandle<QZChem::QZAtomBase> atom(mol->GetAtoms()); atom; ++atom) {
      float xyz[3];
      mol->GetCoords(*atom, xyz);
      seen = seen + atom->GetAtomicNum() + atom->GetImplicitHCount() + atom->GetRxnRole() +
             (xyz[1] > 0.0f);
    }
    for (QZIterHandle<QZChem::QZBondBase> bond(mol->GetBonds()); bond; ++bond) {
      seen = seen + bond->GetOrder() + bond->GetBgn()->GetIdx() + bond->GetEnd()->GetIdx();
    }
  }
  return 0;
}
