// The ANISOU record of a molecule's "QZMolBase" group: the six anisotropic displacement values of
// each atom that has them (PDB ANISOU records, mmCIF "_atom_site_anisotrop"). They live under a
// fixed atom tag without a name, which the atoms' generic-data bodies cannot carry.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBANISOURECORD_H
#define QZ_CHEM_FORMATS_BINARY_QZBANISOURECORD_H

#include <cstdint>  // for uint64_t

#include "chem/formats/binary/qzbmolrecords.h"  // for QZChem::QZMolChildReadFxn
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase

namespace QZChem {

// The integer marker, a Length k, then k entries in atom sequence order, each seven 4-byte
// integers: the atom's sequence number and its u11, u22, u33, u12, u13, u23. Only atoms that carry
// the data have an entry, so an atom whose six values are all 0 keeps them and one without keeps
// none. Written when some atom has the data. Read: IncorrectSize, with the warning "size of ANISOU
// array appears to be corrupt", when the payload does not hold exactly k entries or a sequence
// number is not above the one before it and below the atom count.
struct QZMolAnisou {
  static constexpr const char* Name = "QZMolAnisou";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolAnisouReadFxn = QZMolChildReadFxn<QZMolAnisou>;
using QZMolAnisouWriteFxn = QZMolChildWriteFxn<QZMolAnisou>;

}  // namespace QZChem

#endif
