// The group list in the generic data: the two-level lookup (holder under the group tag, list under
// the group tag inside it), the store that replaces it, appending and removal.
#include "chem/model/qzgrouplist.h"

#include <vector>  // for std::vector

#include "chem/model/qztagdata.h"    // for QZChem::QZTagData, QZChem::QZGetTagDataHolders
#include "foundation/qzbasedata.h"   // for QZSystem::QZBaseData, QZSystem::QZBaseDataT
#include "foundation/qzbaseimpl.h"   // for QZSystem::QZBaseImpl
#include "foundation/qzsharedptr.h"  // for QZSystem::QZSharedPtr
#include "foundation/qztags.h"       // for QZSystem::QZGetTag

namespace QZChem {

using QZSystem::QZBase;
using QZSystem::QZBaseData;
using GroupList = QZMolBase::GroupList;

namespace {

using ListEntry = QZSystem::QZBaseDataT<QZGroupList>;

// The holder's entry under the group tag, whatever its type, or null.
QZBaseData* ListEntryOf(const QZTagData& holder) {
  return holder.GetImpl() ? holder.GetImpl()->FindData(QZGetGroupTag()) : nullptr;
}

ListEntry* TypedList(QZBaseData& entry) {
  return QZSystem::QZBaseImpl::Typed<ListEntry>(entry, QZSystem::QZTypeId<QZGroupList>);
}

// The index of the first holder with a list entry; holders.size() when none has one.
size_t FirstWithList(const std::vector<QZTagData*>& holders) {
  for (size_t index = 0; index < holders.size(); ++index) {
    if (ListEntryOf(*holders[index])) return index;
  }
  return holders.size();
}

}  // namespace

uint32_t QZGetGroupTag() {
  static const uint32_t tag = QZSystem::QZGetTag("QZGroup");
  return tag;
}

GroupList* QZFindGroupList(const QZBase& owner) {
  for (const QZTagData* holder : QZGetTagDataHolders(owner, QZGetGroupTag())) {
    if (QZBaseData* entry = ListEntryOf(*holder)) {
      ListEntry* list = TypedList(*entry);
      return list ? &list->GetValue().Groups() : nullptr;
    }
  }
  return nullptr;
}

std::vector<QZGroupBase*> QZGetLiveGroups(const QZBase& owner) {
  std::vector<QZGroupBase*> groups;
  if (const GroupList* list = QZFindGroupList(owner)) {
    for (const auto& group : *list) {
      if (group && !group->IsDeleted()) groups.push_back(group.get());
    }
  }
  return groups;
}

bool QZSetGroupList(QZBase& owner, const GroupList& groups) {
  const uint32_t tag = QZGetGroupTag();
  // Taken first: groups may be the very list this store replaces.
  QZGroupList list{GroupList(groups)};
  std::vector<QZTagData*> holders = QZGetTagDataHolders(owner, tag);
  // A store that would pass over two or more holders is merged into one. The merge comes before
  // the store because the merged holder receives copies, and a copy of a list is empty.
  if (FirstWithList(holders) >= 2) {
    QZMergeTagData(owner, tag);
    holders = QZGetTagDataHolders(owner, tag);
  }
  if (holders.empty()) {
    if (!QZSetTagData(owner, tag, QZTagData())) return false;
    holders = QZGetTagDataHolders(owner, tag);
  }
  const size_t found = FirstWithList(holders);
  QZTagData& target = found < holders.size() ? *holders[found] : *holders.back();
  QZBaseData* entry = ListEntryOf(target);
  if (!entry) return target.AddTypedData(tag, std::move(list));
  ListEntry* typed = TypedList(*entry);
  if (!typed) return false;
  typed->GetValue() = std::move(list);
  return true;
}

bool QZAddGroup(QZBase& owner, QZGroupBase* group) {
  if (!group) return false;
  QZSystem::QZSharedPtr<QZGroupBase> shared(group);
  if (GroupList* list = QZFindGroupList(owner)) {
    list->push_back(std::move(shared));
    return true;
  }
  return QZSetGroupList(owner, GroupList{std::move(shared)});
}

bool QZClearGroups(QZBase& owner) {
  QZDeleteTagDataKey(owner, QZGetGroupTag(), QZGetGroupTag());
  return true;
}

bool QZDeleteGroupTagData(QZBase& owner) {
  owner.DeleteData(QZGetGroupTag());
  return true;
}

}  // namespace QZChem
