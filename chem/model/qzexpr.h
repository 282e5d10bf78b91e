// QZExprBase: the match expression tree that every query atom and bond carries, its kind numbers,
// the AND, OR and NOT nodes, and the name of the datum that records where a query came from.
#ifndef QZ_CHEM_MODEL_QZEXPR_H
#define QZ_CHEM_MODEL_QZEXPR_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr

#include "chem/model/qztristate.h"  // for QZChem::QZTriState
#include "foundation/qztypeid.h"    // for QZSystem::QZNameText

namespace QZChem {

class QZAtomBase;
class QZBondBase;

// Kind numbers identify the class of a node exactly (13 is shared by the degree and heavy-degree
// leaves); stored query records and the expression analyses switch on them.
namespace QZExprKind {
constexpr uint32_t And = 1;
constexpr uint32_t Or = 2;
constexpr uint32_t Not = 3;
constexpr uint32_t Const = 4;
constexpr uint32_t Element = 5;
constexpr uint32_t AromElem = 6;
constexpr uint32_t Aromatic = 7;
constexpr uint32_t Mass = 8;
constexpr uint32_t HCount = 9;
constexpr uint32_t MinHCount = 10;
constexpr uint32_t Charge = 11;
constexpr uint32_t Connect = 12;
constexpr uint32_t Degree = 13;
constexpr uint32_t MinDegree = 14;
constexpr uint32_t Implicit = 15;
constexpr uint32_t Ring = 16;
constexpr uint32_t Size = 17;
constexpr uint32_t RingBondCount = 18;
constexpr uint32_t Valence = 19;
constexpr uint32_t Hyb = 20;
constexpr uint32_t Recurs = 21;
constexpr uint32_t Stereo = 22;
constexpr uint32_t DefaultEdge = 23;
constexpr uint32_t BondOrder = 24;
constexpr uint32_t Metal = 25;
constexpr uint32_t Halogen = 26;
constexpr uint32_t IntType = 27;
constexpr uint32_t StringType = 28;
constexpr uint32_t SymClass = 29;
constexpr uint32_t AllowedElements = 31;
constexpr uint32_t RingElem = 40;
constexpr uint32_t AromRingElem = 41;
constexpr uint32_t ElemMinHCount = 42;
constexpr uint32_t ElemCharge = 43;
constexpr uint32_t ElemMinDegree = 44;
constexpr uint32_t AromElemMinDegree = 45;
constexpr uint32_t RingBondOrder = 50;
constexpr uint32_t AromBondOrder = 51;
constexpr uint32_t AromOrBondOrder = 52;
constexpr uint32_t RingDefaultEdge = 53;
constexpr uint32_t AromRingBondOrder = 54;
constexpr uint32_t HCountChange = 55;
constexpr uint32_t FormalChargeChange = 56;
constexpr uint32_t AtomParityChange = 57;
}  // namespace QZExprKind

// A polymorphic heap node. Operator nodes own their operands; a query atom or bond owns exactly
// one tree and every store is a deep copy. Trees read from files may be arbitrarily deep, so the
// operator nodes evaluate and copy with explicit stacks and destroy by rotations, never by
// recursion on the call stack.
class QZExprBase {
 public:
  // Every expression class reports under this one name: the QZB record functions dispatch on it.
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZExprBase");

  virtual ~QZExprBase() = default;
  // The tree evaluated on a target bond (atom); a reference to one of the three shared constants.
  virtual const QZTriState& IsEquivalent(const QZBondBase* bond) const = 0;
  virtual const QZTriState& IsEquivalent(const QZAtomBase* atom) const = 0;
  // A deep copy that the caller owns; on allocation failure nothing is left behind.
  virtual QZExprBase* CreateCopy() const = 0;
  virtual uint32_t GetKind() const = 0;

 protected:
  QZExprBase() = default;
  QZExprBase(const QZExprBase&) = default;
  QZExprBase& operator=(const QZExprBase&) = default;
};

// The base of the three operator nodes: owns up to two operands (NOT has only the left one).
class QZOperatorExpr : public QZExprBase {
 public:
  QZOperatorExpr(const QZOperatorExpr&) = delete;
  QZOperatorExpr& operator=(const QZOperatorExpr&) = delete;
  // Destroys the operands, left first, then right, without recursion.
  ~QZOperatorExpr() override;

  const QZTriState& IsEquivalent(const QZBondBase* bond) const override;
  const QZTriState& IsEquivalent(const QZAtomBase* atom) const override;
  QZExprBase* CreateCopy() const override;

  const QZExprBase* GetLeft() const { return left_; }
  const QZExprBase* GetRight() const { return right_; }

 protected:
  QZOperatorExpr(QZExprBase* left, QZExprBase* right) : left_(left), right_(right) {}

 private:
  QZExprBase* left_;
  QZExprBase* right_;
};

// Left first; when it is not true (false or maybe) the right operand is not evaluated.
class QZAndExpr final : public QZOperatorExpr {
 public:
  // Takes ownership of both operands.
  QZAndExpr(QZExprBase* left, QZExprBase* right) : QZOperatorExpr(left, right) {}
  uint32_t GetKind() const override { return QZExprKind::And; }
};

// Left first; when it is true the right operand is not evaluated, otherwise QZTriOr of both.
class QZOrExpr final : public QZOperatorExpr {
 public:
  QZOrExpr(QZExprBase* left, QZExprBase* right) : QZOperatorExpr(left, right) {}
  uint32_t GetKind() const override { return QZExprKind::Or; }
};

// QZTriNot of the operand.
class QZNotExpr final : public QZOperatorExpr {
 public:
  explicit QZNotExpr(QZExprBase* operand) : QZOperatorExpr(operand, nullptr) {}
  const QZExprBase* GetOperand() const { return GetLeft(); }
  uint32_t GetKind() const override { return QZExprKind::Not; }
};

// New operator nodes over owned operands. The node owns them only once it exists: when its
// allocation fails they die with their pointers, so nothing leaks. QZMakeOperatorExpr makes an AND
// or OR for kinds 1 and 2 and a NOT for any other kind (a right operand is then destroyed).
std::unique_ptr<QZExprBase> QZMakeAndExpr(std::unique_ptr<QZExprBase> left,
                                          std::unique_ptr<QZExprBase> right);
std::unique_ptr<QZExprBase> QZMakeOrExpr(std::unique_ptr<QZExprBase> left,
                                         std::unique_ptr<QZExprBase> right);
std::unique_ptr<QZExprBase> QZMakeNotExpr(std::unique_ptr<QZExprBase> operand);
std::unique_ptr<QZExprBase> QZMakeOperatorExpr(uint32_t kind, std::unique_ptr<QZExprBase> left,
                                               std::unique_ptr<QZExprBase> right = nullptr);

// The generic-data name "__query_source": an unsigned datum on a query molecule, 1 when the
// expression builder made its expressions, 3 when the SMARTS parser did.
const char* QZQuerySourceTagName();

}  // namespace QZChem

#endif
