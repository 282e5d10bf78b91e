// Explicit hydrogens from implicit counts, and their positions built centre by centre: the first
// hydrogen of a centre is oriented by its neighbourhood, the others complete the trigonal or
// tetrahedral figure around the neighbours that already have positions.
#include "chem/perception/qzexplicithydrogens.h"

#include <algorithm>      // for std::sort
#include <cmath>          // for std::fabs, std::sqrt
#include <cstring>        // for std::memcmp
#include <unordered_map>  // for std::unordered_map
#include <utility>        // for std::move

#include "chem/model/qzatombase.h"                   // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"              // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"                   // for QZChem::QZBondBase
#include "chem/model/qzgeometry.h"                   // for the QZPlacePoint constructions
#include "chem/model/qzgeometryhelpers.h"            // for QZChem::QZFloatPoint, QZChem::QZGetFloatPoint
#include "chem/model/qzmolbase.h"                    // for QZChem::QZMolBase
#include "chem/model/qzvec3.h"                       // for QZChem::QZVec3 and its arithmetic
#include "chem/perception/qzatombondqueries.h"       // for QZAtomCountDoubleBonds, QZGetOtherNbrAtom
#include "chem/perception/qzcellkey.h"               // for QZChem::QZCellKey, QZForEachNeighbourCellKey
#include "chem/perception/qzhybridization.h"         // for QZGetHybridization
#include "chem/perception/residue/qzpdbatomnames.h"  // for QZNameAtomHydrogens
#include "chem/perception/residue/qzresidue.h"       // for QZAtomHasResidueData
#include "foundation/qzerrorhandler.h"               // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                 // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using AtomHandle = QZSystem::QZIterHandle<QZAtomBase>;
// Hydrogens are created at their parent's float coordinates, so "still unplaced" is an exact
// comparison of the float bit patterns, whatever precision the molecule stores.
QZFloatPoint FloatPosition(const QZAtomBase& atom) {
  return QZGetFloatPoint(*atom.GetParent(), &atom);
}

bool SamePosition(const QZFloatPoint& a, const QZFloatPoint& b) {
  return std::memcmp(a.xyz, b.xyz, sizeof a.xyz) == 0;
}

QZVec3 ToVec(const QZFloatPoint& p) {
  return QZToVec3(p.xyz);
}

QZVec3 Position(const QZAtomBase& atom) {
  return ToVec(FloatPosition(atom));
}

// The stored code, or the one read from the atom's surroundings when none is stored yet.
uint32_t CentreHybridization(const QZAtomBase& centre) {
  const uint32_t stored = centre.GetHyb();
  return stored != 0 ? stored : QZGetHybridization(centre);
}

// Terminal O and S without hydrogens: the acceptors a hydroxyl or thiol hydrogen turns toward.
std::vector<const QZAtomBase*> TerminalAcceptors(const QZMolBase& mol) {
  std::vector<const QZAtomBase*> acceptors;
  for (AtomHandle atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t element = atom->GetAtomicNum();
    if ((element == QZAtomicNum::Oxygen || element == QZAtomicNum::Sulfur) &&
        atom->GetDegree() == 1) {
      acceptors.push_back(*atom);
    }
  }
  return acceptors;
}

// The acceptors by cubic cells wider than the 3 A reach of the acceptor test, so that a centre
// looks only at those of its own cell and the 26 around it: hydroxyls of a protein would
// otherwise each walk every acceptor.
class AcceptorCells {
 public:
  explicit AcceptorCells(std::vector<const QZAtomBase*> acceptors)
      : acceptors_(std::move(acceptors)) {
    for (uint32_t i = 0; i < acceptors_.size(); ++i) {
      cells_[KeyOf(Position(*acceptors_[i]))].push_back(i);
    }
  }

