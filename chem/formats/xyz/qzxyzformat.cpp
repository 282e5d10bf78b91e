// The row of the XYZ format (format 11): the reader, the perception after reading, the writer and
// the coordinate precision of multi-conformer writes.
#include "chem/formats/qzreadperception.h"  // for QZChem::QZPerceiveAsFlavorAsks
#include "chem/formats/xyz/qzxyz.h"         // for QZChem::QZReadXYZ, QZWriteXYZ
#include "chem/formats/xyz/qzxyzflavors.h"  // for QZChem::QZIFlavor::XYZ, QZOFlavor::XYZ
#include "chem/formats/xyz/qzxyztokenizer.h"  // for QZChem::QZXYZTokenizer
#include "chem/io/qzformatrow.h"            // for QZChem::QZFormatRow, QZRegisterFormatRow
#include "chem/io/qztokenizer.h"            // for QZChem::QZXYZTokenizer
#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"     // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzconfbase.h"          // for QZChem::QZConfBase, QZCoordType
#include "chem/model/qzgeometryhelpers.h"   // for QZChem::QZGetAngle
#include "chem/model/qzmcmolbase.h"         // for QZChem::QZMCMolBase
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/perception/qzformalcharges.h"  // for QZChem::QZAssignFormalChargesFromValence
#include "chem/perception/qzhydrogenfold.h"   // for QZChem::QZHasExplicitHydrogens
#include "foundation/qzerrorhandler.h"        // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

bool ReadXYZ(qzmolistream& ims, QZMolBase& mol, uint32_t) { return QZReadXYZ(ims, mol); }

bool WriteXYZ(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  using namespace QZOFlavor::XYZ;
  QZWriteXYZ(oms, mol, (flavor & Charges) != 0, (flavor & Symbols) != 0,
             (flavor & DoublePrecision) != 0);
  return true;
}

// The valence of a neutral atom of these elements, 0 for the rest.
uint32_t NeutralValence(const QZAtomBase& atom) {
  switch (atom.GetAtomicNum()) {
    case QZAtomicNum::Carbon:
      return 4;
    case QZAtomicNum::Nitrogen:
      return 3;
    case QZAtomicNum::Oxygen:
    case QZAtomicNum::Sulfur:
      return 2;
    default:
      return 0;
  }
}

bool ShortOfValence(const QZAtomBase& atom) {
  return atom.GetFormalCharge() == 0 && atom.GetValence() < NeutralValence(atom);
}

// With every hydrogen in the file, two bonded atoms that both lack a bond (C=O, C=N and C=C the
// geometry left single) share a double bond rather than becoming a charge pair.
void PairShortNeighbours(QZMolBase& mol) {
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() == 1 && ShortOfValence(*bond->GetBgn()) &&
        ShortOfValence(*bond->GetEnd())) {
      bond->SetOrder(2);
    }
  }
}

// Below this angle (150 degrees, in radians) a two-connected carbon is bent, so it lacks a
// hydrogen or a bond; sp carbons (nitriles, alkynes) are linear.
constexpr double kLinearAngle = 2.618;

// A carbon that shows a missing hydrogen: one neighbour, or two at a bent angle.
bool ShowsMissingHydrogen(const QZMolBase& mol, const QZAtomBase& atom) {
  if (!atom.IsCarbon()) return false;
  const uint32_t degree = atom.GetExplicitDegree();
  if (degree == 2) {
    QZIterHandle<QZAtomBase> nbr(atom.GetAtoms());
    const QZAtomBase* first = *nbr;
    ++nbr;
    return QZGetAngle(mol, first, &atom, *nbr) < kLinearAngle;
  }
  return degree < 2;
}

// Whether the file gives every hydrogen as an atom: it has hydrogen atoms and no carbon shows a
// missing one (a file with the polar hydrogens only keeps the implicit-hydrogen step).
bool GivesAllHydrogens(const QZMolBase& mol) {
  if (!QZHasExplicitHydrogens(mol)) return false;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (ShowsMissingHydrogen(mol, **atom)) return false;
  }
  return true;
}

// A file that gives every hydrogen gets none added (the implicit-hydrogen step made tertiary
// amines ammonium ions), and the charges come from the valences its atoms show.
void PerceiveAfterRead(const qzmolistream&, QZMolBase& mol, uint32_t flavor) {
  using namespace QZIFlavor::XYZ;
  const QZPerceptionFlavorBits steps = {PerceiveConnectivity, PerceiveRings, PerceiveBondOrders,
                                        PerceiveImplicitHydrogens, 0, 0};
  QZPerceiveAsFlavorAsks(mol, flavor & PerceiveConnectivity, steps);
  const bool allHydrogens = GivesAllHydrogens(mol);
  if (allHydrogens) flavor &= ~PerceiveImplicitHydrogens;
  QZPerceiveAsFlavorAsks(mol, flavor & ~(PerceiveConnectivity | PerceiveFormalCharges), steps);
  if (allHydrogens && (flavor & PerceiveBondOrders)) PairShortNeighbours(mol);
  if (flavor & PerceiveFormalCharges) QZAssignFormalChargesFromValence(mol);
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
  row.defaultInput = QZFlavor::PerceiveRings | QZIFlavor::XYZ::All;
  row.defaultOutput = QZFlavor::PerceiveRings | QZOFlavor::XYZ::Charges | QZOFlavor::XYZ::Symbols;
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
