// The "QZExprBase" record: one node of a query atom's or bond's match expression, a kind byte and
// the node's values, with the operands of AND, OR and NOT nested in it as whole records of their
// own. Every node that the record cannot give back unchanged is refused by the writer, so what is
// written always reads back as the same tree.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBEXPRRECORD_H
#define QZ_CHEM_FORMATS_BINARY_QZBEXPRRECORD_H

#include <cstdint>  // for uint64_t
#include <string>   // for std::string

#include "chem/formats/binary/qzbfxn.h"             // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbrecordio.h"        // for QZSystem::QZBNestingGuard
#include "chem/formats/binary/qzbreturn.h"          // for QZSystem::QZBReturn
#include "chem/model/qzexpr.h"                      // for QZChem::QZExprBase
#include "foundation/qzstream.h"                    // for QZPlatform::qzistream, qzostream

namespace QZChem {

// The deepest tree the writer stores. A query molecule's trees are read two records deep (its
// group and its expression record), and the reader refuses records nested deeper than
// QZBNestingGuard::MaxDepth, so a deeper tree would be written but could never be read.
inline constexpr unsigned QZBMaxExprDepth = QZSystem::QZBNestingGuard::MaxDepth - 2;

// One expression record through the handler's "QZExprBase" reader. tree must be null; it is set
// (and then owned by the caller) only when a tree was decoded. Results as QZSystem::QZBReadRecord:
// a record that no reader takes is dropped with Success and no tree.
QZSystem::QZBReturn QZBReadExprRecord(QZPlatform::qzistream& stream, QZExprBase*& tree,
                                      QZSystem::QZBinaryIOHandler& handler);
// An expression through the first writer registered for QZExprBase (else the handler's default
// writer, which writes nothing).
bool QZBWriteAsExpr(QZPlatform::qzostream& stream, const QZExprBase& expr,
                    QZSystem::QZBinaryIOHandler& handler);
// Appends the record of expr, written through the handler, to payload; false when the writer
// refused the tree or no writer wrote anything (a nested record must never be left out, since
// the records around it are told apart by position only).
bool QZBAppendExprRecord(std::string& payload, const QZExprBase& expr,
                         QZSystem::QZBinaryIOHandler& handler);

// Reads one node with its nested operands: Success with a tree, or a failure with a warning and no
// tree, so that no query atom or bond is left without one. IncorrectSize for a payload that ends
// inside a 4-byte value (a missing one-byte value reads as -1, a text cut short keeps what
// arrived); NoParentClass for a recursive pattern (kind 21), whose sub-pattern is not stored, for
// a kind without a coding and for a type expression without its text; for an operator, the
// failure of its operand record, or NoParentClass when that record holds no expression.
class QZExprReadFxn final : public QZSystem::QZReadFxn<QZExprBase*> {
 public:
  const char* TagName() const override { return "QZExprBase"; }
  QZExprReadFxn* Clone() const override { return new QZExprReadFxn; }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZExprBase*& tree, uint64_t length,
                           QZSystem::QZBinaryIOHandler& handler) const override;
};

// Writes one node and, through the handler, its operands. One-byte values keep their low byte
// (the charge and the ring size as signed bytes); a heavy-degree test is stored as a degree test.
// False, writing nothing, after a warning for a node the record cannot hold: a recursive pattern,
// a kind without a coding (the optimiser's fused kinds among them), a hydrogen count range, an
// empty type text or one with a zero byte, a tree deeper than QZBMaxExprDepth.
class QZExprWriteFxn final : public QZSystem::QZWriteFxn<QZExprBase> {
 public:
  const char* TagName() const override { return "QZExprBase"; }
  QZExprWriteFxn* Clone() const override { return new QZExprWriteFxn; }
  bool Write(QZPlatform::qzostream& stream, const QZExprBase& expr,
             QZSystem::QZBinaryIOHandler& handler) const override;
};

}  // namespace QZChem

#endif
