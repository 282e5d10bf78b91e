#include "chem/formats/binary/qzbexprrecord.h"

#include <cstdint>  // for int32_t, uint8_t, uint32_t
#include <memory>   // for std::unique_ptr, std::make_unique
#include <utility>  // for std::move

#include "chem/formats/binary/qzbframing.h"     // for QZSystem::QZBDataLengthBytes64
#include "chem/formats/binary/qzbreadrecord.h"  // for QZSystem::QZBReadRecord, QZBWriteAs
#include "chem/formats/binary/qzbrecordio.h"    // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/query/qzexpratom.h"              // for QZChem::QZElementExpr
#include "chem/query/qzexprbond.h"              // for QZChem::QZConstExpr
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qzsstream.h"               // for QZPlatform::qzisstream

namespace QZChem {

namespace {

using QZSystem::QZBReturn;
using QZSystem::QZErrorHandler;
using Expr = std::unique_ptr<QZExprBase>;

constexpr const char* kRecordName = "QZExprBase";

// The nodes being written on this thread, one inside the other.
thread_local unsigned writeDepth = 0;

class WriteDepthScope {
 public:
  WriteDepthScope() { ++writeDepth; }
  ~WriteDepthScope() { --writeDepth; }
  WriteDepthScope(const WriteDepthScope&) = delete;
  WriteDepthScope& operator=(const WriteDepthScope&) = delete;
};

// ---- reading ----

// One node's values from its payload. The one-byte values and the type text are taken as far as
// the payload holds them, as other writers end their records early; a 4-byte value cut short
// leaves the node short. An operand record that fails gives its result to the node.
class NodeReader {
 public:
  NodeReader(QZPlatform::qzistream& body, QZSystem::QZBinaryIOHandler& handler)
      : body_(body), handler_(handler) {}

  // The result of the node once decoded: Success only when every value and operand was there.
  QZBReturn Result() const { return short_ ? QZBReturn::IncorrectSize : operandResult_; }

  Expr Decode(int kind);

 private:
  // A value byte as 0..255, or -1 when the payload has ended.
  int Byte() { return body_.GetChar(); }
  // The charge, the hydrogen count and the ring size: two's complement.
  int SignedByte() {
    const int byte = Byte();
    return byte < 0 ? -1 : static_cast<int>(static_cast<int8_t>(static_cast<uint8_t>(byte)));
  }
  // Non-zero is true, and so is a missing byte (-1).
  bool Flag() { return Byte() != 0; }

  // The integer marker, then four bytes in the writer's order.
  int Int32() {
    const int marker = Byte();
    unsigned char bytes[4];
    if (body_.Read(bytes, sizeof(bytes)) != sizeof(bytes)) {
      short_ = true;
      return 0;
    }
    const bool swap = marker < 0 || QZSystem::QZBIntArrayNeedsSwap(static_cast<uint8_t>(marker));
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= uint32_t{bytes[swap ? 3 - i : i]} << (8 * i);
    return static_cast<int32_t>(word);
  }

  // The text up to its first zero byte; a text cut short by the end of the payload keeps the bytes
  // that arrived. Empty for the length 0, which stands for no text.
  std::string Text() {
    std::string text;
    const uint64_t length = QZSystem::QZBReadDataLength(body_, QZSystem::QZBMaxDataLength);
    if (static_cast<uint32_t>(length) == 0) return text;
    body_.ReadString(text, length);
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    return text;
  }

  // A nested record; null, with its failure kept, when it gave no tree.
  Expr Operand() {
    QZExprBase* tree = nullptr;
    const QZBReturn result = QZBReadExprRecord(body_, tree, handler_);
    Expr operand(tree);
    if (operandResult_ != QZBReturn::Success) return nullptr;
    if (result != QZBReturn::Success) {
      operandResult_ = result;
    } else if (!operand) {
      // A record that no reader takes is passed over with Success but gives nothing.
      QZErrorHandler::Warning("unable to read QZExprBase -- an operand record holds no expression");
      operandResult_ = QZBReturn::NoParentClass;
    }
    return operandResult_ == QZBReturn::Success ? std::move(operand) : nullptr;
  }

