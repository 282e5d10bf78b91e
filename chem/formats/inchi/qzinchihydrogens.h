// The checks of the hydrogen layer ("/h") and the isotopic layer ("/i") of a section before the
// InChI library reads them: the library leaks when an atom is given more isotopic hydrogens than
// the hydrogen layer gives it. Not for other callers.
#ifndef QZ_CHEM_FORMATS_INCHI_QZINCHIHYDROGENS_H
#define QZ_CHEM_FORMATS_INCHI_QZINCHIHYDROGENS_H

#include <cstddef>      // for size_t
#include <cstdint>      // for int32_t, uint32_t
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

#include "chem/formats/inchi/qzinchitext.h"  // for QZChem::QZInChIFormula

namespace QZChem {

// The fixed hydrogens of each atom (from 0) of each formula component, negative for those a
// fixed-H layer takes away ("1h"); empty for a component the hydrogen layer does not reach.
// Hydrogens of mobile groups ("(H,3,4)") belong to no atom.
using QZInChIHydrogens = std::vector<std::vector<int32_t>>;

// The hydrogens of atom (from 1) of a component; 0 for one the layer gives none.
int32_t QZInChIHydrogensOf(const QZInChIHydrogens& hydrogens, size_t component, uint32_t atom);

// Reads layer (the text after "/h") against formula into hydrogens; the problem, or empty. Every
// atom number must lie within its component's heavy atoms.
std::string QZReadInChIHydrogens(const QZInChIFormula& formula, std::string_view layer,
                                 QZInChIHydrogens& hydrogens);

// The problem with layer (the text after "/i") for formula, or empty: every atom number within
// its component's heavy atoms, and, given the hydrogens of formula (read by QZReadInChIHydrogens
// from the same section), no atom with more isotopic hydrogens (D, T, H) than fixed ones.
std::string QZCheckInChIIsotopes(const QZInChIFormula& formula, const QZInChIHydrogens* hydrogens,
                                 std::string_view layer);

// The problem when the fixed-H layer (fixed) takes more hydrogens from an atom than the main one
// (main) gives it, components taken in the same order; empty otherwise.
std::string QZCheckInChIRemovedHydrogens(const QZInChIHydrogens& main,
                                         const QZInChIHydrogens& fixed);

}  // namespace QZChem

#endif
