// Groups: the type texts, the group implementation over its member set, and the group predicates.
#include "chem/model/qzgroup.h"

#include <cstring>  // for std::strcmp

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase
#include "chem/model/qzmoltags.h"   // for QZChem::QZFixedTag
#include "foundation/qztypeid.h"    // for QZSystem::QZTypeId

namespace QZChem {

using QZSystem::QZIterBase;
using QZSystem::QZTypeId;
using QZSystem::QZUnaryPredicate;

namespace {

// Indexed by type code.
constexpr const char* groupTypeNames[] = {"", "abs", "or", "and", "comp", "user"};
// Taken from the table, so both lookups below follow its length. The entries must stay in the
// order of the QZGroupType codes, as the position is the code.
constexpr uint32_t groupTypeCount = sizeof(groupTypeNames) / sizeof(groupTypeNames[0]);

// Members stay in the set when deleted, so every count and walk of a group filters them.
template <class Member>
class LiveMember final : public QZUnaryPredicate<Member> {
 public:
  bool operator()(const Member& member) const override { return !member.IsDeleted(); }
  // The group passes its filters as temporaries that end with the call, so whoever needs one for
  // longer has to hold a copy made here.
  LiveMember* CreateCopy() const override { return new LiveMember(*this); }
};

}  // namespace

const char* QZGetGroupTypeName(uint32_t type) {
  return type < groupTypeCount ? groupTypeNames[type] : "";
}

uint32_t QZGetGroupTypeFromName(const char* name) {
  if (!name || !*name) return QZGroupType::None;
  // Starts at Abs because code 0 has the empty text, already answered above. "or" is met at 2; an
  // unknown text such as "Or" runs through to None, the same answer as for an empty one.
  for (uint32_t type = QZGroupType::Abs; type < groupTypeCount; ++type) {
    if (std::strcmp(name, groupTypeNames[type]) == 0) return type;
  }
  return QZGroupType::None;
}

QZGroupBase::~QZGroupBase() = default;

bool QZGroupBase::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZGroupBase> || QZBase::IsDataType(id);
}

QZGroupImpl::QZGroupImpl(QZMolBase* parent, uint32_t type, const std::vector<QZAtomBase*>& atoms)
    : parent_(parent), type_(type) {
  // AddAtom reads parent_ for its check, so the parent has to be set in the initialiser list
  // before this loop runs.
  for (QZAtomBase* atom : atoms) AddAtom(atom);
}

QZGroupImpl::QZGroupImpl(QZMolBase* parent, uint32_t type, const std::vector<QZAtomBase*>& atoms,
                         const std::vector<QZBondBase*>& bonds)
    : parent_(parent), type_(type) {
  for (QZAtomBase* atom : atoms) AddAtom(atom);
  for (QZBondBase* bond : bonds) AddBond(bond);
}

QZGroupImpl::QZGroupImpl(QZMolBase* parent, uint32_t type, const std::vector<QZBondBase*>& bonds)
    : parent_(parent), type_(type) {
  for (QZBondBase* bond : bonds) AddBond(bond);
}

QZGroupImpl::~QZGroupImpl() = default;

// The parent stays, so members added later are still checked against the same molecule. Until one
// is added the group has no live member, and IsDeleted reports true.
void QZGroupImpl::Clear() {
  type_ = QZGroupType::None;
  members_.Clear();
}

uint64_t QZGroupImpl::GetDataType() const {
  return QZTypeId<QZGroupImpl>;
}

bool QZGroupImpl::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZGroupImpl> || QZGroupBase::IsDataType(id);
}

QZGroupImpl* QZGroupImpl::CreateCopy() const {
  return new QZGroupImpl(*this);
}

bool QZGroupImpl::SetGroupType(uint32_t type) {
  // Any code is accepted, also one above User, for which QZGetGroupTypeName gives the empty text.
  type_ = type;
  return true;
}

uint32_t QZGroupImpl::GetGroupType() const {
  return type_;
}

