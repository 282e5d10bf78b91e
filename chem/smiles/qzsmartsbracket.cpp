// SMARTS bracket atoms: the primitives inside '[' ... ']', element symbols, hydrogen counts and
// ranges, recursive "$(...)", and what may follow the expression ("{LG}", the reaction-change
// annotation of product atoms, the map index).
#include <climits>  // for INT_MAX
#include <cstdint>  // for uint32_t
#include <cstring>  // for strncmp
#include <memory>   // for std::make_unique, std::unique_ptr
#include <string>   // for std::string
#include <utility>  // for std::move

#include "chem/match/qzsubsearch.h"          // for QZChem::QZSubSearch
#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzelements.h"           // for QZChem::QZGetElementSymbol
#include "chem/model/qzqmolbase.h"           // for QZChem::QZQMolBase
#include "chem/query/qzexpratom.h"           // for the atom primitives
#include "chem/query/qzexprbond.h"           // for QZChem::QZConstExpr, QZChem::QZRingExpr, ...
#include "chem/query/qzexprchange.h"         // for the reaction change markers
#include "chem/query/qzexprrecurs.h"         // for QZChem::QZRecursExpr
#include "chem/smiles/qzsmartsparse.h"       // for QZChem::QZSmartsMaxRecursionDepth, ...
#include "chem/smiles/qzsmartsparser.h"      // for QZChem::QZSmartsParser
#include "chem/smiles/qzsmartssteps.h"       // for QZChem::QZSmartsResolveBareHydrogen
#include "foundation/qzcharclass.h"          // for QZSystem::QZIsLower, QZIsUpper
#include "foundation/qzerrorhandler.h"       // for QZSystem::QZErrorHandler
#include "foundation/qztags.h"               // for QZSystem::QZGetTag

