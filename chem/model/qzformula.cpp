// Element counting, the Hill-order formula text and the molecular weight.
#include "chem/model/qzformula.h"

#include <algorithm>     // for std::sort, std::clamp
#include <charconv>      // for std::to_chars
#include <cstring>       // for std::strcmp
#include <limits>        // for std::numeric_limits
#include <numeric>       // for std::iota
#include <system_error>  // for std::errc

#include "chem/model/qzatombase.h"       // for QZAtomBase
#include "chem/model/qzatomicnumbers.h"  // for QZAtomicNum
#include "chem/model/qzisotopes.h"       // for QZIsKnownIsotope, QZGetIsotopeMass
#include "chem/model/qzmolbase.h"        // for QZMolBase
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZAtomicNum::Carbon;
using QZAtomicNum::Dummy;
using QZAtomicNum::Hydrogen;

// Tallies a molecule's atoms by element, writes the tally as Hill-order text and sums the
// molecular weight. QZMolecularFormulaText runs the two formula steps in order, QZCountElements
// and then QZFormatFormula, and hands both the same isotopes pointer, so a null one turns off both
// the separate D and T counting and their printing. QZFormatFormula clears the string and the
// append helpers then only add to it. The weight takes its own walk over the atoms and uses no
// counts. The one piece of shared state is the symbol order table, built on first use and constant
// afterwards.
const char* FormulaSymbol(uint32_t atomicNumber) {
  return atomicNumber == Dummy ? "X" : QZGetElementSymbol(atomicNumber);
}

// Every atomic number once, ordered by the bytes of its formula symbol (so X falls between W and
// Xe, and Cn between Cm and Co).
const std::array<uint32_t, QZNumElements>& SymbolOrder() {
  // Sorted once, on the first call; the language makes this initialisation thread-safe. strcmp
  // needs a non-null symbol for every number below QZNumElements.
  static const std::array<uint32_t, QZNumElements> order = [] {
    std::array<uint32_t, QZNumElements> atomicNumbers;
    std::iota(atomicNumbers.begin(), atomicNumbers.end(), 0u);
    std::sort(atomicNumbers.begin(), atomicNumbers.end(), [](uint32_t a, uint32_t b) {
      return std::strcmp(FormulaSymbol(a), FormulaSymbol(b)) < 0;
    });
    return atomicNumbers;
  }();
  return order;
}

template <class Integer>
void AppendDecimal(std::string& text, Integer value) {
  // The longest 64-bit decimal takes 20 characters, so 24 are enough. to_chars writes no
  // terminator, hence the append by range.
  char digits[24];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof(digits), value);
  if (result.ec == std::errc()) text.append(digits, result.ptr);
}

// The zero test matters because QZAppendElementCount writes a bare symbol for a count of 0.
void AppendCount(std::string& text, const char* symbol, uint32_t count) {
  if (count != 0) QZAppendElementCount(text, symbol, count);
}

// Counts that do not add up (more isotopes than hydrogens) leave no ordinary hydrogens rather
// than a wrapped-around count.
void AppendHydrogens(std::string& formula, uint32_t hydrogens,
                     const QZHydrogenIsotopeCounts& isotopes) {
  // The hydrogen count includes the isotopes, so they are subtracted here: CH3D arrives as 4
  // hydrogens with 1 deuterium and gives H3, then D. The sum is 64-bit so that two large counts
  // cannot wrap.
  const uint64_t heavy = uint64_t{isotopes.deuterium} + isotopes.tritium;
  AppendCount(formula, "H", hydrogens > heavy ? static_cast<uint32_t>(hydrogens - heavy) : 0);
  AppendCount(formula, "D", isotopes.deuterium);
  AppendCount(formula, "T", isotopes.tritium);
}

void AppendCharge(std::string& formula, int totalCharge) {
  if (totalCharge > 0) {
    formula += '+';
    if (totalCharge > 1) AppendDecimal(formula, totalCharge);
  } else if (totalCharge == -1) {
    formula += '-';
  } else if (totalCharge < -1) {
    // to_chars supplies the minus sign itself, so -2 becomes "-2"; the positive branch has to add
    // its plus.
    AppendDecimal(formula, totalCharge);
  }
}

