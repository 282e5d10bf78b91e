// QZMiniAtomBondIter<B>: the iterator over one lean atom's bond list, which is threaded through the
// molecule's bond storage (B = QZMiniBond for the compressed value array, QZMiniBond* for the
// uncompressed pointer vector).
#ifndef QZ_CHEM_MODEL_QZMINIATOMBONDITER_H
#define QZ_CHEM_MODEL_QZMINIATOMBONDITER_H

#include <cstddef>  // for size_t
#include <cstdint>  // for int16_t
#include <vector>   // for std::vector

#include "chem/model/qzminiatom.h"  // for QZChem::QZMiniAtom
#include "chem/model/qzminibond.h"  // for QZChem::QZMiniBond
#include "foundation/qziter.h"      // for QZSystem::QZIterBase
#include "foundation/qzpooled.h"    // for QZSystem::QZPooled

namespace QZChem {

inline QZMiniBond* QZMiniBondAddress(QZMiniBond& bond) { return &bond; }
inline QZMiniBond* QZMiniBondAddress(QZMiniBond* bond) { return bond; }

// The storage must outlive the iterator and keep its bonds. A link outside the storage ends the
// walk as -1 does.
template <class B>
class QZMiniAtomBondIter final : public QZSystem::QZIterBase<QZBondBase>,
                                 public QZSystem::QZPooled<QZMiniAtomBondIter<B>, 32> {
 public:
  using Storage = std::vector<B>;
  using QZSystem::QZIterBase<QZBondBase>::operator+=;
  using QZSystem::QZIterBase<QZBondBase>::operator-=;

  // On the atom's first bond.
  QZMiniAtomBondIter(const QZMiniAtom* atom, Storage* bonds)
      : atom_(atom), bonds_(bonds), index_(atom->GetFirstBondIdx()) {}

  QZSystem::QZIterBase<QZBondBase>* CreateCopy() const override {
    return new QZMiniAtomBondIter(*this);
  }
  QZSystem::QZIterBase<QZBondBase>& operator++() override {
    if (IsValid()) index_ = Bond(index_)->NextFor(atom_);
    return *this;
  }
  QZSystem::QZIterBase<QZBondBase>& operator--() override {
    if (!IsValid()) return *this;
    const int16_t current = index_;
    index_ = -1;
    for (int16_t at = atom_->GetFirstBondIdx(); InStorage(at) && at != current;) {
      const int16_t next = Bond(at)->NextFor(atom_);
      if (next == current) {
        index_ = at;
        break;
      }
      at = next;
    }
    return *this;
  }
  // Up to count single steps, stopping once the iterator is invalid.
  QZSystem::QZIterBase<QZBondBase>& operator+=(unsigned int count) override {
    for (; count > 0 && IsValid(); --count) ++*this;
    return *this;
  }
  QZSystem::QZIterBase<QZBondBase>& operator-=(unsigned int count) override {
    for (; count > 0 && IsValid(); --count) --*this;
    return *this;
  }
  QZSystem::QZIterBase<QZBondBase>& ToFirst() override {
    index_ = atom_->GetFirstBondIdx();
    return *this;
  }
  QZSystem::QZIterBase<QZBondBase>& ToLast() override {
    index_ = atom_->GetFirstBondIdx();
    while (InStorage(index_)) {
      const int16_t next = Bond(index_)->NextFor(atom_);
      if (!InStorage(next)) break;
      index_ = next;
    }
    return *this;
  }
  QZBondBase* operator*() const override { return Bond(index_); }
  bool IsValid() const override { return InStorage(index_); }

 private:
  bool InStorage(int16_t index) const {
    return index >= 0 && bonds_ && static_cast<size_t>(index) < bonds_->size();
  }
  QZMiniBond* Bond(int16_t index) const { return QZMiniBondAddress((*bonds_)[index]); }

  const QZMiniAtom* atom_;
  Storage* bonds_;
  int16_t index_;  // -1: none
};

}  // namespace QZChem

#endif
