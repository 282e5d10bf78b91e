// The bases of the leaf expressions: each leaf states its kind and a plain test on an atom, a
// bond or both; the base turns the test into the three-valued answer and makes the copies.
#ifndef QZ_CHEM_QUERY_QZEXPRLEAF_H
#define QZ_CHEM_QUERY_QZEXPRLEAF_H

#include <cstdint>  // for uint32_t, int64_t

#include "chem/model/qzexpr.h"      // for QZChem::QZExprBase
#include "chem/model/qztristate.h"  // for QZChem::QZTriState, QZChem::QZTriOf

namespace QZChem {

class QZAtomBase;
class QZBondBase;

// Derived is the leaf class (copyable, its values only). A null target matches nothing.
template <class Derived, uint32_t Kind>
class QZLeafExpr : public QZExprBase {
 public:
  QZExprBase* CreateCopy() const final { return new Derived(static_cast<const Derived&>(*this)); }
  uint32_t GetKind() const final { return Kind; }

 protected:
  const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

// A leaf that tests atoms (Derived::Matches(const QZAtomBase&)) and is false on every bond.
template <class Derived, uint32_t Kind>
class QZAtomLeafExpr : public QZLeafExpr<Derived, Kind> {
 public:
  const QZTriState& IsEquivalent(const QZAtomBase* atom) const final {
    return QZTriOf(atom && this->Self().Matches(*atom));
  }
  const QZTriState& IsEquivalent(const QZBondBase*) const final { return QZTriFalse; }
};

// A leaf that tests bonds (Derived::Matches(const QZBondBase&)) and is false on every atom.
template <class Derived, uint32_t Kind>
class QZBondLeafExpr : public QZLeafExpr<Derived, Kind> {
 public:
  const QZTriState& IsEquivalent(const QZAtomBase*) const final { return QZTriFalse; }
  const QZTriState& IsEquivalent(const QZBondBase* bond) const final {
    return QZTriOf(bond && this->Self().Matches(*bond));
  }
};

// A leaf with a test on atoms and one on bonds.
template <class Derived, uint32_t Kind>
class QZAtomBondLeafExpr : public QZLeafExpr<Derived, Kind> {
 public:
  const QZTriState& IsEquivalent(const QZAtomBase* atom) const final {
    return QZTriOf(atom && this->Self().Matches(*atom));
  }
  const QZTriState& IsEquivalent(const QZBondBase* bond) const final {
    return QZTriOf(bond && this->Self().Matches(*bond));
  }
};

// Stored values are signed; the model's counts are unsigned. Equality never holds for a negative
// stored value; a minimum compares as unsigned, so a negative minimum never holds either.
constexpr bool QZExprEquals(uint32_t actual, int stored) {
  return static_cast<int64_t>(actual) == stored;
}
constexpr bool QZExprAtLeast(uint32_t actual, int minimum) {
  return actual >= static_cast<uint32_t>(minimum);
}

}  // namespace QZChem

#endif
