/*
 * Gives the format tokenizers their shared way to build a raw record: NextLine fetches a line,
 * KeepLine adds it, and TakeRecord hands out the result. QZCreateTokenizer finds the maker in the
 * format's row.
 */
#include "chem/io/qztokenizer.h"

#include "chem/io/qzformat.h"        // for QZChem::QZIsReadableFormat
#include "chem/io/qzformatrow.h"     // for QZChem::QZGetFormatRow
#include "foundation/qzstream.h"     // for QZPlatform::qzistream

namespace QZChem {

namespace {

constexpr size_t kInitialRecordRoom = 65536;

}  // namespace

QZTokenizerBase::QZTokenizerBase() { record_.reserve(kInitialRecordRoom); }

bool QZTokenizerBase::NextLine(QZPlatform::qzistream& in) { return in.GetLine(line_); }

void QZTokenizerBase::KeepLine() {
  record_ += line_;
  record_ += '\n';
}

std::unique_ptr<std::string> QZTokenizerBase::TakeRecord() {
  if (record_.empty()) return nullptr;
  // Copied rather than moved, so record_ keeps its room for the next record.
  auto record = std::make_unique<std::string>(record_);
  record_.clear();
  return record;
}

std::unique_ptr<QZTokenizerBase> QZCreateTokenizer(uint32_t format, uint32_t flags) {
  if (!QZIsReadableFormat(format)) return nullptr;
  const QZFormatRow* row = QZGetFormatRow(format);
  return row && row->tokenizer ? row->tokenizer(flags) : nullptr;
}

}  // namespace QZChem
