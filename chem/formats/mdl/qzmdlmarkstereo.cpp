/*
 * Turns wedge and hash marks, or stored atom parities, into tetrahedral stereo, and can also test
 * whether the marks agree with stereo already present. On the mark path a centre passes through
 * ReadCentreMarks, which lines its marks up with its ordered neighbours, then through the decoder
 * for three or four neighbours, and last through Settle, which stores, reports and redraws.
 * QZMDLMarksShowAtomStereo runs the same decoders without fix and compares their result instead of
 * storing it. The parity path looks at no marks and relies on the neighbour order of
 * QZMDLParityNeighbours.
 */
#include "chem/formats/mdl/qzmdlmarkstereo.h"

#include <cstdint>        // for uint8_t, uint32_t
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

#include "chem/formats/mdl/qzmdlparity.h"          // for QZChem::QZGetAtomMDLParity, QZMDLBondMark
#include "chem/formats/mdl/qzmdlwedgecode.h"       // for QZChem::QZDecodeMDLMarks4, ...
#include "chem/formats/mdl/qzmdlwedgeperception.h"  // for QZChem::QZMDLPerceiveBondStereoOfStereocenter
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"            // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"                 // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                  // for QZChem::QZStereo, QZPerceived
#include "chem/model/qzringperception.h"           // for QZChem::QZPerceiveRings
#include "chem/stereo/qzstereoperception.h"        // for QZChem::QZGetTetrahedralStereoAtoms
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                     // for QZSystem::QZTagRegistry

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

uint32_t MarkOf(const QZBondBase& bond) {
  return bond.GetUIntData(QZSystem::QZTagRegistry::BondStereoTag);
}

// The centre's mark pattern in clockwise order, and whether the drawing deserves a second look
// (an unmarked bond to a hydrogen, or a marked ring bond beside an unmarked acyclic one).
struct CentreMarks {
  QZMDLStereoNeighbours neighbours{};
  QZMDLMarkPattern marks{};
  uint32_t count = 0;
  uint32_t marked = 0;
  bool investigate = false;
};

// Fills neighbours and marks index by index, so marks[i] belongs to the bond to neighbours[i]; the
// first null neighbour ends the list. False when the neighbours cannot be ordered.
bool ReadCentreMarks(const QZMolBase& mol, const QZAtomBase& centre, bool fix, CentreMarks& out) {
  if (!QZOrderStereoNeighbours(mol, centre, out.neighbours)) return false;
  bool unmarkedToHydrogen = false;
  uint32_t unmarkedAcyclic = 0;
  uint32_t markedRing = 0;
  for (size_t i = 0; i < out.neighbours.size() && out.neighbours[i]; ++i) {
    ++out.count;
    const QZBondBase* bond = mol.GetBond(&centre, out.neighbours[i]);
    const uint32_t mark = bond ? MarkOf(*bond) : 0;
    // A mark speaks for the atom its bond begins at. A wedge that begins at the neighbour counts
    // as unmarked here, and is read when that neighbour is the centre.
    const bool own = bond && bond->GetBgn() == &centre &&
                     (mark == QZMDLBondMark::Hash || mark == QZMDLBondMark::Wedge);
    out.marks[i] = own ? mark : 0;
    if (own) {
      ++out.marked;
      if (bond->IsInRing()) ++markedRing;
    } else {
      if (out.neighbours[i]->GetAtomicNum() == QZAtomicNum::Hydrogen) unmarkedToHydrogen = true;
      if (bond && !bond->IsInRing()) ++unmarkedAcyclic;
    }
  }
  // A wedge on a ring bond beside a plain chain bond gives markedRing 1 and unmarkedAcyclic 1,
  // which is suspicious; the same wedge with the other bonds in rings too is not, unless an
  // unmarked neighbour is a hydrogen. Without fix the answer is false, so the ring tests above
  // have no effect then.
  out.investigate = fix && (unmarkedToHydrogen || (markedRing >= 1 && unmarkedAcyclic >= 1));
  return true;
}

// Stores the decoded configuration, reports what the code asks for, and with fix redraws the
// centre's marks when the drawing was suspicious or corrected.
void Settle(QZAtomBase& centre, const CentreMarks& found, uint32_t code, uint32_t value, bool fix) {
  const bool corrected = code == QZMDLMarkCode::CorrectedLeft || code == QZMDLMarkCode::CorrectedRight;
  // A plain Left or Right is worth a warning just for a suspicious drawing, while corrected and
  // invalid codes are reported with or without fix.
  if (code == QZMDLMarkCode::Left || code == QZMDLMarkCode::Right) {
    if (found.investigate) QZReportMDLStereoMark(centre, code);
  } else if (corrected || code == QZMDLMarkCode::Invalid) {
    QZReportMDLStereoMark(centre, code);
  }
  // None and Invalid leave the centre's stereo as it was.
  if (code != QZMDLMarkCode::None && code != QZMDLMarkCode::Invalid) {
    // Cut to count, as a centre with three neighbours leaves the array's tail empty. The value
    // holds for this order of neighbours, so the list must not be rearranged.
    const std::vector<QZAtomBase*> list(found.neighbours.begin(),
                                        found.neighbours.begin() + found.count);
    centre.SetStereo(list, QZStereo::Tetrahedral, value);
  }
  // Comes after SetStereo because the new marks are drawn from the stereo stored on the centre.
  if (fix && (found.investigate || corrected)) {
    QZMDLPerceiveBondStereoOfStereocenter(centre, true, nullptr);
  }
}

