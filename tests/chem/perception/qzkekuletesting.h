// Test helpers for Kekule assignment: molecules built as a reader leaves them (integer bond types,
// hydrogen counts, charges) and the bonds that came out double.
#ifndef QZ_TESTS_CHEM_PERCEPTION_QZKEKULETESTING_H
#define QZ_TESTS_CHEM_PERCEPTION_QZKEKULETESTING_H

#include <cstdint>  // for int32_t, uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"           // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "tests/chem/model/qzmolbuilding.h"  // for QZTest::Built

namespace QZKekuleTesting {

struct AtomSpec {
  uint32_t atomicNumber;
  uint32_t hydrogens;
  int charge = 0;
};

struct TypedBond {
  uint32_t begin;
  uint32_t end;
  uint32_t intType;
};

// Atoms and bonds appended in list order; every bond starts with order 0 and the given integer
// type, as the readers leave them.
inline QZTest::Built AddTyped(QZChem::QZMolBase& mol, const std::vector<AtomSpec>& atoms,
                              const std::vector<TypedBond>& bonds) {
  QZTest::Built built;
  for (const AtomSpec& spec : atoms) {
    QZChem::QZAtomBase* atom = mol.NewAtom(spec.atomicNumber);
    atom->SetImplicitHCount(spec.hydrogens);
    atom->SetFormalCharge(spec.charge);
    built.atoms.push_back(atom);
  }
  for (const TypedBond& spec : bonds) {
    QZChem::QZBondBase* bond = mol.NewBond(built.atoms[spec.begin], built.atoms[spec.end], 0);
    bond->SetIntType(spec.intType);
    built.bonds.push_back(bond);
  }
  return built;
}

// Aromatic bonds closing a ring over atoms first .. first + n - 1, bond i joining atom first + i to
// the next one.
inline std::vector<TypedBond> AromaticRingBonds(uint32_t first, uint32_t n) {
  std::vector<TypedBond> bonds;
  for (uint32_t i = 0; i < n; ++i) bonds.push_back({first + i, first + (i + 1) % n, 5});
  return bonds;
}

// Positions in built.bonds of the bonds whose order is 2.
inline std::vector<uint32_t> DoubleBonds(const QZTest::Built& built) {
  std::vector<uint32_t> positions;
  for (uint32_t i = 0; i < built.bonds.size(); ++i) {
    if (built.bonds[i]->GetOrder() == 2) positions.push_back(i);
  }
  return positions;
}

}  // namespace QZKekuleTesting

#endif
