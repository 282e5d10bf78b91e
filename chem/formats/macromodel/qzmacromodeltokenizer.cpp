/*
 * Gathers one MacroModel record per call, by the header's atom count or, when that is 0, up to a
 * short line, and cuts the title out of a gathered record's header.
 */
#include "chem/formats/macromodel/qzmacromodeltokenizer.h"

#include "chem/io/qztokenizertext.h"
#include "foundation/qzcharclass.h"
#include "foundation/qzstream.h"
#include "foundation/qzstringutil.h"

namespace QZChem {

namespace {

using QZSystem::QZIsBlankOrTab;

}  // namespace

std::unique_ptr<std::string> QZMMODTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  if (!NextLine(in)) return nullptr;
  unsigned long long count = 0;
  QZLeadingCount(line_, 1, count);
  KeepLine();
  if (count > 0) {
    for (unsigned long long i = 0; i < count; ++i) {
      if (!NextLine(in) || line_.size() < 4) {
        // The lines gathered so far are dropped, or they would lead the next record.
        record_.clear();
        return nullptr;
      }
      KeepLine();
    }
    return TakeRecord();
  }
  while (NextLine(in)) {
    if (line_.size() < 4) {
      record_ += line_;
      break;
    }
    KeepLine();
  }
  return TakeRecord();
}

std::string QZMMODTokenizer::GetTitle(const std::string& record) const {
  if (record.size() <= 8) return std::string();
  // QZWriteMacroModel puts the title at this offset: a blank, five count columns, two blanks.
  size_t start = 8;
  const std::string line = QZLineAt(record, 0);
  if (start >= line.size()) return std::string();
  while (start < line.size() && QZIsBlankOrTab(line[start])) ++start;
  return QZSystem::QZTrim(line.substr(start));
}

}  // namespace QZChem
