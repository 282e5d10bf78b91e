// The row of the MDL ISIS sketch file (format 19), which is read only: the whole input is one
// sketch.
#include "chem/formats/skc/qzskcread.h"  // for QZChem::QZReadSKC
#include "chem/io/qzformatrow.h"         // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qzmolstream.h"         // for QZChem::qzmolistream
#include "foundation/qzstream.h"         // for QZPlatform::qzistream

namespace QZChem {

namespace {

bool ReadSKC(qzmolistream& ims, QZMolBase& mol, uint32_t) { return QZReadSKC(ims, mol); }

// Sketches are binary: any byte left begins one.
bool BytesAhead(qzmolistream& ims) { return ims.GetStream().Refill(); }

constexpr QZFormatRow kSKCRow = [] {
  QZFormatRow row;
  row.name = "skc";
  row.defaultInput = QZFlavor::PerceiveRings;
  row.acceptsInput = QZAcceptsFormatBits<0>;
  row.read = ReadSKC;
  row.recordAhead = BytesAhead;
  row.conformerReading = QZConformerReading::OneRecord;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kSKCRow);

}  // namespace

}  // namespace QZChem
