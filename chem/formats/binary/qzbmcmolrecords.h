// The child records of a multi-conformer molecule's group that hold its conformers: Cartesian,
// plain and compressed torsion conformers in each precision, and the per-conformer dimensions and
// energies. Each record kind is a struct with its Name, Read and (where the molecule writes it) Write; the
// function objects that a handler holds are the templates over it.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBMCMOLRECORDS_H
#define QZ_CHEM_FORMATS_BINARY_QZBMCMOLRECORDS_H

#include <cstdint>  // for uint64_t

#include "chem/formats/binary/qzbfxn.h"  // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/model/qzmcmolbase.h"      // for QZChem::QZMCMolBase
#include "foundation/qzhalffloat.h"      // for QZPlatform::QZHalfFloat

namespace QZChem {

template <class Record>
class QZMCMolChildReadFxn final : public QZSystem::QZReadFxn<QZMCMolBase> {
 public:
  const char* TagName() const override { return Record::Name; }
  QZMCMolChildReadFxn* Clone() const override { return new QZMCMolChildReadFxn; }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMCMolBase& mol, uint64_t length,
                           QZSystem::QZBinaryIOHandler& handler) const override {
    return Record::Read(stream, mol, length, handler);
  }
};

// Write answers true without writing for a molecule its precision does not serve.
template <class Record>
class QZMCMolChildWriteFxn final : public QZSystem::QZWriteFxn<QZMCMolBase> {
 public:
  const char* TagName() const override { return Record::Name; }
  QZMCMolChildWriteFxn* Clone() const override { return new QZMCMolChildWriteFxn; }
  bool Write(QZPlatform::qzostream& stream, const QZMCMolBase& mol,
             QZSystem::QZBinaryIOHandler& handler) const override {
    return Record::Write(stream, mol, handler);
  }
};

// The record names of each stored precision.
template <typename T>
struct QZBConfRecordNames;
template <>
struct QZBConfRecordNames<float> {
  static constexpr const char* Cart = "QZMCMolCartConf";
  static constexpr const char* Torsion = "QZConfTorsion";
  static constexpr const char* Compressed = "QZConfTorsionCompressed";
};
template <>
struct QZBConfRecordNames<double> {
  static constexpr const char* Cart = "QZMCMolCartConfDouble";
  static constexpr const char* Torsion = "QZConfTorsionDouble";
  static constexpr const char* Compressed = "QZConfTorsionDoubleCompressed";
};
template <>
struct QZBConfRecordNames<QZPlatform::QZHalfFloat> {
  static constexpr const char* Cart = "QZMCMolCartConfHalfFloat";
  static constexpr const char* Torsion = "QZConfTorsionHalfFloat";
  static constexpr const char* Compressed = "QZConfTorsionHalfFloatCompressed";
};

// Every conformer's coordinates. Written for every molecule in float; in double for double and
// long double conformers, in half precision for half-float ones.
template <typename T>
struct QZMCMolCartConfRecord {
  static constexpr const char* Name = QZBConfRecordNames<T>::Cart;
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMCMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMCMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};

// Every conformer as a reference conformer and its torsions, written under the same precision
// rule. The keeping reader leaves the torsion data on the molecule; the Default one removes it
// after reading, whatever the result.
template <typename T, bool Keep>
struct QZMCMolConfTorsionsRecord {
  static constexpr const char* Name = QZBConfRecordNames<T>::Torsion;
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMCMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMCMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};

// The same Huffman-coded, written only when smaller than the plain values. The float writer serves
// every molecule but only a handler that asks for it holds it.
template <typename T, bool Keep>
struct QZMCMolConfTorsionsCompressedRecord {
  static constexpr const char* Name = QZBConfRecordNames<T>::Compressed;
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMCMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMCMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};

// One byte per conformer in conformer order; IncorrectSize, nothing read, unless the length is
// the number of conformers. Written for every conformer once one of them is not 3D.
struct QZMCMolConfDimension {
  static constexpr const char* Name = "QZConfDimension";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMCMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMCMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};

// An integer marker, the int32 conformer count, a float marker and one float32 per conformer.
// The whole payload is consumed; IncorrectSize, nothing set, unless it is 6 + 4 * count bytes and
// the count is the number of conformers. Written for every conformer once one of them has an
// energy that is not 0.
struct QZMCMolConfEnergy {
  static constexpr const char* Name = "QZConfEnergy";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMCMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMCMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};

