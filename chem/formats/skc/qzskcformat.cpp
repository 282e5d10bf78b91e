// The row of the MDL ISIS sketch file (format 19), which is read only. Its reader is still to come.
#include "chem/io/qzformatrow.h"  // for QZChem::QZFormatRow, QZRegisterFormatRow

namespace QZChem {

namespace {

constexpr QZFormatRow kSKCRow = [] {
  QZFormatRow row;
  row.name = "skc";
  row.acceptsInput = QZAcceptsFormatBits<0>;
  row.conformerReading = QZConformerReading::OneRecord;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kSKCRow);

}  // namespace

}  // namespace QZChem
