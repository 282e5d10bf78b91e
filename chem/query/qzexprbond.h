// The primitive leaves that test bonds, or atoms and bonds alike: the constant, aromatic and ring
// flags, stereo, bond orders, integer and text types, and the symmetry class.
#ifndef QZ_CHEM_QUERY_QZEXPRBOND_H
#define QZ_CHEM_QUERY_QZEXPRBOND_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <utility>  // for std::move

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase
#include "chem/model/qzexpr.h"      // for QZChem::QZExprBase, QZChem::QZExprKind
#include "chem/query/qzexprleaf.h"  // for QZChem::QZAtomBondLeafExpr, QZChem::QZBondLeafExpr

namespace QZChem {

// True on every atom and bond.
class QZConstExpr final : public QZAtomBondLeafExpr<QZConstExpr, QZExprKind::Const> {
 public:
  bool Matches(const QZAtomBase&) const { return true; }
  bool Matches(const QZBondBase&) const { return true; }
};

class QZAromaticExpr final : public QZAtomBondLeafExpr<QZAromaticExpr, QZExprKind::Aromatic> {
 public:
  explicit QZAromaticExpr(bool aromatic) : aromatic_(aromatic) {}
  bool GetAromatic() const { return aromatic_; }
  bool Matches(const QZAtomBase& atom) const { return atom.IsAromatic() == aromatic_; }
  bool Matches(const QZBondBase& bond) const { return bond.IsAromatic() == aromatic_; }

 private:
  bool aromatic_;
};

class QZRingExpr final : public QZAtomBondLeafExpr<QZRingExpr, QZExprKind::Ring> {
 public:
  explicit QZRingExpr(bool inRing) : inRing_(inRing) {}
  bool GetInRing() const { return inRing_; }
  bool Matches(const QZAtomBase& atom) const { return atom.IsInRing() == inRing_; }
  bool Matches(const QZBondBase& bond) const { return bond.IsInRing() == inRing_; }

 private:
  bool inRing_;
};

// Always maybe: stereo is checked by the matcher on complete matches. The value is its creator's:
// the builder stores what the molecule model reports for the reference atoms, the SMARTS parser
// its own codes.
class QZStereoExpr final : public QZExprBase {
 public:
  explicit QZStereoExpr(int stereo) : stereo_(stereo) {}
  int GetStereo() const { return stereo_; }
  const QZTriState& IsEquivalent(const QZBondBase*) const override { return QZTriMaybe; }
  const QZTriState& IsEquivalent(const QZAtomBase*) const override { return QZTriMaybe; }
  QZExprBase* CreateCopy() const override { return new QZStereoExpr(*this); }
  uint32_t GetKind() const override { return QZExprKind::Stereo; }

 private:
  int stereo_;
};

// The bond written without a symbol between two atoms: single or aromatic.
class QZDefaultEdgeExpr final : public QZBondLeafExpr<QZDefaultEdgeExpr, QZExprKind::DefaultEdge> {
 public:
  bool Matches(const QZBondBase& bond) const { return bond.GetOrder() == 1 || bond.IsAromatic(); }
};

class QZBondOrderExpr final : public QZBondLeafExpr<QZBondOrderExpr, QZExprKind::BondOrder> {
 public:
  explicit QZBondOrderExpr(int order) : order_(order) {}
  int GetOrder() const { return order_; }
  bool Matches(const QZBondBase& bond) const { return QZExprEquals(bond.GetOrder(), order_); }

 private:
  int order_;
};

// The bond's integer type is unsigned; it is compared with the stored value read the same way.
class QZIntTypeExpr final : public QZAtomBondLeafExpr<QZIntTypeExpr, QZExprKind::IntType> {
 public:
  explicit QZIntTypeExpr(int type) : type_(type) {}
  int GetType() const { return type_; }
  bool Matches(const QZAtomBase& atom) const { return atom.GetIntType() == type_; }
  bool Matches(const QZBondBase& bond) const {
    return bond.GetIntType() == static_cast<uint32_t>(type_);
  }

 private:
  int type_;
};

// Same length, same bytes.
class QZStringTypeExpr final : public QZAtomBondLeafExpr<QZStringTypeExpr, QZExprKind::StringType> {
 public:
  explicit QZStringTypeExpr(std::string type) : type_(std::move(type)) {}
  const std::string& GetType() const { return type_; }
  bool Matches(const QZAtomBase& atom) const { return type_ == atom.GetType(); }
  bool Matches(const QZBondBase& bond) const { return type_ == bond.GetType(); }

 private:
  std::string type_;
};

// An atom test; asking a bond is a caller's mistake, reported as a warning, and false.
class QZSymClassExpr final : public QZAtomBondLeafExpr<QZSymClassExpr, QZExprKind::SymClass> {
 public:
  explicit QZSymClassExpr(int symmetryClass) : symmetryClass_(symmetryClass) {}
  int GetSymmetryClass() const { return symmetryClass_; }
  bool Matches(const QZAtomBase& atom) const {
    return QZExprEquals(atom.GetSymmetryClass(), symmetryClass_);
  }
  bool Matches(const QZBondBase& bond) const;

 private:
  int symmetryClass_;
};

}  // namespace QZChem

#endif
