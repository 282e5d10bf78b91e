/*
 * Gathers input lines until one closes the record, then hands them over as one string from which
 * the title can be cut.
 */
#include "chem/formats/mdl/qzsdftokenizer.h"

#include "chem/io/qztokenizertext.h"
#include "foundation/qzstream.h"
#include "foundation/qzstringutil.h"

namespace QZChem {

namespace {

using QZSystem::QZStartsWith;

}  // namespace

std::unique_ptr<std::string> QZSDFTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  while (NextLine(in)) {
    KeepLine();
    if (QZStartsWith(line_, "$$$$")) break;
    if (QZStartsWith(line_, "M  END")) {
      // Only peeked: a '$' or '>' stays in the stream for the next NextLine of this loop.
      const int next = QZPeekInputByte(in);
      if (next != '$' && next != '>') break;
    }
  }
  return TakeRecord();
}

std::string QZSDFTokenizer::GetTitle(const std::string& record) const {
  const size_t end = record.find_first_of("\r\n");
  return end == std::string::npos ? std::string() : record.substr(0, end);
}

}  // namespace QZChem