  // The acceptors that can lie within reach of here, in the order of the whole list, so that the
  // test keeps its choice among equally near ones.
  std::vector<const QZAtomBase*> Near(const QZVec3& here) const {
    std::vector<uint32_t> positions;
    QZForEachNeighbourCellKey(KeyOf(here), [&](uint32_t key) {
      const auto found = cells_.find(key);
      if (found != cells_.end()) {
        positions.insert(positions.end(), found->second.begin(), found->second.end());
      }
    });
    std::sort(positions.begin(), positions.end());
    std::vector<const QZAtomBase*> near;
    near.reserve(positions.size());
    for (const uint32_t position : positions) near.push_back(acceptors_[position]);
    return near;
  }

 private:
  static constexpr double CellSize = 3.5;

  static uint32_t KeyOf(const QZVec3& p) {
    return QZCellKey(QZCellIndex(p[0] / CellSize), QZCellIndex(p[1] / CellSize),
                     QZCellIndex(p[2] / CellSize));
  }

  std::vector<const QZAtomBase*> acceptors_;
  std::unordered_map<uint32_t, std::vector<uint32_t>> cells_;
};

// What one centre has around it when its hydrogens are placed: the neighbours with positions of
// their own (at most four kept, all counted) and the hydrogens still at the centre's position.
struct CentreNeighbours {
  std::vector<const QZAtomBase*> placed;
  std::vector<QZVec3> positions;
  uint32_t placedCount = 0;
  std::vector<QZAtomBase*> unplaced;
  uint32_t planned = 0;  // hydrogens not made yet, wanted after those of unplaced
};

CentreNeighbours SurveyNeighbours(const QZAtomBase& centre, const QZFloatPoint& here) {
  CentreNeighbours survey;
  for (AtomHandle nbr(centre.GetAtoms()); nbr; ++nbr) {
    const QZFloatPoint at = FloatPosition(**nbr);
    if (!SamePosition(at, here)) {
      if (survey.placedCount < 4) {
        survey.placed.push_back(*nbr);
        survey.positions.push_back(ToVec(at));
      }
      ++survey.placedCount;
    } else if (nbr->IsHydrogen()) {
      survey.unplaced.push_back(*nbr);
    }
  }
  return survey;
}

// The first hydrogen of a centre with one reference neighbour nbr at q0; false when the
// hybridization has no rule.
bool PlaceFirstHydrogen(QZVec3& out, const QZAtomBase& centre, const QZAtomBase& nbr,
                        const QZVec3& here, const QZVec3& q0, uint32_t hybridization, double length,
                        const std::vector<const QZAtomBase*>& acceptors) {
  QZVec3 direction{0.0, 0.0, 0.0};
  switch (hybridization) {
    case 3: {
      const double angle = QZHydrogenBondAngle(centre, nbr, 3);
      if (QZNearestAcceptorDirection(direction.data(), nbr, centre, acceptors) ||
          QZSp3ReferenceDirection(direction.data(), nbr, centre)) {
        QZPlacePointAtAngleTowards(out.data(), here.data(), q0.data(), direction.data(), angle,
                                   length);
      } else {
        QZPlacePointAtAngle(out.data(), here.data(), q0.data(), angle, length);
      }
      return true;
    }
    case 2: {
      const double angle = QZHydrogenBondAngle(centre, nbr, 2);
      if (QZSp2ReferenceDirection(direction.data(), nbr, centre)) {
        QZPlacePointAtAngleTowards(out.data(), here.data(), q0.data(), direction.data(), angle,
                                   length);
      } else {
        QZPlacePointAtAngle(out.data(), here.data(), q0.data(), angle, length);
      }
      return true;
    }
    case 1: {
      // Straight across from the neighbour.
      const QZVec3 away = here - q0;
      const double norm = std::sqrt(away[0] * away[0] + away[1] * away[1] + away[2] * away[2]);
      const double scale = norm > 0.0 ? length / norm : 0.0;
      out = {here[0] + scale * away[0], here[1] + scale * away[1], here[2] + scale * away[2]};
      return true;
    }
    default:
      return false;
  }
}

