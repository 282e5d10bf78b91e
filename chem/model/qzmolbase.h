// QZMolBase: the abstract molecule through which every subsystem creates, edits, walks and copies
// molecules, whatever their storage (graph, multi-conformer, database-backed, memory-lean, query).
#ifndef QZ_CHEM_MODEL_QZMOLBASE_H
#define QZ_CHEM_MODEL_QZMOLBASE_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "foundation/qzbase.h"       // for QZSystem::QZBase
#include "foundation/qzfunctors.h"   // for QZSystem::QZUnaryPredicate
#include "foundation/qziter.h"       // for QZSystem::QZIterBase
#include "foundation/qzsharedptr.h"  // for QZSystem::QZSharedPtr
#include "foundation/qztypeid.h"     // for QZSystem::QZNameText

namespace QZPlatform {
struct QZHalfFloat;
}

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZGroupBase;
class QZAtomBondSet;

// One bond for QZMolBase::NewBonds: its atoms, either of which may be null, and its order.
struct QZBondRequest {
  QZAtomBase* begin;
  QZAtomBase* end;
  uint32_t order;
};

// Atoms, bonds and groups are created, owned and destroyed by their molecule; callers hold plain
// pointers. A deleted atom or bond stays a valid object, marked, until Sweep renumbers the
// survivors densely from 0. Every Get... iterator is a heap object that the caller destroys; it
// reads the molecule's live vectors and is invalidated by creation, Sweep, reordering or Clear.
// Per-atom arrays (coordinates, maps) are indexed by atom index and sized by GetMaxAtomIdx.
class QZMolBase : public QZSystem::QZBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZMolBase");

  ~QZMolBase() override;

  // Removes atoms, bonds, coordinates, title, energy, counters and the molecule's generic data.
  void Clear() override = 0;
  // Clear before the molecule is filled again, as a reader does entry after entry: a molecule
  // may keep its atom objects' storage for the atoms made next. Atoms held before are gone as
  // after Clear.
  virtual void ClearForRefill() { Clear(); }
  uint64_t GetDataType() const override = 0;
  bool IsDataType(uint64_t id) const override;
  // A molecule with the same content: of the same class for the graph, database-backed and
  // memory-lean molecules, a graph molecule for multi-conformer and query molecules.
  QZMolBase* CreateCopy() const override = 0;
  // The QZBase-level copy under its own name, so that molecule code can tell the two apart.
  QZSystem::QZBase* CreateBaseCopy() const { return CreateCopy(); }
  // Replaces the content by a copy of any molecule.
  virtual bool CopyFrom(const QZMolBase& source) = 0;
  // Removes only the molecule's own generic data.
  virtual void ClearData();
  // Packing belongs to the database-backed molecules; every other molecule answers false.
  virtual bool Compress();
  virtual bool UnCompress();

  // Live atoms and bonds.
  virtual uint32_t NumAtoms() const = 0;
  virtual uint32_t NumBonds() const = 0;
  // A QZCountKind: live atoms, bonds, conformers (multi-conformer molecules only) or rotatable
  // bonds; 0 for any other kind.
  virtual uint32_t Count(uint32_t kind) const = 0;
  // True when the molecule has a live atom.
  virtual explicit operator bool() const;

  virtual bool SetEnergy(double energy) = 0;
  virtual bool SetEnergy(float energy) = 0;
  virtual bool SetTitle(const std::string& title) = 0;
  virtual bool SetTitle(const char* title) = 0;
  // All coordinates: three values per atom index from 0 to GetMaxAtomIdx() - 1.
  virtual bool SetCoords(const long double* coords) = 0;
  virtual bool SetCoords(const double* coords) = 0;
  virtual bool SetCoords(const float* coords) = 0;
  virtual bool SetCoords(const QZPlatform::QZHalfFloat* coords) = 0;
  // One atom's three coordinates; the atom must be one of this molecule's.
  virtual bool SetCoords(const QZAtomBase* atom, const long double* coords) = 0;
  virtual bool SetCoords(const QZAtomBase* atom, const double* coords) = 0;
  virtual bool SetCoords(const QZAtomBase* atom, const float* coords) = 0;
  virtual bool SetCoords(const QZAtomBase* atom, const QZPlatform::QZHalfFloat* coords) = 0;
  // Zero coordinates and dimension 0.
  virtual bool ClearCoords() = 0;
  virtual double GetEnergy() const = 0;
  // One more than the highest atom (bond) index handed out since the last compaction.
  virtual uint32_t GetMaxAtomIdx() const = 0;
  virtual uint32_t GetMaxBondIdx() const = 0;
  // Never null; the empty text by default.
  virtual const char* GetTitle() const;
  // The first live atom (bond) that satisfies the predicate, or null.
  virtual QZAtomBase* GetAtom(const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const = 0;
  // The bond joining two atoms, or null.
  virtual QZBondBase* GetBond(const QZAtomBase* first, const QZAtomBase* second) const;
  virtual QZBondBase* GetBond(const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const = 0;
  // All coordinates out, three per atom index up to GetMaxAtomIdx().
  virtual bool GetCoords(long double* coords) const = 0;
  virtual bool GetCoords(double* coords) const = 0;
  virtual bool GetCoords(float* coords) const = 0;
  virtual bool GetCoords(QZPlatform::QZHalfFloat* coords) const = 0;
  virtual bool GetCoords(const QZAtomBase* atom, long double* coords) const = 0;
  virtual bool GetCoords(const QZAtomBase* atom, double* coords) const = 0;
  virtual bool GetCoords(const QZAtomBase* atom, float* coords) const = 0;
  virtual bool GetCoords(const QZAtomBase* atom, QZPlatform::QZHalfFloat* coords) const = 0;

  // A new atom with another atom's properties and coordinates.
  virtual QZAtomBase* NewAtom(const QZAtomBase& source) = 0;
  virtual QZAtomBase* NewAtom(uint32_t atomicNumber) = 0;
  // Room for about count atoms in all, before they are made: a reader that can tell from its
  // input how many atoms come grows the atom list and the coordinates once rather than by
  // doubling, each doubling a copy into fresh pages. A hint only, which a molecule may ignore; no
  // atom is made.
  virtual void ReserveAtoms(uint32_t count) { static_cast<void>(count); }
  // Either atom may be null; SetBgn and SetEnd attach it later.
  virtual QZBondBase* NewBond(QZAtomBase* begin, QZAtomBase* end, uint32_t order) = 0;
  // NewBond for each of count requests in turn, which makes the same bonds; the number made. For a
  // reader that knows an entry's bonds before it makes them, in one call rather than one a bond.
  virtual size_t NewBonds(const QZBondRequest* bonds, size_t count);
  // Marks an atom and its bonds (a bond) deleted; false for an object of another molecule or one
  // already deleted.
  virtual bool DeleteAtom(QZAtomBase* atom) = 0;
  virtual bool DeleteBond(QZBondBase* bond) = 0;
  virtual bool IsDeleted(const QZBondBase* bond) const = 0;
  virtual bool IsDeleted(const QZAtomBase* atom) const = 0;
  // Drops deleted atoms, bonds and groups and renumbers the survivors in iteration order.
  virtual bool Sweep() = 0;
  // The listed atoms (bonds) first, in list order, then the others in their previous order.
  virtual bool OrderAtoms(const std::vector<QZAtomBase*>& atoms) = 0;
  virtual bool OrderBonds(const std::vector<QZBondBase*>& bonds) = 0;
  virtual bool SetRxn(bool isReaction);
  virtual bool IsRxn() const;

  virtual QZSystem::QZIterBase<QZAtomBase>* GetAtoms(
      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const = 0;
  virtual QZSystem::QZIterBase<QZAtomBase>* GetAtoms() const = 0;
  virtual QZSystem::QZIterBase<QZBondBase>* GetBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const = 0;
  virtual QZSystem::QZIterBase<QZBondBase>* GetBonds() const = 0;

  // 0, 2 or 3 by convention; any value is kept.
  virtual bool SetDimension(uint32_t dimension) = 0;
  virtual uint32_t GetDimension() const = 0;
  // A number that changes with every change of the atoms and bonds that their own fields hold
  // (creation, deletion, sweeping, order, ends and bond lists, indices, element, charge, isotope,
  // hydrogen count, hybridisation, aromaticity and ring flags, bond order; not generic data),
  // and is never the same for two molecules or two states of one: a search may keep what it
  // worked out from those while the number stays. 0, the default, for a molecule class that
  // keeps none, of which nothing may be kept.
  virtual uint64_t GetChangeStamp() const;
  // Called by the atom and bond records on each such change; the default does nothing.
  virtual void NoteChange();
  // Called by an atom record whenever one of its atom's ring or aromatic flags becomes true (by
  // its setter or a copy of another atom's properties); the default does nothing.
  virtual void NoteFlaggedAtom() {}
  // False only when no atom of the molecule has had a ring or aromatic flag made true since the
  // molecule was last cleared, which a molecule that counts NoteFlaggedAtom knows: a pass that
  // makes every flag false then skips its walk over the atoms, a cache miss per atom of a protein
  // read without bonds. True by default.
  virtual bool MayHoldFlaggedAtoms() const { return true; }
  // The perceived-flags word (QZPerceived bits): true when any bit of the mask is set.
  virtual bool HasPerceived(uint32_t mask) const = 0;
  virtual bool SetPerceived(uint32_t mask, bool value) = 0;
  virtual void ClearPerceived() = 0;

  // Groups, kept the same way by every molecule class in its generic data.
  virtual uint32_t NumGroups() const;
  virtual QZGroupBase* NewGroup(uint32_t type, const QZAtomBondSet& members);
  virtual QZGroupBase* NewGroup(uint32_t type, const std::vector<QZAtomBase*>& atoms,
                                const std::vector<QZBondBase*>& bonds);
  virtual QZGroupBase* NewGroup(uint32_t type, const std::vector<QZBondBase*>& bonds);
  virtual QZGroupBase* NewGroup(uint32_t type, const std::vector<QZAtomBase*>& atoms);
  // Marks the group deleted; it stays in the list until the next Sweep.
  virtual bool DeleteGroup(QZGroupBase* group);
  virtual QZGroupBase* GetGroup(const QZSystem::QZUnaryPredicate<QZGroupBase>& pred) const;
  virtual QZSystem::QZIterBase<QZGroupBase>* GetGroups(
      const QZSystem::QZUnaryPredicate<QZGroupBase>& pred) const;
  virtual QZSystem::QZIterBase<QZGroupBase>* GetGroups() const;

  // True when the flag and every flag it rests on are set: aromaticity rests on rings, atom and
  // bond stereo on chirality, chirality and hybridisation on aromaticity.
  bool IsPerceivedWithPrerequisites(uint32_t flag) const;

  // The group list: found and stored in the molecule's generic data.
  using GroupList = std::vector<QZSystem::QZSharedPtr<QZGroupBase>>;
  GroupList* FindGroupList() const;
  bool SetGroupData(const GroupList& groups);
  bool AddGroup(QZGroupBase* group);

 protected:
  QZMolBase() = default;
  QZMolBase(const QZMolBase&) = default;
  QZMolBase& operator=(const QZMolBase&) = default;
};

}  // namespace QZChem

#endif
