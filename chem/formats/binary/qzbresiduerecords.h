// The residue records of a molecule's "QZMolBase" group: every atom's QZResidue in one record.
// Three versions exist, each adding fields to the one before; a stream may hold any of them. The
// molecule writes both newer ones, version 3 first, so that a reader that only knows version 2
// still finds every residue (a reader of version 3 leaves the version 2 record alone, since a
// residue read never overwrites one already there).
#ifndef QZ_CHEM_FORMATS_BINARY_QZBRESIDUERECORDS_H
#define QZ_CHEM_FORMATS_BINARY_QZBRESIDUERECORDS_H

#include <cstdint>  // for uint64_t

#include "chem/formats/binary/qzbmolrecords.h"  // for QZChem::QZMolChildReadFxn
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase

namespace QZChem {

// Read: Success; CheckFailed (with a warning) at a residue name byte above 127, which ends the
// read; IncorrectSize for a payload or entry that ends early or a text length outside 0 to 256.
// Reading stops with Success at the first atom that already has residue data, so residues are
// never merged. Atoms read before a failure keep their residues.
// Name, occupancy, B-factor, residue, serial, model, fragment and secondary-structure numbers,
// alternate location, a one-byte chain, insertion code and hetero flag per atom.
struct QZMolResidue {
  static constexpr const char* Name = "QZMolResidue";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
};
using QZMolResidueReadFxn = QZMolChildReadFxn<QZMolResidue>;
// Adds the sequence id and the sub-chain id, and the chain becomes a text. Written, like version
// 3, when some atom has residue data; false for a residue that the record cannot carry unchanged
// (a name byte above 127 or a zero byte, a text over 256 bytes).
struct QZMolResidueV2 {
  static constexpr const char* Name = "QZMolResidueV2";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolResidueReadFxnV2 = QZMolChildReadFxn<QZMolResidueV2>;
using QZMolResidueWriteFxnV2 = QZMolChildWriteFxn<QZMolResidueV2>;
// Adds the entity id; written under the same condition as version 2.
struct QZMolResidueV3 {
  static constexpr const char* Name = "QZMolResidueV3";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolResidueReadFxnV3 = QZMolChildReadFxn<QZMolResidueV3>;
using QZMolResidueWriteFxnV3 = QZMolChildWriteFxn<QZMolResidueV3>;

}  // namespace QZChem

#endif