// Positions for every unplaced hydrogen of one centre, in the order of the survey; false when
// the centre's geometry cannot take them all. Nothing is written to the molecule here, so a
// centre that fails keeps all its hydrogens at its own position.
bool ComputeCentrePositions(std::vector<QZVec3>& out, const QZAtomBase& centre, const QZVec3& here,
                            CentreNeighbours& survey,
                            const std::vector<const QZAtomBase*>& acceptors) {
  const uint32_t placed = survey.placedCount;
  const size_t wanted = survey.unplaced.size() + survey.planned;
  if (placed + wanted > 4) return false;
  const uint32_t hybridization = CentreHybridization(centre);
  const double length = QZHydrogenBondLength(centre, hybridization);
  std::vector<QZVec3>& q = survey.positions;

  if (placed == 3) {
    if (hybridization != 3) return false;
    QZVec3 h{};
    QZPlacePointOnPlaneNormal(h.data(), here.data(), q[2].data(), q[1].data(), q[0].data(),
                              length);
    out.push_back(h);
    return true;
  }
  if (placed <= 1) {
    const QZAtomBase* reference = placed == 1 ? survey.placed[0] : survey.unplaced[0];
    if (placed == 0) {
      // A free centre: the first hydrogen on +x fixes the frame for the others.
      out.push_back({here[0] + length, here[1], here[2]});
      if (wanted == 1) return true;
      q.push_back(out.back());
    }
    QZVec3 h{};
    if (!PlaceFirstHydrogen(h, centre, *reference, here, q[0], hybridization, length, acceptors)) {
      return false;
    }
    out.push_back(h);
    q.push_back(h);
    if (out.size() == wanted) return true;
  }
  // Two reference positions q0 and q1: the rest completes the figure.
  QZVec3 h{};
  if (hybridization == 2) {
    QZPlacePointOnBisector(h.data(), here.data(), q[1].data(), q[0].data(), length);
    out.push_back(h);
    return out.size() == wanted;
  }
  if (hybridization != 3) return false;
  QZPlaceTetrahedralPoint(h.data(), here.data(), q[1].data(), q[0].data(), length);
  out.push_back(h);
  if (out.size() < wanted) {
    QZPlaceTetrahedralPoint(h.data(), here.data(), q[0].data(), q[1].data(), length);
    out.push_back(h);
  }
  return out.size() == wanted;
}

bool PlaceCentreHydrogens(QZMolBase& mol, const QZAtomBase& centre, const AcceptorCells& cells) {
  const QZFloatPoint here = FloatPosition(centre);
  CentreNeighbours survey = SurveyNeighbours(centre, here);
  if (survey.unplaced.empty()) return true;
  // Only hydroxyl and thiol hydrogens turn toward an acceptor.
  const uint32_t element = centre.GetAtomicNum();
  const std::vector<const QZAtomBase*> acceptors =
      element == QZAtomicNum::Oxygen || element == QZAtomicNum::Sulfur
          ? cells.Near(ToVec(here))
          : std::vector<const QZAtomBase*>();
  std::vector<QZVec3> positions;
  if (!ComputeCentrePositions(positions, centre, ToVec(here), survey, acceptors)) return false;
  for (size_t j = 0; j < positions.size(); ++j) {
    mol.SetCoords(survey.unplaced[j], positions[j].data());
  }
  return true;
}

// No placement moves the neighbours of centre when none sits at its position and each hydrogen
// among them is bonded to centre alone.
bool NeighboursStayPut(const QZAtomBase& centre, const QZFloatPoint& here) {
  for (AtomHandle nbr(centre.GetAtoms()); nbr; ++nbr) {
    if (SamePosition(FloatPosition(**nbr), here)) return false;
    if (nbr->IsHydrogen() && nbr->GetExplicitDegree() != 1) return false;
  }
  return true;
}

