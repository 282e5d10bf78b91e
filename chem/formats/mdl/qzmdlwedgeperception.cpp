/*
 * Picks the bonds that show each tetrahedral centre's stereo and writes a Hash or Wedge onto them.
 * For each centre the neighbours are put in clockwise order, their bonds are scored, positions are
 * marked, and the kinds follow from the centre's stereo in that same order; the per-centre arrays
 * are indexed by clockwise position. Centres share state through the mark on a bond and the bond's
 * begin atom, which owns a wedge. A later centre therefore sees an earlier one's wedge as foreign
 * and works around it.
 */
#include "chem/formats/mdl/qzmdlwedgeperception.h"

#include <array>    // for std::array
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/formats/mdl/qzmdlparity.h"     // for QZChem::QZMDLBondMark
#include "chem/formats/mdl/qzmdlwedgecode.h"  // for QZChem::QZOrderStereoNeighbours, ...
#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"       // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"             // for QZChem::QZStereo
#include "chem/model/qzringperception.h"      // for QZChem::QZPerceiveRings
#include "foundation/qzerrorhandler.h"        // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                // for QZSystem::QZTagRegistry

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

constexpr uint32_t kMarkTag = QZSystem::QZTagRegistry::BondStereoTag;

uint32_t MarkOf(const QZBondBase& bond) { return bond.GetUIntData(kMarkTag); }

bool IsWedgeOrHash(uint32_t mark) { return mark == QZMDLBondMark::Hash || mark == QZMDLBondMark::Wedge; }

// A mark the centre must not take over: a wavy or either bond, or another centre's wedge.
bool IsForeign(const QZBondBase& bond, const QZAtomBase& centre) {
  const uint32_t mark = MarkOf(bond);
  if (mark == QZMDLBondMark::Wavy || mark == QZMDLBondMark::DoubleEither) return true;
  return IsWedgeOrHash(mark) && bond.GetBgn() != &centre;
}

bool HasDoubleBondToOxygen(const QZAtomBase& atom) {
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() != 2) continue;
    const QZAtomBase* other = bond->GetBgn() == &atom ? bond->GetEnd() : bond->GetBgn();
    if (other && other->GetAtomicNum() == QZAtomicNum::Oxygen) return true;
  }
  return false;
}

uint32_t RingBondCount(const QZAtomBase& atom) {
  uint32_t count = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->IsInRing()) ++count;
  }
  return count;
}

// One slot per clockwise neighbour. bond stays null when no bond was found, and kind is worked out
// only for centres with four neighbours.
struct Candidate {
  QZBondBase* bond = nullptr;
  uint32_t score = 0;
  uint32_t kind = 0;  // 0 acyclic, 1 ring, 2 not single, 3 foreign mark
};

// The first extension pattern that holds every marked position and only positions of kind 0.
bool Extend(std::array<int, 4>& marked, const std::array<Candidate, 4>& bonds, bool ringsAsAcyclic) {
  uint32_t current = 0;
  for (uint32_t i = 0; i < 4; ++i) {
    if (marked[i]) current |= 1u << i;
  }
  for (uint32_t p = 0; p < QZMDLExtensionPatternCount; ++p) {
    const uint32_t pattern = QZMDLExtensionPattern(p);
    // With only position 0 marked, 0x5 is tried first and adds position 2. If that bond does not
    // fit, 0xA and 0xC lack position 0, so 0x9 is next. marked changes only once a pattern fits.
    if ((pattern & current) != current) continue;
    bool fits = true;
    for (uint32_t i = 0; i < 4 && fits; ++i) {
      if (!(pattern & (1u << i))) continue;
      const uint32_t kind = bonds[i].kind;
      fits = bonds[i].bond && (kind == 0 || (ringsAsAcyclic && kind == 1));
    }
    if (!fits) continue;
    for (uint32_t i = 0; i < 4; ++i) marked[i] = (pattern >> i) & 1u;
    return true;
  }
  return false;
}

