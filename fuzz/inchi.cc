// libFuzzer target over the InChI line reader: the first byte chooses the writer's flavor bits,
// the rest is the text, one record a line. Every molecule read is written back as InChI with
// those bits and the text written is read again. A crash, a leak, a hang or a sanitizer report is
// a finding (the InChI library's own included); refused lines are the expected answer to most
// inputs.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t
#include <string>   // for std::string

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"          // for QZSystem::QZErrorLevel

namespace {

// Records per input: enough to pass from line to line, few enough to stay fast.
constexpr int kMaxMolecules = 8;

std::string Written(QZChem::QZGraphMolecule& mol, uint8_t flavor) {
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::INCHI);
  oms.SetFlavor(QZChem::QZFormat::INCHI, flavor);
  QZChem::QZWriteMoleculeByFormat(oms, mol);
  return oms.GetString();
}

void ReadBack(const std::string& text) {
  QZChem::qzmolistream ims;
  ims.openstring(text);
  ims.SetFormat(QZChem::QZFormat::INCHI);
  QZChem::QZGraphMolecule again;
  QZChem::QZReadMoleculeLoop(ims, again);
}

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
  ims.SetFormat(QZChem::QZFormat::INCHI);
  QZChem::QZGraphMolecule mol;
  for (int i = 0; i < kMaxMolecules && QZChem::QZReadMoleculeLoop(ims, mol); ++i) {
    ReadBack(Written(mol, data[0]));
  }
  return 0;
}