// A lone neighbour nbr orients the first hydrogen through its own neighbours, which a copy with
// hydrogens made shows alike when nbr gains none, none of its hydrogens waits for a position,
// and it is no cumulene carbon (whose far end's neighbours would count as well).
bool ReferenceStaysPut(const QZAtomBase& nbr, const QZAtomBase& centre) {
  if (nbr.IsHetero() && nbr.GetImplicitHCount() != 0) return false;
  if (nbr.IsCarbon() && nbr.GetExplicitDegree() == 2 && QZAtomCountDoubleBonds(nbr) == 2) {
    return false;
  }
  const QZFloatPoint nbrAt = FloatPosition(nbr);
  for (AtomHandle s(nbr.GetAtoms()); s; ++s) {
    if (*s == &centre || !s->IsHydrogen()) continue;
    if (s->GetExplicitDegree() != 1 || SamePosition(FloatPosition(**s), nbrAt)) return false;
  }
  return true;
}

// The float coordinates SetCoords stores for a computed position.
QZFloatPoint ToFloatPoint(const QZVec3& p) {
  QZFloatPoint point;
  for (int axis = 0; axis < 3; ++axis) point.xyz[axis] = static_cast<float>(p[axis]);
  return point;
}

}  // namespace

bool QZAddExplicitHydrogens(QZMolBase& mol, bool polarOnly, bool setCoordinates) {
  // Collected first: new hydrogens must not join the walk over the atoms.
  std::vector<QZAtomBase*> parents;
  for (AtomHandle atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetImplicitHCount() != 0 && (!polarOnly || atom->IsHetero())) {
      parents.push_back(*atom);
    }
  }
  for (QZAtomBase* parent : parents) QZMakeAtomHydrogensExplicit(mol, *parent);
  if (!parents.empty() && setCoordinates && mol.GetDimension() > 2) return QZPlaceHydrogens(mol);
  return true;
}

bool QZMakeAtomHydrogensExplicit(QZMolBase& mol, QZAtomBase& atom) {
  if (atom.GetParent() != &mol || atom.IsDeleted()) {
    QZSystem::QZErrorHandler::Warning(
        "QZMakeAtomHydrogensExplicit: atom %u is not a live atom of the molecule", atom.GetIdx());
    return false;
  }
  const uint32_t count = atom.GetImplicitHCount();
  if (count == 0) return true;
  const QZFloatPoint at = FloatPosition(atom);
  for (uint32_t n = 0; n < count; ++n) {
    QZAtomBase* hydrogen = mol.NewAtom(QZAtomicNum::Hydrogen);
    mol.SetCoords(hydrogen, at.xyz);
    mol.NewBond(&atom, hydrogen, 1);
  }
  atom.SetImplicitHCount(0);
  if (QZAtomHasResidueData(atom)) QZNameAtomHydrogens(atom);
  return true;
}

bool QZPlaceHydrogens(QZMolBase& mol) {
  const AcceptorCells acceptors(TerminalAcceptors(mol));
  bool complete = true;
  for (AtomHandle centre(mol.GetAtoms()); centre; ++centre) {
    if (!PlaceCentreHydrogens(mol, **centre, acceptors)) complete = false;
  }
  return complete;
}

bool QZPlanPolarHydrogens(const QZAtomBase& centre, std::vector<QZFloatPoint>& out) {
  out.clear();
  if (!centre.IsHetero() || centre.GetImplicitHCount() == 0) return true;
  const uint32_t element = centre.GetAtomicNum();
  if (element == QZAtomicNum::Oxygen || element == QZAtomicNum::Sulfur) return false;
  const QZFloatPoint here = FloatPosition(centre);
  if (!NeighboursStayPut(centre, here)) return false;
  CentreNeighbours survey = SurveyNeighbours(centre, here);
  survey.planned = centre.GetImplicitHCount();
  if (survey.placedCount == 0) return false;
  if (survey.placedCount == 1 && !ReferenceStaysPut(*survey.placed[0], centre)) return false;
  // Hydrogens stay at their parent's position where the molecule is flat or the centre's
  // geometry cannot take them.
  const QZMolBase* mol = centre.GetParent();
  std::vector<QZVec3> positions;
  if (mol && mol->GetDimension() > 2 &&
      ComputeCentrePositions(positions, centre, ToVec(here), survey, {})) {
    for (const QZVec3& position : positions) out.push_back(ToFloatPoint(position));
  } else {
    out.assign(survey.planned, here);
  }
  return true;
}

