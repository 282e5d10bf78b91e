// The pieces of InChI text that several layer checks share: numbers, the formula's components
// and the walk over a layer's components with their "n*" multipliers. Used by the checks that run
// before the InChI library sees a text (qzinchicheck.h); not for other callers.
#ifndef QZ_CHEM_FORMATS_INCHI_QZINCHITEXT_H
#define QZ_CHEM_FORMATS_INCHI_QZINCHITEXT_H

#include <cstddef>      // for size_t
#include <cstdint>      // for uint32_t
#include <functional>   // for std::function
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

namespace QZChem {

// The most atoms the library builds a structure of; a hydrogen-only component counts as one.
constexpr uint32_t kQZInChIMaxAtoms = 1024;

struct QZInChIComponent {
  uint32_t heavyAtoms;    // hydrogen alone (H, H2) is one atom
  uint32_t hydrogens;     // of the formula
  // The atoms the layers may name: the heavy atoms, and after them the hydrogens the connection
  // layer joins to two atoms (diborane's bridges), once that layer has been checked.
  uint32_t atoms;
  std::string_view text;  // of the formula, without multiplier
};

// One entry a component of a multiplied formula run ("2CH4" gives two), at most kQZInChIMaxAtoms.
using QZInChIFormula = std::vector<QZInChIComponent>;

inline bool QZIsInChIDigit(char c) { return c >= '0' && c <= '9'; }

// The digits at pos as a number, capped at 2^30 so that arithmetic stays in range; pos moves past
// them.
uint32_t QZReadInChINumber(std::string_view text, size_t& pos);

std::string QZQuotedInChIText(std::string_view text);

// Reads a formula layer ("C2H6O.2H2O"); the problem, or empty.
std::string QZReadInChIFormula(std::string_view layer, QZInChIFormula& formula);

// Walks the components of a layer (';' between them, "n*" before one that stands for n formula
// components in a row) against formula. visit(text, first, copies) checks the component text
// without its multiplier for formula components first to first + copies - 1 and returns the
// problem or empty. A layer with more components than the formula is refused; formula components
// past the layer's end are left alone.
std::string QZForEachInChILayerComponent(
    const QZInChIFormula& formula, std::string_view layer,
    const std::function<std::string(std::string_view, size_t, size_t)>& visit);

// The problem when some component of formula in [first, first + copies) has fewer heavy atoms
// than highestAtom, the highest atom number a layer component names; layer names the layer.
std::string QZCheckInChIAtomNumber(const QZInChIFormula& formula, size_t first, size_t copies,
                                   uint32_t highestAtom, std::string_view layer);

}  // namespace QZChem

#endif
