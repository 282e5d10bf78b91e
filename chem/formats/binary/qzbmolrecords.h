// The child records of a single-conformer molecule's "QZMolBase" group besides the connection
// table: title, energy, dimension, coordinates, per-atom and per-bond arrays, atom and bond
// generic data, groups and their generic data. Each record kind is a struct with its Name and its
// Read and Write; the function objects that a handler holds are the two templates over it.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBMOLRECORDS_H
#define QZ_CHEM_FORMATS_BINARY_QZBMOLRECORDS_H

#include <cstdint>  // for uint64_t

#include "chem/formats/binary/qzbfxn.h"  // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase

namespace QZChem {

// Read: Success having consumed exactly length bytes, IncorrectSize for a short payload or an array
// of the wrong size (with the record's warning), and the record's own results. Write: true also
// when there is nothing to write.
template <class Record>
class QZMolChildReadFxn final : public QZSystem::QZReadFxn<QZMolBase> {
 public:
  const char* TagName() const override { return Record::Name; }
  QZMolChildReadFxn* Clone() const override { return new QZMolChildReadFxn; }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                           QZSystem::QZBinaryIOHandler& handler) const override {
    return Record::Read(stream, mol, length, handler);
  }
};

template <class Record>
class QZMolChildWriteFxn final : public QZSystem::QZWriteFxn<QZMolBase> {
 public:
  const char* TagName() const override { return Record::Name; }
  QZMolChildWriteFxn* Clone() const override { return new QZMolChildWriteFxn; }
  bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
             QZSystem::QZBinaryIOHandler& handler) const override {
    return Record::Write(stream, mol, handler);
  }
};

// The text up to its first zero byte.
struct QZMolTitle {
  static constexpr const char* Name = "QZMolTitle";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolTitleReadFxn = QZMolChildReadFxn<QZMolTitle>;
using QZMolTitleWriteFxn = QZMolChildWriteFxn<QZMolTitle>;
// Float marker and one float; written for a non-zero energy.
struct QZMolEnergy {
  static constexpr const char* Name = "QZMolEnergy";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolEnergyReadFxn = QZMolChildReadFxn<QZMolEnergy>;
using QZMolEnergyWriteFxn = QZMolChildWriteFxn<QZMolEnergy>;
// One byte; written when the dimension is not 3.
struct QZMolDimension {
  static constexpr const char* Name = "QZMolDimension";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolDimensionReadFxn = QZMolChildReadFxn<QZMolDimension>;
using QZMolDimensionWriteFxn = QZMolChildWriteFxn<QZMolDimension>;
// Float marker and x, y, z per atom; reading it makes the molecule 3D (a later "QZMolDimension"
// corrects that). Written unless every coordinate is +0.0.
struct QZMolFloatCoord {
  static constexpr const char* Name = "QZMolFloatCoord";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolFloatCoordReadFxn = QZMolChildReadFxn<QZMolFloatCoord>;
using QZMolFloatCoordWriteFxn = QZMolChildWriteFxn<QZMolFloatCoord>;
struct QZMolPartialCharge {
  static constexpr const char* Name = "QZMolPartialCharge";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolPartialChargeReadFxn = QZMolChildReadFxn<QZMolPartialCharge>;
using QZMolPartialChargeWriteFxn = QZMolChildWriteFxn<QZMolPartialCharge>;
// Float marker and one float per atom: the atom radii, written when some radius is non-zero.
struct QZMolRadii {
  static constexpr const char* Name = "QZMolRadii";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolRadiiReadFxn = QZMolChildReadFxn<QZMolRadii>;
using QZMolRadiiWriteFxn = QZMolChildWriteFxn<QZMolRadii>;
// One zero-terminated text per atom.
struct QZMolAtomNames {
  static constexpr const char* Name = "QZMolAtomNames";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolAtomNamesReadFxn = QZMolChildReadFxn<QZMolAtomNames>;
using QZMolAtomNamesWriteFxn = QZMolChildWriteFxn<QZMolAtomNames>;
struct QZMolAtomTypes {
  static constexpr const char* Name = "QZMolAtomTypes";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolAtomTypesReadFxn = QZMolChildReadFxn<QZMolAtomTypes>;
using QZMolAtomTypesWriteFxn = QZMolChildWriteFxn<QZMolAtomTypes>;
// Integer marker and one int32 per atom (bond).
struct QZMolAtomIntType {
  static constexpr const char* Name = "QZMolAtomIntType";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolAtomIntTypeReadFxn = QZMolChildReadFxn<QZMolAtomIntType>;
using QZMolAtomIntTypeWriteFxn = QZMolChildWriteFxn<QZMolAtomIntType>;
struct QZMolBondIntType {
  static constexpr const char* Name = "QZMolBondIntType";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolBondIntTypeReadFxn = QZMolChildReadFxn<QZMolBondIntType>;
using QZMolBondIntTypeWriteFxn = QZMolChildWriteFxn<QZMolBondIntType>;
// The atom's (bond's) position as a length, then its generic-data body; one record per object.
struct QZMolAtomPOD {
  static constexpr const char* Name = "QZAtomPOD";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolAtomPODReadFxn = QZMolChildReadFxn<QZMolAtomPOD>;
using QZMolAtomPODWriteFxn = QZMolChildWriteFxn<QZMolAtomPOD>;
struct QZMolBondPOD {
  static constexpr const char* Name = "QZBondPOD";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolBondPODReadFxn = QZMolChildReadFxn<QZMolBondPOD>;
using QZMolBondPODWriteFxn = QZMolChildWriteFxn<QZMolBondPOD>;

// The molecule's groups of a named type ("abs", "or", "and", "comp", "user"): per group its type
// name and the positions of its atoms and bonds.
struct QZMolQZGroupBase {
  static constexpr const char* Name = "QZGroup";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolQZGroupBaseReadFxn = QZMolChildReadFxn<QZMolQZGroupBase>;
using QZMolQZGroupBaseWriteFxn = QZMolChildWriteFxn<QZMolQZGroupBase>;
// The generic data of the groups that "QZGroup" writes, each under its position among them; written
// whenever "QZGroup" is, with no entries when no group has data. Read: NoParentClass for a group
// of an unnamed type, IncorrectSize for a position past the groups or a body that ends early.
struct QZMolQZGroupPOD {
  static constexpr const char* Name = "QZGroupPOD";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZMolQZGroupPODReadFxn = QZMolChildReadFxn<QZMolQZGroupPOD>;
using QZMolQZGroupPODWriteFxn = QZMolChildWriteFxn<QZMolQZGroupPOD>;

}  // namespace QZChem

#endif
