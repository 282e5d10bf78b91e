// QZMCMolTmplt<T,3,R,S,C>: the multi-conformer molecule class of precision T, which holds its
// graph record R and conformer store S itself.
#ifndef QZ_CHEM_MODEL_QZMCMOLTMPLT_H
#define QZ_CHEM_MODEL_QZMCMOLTMPLT_H

#include <cstdint>  // for uint64_t

#include "chem/model/qzmcmolbase.h"   // for QZChem::QZMCMolBase
#include "chem/model/qzmcmolslots.h"  // for QZChem::QZMCMolSlots
#include "foundation/qztypeid.h"      // for QZSystem::QZNameText, QZSystem::QZCloseTemplate

namespace QZChem {

// The graph record and the conformer store as plain members.
template <class R, class S>
class QZMCMolParts {
 public:
  explicit QZMCMolParts(QZMCMolBase* owner) : store_(owner), record_(owner) {}
  QZMCMolParts(const QZMCMolParts&) = delete;
  QZMCMolParts& operator=(const QZMCMolParts&) = delete;
  // The conformers go first: their groups point at the graph's atoms.
  ~QZMCMolParts() { store_.Clear(); }

  R& EditGraph() { return record_; }
  const R& ViewGraph() const { return record_; }
  S& EditStore() { return store_; }
  const S& ViewStore() const { return store_; }

 private:
  S store_;
  R record_;
};

template <class T, unsigned Dimension, class R, class S, class C>
class QZMCMolTmplt final : public QZMCMolSlots<T, Dimension, R, S, C, QZMCMolParts<R, S>> {
  using Slots = QZMCMolSlots<T, Dimension, R, S, C, QZMCMolParts<R, S>>;

 public:
  static constexpr auto QZTypeNameText = QZSystem::QZCloseTemplate(
      QZSystem::QZNameText("class QZChem::QZMCMolTmplt<") + QZSystem::QZTypeName<T>::text +
      QZSystem::QZNameText(",3,") + QZSystem::QZTypeName<R>::text + QZSystem::QZNameText(",") +
      QZSystem::QZTypeName<S>::text + QZSystem::QZNameText(",") + QZSystem::QZTypeName<C>::text);

  // An empty graph with one empty active conformer.
  QZMCMolTmplt() = default;
  // A copy of every live conformer; the source's active one is active.
  QZMCMolTmplt(const QZMCMolTmplt& other) : Slots(static_cast<const QZMCMolBase&>(other)) {}
  // One conformer from any molecule, as CopyFrom.
  explicit QZMCMolTmplt(const QZMolBase& source) : Slots(source) {}
  QZMCMolTmplt& operator=(const QZMCMolTmplt& other) {
    this->CopyFrom(other, nullptr, nullptr);
    return *this;
  }

  uint64_t GetDataType() const override { return QZSystem::QZTypeId<QZMCMolTmplt>; }
  bool IsDataType(uint64_t id) const override {
    return id == QZSystem::QZTypeId<QZMCMolTmplt> || QZMCMolBase::IsDataType(id);
  }
  QZMCMolTmplt* CreateMCMolCopy() const override { return new QZMCMolTmplt(*this); }
};

}  // namespace QZChem

#endif
