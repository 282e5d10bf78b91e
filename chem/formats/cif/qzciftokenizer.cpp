/*
 * Cuts a stream into records at "data_" lines. The line that ends one record already belongs to
 * the next, so it is held in pending_ between calls, which must therefore stay on the same stream.
 */
#include "chem/formats/cif/qzciftokenizer.h"

#include "foundation/qzstream.h"
#include "foundation/qzstringutil.h"

namespace QZChem {

namespace {

using QZSystem::QZStartsWith;

}  // namespace

std::unique_ptr<std::string> QZCIFTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  if (hasPending_) {
    line_ = pending_;
    hasPending_ = false;
  } else if (!NextLine(in)) {
    return nullptr;
  }
  // Lines before the first data block belong to the first record.
  bool sawBlock = QZStartsWith(line_, "data_");
  KeepLine();
  while (NextLine(in)) {
    if (QZStartsWith(line_, "data_")) {
      // For the lines "x", "data_a", "data_b", the first record takes "x" and "data_a"; "data_b"
      // waits for the next call.
      if (sawBlock) {
        pending_ = line_;
        hasPending_ = true;
        break;
      }
      sawBlock = true;
    }
    KeepLine();
  }
  return TakeRecord();
}

std::string QZCIFTokenizer::GetTitle(const std::string& record) const {
  const std::string text = QZSystem::QZExpandTabs(record);
  const size_t at = text.find("data_");
  if (at == std::string::npos) return std::string();
  size_t end = text.find_first_of("\r\n", at);
  if (end == std::string::npos) end = text.size();
  // The limit counts "data_" too, leaving at most 73 characters of name.
  if (end > at + 78) end = at + 78;
  return QZSystem::QZTrim(text.substr(at + 5, end - (at + 5)));
}

}  // namespace QZChem
