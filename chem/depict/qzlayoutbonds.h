// The per-bond layout properties (drawn length, whether the clash removal may flip or stretch a
// bond), the atom tests behind them, and the layout groups: one group per ring system and one per
// atom outside rings, so that atoms drawn by one template never count as clashing.
#ifndef QZ_CHEM_DEPICT_QZLAYOUTBONDS_H
#define QZ_CHEM_DEPICT_QZLAYOUTBONDS_H

#include <cstdint>  // for int32_t, uint32_t

namespace QZChem {

class QZAtomBase;
class QZLayoutWork;

// Drawn straight: a triple bond, two double bonds, or a hetero atom between two neighbours of
// explicit degree 4 or more.
bool QZIsLinearLayoutAtom(const QZAtomBase& atom);
// A chain atom of degree 2, not linear, between two neighbours of degree 4 or more: its bonds are
// drawn longer so that the two crowded ends keep apart.
bool QZIsSpacerLayoutAtom(const QZAtomBase& atom);
// Degree 4 or more with more than two such neighbours, or two and one of degree 2 or 3.
bool QZIsCrowdedLayoutAtom(const QZAtomBase& atom);

// Length factors, flippable and stretchable marks of every bond; visited and flipped cleared.
void QZInitLayoutBonds(QZLayoutWork& work);

// Numbers the groups depth-first from the root with group 1: ring bonds keep the group, every
// other bond starts a new one. Returns the next free group number.
int32_t QZAssignLayoutGroups(QZLayoutWork& work);

}  // namespace QZChem

#endif
