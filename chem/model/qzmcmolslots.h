// QZMCMolSlots<T,3,R,S,C,State>: the slots of the multi-conformer molecule of precision T, shared
// by the classes that build on it: a graph record R (QZMolBaseImpl) shared by every conformer, a
// conformer store S (QZMCMolImpl<T,3>) and the conformer class C that it creates, all reached
// through State, which either holds R and S itself or may pack them away.
#ifndef QZ_CHEM_MODEL_QZMCMOLSLOTS_H
#define QZ_CHEM_MODEL_QZMCMOLSLOTS_H

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzconfbase.h"   // for QZChem::QZConfBase
#include "chem/model/qzconftmplt.h"  // for QZChem::QZConfCopyMark
#include "chem/model/qzmcmolbase.h"  // for QZChem::QZMCMolBase
#include "foundation/qzhalffloat.h"  // for QZPlatform::QZHalfFloat

namespace QZChem {

struct QZMCMolNoContent {};

// State gives the parts: EditGraph, ViewGraph, EditStore and ViewStore, each built with the
// molecule as owner; its destructor destroys the conformers before the graph (their groups point
// at the graph's atoms).
//
// The graph record's own coordinates and energy are not consulted: coordinates, energy, dimension
// and groups are those of the active conformer. Without an active conformer the energy and
// dimension operations warn "QZMol::<operation>() : no active conformer" and return false or 0;
// the coordinate and group operations return false, 0 or null silently.
template <class T, unsigned Dimension, class R, class S, class C, class State>
class QZMCMolSlots : public QZMCMolBase {
 public:
  QZMCMolSlots& operator=(const QZMCMolSlots&) = delete;

  void Clear() override;
  // The graph, its generic data (SD data excepted: it goes to the conformer), title and perceived
  // flags, and one active conformer with source's coordinates, energy, dimension, title, groups
  // and generic data.
  bool CopyFrom(const QZMolBase& source) override;

  uint32_t NumAtoms() const override { return Graph().NumAtoms(); }
  uint32_t NumBonds() const override { return Graph().NumBonds(); }
  uint32_t Count(uint32_t kind) const override;
  explicit operator bool() const override { return NumAtoms() != 0 && NumConfs() != 0; }

