// QZQMolTmplt<R>: the query molecule class, the graph molecule's record R instantiated with query
// atoms and bonds in its cells, and short names for the query molecule and its parts.
#ifndef QZ_CHEM_MODEL_QZQMOL_H
#define QZ_CHEM_MODEL_QZQMOL_H

#include <cstdint>  // for uint64_t
#include <memory>   // for std::unique_ptr

#include "chem/model/qzatombaseimpl.h"    // for QZChem::QZAtomBaseImpl
#include "chem/model/qzbondbaseimpl.h"    // for QZChem::QZBondBaseImpl
#include "chem/model/qzmolbaseimpl.h"     // for QZChem::QZMolBaseImpl
#include "chem/model/qzmolrecordslots.h"  // for QZChem::QZMolRecordSlots
#include "chem/model/qzqatom.h"           // for QZChem::QZQAtomTmplt
#include "chem/model/qzqbond.h"           // for QZChem::QZQBondTmplt
#include "chem/model/qzqmolbase.h"        // for QZChem::QZQMolBase
#include "foundation/qztypeid.h"          // for QZSystem::QZNameText, QZSystem::QZCloseTemplate

namespace QZChem {

// Apart from the expressions a graph molecule: every molecule slot behaves as the graph
// molecule's. A copy of a molecule (CopyFrom, the constructor) gives atoms and bonds made from
// the source's, without expressions.
template <class R>
class QZQMolTmplt final : public QZMolRecordSlots<R, QZQMolBase> {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZCloseTemplate(
      QZSystem::QZNameText("class QZChem::QZQMolTmplt<") + QZSystem::QZTypeName<R>::text);

  QZQMolTmplt() = default;
  // Atoms and bonds made from source's, with its coordinates, groups and generic data.
  explicit QZQMolTmplt(const QZMolBase& source) { this->CopyFrom(source); }

  uint64_t GetChangeStamp() const override { return this->Record().GetChangeStamp(); }
  void NoteChange() override { this->Record().NoteChange(); }

  uint64_t GetDataType() const override { return QZSystem::QZTypeId<QZQMolTmplt>; }
  bool IsDataType(uint64_t id) const override {
    return id == QZSystem::QZTypeId<QZQMolTmplt> || QZQMolBase::IsDataType(id);
  }
  // Returned also when the structure copy fails.
  QZQMolTmplt* CreateQMolCopy() const override {
    auto copy = std::make_unique<QZQMolTmplt>();
    static_cast<QZSystem::QZBase&>(*copy) = *this;
    if (copy->CopyFrom(*this)) copy->CopyExpressionsFrom(*this);
    return copy.release();
  }
  bool Init(const QZQMolBase& source) override {
    if (!this->CopyFrom(source)) return false;
    if (!*this) return false;
    this->CopyExpressionsFrom(source);
    return true;
  }
};

using QZQAtom = QZQAtomTmplt<QZAtomBaseImpl>;
using QZQBond = QZQBondTmplt<QZBondBaseImpl>;
using QZQMolRecord = QZMolBaseImpl<QZQAtom, QZQBond>;
using QZQueryMolecule = QZQMolTmplt<QZQMolRecord>;

extern template class QZQAtomTmplt<QZAtomBaseImpl>;
extern template class QZQBondTmplt<QZBondBaseImpl>;
extern template class QZMolBaseImpl<QZQAtom, QZQBond>;
extern template class QZQMolTmplt<QZQMolRecord>;

}  // namespace QZChem

#endif
