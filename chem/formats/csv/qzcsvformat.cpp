// The row of the CSV format (format 22): one molecule per line, with the header line of the
// stream's columns.
#include "chem/formats/csv/qzcsv.h"  // for QZChem::QZReadCSV, QZWriteCSV, QZIFlavor::CSV
#include "chem/formats/csv/qzcsvtokenizer.h"  // for QZChem::QZCSVTokenizer
#include "chem/io/qzformat.h"        // for QZChem::QZFormat, QZFlavor
#include "chem/io/qzformatrow.h"     // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qzmolstream.h"     // for QZChem::qzmolistream
#include "chem/io/qztokenizer.h"     // for QZChem::QZCSVTokenizer
#include "foundation/qzcharclass.h"  // for QZSystem::QZIsWhiteSpace

namespace QZChem {

namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// A row after the header: at the start of the input, with the header flavor, the first line is
// the column names, and a table of those alone holds no record.
bool CSVRowAhead(qzmolistream& ims) {
  const bool headerAhead = ims.CurrentPosition() == 0 && ims.GetCSVColumns().empty() &&
                           (ims.GetFlavor(QZFormat::CSV) & QZIFlavor::CSV::Header);
  if (!headerAhead) return ims.HasTextAhead();
  QZPlatform::qzistream& stream = ims.GetStream();
  if (!stream.Refill()) return false;
  const char* at = stream.BufferCurrent();
  const char* end = stream.BufferEnd();
  while (at != end && !IsLineEnd(*at)) ++at;
  // A header longer than the buffer: what follows it cannot be seen, so assume a row.
  if (at == end) return true;
  for (; at != end; ++at) {
    if (!QZSystem::QZIsWhiteSpace(*at)) return true;
  }
  return false;
}

bool WriteCSV(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  return QZWriteCSV(oms, mol, flavor);
}

// The header line is always written; an aromaticity model bit may come with it.
bool AcceptsHeaderLine(uint32_t flavor) {
  return (flavor & ~QZFlavor::AromaticModelBits) == QZOFlavor::CSV::Header;
}

constexpr QZFormatRow kCSVRow = [] {
  QZFormatRow row;
  row.name = "csv";
  row.defaultInput = QZFlavor::PerceiveRings | QZIFlavor::CSV::Header;
  row.defaultOutput = QZFlavor::PerceiveRings | QZOFlavor::CSV::Header;
  row.acceptsInput = QZAcceptsFormatBits<QZIFlavor::CSV::Header>;
  row.acceptsOutput = AcceptsHeaderLine;
  row.read = QZReadCSV;
  row.recordAhead = CSVRowAhead;
  row.tokenizer = QZMakeTokenizer<QZCSVTokenizer>;
  row.write = WriteCSV;
  row.refusesRepeatedBonds = true;
  // The SMILES column's last bond symbol is '$'.
  row.largestBondOrder = 4;
  row.holdsReactions = true;
  row.conformerWriting = QZConformerWriting::EachConformerWithSDData;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kCSVRow);

}  // namespace

}  // namespace QZChem
