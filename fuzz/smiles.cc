// libFuzzer target over the SMILES line reader: the first byte chooses SMILES or CXSMILES input
// and the parse bits (strict, no kekulization), the rest is the text, one record a line. Every
// molecule read is written as canonical SMILES and as CXSMILES, and each text written is read
// again. A crash, a hang or a sanitizer report is a finding; refused lines are the expected
// answer to most inputs.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, uint32_t
#include <string>   // for std::string

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/smiles/qzsmilesline.h"       // for QZChem::QZIFlavor::SMILES
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"          // for QZSystem::QZErrorLevel

namespace {

// Records per input: enough to pass from line to line, few enough to stay fast.
constexpr int kMaxMolecules = 8;
constexpr uint8_t kExtendedInput = 0x4;

std::string Written(QZChem::QZGraphMolecule& mol, uint32_t format) {
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(format);
  QZChem::QZWriteMoleculeByFormat(oms, mol);
  return oms.GetString();
}

void ReadBack(const std::string& text, uint32_t format) {
  QZChem::qzmolistream ims;
  ims.openstring(text);
  ims.SetFormat(format);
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
  const uint32_t format =
      (data[0] & kExtendedInput) != 0 ? QZChem::QZFormat::CXSMILES : QZChem::QZFormat::SMI;
  QZChem::qzmolistream ims;
  ims.openstring(data + 1, size - 1);
  ims.SetFormat(format);
  ims.SetFlavor(format, data[0] & QZChem::QZIFlavor::SMILES::All);
  QZChem::QZGraphMolecule mol;
  for (int i = 0; i < kMaxMolecules && QZChem::QZReadMoleculeLoop(ims, mol); ++i) {
    ReadBack(Written(mol, QZChem::QZFormat::CAN), QZChem::QZFormat::SMI);
    ReadBack(Written(mol, QZChem::QZFormat::CXSMILES), QZChem::QZFormat::CXSMILES);
  }
  return 0;
}
