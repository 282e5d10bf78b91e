// Explicit hydrogen atoms folded back into their neighbours' implicit counts, keeping tetrahedral
// stereo, with options that keep polar, stereo-defining and isotopic hydrogens; and the small
// hydrogen queries the search and the SMILES writer ask.
#ifndef QZ_CHEM_PERCEPTION_QZHYDROGENFOLD_H
#define QZ_CHEM_PERCEPTION_QZHYDROGENFOLD_H

#include <cstdint>  // for uint32_t

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

class QZMolBase;

// True when at least one hydrogen was removed.
bool QZFoldHydrogensIntoCounts(QZMolBase& mol, bool keepPolar, bool keepStereo, bool keepIsotopes);

// The heavy (or hydrogen) neighbour that would take the hydrogen atom's place as a count, or null
// when the atom must stay: it is no plain singly bonded, uncharged hydrogen, or an option keeps it.
// hint names the parent to prefer when it is bonded to the hydrogen; null takes the first
// neighbour.
QZAtomBase* QZIsFoldableHydrogen(const QZAtomBase& atom, const QZAtomBase* hint, bool keepPolar,
                                 bool keepStereo, bool keepIsotopes);

// Hydrogen neighbours by mass number 0 (unspecified), 1, 2 and 3 (others are not counted), with
// the implicit count added to h0. True when the atom has a hydrogen neighbour of one of those
// mass numbers.
bool QZCountHydrogenNbrsByIsotope(const QZAtomBase& atom, uint32_t& h0, uint32_t& h1,
                                  uint32_t& h2, uint32_t& h3);

// Whether the atom's hydrogen atoms carry its tetrahedral stereo: it has stereo, hydrogen
// neighbours, and its hydrogens differ (at most one of each mass number).
bool QZHydrogensDefineAtomStereo(const QZAtomBase& atom);

// Whether the atom's hydrogen atoms carry the cis/trans stereo of one of its double bonds: the
// atom has a stereo double bond and a hydrogen neighbour, and the hydrogens of this end, or else of
// the far end, differ.
bool QZHydrogensDefineBondStereo(const QZAtomBase& atom);

// Some atom has atomic number 1.
bool QZHasExplicitHydrogens(const QZMolBase& mol);
// Some atom has a non-zero implicit hydrogen count.
bool QZHasImplicitHydrogens(const QZMolBase& mol);

class QZIsHydrogen final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  bool operator()(const QZAtomBase& atom) const override { return atom.IsHydrogen(); }
  QZIsHydrogen* CreateCopy() const override { return new QZIsHydrogen(*this); }
};

}  // namespace QZChem

#endif