void ChooseFourPositions(const QZMolBase& mol, const QZAtomBase& centre,
                         const QZMDLStereoNeighbours& neighbours, std::array<Candidate, 4>& bonds,
                         uint32_t best, uint32_t tied, std::array<int, 4>& marked) {
  bool anyRing = false;
  for (Candidate& c : bonds) {
    if (!c.bond) continue;
    // Later tests override earlier ones, so a ring bond with a foreign mark ends as 3.
    c.kind = c.bond->IsInRing() ? 1 : 0;
    anyRing = anyRing || c.kind == 1;
    if (c.bond->GetOrder() != 1) c.kind = 2;
    if (IsForeign(*c.bond, centre)) c.kind = 3;
  }
  // With three or more bonds tied for best, every acyclic bond of kind 0 with a non-zero score is
  // marked, even one below the best; otherwise only those at the best score are.
  const uint32_t threshold = tied >= 3 ? 0 : best;
  bool any = false;
  for (size_t i = 0; i < 4; ++i) {
    marked[i] = bonds[i].bond && bonds[i].kind == 0 && bonds[i].score != 0 && bonds[i].score >= threshold;
    any = any || marked[i];
  }
  // The best score can belong to a ring bond, which leaves no acyclic bond at the threshold. Then
  // all bonds of kind 1 are marked, whatever their score.
  if (!any) {
    for (size_t i = 0; i < 4; ++i) marked[i] = bonds[i].bond && bonds[i].kind == 1;
  }
  QZMDLMarkPattern pattern{};
  uint32_t count = 0;
  for (size_t i = 0; i < 4; ++i) {
    // Only the choice of positions is tested here, so each marked one gets 1; the kinds are
    // assigned later from the stereo.
    pattern[i] = marked[i] ? 1 : 0;
    count += marked[i] ? 1 : 0;
  }
  uint32_t code = QZDecodeMDLMarks4(pattern);
  const bool ambiguous = code == QZMDLMarkCode::CorrectedLeft || code == QZMDLMarkCode::CorrectedRight;
  if (ambiguous && centre.GetExplicitDegree() == 4 && count == 1) {
    code = QZResolveSingleMarkCorrection(mol, centre, code, pattern, neighbours);
  }
  if (code == QZMDLMarkCode::CorrectedLeft || code == QZMDLMarkCode::CorrectedRight) {
    // A pattern must also accept the bonds already marked, so a marked ring bond fits none in the
    // first try; the second try admits ring bonds.
    if (!Extend(marked, bonds, false) && anyRing) Extend(marked, bonds, true);
  }
}

void Restore(const std::vector<std::pair<QZBondBase*, uint32_t>>& removed) {
  for (const auto& [bond, mark] : removed) {
    // A bond that had no mark is left without the datum. Bond ends need no restoring, because they
    // are swapped only after the last call of this function.
    if (mark != 0) bond->SetUIntData(kMarkTag, mark);
  }
}

}  // namespace

uint32_t QZWedgeBondScore(const QZBondBase& bond, const QZAtomBase& nbr) {
  const bool nbrHasStereo = nbr.HasStereoSpecified(QZStereo::Tetrahedral);
  if (bond.GetOrder() != 1) return 0;
  if (MarkOf(bond) != 0 && bond.GetBgn() == &nbr && nbrHasStereo) return 0;
  // Earlier criteria outweigh later ones: a neighbour with its own stereo reaches at most 128 + 48
  // + 13 = 189, below the 192 that others start with. A ring bond to a carbon without stereo and
  // with two ring bonds gets 192 + 16 + 5 = 213.
  uint32_t score = nbrHasStereo ? 128 : 192;
  if (!bond.IsInRing()) {
    score += nbr.IsInRing() ? 32 : 48;
  } else if (RingBondCount(nbr) < 3) {
    score += 16;
  }
  const bool nitroso = nbr.GetAtomicNum() == QZAtomicNum::Nitrogen && HasDoubleBondToOxygen(nbr);
  if (nbr.GetExplicitDegree() == 1) {
    switch (nbr.GetAtomicNum()) {
      case 1: score += 13; break;
      case 6: score += 9; break;
      default: score += nitroso ? 10 : 11; break;
    }
  } else if (nbr.GetAtomicNum() == QZAtomicNum::Carbon) {
    score += 5;
  } else {
    score += nitroso ? 0 : 1;
  }
  return score;
}

