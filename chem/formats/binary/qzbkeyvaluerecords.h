// The key-value records of a molecule's "QZMolBase" group: SD data, PDB header records and the CIF
// block text. The three share one body, a sequence of entries each holding a key coded as a record
// tag, a value length and the value text; the bodies are readable on their own so that conformer
// records can carry the same layout.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBKEYVALUERECORDS_H
#define QZ_CHEM_FORMATS_BINARY_QZBKEYVALUERECORDS_H

#include <cstdint>  // for uint64_t

#include "chem/formats/binary/qzbmolrecords.h"  // for QZChem::QZMolChildReadFxn
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase

namespace QZChem {

// Read each entry of a body until the stream ends: ReadTagFailed for a key that cannot be read or
// is empty, IncorrectSize for a value that ends early. The entries before a failure stay added.
// Duplicate keys are added again, never merged.
QZSystem::QZBReturn QZBReadSDDataEntries(QZPlatform::qzistream& stream, QZMolBase& mol);
QZSystem::QZBReturn QZBReadPDBDataEntries(QZPlatform::qzistream& stream, QZMolBase& mol);
// The key is required but not used: every value is appended to the block text.
QZSystem::QZBReturn QZBReadCIFBlockEntries(QZPlatform::qzistream& stream, QZMolBase& mol);

// Written when the store holds an entry; false only when a value does not fit a length or the
// stream refused a byte. A key too long to be a tag is left out with its value.
struct QZMolSDData {
  static constexpr const char* Name = "QZMolSDData";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolSDDataReadFxn = QZMolChildReadFxn<QZMolSDData>;
using QZMolSDDataWriteFxn = QZMolChildWriteFxn<QZMolSDData>;
struct QZMolPDBData {
  static constexpr const char* Name = "QZMolPDBData";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolPDBDataReadFxn = QZMolChildReadFxn<QZMolPDBData>;
using QZMolPDBDataWriteFxn = QZMolChildWriteFxn<QZMolPDBData>;
struct QZMolCIFBlock {
  static constexpr const char* Name = "QZMolCIFBlock";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolCIFBlockReadFxn = QZMolChildReadFxn<QZMolCIFBlock>;
using QZMolCIFBlockWriteFxn = QZMolChildWriteFxn<QZMolCIFBlock>;

}  // namespace QZChem

#endif
