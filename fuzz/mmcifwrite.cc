// libFuzzer target over the mmCIF writer: the bytes after the first are read as PDB and as mmCIF
// (each reader gives nothing quickly for the other's text), and every molecule read is written as
// mmCIF and as CIF, whose texts are read again. The first byte is the readers' flavor bits, its top
// bit the writer's perception bit. So the writer, and gemmi behind it, sees whatever residue
// names, numbers, cells and stored header records hostile input can produce. A crash, a hang or a
// sanitizer report is a finding.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, uint32_t
#include <string>   // for std::string

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteUnmodifiedMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"          // for QZSystem::QZErrorLevel

namespace {

// Molecules per reader and input: enough for a second model or block, few enough to stay fast.
constexpr int kMaxMolecules = 4;

std::string Written(const QZChem::QZMolBase& mol, uint32_t format, uint32_t writerFlavor) {
  QZChem::qzmolostream oms;
  oms.SetFormat(format);
  oms.SetFlavor(QZChem::QZFormat::MMCIF, writerFlavor);
  oms.openstring();
  QZChem::QZWriteUnmodifiedMolecule(oms, mol);
  return oms.GetString();
}

void ReadBack(const std::string& text) {
  QZChem::qzmolistream ims;
  ims.openstring(text);
  ims.SetFormat(QZChem::QZFormat::CIF);
  QZChem::QZGraphMolecule mol;
  for (int i = 0; i < kMaxMolecules && QZChem::QZReadMoleculeLoop(ims, mol); ++i) {
  }
}

void ReadAndWrite(const uint8_t* data, size_t size, uint32_t format, uint32_t readFlavor,
                  uint32_t writerFlavor) {
  QZChem::qzmolistream ims;
  ims.openstring(data, size);
  ims.SetFormat(format);
  ims.SetFlavor(format, readFlavor);
  QZChem::QZGraphMolecule mol;
  for (int i = 0; i < kMaxMolecules && QZChem::QZReadMoleculeLoop(ims, mol); ++i) {
    for (uint32_t written : {QZChem::QZFormat::MMCIF, QZChem::QZFormat::CIF}) {
      ReadBack(Written(mol, written, writerFlavor));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint32_t readFlavor = data[0] & 0x7F;
  const uint32_t writerFlavor = data[0] >> 7;
  ReadAndWrite(data + 1, size - 1, QZChem::QZFormat::PDB, readFlavor, writerFlavor);
  ReadAndWrite(data + 1, size - 1, QZChem::QZFormat::MMCIF, readFlavor, writerFlavor);
  return 0;
}
