// Group lists across molecule copies and edits: rebuilding a copy's groups over its own atoms and
// bonds through the copy's maps, appending a merged molecule's groups, and sweeping deleted groups.
#ifndef QZ_CHEM_MODEL_QZGROUPCOPY_H
#define QZ_CHEM_MODEL_QZGROUPCOPY_H

namespace QZSystem {
class QZBase;
}

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// The maps are indexed by the source's atom (bond) index, GetMaxAtomIdx (GetMaxBondIdx) entries of
// the source's molecule, null where nothing was copied; a null map maps nothing. The owners are
// molecules or conformers: anything that keeps a group list in its generic data.

// Replaces destination's group list by copies of source's live groups over the mapped atoms and
// bonds: live members with a mapped counterpart, and for bonds both ends mapped as well. A group
// left without members is dropped; each kept one gets source's type and a copy of its generic data.
// Without live groups in source (or none kept), destination is left without a list. False only
// when the list could not be stored (see QZSetGroupList).
bool QZCopyGroups(QZSystem::QZBase& destination, const QZSystem::QZBase& source,
                  QZAtomBase* const* atomMap, QZBondBase* const* bondMap);
// The same from a molecule's live groups as its GetGroups walk yields them: a multi-conformer
// molecule keeps its groups on its active conformer, not in its own generic data.
bool QZCopyGroups(QZSystem::QZBase& destination, const QZMolBase& source,
                  QZAtomBase* const* atomMap, QZBondBase* const* bondMap);

// Appends to destination, through its NewGroup (with its checks and warnings), a group for every
// live group of source that keeps a mapped live member, with source's type and a copy of its
// generic data. Used when a molecule is merged into another. True.
bool QZCopyGroupsThroughMaps(QZMolBase& destination, const QZSystem::QZBase& source,
                             QZAtomBase* const* atomMap, QZBondBase* const* bondMap);

// Drops the deleted groups from the owner's list and sweeps the members of the others; an owner
// left without groups has no list. A molecule's Sweep runs it before it frees its deleted atoms
// and bonds: sweeping asks every member whether it is deleted. False only when the new list could
// not be stored.
bool QZSweepGroups(QZSystem::QZBase& owner);

}  // namespace QZChem

#endif
