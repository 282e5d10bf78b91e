// The operator levels shared by bracket-atom and bond expressions (';' loosest, then ',', then '&'
// or juxtaposition, then '!'), and the bond primitives. Each level is a loop, and runs of '!' are
// counted, so no text nests the call stack.
#include <memory>   // for std::make_unique
#include <string>   // for std::string
#include <utility>  // for std::move

#include "chem/model/qzexpr.h"           // for QZChem::QZAndExpr, QZChem::QZOrExpr, QZChem::QZNotExpr
#include "chem/query/qzexprbond.h"       // for QZChem::QZBondOrderExpr, QZChem::QZStereoExpr, ...
#include "chem/smiles/qzsmartsparser.h"  // for QZChem::QZSmartsParser

namespace QZChem {

namespace {

using ExprPtr = QZSmartsParser::ExprPtr;

// Stereo codes of the single-bond direction marks.
constexpr int UpCode = 2;             // '/'
constexpr int DownCode = 1;           // '\'
constexpr int UpOrUnspecified = 6;    // '/?'
constexpr int DownOrUnspecified = 5;  // '\?'

}  // namespace

QZSmartsParser::ExprPtr QZSmartsParser::ReadExpression(ExprSide side) {
  ExprPtr expr = ReadOrLevel(side);
  while (expr && *pos_ == ';') {
    ++pos_;
    ExprPtr right = ReadOrLevel(side);
    if (!right) return nullptr;
    expr = QZMakeAndExpr(std::move(expr), std::move(right));
  }
  return expr;
}

QZSmartsParser::ExprPtr QZSmartsParser::ReadOrLevel(ExprSide side) {
  ExprPtr expr = ReadAndLevel(side);
  while (expr && *pos_ == ',') {
    ++pos_;
    ExprPtr right = ReadAndLevel(side);
    if (!right) return nullptr;
    expr = QZMakeOrExpr(std::move(expr), std::move(right));
  }
  return expr;
}

QZSmartsParser::ExprPtr QZSmartsParser::ReadAndLevel(ExprSide side) {
  ExprPtr expr = ReadNegation(side);
  while (expr) {
    if (*pos_ == '&') {
      ++pos_;
    } else if (!StartsTerm(side, *pos_)) {
      break;
    }
    ExprPtr right = ReadNegation(side);
    if (!right) return nullptr;
    expr = QZMakeAndExpr(std::move(expr), std::move(right));
  }
  return expr;
}

QZSmartsParser::ExprPtr QZSmartsParser::ReadNegation(ExprSide side) {
  size_t negations = 0;
  for (; *pos_ == '!'; ++pos_) ++negations;
  ExprPtr expr = side == ExprSide::Atom ? ParseBracketAtom() : ReadBondPrimitive();
  for (; expr && negations != 0; --negations) expr = QZMakeNotExpr(std::move(expr));
  return expr;
}

bool QZSmartsParser::StartsTerm(ExprSide side, char c) const {
  if (side == ExprSide::Atom) {
    // Anything but an end of the bracket expression starts a juxtaposed term, which then reports
    // a character that is no primitive.
    switch (c) {
      case '\0':
      case ']':
      case ':':
      case ',':
      case ';':
      case '{':
        return false;
      default:
        return true;
    }
  }
  // Between atoms the expression simply ends at the first character that is no part of a bond.
  switch (c) {
    case '!':
    case '#':
    case '$':
    case '-':
    case '/':
    case ':':
    case '=':
    case '@':
    case '\\':
    case '~':
      return true;
    default:
      return false;
  }
}

QZSmartsParser::ExprPtr QZSmartsParser::ReadBondPrimitive() {
  // '-' and '=' exclude aromatic bonds; '#' and '$' need no such test.
  auto nonAromaticOrder = [](int order) {
    return QZMakeAndExpr(std::make_unique<QZBondOrderExpr>(order), std::make_unique<QZAromaticExpr>(false));
  };
  switch (*pos_) {
    case '-':
      ++pos_;
      return nonAromaticOrder(1);
    case '=':
      ++pos_;
      return nonAromaticOrder(2);
    case '#':
      ++pos_;
      return std::make_unique<QZBondOrderExpr>(3);
    case '$':
      ++pos_;
      return std::make_unique<QZBondOrderExpr>(4);
    case ':':
      ++pos_;
      return std::make_unique<QZAromaticExpr>(true);
    case '@':
      ++pos_;
      return std::make_unique<QZRingExpr>(true);
    case '~':
      ++pos_;
      return std::make_unique<QZConstExpr>();
    case '/':
      ++pos_;
      if (*pos_ != '?') return std::make_unique<QZStereoExpr>(UpCode);
      ++pos_;
      return std::make_unique<QZStereoExpr>(UpOrUnspecified);
    case '\\':
      ++pos_;
      // A backslash escaped for a string literal arrives doubled and still means one.
      if (*pos_ == '\\') ++pos_;
      if (*pos_ != '?') return std::make_unique<QZStereoExpr>(DownCode);
      ++pos_;
      return std::make_unique<QZStereoExpr>(DownOrUnspecified);
    default:
      return ReportExprError();
  }
}

bool QZSmartsParser::ReadBondExpression() {
  if (!previous_ || pendingBond_) return ReportError();
  const char* begin = pos_;
  ExprPtr expr = ReadExpression(ExprSide::Bond);
  if (!expr) return false;
  pendingBond_ = std::move(expr);
  pendingBondText_.assign(begin, pos_);
  return true;
}

}  // namespace QZChem
