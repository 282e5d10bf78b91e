// The typical valence model that MDL, CDX and SKC files leave implicit: the valence an element
// usually takes at a formal charge and current valence, and the implicit hydrogens that implies.
#ifndef QZ_CHEM_FORMATS_MDL_QZTYPICALVALENCE_H
#define QZ_CHEM_FORMATS_MDL_QZTYPICALVALENCE_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;

// The typical valence, at least current where the element has a set of valences to climb (neutral
// sulfur: 2, 4, 6); an element or charge the model does not list returns current itself, so
// transition metals, noble gases, dummy atoms and charged alkali metals never gain hydrogens.
uint32_t QZGetTypicalValence(uint32_t atomicNumber, int formalCharge, uint32_t current);

// The typical valence of the atom at its explicit valence minus that valence, or 0 when that is
// not positive. An uncharged carbon ligand that gives a metal its lone pair over a zero-order
// bond and has one multiple bond to O, S or N besides (a carbonyl drawn C=O or C#O) has typical
// valence 2, and so no hydrogens.
uint32_t QZGetTypicalImplicitHCount(const QZAtomBase& atom);

// Whether other readers' valence tables may give the atom other hydrogens than this model does:
// they agree on the non-metals in their usual states only. True for a metal the model lists, an
// ion beyond the second period or one it does not list, an atom beyond the valences it lists, an atom holding hydrogens at a
// raised valence (a neutral nitrogen of valence 5 that holds one) and the metal-bound carbonyl
// carbon above; a writer states the valence of such an atom.
bool QZIsTypicalValenceInDoubt(const QZAtomBase& atom);

}  // namespace QZChem

#endif
