// QZAtomBaseImpl: the record inside every graph (and query) atom. The properties in daily use are
// plain fields; the rarely used ones live as generic data on the owning atom under fixed tags.
#ifndef QZ_CHEM_MODEL_QZATOMBASEIMPL_H
#define QZ_CHEM_MODEL_QZATOMBASEIMPL_H

#include <cstddef>      // for size_t
#include <cstdint>      // for uint32_t, int16_t, uint8_t
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

#include "foundation/qzfunctors.h"     // for QZSystem::QZUnaryPredicate
#include "foundation/qziter.h"         // for QZSystem::QZIterBase
#include "foundation/qzsmallvector.h"  // for QZSystem::QZSmallVector
#include "foundation/qztypeid.h"       // for QZSystem::QZNameText

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// An atom's bonds in the order added: 16 bytes in every atom rather than a std::vector's 24, and
// an atom of one bond (a hydrogen, a terminal oxygen) keeps it with no block of its own.
using QZAtomBondList = QZSystem::QZSmallVector<QZBondBase*, 1>;

// The owner is the atom object that embeds the record; its generic data holds partial charge,
// integer type, type text and name. The record does not keep the owner's address: every atom of
// a protein would carry eight bytes for what the embedding object knows, so the calls that reach
// the owner's data or compare with it are given the owner. Deleted bonds stay in the bond list,
// counted, until Sweep.
class QZAtomBaseImpl {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZAtomBaseImpl");

  // Every property 0 and an empty bond list, which keeps its first bond in itself and takes
  // room for bondRoom bonds with its second (an atom of one bond or none allocates nothing).
  QZAtomBaseImpl(QZMolBase* parent, uint32_t index, size_t bondRoom = 4);
  QZAtomBaseImpl(const QZAtomBaseImpl&) = delete;
  QZAtomBaseImpl& operator=(const QZAtomBaseImpl&) = delete;

  // The room a copy of atom starts with: a hydrogen rarely has more than one bond.
  static size_t BondRoomFor(const QZAtomBase& atom);

  // Properties 0 and no bonds, then the owner's generic data goes; index, owner and parent stay.
  void Clear(QZAtomBase& owner);
  // As Clear, but the owner's generic data is retired (QZSystem::QZBase::RetireData), and the atom
  // becomes atom index of parent: a fresh atom that keeps its storage.
  void Refill(QZAtomBase& owner, QZMolBase* parent, uint32_t index);
  // Takes over source's generic data and properties; index, parent and bond list stay. From an
  // atom of another class the tag-kept properties are taken over through its getters.
  bool CopyProperties(QZAtomBase& owner, const QZAtomBase& source);
  // Drops the deleted bonds from the bond list, keeping the order of the rest.
  bool Sweep();
  // False for a null bond.
  bool AddBond(QZBondBase* bond);
  // AddBond for a bond that the molecule makes among many at once (QZMolBaseImpl::ConstructBonds)
  // and tells itself of once for all of them. In line, as every bond made passes here twice.
  void ListNewBond(QZBondBase* bond) {
    // The first bond is kept in the list itself; a second makes room for bondRoom_ at once.
    if (bonds_.size() == bonds_.capacity() && bonds_.capacity() < bondRoom_) {
      bonds_.reserve(bondRoom_);
    }
    bonds_.push_back(bond);
  }
  // Counts one deleted bond; false (nothing counted) for a bond that is not in the list.
  bool RemoveBond(QZBondBase* bond);
  bool IsDeleted(const QZAtomBase& owner) const;

  // The setters that invalidate derived properties clear the parent's perceived flags first.
  bool SetHyb(uint32_t hybridization);
  bool SetAtomicNum(uint32_t atomicNumber);
  // SetAtomicNum for an atom the molecule has just made, which clears the molecule's perceived
  // flags and tells it of the change itself.
  void SetAtomicNumOfNew(uint32_t atomicNumber) { atomicNumber_ = atomicNumber; }
  bool SetIsotope(uint32_t massNumber);
  bool SetFormalCharge(int charge);
  bool SetPartialCharge(QZAtomBase& owner, float charge);
  bool SetIntType(QZAtomBase& owner, int type);
  bool SetType(QZAtomBase& owner, const char* type);
  bool SetName(QZAtomBase& owner, const char* name);
  bool SetName(QZAtomBase& owner, std::string_view name);
  bool SetImplicitHCount(uint32_t count);
  bool SetIdx(uint32_t index);
  bool SetMapIdx(uint32_t index);
  bool SetSymmetryClass(uint32_t symmetryClass);
  bool SetAromatic(bool aromatic);
  bool SetInRing(bool inRing);