  QZPlatform::qzistream& body_;
  QZSystem::QZBinaryIOHandler& handler_;
  bool short_ = false;
  QZBReturn operandResult_ = QZBReturn::Success;
};

template <class Leaf, class... Values>
Expr Make(Values... values) {
  return std::make_unique<Leaf>(values...);
}

// Null for a kind without a coding, an operator that lacks an operand and an empty type text.
Expr NodeReader::Decode(int kind) {
  switch (kind) {
    case QZExprKind::And:
    case QZExprKind::Or: {
      Expr left = Operand();
      Expr right = Operand();
      if (!left || !right) return nullptr;
      return QZMakeOperatorExpr(static_cast<uint32_t>(kind), std::move(left), std::move(right));
    }
    case QZExprKind::Not: {
      Expr operand = Operand();
      return operand ? QZMakeNotExpr(std::move(operand)) : nullptr;
    }
    case QZExprKind::Const: return Make<QZConstExpr>();
    case QZExprKind::Element: return Make<QZElementExpr>(Byte());
    case QZExprKind::AromElem: {
      const int element = Byte();
      return Make<QZAromElemExpr>(Flag(), element);
    }
    case QZExprKind::Aromatic: return Make<QZAromaticExpr>(Flag());
    case QZExprKind::Mass: return Make<QZMassExpr>(Byte());
    case QZExprKind::HCount: {
      const int count = SignedByte();
      return Make<QZHCountExpr>(count, count);
    }
    case QZExprKind::MinHCount: return Make<QZMinHCountExpr>(Byte());
    case QZExprKind::Charge: return Make<QZChargeExpr>(SignedByte());
    case QZExprKind::Connect: return Make<QZConnectExpr>(Byte());
    case QZExprKind::Degree: return Make<QZDegreeExpr>(Byte());
    case QZExprKind::MinDegree: return Make<QZMinDegreeExpr>(Byte());
    case QZExprKind::Implicit: return Make<QZImplicitExpr>(Byte());
    case QZExprKind::Ring: return Make<QZRingExpr>(Flag());
    case QZExprKind::Size: return Make<QZSizeExpr>(SignedByte(), true);
    case QZExprKind::RingBondCount: return Make<QZRingBondCountExpr>(Byte());
    case QZExprKind::Valence: return Make<QZValenceExpr>(Byte());
    case QZExprKind::Hyb: return Make<QZHybExpr>(Byte());
    case QZExprKind::Stereo: return Make<QZStereoExpr>(Byte());
    case QZExprKind::DefaultEdge: return Make<QZDefaultEdgeExpr>();
    case QZExprKind::BondOrder: return Make<QZBondOrderExpr>(Byte());
    case QZExprKind::Metal: return Make<QZMetalExpr>();
    case QZExprKind::Halogen: return Make<QZHalogenExpr>();
    case QZExprKind::IntType: return Make<QZIntTypeExpr>(Int32());
    case QZExprKind::SymClass: return Make<QZSymClassExpr>(Int32());
    case QZExprKind::StringType: {
      std::string text = Text();
      return text.empty() ? nullptr : Make<QZStringTypeExpr>(std::move(text));
    }
    default:
      return nullptr;
  }
}

// ---- writing ----

bool Refuse(const char* reason) {
  QZErrorHandler::Warning("%s", reason);
  return false;
}

bool RefuseUnknown() { return Refuse("attempt to write unknown expression to QZBinary file"); }

// The low byte of value; always true.
bool Put(std::string& payload, int value) {
  payload += static_cast<char>(static_cast<uint8_t>(value & 0xFF));
  return true;
}

bool PutInt32(std::string& payload, int value) {
  Put(payload, QZSystem::QZBIntArrayMarker);
  const auto word = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) Put(payload, static_cast<int>(word >> (8 * i)));
  return true;
}

bool PutText(std::string& payload, const std::string& text) {
  if (text.empty() || text.find('\0') != std::string::npos) {
    return Refuse("unable to write QZExprBase -- an empty type text or one with a zero byte "
                  "cannot be stored");
  }
  payload += QZSystem::QZBDataLengthBytes64(text.size());
  payload += text;
  return true;
}

// The classes are told apart by cast: a kind is only a number that a class reports.
template <class Leaf>
const Leaf* As(const QZExprBase& expr) {
  return dynamic_cast<const Leaf*>(&expr);
}

template <class Leaf>
bool PutNothing(const QZExprBase& expr) {
  return As<Leaf>(expr) ? true : RefuseUnknown();
}

template <class Leaf, class Value>
bool PutValue(std::string& payload, const QZExprBase& expr, Value (Leaf::*get)() const) {
  const Leaf* leaf = As<Leaf>(expr);
  return leaf ? Put(payload, static_cast<int>((leaf->*get)())) : RefuseUnknown();
}

template <class Leaf>
bool PutWord(std::string& payload, const QZExprBase& expr, int (Leaf::*get)() const) {
  const Leaf* leaf = As<Leaf>(expr);
  return leaf ? PutInt32(payload, (leaf->*get)()) : RefuseUnknown();
}

bool PutOperands(std::string& payload, const QZExprBase& expr,
                 QZSystem::QZBinaryIOHandler& handler) {
  const auto* op = As<QZOperatorExpr>(expr);
  if (!op || !op->GetLeft()) return RefuseUnknown();
  if (!QZBAppendExprRecord(payload, *op->GetLeft(), handler)) return false;
  if (expr.GetKind() == QZExprKind::Not) return true;
  if (!op->GetRight()) return RefuseUnknown();
  return QZBAppendExprRecord(payload, *op->GetRight(), handler);
}

bool PutHCount(std::string& payload, const QZExprBase& expr) {
  const auto* leaf = As<QZHCountExpr>(expr);
  if (!leaf) return RefuseUnknown();
  // One byte reads back as both bounds.
  if (leaf->GetMinimum() != leaf->GetMaximum()) {
    return Refuse("unable to write QZExprBase -- a hydrogen count range cannot be stored");
  }
  return Put(payload, leaf->GetMinimum());
}

// The kind byte and the node's values.
bool EncodeExpr(std::string& payload, const QZExprBase& expr,
                QZSystem::QZBinaryIOHandler& handler) {
  const uint32_t kind = expr.GetKind();
  if (kind == QZExprKind::Recurs) {
    return Refuse("unable to write QZExprBase -- recursive expressions cannot be stored");
  }
  Put(payload, static_cast<int>(kind));
  switch (kind) {
    case QZExprKind::And:
    case QZExprKind::Or:
    case QZExprKind::Not: return PutOperands(payload, expr, handler);
    case QZExprKind::Const: return PutNothing<QZConstExpr>(expr);
    case QZExprKind::Element: return PutValue(payload, expr, &QZElementExpr::GetAtomicNum);
    case QZExprKind::AromElem:
      return PutValue(payload, expr, &QZAromElemExpr::GetAtomicNum) &&
             PutValue(payload, expr, &QZAromElemExpr::GetAromatic);
    case QZExprKind::Aromatic: return PutValue(payload, expr, &QZAromaticExpr::GetAromatic);
    case QZExprKind::Mass: return PutValue(payload, expr, &QZMassExpr::GetMass);
    case QZExprKind::HCount: return PutHCount(payload, expr);
    case QZExprKind::MinHCount: return PutValue(payload, expr, &QZMinHCountExpr::GetMinimum);
    case QZExprKind::Charge: return PutValue(payload, expr, &QZChargeExpr::GetCharge);
    case QZExprKind::Connect: return PutValue(payload, expr, &QZConnectExpr::GetCount);
    case QZExprKind::Degree:
      // The heavy-degree test shares the kind and reads back as the explicit-degree test.
      if (As<QZHvyDegreeExpr>(expr)) return PutValue(payload, expr, &QZHvyDegreeExpr::GetCount);
      return PutValue(payload, expr, &QZDegreeExpr::GetCount);
    case QZExprKind::MinDegree: return PutValue(payload, expr, &QZMinDegreeExpr::GetMinimum);
    case QZExprKind::Implicit: return PutValue(payload, expr, &QZImplicitExpr::GetCount);
    case QZExprKind::Ring: return PutValue(payload, expr, &QZRingExpr::GetInRing);
    case QZExprKind::Size: return PutValue(payload, expr, &QZSizeExpr::GetSize);
    case QZExprKind::RingBondCount:
      return PutValue(payload, expr, &QZRingBondCountExpr::GetCount);
    case QZExprKind::Valence: return PutValue(payload, expr, &QZValenceExpr::GetValence);
    case QZExprKind::Hyb: return PutValue(payload, expr, &QZHybExpr::GetHyb);
    case QZExprKind::Stereo: return PutValue(payload, expr, &QZStereoExpr::GetStereo);
    case QZExprKind::DefaultEdge: return PutNothing<QZDefaultEdgeExpr>(expr);
    case QZExprKind::BondOrder: return PutValue(payload, expr, &QZBondOrderExpr::GetOrder);
    case QZExprKind::Metal: return PutNothing<QZMetalExpr>(expr);
    case QZExprKind::Halogen: return PutNothing<QZHalogenExpr>(expr);
    case QZExprKind::IntType: return PutWord(payload, expr, &QZIntTypeExpr::GetType);
    case QZExprKind::StringType: {
      const auto* leaf = As<QZStringTypeExpr>(expr);
      return leaf ? PutText(payload, leaf->GetType()) : RefuseUnknown();
    }
    case QZExprKind::SymClass: return PutWord(payload, expr, &QZSymClassExpr::GetSymmetryClass);
    default: return RefuseUnknown();
  }
}

}  // namespace

