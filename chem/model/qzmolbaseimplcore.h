// QZMolBaseImplCore: everything of the molecule record QZMolBaseImpl<A,B> that does not depend on
// the atom and bond classes: the atom and bond vectors with deferred deletion, sweeping and
// reordering, coordinates, title, energy, counters, perceived flags and the content copy.
#ifndef QZ_CHEM_MODEL_QZMOLBASEIMPLCORE_H
#define QZ_CHEM_MODEL_QZMOLBASEIMPLCORE_H

#include <atomic>   // for std::atomic
#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzcoordarray.h"  // for QZChem::QZCoordArray
#include "foundation/qzfunctors.h"    // for QZSystem::QZUnaryPredicate
#include "foundation/qziter.h"        // for QZSystem::QZIterBase

namespace QZChem {

class QZBondBase;
class QZMolBase;
struct QZBondRequest;

// Which atoms and bonds an exchange of two records' contents (QZMolBaseImpl::SwapContent) tells
// their new molecule. Telling touches every object; a hand-over between threads that does it on
// the receiving thread spends its time in cache misses.
enum class QZSwapTells {
  kBoth,
  // Only the objects coming to this record. The other record's objects go on naming this
  // record's owner, which is harmless only while the other record is used for nothing but being
  // refilled (ClearForRefill) or destroyed, the two uses that never ask an object for its molecule.
  kThisOnly,
  // Neither: the objects coming to this record name its owner already (QZMolBaseImpl::NameOwner),
  // and the other record's are left as with kThisOnly.
  kNeither,
};

// The owner is the molecule object that embeds the record: atoms and bonds name it as their
// parent, and copies create atoms and bonds through its virtual NewAtom and NewBond, so an owner
// that extends those sees every atom and bond made on its behalf. The derived record builds and
// destroys the objects in its cells.
//
// Invariants: the atom (bond) vector holds every atom (bond) made since the last Sweep, deleted
// ones included, and its length is the next atom (bond) index; the deleted counts equal the
// marked entries; a live atom's coordinates are at its index.
class QZMolBaseImplCore {
 public:
  QZMolBaseImplCore(const QZMolBaseImplCore&) = delete;
  QZMolBaseImplCore& operator=(const QZMolBaseImplCore&) = delete;

  // Destroys every atom and bond and resets everything but the owner's generic data.
  void Clear();
  // As Clear, but a record whose atom class can be refilled keeps the atom objects, with their
  // storage, for the atoms made next (QZMolBaseImpl), and every record keeps the cells of its
  // bonds and its coordinate block: reading molecule after molecule into one record then
  // allocates little per atom and nothing per bond or molecule.
  void ClearForRefill();
  // See QZMolBase::ReserveAtoms: the atom list and the coordinates take room for count atoms, so
  // that neither is copied as it grows.
  void ReserveAtoms(uint32_t count) {
    atoms_.reserve(count);
    coords_.Reserve(count);
  }
  // A fresh atom; the perceived flags are cleared.
  QZAtomBase* NewAtom(uint32_t atomicNumber);
  // A copy of source's properties, generic data (without a deleted mark) and coordinates.
  QZAtomBase* NewAtom(const QZAtomBase& source);
  // Either atom may be null. Null (nothing made) when an atom is deleted or not this molecule's:
  // the bond would outlive it in that atom's bond list.
  QZBondBase* NewBond(QZAtomBase* begin, QZAtomBase* end, uint32_t order);
  // NewBond for each request in turn; the number made.
  size_t NewBonds(const QZBondRequest* bonds, size_t count);
  // Marks the atom and its live bonds (the bond) deleted. The perceived flags are cleared even
  // when the request is refused: false for null, an object that is not in this molecule's vector
  // or one already deleted.
  bool DeleteAtom(QZAtomBase* atom);
  bool DeleteBond(QZBondBase* bond);
  // The deleted mark; false for null.
  bool IsDeleted(const QZAtomBase* atom) const;
  bool IsDeleted(const QZBondBase* bond) const;
  // Sweeps the groups and the atoms' bond lists, destroys the deleted atoms and bonds and
  // renumbers the survivors from 0 in vector order, moving the coordinates along.
  bool Sweep();
  // The listed atoms (bonds) of this molecule first, each once, in list order, then the rest in
  // their previous order; other entries are ignored without being read. Atom indices stay until
  // the next Sweep; bonds are renumbered at once.
  bool OrderAtoms(const std::vector<QZAtomBase*>& atoms);
  bool OrderBonds(const std::vector<QZBondBase*>& bonds);
  // Replaces the whole content by a copy of source, compacted: new atoms and bonds are numbered
  // from 0 in source iteration order. atomMap (bondMap), when given, has source.GetMaxAtomIdx()
  // (GetMaxBondIdx()) entries and receives the new atom (bond) per source index, null where the
  // source has none. A copy of the owner itself does nothing.
  bool CopyFrom(const QZMolBase& source, bool copyCoords, bool copyGroups, QZAtomBase** atomMap,
                QZBondBase** bondMap);

