// libFuzzer target over the two record readers: the input is decoded as a record's binary form
// "record.v1" and read as a record's JSON document. Every record read is written in both forms
// again: the JSON written must parse and read back, the binary form written must decode, and its
// encoding must not change on a second pass. A crash, a hang, a sanitizer report, an exception or
// a broken invariant is a finding; refused inputs are the expected answer to most of them.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t
#include <cstdlib>  // for std::abort
#include <string>   // for std::string

#include <rapidjson/document.h>  // for rapidjson::Document

#include "dataflow/qzrecord.h"              // for QZDataFlow::QZRecord
#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"  // for QZSystem::QZErrorLevel
#include "foundation/qzjsondocument.h"      // for QZSystem::QZJSONAnyDoubles

namespace {

using QZDataFlow::QZBytes;
using QZDataFlow::QZRecord;

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckWritten(const QZRecord& record) {
  const std::string text = record.ToJSON();
  rapidjson::Document document;
  Check(QZSystem::QZJSONParseDocument(document, text, QZSystem::QZJSONAnyDoubles));
  QZRecord fromText;
  Check(fromText.FromJSON(text));
  const QZBytes bytes = record.EncodeBinary();
  QZRecord fromBytes;
  Check(fromBytes.FromBytesChecked(bytes));
  Check(fromBytes.EncodeBinary() == bytes);
  // Every field's children, as a reader of the record would ask for them.
  for (const auto& field : fromBytes.GetFields()) fromBytes.GetChildren(field);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QZRecord binary;
  if (binary.FromBytesChecked(QZBytes(data, data + size))) CheckWritten(binary);
  QZRecord json;
  if (json.FromJSON(std::string(reinterpret_cast<const char*>(data), size))) CheckWritten(json);
  return 0;
}
