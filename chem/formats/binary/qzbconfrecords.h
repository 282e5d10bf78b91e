// The plain conformer records of a multi-conformer molecule: every conformer as the index of a
// reference conformer and its torsions ("QZConfTorsion", "QZConfTorsionDouble",
// "QZConfTorsionHalfFloat"), or as its coordinates ("QZMCMolCartConf", "QZMCMolCartConfDouble",
// "QZMCMolCartConfHalfFloat"). T, the stored precision, is float, double or QZHalfFloat; values
// follow a marker byte ('?' for float and double, 1 for half floats; any other byte means every
// value's bytes are reversed).
#ifndef QZ_CHEM_FORMATS_BINARY_QZBCONFRECORDS_H
#define QZ_CHEM_FORMATS_BINARY_QZBCONFRECORDS_H

#include <cstdint>  // for uint64_t

#include "chem/formats/binary/qzbconverter.h"  // for QZChem::QZConfTorsion
#include "chem/formats/binary/qzbreturn.h"     // for QZSystem::QZBReturn
#include "chem/model/qzmcmolbase.h"            // for QZChem::QZMCMolBase
#include "foundation/qzstream.h"               // for QZPlatform::qzistream, QZPlatform::qzostream

namespace QZChem {

// Keeps torsion as the conformer's datum under tag.
void QZBSetConfTorsion(QZConfBase& conf, uint32_t tag, const QZConfTorsion& torsion);

// Declines (true, nothing written) a molecule without conformers, one with a conformer lacking
// torsion data, a reference index that is negative or names no reference conformer, or torsion
// counts that differ from the molecule's rotors: what it writes always reads back. False without
// usable reference conformers, or with the warning "Corrupted QZConfTorsion data, number of
// torsions should be consistent".
template <typename T>
bool QZBWriteTorsionRecord(QZPlatform::qzostream& out, const QZMCMolBase& mol, const char* name);
// Replaces the conformers by the reference conformers turned by the stored torsions; keep leaves
// each its "QZConfTorsion" datum. IncorrectSize for a short or empty record or unusable reference
// conformers; CorruptHeader for a missing reference conformer or a rotor naming an atom the
// molecule lacks. A molecule whose conformers were cleared always keeps at least one.
template <typename T>
QZSystem::QZBReturn QZBReadTorsionRecord(QZPlatform::qzistream& in, QZMCMolBase& mol,
                                         uint64_t length, bool keep);

// Every conformer's coordinates, atom by atom in atom order; true and nothing written without
// conformers or atoms.
template <typename T>
bool QZBWriteCartConfRecord(QZPlatform::qzostream& out, const QZMCMolBase& mol, const char* name);
// NoParentClass for a molecule without atoms; IncorrectSize for a short record, a short block or
// a block count other than the one announced (the conformers read stay).
template <typename T>
QZSystem::QZBReturn QZBReadCartConfRecord(QZPlatform::qzistream& in, QZMCMolBase& mol,
                                          uint64_t length);

}  // namespace QZChem

#endif