namespace QZChem {

namespace {

using ExprPtr = QZSmartsParser::ExprPtr;
using QZSystem::QZIsLower;
using QZSystem::QZIsUpper;

// Bracket symbols run from helium to roentgenium; hydrogen is written #1 ('H' counts hydrogens).
constexpr uint32_t FirstBracketElement = 2;
constexpr uint32_t LastBracketElement = 111;
// The query-molecule factory code of the patterns inside "$(...)".
constexpr unsigned RecursivePatternCode = 1;
constexpr int OpenBound = -1;

// The atomic number whose symbol is exactly the length letters at text, 0 when none.
uint32_t BracketElement(const char* text, size_t length) {
  for (uint32_t z = FirstBracketElement; z <= LastBracketElement; ++z) {
    const char* symbol = QZGetElementSymbol(z);
    if (strncmp(symbol, text, length) == 0 && symbol[length] == '\0') return z;
  }
  return 0;
}

// Upper-case symbols of the elements that take part in aromatic rings test aromaticity as well.
bool TestsAliphatic(uint32_t atomicNumber) {
  switch (atomicNumber) {
    case 6:
    case 7:
    case 8:
    case 15:
    case 16:
    case 33:
    case 34:
    case 52:
      return true;
    default:
      return false;
  }
}

// The lower-case (aromatic) symbols: c, n, o, p, s, as, se, si, te.
uint32_t AromaticElement(char first, char second) {
  switch (first) {
    case 'a':
      return second == 's' ? 33 : 0;
    case 's':
      return second == 'e' ? 34 : second == 'i' ? 14 : second == '\0' ? 16 : 0;
    case 't':
      return second == 'e' ? 52 : 0;
    case 'c':
      return second == '\0' ? 6 : 0;
    case 'n':
      return second == '\0' ? 7 : 0;
    case 'o':
      return second == '\0' ? 8 : 0;
    case 'p':
      return second == '\0' ? 15 : 0;
    default:
      return 0;
  }
}

ExprPtr UpperCaseElement(uint32_t atomicNumber) {
  const int z = static_cast<int>(atomicNumber);
  if (TestsAliphatic(atomicNumber)) return std::make_unique<QZAromElemExpr>(false, z);
  return std::make_unique<QZElementExpr>(z);
}

uint32_t LeavingGroupTag() {
  static const uint32_t tag = QZSystem::QZGetTag(QZGetLeavingGroupTagName());
  return tag;
}

}  // namespace

bool QZSmartsParser::ReadBracketAtom() {
  const char* begin = pos_;
  ++pos_;
  ExprPtr expr = ReadExpression(ExprSide::Atom);
  if (!expr) return false;
  expr = QZSmartsResolveBareHydrogen(std::move(expr));
  const bool leavingGroup = ReadLeavingGroupMark();
  if (role_ == ProductRole && !ReadChangeAnnotation(expr)) return false;
  uint32_t mapIdx = 0;
  if (*pos_ == ':' && !ReadMapIndex(mapIdx)) return false;
  if (*pos_ != ']') return ReportError();
  ++pos_;
  if (!AddAtom(std::move(expr), begin, pos_)) return false;
  if (leavingGroup) previous_->SetBoolData(LeavingGroupTag(), true);
  if (mapIdx != 0) previous_->SetMapIdx(mapIdx);
  return true;
}

QZSmartsParser::ExprPtr QZSmartsParser::ParseBracketAtom() {
  // Symbols come first, two letters before one, so [Cl], [Hg] and [as] are elements.
  if (ExprPtr element = ReadElementSymbol()) return element;
  const char c = *pos_;
  int number = 0;
  bool present = false;
  switch (c) {
    case '*':
      ++pos_;
      return std::make_unique<QZConstExpr>();
    case '#':
      ++pos_;
      if (!ReadNumber(number, present)) return nullptr;
      if (!present) break;
      return std::make_unique<QZElementExpr>(number);
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      if (!ReadNumber(number, present)) return nullptr;
      if (*pos_ != '?') return std::make_unique<QZMassExpr>(number);
      // [13?C]: this isotope or none.
      ++pos_;
      return std::make_unique<QZMassExpr>(-number);
    case '+':
    case '-': {
      ++pos_;
      if (!ReadNumber(number, present)) return nullptr;
      if (!present) {
        // "+++" is +3: one for the sign itself and one for each repetition.
        for (number = 1; *pos_ == c && number < INT_MAX; ++pos_) ++number;
        if (*pos_ == c) return ReportExprError();
      }
      return std::make_unique<QZChargeExpr>(c == '-' ? -number : number);
    }
    case '@':
      ++pos_;
      if (*pos_ != '@') return std::make_unique<QZStereoExpr>(QZSmartsLeftHanded);
      ++pos_;
      return std::make_unique<QZStereoExpr>(QZSmartsRightHanded);
    case 'H':
      return ReadHydrogenCount();
    case 'h':
      ++pos_;
      if (!ReadNumber(number, present)) return nullptr;
      return std::make_unique<QZImplicitExpr>(present ? number : 1);
    case 'D':
      ++pos_;
      if (!ReadNumber(number, present)) return nullptr;
      if (!present) break;
      return std::make_unique<QZDegreeExpr>(number);
    case 'X':
      ++pos_;
      if (!ReadNumber(number, present)) return nullptr;
      if (!present) break;
      return std::make_unique<QZConnectExpr>(number);
    case 'v':
      ++pos_;
      if (!ReadNumber(number, present)) return nullptr;
      // A bare 'v' is refused without a report.
      if (!present) return nullptr;
      return std::make_unique<QZValenceExpr>(number);
    case '^':
      ++pos_;
      if (!ReadNumber(number, present)) return nullptr;
      return std::make_unique<QZHybExpr>(present ? number : 1);
    case 'R':
    case 'x':
      ++pos_;
      if (!ReadNumber(number, present)) return nullptr;
      if (!present) return std::make_unique<QZRingExpr>(true);
      return std::make_unique<QZRingBondCountExpr>(number);
    case 'r':
      ++pos_;
      if (!ReadNumber(number, present)) return nullptr;
      if (!present) return std::make_unique<QZRingExpr>(true);
      if (number == 0) return std::make_unique<QZRingExpr>(false);
      return std::make_unique<QZSizeExpr>(number, true);
    case 'a':
      ++pos_;
      return std::make_unique<QZAromaticExpr>(true);
    case 'A':
      ++pos_;
      return std::make_unique<QZAromaticExpr>(false);
    case '$':
      return ReadRecursive();
    default:
      break;
  }
  // No primitive starts here, or a letter that needs digits has none: the caret marks the place.
  return ReportExprError();
}

QZSmartsParser::ExprPtr QZSmartsParser::ReadElementSymbol() {
  const char first = pos_[0];
  const char second = first == '\0' ? '\0' : pos_[1];
  if (QZIsUpper(first)) {
    if (QZIsLower(second)) {
      if (const uint32_t z = BracketElement(pos_, 2)) {
        pos_ += 2;
        return UpperCaseElement(z);
      }
    }
    if (const uint32_t z = BracketElement(pos_, 1)) {
      ++pos_;
      return UpperCaseElement(z);
    }
    return nullptr;
  }
  if (!QZIsLower(first)) return nullptr;
  size_t length = 2;
  uint32_t z = QZIsLower(second) ? AromaticElement(first, second) : 0;
  if (z == 0) {
    length = 1;
    z = AromaticElement(first, '\0');
  }
  if (z == 0) return nullptr;
  pos_ += length;
  return std::make_unique<QZAromElemExpr>(true, static_cast<int>(z));
}

QZSmartsParser::ExprPtr QZSmartsParser::ReadHydrogenCount() {
  ++pos_;
  int low = 0;
  bool hasLow = false;
  if (!ReadNumber(low, hasLow)) return nullptr;
  if (hasLow) return std::make_unique<QZHCountExpr>(low, low);
  // A bare H: a hydrogen count of exactly one, or hydrogen itself (resolved after the bracket).
  if (*pos_ != '{') return std::make_unique<QZHCountExpr>(OpenBound, OpenBound);
  // H{a,b}, H{a,}, H{,b}, H{a}; an empty, reversed or malformed range is refused without a report.
  ++pos_;
  if (!ReadNumber(low, hasLow)) return nullptr;
  int high = low;
  bool hasHigh = hasLow;
  if (*pos_ == ',') {
    ++pos_;
    if (!ReadNumber(high, hasHigh)) return nullptr;
  }
  if (*pos_ != '}' || (!hasLow && !hasHigh) || (hasLow && hasHigh && high < low)) return nullptr;
  ++pos_;
  return std::make_unique<QZHCountExpr>(hasLow ? low : OpenBound, hasHigh ? high : OpenBound);
}

QZSmartsParser::ExprPtr QZSmartsParser::ReadRecursive() {
  // Errors here leave the caret under the '$'.
  if (pos_[1] != '(' || depth_ >= QZSmartsMaxRecursionDepth) return ReportExprError();
  const char* inner = pos_ + 2;
  const char* close = inner;
  for (uint32_t open = 1; *close != '\0'; ++close) {
    if (*close == '(') ++open;
    if (*close == ')' && --open == 0) break;
  }
  if (*close == '\0' || close == inner) return ReportExprError();
  std::unique_ptr<QZQMolBase> pattern;
  QZNewQMolHolder(pattern, RecursivePatternCode);
  // The inner parse reports its own errors against the inner text.
  if (!pattern ||
      !QZParseSmartsNested(*pattern, std::string(inner, close).c_str(), flags_, depth_ + 1)) {
    return nullptr;
  }
  // A pattern without atoms (only blanks or dots) could never match anything.
  if (pattern->NumAtoms() == 0) return ReportExprError();
  auto search = std::make_unique<QZSubSearch>(*pattern);
  pos_ = close + 1;
  return std::make_unique<QZRecursExpr>(std::move(search));
}

bool QZSmartsParser::ReadLeavingGroupMark() {
  static constexpr char Mark[] = "{LG}";
  // strncmp stops at the end of the text, so a short text is never read past.
  if (strncmp(pos_, Mark, sizeof Mark - 1) != 0) return false;
  pos_ += sizeof Mark - 1;
  return true;
}

bool QZSmartsParser::ReadChangeAnnotation(ExprPtr& expr) {
  // {[sign]digits[H sign digits][@|@@]}: the charge change, hydrogen change and parity of a
  // product atom. Without the closing '}' nothing is added and reading goes on where it stopped.
  if (*pos_ != '{') return true;
  ++pos_;
  auto readSigned = [this](int& value) {
    const bool negative = *pos_ == '-';
    if (*pos_ == '-' || *pos_ == '+') ++pos_;
    bool present = false;
    value = 0;
    if (!ReadNumber(value, present)) return false;
    if (negative) value = -value;
    return true;
  };
  int chargeChange = 0;
  int hydrogenChange = 0;
  int parity = 0;
  if (!readSigned(chargeChange)) return false;
  if (*pos_ == 'H') {
    ++pos_;
    if (!readSigned(hydrogenChange)) return false;
  }
  if (*pos_ == '@') {
    ++pos_;
    parity = QZSmartsLeftHanded;
    if (*pos_ == '@') {
      ++pos_;
      parity = QZSmartsRightHanded;
    }
  }
  if (*pos_ != '}') return true;
  ++pos_;
  if (chargeChange != 0) {
    expr = QZMakeAndExpr(std::move(expr), std::make_unique<QZFormalChargeChangeExpr>(chargeChange));
  }
  if (hydrogenChange != 0) {
    expr = QZMakeAndExpr(std::move(expr), std::make_unique<QZHCountChangeExpr>(OpenBound, hydrogenChange));
  }
  if (parity != 0) expr = QZMakeAndExpr(std::move(expr), std::make_unique<QZAtomParityChangeExpr>(parity));
  return true;
}

bool QZSmartsParser::ReadMapIndex(uint32_t& mapIdx) {
  ++pos_;
  int number = 0;
  bool present = false;
  if (!ReadNumber(number, present)) return false;
  if (!present) return ReportError();
  if (number == 0) {
    QZSystem::QZErrorHandler::Warning("invalid map index '0' used");
  }
  mapIdx = static_cast<uint32_t>(number);
  return true;
}

}  // namespace QZChem
