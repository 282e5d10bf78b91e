// The element table and the symbol parser.
#include "chem/model/qzelements.h"

#include <array>  // for std::array

#include "foundation/qzcharclass.h"  // for QZSystem::QZToLower, QZToUpper

namespace QZChem {

namespace {

using QZSystem::QZToLower;
using QZSystem::QZToUpper;

// One row of kElements. The atomic number is not stored but is the row's index, so inserting,
// removing or reordering a row would renumber the elements after it.
struct QZElementRow {
  // At most two letters, upper case then lower case, which is the exact form TableAtomicNum
  // compares against.
  const char* symbol;
  // Kept apart from the average because rounding would not give it: selenium has 80 here against
  // an average of 78.96.
  uint32_t defaultIsotopeMassNumber;  // 0: no default isotope
  double averageMass;                 // daltons; 0.0: no weight
};

// Standard atomic weights of the late-2000s IUPAC tables (C 12.0107, O 15.9994); elements without a
// stable isotope carry a whole-number weight near a long-lived isotope. 117 has no weight (0.0)
// although its neighbours have one, and 112 to 118 have no default isotope.
constexpr std::array<QZElementRow, QZNumElements> kElements = {{
    {"", 0, 0.0},  // 0
    {"H", 1, 1.00794},  // 1
    {"He", 4, 4.002602},  // 2
    {"Li", 7, 6.941},  // 3
    {"Be", 9, 9.012182},  // 4
    {"B", 11, 10.811},  // 5
    {"C", 12, 12.0107},  // 6
    {"N", 14, 14.0067},  // 7
    {"O", 16, 15.9994},  // 8
    {"F", 19, 18.9984032},  // 9
    {"Ne", 20, 20.1797},  // 10
    {"Na", 23, 22.98976928},  // 11
    {"Mg", 24, 24.305},  // 12
    {"Al", 27, 26.9815386},  // 13
    {"Si", 28, 28.0855},  // 14
    {"P", 31, 30.973762},  // 15
    {"S", 32, 32.065},  // 16
    {"Cl", 35, 35.453},  // 17
    {"Ar", 40, 39.948},  // 18
    {"K", 39, 39.0983},  // 19
    {"Ca", 40, 40.078},  // 20
    {"Sc", 45, 44.955912},  // 21
    {"Ti", 48, 47.867},  // 22
    {"V", 51, 50.9415},  // 23
    {"Cr", 52, 51.9961},  // 24
    {"Mn", 55, 54.938045},  // 25
    {"Fe", 56, 55.845},  // 26
    {"Co", 59, 58.933195},  // 27
    {"Ni", 58, 58.6934},  // 28
    {"Cu", 63, 63.546},  // 29
    {"Zn", 64, 65.38},  // 30
    {"Ga", 69, 69.723},  // 31
    {"Ge", 74, 72.64},  // 32
    {"As", 75, 74.9216},  // 33
    {"Se", 80, 78.96},  // 34
    {"Br", 79, 79.904},  // 35
    {"Kr", 84, 83.798},  // 36
    {"Rb", 85, 85.4678},  // 37
    {"Sr", 88, 87.62},  // 38
    {"Y", 89, 88.90585},  // 39
    {"Zr", 90, 91.224},  // 40
    {"Nb", 93, 92.90638},  // 41
    {"Mo", 98, 95.96},  // 42
    {"Tc", 97, 98.0},  // 43
    {"Ru", 102, 101.07},  // 44
    {"Rh", 103, 102.9055},  // 45
    {"Pd", 106, 106.42},  // 46
    {"Ag", 107, 107.8682},  // 47
    {"Cd", 114, 112.411},  // 48
    {"In", 115, 114.818},  // 49
    {"Sn", 120, 118.71},  // 50
    {"Sb", 121, 121.76},  // 51
    {"Te", 130, 127.6},  // 52
    {"I", 127, 126.90447},  // 53
    {"Xe", 132, 131.293},  // 54
    {"Cs", 133, 132.9054519},  // 55
    {"Ba", 138, 137.327},  // 56
    {"La", 139, 138.90547},  // 57
    {"Ce", 140, 140.116},  // 58
    {"Pr", 141, 140.90765},  // 59
    {"Nd", 142, 144.242},  // 60
    {"Pm", 145, 145.0},  // 61
    {"Sm", 152, 150.36},  // 62
    {"Eu", 153, 151.964},  // 63
    {"Gd", 158, 157.25},  // 64
    {"Tb", 159, 158.92535},  // 65
    {"Dy", 164, 162.5},  // 66
    {"Ho", 165, 164.93032},  // 67
    {"Er", 166, 167.259},  // 68
    {"Tm", 169, 168.93421},  // 69
    {"Yb", 174, 173.054},  // 70
    {"Lu", 175, 174.9668},  // 71
    {"Hf", 180, 178.49},  // 72
    {"Ta", 181, 180.94788},  // 73
    {"W", 184, 183.84},  // 74
    {"Re", 187, 186.207},  // 75
    {"Os", 192, 190.23},  // 76
    {"Ir", 193, 192.217},  // 77
    {"Pt", 195, 195.084},  // 78
    {"Au", 197, 196.966569},  // 79
    {"Hg", 202, 200.59},  // 80
    {"Tl", 205, 204.3833},  // 81
    {"Pb", 208, 207.2},  // 82
    {"Bi", 209, 208.9804},  // 83
    {"Po", 209, 209.0},  // 84
    {"At", 210, 210.0},  // 85
    {"Rn", 222, 222.0},  // 86
    {"Fr", 223, 223.0},  // 87
    {"Ra", 226, 226.0},  // 88
    {"Ac", 227, 227.0},  // 89
    {"Th", 232, 232.03806},  // 90
    {"Pa", 231, 231.03588},  // 91
    {"U", 238, 238.02891},  // 92
    {"Np", 237, 237.0},  // 93
    {"Pu", 244, 244.0},  // 94
    {"Am", 243, 243.0},  // 95
    {"Cm", 247, 247.0},  // 96
    {"Bk", 247, 247.0},  // 97
    {"Cf", 251, 251.0},  // 98
    {"Es", 252, 252.0},  // 99
    {"Fm", 257, 257.0},  // 100
    {"Md", 258, 258.0},  // 101
    {"No", 259, 259.0},  // 102
    {"Lr", 262, 262.0},  // 103
    {"Rf", 261, 267.0},  // 104
    {"Db", 262, 268.0},  // 105
    {"Sg", 263, 271.0},  // 106
    {"Bh", 262, 272.0},  // 107
    {"Hs", 265, 270.0},  // 108
    {"Mt", 266, 276.0},  // 109
    {"Ds", 269, 281.0},  // 110
    {"Rg", 272, 280.0},  // 111
    {"Cn", 0, 285.0},  // 112
    {"Nh", 0, 284.0},  // 113
    {"Fl", 0, 289.0},  // 114
    {"Mc", 0, 288.0},  // 115
    {"Lv", 0, 293.0},  // 116
    {"Ts", 0, 0.0},  // 117
    {"Og", 0, 294.0},  // 118
}};

// A tab or newline counts as part of the symbol, so "C" followed by a tab has length 2 and matches
// no row.
bool EndsSymbol(char c) { return c == '\0' || c == ' '; }

// The IUPAC numeric roots: nil, un, bi, tri, quad, pent, hex, sept, oct, enn; -1 for any other
// letter.
int SystematicDigit(char letter) {
  // The position of a letter is its digit, so the order of this string is the encoding: n is 0, b
  // is 2, s is 7, e is 9.
  constexpr const char* kRoots = "nubtqphsoe";
  const char lower = QZToLower(letter);
  // Stopping at 10 keeps the string's own terminator out of the comparison, so a NUL letter gives
  // -1.
  for (int digit = 0; digit < 10; ++digit) {
    if (kRoots[digit] == lower) return digit;
  }
  return -1;
}

// Symbols of 100 and above: U, then a tens digit of n, u or b, then a units digit.
uint32_t SystematicAtomicNum(const char* symbol) {
  if (QZToUpper(symbol[0]) != 'U') return 0;
  // Reads two characters past the first, which the caller guarantees by coming here only for
  // symbols of length 3.
  const int tens = SystematicDigit(symbol[1]);
  const int units = SystematicDigit(symbol[2]);
  // Limits the result to 100 to 129. "Uub" has tens 1 and units 2 and gives 112; "Utn" has tens 3
  // and gives 0. Numbers from 119 up are returned although the table has no row for them.
  if (tens < 0 || tens > 2 || units < 0) return 0;
  return static_cast<uint32_t>(100 + 10 * tens + units);
}

// Brings both letters to the table's case and scans the rows in order; a NUL as second stands for
// a one-letter symbol.
uint32_t TableAtomicNum(char first, char second) {
  const char wanted[3] = {QZToUpper(first), QZToLower(second), '\0'};
  // The hydrogen isotopes have no rows of their own. The NUL test keeps two-letter symbols such as
  // "Ti" and "Db" out of this shortcut.
  if (wanted[1] == '\0' && (wanted[0] == 'D' || wanted[0] == 'T')) return 1;
  // Starts at 1 because row 0 has an empty symbol and 0 is the answer for no match.
  for (uint32_t atomicNumber = 1; atomicNumber < QZNumElements; ++atomicNumber) {
    const char* symbol = kElements[atomicNumber].symbol;
    // Comparing the second character even when it is NUL makes the match exact: "C" finds carbon
    // at 6 and not "Ca" or "Cl".
    if (symbol[0] == wanted[0] && symbol[1] == wanted[1]) return atomicNumber;
  }
  return 0;
}

}  // namespace

// The bound is checked before indexing; the argument is unsigned, so a negative value converted by
// a caller becomes a large number and also gets the fallback.
const char* QZGetElementSymbol(uint32_t atomicNumber) {
  return atomicNumber < QZNumElements ? kElements[atomicNumber].symbol : "";
}

uint32_t QZGetDefaultIsotopeMass(uint32_t atomicNumber) {
  return atomicNumber < QZNumElements ? kElements[atomicNumber].defaultIsotopeMassNumber : 0;
}

// A result of 0.0 does not by itself mean an invalid number, as row 117 holds it too; callers that
// divide by the mass must allow for it.
double QZGetAverageAtomicMass(uint32_t atomicNumber) {
  return atomicNumber < QZNumElements ? kElements[atomicNumber].averageMass : 0.0;
}

// Measures the symbol first and lets its length choose the parser, so systematic names never
// compete with table symbols: "U" and "Cu" go to the table, "Uuo" to the numeric roots.
uint32_t QZGetAtomicNumFromSymbol(const char* text) {
  if (!text) return 0;
  while (*text == ' ') ++text;
  // Counting stops at 4, enough to tell that a symbol is too long without reading the rest of the
  // text.
  uint32_t length = 0;
  while (length < 4 && !EndsSymbol(text[length])) ++length;
  switch (length) {
    case 1:
      // Passes NUL rather than text[1], which may be the space that ended the symbol, as in "C
      // xyz".
      return TableAtomicNum(text[0], '\0');
    case 2:
      return TableAtomicNum(text[0], text[1]);
    case 3:
      return SystematicAtomicNum(text);
    default:
      // Reached with length 0, for empty or all-space text, and with length 4, for anything longer
      // than three characters.
      return 0;
  }
}

}  // namespace QZChem
