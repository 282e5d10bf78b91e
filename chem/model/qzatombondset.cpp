// QZAtomBondSet: the adding, removing and sweeping rules shared by the atom and the bond vector,
// the copies through atom and bond maps, and the member iterators.
#include "chem/model/qzatombondset.h"

#include <algorithm>  // for std::find, std::count_if, std::remove_if
#include <memory>     // for std::make_unique

#include "chem/model/qzatombase.h"      // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"      // for QZChem::QZBondBase
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qziterempty.h"     // for QZSystem::QZEmptyIter
#include "foundation/qziterfilter.h"    // for QZSystem::QZPredVectorPtrIter
#include "foundation/qziterindexed.h"   // for QZSystem::QZVectorPtrIter

namespace QZChem {

using QZSystem::QZIterBase;
using QZSystem::QZUnaryPredicate;

namespace {

// Atoms and bonds answer IsDeleted and GetParent alike, so both vectors follow one set of rules.
// Below this many members a linear search is cheaper than keeping a hash index.
constexpr size_t IndexedSize = 32;

using MemberSet = std::unordered_set<const void*>;

template <class Member>
bool Contains(const std::vector<Member*>& members, const std::unique_ptr<MemberSet>& index,
              const Member* member) {
  // An index, when there is one, must hold exactly the members of the vector, as its answer is
  // taken without looking at the vector.
  if (index) return index->count(member) != 0;
  return std::find(members.begin(), members.end(), member) != members.end();
}

// The index of members when they are many enough to need one.
template <class Member>
std::unique_ptr<MemberSet> IndexOf(const std::vector<Member*>& members) {
  // 31 members give no index, 32 give one.
  if (members.size() < IndexedSize) return nullptr;
  return std::make_unique<MemberSet>(members.begin(), members.end());
}

template <class Member>
void Append(std::vector<Member*>& members, std::unique_ptr<MemberSet>& index, Member* member) {
  // The member goes into the vector first, so that an index built below includes it. The 32nd
  // member triggers the build from the whole vector; later ones are inserted singly.
  members.push_back(member);
  if (index) {
    index->insert(member);
  } else if (members.size() >= IndexedSize) {
    index = IndexOf(members);
  }
}

// Null and deleted members are passed over. One live member is enough to name the molecule, since
// the adding rules keep the set to a single one.
template <class Member>
QZMolBase* ParentOfFirstLive(const std::vector<Member*>& members) {
  for (const Member* member : members) {
    if (member && !member->IsDeleted()) return member->GetParent();
  }
  return nullptr;
}

template <class Member>
bool Erase(std::vector<Member*>& members, std::unique_ptr<MemberSet>& index, const Member* member) {
  // The index gives a quick refusal for a member that is not there. For one that is, the vector
  // still has to be searched for its position. An index stays in use when removals bring the
  // vector below 32 members, and it remains correct.
  if (index && index->erase(member) == 0) return false;
  auto found = std::find(members.begin(), members.end(), member);
  if (found == members.end()) return false;
  members.erase(found);
  return true;
}

// Leaves the index out of step with the vector, so the caller must rebuild it, as Sweep does.
// Members are read to see whether they are deleted, so their objects must still exist.
template <class Member>
void DropDeleted(std::vector<Member*>& members) {
  members.erase(std::remove_if(members.begin(), members.end(),
                               [](const Member* member) { return !member || member->IsDeleted(); }),
                members.end());
}

// Deleted members that have not been swept are passed to the predicate too; null ones are not.
template <class Member>
uint32_t CountAccepted(const std::vector<Member*>& members, const QZUnaryPredicate<Member>& pred) {
  return static_cast<uint32_t>(
      std::count_if(members.begin(), members.end(),
                    [&pred](const Member* member) { return member && pred(*member); }));
}

template <class Member>
QZIterBase<Member>* Walk(const std::vector<Member*>& members) {
  // The empty iterator has no link to the vector, so members added to the set afterwards do not
  // show up in it.
  if (members.empty()) return new QZSystem::QZEmptyIter<Member>;
  return new QZSystem::QZVectorPtrIter<Member>(&members);
}

template <class Member>
QZIterBase<Member>* Walk(const std::vector<Member*>& members,
                         const QZUnaryPredicate<Member>& pred) {
  if (members.empty()) return new QZSystem::QZEmptyIter<Member>;
  return new QZSystem::QZPredVectorPtrIter<QZUnaryPredicate<Member>>(&members, pred);
}

}  // namespace

QZAtomBondSet::QZAtomBondSet(const QZAtomBondSet& source, QZAtomBase* const* atomMap,
                             QZBondBase* const* bondMap)
    : QZRoleSet(source) {
  // Without a map the vector is copied whole, deleted members included. With one, null entries and
  // deleted atoms drop out: for source atoms 2 and 5, where atomMap[5] is null, only atomMap[2] is
  // added.
  if (!atomMap) {
    atoms_ = source.atoms_;
    atomIndex_ = IndexOf(atoms_);
  } else {
    for (const QZAtomBase* atom : source.atoms_) {
      if (atom) AddAtom(atomMap[atom->GetIdx()]);
    }
  }
  if (!bondMap) {
    bonds_ = source.bonds_;
    bondIndex_ = IndexOf(bonds_);
  } else {
    // The atoms are in place by now and settle the molecule, so bonds leading to another molecule
    // are refused. Both maps should therefore lead to the same one.
    for (const QZBondBase* bond : source.bonds_) {
      if (bond) AddBond(bondMap[bond->GetIdx()]);
    }
  }
}

QZAtomBondSet::QZAtomBondSet(QZIterBase<QZAtomBase>& atoms, QZIterBase<QZBondBase>& bonds) {
  for (atoms.ToFirst(); atoms.IsValid(); ++atoms) AddAtom(*atoms);
  for (bonds.ToFirst(); bonds.IsValid(); ++bonds) AddBond(*bonds);
}

// The indexes are held by unique_ptr and cannot be copied, so they are built anew from the copied
// vectors.
QZAtomBondSet::QZAtomBondSet(const QZAtomBondSet& other)
    : QZRoleSet(other), atoms_(other.atoms_), bonds_(other.bonds_) {
  Reindex();
}

QZAtomBondSet& QZAtomBondSet::operator=(const QZAtomBondSet& other) {
  if (this == &other) return *this;
  QZRoleSet::operator=(other);
  atoms_ = other.atoms_;
  bonds_ = other.bonds_;
  Reindex();
  return *this;
}

// Must follow any change to the vectors that bypasses Append and Erase. It also drops an index
// whose vector has become shorter than 32.
void QZAtomBondSet::Reindex() {
  atomIndex_ = IndexOf(atoms_);
  bondIndex_ = IndexOf(bonds_);
}

QZAtomBondSet::~QZAtomBondSet() = default;

QZAtomBondSet* QZAtomBondSet::CreateCopy() const {
  return new QZAtomBondSet(*this);
}

void QZAtomBondSet::Clear() {
  QZRoleSet::Clear();
  ClearAtomsAndBonds();
}

void QZAtomBondSet::ClearAtomsAndBonds() {
  ClearAtoms();
  ClearBonds();
}

void QZAtomBondSet::ClearAtoms() {
  atoms_.clear();
  // An index left behind would report the cleared atoms as still present, and AddAtom would then
  // refuse them.
  atomIndex_.reset();
}

void QZAtomBondSet::ClearBonds() {
  bonds_.clear();
  bondIndex_.reset();
}

bool QZAtomBondSet::AddAtom(QZAtomBase* atom) {
  if (!atom || atom->IsDeleted()) return false;
  // A set without a molecule accepts an atom of any molecule, and that atom then decides for those
  // that follow. This is the case for an empty set and also for one whose atoms are all deleted.
  const QZMolBase* molecule = GetMolecule();
  if ((molecule && atom->GetParent() != molecule) || Contains(atoms_, atomIndex_, atom)) {
    return false;
  }
  Append(atoms_, atomIndex_, atom);
  return true;
}

bool QZAtomBondSet::AddAtoms(const std::vector<QZAtomBase*>& atoms) {
  bool added = false;
  // The call stands to the left of the or, so it is made for every atom; the other way round, the
  // first success would stop the adding.
  for (QZAtomBase* atom : atoms) added = AddAtom(atom) || added;
  return added;
}

// The ends of the bond need not be in the set. When the set has atoms, they decide the molecule
// the bond must belong to.
bool QZAtomBondSet::AddBond(QZBondBase* bond) {
  if (!bond || bond->IsDeleted()) return false;
  const QZMolBase* molecule = GetMolecule();
  if ((molecule && bond->GetParent() != molecule) || Contains(bonds_, bondIndex_, bond)) {
    return false;
  }
  Append(bonds_, bondIndex_, bond);
  return true;
}

bool QZAtomBondSet::AddBonds(const std::vector<QZBondBase*>& bonds) {
  bool added = false;
  for (QZBondBase* bond : bonds) added = AddBond(bond) || added;
  return added;
}

bool QZAtomBondSet::RemoveAtom(QZAtomBase* atom) {
  if (!atom || atoms_.empty()) return false;
  const QZMolBase* molecule = GetMolecule();
  // The molecule comes from the first live atom, so a deleted atom can be removed while a live one
  // remains. Once all of them are deleted there is no molecule and the removal is refused; Sweep
  // drops them instead.
  return molecule && atom->GetParent() == molecule && Erase(atoms_, atomIndex_, atom);
}

bool QZAtomBondSet::RemoveBond(QZBondBase* bond) {
  if (!bond || bonds_.empty()) return false;
  const QZMolBase* molecule = GetMolecule();
  return molecule && bond->GetParent() == molecule && Erase(bonds_, bondIndex_, bond);
}

bool QZAtomBondSet::Remove(const QZAtomBondSet& other) {
  if (!CheckSameMolecule(other, "QZAtomBondSet::Remove()")) return false;
  // Copies, so that removing a set from itself does not walk the vectors it shortens.
  const std::vector<QZAtomBase*> atoms = other.atoms_;
  const std::vector<QZBondBase*> bonds = other.bonds_;
  bool removed = false;
  // Atoms go before bonds. When the last atom has gone, GetMolecule takes the molecule from the
  // bonds, so these can still be removed.
  for (QZAtomBase* atom : atoms) removed = RemoveAtom(atom) || removed;
  for (QZBondBase* bond : bonds) removed = RemoveBond(bond) || removed;
  return removed;
}

// Run this before the objects of deleted members are freed, since each member is asked whether it
// is deleted.
bool QZAtomBondSet::Sweep() {
  DropDeleted(atoms_);
  DropDeleted(bonds_);
  Reindex();
  return true;
}

QZMolBase* QZAtomBondSet::GetMolecule() const {
  return atoms_.empty() ? ParentOfFirstLive(bonds_) : ParentOfFirstLive(atoms_);
}

bool QZAtomBondSet::HasAtom(const QZAtomBase* atom) const {
  return Contains(atoms_, atomIndex_, atom);
}

bool QZAtomBondSet::HasBond(const QZBondBase* bond) const {
  return Contains(bonds_, bondIndex_, bond);
}

uint32_t QZAtomBondSet::CountAtoms(const QZUnaryPredicate<QZAtomBase>& pred) const {
  return CountAccepted(atoms_, pred);
}

uint32_t QZAtomBondSet::CountBonds(const QZUnaryPredicate<QZBondBase>& pred) const {
  return CountAccepted(bonds_, pred);
}

QZIterBase<QZAtomBase>* QZAtomBondSet::GetAtoms() const {
  return Walk(atoms_);
}

QZIterBase<QZAtomBase>* QZAtomBondSet::GetAtoms(const QZUnaryPredicate<QZAtomBase>& pred) const {
  return Walk(atoms_, pred);
}

QZIterBase<QZBondBase>* QZAtomBondSet::GetBonds() const {
  return Walk(bonds_);
}

QZIterBase<QZBondBase>* QZAtomBondSet::GetBonds(const QZUnaryPredicate<QZBondBase>& pred) const {
  return Walk(bonds_, pred);
}

bool QZAtomBondSet::CheckSameMolecule(const QZAtomBondSet& other, const char* prefix) const {
  const QZMolBase* molecule = GetMolecule();
  // A set without a molecule passes against any other. The reverse does not hold: if this set has
  // a molecule and other has none, as when other is empty, the warning is given and the answer is
  // false.
  if (!molecule || molecule == other.GetMolecule()) return true;
  QZSystem::QZErrorHandler::Warning(
      "%s QZAtomBondSet collection objects are not from the same molecules!", prefix);
  return false;
}

}  // namespace QZChem
