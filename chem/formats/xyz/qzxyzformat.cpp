// The row of the XYZ format (format 11): the reader, the perception after reading, the writer and
// the coordinate precision of multi-conformer writes.
#include "chem/formats/qzreadperception.h"  // for QZChem::QZPerceiveAsFlavorAsks
#include "chem/formats/xyz/qzxyz.h"         // for QZChem::QZReadXYZ, QZWriteXYZ
#include "chem/formats/xyz/qzxyzflavors.h"  // for QZChem::QZIFlavor::XYZ, QZOFlavor::XYZ
#include "chem/io/qzformatrow.h"            // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qztokenizer.h"            // for QZChem::QZXYZTokenizer
#include "chem/model/qzconfbase.h"          // for QZChem::QZConfBase, QZCoordType
#include "chem/model/qzmcmolbase.h"         // for QZChem::QZMCMolBase
#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

bool ReadXYZ(qzmolistream& ims, QZMolBase& mol, uint32_t) { return QZReadXYZ(ims, mol); }

bool WriteXYZ(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  using namespace QZOFlavor::XYZ;
  QZWriteXYZ(oms, mol, (flavor & Charges) != 0, (flavor & Symbols) != 0,
             (flavor & DoublePrecision) != 0);
  return true;
}

void PerceiveAfterRead(const qzmolistream&, QZMolBase& mol, uint32_t flavor) {
  using namespace QZIFlavor::XYZ;
  QZPerceiveAsFlavorAsks(mol, flavor,
                         {PerceiveConnectivity, PerceiveRings, PerceiveBondOrders,
                          PerceiveImplicitHydrogens, PerceiveFormalCharges, 0});
}

// Conformers that store double or long-double coordinates are written in double precision unless
// single precision is asked for.
uint32_t ConformerFlavor(const QZMCMolBase& mol, uint32_t flavor) {
  if (flavor & QZOFlavor::XYZ::SinglePrecision) return flavor;
  const QZConfBase* active = mol.GetActive();
  const void* coords = nullptr;
  const uint32_t type = active ? active->GetCoordsPtr(&coords) : 0;
  const bool wide = type == QZCoordType::Double || type == QZCoordType::LongDouble;
  return wide ? flavor | QZOFlavor::XYZ::DoublePrecision : flavor;
}

// No aromaticity model: XYZ has no bond orders to apply one to.
bool AcceptsColumnsAndPrecision(uint32_t flavor) {
  if (!QZAcceptsOnlyBits<QZOFlavor::XYZ::All>(flavor)) return false;
  if ((flavor & QZOFlavor::XYZ::SinglePrecision) && (flavor & QZOFlavor::XYZ::DoublePrecision)) {
    QZSystem::QZErrorHandler::Warning(
        "QZOFlavor::XYZ::SinglePrecision and QZOFlavor::XYZ::DoublePrecision are mutually "
        "exclusive options");
    return false;
  }
  return true;
}

constexpr QZFormatRow kXYZRow = [] {
  QZFormatRow row;
  row.name = "xyz";
  row.acceptsInput = QZAcceptsFormatBits<QZIFlavor::XYZ::All>;
  row.acceptsOutput = AcceptsColumnsAndPrecision;
  row.read = ReadXYZ;
  row.perceive = PerceiveAfterRead;
  row.tokenizer = QZMakeTokenizer<QZXYZTokenizer>;
  row.write = WriteXYZ;
  row.placesAtoms = true;
  row.conformerFlavor = ConformerFlavor;
  return row;
}();

[[maybe_unused]] const bool kRegistered = QZRegisterFormatRow(kXYZRow);

}  // namespace

}  // namespace QZChem