  uint32_t NumAtoms() const { return static_cast<uint32_t>(atoms_.size()) - deletedAtoms_; }
  uint32_t NumBonds() const { return static_cast<uint32_t>(bonds_.size()) - deletedBonds_; }
  uint32_t Count(uint32_t kind) const;
  uint32_t GetMaxAtomIdx() const { return static_cast<uint32_t>(atoms_.size()); }
  uint32_t GetMaxBondIdx() const { return static_cast<uint32_t>(bonds_.size()); }

  // Sets the energy flag.
  bool SetEnergy(float energy);
  double GetEnergy() const { return energy_; }
  // Kept to its first 4091 bytes, cut before a partial UTF-8 sequence; null counts as empty.
  bool SetTitle(const char* title, size_t length);
  const char* GetTitle() const { return title_.c_str(); }
  bool SetDimension(uint32_t dimension);
  uint32_t GetDimension() const { return dimension_; }
  // See QZMolBase::GetChangeStamp; the atom and bond records report their changes through the
  // owner's NoteChange. A change takes a new number only once the current one has been read:
  // a reader filling the molecule pays a test per change, and no state is seen under an old number.
  uint64_t GetChangeStamp() const {
    stampRead_.store(true, std::memory_order_relaxed);
    return changeStamp_;
  }
  void NoteChange() {
    if (stampRead_.load(std::memory_order_relaxed)) TakeNewStamp();
  }

  // See QZMolBase::NoteFlaggedAtom and MayHoldFlaggedAtoms; Clear and ClearForRefill forget the
  // flagged atoms, whose objects are gone or refilled.
  void NoteFlaggedAtom() { flaggedAtoms_ = true; }
  bool MayHoldFlaggedAtoms() const { return flaggedAtoms_; }

  bool HasPerceived(uint32_t mask) const { return (perceived_ & mask) != 0; }
  bool SetPerceived(uint32_t mask, bool value);
  void ClearPerceived() { perceived_ = 0; }

  // Coordinates of all atom indices below GetMaxAtomIdx(), in any precision; false for null.
  template <class T>
  bool SetCoords(const T* coords);
  template <class T>
  bool GetCoords(T* coords) const;
  // One atom's coordinates. False for a null array or an atom that is not in this molecule (the
  // output is then zeroed, when there is one).
  template <class T>
  bool SetCoords(const QZAtomBase* atom, const T* coords);
  template <class T>
  bool GetCoords(const QZAtomBase* atom, T* coords) const;
  bool ClearCoords();
  uint32_t GetCoordCapacity() const { return coords_.Capacity(); }

