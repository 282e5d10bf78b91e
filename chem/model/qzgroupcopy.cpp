// Copying group lists through atom and bond maps, and sweeping them.
#include "chem/model/qzgroupcopy.h"

#include <memory>   // for std::unique_ptr
#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"   // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"   // for QZChem::QZBondBase
#include "chem/model/qzgroup.h"      // for QZChem::QZGroupBase, QZChem::QZGroupImpl
#include "chem/model/qzgrouplist.h"  // for QZChem::QZGetLiveGroups, QZChem::QZClearGroups
#include "chem/model/qzmolbase.h"    // for QZChem::QZMolBase
#include "foundation/qzbase.h"       // for QZSystem::QZBase
#include "foundation/qziter.h"       // for QZSystem::QZIterBase
#include "foundation/qzsharedptr.h"  // for QZSystem::QZSharedPtr

namespace QZChem {

using QZSystem::QZBase;
using QZSystem::QZIterBase;

namespace {

QZAtomBase* Mapped(QZAtomBase* const* atomMap, const QZAtomBase* atom) {
  return atomMap && atom ? atomMap[atom->GetIdx()] : nullptr;
}

QZBondBase* Mapped(QZBondBase* const* bondMap, const QZBondBase* bond) {
  return bondMap && bond ? bondMap[bond->GetIdx()] : nullptr;
}

// The mapped counterparts of the group's live atoms, where there are some.
std::vector<QZAtomBase*> MappedAtoms(const QZGroupBase& group, QZAtomBase* const* atomMap) {
  std::vector<QZAtomBase*> atoms;
  std::unique_ptr<QZIterBase<QZAtomBase>> members(group.GetAtoms());
  for (; members->IsValid(); ++*members) {
    if (QZAtomBase* atom = Mapped(atomMap, **members)) atoms.push_back(atom);
  }
  return atoms;
}

// The mapped counterparts of the group's live bonds; with bothEndsMapped, only of bonds whose ends
// were copied too, so that no copied group holds a bond to an atom it cannot reach.
std::vector<QZBondBase*> MappedBonds(const QZGroupBase& group, QZAtomBase* const* atomMap,
                                     QZBondBase* const* bondMap, bool bothEndsMapped) {
  std::vector<QZBondBase*> bonds;
  std::unique_ptr<QZIterBase<QZBondBase>> members(group.GetBonds());
  for (; members->IsValid(); ++*members) {
    const QZBondBase* member = **members;
    QZBondBase* bond = Mapped(bondMap, member);
    if (!bond) continue;
    if (bothEndsMapped &&
        (!Mapped(atomMap, member->GetBgn()) || !Mapped(atomMap, member->GetEnd()))) {
      continue;
    }
    bonds.push_back(bond);
  }
  return bonds;
}

bool CopyListedGroups(QZBase& destination, const std::vector<QZGroupBase*>& groups,
                      QZAtomBase* const* atomMap, QZBondBase* const* bondMap) {
  QZMolBase::GroupList copies;
  for (const QZGroupBase* group : groups) {
    const std::vector<QZAtomBase*> atoms = MappedAtoms(*group, atomMap);
    const std::vector<QZBondBase*> bonds = MappedBonds(*group, atomMap, bondMap, true);
    if (atoms.empty() && bonds.empty()) continue;
    QZMolBase* parent = atoms.empty() ? bonds.front()->GetParent() : atoms.front()->GetParent();
    QZSystem::QZSharedPtr<QZGroupBase> copy(
        new QZGroupImpl(parent, group->GetGroupType(), atoms, bonds));
    copy->ReplaceData(*group);
    copies.push_back(std::move(copy));
  }
  if (copies.empty()) return QZClearGroups(destination);
  return QZSetGroupList(destination, copies);
}

}  // namespace

bool QZCopyGroups(QZBase& destination, const QZBase& source, QZAtomBase* const* atomMap,
                  QZBondBase* const* bondMap) {
  return CopyListedGroups(destination, QZGetLiveGroups(source), atomMap, bondMap);
}

bool QZCopyGroups(QZBase& destination, const QZMolBase& source, QZAtomBase* const* atomMap,
                  QZBondBase* const* bondMap) {
  std::vector<QZGroupBase*> groups;
  std::unique_ptr<QZIterBase<QZGroupBase>> walk(source.GetGroups());
  for (; walk->IsValid(); ++*walk) groups.push_back(**walk);
  return CopyListedGroups(destination, groups, atomMap, bondMap);
}

bool QZCopyGroupsThroughMaps(QZMolBase& destination, const QZBase& source,
                             QZAtomBase* const* atomMap, QZBondBase* const* bondMap) {
  // The live groups are taken first: when destination is source, NewGroup extends the list.
  for (const QZGroupBase* group : QZGetLiveGroups(source)) {
    const std::vector<QZAtomBase*> atoms = MappedAtoms(*group, atomMap);
    const std::vector<QZBondBase*> bonds = MappedBonds(*group, atomMap, bondMap, false);
    if (atoms.empty() && bonds.empty()) continue;
    if (QZGroupBase* copy = destination.NewGroup(group->GetGroupType(), atoms, bonds)) {
      copy->ReplaceData(*group);
    }
  }
  return true;
}

bool QZSweepGroups(QZBase& owner) {
  const QZMolBase::GroupList* list = QZFindGroupList(owner);
  if (!list) return true;
  QZMolBase::GroupList kept;
  for (const auto& group : *list) {
    if (!group || group->IsDeleted()) continue;
    group->Sweep();
    kept.push_back(group);
  }
  QZClearGroups(owner);
  return kept.empty() || QZSetGroupList(owner, kept);
}

}  // namespace QZChem
