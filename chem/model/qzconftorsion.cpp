// Conformer torsions: measured on the four atoms' triples and set by turning the far side of the
// middle bond, in the working precision of the conformer's coordinate type.
#include "chem/model/qzconftorsion.h"

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"         // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"         // for QZChem::QZBondBase
#include "chem/model/qzconfbase.h"         // for QZChem::QZConfBase, QZChem::QZCoordType
#include "chem/model/qzgeometry.h"         // for the double QZDihedralAngle, QZAxisRotation
#include "chem/model/qzgeometryhelpers.h"  // for QZChem::QZDihedralAngle, QZChem::QZNoTorsion
#include "chem/model/qzgraphwalks.h"       // for QZChem::QZGetAtomsBeyondBond
#include "foundation/qziterhandle.h"       // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"          // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

// Float and half arrays are worked on as floats, double and long double ones as doubles.
bool WorksInDouble(const QZConfBase& conf) {
  const uint32_t type = conf.GetCoordsPtr(static_cast<const void**>(nullptr));
  return type == QZCoordType::Double || type == QZCoordType::LongDouble;
}

// The four triples, false when an atom is null or not of the conformer's molecule.
template <class W>
bool ReadFour(const QZConfBase& conf, const QZAtomBase* const (&atoms)[4], W (&points)[4][3]) {
  for (int i = 0; i < 4; ++i) {
    if (!atoms[i] || !conf.GetCoords(atoms[i], points[i])) return false;
  }
  return true;
}

template <class W>
double Torsion(const QZConfBase& conf, const QZAtomBase* const (&atoms)[4]) {
  W points[4][3];
  if (!ReadFour(conf, atoms, points)) return QZNoTorsion;
  return QZDihedralAngle(points[0], points[1], points[2], points[3]);
}

// The atoms that turn; empty when the b-c bond closes a ring (an atom of the moving side other
// than c is bonded to b) or when a is among them or d is not.
std::vector<QZAtomBase*> MovingSide(const QZAtomBase* a, const QZAtomBase* b, QZAtomBase* c,
                                    const QZAtomBase* d) {
  std::vector<QZAtomBase*> moving;
  bool hasD = false;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(QZGetAtomsBeyondBond(b, c)); atom; ++atom) {
    if (*atom == a) return {};
    if (*atom != c && atom->IsConnected(b)) return {};
    hasD = hasD || *atom == d;
    moving.push_back(*atom);
  }
  if (!hasD) moving.clear();
  return moving;
}

template <class W>
bool SetTorsion(QZConfBase& conf, const QZAtomBase* const (&atoms)[4], double angle) {
  W points[4][3];
  if (!ReadFour(conf, atoms, points)) return false;
  const double delta = angle - QZDihedralAngle(points[0], points[1], points[2], points[3]);
  double matrix[9];
  double translation[3];
  // Turning about the axis from c to b by delta raises the dihedral by delta.
  if (!QZAxisRotation(matrix, translation, points[2], points[1], delta)) return false;

  const QZBondBase* bond = atoms[1]->GetBond(atoms[2]);
  if (!bond || bond->IsInRing()) return false;
  const std::vector<QZAtomBase*> moving =
      MovingSide(atoms[0], atoms[1], bond->GetNbr(atoms[1]), atoms[3]);
  if (moving.empty()) return false;

  const uint32_t count = static_cast<uint32_t>(moving.size());
  QZSystem::QZScratchArray<W> scratch(size_t{count} * 3);
  for (uint32_t i = 0; i < count; ++i) conf.GetCoords(moving[i], &scratch[size_t{i} * 3]);
  QZRotatePoints(scratch.Data(), matrix, count);
  QZTranslatePoints(scratch.Data(), translation, count);
  for (uint32_t i = 0; i < count; ++i) conf.SetCoords(moving[i], &scratch[size_t{i} * 3]);
  return true;
}

}  // namespace

double QZGetConfTorsion(const QZConfBase& conf, const QZAtomBase* a, const QZAtomBase* b,
                        const QZAtomBase* c, const QZAtomBase* d) {
  const QZAtomBase* const atoms[4] = {a, b, c, d};
  return WorksInDouble(conf) ? Torsion<double>(conf, atoms) : Torsion<float>(conf, atoms);
}

bool QZSetConfTorsion(QZConfBase& conf, const QZAtomBase* a, const QZAtomBase* b,
                      const QZAtomBase* c, const QZAtomBase* d, double angle) {
  const QZAtomBase* const atoms[4] = {a, b, c, d};
  return WorksInDouble(conf) ? SetTorsion<double>(conf, atoms, angle)
                             : SetTorsion<float>(conf, atoms, angle);
}

}  // namespace QZChem