  QZAtomBase* GetAtom(const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const;
  QZBondBase* GetBond(const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const;
  QZSystem::QZIterBase<QZAtomBase>* GetAtoms(
      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const;
  QZSystem::QZIterBase<QZAtomBase>* GetAtoms() const;
  QZSystem::QZIterBase<QZBondBase>* GetBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const;
  QZSystem::QZIterBase<QZBondBase>* GetBonds() const;
  // The atoms in iteration order while no deleted atom waits among them, else null (then
  // GetAtoms skips them): a search's view walks every atom of each molecule new to it, and a
  // loop over the list keeps in registers what the iterator's calls read anew for every atom.
  const std::vector<QZAtomBase*>* LiveAtomList() const {
    return deletedAtoms_ == 0 ? &atoms_ : nullptr;
  }
  // The bonds likewise, for the copies that walk every bond of their source.
  const std::vector<QZBondBase*>* LiveBondList() const {
    return deletedBonds_ == 0 ? &bonds_ : nullptr;
  }

 protected:
  explicit QZMolBaseImplCore(QZMolBase* owner);
  virtual ~QZMolBaseImplCore();

  QZMolBase* Owner() const { return owner_; }
  const std::vector<QZAtomBase*>& AtomObjects() const { return atoms_; }
  const std::vector<QZBondBase*>& BondObjects() const { return bonds_; }
  // Exchanges everything but the owners and the cells with other's; the derived record moves the
  // cells and tells the objects their new parent.
  void SwapFields(QZMolBaseImplCore& other);
  // Destroys every atom and bond object in place; the derived record's destructor calls it while
  // its cells still exist.
  void DestroyObjects();

  // Build an object in a free cell (taking a new block when none is free), destroy one in place
  // and give its cell back, and drop the extra blocks once no object lives in the cells.
  virtual QZAtomBase* ConstructAtom(uint32_t index, uint32_t atomicNumber) = 0;
  virtual QZAtomBase* ConstructAtom(uint32_t index, const QZAtomBase& source) = 0;
  virtual QZBondBase* ConstructBond(QZAtomBase* begin, QZAtomBase* end, uint32_t index) = 0;
  // NewBond's work for each request whose atoms may be bonded (MayBond), through the classes'
  // own calls: each bond is built with its order, listed by its atoms and appended (AppendBond).
  virtual void ConstructBonds(const QZBondRequest* bonds, size_t count) = 0;
  // Whether a bond may end at atom: null, or a live atom of this molecule. With no atom deleted, as
  // the live iterators rely on, none of this molecule's atoms is: the deleted flag is a
  // generic-data lookup, which readers making bonds would pay twice per bond.
  bool MayBond(const QZAtomBase* atom) const {
    return !atom || (atom->GetParent() == owner_ && (deletedAtoms_ == 0 || !atom->IsDeleted()));
  }
  void AppendBond(QZBondBase* bond) { bonds_.push_back(bond); }
  // Makes atom the begin (or end) of bond and appends bond to atom's list, as SetBgn (SetEnd)
  // would, but without its checks and invalidations: for CopyFrom, whose bond and atom are fresh
  // objects of this record and which sets the perceived flags itself.
  virtual void AttachCopiedEnd(QZBondBase* bond, QZAtomBase* atom, bool atBegin) = 0;
  virtual void DestroyAtom(QZAtomBase* atom) = 0;
  virtual void DestroyBond(QZBondBase* bond) = 0;
  virtual void ResetAtomCells() = 0;
  virtual void ResetBondCells() = 0;
  // Takes the atom objects of the atom vector as kept for a refill, or destroys them; the vector
  // itself is emptied by the caller.
  virtual void KeepAtomsForRefill() = 0;
  // Destroys the kept atom objects; whether there were any.
  virtual bool DestroyKeptAtoms() = 0;

 private:
  // Whether the atom (bond) is a valid object of this molecule's vector (deleted or not).
  bool HoldsAtom(const QZAtomBase* atom) const;
  bool HoldsBond(const QZBondBase* bond) const;
  // Appends a new atom, at the position of its index.
  void AppendAtom(QZAtomBase* atom);
  void DeleteBondUnchecked(QZBondBase* bond);
  // The bonds' cells stay for the bonds made next.
  void DestroyBonds();
  void ResetScalars();
  void SweepAtoms();
  void SweepBonds();
  void ClearCoordFlags();
  void TakeNewStamp();

  QZMolBase* owner_;
  float energy_ = 0;
  QZCoordArray coords_;
  std::string title_;
  uint32_t deletedAtoms_ = 0;
  uint32_t deletedBonds_ = 0;
  uint32_t dimension_ = 0;
  uint32_t perceived_ = 0;
  // An atom's ring or aromatic flag was made true since the last Clear.
  bool flaggedAtoms_ = false;
  uint64_t changeStamp_;
  // Atomic only because searches on several threads may read the stamp of one molecule at once.
  mutable std::atomic<bool> stampRead_{false};
  std::vector<QZAtomBase*> atoms_;  // in iteration order; before a Sweep not always index order
  // The position in atoms_ of each atom index while OrderAtoms has left them out of index order
  // (until the next Sweep), so that finding an atom by its index stays one lookup; else empty.
  std::vector<uint32_t> atomPositions_;
  std::vector<QZBondBase*> bonds_;
};

template <class T>
bool QZMolBaseImplCore::SetCoords(const T* coords) {
  if (!coords) return false;
  const uint32_t count = GetMaxAtomIdx();
  if (count >= coords_.Capacity()) coords_.GrowToHold(count, count);
  for (uint32_t index = 0; index < count; ++index) coords_.Store(index, coords + size_t{index} * 3);
  ClearCoordFlags();
  return true;
}

template <class T>
bool QZMolBaseImplCore::GetCoords(T* coords) const {
  if (!coords) return false;
  const uint32_t count = GetMaxAtomIdx();
  for (uint32_t index = 0; index < count; ++index) coords_.Load(index, coords + size_t{index} * 3);
  return true;
}

template <class T>
bool QZMolBaseImplCore::SetCoords(const QZAtomBase* atom, const T* coords) {
  if (!coords || !HoldsAtom(atom)) return false;
  const uint32_t index = atom->GetIdx();
  coords_.GrowToHold(index, GetMaxAtomIdx());
  coords_.Store(index, coords);
  ClearCoordFlags();
  return true;
}

template <class T>
bool QZMolBaseImplCore::GetCoords(const QZAtomBase* atom, T* coords) const {
  if (!coords) return false;
  if (!HoldsAtom(atom)) {
    QZCoordArray::LoadZeros(coords);
    return false;
  }
  coords_.Load(atom->GetIdx(), coords);
  return true;
}

}  // namespace QZChem

#endif