using QZMCMolCartConfReadFxn = QZMCMolChildReadFxn<QZMCMolCartConfRecord<float>>;
using QZMCMolCartConfDoubleReadFxn = QZMCMolChildReadFxn<QZMCMolCartConfRecord<double>>;
using QZMCMolCartConfHalfFloatReadFxn =
    QZMCMolChildReadFxn<QZMCMolCartConfRecord<QZPlatform::QZHalfFloat>>;
using QZMCMolCartConfWriteFxn = QZMCMolChildWriteFxn<QZMCMolCartConfRecord<float>>;
using QZMCMolCartConfDoubleWriteFxn = QZMCMolChildWriteFxn<QZMCMolCartConfRecord<double>>;
using QZMCMolCartConfHalfFloatWriteFxn =
    QZMCMolChildWriteFxn<QZMCMolCartConfRecord<QZPlatform::QZHalfFloat>>;

using QZMCMolConfTorsionsReadFxn = QZMCMolChildReadFxn<QZMCMolConfTorsionsRecord<float, true>>;
using QZMCMolConfTorsionsDefaultReadFxn =
    QZMCMolChildReadFxn<QZMCMolConfTorsionsRecord<float, false>>;
using QZMCMolConfTorsionsDoubleReadFxn =
    QZMCMolChildReadFxn<QZMCMolConfTorsionsRecord<double, true>>;
using QZMCMolConfTorsionsDoubleDefaultReadFxn =
    QZMCMolChildReadFxn<QZMCMolConfTorsionsRecord<double, false>>;
using QZMCMolConfTorsionsHalfFloatReadFxn =
    QZMCMolChildReadFxn<QZMCMolConfTorsionsRecord<QZPlatform::QZHalfFloat, true>>;
using QZMCMolConfTorsionsHalfFloatDefaultReadFxn =
    QZMCMolChildReadFxn<QZMCMolConfTorsionsRecord<QZPlatform::QZHalfFloat, false>>;
using QZMCMolConfTorsionsWriteFxn = QZMCMolChildWriteFxn<QZMCMolConfTorsionsRecord<float, true>>;
using QZMCMolConfTorsionsDoubleWriteFxn =
    QZMCMolChildWriteFxn<QZMCMolConfTorsionsRecord<double, true>>;
using QZMCMolConfTorsionsHalfFloatWriteFxn =
    QZMCMolChildWriteFxn<QZMCMolConfTorsionsRecord<QZPlatform::QZHalfFloat, true>>;

using QZMCMolConfTorsionsCompressedReadFxn =
    QZMCMolChildReadFxn<QZMCMolConfTorsionsCompressedRecord<float, true>>;
using QZMCMolConfTorsionsDefaultCompressedReadFxn =
    QZMCMolChildReadFxn<QZMCMolConfTorsionsCompressedRecord<float, false>>;
using QZMCMolConfTorsionsDoubleCompressedReadFxn =
    QZMCMolChildReadFxn<QZMCMolConfTorsionsCompressedRecord<double, true>>;
using QZMCMolConfTorsionsDoubleDefaultCompressedReadFxn =
    QZMCMolChildReadFxn<QZMCMolConfTorsionsCompressedRecord<double, false>>;
using QZMCMolConfTorsionsHalfFloatCompressedReadFxn =
    QZMCMolChildReadFxn<QZMCMolConfTorsionsCompressedRecord<QZPlatform::QZHalfFloat, true>>;
using QZMCMolConfTorsionsHalfFloatDefaultCompressedReadFxn =
    QZMCMolChildReadFxn<QZMCMolConfTorsionsCompressedRecord<QZPlatform::QZHalfFloat, false>>;
using QZMCMolConfTorsionsCompressedWriteFxn =
    QZMCMolChildWriteFxn<QZMCMolConfTorsionsCompressedRecord<float, true>>;
using QZMCMolConfTorsionsDoubleCompressedWriteFxn =
    QZMCMolChildWriteFxn<QZMCMolConfTorsionsCompressedRecord<double, true>>;
using QZMCMolConfTorsionsHalfFloatCompressedWriteFxn =
    QZMCMolChildWriteFxn<QZMCMolConfTorsionsCompressedRecord<QZPlatform::QZHalfFloat, true>>;

using QZMCMolConfDimensionReadFxn = QZMCMolChildReadFxn<QZMCMolConfDimension>;
using QZMCMolConfDimensionWriteFxn = QZMCMolChildWriteFxn<QZMCMolConfDimension>;
using QZMCMolConfEnergyReadFxn = QZMCMolChildReadFxn<QZMCMolConfEnergy>;
using QZMCMolConfEnergyWriteFxn = QZMCMolChildWriteFxn<QZMCMolConfEnergy>;

}  // namespace QZChem

#endif