QZSystem::QZBReturn QZBReadExprRecord(QZPlatform::qzistream& stream, QZExprBase*& tree,
                                      QZSystem::QZBinaryIOHandler& handler) {
  return QZSystem::QZBReadRecord<QZExprBase*>(stream, tree, handler);
}

bool QZBWriteAsExpr(QZPlatform::qzostream& stream, const QZExprBase& expr,
                    QZSystem::QZBinaryIOHandler& handler) {
  return QZSystem::QZBWriteAs<QZExprBase>(stream, expr, handler);
}

bool QZBAppendExprRecord(std::string& payload, const QZExprBase& expr,
                         QZSystem::QZBinaryIOHandler& handler) {
  const auto scratch = QZSystem::QZBScratchStream();
  if (!QZBWriteAsExpr(*scratch, expr, handler) || scratch->Failed()) return false;
  const std::string record = scratch->Str();
  if (record.empty()) return false;
  payload += record;
  return true;
}

QZSystem::QZBReturn QZExprReadFxn::Read(QZPlatform::qzistream& stream, QZExprBase*& tree,
                                        uint64_t length,
                                        QZSystem::QZBinaryIOHandler& handler) const {
  QZSystem::QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  const auto body = payload.OpenStream();
  const int kind = body->GetChar();
  if (kind == static_cast<int>(QZExprKind::Recurs)) {
    QZErrorHandler::Warning("unable to read QZExprBase -- recursive expressions are not stored, "
                            "the expression is skipped");
    return QZBReturn::NoParentClass;
  }
  NodeReader reader(*body, handler);
  Expr decoded = reader.Decode(kind);
  if (reader.Result() == QZBReturn::IncorrectSize) {
    QZErrorHandler::Warning("unable to read QZExprBase -- the record ends inside the 4-byte value "
                            "of expression kind %d", kind);
  }
  if (reader.Result() != QZBReturn::Success) return reader.Result();
  // A node the reader cannot rebuild must not leave its atom or bond without a tree, which would
  // match everything.
  if (!decoded) {
    if (kind == static_cast<int>(QZExprKind::StringType)) {
      QZErrorHandler::Warning("unable to read QZExprBase -- a type expression without its text");
    } else {
      QZErrorHandler::Warning("unable to read QZExprBase -- expression kind %d has no coding",
                              kind);
    }
    return QZBReturn::NoParentClass;
  }
  tree = decoded.release();
  return QZBReturn::Success;
}

bool QZExprWriteFxn::Write(QZPlatform::qzostream& stream, const QZExprBase& expr,
                           QZSystem::QZBinaryIOHandler& handler) const {
  const WriteDepthScope scope;
  if (writeDepth > QZBMaxExprDepth) {
    QZErrorHandler::Warning("unable to write QZExprBase -- expression nested deeper than %u levels",
                            QZBMaxExprDepth);
    return false;
  }
  std::string payload;
  return EncodeExpr(payload, expr, handler) &&
         QZSystem::QZBWriteRecord(stream, kRecordName, payload);
}

}  // namespace QZChem
