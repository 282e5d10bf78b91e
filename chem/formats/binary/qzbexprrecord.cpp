#include "chem/formats/binary/qzbexprrecord.h"

#include <cstdint>  // for int32_t, uint8_t, uint32_t
#include <memory>   // for std::unique_ptr, std::make_unique
#include <utility>  // for std::move

#include "chem/formats/binary/qzbframing.h"     // for QZSystem::QZBReadDataLength
#include "chem/formats/binary/qzbreadrecord.h"  // for QZSystem::QZBReadRecord, QZBWriteAs
#include "chem/formats/binary/qzbrecordio.h"    // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/search/qzexpratom.h"             // for QZChem::QZElementExpr
#include "chem/search/qzexprbond.h"             // for QZChem::QZConstExpr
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

// A value byte as 0..255, or -1 when the payload has ended.
int Byte(QZPlatform::qzistream& body) { return body.GetChar(); }
// The charge, the hydrogen count and the ring size: two's complement.
int SignedByte(QZPlatform::qzistream& body) {
  const int byte = body.GetChar();
  return byte < 0 ? -1 : static_cast<int>(static_cast<int8_t>(static_cast<uint8_t>(byte)));
}
// Non-zero is true, and so is a missing byte (-1).
bool Flag(QZPlatform::qzistream& body) { return body.GetChar() != 0; }

// The integer marker, then four bytes in the writer's order; false when the payload ends inside.
bool Int32(QZPlatform::qzistream& body, int& value) {
  const int marker = body.GetChar();
  unsigned char bytes[4];
  if (body.Read(bytes, sizeof(bytes)) != sizeof(bytes)) return false;
  const bool swap = marker < 0 || QZSystem::QZBIntArrayNeedsSwap(static_cast<uint8_t>(marker));
  uint32_t word = 0;
  for (int i = 0; i < 4; ++i) word |= uint32_t{bytes[swap ? 3 - i : i]} << (8 * i);
  value = static_cast<int32_t>(word);
  return true;
}

// The text up to its first zero byte; a text cut short by the end of the payload keeps the bytes
// that arrived. False for the length 0 (no text).
bool Text(QZPlatform::qzistream& body, std::string& text) {
  const uint64_t length = QZSystem::QZBReadDataLength(body, QZSystem::QZBMaxDataLength);
  if (static_cast<uint32_t>(length) == 0) return false;
  body.ReadString(text, length);
  const size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  return true;
}

// A nested record's result only says whether the operand is there: an operator without one has
// no tree, which is all that can be made of it.
Expr Operand(QZPlatform::qzistream& body, QZSystem::QZBinaryIOHandler& handler) {
  QZExprBase* tree = nullptr;
  QZBReadExprRecord(body, tree, handler);
  return Expr(tree);
}

template <class Leaf, class... Values>
Expr Make(Values... values) {
  return std::make_unique<Leaf>(values...);
}

Expr Decode(int kind, QZPlatform::qzistream& body, QZSystem::QZBinaryIOHandler& handler) {
  switch (kind) {
    case QZExprKind::And:
    case QZExprKind::Or: {
      Expr left = Operand(body, handler);
      Expr right = Operand(body, handler);
      if (!left || !right) return nullptr;
      return QZMakeOperatorExpr(static_cast<uint32_t>(kind), std::move(left), std::move(right));
    }
    case QZExprKind::Not: {
      Expr operand = Operand(body, handler);
      return operand ? QZMakeNotExpr(std::move(operand)) : nullptr;
    }
    case QZExprKind::Const: return Make<QZConstExpr>();
    case QZExprKind::Element: return Make<QZElementExpr>(Byte(body));
    case QZExprKind::AromElem: {
      const int element = Byte(body);
      return Make<QZAromElemExpr>(Flag(body), element);
    }
    case QZExprKind::Aromatic: return Make<QZAromaticExpr>(Flag(body));
    case QZExprKind::Mass: return Make<QZMassExpr>(Byte(body));
    case QZExprKind::HCount: {
      const int count = SignedByte(body);
      return Make<QZHCountExpr>(count, count);
    }
    case QZExprKind::MinHCount: return Make<QZMinHCountExpr>(Byte(body));
    case QZExprKind::Charge: return Make<QZChargeExpr>(SignedByte(body));
    case QZExprKind::Connect: return Make<QZConnectExpr>(Byte(body));
    case QZExprKind::Degree: return Make<QZDegreeExpr>(Byte(body));
    case QZExprKind::MinDegree: return Make<QZMinDegreeExpr>(Byte(body));
    case QZExprKind::Implicit: return Make<QZImplicitExpr>(Byte(body));
    case QZExprKind::Ring: return Make<QZRingExpr>(Flag(body));
    case QZExprKind::Size: return Make<QZSizeExpr>(SignedByte(body), true);
    case QZExprKind::RingBondCount: return Make<QZRingBondCountExpr>(Byte(body));
    case QZExprKind::Valence: return Make<QZValenceExpr>(Byte(body));
    case QZExprKind::Hyb: return Make<QZHybExpr>(Byte(body));
    case QZExprKind::Stereo: return Make<QZStereoExpr>(Byte(body));
    case QZExprKind::DefaultEdge: return Make<QZDefaultEdgeExpr>();
    case QZExprKind::BondOrder: return Make<QZBondOrderExpr>(Byte(body));
    case QZExprKind::Metal: return Make<QZMetalExpr>();
    case QZExprKind::Halogen: return Make<QZHalogenExpr>();
    case QZExprKind::IntType:
    case QZExprKind::SymClass: {
      int value = 0;
      if (!Int32(body, value)) return nullptr;
      if (kind == QZExprKind::IntType) return Make<QZIntTypeExpr>(value);
      return Make<QZSymClassExpr>(value);
    }
    case QZExprKind::StringType: {
      std::string text;
      return Text(body, text) ? Make<QZStringTypeExpr>(std::move(text)) : nullptr;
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
  const auto length = QZSystem::QZBScratchStream();
  if (!QZSystem::QZBWriteDataLength64(*length, text.size())) return false;
  payload += length->Str();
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
bool Encode(std::string& payload, const QZExprBase& expr, QZSystem::QZBinaryIOHandler& handler) {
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
  tree = Decode(kind, *body, handler).release();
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
  return Encode(payload, expr, handler) && QZSystem::QZBWriteRecord(stream, kRecordName, payload);
}

}  // namespace QZChem
