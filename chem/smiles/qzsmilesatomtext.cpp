// Atom text of SMILES: the organic subset, bracket atoms with their isotope, element, charge,
// hydrogen count, chirality mark and map number, and the creation of an atom with its bond to the
// previous one.
#include <array>    // for std::array
#include <cstdint>  // for uint32_t, uint8_t
#include <string>   // for std::string

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"           // for QZChem::QZBondBase
#include "chem/model/qzelements.h"           // for QZChem::QZGetElementSymbol, ...
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"            // for QZChem::QZStereo
#include "chem/smiles/qzsmilesnumbertext.h"  // for QZChem::QZReadSmilesNumber, ...
#include "chem/smiles/qzsmilesparser.h"      // for QZChem::QZSmilesParser
#include "foundation/qzcharclass.h"          // for QZSystem::QZIsLower, QZIsUpper, QZToUpper
#include "foundation/qzerrorhandler.h"       // for QZSystem::QZErrorHandler

namespace QZChem {

using QZSystem::QZIsLower;
using QZSystem::QZIsUpper;
using QZSystem::QZToUpper;

namespace {

// Bounds of the numbers in brackets. Mass numbers stay within 16 bits; charges within the narrowest
// atom record's charge field (-32 to 31); hydrogen counts within the 8-bit implicit count; map
// numbers within a signed 32-bit value, as other formats carry them.
constexpr uint32_t MaxIsotope = 65535;
constexpr uint32_t MaxCharge = 31;
constexpr uint32_t MaxHydrogenCount = 255;
constexpr uint32_t MaxMapIdx = 2147483647;
// "[#n]" takes any atomic number that fits in a byte.
constexpr uint32_t MaxBracketAtomicNumber = 255;
// Chiral bracket atoms turn their hydrogens into atoms; nine or more are refused.
constexpr uint32_t MaxStereoHydrogens = 8;
constexpr uint32_t MaxChiralityMark = 30;

// Atomic numbers by symbol letters: row first letter A-Z, column 0 for a one-letter symbol or
// 1-26 for the second letter a-z; 0 where no element has that symbol.
using SymbolTable = std::array<uint8_t, 26 * 27>;

SymbolTable BuildSymbolTable() {
  SymbolTable table{};
  for (uint32_t z = 1; z < QZNumElements; ++z) {
    const char* symbol = QZGetElementSymbol(z);
    if (!QZIsUpper(symbol[0])) continue;
    const uint32_t column = symbol[1] == '\0' ? 0 : static_cast<uint32_t>(symbol[1] - 'a' + 1);
    if (column > 26) continue;
    table[static_cast<uint32_t>(symbol[0] - 'A') * 27 + column] = static_cast<uint8_t>(z);
  }
  return table;
}

// 0 when the letters are not a symbol; second is '\0' for one-letter symbols.
uint32_t ElementFromSymbol(char first, char second) {
  static const SymbolTable table = BuildSymbolTable();
  if (!QZIsUpper(first) || (second != '\0' && !QZIsLower(second))) return 0;
  const uint32_t column = second == '\0' ? 0 : static_cast<uint32_t>(second - 'a' + 1);
  return table[static_cast<uint32_t>(first - 'A') * 27 + column];
}

// The elements whose lower-case bracket symbol means an aromatic atom.
bool HasAromaticSymbol(uint32_t atomicNumber) {
  switch (atomicNumber) {
    case 5:
    case 6:
    case 7:
    case 8:
    case 13:
    case 14:
    case 15:
    case 16:
    case 31:
    case 32:
    case 33:
    case 34:
    case 49:
    case 50:
    case 51:
    case 52:
    case 81:
    case 82:
    case 83:
    case 84:
      return true;
    default:
      return false;
  }
}

// The second letters that make an element symbol of 'R'.
bool IsRadiumRowSymbol(char second) {
  switch (second) {
    case 'a':
    case 'b':
    case 'e':
    case 'f':
    case 'g':
    case 'h':
    case 'n':
    case 'u':
      return true;
    default:
      return false;
  }
}

// What the element part of a bracket atom stands for.
struct BracketElementText {
  uint32_t atomicNumber = 0;
  bool aromatic = false;
  uint32_t hydrogenIsotope = 0;  // 2 for D, 3 for T
  uint32_t rGroup = 0;           // the number of an R-group atom
  std::string name;              // an unknown symbol of three or more letters
};

}  // namespace

QZAtomBase* QZSmilesParser::AddAtom(uint32_t atomicNumber, bool aromatic) {
  QZAtomBase* atom = mol_->NewAtom(atomicNumber);
  if (!atom) return nullptr;
  if (aromatic) atom->SetAromatic(true);
  if (role_ != 0) atom->SetRxnRole(role_);
  if (previous_) {
    uint32_t bondClass = pendingClass_;
    if (bondClass == 0)
      bondClass = aromatic && previous_->IsAromatic() ? QZBondOrder::Aromatic : QZBondOrder::Single;
    pendingClass_ = 0;
    // Orders come from the Kekule step; the bond keeps its written class as integer type.
    QZBondBase* bond = mol_->NewBond(previous_, atom, 0);
    if (!bond) return nullptr;
    bond->SetIntType(bondClass);
    if (pendingDirection_ != 0) {
      RecordDirection(bond, pendingDirection_);
      pendingDirection_ = 0;
    }
  } else {
    // Branches opened before any atom of this component start at the first atom that follows.
    for (auto entry = branches_.rbegin(); entry != branches_.rend() && !*entry; ++entry) {
      *entry = atom;
    }
  }
  previous_ = atom;
  return atom;
}

bool QZSmilesParser::ReadOrganicAtom(char c) {
  const bool strict = options_->strict != 0;
  uint32_t atomicNumber = 0;
  uint32_t isotope = 0;
  bool aromatic = false;
  switch (c) {
    case '*':
      break;
    case 'B':
      if (*pos_ == 'r' || (*pos_ == 'R' && !strict)) {
        ++pos_;
        atomicNumber = 35;
      } else {
        atomicNumber = 5;
      }
      break;
    case 'C':
      if (*pos_ == 'l' || (*pos_ == 'L' && !strict)) {
        ++pos_;
        atomicNumber = 17;
      } else {
        atomicNumber = 6;
      }
      break;
    case 'N':
      atomicNumber = 7;
      break;
    case 'O':
      atomicNumber = 8;
      break;
    case 'P':
      atomicNumber = 15;
      break;
    case 'S':
      atomicNumber = 16;
      break;
    case 'F':
      atomicNumber = 9;
      break;
    case 'I':
      atomicNumber = 53;
      break;
    case 'c':
    case 'n':
    case 'o':
    case 'p':
    case 's':
      atomicNumber = ElementFromSymbol(QZToUpper(c), '\0');
      aromatic = true;
      break;
    case 'b':
      if (strict) return false;
      if (*pos_ == 'r' || *pos_ == 'R') {
        ++pos_;
        atomicNumber = 35;
      } else {
        atomicNumber = 5;
        aromatic = true;
      }
      break;
    case 'H':
    case 'h':
      if (strict) return false;
      atomicNumber = 1;
      break;
    case 'D':
    case 'd':
      if (strict) return false;
      atomicNumber = 1;
      isotope = 2;
      break;
    case 'T':
    case 't':
      if (strict) return false;
      atomicNumber = 1;
      isotope = 3;
      break;
    default:
      return false;
  }
  QZAtomBase* atom = AddAtom(atomicNumber, aromatic);
  if (!atom) return false;
  if (isotope != 0) atom->SetIsotope(isotope);
  return true;
}

namespace {

// The element part after the isotope; pos ends after it. False for text that names no atom.
bool ReadBracketElement(const char*& pos, bool strict, BracketElementText& element) {
  const char first = *pos;
  if (QZIsUpper(first) && QZIsLower(pos[1]) && QZIsLower(pos[2])) {
    const char* end = pos + 1;
    while (QZIsLower(*end)) ++end;
    element.name.assign(pos, end);
    pos = end;
    return true;
  }
  if (first == '*') {
    ++pos;
    return true;
  }
  bool leadingZero = false;
  if (first == '#') {
    ++pos;
    return QZReadSmilesNumber(pos, MaxBracketAtomicNumber, element.atomicNumber, leadingZero) ==
           QZSmilesNumber::Read;
  }
  if ((first == 'R' || first == 'r') && pos[1] >= '1' && pos[1] <= '9') {
    if (strict) return false;
    ++pos;
    return QZReadSmilesNumber(pos, MaxMapIdx, element.rGroup, leadingZero) == QZSmilesNumber::Read;
  }
  if ((first == 'R' || first == 'r') && !IsRadiumRowSymbol(pos[1])) return false;
  // A symbol starts with a letter; reading a second character past the NUL would leave the text.
  if (!QZIsUpper(first) && !QZIsLower(first)) return false;
  const char upper = QZToUpper(first);
  uint32_t atomicNumber = QZIsLower(pos[1]) ? ElementFromSymbol(upper, pos[1]) : 0;
  uint32_t length = 2;
  if (atomicNumber == 0) {
    atomicNumber = ElementFromSymbol(upper, '\0');
    length = 1;
  }
  if (atomicNumber == 0 && (upper == 'D' || upper == 'T')) {
    if (strict) return false;
    atomicNumber = 1;
    element.hydrogenIsotope = upper == 'D' ? 2 : 3;
  }
  if (atomicNumber == 0) return false;
  element.atomicNumber = atomicNumber;
  element.aromatic = QZIsLower(first) && HasAromaticSymbol(atomicNumber);
  pos += length;
  return true;
}

}  // namespace

bool QZSmilesParser::ReadBracketAtom() {
  uint32_t isotope = 0;
  bool leadingZero = false;
  if (QZReadSmilesNumber(pos_, MaxIsotope, isotope, leadingZero) == QZSmilesNumber::TooLarge) {
    return false;
  }
  BracketElementText element;
  if (!ReadBracketElement(pos_, options_->strict != 0, element)) return false;
  QZAtomBase* atom = AddAtom(element.atomicNumber, element.aromatic);
  if (!atom) return false;
  bracketAtoms_.push_back(atom);
  if (!element.name.empty()) atom->SetName(element.name);
  if (isotope != 0) {
    atom->SetIsotope(isotope);
  } else if (element.hydrogenIsotope != 0) {
    atom->SetIsotope(element.hydrogenIsotope);
  }
  if (element.rGroup != 0) atom->SetMapIdx(element.rGroup);

  uint32_t hCount = 0;
  bool hasHCount = false;
  bool hasChirality = false;
  if (!ReadBracketProperties(atom, hCount, hasHCount, hasChirality)) return false;
  return FinishBracketHydrogens(atom, hCount, hasHCount, hasChirality);
}

bool QZSmilesParser::ReadBracketProperties(QZAtomBase* atom, uint32_t& hCount, bool& hasHCount,
                                           bool& hasChirality) {
  const bool strict = options_->strict != 0;
  int charge = 0;
  for (;;) {
    // An unterminated bracket ends at the NUL, which is never consumed.
    if (*pos_ == '\0') return false;
    const char c = *pos_++;
    bool leadingZero = false;
    switch (c) {
      case ']':
        return true;
      case '+':
      case '-':
        if (charge != 0 || !ReadCharge(c, charge)) return false;
        if (charge != 0) atom->SetFormalCharge(charge);
        break;
      case 'H': {
        if (hasHCount) return false;
        hasHCount = true;
        const QZSmilesNumber read = QZReadSmilesNumber(pos_, MaxHydrogenCount, hCount, leadingZero);
        if (read == QZSmilesNumber::TooLarge ||
            (read == QZSmilesNumber::Read && leadingZero && strict)) {
          return false;
        }
        if (read == QZSmilesNumber::None) hCount = 1;
        break;
      }
      case '@': {
        if (hasChirality) return false;
        hasChirality = true;
        uint32_t mark = 0;
        bool recorded = false;
        if (!ReadChirality(mark, recorded)) return false;
        if (recorded && (mark == 1 || mark == 2)) {
          chiralities_.emplace_back(atom, mark == 1 ? QZStereo::Left : QZStereo::Right);
        }
        break;
      }
      case ':': {
        uint32_t mapIdx = 0;
        if (QZReadSmilesNumber(pos_, MaxMapIdx, mapIdx, leadingZero) != QZSmilesNumber::Read ||
            (leadingZero && strict)) {
          return false;
        }
        if (mapIdx != 0) atom->SetMapIdx(mapIdx);
        if (*pos_ != ']') return false;
        break;
      }
      default:
        return false;
    }
  }
}

bool QZSmilesParser::ReadCharge(char sign, int& charge) {
  const int direction = sign == '+' ? 1 : -1;
  uint32_t magnitude = 1;
  bool leadingZero = false;
  const QZSmilesNumber read = QZReadSmilesNumber(pos_, MaxCharge, magnitude, leadingZero);
  if (read == QZSmilesNumber::TooLarge) return false;
  if (read == QZSmilesNumber::Read) {
    if (leadingZero && options_->strict) return false;
  } else {
    while (*pos_ == sign) {
      ++pos_;
      if (++magnitude > MaxCharge) return false;
    }
  }
  charge = direction * static_cast<int>(magnitude);
  return true;
}

bool QZSmilesParser::ReadChirality(uint32_t& mark, bool& recorded) {
  mark = 1;
  while (*pos_ == '@') {
    ++pos_;
    if (++mark > MaxChiralityMark) return false;
  }
  struct StereoClass {
    char first;
    char second;
    uint32_t highest;
  };
  static constexpr StereoClass Classes[] = {
      {'T', 'H', 2}, {'S', 'P', 3}, {'O', 'H', 30}, {'T', 'B', 20}, {'A', 'L', 2}};
  uint32_t highest = MaxChiralityMark;
  bool hasClass = false;
  recorded = true;
  for (const StereoClass& stereoClass : Classes) {
    if (pos_[0] == stereoClass.first && pos_[1] == stereoClass.second) {
      pos_ += 2;
      highest = stereoClass.highest;
      hasClass = true;
      recorded = stereoClass.first == 'T' && stereoClass.second == 'H';
      break;
    }
  }
  uint32_t number = 0;
  bool leadingZero = false;
  switch (QZReadSmilesNumber(pos_, highest, number, leadingZero)) {
    case QZSmilesNumber::TooLarge:
      return false;
    case QZSmilesNumber::Read:
      if (leadingZero && options_->strict) return false;
      mark = number;
      break;
    case QZSmilesNumber::None:
      if (hasClass) mark = 1;
      break;
  }
  return true;
}

bool QZSmilesParser::FinishBracketHydrogens(QZAtomBase* atom, uint32_t hCount, bool hasHCount,
                                            bool hasChirality) {
  if (!hasHCount) return true;
  if (!hasChirality) {
    atom->SetImplicitHCount(hCount);
    return true;
  }
  if (hCount > MaxStereoHydrogens) {
    QZSystem::QZErrorHandler::Warning(
        "Maximum of 8 explicit stereo hydrogens exceeded in SMILES input");
    return false;
  }
  // Made right after their atom, so they follow the bond to the preceding atom in its bond list.
  stereoHydrogens_.emplace_back(atom, hCount);
  for (uint32_t i = 0; i < hCount; ++i) {
    QZAtomBase* hydrogen = mol_->NewAtom(1);
    if (!hydrogen) return false;
    if (role_ != 0) hydrogen->SetRxnRole(role_);
    QZBondBase* bond = mol_->NewBond(atom, hydrogen, 0);
    if (!bond) return false;
    bond->SetIntType(QZBondOrder::Single);
  }
  return true;
}

}  // namespace QZChem
