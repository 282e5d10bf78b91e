// The fused leaves: each answers in one call what the AND of the primitives named in it answers
// (the optimiser makes them; stored queries carry them).
#ifndef QZ_CHEM_QUERY_QZEXPRFUSED_H
#define QZ_CHEM_QUERY_QZEXPRFUSED_H

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase
#include "chem/model/qzexpr.h"      // for QZChem::QZExprKind
#include "chem/query/qzexprleaf.h"  // for QZChem::QZAtomLeafExpr, QZChem::QZBondLeafExpr

namespace QZChem {

// Takes the place of an AND over an element test and a ring test: three nodes become one, which is
// the drop in node count that FuseTree demands before it replaces a tree. The base answers false
// for a null atom and for every bond, so Matches only ever sees a real atom.
class QZRingElemExpr final : public QZAtomLeafExpr<QZRingElemExpr, QZExprKind::RingElem> {
 public:
  // Stores the values as given. A negative atomic number is accepted and gives a leaf that matches
  // nothing, since QZExprEquals never holds for one.
  QZRingElemExpr(int atomicNumber, bool inRing) : atomicNumber_(atomicNumber), inRing_(inRing) {}
  int GetAtomicNum() const { return atomicNumber_; }
  bool GetInRing() const { return inRing_; }
  bool Matches(const QZAtomBase& atom) const {
    // The ring flag must agree both ways: with false stored, a ring atom of the right element is
    // rejected, so false does not mean "don't care".
    return QZExprEquals(atom.GetAtomicNum(), atomicNumber_) && atom.IsInRing() == inRing_;
  }

 private:
  int atomicNumber_;
  bool inRing_;
};

// A fusion rule joins two leaves at a time, so three values meet here only when one of the two
// already holds a pair. Two ANDs over three primitives are five nodes; this is one.
class QZAromRingElemExpr final
    : public QZAtomLeafExpr<QZAromRingElemExpr, QZExprKind::AromRingElem> {
 public:
  QZAromRingElemExpr(int atomicNumber, bool aromatic, bool inRing)
      : atomicNumber_(atomicNumber), aromatic_(aromatic), inRing_(inRing) {}
  int GetAtomicNum() const { return atomicNumber_; }
  bool GetAromatic() const { return aromatic_; }
  bool GetInRing() const { return inRing_; }
  bool Matches(const QZAtomBase& atom) const {
    return QZExprEquals(atom.GetAtomicNum(), atomicNumber_) && atom.IsAromatic() == aromatic_ &&
           atom.IsInRing() == inRing_;
  }

 private:
  int atomicNumber_;
  bool aromatic_;
  bool inRing_;
};

// QZExprRequiresHCount counts this kind as a hydrogen requirement whatever the minimum is, even 0.
class QZElemMinHCountExpr final
    : public QZAtomLeafExpr<QZElemMinHCountExpr, QZExprKind::ElemMinHCount> {
 public:
  QZElemMinHCountExpr(int atomicNumber, int minimum)
      : atomicNumber_(atomicNumber), minimum_(minimum) {}
  int GetAtomicNum() const { return atomicNumber_; }
  int GetMinimum() const { return minimum_; }
  bool Matches(const QZAtomBase& atom) const {
    // With minimum 2, counts of 2 and 3 pass and 1 fails. Minimum 0 leaves just the element test,
    // while -1 turns into 4294967295 as unsigned and in practice rejects every atom.
    return QZExprEquals(atom.GetAtomicNum(), atomicNumber_) &&
           QZExprAtLeast(atom.GetTotalHCount(), minimum_);
  }

 private:
  int atomicNumber_;
  int minimum_;
};

class QZElemChargeExpr final : public QZAtomLeafExpr<QZElemChargeExpr, QZExprKind::ElemCharge> {
 public:
  // Both arguments are plain ints, so swapping them still compiles; the element comes first.
  QZElemChargeExpr(int atomicNumber, int charge) : atomicNumber_(atomicNumber), charge_(charge) {}
  int GetAtomicNum() const { return atomicNumber_; }
  int GetCharge() const { return charge_; }
  bool Matches(const QZAtomBase& atom) const {
    // Charges can be negative, so this compares directly; QZExprEquals would refuse a stored -1 on
    // every atom.
    return QZExprEquals(atom.GetAtomicNum(), atomicNumber_) && atom.GetFormalCharge() == charge_;
  }

