// Hydrogen counts by isotope around an atom, and whether a hydrogen there must stay an atom to
// carry the '/' or '\' mark of a stereo double bond.
#ifndef QZ_CHEM_SMILES_QZSMILESHYDROGENS_H
#define QZ_CHEM_SMILES_QZSMILESHYDROGENS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;

// Counts the hydrogen neighbours of atom by isotope: plain (no isotope, plus the implicit
// hydrogens), mass 1, 2 and 3. True when an isotopic hydrogen is present or when plain differs
// from the implicit count (an explicit plain hydrogen).
bool QZCountHydrogenIsotopes(const QZAtomBase& atom, uint32_t& plain, uint32_t& mass1,
                             uint32_t& mass2, uint32_t& mass3);

// True for a non-hydrogen atom with hydrogens, a cis/trans-specified double bond and a single
// bond to a hydrogen, where the atom or its double-bond partner has at most one hydrogen of each
// kind (plain, mass 1, 2, 3) and at least one.
bool QZHydrogenCarriesBondStereo(const QZAtomBase& atom);

}  // namespace QZChem

#endif