double QZHydrogenBondLength(const QZAtomBase& atom, uint32_t hybridization) {
  switch (atom.GetAtomicNum()) {
    case 1: return 0.75;                       // H
    case 3: case 53: case 77: return 1.6;      // Li, I, Ir
    case 5: return 1.2;                        // B
    case 6: return hybridization == 1 ? 1.06 : hybridization == 2 ? 1.08 : 1.1;  // C
    case 7: return 1.0;                        // N
    case 8: return 0.95;                       // O
    case 9: return 0.9;                        // F
    case 11: return 1.89;                      // Na
    case 14: return 1.48;                      // Si
    case 15: return 1.42;                      // P
    case 16: return 1.3;                       // S
    case 17: return 1.27;                      // Cl
    case 26: case 78: return 1.61;             // Fe, Pt
    case 30: return 1.62;                      // Zn
    case 32: return 1.53;                      // Ge
    case 33: return 1.52;                      // As
    case 34: return 1.46;                      // Se
    case 35: return 1.4;                       // Br
    case 42: case 75: return 1.68;             // Mo, Re
    case 45: return 1.58;                      // Rh
    case 52: return 1.7;                       // Te
    case 73: return 1.77;                      // Ta
    case 74: return 1.73;                      // W
    case 76: return 1.66;                      // Os
    default: return 1.5;
  }
}

double QZHydrogenBondAngle(const QZAtomBase& centre, const QZAtomBase& nbr, uint32_t hybridization) {
  constexpr double Tetrahedral = 1.9111355309337912;  // 109.5 degrees
  constexpr double Trigonal = 2.0943951023931957;     // 120 degrees
  if (centre.GetDegree() == 2) {
    const QZBondBase* bond = centre.GetBond(&nbr);
    const bool doubleBond = bond && bond->GetOrder() == 2;
    switch (centre.GetAtomicNum()) {
      case QZAtomicNum::Nitrogen:
        if (doubleBond) return 1.9547687622336496;  // 112 degrees, imine N-H
        break;
      case QZAtomicNum::Oxygen:
        if (nbr.IsHydrogen()) return 1.8238690683340748;  // 104.5 degrees, water
        break;
      case QZAtomicNum::Phosphorus:
        if (doubleBond) return 1.7976891295541597;  // 103 degrees
        break;
      case QZAtomicNum::Sulfur:
        return 1.7802358370342164;  // 102 degrees
      default:
        break;
    }
  }
  return hybridization == 3 ? Tetrahedral : Trigonal;
}

bool QZIsAcceptorLike(const QZAtomBase& atom) {
  switch (atom.GetAtomicNum()) {
    case QZAtomicNum::Nitrogen:
      return atom.IsInRing() && atom.GetDegree() == 2 && atom.GetFormalCharge() < 1;
    case QZAtomicNum::Oxygen:
    case QZAtomicNum::Sulfur:
    case QZAtomicNum::Selenium:
    case QZAtomicNum::Tellurium:
      return atom.GetDegree() == 1 || (atom.IsInRing() && atom.GetFormalCharge() == 0);
    default:
      return false;
  }
}

