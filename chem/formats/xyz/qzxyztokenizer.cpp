/*
 * Cuts XYZ input into records by the atom count on the first line, and takes the title from a
 * record's second line.
 */
#include "chem/formats/xyz/qzxyztokenizer.h"

#include "chem/io/qztokenizertext.h"
#include "foundation/qzstream.h"

namespace QZChem {

std::unique_ptr<std::string> QZXYZTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  unsigned long long count = 0;
  if (!NextLine(in) || !QZLeadingCount(line_, 0, count)) return nullptr;
  KeepLine();
  // The bound is inclusive to cover the title line: a count of 3 keeps four more lines.
  for (unsigned long long i = 0; i <= count && NextLine(in); ++i) KeepLine();
  return TakeRecord();
}

std::string QZXYZTokenizer::GetTitle(const std::string& record) const {
  const size_t start = QZNextLineStart(record, 0);
  if (start == std::string::npos || start >= record.size()) return std::string();
  const std::string title = QZLineAt(record, start);
  // A second line that runs to the very end of the record gives no title.
  if (title.empty() || start + title.size() >= record.size()) return std::string();
  return title;
}

}  // namespace QZChem
