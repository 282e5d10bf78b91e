/*
 * Tests whether 2D coordinates show a molecule's tetrahedral and cis/trans stereo, and turns atoms
 * about a centre or a double-bond end where they do not. The full correction makes a new layout,
 * handles atoms before bonds and clears the wedge marks last. Atom repair works on one coordinate
 * array for the whole pass and writes it back after each centre, while bond repair moves one
 * substituent at a time in the molecule itself and tests the bond again after each move. Both
 * repair passes answer with the check of the whole molecule.
 */
#include "chem/depict/qzstereodepiction.h"

#include <cmath>   // for std::acos, std::fabs, std::sqrt, std::cos, std::sin
#include <deque>   // for std::deque
#include <vector>  // for std::vector

#include "chem/depict/qzgenerate2d.h"         // for QZChem::QZGenerate2DCoordinates
#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzbondstereomarks.h"     // for QZChem::QZClearBondStereoMarks
#include "chem/model/qzgeometryhelpers.h"     // for QZChem::QZGetAngle, QZDihedralAngle, ...
#include "chem/model/qzgraphwalks.h"          // for QZChem::QZGetAtomsBeyondBond
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"             // for QZChem::QZStereo
#include "chem/perception/qzatombondqueries.h"  // for QZChem::QZAtomHasDoubleBond
#include "foundation/qzerrorhandler.h"        // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

constexpr double kDegree = 3.141592653589793 / 180.0;
constexpr double kTinyAngle = 0.01;            // degrees
// Compared with a squared distance, so the limit is 0.1 in coordinate units.
constexpr double kOnCentre2 = 0.01;            // squared distance of a hydrogen on its centre
// In a flat drawing the dihedral is 0 or 180 degrees; the one degree of slack on either end
// absorbs rounding.
constexpr double kCisLimit = 1.0;              // degrees of dihedral
constexpr double kTransLimit = 179.0;
constexpr double kRepairStep = 10.0;           // degrees per earlier neighbour
constexpr double kNearlyStraight = 5.0;        // a turned substituent keeps off the bond line

std::vector<QZAtomBase*> NeighboursOf(const QZAtomBase& atom) {
  std::vector<QZAtomBase*> nbrs;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) nbrs.push_back(nbr.operator->());
  return nbrs;
}

bool HasTwoDimensions(const QZMolBase& mol, const char* check) {
  if (mol.GetDimension() == 2) return true;
  QZSystem::QZErrorHandler::Warning("%s : molecule has to have 2D coordinates!", check);
  return false;
}

// The pair (r, s) of substituents lies on the side the bond's stereo demands.
bool CheckDoubleBondPair(const QZBondBase& bond, QZAtomBase* r, QZAtomBase* s) {
  const QZAtomBase* b = bond.GetBgn();
  const QZAtomBase* e = bond.GetEnd();
  // The order of the pair matters: r must hang on the begin atom and s on the end atom, since both
  // the stereo query and the dihedral below take them that way round.
  if (!r || !s || !r->IsConnected(b) || !s->IsConnected(e)) return false;
  const uint32_t value = bond.GetStereo({r, s}, QZStereo::CisTrans);
  const QZMolBase& mol = *bond.GetParent();
  const QZFloatPoint pr = QZGetFloatPoint(mol, r);
  const QZFloatPoint pb = QZGetFloatPoint(mol, b);
  const QZFloatPoint pe = QZGetFloatPoint(mol, e);
  const QZFloatPoint ps = QZGetFloatPoint(mol, s);
  // The sign only tells the sense of the turn, and -180 and 180 degrees are the same trans
  // drawing, so the magnitude is compared.
  const double dihedral = std::fabs(QZDihedralAngle(pr.xyz, pb.xyz, pe.xyz, ps.xyz)) / kDegree;
  if (value == QZStereo::Cis) return dihedral <= kCisLimit;
  if (value == QZStereo::Trans) return dihedral >= kTransLimit;
  // Any other value demands no side, so the pair cannot contradict it.
  return true;
}

