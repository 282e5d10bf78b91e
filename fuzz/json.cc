// libFuzzer target over the molecule JSON reader: the input is a JSON molecule stream, read record
// by record into single-conformer molecules (with the stream's perception) and again into
// multi-conformer molecules. Every molecule read is written back, and the text written must parse
// as JSON and read again: a crash, a hang, a sanitizer report or unparseable output is a finding;
// refused documents are the expected answer to most inputs.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t
#include <cstdlib>  // for std::abort
#include <string>   // for std::string

#include <rapidjson/document.h>  // for rapidjson::Document

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/formats/json/qzmoljson.h"           // for QZChem::QZMolToJSONString
#include "chem/formats/json/qzmoljsonflavors.h"    // for QZChem::QZOFlavor::JSON
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "chem/model/qzmcmolecule.h"               // for QZChem::QZFloatMCMol
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"         // for QZSystem::QZErrorLevel
#include "foundation/qzjsondocument.h"             // for QZSystem::QZJSONAnyDoubles

namespace {

// Enough records to reach the stream's record splitting without letting one input run long.
constexpr int kMaxRecords = 8;
constexpr uint32_t kEveryFlag = 0x4FFF;

void CheckWritten(const QZChem::QZMolBase& mol) {
  const std::string text = QZChem::QZMolToJSONString(mol, kEveryFlag);
  rapidjson::Document document;
  if (!QZSystem::QZJSONParseDocument(document, text, QZSystem::QZJSONAnyDoubles)) std::abort();
  QZChem::QZFloatMCMol again;
  QZChem::QZMolFromJSONDocument(again, text);
}

template <class Read>
void ReadAll(const std::string& text, Read read) {
  QZChem::qzmolistream ims;
  ims.SetFormat(QZChem::QZFormat::JSON);
  if (!ims.openstring(text)) return;
  for (int i = 0; i < kMaxRecords && ims.IsReadable(); ++i) {
    if (!read(ims)) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReadAll(text, [](QZChem::qzmolistream& ims) {
    QZChem::QZGraphMolecule mol;
    const bool read = QZChem::QZReadMoleculeLoop(ims, mol);
    if (read) CheckWritten(mol);
    return read;
  });
  ReadAll(text, [](QZChem::qzmolistream& ims) {
    QZChem::QZFloatMCMol mol;
    const bool read = QZChem::QZReadMolecule(ims, mol);
    if (read) CheckWritten(mol);
    return read;
  });
  return 0;
}
