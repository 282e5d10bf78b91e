// The row of the MOPAC input deck (format 13), which is written only. Its writer is still to come.
#include "chem/io/qzformatrow.h"  // for QZChem::QZFormatRow, QZRegisterFormatRow

namespace QZChem {

namespace {

// The bits the writer will take (0x1 and 0x2); no aromaticity model.
constexpr uint32_t kWriterBits = 0x3;

constexpr QZFormatRow kMOPACRow = [] {
  QZFormatRow row;
  row.name = "mopac";
  row.acceptsInput = QZAcceptsFormatBits<0>;
  row.acceptsOutput = QZAcceptsOnlyBits<kWriterBits>;
  row.conformerReading = QZConformerReading::Refused;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kMOPACRow);

}  // namespace

}  // namespace QZChem
