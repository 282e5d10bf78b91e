// Single-precision geometry helpers: each widens its float points to double and defers to the
// double-precision forms, so both precisions share one definition of every angle and rotation.
#include "chem/model/qzgeometryhelpers.h"

#include <cmath>  // for std::fabs, std::sqrt

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzgeometry.h"    // for QZChem::QZDihedralAngle, QZAxisRotation, ...
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "chem/model/qzvec3.h"        // for QZChem::QZVec3, QZChem::QZToVec3
#include "foundation/qzhalffloat.h"   // for QZPlatform::QZHalfFloat
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"     // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

// The two Widen overloads let one template body serve both point types: the pointer type of the
// argument picks the conversion, and either way a QZVec3 comes out.
QZVec3 Widen(const float* p) {
  return QZToVec3(p);
}

QZVec3 Widen(const QZPlatform::QZHalfFloat* p) {
  using QZPlatform::QZHalfFloat;
  return {{QZHalfFloat::ToFloat(p[0]), QZHalfFloat::ToFloat(p[1]), QZHalfFloat::ToFloat(p[2])}};
}

// The widened points are passed on as double arrays, so the call picks the double form of
// QZDihedralAngle. Passing the float pointers through instead would pick the float overload, which
// calls this template again without end.
template <class T>
double Dihedral(const T* p1, const T* p2, const T* p3, const T* p4) {
  const QZVec3 a = Widen(p1), b = Widen(p2), c = Widen(p3), d = Widen(p4);
  return QZDihedralAngle(a.xyz, b.xyz, c.xyz, d.xyz);
}

// Works as Dihedral does. The order of p and q matters: the axis direction runs from q to p, so
// exchanging them turns the other way for the same angle.
template <class T>
bool AxisRotation(double* matrix, double* translation, const T* p, const T* q, double angle) {
  const QZVec3 from = Widen(p), to = Widen(q);
  return QZAxisRotation(matrix, translation, from.xyz, to.xyz, angle);
}

}  // namespace

QZFloatPoint QZGetFloatPoint(const QZMolBase& mol, const QZAtomBase* atom) {
  QZFloatPoint point;
  // The result of the call is not looked at. point begins at zero through its member initialisers,
  // so a call that writes nothing yields the origin.
  mol.GetCoords(atom, point.xyz);
  return point;
}

double QZGetDistance2(const QZMolBase& mol, const QZAtomBase* a, const QZAtomBase* b) {
  const QZFloatPoint pa = QZGetFloatPoint(mol, a);
  const QZFloatPoint pb = QZGetFloatPoint(mol, b);
  double sum = 0.0;
  for (int axis = 0; axis < 3; ++axis) {
    // Both values are widened before the subtraction, so the difference is not rounded to float.
    // For (0, 0, 0) and (1, 2, 2) the sum is 1 + 4 + 4 = 9, which QZGetDistance turns into 3.
    const double delta = double(pa.xyz[axis]) - double(pb.xyz[axis]);
    sum += delta * delta;
  }
  return sum;
}

double QZGetDistance(const QZMolBase& mol, const QZAtomBase* a, const QZAtomBase* b) {
  return std::sqrt(QZGetDistance2(mol, a, b));
}

double QZGetAngle(const QZMolBase& mol, const QZAtomBase* a, const QZAtomBase* b,
                  const QZAtomBase* c) {
  const QZFloatPoint pa = QZGetFloatPoint(mol, a);
  const QZFloatPoint pb = QZGetFloatPoint(mol, b);
  const QZFloatPoint pc = QZGetFloatPoint(mol, c);
  return QZPointAngle(pa.xyz, pb.xyz, pc.xyz);
}

double QZGetTorsion(const QZMolBase& mol, const QZAtomBase* a, const QZAtomBase* b,
                    const QZAtomBase* c, const QZAtomBase* d) {
  // Tested before any coordinates are read, because the reads below need real atoms.
  if (!a || !b || !c || !d) return QZNoTorsion;
  const QZFloatPoint pa = QZGetFloatPoint(mol, a);
  const QZFloatPoint pb = QZGetFloatPoint(mol, b);
  const QZFloatPoint pc = QZGetFloatPoint(mol, c);
  const QZFloatPoint pd = QZGetFloatPoint(mol, d);
  return QZDihedralAngle(pa.xyz, pb.xyz, pc.xyz, pd.xyz);
}

