#include "chem/io/qztokenizer.h"

#include <vector>  // for std::vector

#include "chem/io/qzformat.h"        // for QZChem::QZIsReadableFormat
#include "chem/io/qzformatrow.h"     // for QZChem::QZGetFormatRow
#include "foundation/qzcharclass.h"  // for QZSystem::QZIsBlankOrTab
#include "foundation/qzsplit.h"      // for QZSystem::QZSplitFields
#include "foundation/qzstream.h"     // for QZPlatform::qzistream

namespace QZChem {

namespace {

using QZSystem::QZIsBlankOrTab;
using QZSystem::QZIsLineEnd;

constexpr size_t kInitialRecordRoom = 65536;

}  // namespace

bool QZBeginsSmilesRecord(char first) {
  return first != '#' && !QZIsBlankOrTab(first) && first != '\0';
}

QZTokenizerBase::QZTokenizerBase() { record_.reserve(kInitialRecordRoom); }

bool QZTokenizerBase::NextLine(QZPlatform::qzistream& in) { return in.GetLine(line_); }

void QZTokenizerBase::KeepLine() {
  record_ += line_;
  record_ += '\n';
}

std::unique_ptr<std::string> QZTokenizerBase::TakeRecord() {
  if (record_.empty()) return nullptr;
  auto record = std::make_unique<std::string>(record_);
  record_.clear();
  return record;
}

std::unique_ptr<std::string> QZSMILESTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  while (NextLine(in)) {
    if (line_.empty() || !QZBeginsSmilesRecord(line_[0])) continue;
    KeepLine();
    return TakeRecord();
  }
  return nullptr;
}

std::string QZSMILESTokenizer::GetTitle(const std::string& record) const {
  size_t i = 0;
  const size_t size = record.size();
  while (i < size && (QZIsBlankOrTab(record[i]) || QZIsLineEnd(record[i]))) ++i;
  while (i < size && !QZIsBlankOrTab(record[i]) && !QZIsLineEnd(record[i])) ++i;
  if (i >= size || !QZIsBlankOrTab(record[i])) return std::string();
  while (i < size && QZIsBlankOrTab(record[i])) ++i;
  size_t end = i;
  while (end < size && !QZIsLineEnd(record[end])) ++end;
  return record.substr(i, end - i);
}

std::unique_ptr<std::string> QZINCHITokenizer::ReadRecord(QZPlatform::qzistream& in) {
  while (NextLine(in)) {
    if (line_.compare(0, 6, "InChI=") != 0) continue;
    KeepLine();
    return TakeRecord();
  }
  return nullptr;
}

std::unique_ptr<std::string> QZCSVTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  if (!NextLine(in)) return nullptr;
  KeepLine();
  return TakeRecord();
}

std::string QZCSVTokenizer::GetTitle(const std::string& record) const {
  std::string line = record;
  while (!line.empty() && QZIsLineEnd(line.back())) line.pop_back();
  std::vector<std::string> fields;
  if (!QZSystem::QZSplitFields(fields, line, ',', '"') || fields.size() < 2) return std::string();
  return fields[1];
}

std::unique_ptr<QZTokenizerBase> QZCreateTokenizer(uint32_t format, uint32_t flags) {
  if (!QZIsReadableFormat(format)) return nullptr;
  const QZFormatRow* row = QZGetFormatRow(format);
  return row && row->tokenizer ? row->tokenizer(flags) : nullptr;
}

}  // namespace QZChem
