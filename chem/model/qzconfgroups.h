// Group lists carried into a conformer from another molecule or conformer: rebuilt over the
// conformer's own (its parent's) atoms and bonds, never shared with the source.
#ifndef QZ_CHEM_MODEL_QZCONFGROUPS_H
#define QZ_CHEM_MODEL_QZCONFGROUPS_H

namespace QZChem {

class QZMolBase;

// Replaces target's groups by copies of source's live groups (as source's GetGroups yields them).
// Source's atoms correspond to target's in iteration order, as in a conformer's atom walk, and a
// bond to target's bond between the corresponding ends; members without a counterpart are left
// out. For a source over the same atoms (a conformer of the same parent) every member keeps
// itself. Without live groups in source, target is left with none. False only when the list could
// not be stored.
bool QZRebuildGroupsInOrder(QZMolBase& target, const QZMolBase& source);

}  // namespace QZChem

#endif
