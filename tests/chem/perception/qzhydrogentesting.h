// Test helpers for explicit hydrogens: 3D graph molecules built atom by atom with coordinates,
// implicit hydrogen counts and bond orders, and positions, distances and angles read back.
#ifndef QZ_TESTS_CHEM_PERCEPTION_QZHYDROGENTESTING_H
#define QZ_TESTS_CHEM_PERCEPTION_QZHYDROGENTESTING_H

#include <array>    // for std::array
#include <cmath>    // for std::sqrt
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzgeometry.h"       // for QZChem::QZPointAngle
#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace QZHydrogenTesting {

using Point = std::array<float, 3>;

// A graph molecule of the given dimension (3 unless said) to which atoms are added one by one.
struct Molecule {
  QZChem::QZGraphMolecule mol;
  std::vector<QZChem::QZAtomBase*> atoms;

  explicit Molecule(uint32_t dimension = 3) { mol.SetDimension(dimension); }

  QZChem::QZAtomBase* Add(uint32_t element, Point at, uint32_t implicitHydrogens = 0,
                          bool aromatic = false) {
    QZChem::QZAtomBase* atom = mol.NewAtom(element);
    mol.SetCoords(atom, at.data());
    atom->SetImplicitHCount(implicitHydrogens);
    atom->SetAromatic(aromatic);
    atoms.push_back(atom);
    return atom;
  }

  void Bond(uint32_t first, uint32_t second, uint32_t order = 1) {
    mol.NewBond(atoms.at(first), atoms.at(second), order);
  }

  QZChem::QZAtomBase* operator[](uint32_t index) const { return atoms.at(index); }

  Point At(const QZChem::QZAtomBase* atom) const {
    Point p{};
    mol.GetCoords(atom, p.data());
    return p;
  }
  Point At(uint32_t index) const { return At(atoms.at(index)); }

  // The hydrogen neighbours of the atom at index, in neighbour order (the order of creation).
  std::vector<QZChem::QZAtomBase*> Hydrogens(uint32_t index) const {
    std::vector<QZChem::QZAtomBase*> hydrogens;
    for (QZSystem::QZIterHandle<QZChem::QZAtomBase> nbr(atoms.at(index)->GetAtoms()); nbr; ++nbr) {
      if (nbr->IsHydrogen()) hydrogens.push_back(*nbr);
    }
    return hydrogens;
  }
};

inline double Distance(const Point& a, const Point& b) {
  const double dx = double(a[0]) - b[0], dy = double(a[1]) - b[1], dz = double(a[2]) - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The angle at vertex in degrees.
inline double Degrees(const Point& a, const Point& vertex, const Point& b) {
  return QZChem::QZPointAngle(a.data(), vertex.data(), b.data()) * 180.0 / 3.141592653589793;
}

}  // namespace QZHydrogenTesting

#endif
