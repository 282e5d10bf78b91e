// QZBondTmplt<R>: a bond class made of QZBondBase and one embedded record R (QZBondBaseImpl for
// the graph molecule) to which every implemented slot forwards.
#ifndef QZ_CHEM_MODEL_QZBONDTMPLT_H
#define QZ_CHEM_MODEL_QZBONDTMPLT_H

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string

#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase
#include "foundation/qztypeid.h"    // for QZSystem::QZNameText, QZSystem::QZCloseTemplate

namespace QZChem {

// Objects live in their molecule's cells, built and destroyed in place by the molecule; only
// CreateCopy makes heap objects, which the caller deletes.
template <class R>
class QZBondTmplt : public QZBondBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZCloseTemplate(
      QZSystem::QZNameText("class QZChem::QZBondTmplt<") + QZSystem::QZTypeName<R>::text);

  // The ends are stored as given; the molecule registers the bond with them.
  QZBondTmplt(QZMolBase* parent, QZAtomBase* begin, QZAtomBase* end, uint32_t index)
      : record_(this, parent, begin, end, index) {}
  QZBondTmplt(const QZBondTmplt&) = delete;
  QZBondTmplt& operator=(const QZBondTmplt&) = delete;

  void Clear() override { record_.Clear(); }
  uint64_t GetDataType() const override { return QZSystem::QZTypeId<QZBondTmplt>; }
  bool IsDataType(uint64_t id) const override {
    return id == QZSystem::QZTypeId<QZBondTmplt> || QZBondBase::IsDataType(id);
  }
  // Same parent, ends and fields, listed by neither end.
  QZBondTmplt* CreateCopy() const override {
    auto* copy = new QZBondTmplt(record_.GetParent(), nullptr, nullptr, record_.GetIdx());
    static_cast<QZSystem::QZBase&>(*copy) = *this;
    copy->record_.CopyFieldsFrom(record_);
    return copy;
  }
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

 private:
  R record_;
};

}  // namespace QZChem

#endif
