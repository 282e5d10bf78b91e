// Test helpers that grow a graph molecule atom by atom, each atom with its implicit hydrogens and
// bonded to the atom it hangs from.
#ifndef QZ_TESTS_CHEM_MODEL_QZATOMBUILDING_H
#define QZ_TESTS_CHEM_MODEL_QZATOMBUILDING_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr

#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase

namespace QZAtomBuilding {

// An empty graph molecule, held through the interface as callers hold every molecule.
inline std::unique_ptr<QZChem::QZMolBase> NewGraphMol() {
  return std::make_unique<QZChem::QZGraphMolecule>();
}

// A new atom of the element with that many hydrogens that are not graph atoms.
inline QZChem::QZAtomBase* AddAtom(QZChem::QZMolBase& mol, uint32_t atomicNumber,
                                   uint32_t implicitHydrogens = 0) {
  QZChem::QZAtomBase* atom = mol.NewAtom(atomicNumber);
  atom->SetImplicitHCount(implicitHydrogens);
  return atom;
}

// A new atom bonded to from; returns the new atom.
inline QZChem::QZAtomBase* AddBonded(QZChem::QZMolBase& mol, QZChem::QZAtomBase* from,
                                     uint32_t atomicNumber, uint32_t implicitHydrogens = 0,
                                     uint32_t order = 1) {
  QZChem::QZAtomBase* atom = AddAtom(mol, atomicNumber, implicitHydrogens);
  mol.NewBond(from, atom, order);
  return atom;
}

}  // namespace QZAtomBuilding

#endif
