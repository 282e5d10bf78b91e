// QZConfTmplt<T,3,QZConfCartImpl<T,3>>: the conformer class, one per coordinate precision T
// (float, double, long double, QZHalfFloat), over the record QZConfCartImpl<T,3>.
#ifndef QZ_CHEM_MODEL_QZCONFTMPLT_H
#define QZ_CHEM_MODEL_QZCONFTMPLT_H

#include <cstdint>  // for uint32_t, uint64_t
#include <deque>    // for std::deque
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"      // for QZChem::QZAtomBase
#include "chem/model/qzconfbase.h"      // for QZChem::QZConfBase
#include "chem/model/qzconfcartimpl.h"  // for QZChem::QZConfCartImpl
#include "chem/model/qzmcmolbase.h"     // for QZChem::QZMCMolBase
#include "foundation/qzhalffloat.h"     // for QZPlatform::QZHalfFloat
#include "foundation/qztypeid.h"        // for QZSystem::QZNameText, QZSystem::QZCloseTemplate

namespace QZChem {

// Whether a conformer copy keeps the source's deleted mark (a plain copy) or starts live (the
// copies that go on to be transformed or given torsions).
enum class QZConfCopyMark { KeepDeleted, Live };

// Made by the parent's NewConf forms (empty, then filled by SetCoords, CopyConformer or
// CopyMolecule) or by CreateConfCopy. The title of its own is a text datum under "QZConfTitle";
// its groups are kept in its generic data over the parent's atoms and bonds.
template <class T, unsigned Dimension, class Impl>
class QZConfTmplt final : public QZConfBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZCloseTemplate(
      QZSystem::QZNameText("class QZChem::QZConfTmplt<") + QZSystem::QZTypeName<T>::text +
      QZSystem::QZNameText(",3,") + QZSystem::QZTypeName<Impl>::text);

  // Zero coordinates for the parent's current atoms, energy 0, dimension 0, no data.
  explicit QZConfTmplt(QZMCMolBase* parent);
  QZConfTmplt(const QZConfTmplt&) = delete;
  QZConfTmplt& operator=(const QZConfTmplt&) = delete;
  ~QZConfTmplt() override;

  // The content of a new copy of source: generic data (groups rebuilt over this parent's atoms),
  // the deleted mark as mark says, energy, dimension and coordinates, by atom index when
  // source has this parent, else by the atom walk of CopyMolecule.
  void CopyConformer(const QZConfBase& source, QZConfCopyMark mark);
  // The content of a conformer made from any molecule: generic data and groups, energy,
  // dimension, title, and coordinates by the atom walk: source's atoms and the parent's, paired in
  // iteration order (warning when their numbers differ, and stopping at the shorter).
  void CopyMolecule(const QZMolBase& source);

  void Clear() override;
  uint64_t GetDataType() const override { return QZSystem::QZTypeId<QZConfTmplt>; }
  bool IsDataType(uint64_t id) const override {
    return id == QZSystem::QZTypeId<QZConfTmplt> || QZConfBase::IsDataType(id);
  }
  bool CopyFrom(const QZMolBase& source) override;
  bool CopyFrom(const QZConfBase& source) override;

  uint32_t NumAtoms() const override { return Parent().NumAtoms(); }
  uint32_t NumBonds() const override { return Parent().NumBonds(); }
  uint32_t Count(uint32_t kind) const override { return Parent().Count(kind); }
  explicit operator bool() const override { return static_cast<bool>(Parent()); }

