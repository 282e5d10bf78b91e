// Aromaticity perception: setting the aromatic flags of a molecule's atoms and bonds under one of
// the aromaticity models (chem/perception/qzaromodel.h), clearing them, and the model last
// applied, which the molecule keeps under QZFixedTag::AromaticModel.
#ifndef QZ_CHEM_PERCEPTION_QZAROMATICITY_H
#define QZ_CHEM_PERCEPTION_QZAROMATICITY_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;

// Sets perceived flag Aromaticity, stores model as the molecule's model, clears the flags that
// rest on aromaticity (chirality, hybridisation), perceives rings and marks the atoms and bonds of
// the rings with 4n+2 pi electrons under the model. Nothing is done when the flag is set and the
// stored model is the same. Model 0 clears every aromatic flag and stores 0 without touching the
// perceived flags.
//   replace: true sets every flag to the result; false only sets the aromatic ones, leaving the
//     other flags as they were.
//   maxRingSize: the largest ring searched, 0 for the atom count; rings of up to 6 atoms are found
//     whatever it says, and molecules with many independent rings search fewer atoms.
//   iterate: searches again after excluding aromatic atoms with a double bond that did not come
//     out aromatic (a ring carbon whose double bond belongs to a non-aromatic ring).
// A model above 5 is reported as an error and returns false with the molecule unchanged; every
// other call returns true.
bool QZAssignAromaticFlags(QZMolBase& mol, uint32_t model, bool replace = true,
                           uint32_t maxRingSize = 0, bool iterate = false);

// Every atom and bond flag false and model 0 stored; the perceived flags stay.
void QZClearAromaticFlags(QZMolBase& mol);

// The model stored on the molecule; 0 without one (or, reported as a type mismatch, when another
// type is stored under its tag).
uint32_t QZGetAromaticModel(const QZMolBase& mol);

}  // namespace QZChem

#endif
