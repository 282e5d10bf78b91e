// Tetrahedral and cis/trans stereo read from 3D coordinates, and the removal of cis/trans stereo
// that small rings make meaningless.
#include <algorithm>  // for std::stable_sort
#include <cmath>      // for std::fabs, std::sqrt
#include <cstdint>    // for uint8_t, uint32_t
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"           // for QZChem::QZBondBase
#include "chem/model/qzbondstereomarks.h"    // for QZChem::QZHasDoubleEitherMark
#include "chem/model/qzgeometry.h"           // for QZChem::QZPointAngle
#include "chem/model/qzgeometryhelpers.h"    // for QZChem::QZGetTorsion, QZChem::QZGetAbsTorsion
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"            // for QZChem::QZPerceived, QZChem::QZStereo
#include "chem/model/qzsmallringsearch.h"    // for QZChem::QZSmallRingSearch
#include "chem/perception/qzatomfunctors.h"  // for QZChem::QZIsInvertibleNitrogen, ...
#include "chem/stereo/qzstereoperception.h"
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using AtomHandle = QZSystem::QZIterHandle<QZAtomBase>;
using BondHandle = QZSystem::QZIterHandle<QZBondBase>;

// A torsion this close to 180 degrees (or beyond), or this close to 0, means the centre and the
// three neighbours lie in one plane: at 0 the two outer neighbours sit on one side of the middle
// bond, and the sign of so small a torsion is rounding noise, not a hand.
constexpr double FlatTorsion = 2.8797932657906444;              // 165 degrees
constexpr double EclipsedTorsion = 0.2617993877991494;          // 15 degrees
constexpr double SmallestReferenceAngle = 0.08726646259971649;  // 5 degrees
constexpr double LargestReferenceAngle = 3.054326190990077;     // 175 degrees
constexpr double LargestCisDihedral = 0.5235987755982989;       // 30 degrees
constexpr double SmallestTransDihedral = 2.617993877991495;     // 150 degrees
// Squared distance below which two atoms count as sitting on one point.
constexpr double CoincidentDistance2 = 1e-6;
// Squared length below which a bond shows no direction that a file's four or five decimals keep:
// 0.1 A, far below any real bond, where rounding a coordinate turns the bond by degrees.
constexpr double DirectionlessBond2 = 0.01;
constexpr uint32_t SmallestFlexibleRing = 7;
// The volume, over the product of the bond lengths, of the three bonds of a triple that leans the
// other way than the rest beyond rounding noise (about 3 degrees out of their plane).
constexpr double OpposedTripleVolume = 0.05;

const std::vector<QZAtomBase*> NoReferences;

void RemoveAtomStereo(QZAtomBase& atom) {
  atom.SetStereo(NoReferences, QZStereo::Tetrahedral, QZStereo::None);
}

// The neighbours, heavy atoms before hydrogens and each group by ascending index, so that the
// reference order does not depend on how the bond list happens to be ordered.
std::vector<QZAtomBase*> OrderedNeighbours(const QZAtomBase& atom) {
  std::vector<QZAtomBase*> nbrs;
  for (AtomHandle nbr(atom.GetAtoms()); nbr; ++nbr) nbrs.push_back(*nbr);
  std::stable_sort(nbrs.begin(), nbrs.end(), [](const QZAtomBase* a, const QZAtomBase* b) {
    if (a->IsHydrogen() != b->IsHydrogen()) return b->IsHydrogen();
    return a->GetIdx() < b->GetIdx();
  });
  return nbrs;
}

bool ShowsHand(double torsion) {
  return std::fabs(torsion) < FlatTorsion && std::fabs(torsion) > EclipsedTorsion;
}

double Distance2(const float* p, const float* q) {
  const double dx = double(p[0]) - q[0], dy = double(p[1]) - q[1], dz = double(p[2]) - q[2];
  return dx * dx + dy * dy + dz * dz;
}

// The volume of the bonds from centre to a, b and c over the product of their lengths.
double TripleVolume(const float* centre, const float* a, const float* b, const float* c) {
  double u[3], v[3], w[3];
  for (int k = 0; k < 3; ++k) {
    u[k] = double(a[k]) - centre[k];
    v[k] = double(b[k]) - centre[k];
    w[k] = double(c[k]) - centre[k];
  }
  const double volume = u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
                        u[2] * (v[0] * w[1] - v[1] * w[0]);
  const double lengths = std::sqrt((u[0] * u[0] + u[1] * u[1] + u[2] * u[2]) *
                                   (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) *
                                   (w[0] * w[0] + w[1] * w[1] + w[2] * w[2]));
  return volume / lengths;
}

