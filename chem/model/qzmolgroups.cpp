// QZMolBase's group operations, the same for every molecule class: the list in the molecule's
// generic data, the four NewGroup forms with their refusals, marking a group deleted, and the group
// walks.
#include <algorithm>  // for std::remove_if
#include <memory>     // for std::unique_ptr
#include <utility>    // for std::move
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"      // for QZChem::QZAtomBase
#include "chem/model/qzatombondset.h"   // for QZChem::QZAtomBondSet
#include "chem/model/qzgroup.h"         // for QZChem::QZGroupBase, QZChem::QZGroupImpl
#include "chem/model/qzgrouplist.h"     // for QZChem::QZFindGroupList, QZChem::QZGetLiveGroups
#include "chem/model/qzmolbase.h"       // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"       // for QZChem::QZFixedTag
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzfunctors.h"      // for QZSystem::QZIsTrue
#include "foundation/qzitercache.h"     // for QZSystem::QZVectorPtrCacheIter
#include "foundation/qziterempty.h"     // for QZSystem::QZEmptyIter

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterBase;
using QZSystem::QZUnaryPredicate;

namespace {

constexpr const char* newGroupName = "QZMolBase::NewGroup()";

QZIterBase<QZGroupBase>* WalkGroups(const QZMolBase& molecule,
                                    const QZUnaryPredicate<QZGroupBase>* pred) {
  if (!molecule.FindGroupList()) return new QZSystem::QZEmptyIter<QZGroupBase>;
  std::vector<QZGroupBase*> groups = QZGetLiveGroups(molecule);
  if (pred) {
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [pred](const QZGroupBase* group) { return !(*pred)(*group); }),
                 groups.end());
  }
  return new QZSystem::QZVectorPtrCacheIter<QZGroupBase>(std::move(groups));
}

QZAtomBase* FirstAtom(const QZMolBase& molecule) {
  return molecule.GetAtom(QZSystem::QZIsTrue<QZAtomBase>());
}

// The empty-molecule refusal shared by the NewGroup forms; the first atom's parent otherwise.
QZMolBase* ParentForNewGroup(const QZMolBase& molecule) {
  const QZAtomBase* first = FirstAtom(molecule);
  if (!first) {
    QZErrorHandler::Warning("%s not allowed to create an group for an empty molecule!",
                            newGroupName);
    return nullptr;
  }
  return first->GetParent();
}

void WarnEmptyGroup() {
  QZErrorHandler::Warning("%s not allowed to create an empty group!", newGroupName);
}

// Hands a built group to the molecule's list when it has live members of the kind the form asks
// for; otherwise, or when the list refuses it, the group is destroyed and the result is null.
QZGroupBase* Adopt(QZMolBase& molecule, std::unique_ptr<QZGroupImpl> group, bool hasLiveMembers) {
  if (!hasLiveMembers) {
    WarnEmptyGroup();
    return nullptr;
  }
  QZGroupBase* adopted = group.release();
  return molecule.AddGroup(adopted) ? adopted : nullptr;
}

}  // namespace

QZMolBase::GroupList* QZMolBase::FindGroupList() const {
  return QZFindGroupList(*this);
}

bool QZMolBase::SetGroupData(const GroupList& groups) {
  return QZSetGroupList(*this, groups);
}

bool QZMolBase::AddGroup(QZGroupBase* group) {
  return QZAddGroup(*this, group);
}

uint32_t QZMolBase::NumGroups() const {
  return static_cast<uint32_t>(QZGetLiveGroups(*this).size());
}

QZGroupBase* QZMolBase::NewGroup(uint32_t type, const QZAtomBondSet& members) {
  QZMolBase* parent = ParentForNewGroup(*this);
  if (!parent) return nullptr;
  if (members.IsEmpty()) {
    QZErrorHandler::Warning("%s not allowed to create an group from empty QZAtomBondSet object!",
                            newGroupName);
    return nullptr;
  }
  if (members.GetMolecule() != parent) {
    QZErrorHandler::Warning(
        "%s the given molecule is not the same as the molecule of the atoms "
        "and bonds stored in the QZAtomBondSet object!",
        newGroupName);
    return nullptr;
  }
  auto group = std::make_unique<QZGroupImpl>(parent, type, members.Atoms(), members.Bonds());
  const bool live = group->NumAtoms() > 0 || group->NumBonds() > 0;
  return Adopt(*this, std::move(group), live);
}

QZGroupBase* QZMolBase::NewGroup(uint32_t type, const std::vector<QZAtomBase*>& atoms,
                                 const std::vector<QZBondBase*>& bonds) {
  if (atoms.empty() && bonds.empty()) {
    WarnEmptyGroup();
    return nullptr;
  }
  QZMolBase* parent = ParentForNewGroup(*this);
  if (!parent) return nullptr;
  auto group = std::make_unique<QZGroupImpl>(parent, type, atoms, bonds);
  const bool live = group->NumAtoms() > 0 || group->NumBonds() > 0;
  return Adopt(*this, std::move(group), live);
}

QZGroupBase* QZMolBase::NewGroup(uint32_t type, const std::vector<QZBondBase*>& bonds) {
  if (bonds.empty()) {
    WarnEmptyGroup();
    return nullptr;
  }
  QZMolBase* parent = ParentForNewGroup(*this);
  if (!parent) return nullptr;
  auto group = std::make_unique<QZGroupImpl>(parent, type, bonds);
  const bool live = group->NumBonds() > 0;
  return Adopt(*this, std::move(group), live);
}

QZGroupBase* QZMolBase::NewGroup(uint32_t type, const std::vector<QZAtomBase*>& atoms) {
  if (atoms.empty()) {
    WarnEmptyGroup();
    return nullptr;
  }
  QZMolBase* parent = ParentForNewGroup(*this);
  if (!parent) return nullptr;
  auto group = std::make_unique<QZGroupImpl>(parent, type, atoms);
  const bool live = group->NumAtoms() > 0;
  return Adopt(*this, std::move(group), live);
}

bool QZMolBase::DeleteGroup(QZGroupBase* group) {
  if (!group || group->IsDeleted()) return false;
  const QZAtomBase* first = FirstAtom(*this);
  if (!first || group->GetParent() != first->GetParent()) return false;
  return group->SetBoolData(QZFixedTag::Deleted, true);
}

QZGroupBase* QZMolBase::GetGroup(const QZUnaryPredicate<QZGroupBase>& pred) const {
  std::unique_ptr<QZIterBase<QZGroupBase>> groups(GetGroups(pred));
  return groups->IsValid() ? **groups : nullptr;
}

QZIterBase<QZGroupBase>* QZMolBase::GetGroups(const QZUnaryPredicate<QZGroupBase>& pred) const {
  return WalkGroups(*this, &pred);
}

QZIterBase<QZGroupBase>* QZMolBase::GetGroups() const {
  return WalkGroups(*this, nullptr);
}

}  // namespace QZChem