  bool SetEnergy(double energy) override { return SetEnergy(static_cast<float>(energy)); }
  bool SetEnergy(float energy) override;
  bool SetTitle(const std::string& title) override {
    return EditGraph().SetTitle(title.data(), title.size());
  }
  bool SetTitle(const char* title) override {
    return EditGraph().SetTitle(title, title ? std::char_traits<char>::length(title) : 0);
  }
  bool SetCoords(const long double* coords) override {
    QZConfBase* active = EditActive();
    return active && active->SetCoords(coords);
  }
  bool SetCoords(const double* coords) override {
    QZConfBase* active = EditActive();
    return active && active->SetCoords(coords);
  }
  bool SetCoords(const float* coords) override {
    QZConfBase* active = EditActive();
    return active && active->SetCoords(coords);
  }
  bool SetCoords(const QZPlatform::QZHalfFloat* coords) override {
    QZConfBase* active = EditActive();
    return active && active->SetCoords(coords);
  }
  bool SetCoords(const QZAtomBase* atom, const long double* coords) override {
    QZConfBase* active = EditActive();
    return active && active->SetCoords(atom, coords);
  }
  bool SetCoords(const QZAtomBase* atom, const double* coords) override {
    QZConfBase* active = EditActive();
    return active && active->SetCoords(atom, coords);
  }
  bool SetCoords(const QZAtomBase* atom, const float* coords) override {
    QZConfBase* active = EditActive();
    return active && active->SetCoords(atom, coords);
  }
  bool SetCoords(const QZAtomBase* atom, const QZPlatform::QZHalfFloat* coords) override {
    QZConfBase* active = EditActive();
    return active && active->SetCoords(atom, coords);
  }
  bool ClearCoords() override;
  double GetEnergy() const override;
  uint32_t GetMaxAtomIdx() const override { return Graph().GetMaxAtomIdx(); }
  uint32_t GetMaxBondIdx() const override { return Graph().GetMaxBondIdx(); }
  const char* GetTitle() const override;
  QZAtomBase* GetAtom(const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const override {
    return Graph().GetAtom(pred);
  }
  using QZMolBase::GetBond;
  QZBondBase* GetBond(const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const override {
    return Graph().GetBond(pred);
  }
  bool GetCoords(long double* coords) const override {
    const QZConfBase* active = GetActive();
    return active && active->GetCoords(coords);
  }
  bool GetCoords(double* coords) const override {
    const QZConfBase* active = GetActive();
    return active && active->GetCoords(coords);
  }
  bool GetCoords(float* coords) const override {
    const QZConfBase* active = GetActive();
    return active && active->GetCoords(coords);
  }
  bool GetCoords(QZPlatform::QZHalfFloat* coords) const override {
    const QZConfBase* active = GetActive();
    return active && active->GetCoords(coords);
  }
  bool GetCoords(const QZAtomBase* atom, long double* coords) const override {
    const QZConfBase* active = GetActive();
    return active && active->GetCoords(atom, coords);
  }
  bool GetCoords(const QZAtomBase* atom, double* coords) const override {
    const QZConfBase* active = GetActive();
    return active && active->GetCoords(atom, coords);
  }
  bool GetCoords(const QZAtomBase* atom, float* coords) const override {
    const QZConfBase* active = GetActive();
    return active && active->GetCoords(atom, coords);
  }
  bool GetCoords(const QZAtomBase* atom, QZPlatform::QZHalfFloat* coords) const override {
    const QZConfBase* active = GetActive();
    return active && active->GetCoords(atom, coords);
  }

  QZAtomBase* NewAtom(const QZAtomBase& source) override;
  QZAtomBase* NewAtom(uint32_t atomicNumber) override;
  QZBondBase* NewBond(QZAtomBase* begin, QZAtomBase* end, uint32_t order) override;
  bool DeleteAtom(QZAtomBase* atom) override;
  bool DeleteBond(QZBondBase* bond) override;
  bool IsDeleted(const QZBondBase* bond) const override { return Graph().IsDeleted(bond); }
  bool IsDeleted(const QZAtomBase* atom) const override { return Graph().IsDeleted(atom); }
  bool Sweep() override;
  bool OrderAtoms(const std::vector<QZAtomBase*>& atoms) override {
    return EditGraph().OrderAtoms(atoms);
  }
  bool OrderBonds(const std::vector<QZBondBase*>& bonds) override {
    return EditGraph().OrderBonds(bonds);
  }

  QZSystem::QZIterBase<QZAtomBase>* GetAtoms(
      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const override {
    return Graph().GetAtoms(pred);
  }
  QZSystem::QZIterBase<QZAtomBase>* GetAtoms() const override { return Graph().GetAtoms(); }
  QZSystem::QZIterBase<QZBondBase>* GetBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const override {
    return Graph().GetBonds(pred);
  }
  QZSystem::QZIterBase<QZBondBase>* GetBonds() const override { return Graph().GetBonds(); }

  bool SetDimension(uint32_t dimension) override;
  uint32_t GetDimension() const override;
  bool HasPerceived(uint32_t mask) const override { return Graph().HasPerceived(mask); }
  bool SetPerceived(uint32_t mask, bool value) override {
    return EditGraph().SetPerceived(mask, value);
  }
  void ClearPerceived() override { EditGraph().ClearPerceived(); }

  uint32_t NumGroups() const override;
  QZGroupBase* NewGroup(uint32_t type, const QZAtomBondSet& members) override;
  QZGroupBase* NewGroup(uint32_t type, const std::vector<QZAtomBase*>& atoms,
                        const std::vector<QZBondBase*>& bonds) override;
  QZGroupBase* NewGroup(uint32_t type, const std::vector<QZBondBase*>& bonds) override;
  QZGroupBase* NewGroup(uint32_t type, const std::vector<QZAtomBase*>& atoms) override;
  bool DeleteGroup(QZGroupBase* group) override;
  QZGroupBase* GetGroup(const QZSystem::QZUnaryPredicate<QZGroupBase>& pred) const override;
  QZSystem::QZIterBase<QZGroupBase>* GetGroups(
      const QZSystem::QZUnaryPredicate<QZGroupBase>& pred) const override;
  QZSystem::QZIterBase<QZGroupBase>* GetGroups() const override;

  bool AssignFromMolBase(const QZMolBase& source) override { return CopyFrom(source); }
  bool CopyFrom(const QZMCMolBase& source, QZAtomBase** atomMap, QZBondBase** bondMap) override;
  bool SetActive(QZConfBase* conf) override { return EditStore().SetActive(conf); }
  QZConfBase* GetActive() const override { return Store().GetActive(); }
  bool PushActive(QZConfBase* conf) override { return EditStore().PushActive(conf); }
  QZConfBase* PopActive() override { return EditStore().PopActive(); }
  uint32_t GetMaxConfIdx() const override { return Store().NextIndex(); }
  QZConfBase* NewConf(const QZConfBase& source, const QZTransformSequence& sequence) override;
  QZConfBase* NewConf(const QZConfBase& source, const std::vector<QZTorsion>& torsions) override;
  QZConfBase* NewConf(const QZConfBase* source) override;
  QZConfBase* NewConf(const QZMolBase* source) override;
  QZConfBase* NewConf(const long double* coords) override { return NewConfFromArray(coords); }
  QZConfBase* NewConf(const double* coords) override { return NewConfFromArray(coords); }
  QZConfBase* NewConf(const float* coords) override { return NewConfFromArray(coords); }
  QZConfBase* NewConf(const QZPlatform::QZHalfFloat* coords) override {
    return NewConfFromArray(coords);
  }
  QZConfBase* NewConf() override { return EditStore().Enter(new C(this)); }
  uint32_t NumConfs() const override { return Store().NumLive(); }
  bool UpdateConfDeleted(QZConfBase* old, QZConfBase* replacement) override {
    return EditStore().Replace(old, replacement);
  }
  QZConfBase* GetConf(const QZSystem::QZUnaryPredicate<QZConfBase>& pred) const override;
  void ClearConfs() override { EditStore().Clear(); }
  bool DeleteConf(QZConfBase* conf) override { return EditStore().Delete(conf); }
  bool IsDeletedConf(const QZConfBase* conf) const override { return conf && conf->IsDeleted(); }
  bool SweepConfs() override {
    EditStore().Sweep();
    return true;
  }
  bool OrderConfs(const std::vector<QZConfBase*>& confs) override {
    return EditStore().Order(confs);
  }
  QZSystem::QZIterBase<QZConfBase>* GetConfs(
      const QZSystem::QZUnaryPredicate<QZConfBase>& pred) const override {
    return Store().GetConfs(pred);
  }
  QZSystem::QZIterBase<QZConfBase>* GetConfs() const override { return Store().GetConfs(); }
  void ClearGraph() override;
  void ResetConfs() override;
  const char* GetMolTitle() const override { return Graph().GetTitle(); }

 protected:
  // An empty graph with one empty active conformer.
  QZMCMolSlots();
  // A copy of every live conformer; the source's active one is active.
  explicit QZMCMolSlots(const QZMCMolBase& other);
  // One conformer from any molecule, as CopyFrom.
  explicit QZMCMolSlots(const QZMolBase& source);
  // Nothing at all, not even a conformer: for a copy that fills itself.
  explicit QZMCMolSlots(QZMCMolNoContent);

  bool CopyGraphAndConfs(const QZMCMolBase& source, QZAtomBase** atomMap, QZBondBase** bondMap);

  State& Parts() { return state_; }
  const State& Parts() const { return state_; }
  // The parts for reading, and for changing (which the state may record).
  const R& Graph() const { return state_.ViewGraph(); }
  R& EditGraph() { return state_.EditGraph(); }
  const S& Store() const { return state_.ViewStore(); }
  S& EditStore() { return state_.EditStore(); }
  // The active conformer about to be changed.
  QZConfBase* EditActive() { return EditStore().GetActive(); }

 private:
  template <class U>
  QZConfBase* NewConfFromArray(const U* coords);
  // A copy of source into a new conformer, not yet entered.
  C* CopiedConf(const QZConfBase& source, QZConfCopyMark mark);
  // Whether source is this molecule or one of its conformers (so that clearing would destroy it).
  bool IsOwnContent(const QZMolBase& source) const;
  bool CopyGraphAndOneConf(const QZMolBase& source);

  State state_;
};

}  // namespace QZChem

#endif
