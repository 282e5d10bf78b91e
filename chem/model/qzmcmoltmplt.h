// QZMCMolTmplt<T,3,R,S,C>: the multi-conformer molecule class of precision T: a graph record R
// (QZMolBaseImpl) shared by every conformer, a conformer store S (QZMCMolImpl<T,3>) and the
// conformer class C that it creates.
#ifndef QZ_CHEM_MODEL_QZMCMOLTMPLT_H
#define QZ_CHEM_MODEL_QZMCMOLTMPLT_H

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzconfbase.h"   // for QZChem::QZConfBase
#include "chem/model/qzconftmplt.h"  // for QZChem::QZConfCopyMark
#include "chem/model/qzmcmolbase.h"  // for QZChem::QZMCMolBase
#include "foundation/qzhalffloat.h"  // for QZPlatform::QZHalfFloat
#include "foundation/qztypeid.h"     // for QZSystem::QZNameText, QZSystem::QZCloseTemplate

namespace QZChem {

// The graph record's own coordinates and energy are not consulted: coordinates, energy, dimension
// and groups are those of the active conformer. Without an active conformer the energy and
// dimension operations warn "QZMol::<operation>() : no active conformer" and return false or 0;
// the coordinate and group operations return false, 0 or null silently.
template <class T, unsigned Dimension, class R, class S, class C>
class QZMCMolTmplt final : public QZMCMolBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZCloseTemplate(
      QZSystem::QZNameText("class QZChem::QZMCMolTmplt<") + QZSystem::QZTypeName<T>::text +
      QZSystem::QZNameText(",3,") + QZSystem::QZTypeName<R>::text + QZSystem::QZNameText(",") +
      QZSystem::QZTypeName<S>::text + QZSystem::QZNameText(",") + QZSystem::QZTypeName<C>::text);

  // An empty graph with one empty active conformer.
  QZMCMolTmplt();
  // A copy of every live conformer; the source's active one is active.
  QZMCMolTmplt(const QZMCMolTmplt& other);
  // One conformer from any molecule, as CopyFrom.
  explicit QZMCMolTmplt(const QZMolBase& source);
  QZMCMolTmplt& operator=(const QZMCMolTmplt& other);
  ~QZMCMolTmplt() override;

  R& Record() { return record_; }
  const R& Record() const { return record_; }

  void Clear() override;
  uint64_t GetDataType() const override { return QZSystem::QZTypeId<QZMCMolTmplt>; }
  bool IsDataType(uint64_t id) const override {
    return id == QZSystem::QZTypeId<QZMCMolTmplt> || QZMCMolBase::IsDataType(id);
  }
  // The graph, its generic data (SD data excepted: it goes to the conformer), title and perceived
  // flags, and one active conformer with source's coordinates, energy, dimension, title, groups
  // and generic data.
  bool CopyFrom(const QZMolBase& source) override;

  uint32_t NumAtoms() const override { return record_.NumAtoms(); }
  uint32_t NumBonds() const override { return record_.NumBonds(); }
  uint32_t Count(uint32_t kind) const override;
  explicit operator bool() const override { return NumAtoms() != 0 && NumConfs() != 0; }

