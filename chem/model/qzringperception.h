// Ring perception: marks every live atom and bond of a molecule as lying in a ring or not, once per
// molecule, from the bridges of its graph.
#ifndef QZ_CHEM_MODEL_QZRINGPERCEPTION_H
#define QZ_CHEM_MODEL_QZRINGPERCEPTION_H

#include <cstdint>  // for uint8_t
#include <vector>   // for std::vector

namespace QZChem {

class QZMolBase;

// A bond is a ring bond exactly when it is not a bridge, an atom a ring atom exactly when one of
// its bonds is a ring bond. Sets perceived flag QZPerceived::Rings first and returns at once when
// the flag is already set, so stale flags stay until a structural edit clears the word. The only
// function that writes ring flags; every other ring query reads them as they stand.
void QZPerceiveRings(QZMolBase& mol);

// The same verdict for the bonds, by bond index (sized GetMaxBondIdx()), worked out afresh from the
// graph whatever its flags say and leaving them alone: 1 for a ring bond.
std::vector<uint8_t> QZFindRingBonds(const QZMolBase& mol);

}  // namespace QZChem

#endif