 private:
  int atomicNumber_;
  int charge_;
};

// QZAddMinimumDegrees supplies the degree half: a query atom with four neighbours gets minimum 4,
// and fusing that with its element leaf lets one call reject atoms with fewer neighbours.
class QZElemMinDegreeExpr final
    : public QZAtomLeafExpr<QZElemMinDegreeExpr, QZExprKind::ElemMinDegree> {
 public:
  QZElemMinDegreeExpr(int atomicNumber, int minimum)
      : atomicNumber_(atomicNumber), minimum_(minimum) {}
  int GetAtomicNum() const { return atomicNumber_; }
  int GetMinimum() const { return minimum_; }
  bool Matches(const QZAtomBase& atom) const {
    // A lower bound, not an exact degree: with minimum 3, an atom of degree 4 still matches, as a
    // substructure may leave neighbours unmatched.
    return QZExprEquals(atom.GetAtomicNum(), atomicNumber_) &&
           QZExprAtLeast(atom.GetExplicitDegree(), minimum_);
  }

 private:
  int atomicNumber_;
  int minimum_;
};

class QZAromElemMinDegreeExpr final
    : public QZAtomLeafExpr<QZAromElemMinDegreeExpr, QZExprKind::AromElemMinDegree> {
 public:
  // The flag sits between the two numbers, and int and bool convert silently, so a wrong argument
  // order compiles.
  QZAromElemMinDegreeExpr(int atomicNumber, bool aromatic, int minimum)
      : atomicNumber_(atomicNumber), aromatic_(aromatic), minimum_(minimum) {}
  int GetAtomicNum() const { return atomicNumber_; }
  bool GetAromatic() const { return aromatic_; }
  int GetMinimum() const { return minimum_; }
  bool Matches(const QZAtomBase& atom) const {
    return QZExprEquals(atom.GetAtomicNum(), atomicNumber_) && atom.IsAromatic() == aromatic_ &&
           QZExprAtLeast(atom.GetExplicitDegree(), minimum_);
  }

 private:
  int atomicNumber_;
  bool aromatic_;
  int minimum_;
};

// The bond-side counterpart of the element and ring leaf: false on every atom and on a null bond,
// both settled in the base.
class QZRingBondOrderExpr final
    : public QZBondLeafExpr<QZRingBondOrderExpr, QZExprKind::RingBondOrder> {
 public:
  QZRingBondOrderExpr(int order, bool inRing) : order_(order), inRing_(inRing) {}
  int GetOrder() const { return order_; }
  bool GetInRing() const { return inRing_; }
  bool Matches(const QZBondBase& bond) const {
    return QZExprEquals(bond.GetOrder(), order_) && bond.IsInRing() == inRing_;
  }

 private:
  int order_;
  bool inRing_;
};

class QZAromBondOrderExpr final
    : public QZBondLeafExpr<QZAromBondOrderExpr, QZExprKind::AromBondOrder> {
 public:
  QZAromBondOrderExpr(int order, bool aromatic) : order_(order), aromatic_(aromatic) {}
  int GetOrder() const { return order_; }
  bool GetAromatic() const { return aromatic_; }
  bool Matches(const QZBondBase& bond) const {
    // Both parts must hold: order 2 with false stored takes a double bond only while its aromatic
    // flag is unset.
    return QZExprEquals(bond.GetOrder(), order_) && bond.IsAromatic() == aromatic_;
  }

 private:
  int order_;
  bool aromatic_;
};

// The default bond restricted by ring membership; an aromatic bond matches whatever the flag.
class QZRingDefaultEdgeExpr final
    : public QZBondLeafExpr<QZRingDefaultEdgeExpr, QZExprKind::RingDefaultEdge> {
 public:
  explicit QZRingDefaultEdgeExpr(bool inRing) : inRing_(inRing) {}
  bool GetInRing() const { return inRing_; }
  bool Matches(const QZBondBase& bond) const {
    // With false stored, a single bond outside a ring matches and a single ring bond that is not
    // aromatic fails. A non-aromatic double bond fails under either flag.
    return bond.IsAromatic() || (bond.GetOrder() == 1 && bond.IsInRing() == inRing_);
  }

 private:
  bool inRing_;
};

class QZAromRingBondOrderExpr final
    : public QZBondLeafExpr<QZAromRingBondOrderExpr, QZExprKind::AromRingBondOrder> {
 public:
  QZAromRingBondOrderExpr(int order, bool aromatic, bool inRing)
      : order_(order), aromatic_(aromatic), inRing_(inRing) {}
  int GetOrder() const { return order_; }
  bool GetAromatic() const { return aromatic_; }
  bool GetInRing() const { return inRing_; }
  bool Matches(const QZBondBase& bond) const {
    // All three values must agree, and the ring flag is read only once order and aromaticity do.
    return QZExprEquals(bond.GetOrder(), order_) && bond.IsAromatic() == aromatic_ &&
           bond.IsInRing() == inRing_;
  }

 private:
  int order_;
  bool aromatic_;
  bool inRing_;
};

// A bond of the order, or any bond whose aromatic flag is the stored flag: an aromatic bond
// written as "order or aromatic" in one leaf. Stored queries and the expression analyses know the
// kind; the optimiser does not make it.
class QZAromOrBondOrderExpr final
    : public QZBondLeafExpr<QZAromOrBondOrderExpr, QZExprKind::AromOrBondOrder> {
 public:
  QZAromOrBondOrderExpr(int order, bool aromatic) : order_(order), aromatic_(aromatic) {}
  int GetOrder() const { return order_; }
  bool GetAromatic() const { return aromatic_; }
  bool Matches(const QZBondBase& bond) const {
    // The one leaf here that joins its two stored values with OR. Order 2 with true stored takes
    // double bonds and aromatic bonds of any order; with false stored, a plain single bond matches
    // too, through the flag alone.
    return QZExprEquals(bond.GetOrder(), order_) || bond.IsAromatic() == aromatic_;
  }

 private:
  int order_;
  bool aromatic_;
};

}  // namespace QZChem

#endif
