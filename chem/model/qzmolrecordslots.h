// QZMolRecordSlots<R,Base>: the molecule slots that one embedded molecule record R (a
// QZMolBaseImpl) answers, shared by the graph molecule and the query molecule, which add their
// own type identity and copies.
#ifndef QZ_CHEM_MODEL_QZMOLRECORDSLOTS_H
#define QZ_CHEM_MODEL_QZMOLRECORDSLOTS_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzmolbase.h"    // for QZChem::QZMolBase
#include "foundation/qzhalffloat.h"  // for QZPlatform::QZHalfFloat

namespace QZChem {

// Base is QZMolBase or an interface derived from it. The reaction mark, packing and group slots
// keep the QZMolBase defaults.
template <class R, class Base>
class QZMolRecordSlots : public Base {
 public:
  QZMolRecordSlots(const QZMolRecordSlots&) = delete;
  QZMolRecordSlots& operator=(const QZMolRecordSlots&) = delete;

  // The record for the code that needs what the interface does not offer (maps of a copy).
  R& Record() { return record_; }
  const R& Record() const { return record_; }

  void Clear() override {
    record_.Clear();
    this->ClearData();
  }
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
  using Base::GetBond;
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

 protected:
  QZMolRecordSlots() : record_(this) {}

 private:
  R record_;
};

}  // namespace QZChem

#endif
