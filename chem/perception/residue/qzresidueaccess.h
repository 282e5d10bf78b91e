// Residue access: the atoms of one residue (by record, or by following bonds from one atom), the
// distinct residues of a molecule, and building one amino-acid residue from its build template.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEACCESS_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEACCESS_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "foundation/qzitercache.h"  // for QZSystem::QZVectorPtrCacheIter, QZVectorCacheIter

namespace QZChem {

class QZAtomBase;
class QZMolBase;
struct QZResidue;

// Bits of the flag word of QZGetResidueAtomsImpl.
namespace QZResidueAtoms {
constexpr uint32_t FollowBonds = 2;  // flood fill from the atom instead of matching records
constexpr uint32_t Perceived = 4;    // residues are current: no perception, no warning
}  // namespace QZResidueAtoms

// Fills out (cleared first) with the atoms of start's residue reachable from it through atoms of
// that residue, breadth first, start first; true when out is not empty.
bool QZFloodFillResidue(QZAtomBase& start, std::vector<QZAtomBase*>& out);
bool QZFloodFillResidue(const QZAtomBase& start, std::vector<const QZAtomBase*>& out);

// The atoms whose residue equals residue, in molecule order; with FollowBonds, the flood fill
// from the first of them. Without Perceived the const forms warn that residues must be perceived,
// and the mutable forms perceive them first (keeping every field). The caller owns the iterator.
QZSystem::QZVectorPtrCacheIter<const QZAtomBase>* QZGetResidueAtomsImpl(const QZMolBase& mol,
                                                                        const QZResidue& residue,
                                                                        uint32_t flags);
QZSystem::QZVectorPtrCacheIter<const QZAtomBase>* QZGetResidueAtomsImpl(const QZAtomBase& atom,
                                                                        uint32_t flags);
QZSystem::QZVectorPtrCacheIter<QZAtomBase>* QZGetResidueAtomsImpl(QZMolBase& mol,
                                                                  const QZResidue& residue,
                                                                  uint32_t flags);
QZSystem::QZVectorPtrCacheIter<QZAtomBase>* QZGetResidueAtomsImpl(QZAtomBase& atom,
                                                                  uint32_t flags);

// Copies of the distinct residue records of the atoms that have one, sorted by QZResidueLess.
// The caller owns the iterator.
QZSystem::QZVectorCacheIter<QZResidue>* QZGetResidues(const QZMolBase& mol);

// Adds the atoms and bonds of build template templateIndex (0-22, residue index - 1), each atom
// with a copy of residue whose serial number is serial, serial advancing. previousC, when not
// null, gets the peptide bond to the new N; otherwise the N is a free terminus (charged with
// chargeNTerminus). addOXT adds the terminal oxygen. Returns the new carbonyl C, the previousC of
// the next residue; null (with a warning) for a template index out of range.
QZAtomBase* QZBuildResidueFromTemplate(QZMolBase& mol, QZAtomBase* previousC,
                                       uint32_t templateIndex, QZResidue& residue, int& serial,
                                       bool chargeNTerminus, bool addOXT);

}  // namespace QZChem

#endif
