// Residue templates written as patterns, and their compilation into one matcher program: a decision
// tree in which patterns that begin alike share their first instructions.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUETEMPLATECOMPILE_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUETEMPLATECOMPILE_H

#include <cstddef>  // for size_t

#include "chem/perception/residue/qzresiduetemplatematch.h"  // for QZChem::QZResidueProgram

namespace QZChem {

// tests: blank-separated tokens. The first is the number of atoms the expansion of the start atom
// must find. An element symbol followed by a number matches the next pending atom by element,
// expands it, and the number is what that expansion must find. "Rm" tests that the next pending
// atom is matched atom m (0 is the start). An atom name not followed by a number (N) tests that
// the next pending atom carries that name in the start atom's residue. atomNames: the names given
// to the matched atoms in match order, the start atom first, written without their blanks ("CA"
// for " CA ", "SE" for "SE  ").
struct QZResiduePattern {
  const char* residueName;  // three characters
  const char* tests;
  const char* atomNames;
};

// Where two patterns part, ring and name tests are tried before element tests, so that an atom
// walked already or the residue's own backbone atom is never taken as a new atom, and a count of 0
// before other counts, so that its fallback is in place when a longer pattern fails; otherwise the
// earlier pattern is tried first. A pattern that cannot be read, or repeats an earlier one, is
// reported as a warning and left out.
QZResidueProgram QZCompileResiduePatterns(const QZResiduePattern* patterns, size_t count);

}  // namespace QZChem

#endif
