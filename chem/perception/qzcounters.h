// Counting the live atoms, bonds and groups of a molecule that a predicate accepts.
#ifndef QZ_CHEM_PERCEPTION_QZCOUNTERS_H
#define QZ_CHEM_PERCEPTION_QZCOUNTERS_H

#include <cstdint>  // for uint32_t

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZGroupBase;
class QZMolBase;

// Each walks the molecule's filtered iterator to its end, so deleted objects never count.
uint32_t QZCountAtoms(const QZMolBase& mol, const QZSystem::QZUnaryPredicate<QZAtomBase>& pred);
uint32_t QZCountBonds(const QZMolBase& mol, const QZSystem::QZUnaryPredicate<QZBondBase>& pred);
uint32_t QZCountGroups(const QZMolBase& mol, const QZSystem::QZUnaryPredicate<QZGroupBase>& pred);

}  // namespace QZChem

#endif