bool HasMultipleBond(const QZAtomBase& atom) {
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() > 1) return true;
  }
  return false;
}

// The code of a three-neighbour centre's marks and the configuration it stands for; false for a
// centre whose marks mean nothing (a planar atom, or not three neighbours).
bool DecodeCentre3(const QZMolBase& mol, const QZAtomBase& centre, bool fix, CentreMarks& found,
                   uint32_t& code, uint32_t& value) {
  // Second-row atoms with a multiple bond are planar; sulfoxides and phosphine oxides are not.
  if (centre.GetAtomicNum() <= QZAtomicNum::Oxygen && HasMultipleBond(centre)) return false;
  // The count is checked before decoding, as the three-neighbour decoder expects exactly three
  // filled slots.
  if (!ReadCentreMarks(mol, centre, fix, found) || found.count != 3) return false;
  code = QZDecodeMDLMarks3(found.marks);
  const bool inside = QZIsMarkInsideAcuteAngle(mol, centre, found.neighbours, found.marks);
  const bool leftCode = code == QZMDLMarkCode::Left || code == QZMDLMarkCode::CorrectedLeft;
  // A mark inside the acute angle reverses the reading: Left with inside true gives Right, and
  // CorrectedRight with inside true gives Left. A value is set for None and Invalid too but means
  // nothing there, so callers must test the code first.
  value = leftCode != inside ? QZStereo::Left : QZStereo::Right;
  return true;
}

// The same for four neighbours; a lone mark's correction is dropped when the drawing allows it.
bool DecodeCentre4(const QZMolBase& mol, const QZAtomBase& centre, bool fix, CentreMarks& found,
                   uint32_t& code, uint32_t& value) {
  if (!ReadCentreMarks(mol, centre, fix, found) || found.count != 4) return false;
  code = QZDecodeMDLMarks4(found.marks);
  // With two or more marks a correction stands; just a lone mark is looked at again against the
  // drawing.
  if ((code == QZMDLMarkCode::CorrectedLeft || code == QZMDLMarkCode::CorrectedRight) &&
      found.marked == 1) {
    code = QZResolveSingleMarkCorrection(mol, centre, code, found.marks, found.neighbours);
  }
  const bool leftCode = code == QZMDLMarkCode::Left || code == QZMDLMarkCode::CorrectedLeft;
  // As with three neighbours, None and Invalid also end up here with a value, Right, that callers
  // must ignore.
  value = leftCode ? QZStereo::Left : QZStereo::Right;
  return true;
}

}  // namespace

void QZReportMDLStereoMark(const QZAtomBase& atom, uint32_t code) {
  const QZMolBase* mol = atom.GetParent();
  const char* title = mol ? mol->GetTitle() : "";
  // Messages count atoms from 1, so index 0 is reported as atom 1.
  const int number = static_cast<int>(atom.GetIdx()) + 1;
  switch (code) {
    case QZMDLMarkCode::Left: case QZMDLMarkCode::Right:
      QZSystem::QZErrorHandler::Warning("Investigating stereomark changes on atom number %d of %s",
                                        number, title);
      break;
    case QZMDLMarkCode::CorrectedLeft: case QZMDLMarkCode::CorrectedRight:
      QZSystem::QZErrorHandler::Warning("Stereochemistry corrected on atom number %d of %s", number,
                                        title);
      break;
    case QZMDLMarkCode::Invalid:
      QZSystem::QZErrorHandler::Warning("Invalid stereochemistry specified for atom number %d of %s",
                                        number, title);
      break;
    default:
      break;
  }
}

// When decoding returns false, Settle is not reached and the centre keeps whatever stereo it had.
void QZMDLAtomStereoFromMarks3(QZMolBase& mol, QZAtomBase& centre, bool fix) {
  CentreMarks found;
  uint32_t code = QZMDLMarkCode::None;
  uint32_t value = 0;
  if (DecodeCentre3(mol, centre, fix, found, code, value)) Settle(centre, found, code, value, fix);
}

void QZMDLAtomStereoFromMarks4(QZMolBase& mol, QZAtomBase& centre, bool fix) {
  CentreMarks found;
  uint32_t code = QZMDLMarkCode::None;
  uint32_t value = 0;
  if (DecodeCentre4(mol, centre, fix, found, code, value)) Settle(centre, found, code, value, fix);
}

