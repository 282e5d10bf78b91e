// QZBondRecordSlots<R,Base>: the bond slots that an embedded record R (QZBondBaseImpl) answers,
// shared by the graph bond and the query bond, which add their own type identity and copy.
#ifndef QZ_CHEM_MODEL_QZBONDRECORDSLOTS_H
#define QZ_CHEM_MODEL_QZBONDRECORDSLOTS_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase
#include "foundation/qzbase.h"      // for QZSystem::QZBase

namespace QZChem {

// Base is QZBondBase or an interface derived from it. Objects live in their molecule's cells,
// built and destroyed in place by the molecule; only CreateCopy makes heap objects.
template <class R, class Base>
class QZBondRecordSlots : public Base {
 public:
  QZBondRecordSlots(const QZBondRecordSlots&) = delete;
  QZBondRecordSlots& operator=(const QZBondRecordSlots&) = delete;

  void Clear() override { record_.Clear(); }
  bool CopyProperties(const QZBondBase& source) override { return record_.CopyProperties(source); }
  bool Sweep() override { return true; }
  bool SetInRing(bool inRing) override { return record_.SetInRing(inRing); }
  bool SetAromatic(bool aromatic) override { return record_.SetAromatic(aromatic); }
  bool SetBgn(QZAtomBase* atom) override { return record_.SetBgn(atom); }
  bool SetEnd(QZAtomBase* atom) override { return record_.SetEnd(atom); }
  bool SetOrder(uint32_t order) override { return record_.SetOrder(order); }
  bool SetIntType(uint32_t type) override { return record_.SetIntType(type); }
  bool SetType(const std::string& type) override { return record_.SetType(type.c_str()); }
  bool SetType(const char* type) override { return record_.SetType(type); }
  bool SetIdx(uint32_t index) override { return record_.SetIdx(index); }
  uint32_t GetIdx() const override { return record_.GetIdx(); }
  QZAtomBase* GetBgn() const override { return record_.GetBgn(); }
  QZAtomBase* GetEnd() const override { return record_.GetEnd(); }
  uint32_t GetOrder() const override { return record_.GetOrder(); }
  uint32_t GetIntType() const override { return record_.GetIntType(); }
  const char* GetType() const override { return record_.GetType(); }
  QZMolBase* GetParent() const override { return record_.GetParent(); }
  QZAtomBase* GetNbr(const QZAtomBase* atom) const override { return record_.GetNbr(atom); }
  bool IsDeleted() const override { return record_.IsDeleted(); }
  bool IsInRing() const override { return record_.IsInRing(); }
  bool IsAromatic() const override { return record_.IsAromatic(); }
  bool SwapEnds() override { return record_.SwapEnds(); }

  // Only for a molecule record that hands its bonds to another molecule object as they are.
  void SetParent(QZMolBase* parent) { record_.SetParent(parent); }
  // Only for a molecule record filling in a fresh bond of its own (R::StoreEnd).
  void StoreEnd(bool atBegin, QZAtomBase* atom) { record_.StoreEnd(atBegin, atom); }
  // Only for the molecule record that has just made the bond (R::SetOrderOfNew).
  void SetOrderOfNew(uint32_t order) { record_.SetOrderOfNew(order); }

 protected:
  // The ends are stored as given; the molecule registers the bond with them.
  QZBondRecordSlots(QZMolBase* parent, QZAtomBase* begin, QZAtomBase* end, uint32_t index)
      : record_(this, parent, begin, end, index) {}

  // What a free-standing copy takes over: generic data, ends, index, order, type and flags.
  void CopyInto(QZBondRecordSlots& copy) const {
    static_cast<QZSystem::QZBase&>(copy) = *this;
    copy.record_.CopyFieldsFrom(record_);
  }

 private:
  R record_;
};

}  // namespace QZChem

#endif