QZMolBase* QZGroupImpl::GetParent() const {
  return parent_;
}

uint32_t QZGroupImpl::NumAtoms() const {
  // Counted afresh on each call, so an atom deleted in the molecule drops out of the count without
  // the group being told.
  return members_.CountAtoms(LiveMember<QZAtomBase>());
}

uint32_t QZGroupImpl::NumBonds() const {
  return members_.CountBonds(LiveMember<QZBondBase>());
}

bool QZGroupImpl::IsEmpty() const {
  return NumAtoms() == 0 && NumBonds() == 0;
}

bool QZGroupImpl::HasAtom(const QZAtomBase* atom) const {
  // Not filtered by LiveMember: until Sweep drops it, a deleted atom can be found here while
  // NumAtoms leaves it out.
  return members_.HasAtom(atom);
}

bool QZGroupImpl::HasBond(const QZBondBase* bond) const {
  return members_.HasBond(bond);
}

bool QZGroupImpl::AddAtom(QZAtomBase* atom) {
  // The parent check comes first, so an atom of another molecule never reaches the set. Null
  // passes that check and is left for the set to refuse.
  return BelongsToParent(atom) && members_.AddAtom(atom);
}

bool QZGroupImpl::AddBond(QZBondBase* bond) {
  return BelongsToParent(bond) && members_.AddBond(bond);
}

bool QZGroupImpl::RemoveAtom(QZAtomBase* atom) {
  return members_.RemoveAtom(atom);
}

bool QZGroupImpl::RemoveBond(QZBondBase* bond) {
  return members_.RemoveBond(bond);
}

QZIterBase<QZAtomBase>* QZGroupImpl::GetAtoms(const QZUnaryPredicate<QZAtomBase>& pred) const {
  // Joining pred with the live test means a caller's predicate can narrow the walk but not bring a
  // deleted member back.
  return members_.GetAtoms(QZSystem::QZAnd<QZAtomBase>(LiveMember<QZAtomBase>(), pred));
}

QZIterBase<QZAtomBase>* QZGroupImpl::GetAtoms() const {
  return members_.GetAtoms(LiveMember<QZAtomBase>());
}

QZIterBase<QZBondBase>* QZGroupImpl::GetBonds(const QZUnaryPredicate<QZBondBase>& pred) const {
  return members_.GetBonds(QZSystem::QZAnd<QZBondBase>(LiveMember<QZBondBase>(), pred));
}

QZIterBase<QZBondBase>* QZGroupImpl::GetBonds() const {
  return members_.GetBonds(LiveMember<QZBondBase>());
}

bool QZGroupImpl::GetMembers(QZAtomBondSet& members) const {
  members.Clear();
  // IsEmpty looks at live members only, so a group whose members are all deleted gives false and
  // an empty set. With one live and one deleted atom, both are copied.
  if (IsEmpty()) return false;
  members = members_;
  return true;
}

bool QZGroupImpl::Sweep() {
  return members_.Sweep();
}

bool QZGroupImpl::IsDeleted() const {
  // Either condition is enough: a group turns deleted without any flag once its last live member
  // goes, and one made without members counts as deleted from the start.
  return GetBoolData(QZFixedTag::Deleted) || IsEmpty();
}

template <class Member>
bool QZGroupImpl::BelongsToParent(const Member* member) const {
  // Null is let through first, which also keeps GetParent from being called on it. Parents are
  // compared by address, so an equal copy of the molecule does not match.
  return !parent_ || !member || member->GetParent() == parent_;
}

bool QZHasGroupType::operator()(const QZGroupBase& group) const {
  return group.GetGroupType() == type_;
}

bool QZIsMDLStereoGroup::operator()(const QZGroupBase& group) const {
  const uint32_t type = group.GetGroupType();
  // The range test relies on Abs, Or and And being the neighbouring codes 1, 2 and 3; None (0) and
  // Comp (4) fall just outside.
  return type >= QZGroupType::Abs && type <= QZGroupType::And;
}

}  // namespace QZChem
