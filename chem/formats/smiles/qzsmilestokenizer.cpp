/*
 * Cuts a stream into one-line SMILES records and extracts the title from a record. The test on a
 * line's first character decides which lines count as records, and the reader loops until one
 * passes or the input ends.
 */
#include "chem/formats/smiles/qzsmilestokenizer.h"

#include "foundation/qzcharclass.h"
#include "foundation/qzstream.h"

namespace QZChem {

namespace {

using QZSystem::QZIsBlankOrTab;
using QZSystem::QZIsLineEnd;

}  // namespace

bool QZBeginsSmilesRecord(char first) {
  return first != '#' && !QZIsBlankOrTab(first) && first != '\0';
}

std::unique_ptr<std::string> QZSMILESTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  while (NextLine(in)) {
    if (line_.empty() || !QZBeginsSmilesRecord(line_[0])) continue;
    KeepLine();
    return TakeRecord();
  }
  return nullptr;
}

// Skips leading blanks, the SMILES token and the gap after it: "CCO\tethyl alcohol\n" gives "ethyl
// alcohol", inner blank included.
std::string QZSMILESTokenizer::GetTitle(const std::string& record) const {
  size_t i = 0;
  const size_t size = record.size();
  while (i < size && (QZIsBlankOrTab(record[i]) || QZIsLineEnd(record[i]))) ++i;
  while (i < size && !QZIsBlankOrTab(record[i]) && !QZIsLineEnd(record[i])) ++i;
  // A token that runs to the line end or the end of the record has no title.
  if (i >= size || !QZIsBlankOrTab(record[i])) return std::string();
  while (i < size && QZIsBlankOrTab(record[i])) ++i;
  size_t end = i;
  while (end < size && !QZIsLineEnd(record[end])) ++end;
  return record.substr(i, end - i);
}

}  // namespace QZChem
