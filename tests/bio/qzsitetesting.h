// Test helpers for the residue predicates and the binding site: residue records and atoms placed at
// given coordinates with a residue record, and the residue texts of accepted atoms.
#ifndef QZ_TESTS_BIO_QZSITETESTING_H
#define QZ_TESTS_BIO_QZSITETESTING_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZSetAtomResidue
#include "foundation/qzfunctors.h"              // for QZSystem::QZUnaryPredicate
#include "tests/chem/model/qzmoltesting.h"      // for QZMolTesting::Atoms, SetXyz

namespace QZSiteTesting {

using QZChem::QZAtomBase;
using QZChem::QZMolBase;
using QZChem::QZResidue;

inline QZResidue Residue(const std::string& name, int number, const std::string& chain,
                         int fragment = 0, char insertCode = ' ', char altLoc = ' ') {
  QZResidue residue;
  residue.Name = name;
  residue.ResidueNumber = number;
  residue.ChainId = chain;
  residue.FragmentNumber = fragment;
  residue.InsertCode = insertCode;
  residue.AlternateLocation = altLoc;
  return residue;
}

// A new atom of the element at (x, y, z) carrying residue.
inline QZAtomBase* AddAtom(QZMolBase& mol, uint32_t element, const QZResidue& residue, float x,
                           float y = 0.0f, float z = 0.0f) {
  QZAtomBase* atom = mol.NewAtom(element);
  QZChem::QZSetAtomResidue(*atom, residue);
  QZMolTesting::SetXyz(mol, atom, x, y, z);
  return atom;
}

// A new atom without residue data.
inline QZAtomBase* AddBareAtom(QZMolBase& mol, uint32_t element, float x, float y = 0.0f,
                               float z = 0.0f) {
  QZAtomBase* atom = mol.NewAtom(element);
  QZMolTesting::SetXyz(mol, atom, x, y, z);
  return atom;
}

// The indices of the atoms of mol that pred accepts.
inline std::vector<uint32_t> Accepted(const QZMolBase& mol,
                                      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) {
  std::vector<uint32_t> indices;
  for (const QZAtomBase* atom : QZMolTesting::Atoms(mol)) {
    if (pred(*atom)) indices.push_back(atom->GetIdx());
  }
  return indices;
}

}  // namespace QZSiteTesting

#endif
