// QZMCMolBase: the multi-conformer molecule, one atom graph with any number of coordinate sets.
// Graph operations act on the shared graph; coordinates, energy, dimension and groups on the active
// conformer.
#ifndef QZ_CHEM_MODEL_QZMCMOLBASE_H
#define QZ_CHEM_MODEL_QZMCMOLBASE_H

#include <cstdint>  // for uint32_t, uint64_t
#include <vector>   // for std::vector

#include "chem/model/qzmolbase.h"   // for QZChem::QZMolBase
#include "chem/model/qztorsion.h"   // for QZChem::QZTorsion
#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate
#include "foundation/qziter.h"      // for QZSystem::QZIterBase
#include "foundation/qztypeid.h"    // for QZSystem::QZNameText

namespace QZChem {

class QZConfBase;
class QZTransformSequence;

// The molecule owns its conformers. The active conformer is the front of a stack (SetActive
// replaces it, PushActive nests, PopActive returns to the one before); with an empty stack the
// first live conformer in store order is active. A deleted conformer stays in the store, hidden,
// until SweepConfs or ClearConfs destroys it; indices increase in creation order and are
// renumbered from 0 by SweepConfs. The conformer operations take only this molecule's conformers
// and refuse others (null, of another molecule, or, where it matters, deleted).
class QZMCMolBase : public QZMolBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZMCMolBase");

  ~QZMCMolBase() override;

  bool IsDataType(uint64_t id) const override;
  // A graph molecule with the active conformer's coordinates and groups.
  QZMolBase* CreateCopy() const override;
  QZMCMolBase* CreateBaseCopy() const { return CreateMCMolCopy(); }
  explicit operator bool() const override;
  using QZMolBase::CopyFrom;

  // A molecule of the same class with copies of the graph and of every live conformer.
  virtual QZMCMolBase* CreateMCMolCopy() const = 0;
  // The same as CopyFrom(const QZMolBase&): one conformer from source.
  virtual bool AssignFromMolBase(const QZMolBase& source) = 0;
  // Replaces graph and conformers by copies of source's. atomMap (bondMap), when given, has
  // source.GetMaxAtomIdx() (GetMaxBondIdx()) entries and receives the new atom (bond) per source
  // index, null where the source has none.
  virtual bool CopyFrom(const QZMCMolBase& source, QZAtomBase** atomMap, QZBondBase** bondMap) = 0;
  virtual bool SetActive(QZConfBase* conf) = 0;
  // Null only when no live conformer exists.
  virtual QZConfBase* GetActive() const = 0;
  virtual bool PushActive(QZConfBase* conf) = 0;
  // The conformer active after the pop.
  virtual QZConfBase* PopActive() = 0;
  // The index that the next conformer receives.
  virtual uint32_t GetMaxConfIdx() const = 0;

  // Every NewConf form enters the new conformer into the store and returns it; the forms that take
  // a pointer give null, making nothing, for null.
  // A copy of source, then transformed (in single precision) or with the torsions set in order.
  virtual QZConfBase* NewConf(const QZConfBase& source, const QZTransformSequence& sequence) = 0;
  virtual QZConfBase* NewConf(const QZConfBase& source, const std::vector<QZTorsion>& torsions) = 0;
  virtual QZConfBase* NewConf(const QZConfBase* source) = 0;
  // From any molecule whose atoms match this one's in iteration order: its coordinates, energy,
  // dimension, title, generic data and groups.
  virtual QZConfBase* NewConf(const QZMolBase* source) = 0;
  // From 3 * GetMaxAtomIdx() values; dimension 3.
  virtual QZConfBase* NewConf(const long double* coords) = 0;
  virtual QZConfBase* NewConf(const double* coords) = 0;
  virtual QZConfBase* NewConf(const float* coords) = 0;
  virtual QZConfBase* NewConf(const QZPlatform::QZHalfFloat* coords) = 0;
  // Zero coordinates, energy and dimension.
  virtual QZConfBase* NewConf() = 0;
  // Live conformers.
  virtual uint32_t NumConfs() const = 0;
  // Puts replacement, a conformer of this molecule that is not yet in the store, in old's place
  // (index, store position, stack entries) and destroys old; false, changing nothing, otherwise.
  virtual bool UpdateConfDeleted(QZConfBase* old, QZConfBase* replacement) = 0;
  virtual QZConfBase* GetConf(const QZSystem::QZUnaryPredicate<QZConfBase>& pred) const = 0;
  // Destroys every conformer; the next one made gets index 0.
  virtual void ClearConfs() = 0;
  // Marks the conformer deleted and takes it off the active stack; false for one not in the store.
  virtual bool DeleteConf(QZConfBase* conf) = 0;
  virtual bool IsDeletedConf(const QZConfBase* conf) const = 0;
  // Destroys the deleted conformers and renumbers the others from 0 in store order.
  virtual bool SweepConfs() = 0;
  // The store order becomes the listed conformers, then the unlisted in their old order. False,
  // changing nothing, unless the list names distinct conformers of the store.
  virtual bool OrderConfs(const std::vector<QZConfBase*>& confs) = 0;
  // Live conformers in store order; the caller destroys the iterator.
  virtual QZSystem::QZIterBase<QZConfBase>* GetConfs(
      const QZSystem::QZUnaryPredicate<QZConfBase>& pred) const = 0;
  virtual QZSystem::QZIterBase<QZConfBase>* GetConfs() const = 0;
  // Atoms, bonds, title, perceived flags and the molecule's generic data go, and with the atoms
  // every conformer's groups; the conformers stay.
  virtual void ClearGraph() = 0;
  // One empty active conformer instead of all.
  virtual void ResetConfs() = 0;
  // The molecule's own title, without the active conformer's.
  virtual const char* GetMolTitle() const = 0;

 protected:
  QZMCMolBase() = default;
  QZMCMolBase(const QZMCMolBase&) = default;
  QZMCMolBase& operator=(const QZMCMolBase&) = default;
};

}  // namespace QZChem

#endif
