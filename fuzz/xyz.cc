// libFuzzer target over the XYZ reader: the first byte chooses the perception after reading
// (connectivity, rings, bond orders, implicit hydrogens, formal charges) and whether coordinates
// are written in double precision, the rest is the file. Every record read through the molecule
// stream is written as XYZ with its charges and symbols and the text read again with the same
// perception; a crash, a hang or a sanitizer report is a finding.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, uint32_t
#include <string>   // for std::string

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/xyz/qzxyzflavors.h"          // for QZChem::QZIFlavor::XYZ, QZOFlavor::XYZ
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat, QZFlavor
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"          // for QZSystem::QZErrorLevel

namespace {

// Records per input: enough to pass from record to record, few enough that perception stays fast.
constexpr int kMaxMolecules = 8;
constexpr uint8_t kDoublePrecision = 0x20;

void ReadBack(const std::string& text, uint32_t flavor) {
  QZChem::qzmolistream ims;
  ims.openstring(text);
  ims.SetFormat(QZChem::QZFormat::XYZ);
  ims.SetFlavor(QZChem::QZFormat::XYZ, flavor);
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
  const uint32_t format = QZChem::QZFormat::XYZ;
  const uint32_t flavor = (QZChem::QZGetDefaultFlavor(format) & ~QZChem::QZFlavor::FormatBits) |
                          (data[0] & QZChem::QZIFlavor::XYZ::All);
  const uint32_t precision = (data[0] & kDoublePrecision) ? QZChem::QZOFlavor::XYZ::DoublePrecision
                                                          : QZChem::QZOFlavor::XYZ::SinglePrecision;
  QZChem::qzmolistream ims;
  ims.openstring(data + 1, size - 1);
  ims.SetFormat(format);
  if (!ims.SetFlavor(format, flavor)) return 0;
  QZChem::QZGraphMolecule mol;
  for (int i = 0; i < kMaxMolecules && QZChem::QZReadMoleculeLoop(ims, mol); ++i) {
    QZChem::qzmolostream oms;
    oms.openstring();
    oms.SetFormat(format);
    oms.SetFlavor(format, QZChem::QZGetDefaultOFlavor(format) | precision);
    QZChem::QZWriteMoleculeByFormat(oms, mol);
    ReadBack(oms.GetString(), flavor);
  }
  return 0;
}