bool QZMDLPerceiveBondStereoOfStereocenter(QZAtomBase& centre, bool clearOwn, const char* caller) {
  QZMolBase* mol = centre.GetParent();
  const uint32_t degree = centre.GetExplicitDegree();
  QZMDLStereoNeighbours neighbours{};
  if (!mol || !centre.HasStereoSpecified(QZStereo::Tetrahedral) || (degree != 3 && degree != 4) ||
      !QZOrderStereoNeighbours(*mol, centre, neighbours)) {
    return false;
  }
  bool result = false;
  std::vector<std::pair<QZBondBase*, uint32_t>> removed;
  if (clearOwn) {
    for (QZIterHandle<QZBondBase> bond(centre.GetBonds()); bond; ++bond) {
      if (IsForeign(**bond, centre)) continue;
      removed.emplace_back(*bond, MarkOf(**bond));
      // Otherwise an old mark on a bond not chosen this time would remain beside the new ones.
      bond->DeleteData(kMarkTag);
      result = true;
    }
  }
  std::array<Candidate, 4> bonds{};
  uint32_t best = 0;
  uint32_t tied = 0;
  for (size_t i = 0; i < degree; ++i) {
    QZBondBase* bond = mol->GetBond(&centre, neighbours[i]);
    // The slot keeps its null bond and zero score, which the later steps test for.
    if (!bond) {
      QZSystem::QZErrorHandler::Error("%s bond between atoms is not found",
                                      caller ? caller : "QZMDLPerceiveBondStereoOfStereocenter");
      continue;
    }
    bonds[i].bond = bond;
    bonds[i].score = QZWedgeBondScore(*bond, *neighbours[i]);
    if (bonds[i].score == 0) continue;
    if (bonds[i].score > best) {
      best = bonds[i].score;
      tied = 1;
    } else if (bonds[i].score == best) {
      ++tied;
    }
  }
  if (best == 0) {
    if (clearOwn) Restore(removed);
    return false;
  }
  std::array<int, 4> marked{};
  if (degree == 3) {
    for (size_t i = 0; i < 3; ++i) {
      // A bond with the best score can still carry a foreign mark. If no other bond ties with it,
      // nothing is marked and QZAssignWedgeHashValues returns false below.
      if (bonds[i].bond && bonds[i].score == best && !IsForeign(*bonds[i].bond, centre)) {
        marked[i] = 1;
        break;
      }
    }
  } else {
    ChooseFourPositions(*mol, centre, neighbours, bonds, best, tied, marked);
  }
  // The stereo is asked for relative to the clockwise list, the order in which
  // QZAssignWedgeHashValues alternates the kinds.
  const std::vector<QZAtomBase*> list(neighbours.begin(), neighbours.begin() + degree);
  const uint32_t value = centre.GetStereo(list, QZStereo::Tetrahedral);
  if (value != QZStereo::Left && value != QZStereo::Right) return result;
  QZMDLMarkPattern marks{};
  for (size_t i = 0; i < 4; ++i) marks[i] = marked[i] ? 1 : 0;
  if (!QZAssignWedgeHashValues(marks, degree, value == QZStereo::Left)) {
    if (clearOwn) Restore(removed);
    return false;
  }
  if (degree == 3 && QZIsMarkInsideAcuteAngle(*mol, centre, neighbours, marks)) {
    for (uint32_t& mark : marks) {
      if (IsWedgeOrHash(mark)) {
        mark = mark == QZMDLBondMark::Hash ? QZMDLBondMark::Wedge : QZMDLBondMark::Hash;
        break;
      }
    }
  }
  for (size_t i = 0; i < degree; ++i) {
    QZBondBase* bond = bonds[i].bond;
    if (marks[i] == 0 || !bond || bond->GetOrder() != 1) continue;
    bond->SetUIntData(kMarkTag, marks[i]);
    // The centre must be the begin atom, or IsForeign would take the new wedge for the
    // neighbour's.
    if (bond->GetBgn() != &centre) bond->SwapEnds();
    result = true;
  }
  return result;
}

bool QZMDLPerceiveBondStereo(QZMolBase& mol) {
  // Scores and kinds depend on IsInRing, so rings are perceived before the first centre is
  // visited.
  QZPerceiveRings(mol);
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t mark = MarkOf(**bond);
    // Old wedges go from the whole molecule before any centre is visited; left in place, they
    // could look foreign to a neighbouring centre and block its bonds.
    if (mark != QZMDLBondMark::Wavy && mark != QZMDLBondMark::DoubleEither) bond->DeleteData(kMarkTag);
  }
  bool any = false;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    // The call stands left of || so that it runs for every atom, even after one has succeeded.
    // clearOwn is false because the loop above has already removed the old wedges.
    any = QZMDLPerceiveBondStereoOfStereocenter(**atom, false, "QZMDLPerceiveBondStereo()") || any;
  }
  return any;
}

}  // namespace QZChem
