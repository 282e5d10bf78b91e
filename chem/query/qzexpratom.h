// The primitive leaves that test one property of an atom (element, isotope, hydrogens, charge,
// connections, rings, valence, hybridisation, metal and halogen classes); all are false on bonds.
#ifndef QZ_CHEM_QUERY_QZEXPRATOM_H
#define QZ_CHEM_QUERY_QZEXPRATOM_H

#include <cstdint>  // for uint32_t
#include <utility>  // for std::move

#include "chem/model/qzatombase.h"   // for QZChem::QZAtomBase
#include "chem/model/qzexpr.h"       // for QZChem::QZExprKind
#include "chem/query/qzexprleaf.h"   // for QZChem::QZAtomLeafExpr, QZChem::QZExprEquals
#include "foundation/qzbitvector.h"  // for QZSystem::QZBitVector

namespace QZChem {

class QZElementExpr final : public QZAtomLeafExpr<QZElementExpr, QZExprKind::Element> {
 public:
  explicit QZElementExpr(int atomicNumber) : atomicNumber_(atomicNumber) {}
  int GetAtomicNum() const { return atomicNumber_; }
  bool Matches(const QZAtomBase& atom) const {
    return QZExprEquals(atom.GetAtomicNum(), atomicNumber_);
  }

 private:
  int atomicNumber_;
};

class QZAromElemExpr final : public QZAtomLeafExpr<QZAromElemExpr, QZExprKind::AromElem> {
 public:
  QZAromElemExpr(bool aromatic, int atomicNumber)
      : aromatic_(aromatic), atomicNumber_(atomicNumber) {}
  bool GetAromatic() const { return aromatic_; }
  int GetAtomicNum() const { return atomicNumber_; }
  bool Matches(const QZAtomBase& atom) const {
    return QZExprEquals(atom.GetAtomicNum(), atomicNumber_) && atom.IsAromatic() == aromatic_;
  }

 private:
  bool aromatic_;
  int atomicNumber_;
};

// A negative mass also accepts an atom without isotope (isotope 0).
class QZMassExpr final : public QZAtomLeafExpr<QZMassExpr, QZExprKind::Mass> {
 public:
  explicit QZMassExpr(int mass) : mass_(mass) {}
  int GetMass() const { return mass_; }
  bool Matches(const QZAtomBase& atom) const;

 private:
  int mass_;
};

// Total hydrogen count within bounds; a negative bound is unset, and with both unset the count
// must be exactly 1 (the hydrogen primitive without a number).
class QZHCountExpr final : public QZAtomLeafExpr<QZHCountExpr, QZExprKind::HCount> {
 public:
  QZHCountExpr(int minimum, int maximum) : minimum_(minimum), maximum_(maximum) {}
  int GetMinimum() const { return minimum_; }
  int GetMaximum() const { return maximum_; }
  bool Matches(const QZAtomBase& atom) const;

 private:
  int minimum_;
  int maximum_;
};

class QZMinHCountExpr final : public QZAtomLeafExpr<QZMinHCountExpr, QZExprKind::MinHCount> {
 public:
  explicit QZMinHCountExpr(int minimum) : minimum_(minimum) {}
  int GetMinimum() const { return minimum_; }
  bool Matches(const QZAtomBase& atom) const {
    return QZExprAtLeast(atom.GetTotalHCount(), minimum_);
  }

 private:
  int minimum_;
};

class QZChargeExpr final : public QZAtomLeafExpr<QZChargeExpr, QZExprKind::Charge> {
 public:
  explicit QZChargeExpr(int charge) : charge_(charge) {}
  int GetCharge() const { return charge_; }
  bool Matches(const QZAtomBase& atom) const { return atom.GetFormalCharge() == charge_; }

 private:
  int charge_;
};

// Total connections: bonds plus implicit hydrogens.
class QZConnectExpr final : public QZAtomLeafExpr<QZConnectExpr, QZExprKind::Connect> {
 public:
  explicit QZConnectExpr(int count) : count_(count) {}
  int GetCount() const { return count_; }
  bool Matches(const QZAtomBase& atom) const { return QZExprEquals(atom.GetDegree(), count_); }

 private:
  int count_;
};

// Explicit degree: the number of bonds.
class QZDegreeExpr final : public QZAtomLeafExpr<QZDegreeExpr, QZExprKind::Degree> {
 public:
  explicit QZDegreeExpr(int count) : count_(count) {}
  int GetCount() const { return count_; }
  bool Matches(const QZAtomBase& atom) const {
    return QZExprEquals(atom.GetExplicitDegree(), count_);
  }

