// Groups: collections of some atoms and bonds of one molecule with a type code and generic data of
// their own (QZGroupBase and its implementation QZGroupImpl), the type codes and their texts, and
// the two group predicates.
#ifndef QZ_CHEM_MODEL_QZGROUP_H
#define QZ_CHEM_MODEL_QZGROUP_H

#include <cstdint>  // for uint32_t, uint64_t
#include <vector>   // for std::vector

#include "chem/model/qzatombondset.h"  // for QZChem::QZAtomBondSet
#include "foundation/qzbase.h"         // for QZSystem::QZBase
#include "foundation/qzfunctors.h"     // for QZSystem::QZUnaryPredicate
#include "foundation/qziter.h"         // for QZSystem::QZIterBase
#include "foundation/qztypeid.h"       // for QZSystem::QZNameText

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// The binary and JSON formats store these codes by their texts (QZGetGroupTypeName).
namespace QZGroupType {
constexpr uint32_t None = 0;  // ""; also the type after Clear
constexpr uint32_t Abs = 1;   // "abs": MDL stereo group
constexpr uint32_t Or = 2;    // "or": MDL stereo group
constexpr uint32_t And = 3;   // "and": MDL stereo group
constexpr uint32_t Comp = 4;  // "comp"
constexpr uint32_t User = 5;  // "user"
}  // namespace QZGroupType

// The text of a code; "" for codes above User.
const char* QZGetGroupTypeName(uint32_t type);
// 0 for a null or empty text; else the code whose text equals it exactly (case matters), or 0.
uint32_t QZGetGroupTypeFromName(const char* name);

// A group lives in its molecule's group list, which owns it. It counts as deleted when its generic
// data hold true under QZFixedTag::Deleted or when none of its members is live; it leaves the list
// at the molecule's next Sweep.
class QZGroupBase : public QZSystem::QZBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZGroupBase");

  ~QZGroupBase() override;

  // Type 0 and no members; the group's generic data stay.
  void Clear() override = 0;
  uint64_t GetDataType() const override = 0;
  bool IsDataType(uint64_t id) const override;
  // The same parent, type, members (with their roles) and generic data; the caller owns it.
  QZGroupBase* CreateCopy() const override = 0;

  virtual bool SetGroupType(uint32_t type) = 0;
  virtual uint32_t GetGroupType() const = 0;
  // The molecule the group was made for; not owned.
  virtual QZMolBase* GetParent() const = 0;
  // Live members only.
  virtual uint32_t NumAtoms() const = 0;
  virtual uint32_t NumBonds() const = 0;
  // No live atom and no live bond.
  virtual bool IsEmpty() const = 0;
  // Deleted members count here.
  virtual bool HasAtom(const QZAtomBase* atom) const = 0;
  virtual bool HasBond(const QZBondBase* bond) const = 0;
  // The QZAtomBondSet rules; members of another molecule than the parent are refused as well.
  virtual bool AddAtom(QZAtomBase* atom) = 0;
  virtual bool AddBond(QZBondBase* bond) = 0;
  virtual bool RemoveAtom(QZAtomBase* atom) = 0;
  virtual bool RemoveBond(QZBondBase* bond) = 0;
  // Live members in insertion order. The iterators read the group's own vectors: they must not
  // outlive the group.
  virtual QZSystem::QZIterBase<QZAtomBase>* GetAtoms(
      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const = 0;
  virtual QZSystem::QZIterBase<QZAtomBase>* GetAtoms() const = 0;
  virtual QZSystem::QZIterBase<QZBondBase>* GetBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const = 0;
  virtual QZSystem::QZIterBase<QZBondBase>* GetBonds() const = 0;
  // Clears members; false for an empty group; otherwise members becomes a copy of the member set,
  // deleted members included.
  virtual bool GetMembers(QZAtomBondSet& members) const = 0;
  // Drops deleted members, keeping the order of the rest; true.
  virtual bool Sweep() = 0;
  virtual bool IsDeleted() const = 0;

 protected:
  QZGroupBase() = default;
  QZGroupBase(const QZGroupBase&) = default;
  QZGroupBase& operator=(const QZGroupBase&) = default;
};

class QZGroupImpl final : public QZGroupBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZGroupImpl");

  // The atoms are added, then the bonds, as AddAtom and AddBond add them: null, deleted, repeated
  // entries and members of another molecule than the parent are dropped silently.
  QZGroupImpl(QZMolBase* parent, uint32_t type, const std::vector<QZAtomBase*>& atoms);
  QZGroupImpl(QZMolBase* parent, uint32_t type, const std::vector<QZAtomBase*>& atoms,
              const std::vector<QZBondBase*>& bonds);
  QZGroupImpl(QZMolBase* parent, uint32_t type, const std::vector<QZBondBase*>& bonds);
  QZGroupImpl(const QZGroupImpl&) = default;
  QZGroupImpl& operator=(const QZGroupImpl&) = delete;
  ~QZGroupImpl() override;

  void Clear() override;
  uint64_t GetDataType() const override;
  // True for QZGroupImpl's own identifier, QZGroupBase's and QZBase's.
  bool IsDataType(uint64_t id) const override;
  QZGroupImpl* CreateCopy() const override;

  bool SetGroupType(uint32_t type) override;
  uint32_t GetGroupType() const override;
  QZMolBase* GetParent() const override;
  uint32_t NumAtoms() const override;
  uint32_t NumBonds() const override;
  bool IsEmpty() const override;
  bool HasAtom(const QZAtomBase* atom) const override;
  bool HasBond(const QZBondBase* bond) const override;
  bool AddAtom(QZAtomBase* atom) override;
  bool AddBond(QZBondBase* bond) override;
  bool RemoveAtom(QZAtomBase* atom) override;
  bool RemoveBond(QZBondBase* bond) override;
  QZSystem::QZIterBase<QZAtomBase>* GetAtoms(
      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const override;
  QZSystem::QZIterBase<QZAtomBase>* GetAtoms() const override;
  QZSystem::QZIterBase<QZBondBase>* GetBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const override;
  QZSystem::QZIterBase<QZBondBase>* GetBonds() const override;
  bool GetMembers(QZAtomBondSet& members) const override;
  bool Sweep() override;
  bool IsDeleted() const override;

 private:
  // A group's members are its parent's (any, for a group without a parent): a member of another
  // molecule would dangle once that molecule goes, so the set's own rule, which lets a set without
  // a live member take members of any molecule, is not enough here.
  template <class Member>
  bool BelongsToParent(const Member* member) const;

  QZMolBase* parent_;
  uint32_t type_;
  QZAtomBondSet members_;
};

// Accepts the groups of one type code.
class QZHasGroupType final : public QZSystem::QZUnaryPredicate<QZGroupBase> {
 public:
  explicit QZHasGroupType(uint32_t type) : type_(type) {}

  bool operator()(const QZGroupBase& group) const override;
  QZHasGroupType* CreateCopy() const override { return new QZHasGroupType(*this); }

 private:
  uint32_t type_;
};

// Accepts the MDL stereo groups: abs, or and and.
class QZIsMDLStereoGroup final : public QZSystem::QZUnaryPredicate<QZGroupBase> {
 public:
  bool operator()(const QZGroupBase& group) const override;
  QZIsMDLStereoGroup* CreateCopy() const override { return new QZIsMDLStereoGroup(*this); }
};

}  // namespace QZChem

#endif
