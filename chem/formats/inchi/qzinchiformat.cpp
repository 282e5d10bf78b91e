// The rows of InChI (format 20) and InChIKey (21, written only), one line per molecule. Their
// reader and writers are still to come; the rows hold what the streams already do around them.
#include "chem/io/qzformatrow.h"  // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qztokenizer.h"  // for QZChem::QZINCHITokenizer

namespace QZChem {

namespace {

// The output bits the writers will take: seven InChI options (0x1 to 0x40) and the title after
// the text (0x80).
constexpr uint32_t kWriterBits = 0xFF;

constexpr QZFormatRow kInChIRow = [] {
  QZFormatRow row;
  row.name = "inchi";
  row.acceptsInput = QZAcceptsFormatBits<0>;
  row.acceptsOutput = QZAcceptsFormatBits<kWriterBits>;
  row.conformerReading = QZConformerReading::OneRecord;
  row.tokenizer = QZMakeTokenizer<QZINCHITokenizer>;
  row.conformerWriting = QZConformerWriting::ActiveConformer;
  return row;
}();

constexpr QZFormatRow kInChIKeyRow = [] {
  QZFormatRow row;
  row.name = "inchikey";
  row.acceptsOutput = QZAcceptsFormatBits<kWriterBits>;
  row.conformerReading = QZConformerReading::Refused;
  row.conformerWriting = QZConformerWriting::ActiveConformer;
  return row;
}();

[[maybe_unused]] const bool kRegistered = [] {
  QZRegisterFormatRow(kInChIRow);
  return QZRegisterFormatRow(kInChIKeyRow);
}();

}  // namespace

}  // namespace QZChem