// The 2D angle l-centre-f in degrees from the working coordinates; negative when l or f lies on
// the centre.
double WorkingAngle(const std::vector<double>& xyz, uint32_t centre, uint32_t l, uint32_t f) {
  const double ax = xyz[3 * l] - xyz[3 * centre];
  const double ay = xyz[3 * l + 1] - xyz[3 * centre + 1];
  const double bx = xyz[3 * f] - xyz[3 * centre];
  const double by = xyz[3 * f + 1] - xyz[3 * centre + 1];
  const double la = std::sqrt(ax * ax + ay * ay);
  const double lb = std::sqrt(bx * bx + by * by);
  if (la == 0.0 || lb == 0.0) return -1.0;
  double cosine = (ax * bx + ay * by) / (la * lb);
  // Rounding can push the quotient just past 1 or -1, where acos gives NaN; a NaN would fail the
  // comparison in RepairCentre and leave coinciding neighbours unturned.
  cosine = cosine > 1.0 ? 1.0 : cosine < -1.0 ? -1.0 : cosine;
  return std::acos(cosine) / kDegree;
}

// Positive degrees turn counterclockwise: 90 degrees takes an atom at offset (1, 0) from the
// centre to offset (0, 1).
void RotateAbout(std::vector<double>& xyz, uint32_t centre, uint32_t atom, double degrees) {
  const double c = std::cos(degrees * kDegree);
  const double s = std::sin(degrees * kDegree);
  const double dx = xyz[3 * atom] - xyz[3 * centre];
  const double dy = xyz[3 * atom + 1] - xyz[3 * centre + 1];
  xyz[3 * atom] = xyz[3 * centre] + c * dx - s * dy;
  xyz[3 * atom + 1] = xyz[3 * centre + 1] + s * dx + c * dy;
  xyz[3 * atom + 2] = 0.0;
}

// Turns f (or the branch beyond the non-ring bond of the two) away from l about the centre.
void SeparateNeighbours(std::vector<double>& xyz, QZAtomBase& centre, QZAtomBase& f,
                        QZAtomBase& l, double degrees) {
  const bool fRing = centre.GetBond(&f)->IsInRing();
  const bool lRing = centre.GetBond(&l)->IsInRing();
  // With both bonds in rings there is no branch that could turn freely, so f moves alone and its
  // other bonds change shape.
  if (fRing && lRing) {
    RotateAbout(xyz, centre.GetIdx(), f.GetIdx(), degrees);
    return;
  }
  // The branch of f turns unless only the bond to l is outside a ring. Turning all its atoms by
  // one angle keeps the shape inside the branch.
  QZIterHandle<QZAtomBase> moved(QZGetAtomsBeyondBond(&centre, fRing ? &l : &f));
  for (; moved; ++moved) RotateAbout(xyz, centre.GetIdx(), moved->GetIdx(), degrees);
}

// Turns neighbours that point the same way apart, later ones by larger angles. Take three non-ring
// neighbours in one direction, visited by rising index: the second turns 20 degrees from the
// first; the third turns 20 degrees from the first, now coincides with the second, and turns
// another 30 to end at 50.
void RepairCentre(QZMolBase& mol, QZAtomBase& centre, std::vector<double>& xyz) {
  const std::vector<QZAtomBase*> nbrs = NeighboursOf(centre);
  for (QZAtomBase* f : nbrs) {
    double turn = kRepairStep;
    for (QZAtomBase* l : nbrs) {
      // Handles each pair once, and leaves the neighbour with the lowest index as the reference
      // for the others.
      if (l->GetIdx() >= f->GetIdx()) continue;
      turn += kRepairStep;
      const double angle = WorkingAngle(xyz, centre.GetIdx(), l->GetIdx(), f->GetIdx());
      if (angle < kTinyAngle) SeparateNeighbours(xyz, centre, *f, *l, turn);
    }
  }
  // The checks read the molecule and not the array, so the turned atoms must be stored before the
  // next centre is tested.
  mol.SetCoords(xyz.data());
}

