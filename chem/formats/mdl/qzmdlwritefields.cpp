/*
 * Turns single atoms, bonds and numbers into the text pieces a molfile table is built from.
 * Nothing here keeps state: the functions read the model and either return a value or append to
 * the caller's string. QZMDLBondAtoms relies on the vector from QZMDLAtomPositions to turn atom
 * indexes into written numbers, so both must see the same unchanged molecule. The coordinate and
 * decimal functions append a substitute for a value they cannot write and return false, which
 * leaves any warning to the caller.
 */
#include "chem/formats/mdl/qzmdlwritefields.h"

#include <charconv>  // for std::to_chars
#include <cmath>     // for std::isfinite

#include "chem/formats/mdl/qzmdlparity.h"  // for QZChem::QZMDLBondMark
#include "chem/model/qzatombase.h"         // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"    // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"         // for QZChem::QZBondBase
#include "chem/model/qzelements.h"         // for QZChem::QZGetElementSymbol
#include "chem/model/qzmolbase.h"          // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"          // for QZChem::QZStereo
#include "foundation/qziterhandle.h"       // for QZSystem::QZIterHandle
#include "foundation/qztags.h"             // for QZSystem::QZTagRegistry

namespace QZChem {

namespace {

// Enough for any 64-bit integer and any double printed with six decimals up to 1e300.
constexpr size_t kNumberBuffer = 512;
// The sign takes one of the ten columns, so the extremes that fit are 99999.9999 and -9999.9999.
constexpr size_t kCoordinateWidth = 10;

// The text gets no terminating null, so callers must use the returned length. The full buffer size
// stands for failure, which the callers' own length tests reject without a separate flag.
size_t FixedText(double value, int precision, char (&text)[kNumberBuffer]) {
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, precision);
  return result.ec == std::errc() ? static_cast<size_t>(result.ptr - text) : sizeof text;
}

}  // namespace

std::vector<uint32_t> QZMDLAtomPositions(const QZMolBase& mol) {
  // Sized by index rather than by atom count, because indexes may have gaps: atoms at indexes 0
  // and 2 alone get positions 1 and 2, and entry 1 stays 0.
  std::vector<uint32_t> positions(mol.GetMaxAtomIdx(), 0);
  uint32_t next = 1;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetIdx() < positions.size()) positions[atom->GetIdx()] = next;
    ++next;
  }
  return positions;
}

namespace {

std::string TrimmedName(const QZAtomBase& atom) {
  const std::string name = atom.GetName();
  const size_t first = name.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
}

// The pseudo-atom symbols of the molfile format that readers take for an atom without element
// (any atom, any heteroatom, halogen, metal, each with or without hydrogen; an atom list; a lone
// pair). Any other name is refused by some readers and read as an element by others ("Ca").
bool IsPseudoAtomSymbol(const std::string& name) {
  static const char* const kSymbols[] = {"A", "AH", "Q", "QH", "X", "XH", "M", "MH", "L", "LP"};
  for (const char* symbol : kSymbols) {
    if (name == symbol) return true;
  }
  return false;
}

bool IsDummyWithoutRGroup(const QZAtomBase& atom) {
  return atom.GetAtomicNum() == QZAtomicNum::Dummy && atom.GetMapIdx() == 0;
}

}  // namespace

std::string QZMDLAtomSymbol(const QZAtomBase& atom) {
  if (atom.GetAtomicNum() != QZAtomicNum::Dummy) {
    const std::string symbol = QZGetElementSymbol(atom.GetAtomicNum());
    return symbol.empty() ? "*" : symbol;
  }
  if (atom.GetMapIdx() != 0) return "R#";
  const std::string name = TrimmedName(atom);
  return IsPseudoAtomSymbol(name) ? name : "*";
}

// Mirrors the choice made in QZMDLAtomSymbol, so the two must change together. A blank name or "*"
// loses nothing, since the column shows "*" for it anyway.
bool QZMDLLosesAtomName(const QZAtomBase& atom) {
  if (!IsDummyWithoutRGroup(atom)) return false;
  const std::string name = TrimmedName(atom);
  return !name.empty() && name != "*" && !IsPseudoAtomSymbol(name);
}

uint32_t QZMDLBondMarkOf(const QZBondBase& bond) {
  return bond.GetUIntData(QZSystem::QZTagRegistry::BondStereoTag);
}

void QZMDLBondAtoms(const QZBondBase& bond, const std::vector<uint32_t>& positions,
                    uint32_t& first, uint32_t& second) {
  const auto position = [&positions](uint32_t index) {
    return index < positions.size() ? positions[index] : 0;
  };
  first = position(bond.GetBgnIdx());
  second = position(bond.GetEndIdx());
  const uint32_t mark = QZMDLBondMarkOf(bond);
  const bool marked = mark == QZMDLBondMark::Hash || mark == QZMDLBondMark::Wedge ||
                      mark == QZMDLBondMark::Wavy || mark == QZMDLBondMark::DoubleEither;
  // An unmarked bond from position 7 to 3 is written 3 7. A wedge from 7 to 3 stays 7 3, because
  // readers take the first atom as the narrow end.
  if (!marked && second < first) std::swap(first, second);
}

bool QZMDLIsUnspecifiedStereoDouble(const QZBondBase& bond) {
  if (bond.GetOrder() != 2 || QZMDLBondMarkOf(bond) != 0) return false;
  if (!bond.IsChiral() || bond.HasStereoSpecified(QZStereo::CisTrans)) return false;
  // The degree counts the double bond partner too, so two means at least one explicit substituent
  // at each end.
  return bond.GetBgn()->GetExplicitDegree() >= 2 && bond.GetEnd()->GetExplicitDegree() >= 2;
}

void QZAppendMDLInt(std::string& line, int64_t value, size_t width) {
  char text[kNumberBuffer];
  const auto result = std::to_chars(text, text + sizeof text, value);
  const size_t length = static_cast<size_t>(result.ptr - text);
  if (length < width) line.append(width - length, ' ');
  line.append(text, length);
}

// Measures the rounded text, not the value: 99999.99996 becomes 100000.0000, which has eleven
// characters and does not fit.
bool QZFitsMDLCoordinate(double value) {
  if (!std::isfinite(value)) return false;
  char text[kNumberBuffer];
  return FixedText(value, 4, text) <= kCoordinateWidth;
}

bool QZAppendMDLCoordinate(std::string& line, double value) {
  if (!QZFitsMDLCoordinate(value)) {
    // NaN compares false with zero and so takes the negative text.
    line += value > 0.0 ? "99999.9999" : "-9999.9999";
    return false;
  }
  char text[kNumberBuffer];
  const size_t length = FixedText(value, 4, text);
  // The check above keeps length at ten or less, so this unsigned subtraction cannot wrap.
  line.append(kCoordinateWidth - length, ' ');
  line.append(text, length);
  return true;
}

bool QZAppendMDLDecimal(std::string& line, double value) {
  char text[kNumberBuffer];
  const size_t length = std::isfinite(value) ? FixedText(value, 6, text) : sizeof text;
  if (length >= sizeof text) {
    line += "0.000000";
    return false;
  }
  line.append(text, length);
  return true;
}

}  // namespace QZChem
