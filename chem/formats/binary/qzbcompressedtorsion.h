// The compressed torsion records ("QZConfTorsionCompressed", "QZConfTorsionDoubleCompressed",
// "QZConfTorsionHalfFloatCompressed"): every conformer's reference index and torsions Huffman-coded
// with one dictionary, written only when that is smaller than the plain values.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBCOMPRESSEDTORSION_H
#define QZ_CHEM_FORMATS_BINARY_QZBCOMPRESSEDTORSION_H

#include <cstdint>  // for uint64_t

#include "chem/formats/binary/qzbreturn.h"  // for QZSystem::QZBReturn
#include "chem/model/qzmcmolbase.h"         // for QZChem::QZMCMolBase
#include "foundation/qzstream.h"            // for QZPlatform::qzistream, QZPlatform::qzostream

namespace QZChem {

// Declines (true, nothing written) without conformers, for a conformer without torsion data or
// with a reference that names no reference conformer (or lies above 2048), for torsion counts
// other than the molecule's rotors, and when coding gains nothing. False, writing nothing, for a
// conformer without torsions or torsion counts that differ (with their warnings), or without
// usable reference conformers.
template <typename T>
bool QZBWriteCompressedTorsionRecord(QZPlatform::qzostream& out, const QZMCMolBase& mol,
                                     const char* name);
// Replaces the conformers by the decoded ones; keep leaves each its "QZConfTorsion" datum.
// IncorrectSize for a short or empty record or unusable reference conformers, EndOfFile when the
// codes end early, CorruptHeader for a reference value that is not the index of a reference
// conformer or a rotor naming an atom the molecule lacks. Conformers decoded before a failure stay.
template <typename T>
QZSystem::QZBReturn QZBReadCompressedTorsionRecord(QZPlatform::qzistream& in, QZMCMolBase& mol,
                                                   uint64_t length, bool keep);

}  // namespace QZChem

#endif