 private:
  int count_;
};

// Shares kind 13 with QZDegreeExpr: neighbours that are not hydrogen.
class QZHvyDegreeExpr final : public QZAtomLeafExpr<QZHvyDegreeExpr, QZExprKind::Degree> {
 public:
  explicit QZHvyDegreeExpr(int count) : count_(count) {}
  int GetCount() const { return count_; }
  bool Matches(const QZAtomBase& atom) const { return QZExprEquals(atom.GetHvyDegree(), count_); }

 private:
  int count_;
};

class QZMinDegreeExpr final : public QZAtomLeafExpr<QZMinDegreeExpr, QZExprKind::MinDegree> {
 public:
  explicit QZMinDegreeExpr(int minimum) : minimum_(minimum) {}
  int GetMinimum() const { return minimum_; }
  bool Matches(const QZAtomBase& atom) const {
    return QZExprAtLeast(atom.GetExplicitDegree(), minimum_);
  }

 private:
  int minimum_;
};

class QZImplicitExpr final : public QZAtomLeafExpr<QZImplicitExpr, QZExprKind::Implicit> {
 public:
  explicit QZImplicitExpr(int count) : count_(count) {}
  int GetCount() const { return count_; }
  bool Matches(const QZAtomBase& atom) const {
    return QZExprEquals(atom.GetImplicitHCount(), count_);
  }

 private:
  int count_;
};

// Size -1: in some ring; 0: in no ring; 1 and 2: never; otherwise the smallest ring through the
// atom has that size (smallest set) or some ring of that size passes through it.
class QZSizeExpr final : public QZAtomLeafExpr<QZSizeExpr, QZExprKind::Size> {
 public:
  QZSizeExpr(int size, bool smallest) : size_(size), smallest_(smallest) {}
  int GetSize() const { return size_; }
  bool GetSmallest() const { return smallest_; }
  void SetSmallest(bool smallest) { smallest_ = smallest; }
  bool Matches(const QZAtomBase& atom) const;

 private:
  int size_;
  bool smallest_;
};

// The number of the atom's ring bonds; 0 means the atom is in no ring.
class QZRingBondCountExpr final
    : public QZAtomLeafExpr<QZRingBondCountExpr, QZExprKind::RingBondCount> {
 public:
  explicit QZRingBondCountExpr(int count) : count_(count) {}
  int GetCount() const { return count_; }
  bool Matches(const QZAtomBase& atom) const;

 private:
  int count_;
};

// Sum of bond orders plus implicit hydrogens.
class QZValenceExpr final : public QZAtomLeafExpr<QZValenceExpr, QZExprKind::Valence> {
 public:
  explicit QZValenceExpr(int valence) : valence_(valence) {}
  int GetValence() const { return valence_; }
  bool Matches(const QZAtomBase& atom) const { return QZExprEquals(atom.GetValence(), valence_); }

 private:
  int valence_;
};

class QZHybExpr final : public QZAtomLeafExpr<QZHybExpr, QZExprKind::Hyb> {
 public:
  explicit QZHybExpr(int hybridization) : hybridization_(hybridization) {}
  int GetHyb() const { return hybridization_; }
  bool Matches(const QZAtomBase& atom) const { return QZExprEquals(atom.GetHyb(), hybridization_); }

 private:
  int hybridization_;
};

// Every element except 0, 1, 2, 5-10, 14-18, 33-36, 52-54, 85 and 86 (a dummy atom is no metal).
class QZMetalExpr final : public QZAtomLeafExpr<QZMetalExpr, QZExprKind::Metal> {
 public:
  bool Matches(const QZAtomBase& atom) const { return atom.IsMetal(); }
};

// Fluorine, chlorine, bromine, iodine and astatine.
class QZHalogenExpr final : public QZAtomLeafExpr<QZHalogenExpr, QZExprKind::Halogen> {
 public:
  bool Matches(const QZAtomBase& atom) const { return atom.IsHalogen(); }
};

// An atom whose atomic number is a set bit of the allowed set; an atomic number beyond the set's
// size is not allowed. Stored queries and the expression analyses know the kind; nothing in the
// parsers makes it.
class QZAllowedElementsExpr final
    : public QZAtomLeafExpr<QZAllowedElementsExpr, QZExprKind::AllowedElements> {
 public:
  explicit QZAllowedElementsExpr(QZSystem::QZBitVector allowed) : allowed_(std::move(allowed)) {}
  const QZSystem::QZBitVector& GetAllowed() const { return allowed_; }
  uint32_t GetCount() const { return allowed_.CountBits(); }
  bool Matches(const QZAtomBase& atom) const {
    return atom.GetAtomicNum() < allowed_.GetSize() && allowed_.IsBitSet(atom.GetAtomicNum());
  }

 private:
  QZSystem::QZBitVector allowed_;
};

}  // namespace QZChem

#endif