double AtomMass(const QZAtomBase& atom, QZAtomMasses masses) {
  const uint32_t atomicNumber = atom.GetAtomicNum();
  const uint32_t massNumber = atom.GetIsotope();
  // A dummy atom never reaches the isotope table, whatever mass number it carries.
  if (masses == QZAtomMasses::Isotope && atomicNumber != Dummy &&
      QZIsKnownIsotope(atomicNumber, massNumber)) {
    return QZGetIsotopeMass(atomicNumber, massNumber);
  }
  return QZGetAverageAtomicMass(atomicNumber);
}

}  // namespace

int QZCountElements(QZElementCounts& counts, QZHydrogenIsotopeCounts* isotopes,
                    const QZMolBase& mol) {
  counts.fill(0);
  // Summed wide and clamped: a signed overflow would be undefined.
  int64_t totalCharge = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    totalCharge += atom->GetFormalCharge();
    counts[Hydrogen] += atom->GetImplicitHCount();
    const uint32_t atomicNumber = atom->GetAtomicNum();
    // Numbers past the table fall to index 0, which keeps the write in bounds.
    ++counts[atomicNumber < QZNumElements ? atomicNumber : 0];
    // Only explicit hydrogen atoms can count as isotopes; implicit ones have no atom to carry a
    // mass number.
    if (isotopes && atomicNumber == Hydrogen) {
      if (atom->GetIsotope() == 2) ++isotopes->deuterium;
      if (atom->GetIsotope() == 3) ++isotopes->tritium;
    }
  }
  return static_cast<int>(std::clamp<int64_t>(totalCharge, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

void QZFormatFormula(std::string& formula, const QZElementCounts& counts,
                     const QZHydrogenIsotopeCounts* isotopes, int totalCharge) {
  formula.clear();
  const auto appendElement = [&](uint32_t atomicNumber) {
    if (counts[atomicNumber] == 0) return;
    if (atomicNumber == Hydrogen && isotopes) {
      AppendHydrogens(formula, counts[Hydrogen], *isotopes);
    } else {
      QZAppendElementCount(formula, FormulaSymbol(atomicNumber), counts[atomicNumber]);
    }
  };
  const bool hasCarbon = counts[Carbon] != 0;
  if (hasCarbon) {
    appendElement(Carbon);
    appendElement(Hydrogen);
  }
  for (uint32_t atomicNumber : SymbolOrder()) {
    // The table also holds C and H, so they are skipped once written up front. Without carbon they
    // keep their sorted place: one H and one Cl give "ClH".
    if (!hasCarbon || (atomicNumber != Carbon && atomicNumber != Hydrogen)) {
      appendElement(atomicNumber);
    }
  }
  AppendCharge(formula, totalCharge);
}

void QZAppendElementCount(std::string& text, const char* symbol, uint32_t count) {
  if (symbol) text += symbol;
  // Counts of 0 and 1 both leave the symbol bare, so callers drop zeros first.
  if (count > 1) AppendDecimal(text, count);
}

void QZMolecularFormulaText(std::string& formula, const QZMolBase& mol,
                            QZHydrogenIsotopes hydrogenIsotopes) {
  // Left uninitialised because QZCountElements fills it; the isotope counts rely on their member
  // initialisers instead.
  QZElementCounts counts;
  QZHydrogenIsotopeCounts isotopes;
  QZHydrogenIsotopeCounts* shownIsotopes =
      hydrogenIsotopes == QZHydrogenIsotopes::Shown ? &isotopes : nullptr;
  const int totalCharge = QZCountElements(counts, shownIsotopes, mol);
  QZFormatFormula(formula, counts, shownIsotopes, totalCharge);
}

double QZCalculateMolecularWeight(const QZMolBase& mol, QZAtomMasses masses) {
  double weight = 0.0;
  // Kept as an integer and multiplied once at the end, which avoids a rounding step per atom.
  uint64_t implicitHydrogens = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    weight += AtomMass(**atom, masses);
    implicitHydrogens += atom->GetImplicitHCount();
  }
  return weight + static_cast<double>(implicitHydrogens) * QZGetAverageAtomicMass(Hydrogen);
}

}  // namespace QZChem
