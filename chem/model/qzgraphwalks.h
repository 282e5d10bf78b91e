// Walks over the molecule graph that hand out atom sequences: the atoms beyond a bond (the side
// that turns when a torsion is set) and a shortest path between two atoms.
#ifndef QZ_CHEM_MODEL_QZGRAPHWALKS_H
#define QZ_CHEM_MODEL_QZGRAPHWALKS_H

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate
#include "foundation/qziter.h"      // for QZSystem::QZIterBase

namespace QZChem {

class QZAtomBase;
class QZBondBase;

// second and every atom reachable from it over live bonds without passing first, in breadth-first
// order from second; first never appears, and the two need not be bonded. The caller owns the
// iterator, which holds its own atom list; it is empty when either atom is null or they belong to
// different molecules.
QZSystem::QZIterBase<QZAtomBase>* QZGetAtomsBeyondBond(const QZAtomBase* first, QZAtomBase* second);

// A path with the fewest bonds from from to to, both included, never crossing a bond that excluded
// accepts; among equally short paths the first in breadth-first order from from. The caller owns
// the iterator; it is empty when either atom is null or no such path exists.
QZSystem::QZIterBase<QZAtomBase>* QZAtomPathBetween(
    QZAtomBase* from, QZAtomBase* to,
    const QZSystem::QZUnaryPredicate<QZBondBase>& excluded);

}  // namespace QZChem

#endif
