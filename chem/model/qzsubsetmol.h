// Copying part of a molecule into another: the atoms an atom predicate accepts and the bonds
// between them, with the molecule header, coordinates, stereo re-expressed on the kept neighbours,
// and the groups restricted to what was copied.
#ifndef QZ_CHEM_MODEL_QZSUBSETMOL_H
#define QZ_CHEM_MODEL_QZSUBSETMOL_H

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Replaces destination's content by the live atoms of source that accept accepts (in source order)
// and the live bonds whose two ends it accepts (in source order; each new atom lists its bonds in
// its source atom's order). Coordinates pass through single precision; atom (bond) stereo is kept
// when at least three (two) reference neighbours were copied and is dropped otherwise; perceived
// flags are all clear afterwards; groups keep only their copied members, and groups left empty go.
// source is not changed. True; false, with nothing changed, when destination is source.
bool QZSubsetMol(QZMolBase& destination, const QZMolBase& source,
                 const QZSystem::QZUnaryPredicate<QZAtomBase>& accepts);

// Makes destination's generic data a copy of source's, then copies the title, the reaction mark and
// the dimension. Does nothing when destination is source.
void QZCopyMolHeader(QZMolBase& destination, const QZMolBase& source);

}  // namespace QZChem

#endif