bool QZNearestAcceptorDirection(double* out, const QZAtomBase& nbr, const QZAtomBase& centre,
                                const std::vector<const QZAtomBase*>& acceptors) {
  const uint32_t element = centre.GetAtomicNum();
  if ((element != QZAtomicNum::Oxygen && element != QZAtomicNum::Sulfur) || nbr.IsHydrogen()) {
    return false;
  }
  const QZVec3 here = Position(centre);
  bool found = false;
  double nearest = 0.0;
  for (const QZAtomBase* acceptor : acceptors) {
    if (acceptor == &nbr || acceptor == &centre) continue;
    const QZVec3 d = Position(*acceptor) - here;
    // The box test first: most acceptors of a large molecule are far away on some axis.
    if (std::fabs(d[0]) > 3.0 || std::fabs(d[1]) > 3.0 || std::fabs(d[2]) > 3.0) continue;
    const double d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (d2 > 9.0) continue;
    if (!found || d2 < nearest) {
      found = true;
      nearest = d2;
      QZStoreVec3(out, d);
    }
  }
  return found;
}

bool QZSp3ReferenceDirection(double* out, const QZAtomBase& nbr, const QZAtomBase& centre) {
  const QZFloatPoint nbrAt = FloatPosition(nbr);
  const QZVec3 nbrPos = ToVec(nbrAt);
  if (nbr.GetDegree() < 4) {
    for (AtomHandle s(nbr.GetAtoms()); s; ++s) {
      if (*s != &centre && QZIsAcceptorLike(**s)) {
        QZStoreVec3(out, Position(**s) - nbrPos);
        return true;
      }
    }
  }
  if (centre.IsCarbon() && nbr.IsCarbon() && nbr.IsAromatic()) {
    // The ring plane from nbr's two other ring neighbours; hydrogens still at nbr's position
    // do not count.
    QZVec3 sides[2];
    uint32_t count = 0;
    for (AtomHandle s(nbr.GetAtoms()); s; ++s) {
      if (*s == &centre) continue;
      const QZFloatPoint at = FloatPosition(**s);
      if (SamePosition(at, nbrAt)) continue;
      if (count < 2) sides[count] = ToVec(at) - nbrPos;
      ++count;
    }
    if (count == 2) {
      QZStoreVec3(out, QZCross(sides[0], sides[1]));
      return true;
    }
  }
  // Anti to the first other neighbour, a heavy one preferred over a hydrogen.
  const QZAtomBase* reference = nullptr;
  for (AtomHandle s(nbr.GetAtoms()); s; ++s) {
    if (*s == &centre) continue;
    if (!reference || (reference->IsHydrogen() && !s->IsHydrogen())) reference = *s;
  }
  if (!reference) return false;
  const QZFloatPoint referenceAt = FloatPosition(*reference);
  if (SamePosition(referenceAt, nbrAt)) return false;
  QZStoreVec3(out, nbrPos - ToVec(referenceAt));
  return true;
}

bool QZSp2ReferenceDirection(double* out, const QZAtomBase& nbr, const QZAtomBase& centre) {
  const QZFloatPoint nbrAt = FloatPosition(nbr);
  const QZVec3 nbrPos = ToVec(nbrAt);
  if (nbr.IsCarbon() && nbr.GetExplicitDegree() == 2 && QZAtomCountDoubleBonds(nbr) == 2) {
    // Across a cumulene centre the hydrogens lie in the plane perpendicular to the far end's.
    const QZAtomBase* far = QZGetOtherNbrAtom(nbr, &centre);
    if (!far) return false;
    const QZFloatPoint farAt = FloatPosition(*far);
    const QZVec3 farPos = ToVec(farAt);
    for (AtomHandle s(far->GetAtoms()); s; ++s) {
      if (*s == &nbr) continue;
      const QZFloatPoint at = FloatPosition(**s);
      if (SamePosition(at, farAt)) continue;
      QZStoreVec3(out, QZCross(nbrPos - farPos, ToVec(at) - farPos));
      return true;
    }
    return false;
  }
  bool found = false;
  for (AtomHandle s(nbr.GetAtoms()); s; ++s) {
    if (*s == &centre) continue;
    const QZFloatPoint at = FloatPosition(**s);
    if (SamePosition(at, nbrAt)) continue;
    QZStoreVec3(out, ToVec(at) - nbrPos);
    found = true;
    if (QZIsAcceptorLike(**s)) break;
  }
  return found;
}

}  // namespace QZChem
