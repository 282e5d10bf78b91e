// The counters: one walk over a filtered iterator of the molecule.
#include "chem/perception/qzcounters.h"

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzgroup.h"       // for QZChem::QZGroupBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

template <class T>
uint32_t CountAll(QZSystem::QZIterBase<T>* iter) {
  uint32_t count = 0;
  for (QZSystem::QZIterHandle<T> element(iter); element; ++element) ++count;
  return count;
}

}  // namespace

uint32_t QZCountAtoms(const QZMolBase& mol, const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) {
  return CountAll(mol.GetAtoms(pred));
}

uint32_t QZCountBonds(const QZMolBase& mol, const QZSystem::QZUnaryPredicate<QZBondBase>& pred) {
  return CountAll(mol.GetBonds(pred));
}

uint32_t QZCountGroups(const QZMolBase& mol,
                       const QZSystem::QZUnaryPredicate<QZGroupBase>& pred) {
  return CountAll(mol.GetGroups(pred));
}

}  // namespace QZChem
