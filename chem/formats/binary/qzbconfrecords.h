// The plain conformer records of a multi-conformer molecule: every conformer as the index of a
// reference conformer and its torsions ("QZConfTorsion", "QZConfTorsionDouble",
// "QZConfTorsionHalfFloat"), or as its coordinates ("QZMCMolCartConf", "QZMCMolCartConfDouble",
// "QZMCMolCartConfHalfFloat"). T, the stored precision, is float, double or QZHalfFloat; values
// follow a marker byte ('?' for float and double, 1 for half floats; any other byte means every
// value's bytes are reversed).
#ifndef QZ_CHEM_FORMATS_BINARY_QZBCONFRECORDS_H
#define QZ_CHEM_FORMATS_BINARY_QZBCONFRECORDS_H

#include <cstdint>  // for uint64_t
#include <vector>   // for std::vector

#include "chem/formats/binary/qzbconverter.h"  // for QZChem::QZConfTorsion
#include "chem/formats/binary/qzbreturn.h"     // for QZSystem::QZBReturn
#include "chem/model/qzmcmolbase.h"            // for QZChem::QZMCMolBase
#include "foundation/qzstream.h"               // for QZPlatform::qzistream, QZPlatform::qzostream

namespace QZChem {

// Keeps torsion as the conformer's datum under tag.
void QZBSetConfTorsion(QZConfBase& conf, uint32_t tag, const QZConfTorsion& torsion);
// The conformer's "QZConfTorsion" datum; an empty one (reference -1) without it, and after the
// mismatch report for a datum of another type.
QZConfTorsion QZBGetConfTorsion(const QZConfBase& conf);
std::vector<const QZConfBase*> QZBConfsInOrder(const QZMCMolBase& mol);
// Makes the conformer of that index active; nothing when there is none.
void QZBActivateConf(QZMCMolBase& mol, uint64_t index);
// Runs read, then gives a molecule left without conformers one empty conformer: a reader that
// cleared the conformers never leaves none, whatever it returns.
template <class Read>
QZSystem::QZBReturn QZBKeepingOneConf(QZMCMolBase& mol, Read read) {
  const QZSystem::QZBReturn result = read();
  if (mol.NumConfs() == 0) mol.NewConf();
  return result;
}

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
