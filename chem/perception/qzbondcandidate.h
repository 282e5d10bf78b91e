// The pair test of connectivity perception: whether two atoms with their coordinates and radii get
// a distance bond, from the distance, the mmCIF special bonds, and the residue rules that keep
// models, fragments, alternate locations, solvent, ions and metals apart.
#ifndef QZ_CHEM_PERCEPTION_QZBONDCANDIDATE_H
#define QZ_CHEM_PERCEPTION_QZBONDCANDIDATE_H

#include <cstdint>  // for int32_t, uint64_t

namespace QZChem {

class QZAtomBase;
struct QZResidue;

// One atom with a positive radius, in the molecule's atom order. Key and next serve only the
// hashed enumeration (key: the exact key of the atom's cell; next: index of the next record in
// the same chain, -1 at the end).
struct QZBondCandidate {
  QZAtomBase* atom;
  float x, y, z;
  float radius;  // angstroms, the table value in single precision
  uint64_t key;
  int32_t next;
};

// False when any of these holds (the distance tests first, as most pairs fail them): farther
// than 4.43 A (tested axis by axis on the squared distance against 19.63); closer than 0.4 A;
// beyond the radius sum plus 0.45 A; already bonded; a hydrogen with an mmCIF special bond;
// different models; different fragments (except CYS " SG " to CYS " SG "); in one residue,
// alternate locations that are both given and differ (when altLocAware); in different residues, a
// metal, an ion or solvent residue, or a solvent-like residue name.
bool QZIsBondCandidate(const QZBondCandidate& p, const QZBondCandidate& q, bool altLocAware);

// Bromide, chloride, ethanol, water (under any of its names), iodide, methanol, PER, phosphate,
// sulphate: by the residue name's index.
bool QZIsIonOrSolventResidue(const QZResidue& residue);
// The first three characters of the name are one of " OH", "ACY", "AZI", "HEX", "OCT", "PER",
// "TRD", "UND".
bool QZIsSolventLikeResidueName(const QZResidue& residue);
// Some bond of the atom carries the mmCIF special-bond flag.
bool QZAtomHasMMCIFSpecialBond(const QZAtomBase& atom);

}  // namespace QZChem

#endif
