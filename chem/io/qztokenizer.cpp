#include "chem/io/qztokenizer.h"

#include <array>   // for std::array
#include <vector>  // for std::vector

#include "chem/io/qzformat.h"        // for QZChem::QZFormat, QZIsReadableFormat
#include "foundation/qzcharclass.h"  // for QZSystem::QZIsBlankOrTab
#include "foundation/qzsplit.h"      // for QZSystem::QZSplitFields
#include "foundation/qzstream.h"     // for QZPlatform::qzistream

namespace QZChem {

namespace {

using QZSystem::QZIsBlankOrTab;

constexpr size_t kInitialRecordRoom = 65536;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Lines that hold no SMILES: empty, or starting with '#', a blank, a TAB or NUL.
bool IsSmilesRecordLine(const std::string& line) {
  if (line.empty()) return false;
  const char first = line[0];
  return first != '#' && !QZIsBlankOrTab(first) && first != '\0';
}

// A function-local static, so that registrations from other translation units' static
// initialisers find it constructed.
std::array<QZTokenizerMaker, QZFormat::MAXFORMAT>& RegisteredMakers() {
  static std::array<QZTokenizerMaker, QZFormat::MAXFORMAT> makers{};
  return makers;
}

}  // namespace

void QZSetTokenizerMaker(uint32_t format, QZTokenizerMaker maker) {
  if (format < QZFormat::MAXFORMAT) RegisteredMakers()[format] = maker;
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
    if (!IsSmilesRecordLine(line_)) continue;
    KeepLine();
    return TakeRecord();
  }
  return nullptr;
}

std::string QZSMILESTokenizer::GetTitle(const std::string& record) const {
  size_t i = 0;
  const size_t size = record.size();
  while (i < size && (QZIsBlankOrTab(record[i]) || IsLineEnd(record[i]))) ++i;
  while (i < size && !QZIsBlankOrTab(record[i]) && !IsLineEnd(record[i])) ++i;
  if (i >= size || !QZIsBlankOrTab(record[i])) return std::string();
  while (i < size && QZIsBlankOrTab(record[i])) ++i;
  size_t end = i;
  while (end < size && !IsLineEnd(record[end])) ++end;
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
  while (!line.empty() && IsLineEnd(line.back())) line.pop_back();
  std::vector<std::string> fields;
  if (!QZSystem::QZSplitFields(fields, line, ',', '"') || fields.size() < 2) return std::string();
  return fields[1];
}

std::unique_ptr<QZTokenizerBase> QZCreateTokenizer(uint32_t format, uint32_t flags) {
  if (!QZIsReadableFormat(format)) return nullptr;
  switch (format) {
    case QZFormat::SMI: case QZFormat::USM: case QZFormat::ISM: case QZFormat::CAN:
    case QZFormat::CXSMILES:
      return std::make_unique<QZSMILESTokenizer>();
    case QZFormat::PDB:
      return std::make_unique<QZPDBTokenizer>(flags);
    case QZFormat::MOL2: case QZFormat::MOL2H:
      return std::make_unique<QZMOL2Tokenizer>();
    case QZFormat::SDF:
      return std::make_unique<QZSDFTokenizer>();
    case QZFormat::XYZ:
      return std::make_unique<QZXYZTokenizer>();
    case QZFormat::MMOD:
      return std::make_unique<QZMMODTokenizer>();
    case QZFormat::INCHI:
      return std::make_unique<QZINCHITokenizer>();
    case QZFormat::CSV:
      return std::make_unique<QZCSVTokenizer>();
    case QZFormat::JSON:
      return std::make_unique<QZJSONTokenizer>();
    case QZFormat::CIF: case QZFormat::MMCIF:
      return std::make_unique<QZCIFTokenizer>();
    default: {
      const QZTokenizerMaker maker = RegisteredMakers()[format];
      return maker ? maker() : nullptr;
    }
  }
}

}  // namespace QZChem
