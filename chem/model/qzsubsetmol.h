// Copying part of a molecule into another: the atoms an atom predicate accepts and the bonds
// between them, with the molecule header, coordinates, stereo re-expressed on the kept neighbours,
// and the groups restricted to what was copied.
#ifndef QZ_CHEM_MODEL_QZSUBSETMOL_H
#define QZ_CHEM_MODEL_QZSUBSETMOL_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// Replaces destination's content by the live atoms of source that accept accepts (in source order)
// and the live bonds whose two ends it accepts (in source order; each new atom lists its bonds in
// its source atom's order). Coordinates pass through single precision; atom (bond) stereo is kept
// when at least three (two) reference neighbours were copied and is dropped otherwise; perceived
// flags are all clear afterwards; groups keep only their copied members, and groups left empty go.
// source is not changed. True; false, with nothing changed, when destination is source.
bool QZSubsetMol(QZMolBase& destination, const QZMolBase& source,
                 const QZSystem::QZUnaryPredicate<QZAtomBase>& accepts);

// Copies the parts of one molecule (its components, its ring systems) one by one, each as
// QZSubsetMol does with a predicate accepting that part's atoms, at a cost proportional to the part
// (and to the source's group members, which every copy looks through): the molecule is walked
// once, when the copier is made. The source must not change meanwhile.
class QZPartCopier {
 public:
  // parts has source.GetMaxAtomIdx() entries: by atom index, the part (1 to count) of the atom,
  // and any other value for atoms in no part.
  QZPartCopier(const QZMolBase& source, const uint32_t* parts, uint32_t count);

  // Replaces destination's content by the part's atoms and the bonds between them; a part number
  // out of 1 to count copies no atom. True; false, with nothing changed, when destination is the
  // source.
  bool Copy(QZMolBase& destination, uint32_t part);

 private:
  const QZMolBase& source_;
  std::vector<std::vector<const QZAtomBase*>> atoms_;  // by part - 1, in source order
  std::vector<std::vector<const QZBondBase*>> bonds_;  // by part - 1, in source order
  std::vector<QZAtomBase*> atomEntries_;               // source-to-copy map, null between copies
  std::vector<QZBondBase*> bondEntries_;
};

// Makes destination's generic data a copy of source's, then copies the title, the reaction mark and
// the dimension. Does nothing when destination is source.
void QZCopyMolHeader(QZMolBase& destination, const QZMolBase& source);

}  // namespace QZChem

#endif
