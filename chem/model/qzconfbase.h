// QZConfBase: one coordinate set of a multi-conformer molecule, seen as a complete molecule. Graph
// operations go to the parent; coordinates, energy, dimension, title, generic data and groups are
// the conformer's own.
#ifndef QZ_CHEM_MODEL_QZCONFBASE_H
#define QZ_CHEM_MODEL_QZCONFBASE_H

#include <cstdint>  // for uint32_t, uint64_t
#include <deque>    // for std::deque

#include "chem/model/qzmolbase.h"  // for QZChem::QZMolBase
#include "chem/model/qztorsion.h"  // for QZChem::QZTorsion
#include "foundation/qztypeid.h"   // for QZSystem::QZNameText

namespace QZChem {

class QZMCMolBase;
class QZTransBase;
class QZTransformSequence;

// The codes with which GetCoordsPtr reports the element type of the coordinate array.
namespace QZCoordType {
constexpr uint32_t Float = 1;
constexpr uint32_t Double = 2;
constexpr uint32_t LongDouble = 3;
constexpr uint32_t Half = 4;
}  // namespace QZCoordType

// Conformers are created, numbered, marked deleted and destroyed by their parent's store; one that
// CreateConfCopy made belongs to its caller and must not outlive the parent. Coordinates are kept
// per atom index: three values for every index below the parent's GetMaxAtomIdx.
class QZConfBase : public QZMolBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZConfBase");

  ~QZConfBase() override;

  bool IsDataType(uint64_t id) const override;
  // A graph molecule of the parent's atoms and bonds with this conformer's coordinates, energy,
  // dimension, title, generic data and groups.
  QZMolBase* CreateCopy() const override;
  QZConfBase* CreateBaseCopy() const { return CreateConfCopy(); }
  using QZMolBase::CopyFrom;
  using QZMolBase::IsDeleted;

  // A conformer of the same class and parent with this one's data and coordinates, index 0, not
  // entered into the parent's store; the caller owns it.
  virtual QZConfBase* CreateConfCopy() const = 0;
  // Takes source's generic data, coordinates (by atom index), energy and dimension; false, with a
  // warning and nothing changed, when source's molecule has another atom-index bound.
  virtual bool CopyFrom(const QZConfBase& source) = 0;
  // Called by the parent after it made newAtom as a copy of source: stores source's coordinates,
  // read from source's own molecule, at newAtom's index.
  virtual bool AddAtomCoords(const QZAtomBase& source, QZAtomBase* newAtom) = 0;
  // Called by the parent after it made an atom: room for every atom index.
  virtual bool EnsureCapacity() = 0;
  virtual void OnNewBond(QZBondBase* bond) = 0;
  virtual bool OnDeleteAtom(QZAtomBase* atom) = 0;
  virtual bool OnDeleteBond(QZBondBase* bond) = 0;
  virtual void SetParent(QZMCMolBase* parent) = 0;
  virtual QZMCMolBase* GetMCMol() const = 0;
  virtual QZMolBase* GetMolBase() const = 0;
  // The index is given and renumbered by the parent's store only.
  virtual void SetIdx(uint32_t index) = 0;
  virtual uint32_t GetIdx() const = 0;
  virtual bool IsDeleted() const = 0;
  virtual void MarkDeleted() = 0;
  // The signed torsion a-b-c-d in radians in this conformer's coordinates; QZNoTorsion of
  // chem/model/qzgeometryhelpers.h when an atom is null.
  virtual double GetTorsion(const QZAtomBase* a, const QZAtomBase* b, const QZAtomBase* c,
                            const QZAtomBase* d) const = 0;
  // The same for the record's atoms, also stored as its value.
  virtual double GetTorsion(QZTorsion& torsion) const = 0;
  // Turns the c side of the b-c bond so that the torsion becomes value; false, with the
  // coordinates unchanged, for a missing or ring bond and the other refusals of QZSetConfTorsion.
  virtual bool SetTorsion(const QZAtomBase* a, const QZAtomBase* b, const QZAtomBase* c,
                          const QZAtomBase* d, double value) = 0;
  virtual bool SetTorsion(const QZTorsion& torsion) = 0;
  // An empty active-conformer stack, one per precision, for the callers that want one.
  virtual const std::deque<QZConfBase*>& GetEmptyStack() const = 0;
  // Applies the transformation(s) to the coordinates, in single precision.
  virtual bool Transform(const QZTransBase& transform) = 0;
  virtual bool Transform(const QZTransformSequence& sequence) = 0;
  // Whether the conformer has a title of its own (else GetTitle shows the parent's).
  virtual bool HasOwnTitle() const = 0;
  // Hands out the coordinate array itself (three values per atom index, capacity atom slots) and
  // returns its QZCoordType; writes through the pointer change the conformer.
  virtual uint32_t GetCoordsPtr(void** coords) = 0;
  virtual uint32_t GetCoordsPtr(const void** coords) const = 0;
  // After the parent renumbered its atoms: position j of oldIndices holds the index that the
  // parent's j-th atom in iteration order had before.
  virtual bool RemapCoords(const uint32_t* oldIndices) = 0;

 protected:
  QZConfBase() = default;
  QZConfBase(const QZConfBase&) = default;
  QZConfBase& operator=(const QZConfBase&) = default;
};

}  // namespace QZChem

#endif
