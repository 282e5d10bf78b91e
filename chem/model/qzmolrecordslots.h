// QZMolRecordSlots<R,Base>: the molecule slots that one embedded molecule record R (a
// QZMolBaseImpl) answers, shared by the graph molecule and the query molecule, which add their
// own type identity and copies.
#ifndef QZ_CHEM_MODEL_QZMOLRECORDSLOTS_H
#define QZ_CHEM_MODEL_QZMOLRECORDSLOTS_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzmolbase.h"          // for QZChem::QZMolBase
#include "chem/model/qzmolbaseimplcore.h"  // for QZChem::QZMolBaseImplCore
#include "foundation/qzhalffloat.h"        // for QZPlatform::QZHalfFloat

namespace QZChem {

// How the slots reach the molecule record that R holds: R itself is the record, unless R holds it
// elsewhere (the database-backed molecule, whose record may be packed away) and says so by a
// specialisation. Edit is the way of the slots that change the molecule, View of all others.
template <class R>
struct QZMolRecordAccess {
  static QZMolBaseImplCore& Edit(R& record) { return record; }
  static const QZMolBaseImplCore& View(const R& record) { return record; }
};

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
    Edit().Clear();
    this->ClearData();
  }
  bool CopyFrom(const QZMolBase& source) override {
    return Edit().CopyFrom(source, true, true, nullptr, nullptr);
  }

  void ReserveAtoms(uint32_t count) override { Edit().ReserveAtoms(count); }
  uint32_t NumAtoms() const override { return View().NumAtoms(); }
  uint32_t NumBonds() const override { return View().NumBonds(); }
  uint32_t Count(uint32_t kind) const override { return View().Count(kind); }

  bool SetEnergy(double energy) override { return Edit().SetEnergy(static_cast<float>(energy)); }
  bool SetEnergy(float energy) override { return Edit().SetEnergy(energy); }
  bool SetTitle(const std::string& title) override {
    return Edit().SetTitle(title.data(), title.size());
  }
  bool SetTitle(const char* title) override {
    return Edit().SetTitle(title, title ? std::char_traits<char>::length(title) : 0);
  }
  bool SetCoords(const long double* coords) override { return Edit().SetCoords(coords); }
  bool SetCoords(const double* coords) override { return Edit().SetCoords(coords); }
  bool SetCoords(const float* coords) override { return Edit().SetCoords(coords); }
  bool SetCoords(const QZPlatform::QZHalfFloat* coords) override {
    return Edit().SetCoords(coords);
  }
  bool SetCoords(const QZAtomBase* atom, const long double* coords) override {
    return Edit().SetCoords(atom, coords);
  }
  bool SetCoords(const QZAtomBase* atom, const double* coords) override {
    return Edit().SetCoords(atom, coords);
  }
  bool SetCoords(const QZAtomBase* atom, const float* coords) override {
    return Edit().SetCoords(atom, coords);
  }
  bool SetCoords(const QZAtomBase* atom, const QZPlatform::QZHalfFloat* coords) override {
    return Edit().SetCoords(atom, coords);
  }
  bool ClearCoords() override { return Edit().ClearCoords(); }
  double GetEnergy() const override { return View().GetEnergy(); }
  uint32_t GetMaxAtomIdx() const override { return View().GetMaxAtomIdx(); }
  uint32_t GetMaxBondIdx() const override { return View().GetMaxBondIdx(); }
  const char* GetTitle() const override { return View().GetTitle(); }
  QZAtomBase* GetAtom(const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const override {
    return View().GetAtom(pred);
  }
  using Base::GetBond;
  QZBondBase* GetBond(const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const override {
    return View().GetBond(pred);
  }
  bool GetCoords(long double* coords) const override { return View().GetCoords(coords); }
  bool GetCoords(double* coords) const override { return View().GetCoords(coords); }
  bool GetCoords(float* coords) const override { return View().GetCoords(coords); }
  bool GetCoords(QZPlatform::QZHalfFloat* coords) const override {
    return View().GetCoords(coords);
  }
  bool GetCoords(const QZAtomBase* atom, long double* coords) const override {
    return View().GetCoords(atom, coords);
  }
  bool GetCoords(const QZAtomBase* atom, double* coords) const override {
    return View().GetCoords(atom, coords);
  }
  bool GetCoords(const QZAtomBase* atom, float* coords) const override {
    return View().GetCoords(atom, coords);
  }
  bool GetCoords(const QZAtomBase* atom, QZPlatform::QZHalfFloat* coords) const override {
    return View().GetCoords(atom, coords);
  }

  QZAtomBase* NewAtom(const QZAtomBase& source) override { return Edit().NewAtom(source); }
  QZAtomBase* NewAtom(uint32_t atomicNumber) override { return Edit().NewAtom(atomicNumber); }
  QZBondBase* NewBond(QZAtomBase* begin, QZAtomBase* end, uint32_t order) override {
    return Edit().NewBond(begin, end, order);
  }
  size_t NewBonds(const QZBondRequest* bonds, size_t count) override {
    return Edit().NewBonds(bonds, count);
  }
  bool DeleteAtom(QZAtomBase* atom) override { return Edit().DeleteAtom(atom); }
  bool DeleteBond(QZBondBase* bond) override { return Edit().DeleteBond(bond); }
  bool IsDeleted(const QZBondBase* bond) const override { return View().IsDeleted(bond); }
  bool IsDeleted(const QZAtomBase* atom) const override { return View().IsDeleted(atom); }
  bool Sweep() override { return Edit().Sweep(); }
  bool OrderAtoms(const std::vector<QZAtomBase*>& atoms) override {
    return Edit().OrderAtoms(atoms);
  }
  bool OrderBonds(const std::vector<QZBondBase*>& bonds) override {
    return Edit().OrderBonds(bonds);
  }

  QZSystem::QZIterBase<QZAtomBase>* GetAtoms(
      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const override {
    return View().GetAtoms(pred);
  }
  QZSystem::QZIterBase<QZAtomBase>* GetAtoms() const override { return View().GetAtoms(); }
  QZSystem::QZIterBase<QZBondBase>* GetBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const override {
    return View().GetBonds(pred);
  }
  QZSystem::QZIterBase<QZBondBase>* GetBonds() const override { return View().GetBonds(); }

  bool SetDimension(uint32_t dimension) override { return Edit().SetDimension(dimension); }
  uint32_t GetDimension() const override { return View().GetDimension(); }
  bool HasPerceived(uint32_t mask) const override { return View().HasPerceived(mask); }
  bool SetPerceived(uint32_t mask, bool value) override {
    return Edit().SetPerceived(mask, value);
  }
  void ClearPerceived() override { Edit().ClearPerceived(); }

 protected:
  QZMolRecordSlots() : record_(this) {}

 private:
  QZMolBaseImplCore& Edit() { return QZMolRecordAccess<R>::Edit(record_); }
  const QZMolBaseImplCore& View() const { return QZMolRecordAccess<R>::View(record_); }

  R record_;
};

}  // namespace QZChem

#endif
