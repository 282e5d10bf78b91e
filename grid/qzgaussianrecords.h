// The QZB records of Gaussians: "QZGaussian" (six typed four-byte items, then the generic data) and
// "QZGaussianCont" (a typed count, one nested "QZGaussian" record per Gaussian, then the container's
// generic data).
#ifndef QZ_GRID_QZGAUSSIANRECORDS_H
#define QZ_GRID_QZGAUSSIANRECORDS_H

#include <cstdint>  // for uint64_t

#include "chem/formats/binary/qzbfxn.h"             // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreturn.h"          // for QZSystem::QZBReturn
#include "foundation/qzstream.h"                    // for QZPlatform::qzistream, qzostream
#include "grid/qzgaussian.h"                        // for QZSystem::QZGaussianBase

namespace QZSystem {

// False, with nothing written, when the payload or the generic data could not be written.
class QZGaussianWriteFxn : public QZWriteFxn<QZGaussianBase> {
 public:
  const char* TagName() const override { return "QZGaussian"; }
  QZGaussianWriteFxn* Clone() const override { return new QZGaussianWriteFxn; }
  bool Write(QZPlatform::qzostream& stream, const QZGaussianBase& gaussian,
             QZBinaryIOHandler& handler) const override;
};

// IncorrectSize for a short payload (with a warning when it declares more than its input has
// left), a missing type byte or a short value; CheckFailed for an item kind other than 1; a failing
// generic-data record's result. The Gaussian's values change only when everything was read.
class QZGaussianReadFxn : public QZReadFxn<QZGaussianBase> {
 public:
  const char* TagName() const override { return "QZGaussian"; }
  QZGaussianReadFxn* Clone() const override { return new QZGaussianReadFxn; }
  QZBReturn Read(QZPlatform::qzistream& stream, QZGaussianBase& gaussian, uint64_t length,
                 QZBinaryIOHandler& handler) const override;
};

// Each Gaussian through the first writer of QZGaussianBase; false, with nothing written, when one
// of them or the generic data could not be written.
class QZGaussianContainerWriteFxn : public QZWriteFxn<QZGaussianContainerBase> {
 public:
  const char* TagName() const override { return "QZGaussianCont"; }
  QZGaussianContainerWriteFxn* Clone() const override { return new QZGaussianContainerWriteFxn; }
  bool Write(QZPlatform::qzostream& stream, const QZGaussianContainerBase& container,
             QZBinaryIOHandler& handler) const override;
};

// IncorrectSize, with a warning, for a payload longer than its input has left; CheckFailed for a
// bad count item; the first failing Gaussian's result, keeping the Gaussians before it.
class QZGaussianContainerReadFxn : public QZReadFxn<QZGaussianContainerBase> {
 public:
  const char* TagName() const override { return "QZGaussianCont"; }
  QZGaussianContainerReadFxn* Clone() const override { return new QZGaussianContainerReadFxn; }
  QZBReturn Read(QZPlatform::qzistream& stream, QZGaussianContainerBase& container,
                 uint64_t length, QZBinaryIOHandler& handler) const override;
};

}  // namespace QZSystem

#endif