  int GetFormalCharge() const { return formalCharge_; }
  double GetPartialCharge(const QZAtomBase& owner) const;
  uint32_t GetIdx() const { return index_; }
  uint32_t GetMapIdx() const { return mapIndex_; }
  uint32_t GetAtomicNum() const { return atomicNumber_; }
  uint32_t GetIsotope() const { return isotope_; }
  uint32_t GetHyb() const { return hybridization_; }
  uint32_t GetImplicitHCount() const { return implicitHCount_; }
  uint32_t GetSymmetryClass() const { return symmetryClass_; }
  int GetIntType(const QZAtomBase& owner) const;
  const char* GetType(const QZAtomBase& owner) const;
  QZMolBase* GetParent() const { return parent_; }
  // Only for a molecule record that hands its atoms to another molecule object as they are.
  void SetParent(QZMolBase* parent) { parent_ = parent; }
  const char* GetName(const QZAtomBase& owner) const;
  bool IsAromatic() const { return aromatic_ != 0; }
  bool IsInRing() const { return inRing_ != 0; }
  bool IsHydrogen() const { return atomicNumber_ == 1; }

  uint32_t GetValence() const { return GetExplicitValence() + implicitHCount_; }
  uint32_t GetDegree() const { return GetExplicitDegree() + implicitHCount_; }
  uint32_t GetExplicitValence() const;
  uint32_t GetExplicitDegree() const {
    return static_cast<uint32_t>(bonds_.size()) - deletedBonds_;
  }
  uint32_t GetExplicitHCount(const QZAtomBase& owner) const;
  // False for null.
  bool IsConnected(const QZAtomBase& owner, const QZAtomBase* other) const;
  // The listed bonds first, in list order, then the others in their previous order; false (list
  // unchanged) when a listed bond is not in the list.
  bool OrderBonds(const std::vector<QZBondBase*>& bonds);

  QZSystem::QZIterBase<QZAtomBase>* GetAtoms(
      const QZAtomBase& owner, const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const;
  QZSystem::QZIterBase<QZAtomBase>* GetAtoms(const QZAtomBase& owner) const;
  QZSystem::QZIterBase<QZBondBase>* GetBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const;
  QZSystem::QZIterBase<QZBondBase>* GetBonds() const;
  // The bond list itself while no deleted bond waits in it, else null (then GetBonds skips
  // them): a walk over the bonds of every atom of a molecule, as a search's target arrays and
  // ring sizes make for each molecule new to them, pays more for an iterator per atom than for
  // reading its bonds.
  const QZAtomBondList* LiveBondList() const { return deletedBonds_ == 0 ? &bonds_ : nullptr; }

 private:
  bool IsLive(const QZBondBase* bond) const;
  void ResetProperties();
  void ClearParentPerceived(uint32_t mask) const;
  // Every change of the record's fields or bond list is told to the parent (its change stamp);
  // the properties kept as the owner's generic data are not fields.
  void NoteParentChange() const;
  // A ring or aromatic flag of the atom became true: told to the parent, which may then no longer
  // skip its atoms when it clears every flag (QZMolBase::MayHoldFlaggedAtoms).
  void NoteParentFlagged() const;

  QZAtomBondList bonds_;
  QZMolBase* parent_;
  uint32_t deletedBonds_ = 0;  // deleted bonds still in bonds_
  uint32_t index_;
  uint32_t mapIndex_ = 0;
  uint32_t symmetryClass_ = 0;
  uint32_t atomicNumber_ = 0;
  uint32_t isotope_ = 0;
  int16_t formalCharge_ = 0;
  uint8_t implicitHCount_ = 0;
  uint8_t hybridization_ = 0;
  uint8_t aromatic_ = 0;
  uint8_t inRing_ = 0;
  uint8_t bondRoom_;  // the room bonds_ takes with its second bond
};

}  // namespace QZChem

#endif
