// QZAtomBondSet: an ordered collection of atoms and bonds of one molecule, without repeats, with
// the optional role codes of QZRoleSet. Groups keep their members in one; matches build them.
#ifndef QZ_CHEM_MODEL_QZATOMBONDSET_H
#define QZ_CHEM_MODEL_QZATOMBONDSET_H

#include <cstdint>        // for uint32_t
#include <memory>         // for std::unique_ptr
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate
#include "foundation/qziter.h"      // for QZSystem::QZIterBase
#include "foundation/qzroleset.h"   // for QZSystem::QZRoleSet

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// Members are borrowed. Every adding operation refuses, without a message, a null member, one
// deleted at the time, one already present and one of another molecule than the set's. Members
// deleted later stay until Sweep. Small sets (most matches) test membership by a linear search; a
// vector that reaches IndexedSize members (a group over a whole protein) gets a hash index as well,
// so that building it stays linear. Removals still shift the later entries.
class QZAtomBondSet : public QZSystem::QZRoleSet {
 public:
  QZAtomBondSet() = default;
  QZAtomBondSet(const QZAtomBondSet& other);
  // Roles copied from source. A null atom map copies source's atom vector as it is; otherwise each
  // source atom's map entry (the map is indexed by atom index and has GetMaxAtomIdx entries of the
  // source's molecule) is added under the AddAtom rules. Bonds likewise with the bond map.
  QZAtomBondSet(const QZAtomBondSet& source, QZAtomBase* const* atomMap,
                QZBondBase* const* bondMap);
  // No roles; every atom of atoms from its first, then every bond of bonds, added under the AddAtom
  // and AddBond rules. Both iterators are walked to their end; the caller keeps them.
  QZAtomBondSet(QZSystem::QZIterBase<QZAtomBase>& atoms, QZSystem::QZIterBase<QZBondBase>& bonds);
  QZAtomBondSet& operator=(const QZAtomBondSet& other);
  ~QZAtomBondSet() override;

  // Roles and both vectors copied; the caller owns the copy.
  virtual QZAtomBondSet* CreateCopy() const;
  // Clears the roles (an allocated role set stays allocated) and both vectors.
  virtual void Clear();
  virtual void ClearAtomsAndBonds();
  virtual void ClearAtoms();
  virtual void ClearBonds();

  bool AddAtom(QZAtomBase* atom);
  // True when at least one was added.
  bool AddAtoms(const std::vector<QZAtomBase*>& atoms);
  bool AddBond(QZBondBase* bond);
  bool AddBonds(const std::vector<QZBondBase*>& bonds);
  // False for null, for a set without atoms, for an atom of another molecule than the set's (a set
  // without a molecule has none) or one not present; the later entries move up. A member deleted
  // since it was added can be removed.
  bool RemoveAtom(QZAtomBase* atom);
  bool RemoveBond(QZBondBase* bond);
  // Removes every atom and bond of other; false when nothing was removed. Sets of two different
  // molecules are refused with the warning "QZAtomBondSet::Remove() QZAtomBondSet collection
  // objects are not from the same molecules!".
  bool Remove(const QZAtomBondSet& other);
  // Drops null and deleted members, keeping the order of the rest; true.
  bool Sweep();

  // The parent of the first live atom; of the first live bond when there are no atoms; else null.
  // A set whose atoms are all deleted has none, whatever its bonds.
  QZMolBase* GetMolecule() const;
  // Deleted members count in these.
  bool HasAtom(const QZAtomBase* atom) const;
  bool HasBond(const QZBondBase* bond) const;
  bool IsEmpty() const { return atoms_.empty() && bonds_.empty(); }
  uint32_t NumAtoms() const { return static_cast<uint32_t>(atoms_.size()); }
  uint32_t NumBonds() const { return static_cast<uint32_t>(bonds_.size()); }
  uint32_t CountAtoms(const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const;
  uint32_t CountBonds(const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const;

  // The members in order (a predicate form keeps its own copy of the predicate). The iterators read
  // the set's own vectors: they see later changes and must not outlive the set.
  QZSystem::QZIterBase<QZAtomBase>* GetAtoms() const;
  QZSystem::QZIterBase<QZAtomBase>* GetAtoms(
      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const;
  QZSystem::QZIterBase<QZBondBase>* GetBonds() const;
  QZSystem::QZIterBase<QZBondBase>* GetBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const;

  const std::vector<QZAtomBase*>& Atoms() const { return atoms_; }
  const std::vector<QZBondBase*>& Bonds() const { return bonds_; }

 protected:
  // Warns with prefix when this set has a molecule and other's differs; true when they match.
  bool CheckSameMolecule(const QZAtomBondSet& other, const char* prefix) const;

 private:
  // The members of one vector, for the vectors long enough to have one; null otherwise.
  using MemberIndex = std::unique_ptr<std::unordered_set<const void*>>;

  void Reindex();

  std::vector<QZAtomBase*> atoms_;
  std::vector<QZBondBase*> bonds_;
  MemberIndex atomIndex_;
  MemberIndex bondIndex_;
};

}  // namespace QZChem

#endif