// Whether four bonds all point into one half of space, the centre outside the tetrahedron of its
// neighbours: then the triples of them give both hands, and the triple tried first, and so the
// order of the atoms, would decide. Around a centre inside, each triple taken in turn (the fourth
// neighbour's sign turned) leans the same way.
bool BondsInOneHalfSpace(const float* centre, const float (&sites)[4][3]) {
  const double leans[4] = {TripleVolume(centre, sites[0], sites[1], sites[2]),
                           -TripleVolume(centre, sites[0], sites[1], sites[3]),
                           TripleVolume(centre, sites[0], sites[2], sites[3]),
                           -TripleVolume(centre, sites[1], sites[2], sites[3])};
  bool right = false, left = false;
  for (const double lean : leans) {
    right = right || lean > OpposedTripleVolume;
    left = left || lean < -OpposedTripleVolume;
  }
  return right && left;
}

// Whether a neighbour the torsions below take (the first three and a fourth one that is no
// hydrogen) sits on the centre (a bond too short to show a direction), two of them lie one way
// from it (their bonds less than 5 degrees apart), or four bonds point into one half of space.
// Two neighbours along one line give the two hands at once, one for each triple that holds one
// of them: the triple tried first, and so the order of the atoms, would decide.
bool NeighboursShowNoHand(const QZMolBase& mol, const QZAtomBase& atom,
                          const std::vector<QZAtomBase*>& nbrs) {
  const size_t used = nbrs.size() == 4 && !nbrs[3]->IsHydrogen() ? 4 : 3;
  float centre[3];
  float sites[4][3];
  mol.GetCoords(&atom, centre);
  for (size_t i = 0; i < used; ++i) {
    mol.GetCoords(nbrs[i], sites[i]);
    if (Distance2(centre, sites[i]) < DirectionlessBond2) return true;
    for (size_t j = 0; j < i; ++j) {
      if (QZPointAngle(sites[j], centre, sites[i]) < SmallestReferenceAngle) return true;
    }
  }
  return used == 4 && BondsInOneHalfSpace(centre, sites);
}

// The handedness the coordinates show for the ordered neighbours; None when the centre is flat
// or two of its bonds point one way.
uint32_t TetrahedralValue(const QZMolBase& mol, const QZAtomBase& atom,
                          const std::vector<QZAtomBase*>& nbrs) {
  if (NeighboursShowNoHand(mol, atom, nbrs)) return QZStereo::None;
  const double first = QZGetTorsion(mol, nbrs[0], &atom, nbrs[1], nbrs[2]);
  if (ShowsHand(first)) return first > 0 ? QZStereo::Right : QZStereo::Left;
  // The fourth neighbour lies on the other side of the plane A-centre-B, so the sign turns.
  if (nbrs.size() == 4 && !nbrs[3]->IsHydrogen()) {
    const double second = QZGetTorsion(mol, nbrs[0], &atom, nbrs[1], nbrs[3]);
    if (ShowsHand(second)) return second > 0 ? QZStereo::Left : QZStereo::Right;
  }
  return QZStereo::None;
}

// A flat nitrogen that inverts or shares its lone pair with a pi system is expected, not a fault.
bool MayBeFlat(const QZAtomBase& atom) {
  return QZIsInvertibleNitrogen()(atom) || (atom.IsNitrogen() && QZHasAlphaBetaUnsat(true)(atom));
}

// The first neighbour of end, other than partner, that is apart from end and not in line with
// the bond; its coordinates go to position.
QZAtomBase* FindReference(const QZMolBase& mol, const QZAtomBase& end, const float* endPos,
                          const QZAtomBase& partner, const float* partnerPos, float* position) {
  for (AtomHandle nbr(end.GetAtoms()); nbr; ++nbr) {
    if (*nbr == &partner) continue;
    mol.GetCoords(*nbr, position);
    if (Distance2(endPos, position) <= CoincidentDistance2) continue;
    const double angle = QZPointAngle(position, endPos, partnerPos);
    if (angle > SmallestReferenceAngle && angle < LargestReferenceAngle) return *nbr;
  }
  return nullptr;
}

// A bond marked "either" keeps its configuration open whatever the coordinates show: a file that
// states the mark, read again, must not gain the configuration of one conformer.
void AssignBondStereo(const QZMolBase& mol, QZBondBase& bond) {
  bond.SetStereo(NoReferences, QZStereo::CisTrans, QZStereo::None);
  if (QZHasDoubleEitherMark(bond)) return;
  QZAtomBase* r = bond.GetBgn();
  QZAtomBase* s = bond.GetEnd();
  if (!bond.IsChiral() || !r || !s) return;
  float rPos[3], sPos[3], aPos[3], bPos[3];
  mol.GetCoords(r, rPos);
  mol.GetCoords(s, sPos);
  if (Distance2(rPos, sPos) < CoincidentDistance2) return;
  QZAtomBase* a = FindReference(mol, *r, rPos, *s, sPos, aPos);
  if (!a) return;
  QZAtomBase* b = FindReference(mol, *s, sPos, *r, rPos, bPos);
  if (!b) return;
  const double dihedral = QZGetAbsTorsion(aPos, rPos, sPos, bPos);
  uint32_t value = QZStereo::None;
  if (dihedral < LargestCisDihedral) value = QZStereo::Cis;
  if (dihedral > SmallestTransDihedral) value = QZStereo::Trans;
  if (value != QZStereo::None) {
    bond.SetStereo({a, b}, QZStereo::CisTrans, value);
  }
}

