// The molecular formula as text in Hill order, the element counts it is written from, and the
// molecular weight.
#ifndef QZ_CHEM_MODEL_QZFORMULA_H
#define QZ_CHEM_MODEL_QZFORMULA_H

#include <array>    // for std::array
#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include "chem/model/qzelements.h"  // for QZNumElements

namespace QZChem {

class QZMolBase;

// Atom counts by atomic number; atoms above 118 count at index 0 with the dummy atoms.
using QZElementCounts = std::array<uint32_t, QZNumElements>;

// Hydrogens of mass number 2 and 3, for formulas that show them apart; they are also counted as
// hydrogen at index 1.
struct QZHydrogenIsotopeCounts {
  uint32_t deuterium = 0;
  uint32_t tritium = 0;
};

enum class QZHydrogenIsotopes : bool {
  AsHydrogen,  // deuterium and tritium are written as H
  Shown,       // written as D and T after the ordinary hydrogens
};

enum class QZAtomMasses : bool {
  Average,  // every atom weighs its element's average mass
  Isotope,  // an atom with a known isotope weighs that isotope's exact mass
};

// Zeroes counts, then counts every atom of the molecule at its atomic number and its implicit
// hydrogens as hydrogen; isotopes, when given, also count hydrogens of mass number 2 and 3 (the
// caller zeroes them). Returns the sum of the formal charges.
int QZCountElements(QZElementCounts& counts, QZHydrogenIsotopeCounts* isotopes,
                    const QZMolBase& mol);

// formula becomes the Hill formula of the counts: with carbon, C then H then the other symbols in
// byte order; without carbon every symbol in byte order, hydrogen included. Atomic number 0 is
// written "X". With isotopes, hydrogen is written as H, D and T counts at its place. A charge is
// appended as "+", "+2", "-", "-2".
void QZFormatFormula(std::string& formula, const QZElementCounts& counts,
                     const QZHydrogenIsotopeCounts* isotopes, int totalCharge);

// Appends the symbol, then the count in decimal when it is above 1.
void QZAppendElementCount(std::string& text, const char* symbol, uint32_t count);

// formula becomes the molecule's Hill formula ("C2H6O", "CH3D", "O4S-2").
void QZMolecularFormulaText(std::string& formula, const QZMolBase& mol,
                            QZHydrogenIsotopes hydrogenIsotopes);

// The molecular weight in daltons, implicit hydrogens included at hydrogen's average mass. With
// isotope masses, an atom whose isotope the isotope table lacks weighs the average mass, and
// dummy atoms weigh nothing.
double QZCalculateMolecularWeight(const QZMolBase& mol, QZAtomMasses masses);

}  // namespace QZChem

#endif
