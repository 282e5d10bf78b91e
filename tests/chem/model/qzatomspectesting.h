// Small graph molecules for tests built from rows of atom facts (element, charge, isotope,
// implicit hydrogens, aromatic flag) and the bond rows of qzmoltesting.h.
#ifndef QZ_TESTS_CHEM_MODEL_QZATOMSPECTESTING_H
#define QZ_TESTS_CHEM_MODEL_QZATOMSPECTESTING_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "tests/chem/model/qzmoltesting.h"  // for QZMolTesting::BondSpec

namespace QZMolTesting {

struct AtomSpec {
  uint32_t atomicNumber;
  int formalCharge = 0;
  uint32_t isotope = 0;
  uint32_t implicitHydrogens = 0;
  bool aromatic = false;
};

// Adds the atoms, then the bonds (by position in the atom rows), to mol; the new atoms in row
// order.
inline std::vector<QZChem::QZAtomBase*> AddAtomsAndBonds(QZChem::QZMolBase& mol,
                                                         const std::vector<AtomSpec>& atoms,
                                                         const std::vector<BondSpec>& bonds) {
  std::vector<QZChem::QZAtomBase*> made;
  for (const AtomSpec& spec : atoms) {
    QZChem::QZAtomBase* atom = mol.NewAtom(spec.atomicNumber);
    atom->SetFormalCharge(spec.formalCharge);
    atom->SetIsotope(spec.isotope);
    atom->SetImplicitHCount(spec.implicitHydrogens);
    atom->SetAromatic(spec.aromatic);
    made.push_back(atom);
  }
  for (const BondSpec& spec : bonds) mol.NewBond(made.at(spec.begin), made.at(spec.end), spec.order);
  return made;
}

}  // namespace QZMolTesting

#endif