bool QZMDLMarksShowAtomStereo(const QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!atom->HasStereoSpecified(QZStereo::Tetrahedral)) continue;
    CentreMarks found;
    uint32_t code = QZMDLMarkCode::None;
    uint32_t shown = 0;
    const uint32_t count = atom->GetExplicitDegree();
    // Passing false for fix keeps the molecule unchanged and the investigate flag off.
    const bool read = count == 3   ? DecodeCentre3(mol, **atom, false, found, code, shown)
                      : count == 4 ? DecodeCentre4(mol, **atom, false, found, code, shown)
                                   : false;
    // Centres whose marks a reader ignores need none.
    if (!read) continue;
    // Zero stands for nothing shown. A centre stored as Left whose bonds carry no marks compares
    // Left with 0, and the whole check returns false.
    if (code == QZMDLMarkCode::None || code == QZMDLMarkCode::Invalid) shown = 0;
    const std::vector<QZAtomBase*> list(found.neighbours.begin(),
                                        found.neighbours.begin() + found.count);
    // Asked with the decoder's own neighbour order; in another order Left and Right could trade
    // places and the comparison would be meaningless.
    const uint32_t stereo = atom->GetStereo(list, QZStereo::Tetrahedral);
    if ((stereo == QZStereo::Left || stereo == QZStereo::Right) && stereo != shown) return false;
  }
  return true;
}

bool QZMDLStereoFromBondStereo(QZMolBase& mol, bool fix) {
  // ReadCentreMarks asks bonds whether they are in a ring, and the answer counts just with fix, so
  // ring perception is skipped otherwise.
  if (fix) QZPerceiveRings(mol);
  // Centres are gathered before the first is settled, because settling with fix can redraw the
  // very marks this loop reads. The set keeps a centre with two marked bonds from being handled
  // twice, and the vector keeps bond order, so warnings come out in a repeatable order.
  std::vector<QZAtomBase*> candidates;
  std::unordered_set<QZAtomBase*> seen;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t mark = MarkOf(**bond);
    if (mark != QZMDLBondMark::Hash && mark != QZMDLBondMark::Wedge) continue;
    QZAtomBase* centre = bond->GetBgn();
    if (!centre || (!fix && centre->HasStereoSpecified(QZStereo::Tetrahedral))) continue;
    if (seen.insert(centre).second) candidates.push_back(centre);
  }
  for (QZAtomBase* centre : candidates) {
    const uint32_t count = centre->GetExplicitDegree();
    if (count == 3) {
      QZMDLAtomStereoFromMarks3(mol, *centre, fix);
    } else if (count == 4) {
      QZMDLAtomStereoFromMarks4(mol, *centre, fix);
    } else {
      // With two or five neighbours, say, a mark cannot be decoded, and stereo the centre had
      // before is cleared.
      centre->SetStereo(std::vector<QZAtomBase*>(), QZStereo::Tetrahedral, 0);
    }
  }
  // Set even when no bond carried a mark, so that the lack of stereo counts as a result too.
  mol.SetPerceived(QZPerceived::AtomStereo, true);
  return true;
}

bool QZMDLStereoFromParity(QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t parity = QZGetAtomMDLParity(**atom);
    if (parity != QZMDLAtomParity::Odd && parity != QZMDLAtomParity::Even) continue;
    // Null positions sort by atom index within the hydrogen and non-hydrogen classes.
    const std::vector<QZAtomBase*> neighbours = QZMDLParityNeighbours(**atom, nullptr);
    if (neighbours.size() != 3 && neighbours.size() != 4) continue;
    // The reverse of QZMDLSetAtomParities, which writes Odd for Right. Both sides must keep this
    // pairing and the same neighbour order, or a centre would be inverted between reading and
    // writing.
    atom->SetStereo(neighbours, QZStereo::Tetrahedral,
                    parity == QZMDLAtomParity::Odd ? QZStereo::Right : QZStereo::Left);
  }
  return mol.SetPerceived(QZPerceived::AtomStereo, true);
}

void QZMDLDropNonStereoParities(QZMolBase& mol) {
  // Computed once before the loop, so atoms are judged before any stereo is dropped. The result is
  // indexed by atom index.
  const std::vector<uint8_t> stereoAtoms = QZGetTetrahedralStereoAtoms(mol);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (stereoAtoms[atom->GetIdx()] != 0) continue;
    const uint32_t parity = QZGetAtomMDLParity(**atom);
    // Either and None hold no configuration, so they stay.
    if (parity != QZMDLAtomParity::Odd && parity != QZMDLAtomParity::Even) continue;
    atom->DeleteData(QZMDLAtomParityTag());
    // The stereo has to go with the parity, since QZMDLSetAtomParities could otherwise derive the
    // same parity from it again.
    atom->SetStereo(std::vector<QZAtomBase*>(), QZStereo::Tetrahedral, QZStereo::None);
  }
}

}  // namespace QZChem
