// The group list of a molecule (or of any QZBase, such as a conformer): where it is kept in the
// generic data, how it is found, stored, extended and removed, and the names it is recorded under.
#ifndef QZ_CHEM_MODEL_QZGROUPLIST_H
#define QZ_CHEM_MODEL_QZGROUPLIST_H

#include <cstdint>  // for uint32_t
#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "chem/model/qzgroup.h"    // for QZChem::QZGroupBase
#include "chem/model/qzmolbase.h"  // for QZChem::QZMolBase::GroupList
#include "foundation/qzbase.h"     // for QZSystem::QZBase
#include "foundation/qztypeid.h"   // for QZSystem::QZTypeName

namespace QZChem {

// The binary molecule format stores groups under these record names.
inline constexpr char QZGroupRecordName[] = "QZGroup";
inline constexpr char QZGroupPODRecordName[] = "QZGroupPOD";

// The tag id of "QZGroup", interned on first use.
uint32_t QZGetGroupTag();

// The value of the group-list datum. The owner keeps, under the group tag, a QZTagData holder
// that keeps this datum under the group tag again.
//
// A copy is an empty list. Groups hold plain pointers to their molecule's atoms and bonds, and
// generic data are copied wherever objects are copied: a copy that shared (or cloned) the groups
// would leave a list pointing into another molecule, dangling once that one goes. Molecule copies
// rebuild the list through their atom and bond maps (QZCopyGroups) instead, and the list operations
// below move lists rather than copy them.
class QZGroupList {
 public:
  // Reports as the vector it holds, the type under which group lists are known.
  static constexpr auto QZTypeNameText = QZSystem::QZTypeName<QZMolBase::GroupList>::text;

  QZGroupList() = default;
  explicit QZGroupList(QZMolBase::GroupList groups) : groups_(std::move(groups)) {}
  QZGroupList(const QZGroupList&) {}
  QZGroupList(QZGroupList&&) = default;
  QZGroupList& operator=(const QZGroupList&) = delete;
  QZGroupList& operator=(QZGroupList&&) = default;

  QZMolBase::GroupList& Groups() { return groups_; }
  const QZMolBase::GroupList& Groups() const { return groups_; }

 private:
  QZMolBase::GroupList groups_;
};

// The list of the first holder under the group tag that has one, or null. The owner keeps it.
QZMolBase::GroupList* QZFindGroupList(const QZSystem::QZBase& owner);

// The groups of the owner's list that are neither null nor deleted, in list order; none without a
// list. The list keeps them.
std::vector<QZGroupBase*> QZGetLiveGroups(const QZSystem::QZBase& owner);

// Stores groups as the owner's list, replacing the one found. Without a holder, one is attached;
// a store spread over several holders is merged into one. False, with the generic-data mismatch
// warning, when the entry in the way (the first under the group tag, or the list found) holds
// another type.
bool QZSetGroupList(QZSystem::QZBase& owner, const QZMolBase::GroupList& groups);

// Appends group, which the list owns from now on (also when this fails: the group is destroyed
// then), creating the list when there is none. False for a null group or a failed store.
bool QZAddGroup(QZSystem::QZBase& owner, QZGroupBase* group);

// Removes the list from every holder under the group tag; true.
bool QZClearGroups(QZSystem::QZBase& owner);

// Destroys every generic-data entry under the group tag; true.
bool QZDeleteGroupTagData(QZSystem::QZBase& owner);

}  // namespace QZChem

#endif
