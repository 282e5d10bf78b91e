// The row of the MOPAC input deck (format 13), which is written only.
#include "chem/formats/mopac/qzmopac.h"  // for QZChem::QZWriteMOPAC, QZOFlavor::MOPAC
#include "chem/io/qzformatrow.h"         // for QZChem::QZFormatRow, QZRegisterFormatRow

namespace QZChem {

namespace {

bool WriteMOPAC(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  QZWriteMOPAC(oms, mol, flavor & QZOFlavor::MOPAC::WriterBits);
  return true;
}

constexpr QZFormatRow kMOPACRow = [] {
  QZFormatRow row;
  row.name = "mopac";
  row.defaultOutput = QZFlavor::PerceiveRings | QZOFlavor::MOPAC::Charges;
  row.acceptsInput = QZAcceptsFormatBits<0>;
  // No aromaticity model: the deck has no bond orders.
  row.acceptsOutput = QZAcceptsOnlyBits<QZOFlavor::MOPAC::WriterBits>;
  row.write = WriteMOPAC;
  row.placesAtoms = true;
  row.conformerReading = QZConformerReading::Refused;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kMOPACRow);

}  // namespace

}  // namespace QZChem
