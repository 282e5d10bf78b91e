// The query atom: the interface QZQAtomBase (an atom that carries a match expression and names the
// atom it was made from) and its class QZQAtomTmplt<R> over the graph atom's record.
#ifndef QZ_CHEM_MODEL_QZQATOM_H
#define QZ_CHEM_MODEL_QZQATOM_H

#include <cstdint>  // for uint32_t, uint64_t
#include <memory>   // for std::unique_ptr

#include "chem/model/qzatombase.h"         // for QZChem::QZAtomBase
#include "chem/model/qzatomrecordslots.h"  // for QZChem::QZAtomRecordSlots
#include "chem/model/qzbondbase.h"         // for QZChem::QZBondBase
#include "chem/model/qzqbase.h"            // for QZChem::QZQBase
#include "chem/model/qzqueryslots.h"       // for QZChem::QZQuerySlots
#include "foundation/qzfunctors.h"         // for QZSystem::QZUnaryPredicate
#include "foundation/qziter.h"             // for QZSystem::QZIterBase
#include "foundation/qztypeid.h"           // for QZSystem::QZNameText, QZSystem::QZTypeId

namespace QZChem {

class QZQBondBase;

class QZQAtomBase : public QZAtomBase, public QZQBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZQAtomBase");

  bool IsDataType(uint64_t id) const override;
  // The atom this one was made from (not owned; valid only while its molecule lives), or null.
  virtual const QZAtomBase* GetSourceAtom() const = 0;
  // Neighbours and bonds as GetAtoms and GetBonds give them, seen as query atoms and bonds.
  virtual QZSystem::QZIterBase<QZQAtomBase>* GetQAtoms(
      const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const;
  virtual QZSystem::QZIterBase<QZQAtomBase>* GetQAtoms() const;
  virtual QZSystem::QZIterBase<QZQBondBase>* GetQBonds(
      const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const;
  virtual QZSystem::QZIterBase<QZQBondBase>* GetQBonds() const;

 protected:
  QZQAtomBase() = default;
};

// Takes ownership of an iterator over atoms that all are query atoms and presents them as such.
QZSystem::QZIterBase<QZQAtomBase>* QZAsQueryAtoms(QZSystem::QZIterBase<QZAtomBase>* atoms);

// Lives in a query molecule's cells.
template <class R>
class QZQAtomTmplt final
    : public QZQuerySlots<QZAtomRecordSlots<R, QZQAtomBase>, QZAtomBase> {
  using Slots = QZQuerySlots<QZAtomRecordSlots<R, QZQAtomBase>, QZAtomBase>;

 public:
  static constexpr auto QZTypeNameText = QZSystem::QZCloseTemplate(
      QZSystem::QZNameText("class QZChem::QZQAtomTmplt<") + QZSystem::QZTypeName<R>::text);

  // A fresh atom without expression or source atom.
  QZQAtomTmplt(QZMolBase* parent, uint32_t index) : Slots(parent, index) {}
  // An atom with source's generic data and properties, without bonds or expression, made from
  // source.
  QZQAtomTmplt(QZMolBase* parent, uint32_t index, const QZAtomBase& source)
      : Slots(parent, index, source) {
    Slots::CopyProperties(source);
  }

  uint64_t GetDataType() const override { return QZSystem::QZTypeId<QZQAtomTmplt>; }
  bool IsDataType(uint64_t id) const override {
    return id == QZSystem::QZTypeId<QZQAtomTmplt> || QZQAtomBase::IsDataType(id);
  }
  // Same parent and index, in no atom vector, with a copy of the expression, made from this atom.
  QZQAtomTmplt* CreateCopy() const override {
    std::unique_ptr<QZQAtomTmplt> copy(new QZQAtomTmplt(this->GetParent(), this->GetIdx(), *this));
    copy->TakeQueryPartsOf(*this);
    return copy.release();
  }
  const QZAtomBase* GetSourceAtom() const override { return this->Source(); }
};

}  // namespace QZChem

#endif