// The neighbours of b other than e, the terminal ones in front.
std::deque<QZAtomBase*> BondSideNeighbours(const QZAtomBase& b, const QZAtomBase* e) {
  // The order decides which substituent is tried first. RotateSubstituent moves a single atom, so
  // turning a terminal one distorts no bonds further out.
  std::deque<QZAtomBase*> side;
  for (QZIterHandle<QZAtomBase> nbr(b.GetAtoms()); nbr; ++nbr) {
    if (nbr.operator->() == e) continue;
    if (nbr->GetExplicitDegree() == 1) {
      side.push_front(nbr.operator->());
    } else {
      side.push_back(nbr.operator->());
    }
  }
  return side;
}

// Turns substituent p of double-bond atom q (the other end r) about q by 30 to 120 degrees either
// way until the bond passes; only p moves. False, with p back in place, when no turn helps.
bool RotateSubstituent(const QZBondBase& bond, QZAtomBase& p, QZAtomBase& q, QZAtomBase& r) {
  // Each row is the cosine and sine of a turn: 30, 60, 90 and 120 degrees, each counterclockwise
  // and then clockwise, so the smallest turn that passes is taken.
  static constexpr double kTurns[8][2] = {{0.866025, 0.5},  {0.866025, -0.5}, {0.5, 0.866025},
                                          {0.5, -0.866025}, {0.0, 1.0},       {0.0, -1.0},
                                          {-0.5, 0.866025}, {-0.5, -0.866025}};
  QZMolBase& mol = *bond.GetParent();
  double start[3];
  double centre[3];
  mol.GetCoords(&p, start);
  mol.GetCoords(&q, centre);
  const double dx = start[0] - centre[0];
  const double dy = start[1] - centre[1];
  for (const auto& turn : kTurns) {
    // Every trial starts from the original offset, so the turns do not add up and the distance to
    // q stays the same but for rounding.
    const double moved[3] = {centre[0] + turn[0] * dx - turn[1] * dy,
                             centre[1] + turn[1] * dx + turn[0] * dy, 0.0};
    mol.SetCoords(&p, moved);
    // Close to the bond line the side of p is hardly visible even if the dihedral passes, so an
    // angle of 177 degrees, for example, is refused.
    const double angle = QZGetAngle(mol, &p, &q, &r) / kDegree;
    if (angle > kNearlyStraight && angle < 180.0 - kNearlyStraight &&
        QZCheckBondStereoDepiction(&bond)) {
      return true;
    }
  }
  mol.SetCoords(&p, start);
  return false;
}

bool RotateFirstThatHelps(const QZBondBase& bond, const std::deque<QZAtomBase*>& side,
                          QZAtomBase& q, QZAtomBase& r) {
  for (QZAtomBase* p : side) {
    if (RotateSubstituent(bond, *p, q, r)) return true;
  }
  return false;
}

void RepairBond(QZBondBase& bond) {
  QZAtomBase& b = *bond.GetBgn();
  QZAtomBase& e = *bond.GetEnd();
  const std::deque<QZAtomBase*> sideB = BondSideNeighbours(b, &e);
  const std::deque<QZAtomBase*> sideE = BondSideNeighbours(e, &b);
  if (sideB.empty() || sideE.empty()) return;
  // A lone substituent without a double bond of its own is the cheapest to turn.
  if (sideB.size() == 1 && !QZAtomHasDoubleBond(*sideB[0]) &&
      RotateSubstituent(bond, *sideB[0], b, e)) {
    return;
  }
  if (sideE.size() == 1 && !QZAtomHasDoubleBond(*sideE[0]) &&
      RotateSubstituent(bond, *sideE[0], e, b)) {
    return;
  }
  // The result is not needed, because the check that follows reads the drawing itself. Failed
  // trials put their atom back, so the other end starts from an unchanged drawing.
  RotateFirstThatHelps(bond, sideB, b, e);
  if (QZCheckBondStereoDepiction(&bond)) return;
  RotateFirstThatHelps(bond, sideE, e, b);
}

}  // namespace