  bool SetEnergy(double energy) override { return SetEnergy(static_cast<float>(energy)); }
  bool SetEnergy(float energy) override;
  bool SetTitle(const std::string& title) override {
    return record_.SetTitle(title.data(), title.size());
  }
  bool SetTitle(const char* title) override {
    return record_.SetTitle(title, title ? std::char_traits<char>::length(title) : 0);
  }
  bool SetCoords(const long double* coords) override {
    QZConfBase* active = GetActive();
    return active && active->SetCoords(coords);
  }
  bool SetCoords(const double* coords) override {
    QZConfBase* active = GetActive();
    return active && active->SetCoords(coords);
  }
  bool SetCoords(const float* coords) override {
    QZConfBase* active = GetActive();
    return active && active->SetCoords(coords);
  }
  bool SetCoords(const QZPlatform::QZHalfFloat* coords) override {
    QZConfBase* active = GetActive();
    return active && active->SetCoords(coords);
  }
  bool SetCoords(const QZAtomBase* atom, const long double* coords) override {
    QZConfBase* active = GetActive();
    return active && active->SetCoords(atom, coords);
  }
  bool SetCoords(const QZAtomBase* atom, const double* coords) override {
    QZConfBase* active = GetActive();
    return active && active->SetCoords(atom, coords);
  }
  bool SetCoords(const QZAtomBase* atom, const float* coords) override {
    QZConfBase* active = GetActive();
    return active && active->SetCoords(atom, coords);
  }
  bool SetCoords(const QZAtomBase* atom, const QZPlatform::QZHalfFloat* coords) override {
    QZConfBase* active = GetActive();
    return active && active->SetCoords(atom, coords);
  }
  bool ClearCoords() override;
  double GetEnergy() const override;
  uint32_t GetMaxAtomIdx() const override { return record_.GetMaxAtomIdx(); }
  uint32_t GetMaxBondIdx() const override { return record_.GetMaxBondIdx(); }
  const char* GetTitle() const override;
  QZAtomBase* GetAtom(const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const override {
    return record_.GetAtom(pred);
  }
  using QZMolBase::GetBond;
  QZBondBase* GetBond(const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const override {
    return record_.GetBond(pred);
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
  bool IsDeleted(const QZBondBase* bond) const override { return record_.IsDeleted(bond); }
  bool IsDeleted(const QZAtomBase* atom) const override { return record_.IsDeleted(atom); }
  bool Sweep() override;
  bool OrderAtoms(const std::vector<QZAtomBase*>& atoms) override {
    return record_.OrderAtoms(atoms);
  }
  bool OrderBonds(const std::vector<QZBondBase*>& bonds) override {
    return record_.OrderBonds(bonds);
  }

  QZSystem::QZIterBase<QZAtomBase>* GetAtoms(
      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const override {
    return record_.GetAtoms(pred);
  }
  QZSystem::QZIterBase<QZAtomBase>* GetAtoms() const override { return record_.GetAtoms(); }
  QZSystem::QZIterBase<QZBondBase>* GetBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const override {
    return record_.GetBonds(pred);
  }
  QZSystem::QZIterBase<QZBondBase>* GetBonds() const override { return record_.GetBonds(); }

  bool SetDimension(uint32_t dimension) override;
  uint32_t GetDimension() const override;
  bool HasPerceived(uint32_t mask) const override { return record_.HasPerceived(mask); }
  bool SetPerceived(uint32_t mask, bool value) override {
    return record_.SetPerceived(mask, value);
  }
  void ClearPerceived() override { record_.ClearPerceived(); }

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

  QZMCMolTmplt* CreateMCMolCopy() const override { return new QZMCMolTmplt(*this); }
  bool AssignFromMolBase(const QZMolBase& source) override { return CopyFrom(source); }
  bool CopyFrom(const QZMCMolBase& source, QZAtomBase** atomMap, QZBondBase** bondMap) override;
  bool SetActive(QZConfBase* conf) override { return store_.SetActive(conf); }
  QZConfBase* GetActive() const override { return store_.GetActive(); }
  bool PushActive(QZConfBase* conf) override { return store_.PushActive(conf); }
  QZConfBase* PopActive() override { return store_.PopActive(); }
  uint32_t GetMaxConfIdx() const override { return store_.NextIndex(); }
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
  QZConfBase* NewConf() override { return store_.Enter(new C(this)); }
  uint32_t NumConfs() const override { return store_.NumLive(); }
  bool UpdateConfDeleted(QZConfBase* old, QZConfBase* replacement) override {
    return store_.Replace(old, replacement);
  }
  QZConfBase* GetConf(const QZSystem::QZUnaryPredicate<QZConfBase>& pred) const override;
  void ClearConfs() override { store_.Clear(); }
  bool DeleteConf(QZConfBase* conf) override { return store_.Delete(conf); }
  bool IsDeletedConf(const QZConfBase* conf) const override { return conf && conf->IsDeleted(); }
  bool SweepConfs() override {
    store_.Sweep();
    return true;
  }
  bool OrderConfs(const std::vector<QZConfBase*>& confs) override { return store_.Order(confs); }
  QZSystem::QZIterBase<QZConfBase>* GetConfs(
      const QZSystem::QZUnaryPredicate<QZConfBase>& pred) const override {
    return store_.GetConfs(pred);
  }
  QZSystem::QZIterBase<QZConfBase>* GetConfs() const override { return store_.GetConfs(); }
  void ClearGraph() override;
  void ResetConfs() override;
  const char* GetMolTitle() const override { return record_.GetTitle(); }

 private:
  template <class U>
  QZConfBase* NewConfFromArray(const U* coords);
  // A copy of source into a new conformer, not yet entered.
  C* CopiedConf(const QZConfBase& source, QZConfCopyMark mark);
  // Whether source is this molecule or one of its conformers (so that clearing would destroy it).
  bool IsOwnContent(const QZMolBase& source) const;
  bool CopyGraphAndConfs(const QZMCMolBase& source, QZAtomBase** atomMap, QZBondBase** bondMap);
  bool CopyGraphAndOneConf(const QZMolBase& source);
  S store_;
  R record_;
};

}  // namespace QZChem

#endif
