// The style list record "QZStyleList2": a molecule's display-style list as its compact JSON text,
// a member of the "QZMolBase" group of single-conformer molecules and of the multi-conformer
// group of multi-conformer molecules.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBSTYLERECORD_H
#define QZ_CHEM_FORMATS_BINARY_QZBSTYLERECORD_H

#include <cstdint>      // for uint64_t
#include <type_traits>  // for std::is_same_v

#include "chem/formats/binary/qzbfxn.h"  // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/model/qzmcmolbase.h"      // for QZChem::QZMCMolBase
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase

namespace QZChem {

inline constexpr const char* QZStyleListRecordName = "QZStyleList2";

// Read: Success without change for an empty payload, IncorrectSize for one cut short, CheckFailed
// for a text that is no valid style list (the molecule then carries no style information).
QZSystem::QZBReturn QZBReadStyleListRecord(QZPlatform::qzistream& stream, QZMolBase& mol,
                                           uint64_t length);
// Writes nothing (and succeeds) without a style list; false when the stream refused the record.
bool QZBWriteStyleListRecord(QZPlatform::qzostream& stream, const QZMolBase& mol);

template <class Mol>
class QZStyleListReadFxn final : public QZSystem::QZReadFxn<Mol> {
 public:
  const char* TagName() const override { return QZStyleListRecordName; }
  QZStyleListReadFxn* Clone() const override { return new QZStyleListReadFxn; }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, Mol& mol, uint64_t length,
                           QZSystem::QZBinaryIOHandler&) const override {
    return QZBReadStyleListRecord(stream, mol, length);
  }
};

// The single-conformer writer leaves multi-conformer molecules to the multi-conformer writer,
// which carries their list, so that a molecule never gets two records.
template <class Mol>
class QZStyleListWriteFxn final : public QZSystem::QZWriteFxn<Mol> {
 public:
  const char* TagName() const override { return QZStyleListRecordName; }
  QZStyleListWriteFxn* Clone() const override { return new QZStyleListWriteFxn; }
  bool Write(QZPlatform::qzostream& stream, const Mol& mol,
             QZSystem::QZBinaryIOHandler&) const override {
    if constexpr (!std::is_same_v<Mol, QZMCMolBase>) {
      if (mol.IsDataType(QZSystem::QZTypeId<QZMCMolBase>)) return true;
    }
    return QZBWriteStyleListRecord(stream, mol);
  }
};

using QZMolStyleReadFxn = QZStyleListReadFxn<QZMolBase>;
using QZMCMolStyleReadFxn = QZStyleListReadFxn<QZMCMolBase>;
using QZMolStyleWriteFxn = QZStyleListWriteFxn<QZMolBase>;
using QZMCMolStyleWriteFxn = QZStyleListWriteFxn<QZMCMolBase>;

}  // namespace QZChem

#endif