bool QZCheckAtomStereoDepiction(const QZAtomBase& atom) {
  const std::vector<QZAtomBase*> nbrs = NeighboursOf(atom);
  if (nbrs.empty() || atom.GetStereo(nbrs, QZStereo::Tetrahedral) == QZStereo::None) return true;
  const QZMolBase& mol = *atom.GetParent();
  for (size_t i = 0; i < nbrs.size(); ++i) {
    if (nbrs[i]->GetAtomicNum() == 1 && QZGetDistance2(mol, &atom, nbrs[i]) < kOnCentre2) {
      return false;
    }
    // Only the direction counts: two neighbours at different distances along one ray fail as well.
    for (size_t j = i + 1; j < nbrs.size(); ++j) {
      if (QZGetAngle(mol, nbrs[i], &atom, nbrs[j]) / kDegree < kTinyAngle) return false;
    }
  }
  return true;
}

bool QZCheckBondStereoDepiction(const QZBondBase* bond) {
  if (!bond) return false;
  const QZAtomBase* b = bond->GetBgn();
  const QZAtomBase* e = bond->GetEnd();
  // Tests every pair across the bond, so two substituents on each end make four pairs and one
  // wrong pair fails the bond. An end without further neighbours yields no pairs, and the bond
  // passes.
  for (QZIterHandle<QZAtomBase> r(b->GetAtoms()); r; ++r) {
    if (r.operator->() == e) continue;
    for (QZIterHandle<QZAtomBase> s(e->GetAtoms()); s; ++s) {
      if (s.operator->() == b) continue;
      if (!CheckDoubleBondPair(*bond, r.operator->(), s.operator->())) return false;
    }
  }
  return true;
}

bool QZHasCorrectAtomStereoDepiction(const QZMolBase& mol) {
  // Tested before the dimension, so a molecule without atoms passes without a warning.
  if (mol.NumAtoms() == 0) return true;
  if (!HasTwoDimensions(mol, "QZHasCorrectAtomStereoDepiction")) return false;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->HasStereoSpecified(QZStereo::Tetrahedral) && !QZCheckAtomStereoDepiction(**atom)) {
      return false;
    }
  }
  return true;
}

bool QZHasCorrectBondStereoDepiction(const QZMolBase& mol) {
  if (mol.NumAtoms() == 0) return true;
  if (!HasTwoDimensions(mol, "QZHasCorrectBondStereoDepiction")) return false;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->HasStereoSpecified(QZStereo::CisTrans) &&
        !QZCheckBondStereoDepiction(bond.operator->())) {
      return false;
    }
  }
  return true;
}

bool QZCheckAtomStereoDepiction2(QZMolBase& mol) {
  // Sized by the highest atom index and not the atom count, since slots are found by index: atom 5
  // owns values 15 to 17 even if lower indexes are unused.
  std::vector<double> xyz(3 * static_cast<size_t>(mol.GetMaxAtomIdx()), 0.0);
  mol.GetCoords(xyz.data());
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->HasStereoSpecified(QZStereo::Tetrahedral) && !QZCheckAtomStereoDepiction(**atom)) {
      RepairCentre(mol, **atom, xyz);
    }
  }
  // Repairing one centre can move the neighbours of another that had already passed, so all
  // centres are tested again.
  return QZHasCorrectAtomStereoDepiction(mol);
}

bool QZCheckBondStereoDepiction2(QZMolBase& mol) {
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->HasStereoSpecified(QZStereo::CisTrans) &&
        !QZCheckBondStereoDepiction(bond.operator->())) {
      RepairBond(**bond);
    }
  }
  return QZHasCorrectBondStereoDepiction(mol);
}

bool QZCorrectStereoDepiction(QZMolBase& mol) {
  // A failed layout ends the work here, with the wedge marks still in place.
  if (!QZGenerate2DCoordinates(mol)) return false;
  const bool atoms = QZHasCorrectAtomStereoDepiction(mol) || QZCheckAtomStereoDepiction2(mol);
  // Worked out before the two results are combined, so the bonds are repaired even when the atoms
  // could not be.
  const bool bonds = QZHasCorrectBondStereoDepiction(mol) || QZCheckBondStereoDepiction2(mol);
  QZClearBondStereoMarks(mol);
  return atoms && bonds;
}

}  // namespace QZChem
