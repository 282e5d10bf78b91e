// The reaction record of a molecule's "QZMolBase" group: that the molecule is a reaction, and
// each atom's reaction role and atom-map index. The body is readable on its own so that conformer
// records can carry the same layout.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBRXNRECORD_H
#define QZ_CHEM_FORMATS_BINARY_QZBRXNRECORD_H

#include <cstdint>  // for uint64_t

#include "chem/formats/binary/qzbmolrecords.h"  // for QZChem::QZMolChildReadFxn
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase

namespace QZChem {

// A version (1; any non-zero value reads), the integer marker, then the roles and the map indices,
// each as a byte count (0, or 4 per atom) and one int32 per atom. IncorrectSize for version 0, a
// body that ends early or an array of another size (with the warning "size of atom role array
// appears to be corrupt" or "size of atom aamap array appears to be corrupt"). The molecule is
// flagged as a reaction once the version is read; roles set before a bad map array stay.
QZSystem::QZBReturn QZBReadRxnComponentData(QZPlatform::qzistream& stream, QZMolBase& mol);

// Written for a reaction with at least one atom; an array of zeros is written as the count 0.
struct QZMolRxnComponent {
  static constexpr const char* Name = "QZMolRxnComponent";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolRxnComponentReadFxn = QZMolChildReadFxn<QZMolRxnComponent>;
using QZMolRxnComponentWriteFxn = QZMolChildWriteFxn<QZMolRxnComponent>;

}  // namespace QZChem

#endif