double QZGetAbsTorsion(const QZMolBase& mol, const QZAtomBase* a, const QZAtomBase* b,
                       const QZAtomBase* c, const QZAtomBase* d) {
  const double torsion = QZGetTorsion(mol, a, b, c, d);
  // The exact comparison is sound because QZGetTorsion returns the constant itself, and a real
  // torsion is never larger than pi in size. Other values fold onto 0 to pi, so -pi/3 and pi/3
  // both give pi/3.
  return torsion == QZNoTorsion ? torsion : std::fabs(torsion);
}

double QZGetAbsTorsion(const float* p1, const float* p2, const float* p3, const float* p4) {
  return std::fabs(QZDihedralAngle(p1, p2, p3, p4));
}

double QZDihedralAngle(const float* p1, const float* p2, const float* p3, const float* p4) {
  return Dihedral(p1, p2, p3, p4);
}

double QZDihedralAngle(const QZPlatform::QZHalfFloat* p1, const QZPlatform::QZHalfFloat* p2,
                       const QZPlatform::QZHalfFloat* p3, const QZPlatform::QZHalfFloat* p4) {
  return Dihedral(p1, p2, p3, p4);
}

void QZMolBoundingBox(const QZMolBase& mol, float* centre, float* extent) {
  const uint32_t numAtoms = mol.NumAtoms();
  if (numAtoms == 0) return;
  QZSystem::QZScratchArray<float> coords(size_t(numAtoms) * 3);
  uint32_t filled = 0;
  // The test on filled keeps the writes inside the buffer, which has room for numAtoms points,
  // even if the walk yields more atoms than that. Points are packed in walk order, not by atom
  // index.
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom && filled < numAtoms;
       ++atom) {
    mol.GetCoords(*atom, coords.Data() + 3 * size_t(filled++));
  }
  // A walk that yields nothing leaves no first point to start from, so centre and extent stay
  // untouched here too.
  if (filled == 0) return;
  for (int axis = 0; axis < 3; ++axis) {
    // The first point seeds both bounds, so the loop starts at 1 and a single atom gives extent 0
    // with the centre on the atom.
    float minimum = coords[axis];
    float maximum = minimum;
    for (uint32_t i = 1; i < filled; ++i) {
      const float value = coords[3 * size_t(i) + axis];
      if (value > maximum) {
        maximum = value;
      } else if (value < minimum) {
        minimum = value;
      }
    }
    extent[axis] = maximum - minimum;
    // With minimum -1 and maximum 3 the extent is 4 and the centre is 3 - 2 = 1.
    centre[axis] = maximum - extent[axis] * 0.5f;
  }
}

bool QZAxisRotation(double* matrix, double* translation, const float* p, const float* q,
                    double angle) {
  return AxisRotation(matrix, translation, p, q, angle);
}

bool QZAxisRotation(double* matrix, double* translation, const QZPlatform::QZHalfFloat* p,
                    const QZPlatform::QZHalfFloat* q, double angle) {
  return AxisRotation(matrix, translation, p, q, angle);
}

void QZRotatePoints(float* points, const double* matrix, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    float* point = points + 3 * size_t(i);
    // All three values are saved before the first write, since each row needs the old point. A
    // quarter turn about z with rows (0, -1, 0), (1, 0, 0), (0, 0, 1) takes (1, 0, 0) to (0, 1,
    // 0); reading back the overwritten x would give (0, 0, 0).
    const double x = point[0], y = point[1], z = point[2];
    for (int row = 0; row < 3; ++row) {
      point[row] = float(matrix[3 * row] * x + matrix[3 * row + 1] * y + matrix[3 * row + 2] * z);
    }
  }
}

// To apply the result of QZAxisRotation, call QZRotatePoints first and this second, because the
// translation is meant for points already multiplied by the matrix.
void QZTranslatePoints(float* points, const double* translation, uint32_t count) {
  const float shift[3] = {float(translation[0]), float(translation[1]), float(translation[2])};
  for (uint32_t i = 0; i < count; ++i) {
    for (int axis = 0; axis < 3; ++axis) points[3 * size_t(i) + axis] += shift[axis];
  }
}

}  // namespace QZChem
