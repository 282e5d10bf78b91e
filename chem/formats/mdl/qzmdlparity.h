// MDL atom parities ("MDLAtomParity") and the chiral flag ("MDLParity"), kept as generic data so
// that they survive a read-modify-write cycle, and derived from the tetrahedral stereo before a
// write when missing. Also the bond marks ("QZBondStereo") that MDL bond lines carry.
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLPARITY_H
#define QZ_CHEM_FORMATS_MDL_QZMDLPARITY_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzbondstereomarks.h"  // for QZChem::QZBondMark

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMCMolBase;
class QZMolBase;

// The values of the bond datum "QZBondStereo" that MDL bond lines carry.
namespace QZMDLBondMark = QZBondMark;

// Stores one of the QZMDLBondMark values on the bond.
void QZSetMDLBondMark(QZBondBase& bond, uint32_t mark);

// "MDLAtomParity" values: 0 none, 1 and 2 a configuration (parity rule below), 3 "either".
namespace QZMDLAtomParity {
constexpr uint32_t None = 0;
constexpr uint32_t Odd = 1;
constexpr uint32_t Even = 2;
constexpr uint32_t Either = 3;
}  // namespace QZMDLAtomParity

const char* QZMDLAtomParityTagName();
const char* QZGetMDLParityTagName();
const char* QZGetMDLQueryBondStereoCareTagName();
// The interned id of "MDLAtomParity".
uint32_t QZMDLAtomParityTag();

// The parity of the atom, 0 when it carries none.
uint32_t QZGetAtomMDLParity(const QZAtomBase& atom);

// Stores the parity on the atom and, when that succeeds, "MDLParity" = true on its molecule. False
// for a null atom or a failed store.
bool QZSetAtomMDLParity(QZAtomBase* atom, uint32_t parity);
void QZClearMDLParity(QZMolBase& mol);
bool QZHasMDLParity(const QZMolBase& mol);
bool QZSetMDLParity(QZMolBase& mol, bool chiral);
// On the active conformer; nothing without conformers.
bool QZSetMDLParity(QZMCMolBase& mol, bool chiral);
bool QZActiveConfHasMDLParity(const QZMCMolBase& mol);

// The stored flag; without one, molecules with MDL stereo groups derive it from the groups (false
// only for a lone "and" group without "or" groups).
bool QZGetMDLChiralFlag(const QZMolBase& mol);
bool QZActiveConfMDLChiralFlag(const QZMCMolBase& mol);

// The centre's neighbours in parity order: non-hydrogens before hydrogens, each class by its
// 1-based position (positions indexed by atom index; null: by atom index itself).
std::vector<QZAtomBase*> QZMDLParityNeighbours(const QZAtomBase& centre,
                                               const std::vector<uint32_t>* positions);

// Whether parities are to be derived before writing: no "MDLParity" yet, or no stored parity and
// either wedge or hash marks, a 3D molecule or atom stereo.
bool QZMDLShouldSetAtomParity(const QZMolBase& mol);
// Derives every atom's parity from its tetrahedral stereo (3 for a stereocentre without one) and
// settles "MDLParity": false without parities, true when missing and some parity is non-zero.
void QZMDLSetAtomParities(QZMolBase& mol);

}  // namespace QZChem

#endif
