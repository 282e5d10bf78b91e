// QZAtomRecordSlots<R,Base>: the atom slots that an embedded record R (QZAtomBaseImpl) answers,
// shared by the graph atom and the query atom, which add their own type identity and copy.
#ifndef QZ_CHEM_MODEL_QZATOMRECORDSLOTS_H
#define QZ_CHEM_MODEL_QZATOMRECORDSLOTS_H

#include <cstdint>      // for uint32_t
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase

namespace QZChem {

// Base is QZAtomBase or an interface derived from it. Objects live in their molecule's cells,
// built and destroyed in place by the molecule; only CreateCopy makes heap objects.
template <class R, class Base>
class QZAtomRecordSlots : public Base {
 public:
  QZAtomRecordSlots(const QZAtomRecordSlots&) = delete;
  QZAtomRecordSlots& operator=(const QZAtomRecordSlots&) = delete;

  void Clear() override { record_.Clear(*this); }
  bool CopyProperties(const QZAtomBase& source) override {
    return record_.CopyProperties(*this, source);
  }
  bool Sweep() override { return record_.Sweep(); }
  bool AddBond(QZBondBase* bond) override { return record_.AddBond(bond); }
  bool RemoveBond(QZBondBase* bond) override { return record_.RemoveBond(bond); }
  bool IsDeleted() const override { return record_.IsDeleted(*this); }

  bool SetHyb(uint32_t hybridization) override { return record_.SetHyb(hybridization); }
  bool SetAtomicNum(uint32_t atomicNumber) override { return record_.SetAtomicNum(atomicNumber); }
  bool SetIsotope(uint32_t massNumber) override { return record_.SetIsotope(massNumber); }
  bool SetFormalCharge(int charge) override { return record_.SetFormalCharge(charge); }
  bool SetPartialCharge(double charge) override {
    return record_.SetPartialCharge(*this, static_cast<float>(charge));
  }
  bool SetPartialCharge(float charge) override { return record_.SetPartialCharge(*this, charge); }
  bool SetIntType(int type) override { return record_.SetIntType(*this, type); }
  bool SetType(const char* type) override { return record_.SetType(*this, type); }
  bool SetType(const std::string& type) override { return record_.SetType(*this, type.c_str()); }
  bool SetName(const char* name) override { return record_.SetName(*this, name); }
  bool SetName(const std::string& name) override {
    return record_.SetName(*this, std::string_view(name));
  }
  bool SetImplicitHCount(uint32_t count) override { return record_.SetImplicitHCount(count); }
  bool SetIdx(uint32_t index) override { return record_.SetIdx(index); }
  bool SetMapIdx(uint32_t index) override { return record_.SetMapIdx(index); }
  bool SetSymmetryClass(uint32_t symmetryClass) override {
    return record_.SetSymmetryClass(symmetryClass);
  }
  bool SetAromatic(bool aromatic) override { return record_.SetAromatic(aromatic); }
  bool SetInRing(bool inRing) override { return record_.SetInRing(inRing); }

  int GetFormalCharge() const override { return record_.GetFormalCharge(); }
  double GetPartialCharge() const override { return record_.GetPartialCharge(*this); }
  uint32_t GetIdx() const override { return record_.GetIdx(); }
  uint32_t GetMapIdx() const override { return record_.GetMapIdx(); }
  uint32_t GetAtomicNum() const override { return record_.GetAtomicNum(); }
  uint32_t GetIsotope() const override { return record_.GetIsotope(); }
  uint32_t GetHyb() const override { return record_.GetHyb(); }
  uint32_t GetImplicitHCount() const override { return record_.GetImplicitHCount(); }
  uint32_t GetSymmetryClass() const override { return record_.GetSymmetryClass(); }
  int GetIntType() const override { return record_.GetIntType(*this); }
  const char* GetType() const override { return record_.GetType(*this); }
  QZMolBase* GetParent() const override { return record_.GetParent(); }
  const char* GetName() const override { return record_.GetName(*this); }

  uint32_t GetValence() const override { return record_.GetValence(); }
  uint32_t GetDegree() const override { return record_.GetDegree(); }
  uint32_t GetExplicitValence() const override { return record_.GetExplicitValence(); }
  uint32_t GetExplicitDegree() const override { return record_.GetExplicitDegree(); }
  uint32_t GetExplicitHCount() const override { return record_.GetExplicitHCount(*this); }
  bool IsHydrogen() const override { return record_.IsHydrogen(); }
  bool IsAromatic() const override { return record_.IsAromatic(); }
  bool IsInRing() const override { return record_.IsInRing(); }
  bool IsConnected(const QZAtomBase* other) const override {
    return record_.IsConnected(*this, other);
  }
  bool OrderBonds(const std::vector<QZBondBase*>& bonds) override {
    return record_.OrderBonds(bonds);
  }

  QZSystem::QZIterBase<QZAtomBase>* GetAtoms(
      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const override {
    return record_.GetAtoms(*this, pred);
  }
  QZSystem::QZIterBase<QZAtomBase>* GetAtoms() const override { return record_.GetAtoms(*this); }
  QZSystem::QZIterBase<QZBondBase>* GetBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const override {
    return record_.GetBonds(pred);
  }
  QZSystem::QZIterBase<QZBondBase>* GetBonds() const override { return record_.GetBonds(); }
  // R::LiveBondList, for the callers that know the atom's exact class (QZForEachLiveBond).
  const auto* LiveBondList() const { return record_.LiveBondList(); }

  // Only for a molecule record that hands its atoms to another molecule object as they are.
  void SetParent(QZMolBase* parent) { record_.SetParent(parent); }
  // Only for the molecule record that has just made the atom or the bond, and tells itself of
  // the change (R::SetAtomicNumOfNew, R::ListNewBond).
  void SetAtomicNumOfNew(uint32_t atomicNumber) { record_.SetAtomicNumOfNew(atomicNumber); }
  void ListNewBond(QZBondBase* bond) { record_.ListNewBond(bond); }

 protected:
  // A fresh atom of parent: every property 0.
  QZAtomRecordSlots(QZMolBase* parent, uint32_t index) : record_(parent, index) {}
  // An empty atom with bond room for a copy of source. Copying the properties reads the
  // object's type identity, so the most derived constructor does it (Slots::CopyProperties).
  QZAtomRecordSlots(QZMolBase* parent, uint32_t index, const QZAtomBase& source)
      : record_(parent, index, R::BondRoomFor(source)) {}

  R& Record() { return record_; }

 private:
  R record_;
};

}  // namespace QZChem

#endif