  bool SetEnergy(double energy) override { return SetEnergy(static_cast<float>(energy)); }
  bool SetEnergy(float energy) override;
  bool SetTitle(const std::string& title) override;
  bool SetTitle(const char* title) override { return SetTitle(std::string(title ? title : "")); }
  bool SetCoords(const long double* coords) override { return SetAll(coords); }
  bool SetCoords(const double* coords) override { return SetAll(coords); }
  bool SetCoords(const float* coords) override { return SetAll(coords); }
  bool SetCoords(const QZPlatform::QZHalfFloat* coords) override { return SetAll(coords); }
  bool SetCoords(const QZAtomBase* atom, const long double* coords) override {
    return SetOne(atom, coords);
  }
  bool SetCoords(const QZAtomBase* atom, const double* coords) override {
    return SetOne(atom, coords);
  }
  bool SetCoords(const QZAtomBase* atom, const float* coords) override {
    return SetOne(atom, coords);
  }
  bool SetCoords(const QZAtomBase* atom, const QZPlatform::QZHalfFloat* coords) override {
    return SetOne(atom, coords);
  }
  bool ClearCoords() override;
  double GetEnergy() const override { return record_.Energy(); }
  uint32_t GetMaxAtomIdx() const override { return Parent().GetMaxAtomIdx(); }
  uint32_t GetMaxBondIdx() const override { return Parent().GetMaxBondIdx(); }
  const char* GetTitle() const override;
  QZAtomBase* GetAtom(const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const override {
    return Parent().GetAtom(pred);
  }
  QZBondBase* GetBond(const QZAtomBase* first, const QZAtomBase* second) const override {
    return Parent().GetBond(first, second);
  }
  QZBondBase* GetBond(const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const override {
    return Parent().GetBond(pred);
  }
  bool GetCoords(long double* coords) const override { return GetAll(coords); }
  bool GetCoords(double* coords) const override { return GetAll(coords); }
  bool GetCoords(float* coords) const override { return GetAll(coords); }
  bool GetCoords(QZPlatform::QZHalfFloat* coords) const override { return GetAll(coords); }
  bool GetCoords(const QZAtomBase* atom, long double* coords) const override {
    return GetOne(atom, coords);
  }
  bool GetCoords(const QZAtomBase* atom, double* coords) const override {
    return GetOne(atom, coords);
  }
  bool GetCoords(const QZAtomBase* atom, float* coords) const override {
    return GetOne(atom, coords);
  }
  bool GetCoords(const QZAtomBase* atom, QZPlatform::QZHalfFloat* coords) const override {
    return GetOne(atom, coords);
  }

  QZAtomBase* NewAtom(const QZAtomBase& source) override { return Parent().NewAtom(source); }
  QZAtomBase* NewAtom(uint32_t atomicNumber) override { return Parent().NewAtom(atomicNumber); }
  QZBondBase* NewBond(QZAtomBase* begin, QZAtomBase* end, uint32_t order) override {
    return Parent().NewBond(begin, end, order);
  }
  bool DeleteAtom(QZAtomBase* atom) override { return Parent().DeleteAtom(atom); }
  bool DeleteBond(QZBondBase* bond) override { return Parent().DeleteBond(bond); }
  bool IsDeleted(const QZBondBase* bond) const override { return Parent().IsDeleted(bond); }
  bool IsDeleted(const QZAtomBase* atom) const override { return Parent().IsDeleted(atom); }
  bool Sweep() override;
  bool OrderAtoms(const std::vector<QZAtomBase*>& atoms) override {
    return Parent().OrderAtoms(atoms);
  }
  bool OrderBonds(const std::vector<QZBondBase*>& bonds) override {
    return Parent().OrderBonds(bonds);
  }
  bool SetRxn(bool isReaction) override { return Parent().SetRxn(isReaction); }
  bool IsRxn() const override { return Parent().IsRxn(); }

  QZSystem::QZIterBase<QZAtomBase>* GetAtoms(
      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const override {
    return Parent().GetAtoms(pred);
  }
  QZSystem::QZIterBase<QZAtomBase>* GetAtoms() const override { return Parent().GetAtoms(); }
  QZSystem::QZIterBase<QZBondBase>* GetBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const override {
    return Parent().GetBonds(pred);
  }
  QZSystem::QZIterBase<QZBondBase>* GetBonds() const override { return Parent().GetBonds(); }

  bool SetDimension(uint32_t dimension) override;
  uint32_t GetDimension() const override { return record_.GetDimension(); }
  bool HasPerceived(uint32_t mask) const override { return Parent().HasPerceived(mask); }
  bool SetPerceived(uint32_t mask, bool value) override {
    return Parent().SetPerceived(mask, value);
  }
  void ClearPerceived() override { Parent().ClearPerceived(); }

  QZConfTmplt* CreateConfCopy() const override;
  bool AddAtomCoords(const QZAtomBase& source, QZAtomBase* newAtom) override;
  bool EnsureCapacity() override;
  void OnNewBond(QZBondBase*) override {}
  bool OnDeleteAtom(QZAtomBase*) override { return true; }
  bool OnDeleteBond(QZBondBase*) override { return true; }
  void SetParent(QZMCMolBase* parent) override { record_.SetParent(parent); }
  QZMCMolBase* GetMCMol() const override { return record_.Parent(); }
  QZMolBase* GetMolBase() const override { return record_.Parent(); }
  void SetIdx(uint32_t index) override { record_.SetIndex(index); }
  uint32_t GetIdx() const override { return record_.Index(); }
  bool IsDeleted() const override { return record_.Deleted(); }
  void MarkDeleted() override { record_.MarkDeleted(); }
  double GetTorsion(const QZAtomBase* a, const QZAtomBase* b, const QZAtomBase* c,
                    const QZAtomBase* d) const override;
  double GetTorsion(QZTorsion& torsion) const override;
  bool SetTorsion(const QZAtomBase* a, const QZAtomBase* b, const QZAtomBase* c,
                  const QZAtomBase* d, double value) override;
  bool SetTorsion(const QZTorsion& torsion) override;
  const std::deque<QZConfBase*>& GetEmptyStack() const override;
  bool Transform(const QZTransBase& transform) override;
  bool Transform(const QZTransformSequence& sequence) override;
  bool HasOwnTitle() const override;
  uint32_t GetCoordsPtr(void** coords) override;
  uint32_t GetCoordsPtr(const void** coords) const override;
  bool RemapCoords(const uint32_t* oldIndices) override;

  // The atom slots of the coordinate array.
  uint32_t Capacity() const { return record_.Capacity(); }

 private:
  QZMolBase& Parent() const { return *record_.Parent(); }
  bool OwnsAtom(const QZAtomBase* atom) const {
    return atom && atom->GetParent() == record_.Parent();
  }
  template <class U>
  bool SetAll(const U* coords) {
    if (!coords) return false;
    record_.SetAll(coords);
    return true;
  }
  template <class U>
  bool GetAll(U* coords) const {
    if (!coords) return false;
    record_.GetAll(coords);
    return true;
  }
  // Atoms of other molecules are refused: their indices say nothing about this array.
  template <class U>
  bool SetOne(const QZAtomBase* atom, const U* coords) {
    return coords && OwnsAtom(atom) && record_.SetAt(atom->GetIdx(), coords);
  }
  template <class U>
  bool GetOne(const QZAtomBase* atom, U* coords) const {
    return coords && OwnsAtom(atom) && record_.GetAt(atom->GetIdx(), coords);
  }
  void WalkAtomCoords(const QZMolBase& source);
  // Applies each transformation of apply's calls to a single-precision working copy.
  template <class Apply>
  bool TransformFloat(Apply apply);

  Impl record_;
};

using QZFloatConf = QZConfTmplt<float, 3, QZConfCartImpl<float, 3>>;
using QZDoubleConf = QZConfTmplt<double, 3, QZConfCartImpl<double, 3>>;
using QZLongDoubleConf = QZConfTmplt<long double, 3, QZConfCartImpl<long double, 3>>;
using QZHalfConf =
    QZConfTmplt<QZPlatform::QZHalfFloat, 3, QZConfCartImpl<QZPlatform::QZHalfFloat, 3>>;

extern template class QZConfTmplt<float, 3, QZConfCartImpl<float, 3>>;
extern template class QZConfTmplt<double, 3, QZConfCartImpl<double, 3>>;
extern template class QZConfTmplt<long double, 3, QZConfCartImpl<long double, 3>>;
extern template class QZConfTmplt<QZPlatform::QZHalfFloat, 3,
                                  QZConfCartImpl<QZPlatform::QZHalfFloat, 3>>;

}  // namespace QZChem

#endif
