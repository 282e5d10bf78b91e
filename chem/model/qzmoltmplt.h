// QZMolTmplt<R>: a molecule class made of QZMolBase and one embedded molecule record R (a
// QZMolBaseImpl) to which every implemented slot forwards.
#ifndef QZ_CHEM_MODEL_QZMOLTMPLT_H
#define QZ_CHEM_MODEL_QZMOLTMPLT_H

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzmolbase.h"    // for QZChem::QZMolBase
#include "foundation/qzhalffloat.h"  // for QZPlatform::QZHalfFloat
#include "foundation/qztypeid.h"     // for QZSystem::QZNameText, QZSystem::QZCloseTemplate

namespace QZChem {

// The reaction mark, packing and group slots keep the QZMolBase defaults.
template <class R>
class QZMolTmplt : public QZMolBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZCloseTemplate(
      QZSystem::QZNameText("class QZChem::QZMolTmplt<") + QZSystem::QZTypeName<R>::text);

  QZMolTmplt() : record_(this) {}
  // A copy of any molecule with its coordinates, groups and generic data.
  explicit QZMolTmplt(const QZMolBase& source) : record_(this) { CopyFrom(source); }
  QZMolTmplt(const QZMolTmplt& other) : QZMolTmplt(static_cast<const QZMolBase&>(other)) {}
  QZMolTmplt& operator=(const QZMolTmplt& other) {
    CopyFrom(other);
    return *this;
  }

  // The record for the code that needs what the interface does not offer (maps of a copy).
  R& Record() { return record_; }
  const R& Record() const { return record_; }

  void Clear() override {
    record_.Clear();
    ClearData();
  }
  uint64_t GetDataType() const override { return QZSystem::QZTypeId<QZMolTmplt>; }
  bool IsDataType(uint64_t id) const override {
    return id == QZSystem::QZTypeId<QZMolTmplt> || QZMolBase::IsDataType(id);
  }
  QZMolTmplt* CreateCopy() const override { return new QZMolTmplt(*this); }
  bool CopyFrom(const QZMolBase& source) override {
    return record_.CopyFrom(source, true, true, nullptr, nullptr);
  }

  uint32_t NumAtoms() const override { return record_.NumAtoms(); }
  uint32_t NumBonds() const override { return record_.NumBonds(); }
  uint32_t Count(uint32_t kind) const override { return record_.Count(kind); }

  bool SetEnergy(double energy) override { return record_.SetEnergy(static_cast<float>(energy)); }
  bool SetEnergy(float energy) override { return record_.SetEnergy(energy); }
  bool SetTitle(const std::string& title) override {
    return record_.SetTitle(title.data(), title.size());
  }
  bool SetTitle(const char* title) override {
    return record_.SetTitle(title, title ? std::char_traits<char>::length(title) : 0);
  }
  bool SetCoords(const long double* coords) override { return record_.SetCoords(coords); }
  bool SetCoords(const double* coords) override { return record_.SetCoords(coords); }
  bool SetCoords(const float* coords) override { return record_.SetCoords(coords); }
  bool SetCoords(const QZPlatform::QZHalfFloat* coords) override {
    return record_.SetCoords(coords);
  }
  bool SetCoords(const QZAtomBase* atom, const long double* coords) override {
    return record_.SetCoords(atom, coords);
  }
  bool SetCoords(const QZAtomBase* atom, const double* coords) override {
    return record_.SetCoords(atom, coords);
  }
  bool SetCoords(const QZAtomBase* atom, const float* coords) override {
    return record_.SetCoords(atom, coords);
  }
  bool SetCoords(const QZAtomBase* atom, const QZPlatform::QZHalfFloat* coords) override {
    return record_.SetCoords(atom, coords);
  }
  bool ClearCoords() override { return record_.ClearCoords(); }
  double GetEnergy() const override { return record_.GetEnergy(); }
  uint32_t GetMaxAtomIdx() const override { return record_.GetMaxAtomIdx(); }
  uint32_t GetMaxBondIdx() const override { return record_.GetMaxBondIdx(); }
  const char* GetTitle() const override { return record_.GetTitle(); }
  QZAtomBase* GetAtom(const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const override {
    return record_.GetAtom(pred);
  }
  using QZMolBase::GetBond;
  QZBondBase* GetBond(const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const override {
    return record_.GetBond(pred);
  }
  bool GetCoords(long double* coords) const override { return record_.GetCoords(coords); }
  bool GetCoords(double* coords) const override { return record_.GetCoords(coords); }
  bool GetCoords(float* coords) const override { return record_.GetCoords(coords); }
  bool GetCoords(QZPlatform::QZHalfFloat* coords) const override {
    return record_.GetCoords(coords);
  }
  bool GetCoords(const QZAtomBase* atom, long double* coords) const override {
    return record_.GetCoords(atom, coords);
  }
  bool GetCoords(const QZAtomBase* atom, double* coords) const override {
    return record_.GetCoords(atom, coords);
  }
  bool GetCoords(const QZAtomBase* atom, float* coords) const override {
    return record_.GetCoords(atom, coords);
  }
  bool GetCoords(const QZAtomBase* atom, QZPlatform::QZHalfFloat* coords) const override {
    return record_.GetCoords(atom, coords);
  }

  QZAtomBase* NewAtom(const QZAtomBase& source) override { return record_.NewAtom(source); }
  QZAtomBase* NewAtom(uint32_t atomicNumber) override { return record_.NewAtom(atomicNumber); }
  QZBondBase* NewBond(QZAtomBase* begin, QZAtomBase* end, uint32_t order) override {
    return record_.NewBond(begin, end, order);
  }
  bool DeleteAtom(QZAtomBase* atom) override { return record_.DeleteAtom(atom); }
  bool DeleteBond(QZBondBase* bond) override { return record_.DeleteBond(bond); }
  bool IsDeleted(const QZBondBase* bond) const override { return record_.IsDeleted(bond); }
  bool IsDeleted(const QZAtomBase* atom) const override { return record_.IsDeleted(atom); }
  bool Sweep() override { return record_.Sweep(); }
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

  bool SetDimension(uint32_t dimension) override { return record_.SetDimension(dimension); }
  uint32_t GetDimension() const override { return record_.GetDimension(); }
  bool HasPerceived(uint32_t mask) const override { return record_.HasPerceived(mask); }
  bool SetPerceived(uint32_t mask, bool value) override {
    return record_.SetPerceived(mask, value);
  }
  void ClearPerceived() override { record_.ClearPerceived(); }

 private:
  R record_;
};

}  // namespace QZChem

#endif
