// Test helpers for design units: small graph molecules with a title and, when asked, one residue
// record on every atom.
#ifndef QZ_TESTS_BIO_QZDESIGNUNITTESTING_H
#define QZ_TESTS_BIO_QZDESIGNUNITTESTING_H

#include <cstdint>  // for int32_t, uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"            // for QZChem::QZNewMolBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZSetAtomResidue
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZDesignUnitTesting {

using MolPtr = std::unique_ptr<QZChem::QZMolBase>;

// A graph molecule of unbonded atoms, one per atomic number.
inline MolPtr NewMolecule(const std::string& title, const std::vector<uint32_t>& atomicNumbers) {
  MolPtr mol(QZChem::QZNewMolBase(1));
  mol->SetTitle(title);
  for (uint32_t number : atomicNumbers) mol->NewAtom(number);
  return mol;
}

inline QZChem::QZResidue MakeResidue(const std::string& name, int32_t number,
                                     const std::string& chain) {
  QZChem::QZResidue residue;
  residue.Name = name;
  residue.ResidueNumber = number;
  residue.ChainId = chain;
  return residue;
}

// The molecule with residue on every atom.
inline MolPtr NewResidueMolecule(const std::string& title, const std::vector<uint32_t>& atomicNumbers,
                                 const QZChem::QZResidue& residue) {
  MolPtr mol = NewMolecule(title, atomicNumbers);
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol->GetAtoms()); atom; ++atom) {
    QZChem::QZSetAtomResidue(**atom, residue);
  }
  return mol;
}

// The atoms in iteration order.
inline std::vector<QZChem::QZAtomBase*> AtomsOf(const QZChem::QZMolBase& mol) {
  std::vector<QZChem::QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms.push_back(*atom);
  }
  return atoms;
}

}  // namespace QZDesignUnitTesting

#endif