// The first neighbour of end other than partner, or null.
QZAtomBase* FirstOtherNeighbour(const QZAtomBase& end, const QZAtomBase* partner) {
  for (AtomHandle nbr(end.GetAtoms()); nbr; ++nbr) {
    if (*nbr != partner) return *nbr;
  }
  return nullptr;
}

}  // namespace

bool QZ3DToAtomStereo(QZMolBase& mol) {
  if (mol.GetDimension() != 3) return false;
  if (mol.IsPerceivedWithPrerequisites(QZPerceived::AtomStereo)) return true;
  // Centres that only the configuration of double bonds distinguishes need that first.
  QZ3DToBondStereo(mol);
  QZPerceiveStereocenters(mol, false);
  mol.SetPerceived(QZPerceived::AtomStereo, true);
  // Every atom of three or four neighbours takes its handedness from the coordinates before the
  // atoms that can carry stereo are chosen: whether an atom between two equal branches is one
  // depends on the configurations of the centres in them.
  std::vector<uint8_t> flat(mol.GetMaxAtomIdx(), 0);
  for (AtomHandle atom(mol.GetAtoms()); atom; ++atom) {
    RemoveAtomStereo(**atom);
    const std::vector<QZAtomBase*> nbrs = OrderedNeighbours(**atom);
    if (nbrs.size() != 3 && nbrs.size() != 4) continue;
    const uint32_t value = TetrahedralValue(mol, **atom, nbrs);
    if (value != QZStereo::None) {
      atom->SetStereo(nbrs, QZStereo::Tetrahedral, value);
    } else {
      flat[atom->GetIdx()] = 1;
    }
  }
  const std::vector<uint8_t> stereoAtoms = QZGetTetrahedralStereoAtoms(mol);
  bool result = true;
  for (AtomHandle atom(mol.GetAtoms()); atom; ++atom) {
    if (stereoAtoms[atom->GetIdx()] == 0) {
      RemoveAtomStereo(**atom);
    } else if (flat[atom->GetIdx()] != 0 && !MayBeFlat(**atom)) {
      QZSystem::QZErrorHandler::Warning(
          "QZ3DToAtomStereo is unable to perceive atom stereo from a flat geometry on atom %d of "
          "molecule '%s'",
          static_cast<int>(atom->GetIdx()), mol.GetTitle());
      result = false;
    }
  }
  return result;
}

bool QZCoordinatesShowTetrahedralHand(const QZMolBase& mol, const QZAtomBase& atom) {
  const std::vector<QZAtomBase*> nbrs = OrderedNeighbours(atom);
  if (nbrs.size() != 3 && nbrs.size() != 4) return false;
  return TetrahedralValue(mol, atom, nbrs) != QZStereo::None;
}

bool QZ3DToBondStereo(QZMolBase& mol, const uint8_t* bondMask) {
  if (mol.GetDimension() == 0) return false;
  if (mol.IsPerceivedWithPrerequisites(QZPerceived::BondStereo)) return true;
  QZPerceiveStereocenters(mol, false);
  mol.SetPerceived(QZPerceived::BondStereo, true);
  for (BondHandle bond(mol.GetBonds()); bond; ++bond) {
    if (bondMask && bondMask[bond->GetIdx()] == 0) continue;
    AssignBondStereo(mol, **bond);
  }
  return true;
}

bool QZClearSmallRingBondStereo(QZMolBase& mol) {
  QZSmallRingSearch rings(mol);
  for (BondHandle bond(mol.GetBonds()); bond; ++bond) {
    if (!bond->HasStereoSpecified(QZStereo::CisTrans) || !bond->IsInRing()) continue;
    if (rings.BondRingSizeUpTo(**bond, SmallestFlexibleRing - 1) == 0) continue;
    QZAtomBase* begin = bond->GetBgn();
    QZAtomBase* end = bond->GetEnd();
    if (!begin || !end) continue;
    QZAtomBase* a = FirstOtherNeighbour(*begin, end);
    QZAtomBase* b = FirstOtherNeighbour(*end, begin);
    if (a && b) bond->SetStereo({a, b}, QZStereo::CisTrans, QZStereo::None);
  }
  return true;
}

}  // namespace QZChem
