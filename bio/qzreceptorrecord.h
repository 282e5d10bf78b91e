// The "Receptor" record of the QZB format: a receptor as a sequence of sections, each a kind, a
// length and that many bytes (qzreceptorsections.h), every value in the marked encoding.
#ifndef QZ_BIO_QZRECEPTORRECORD_H
#define QZ_BIO_QZRECEPTORRECORD_H

#include <cstdint>  // for uint64_t

#include "bio/qzreceptor.h"                         // for QZBio::QZReceptorPvt
#include "chem/formats/binary/qzbfxn.h"             // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "foundation/qzstream.h"                    // for QZPlatform::qzistream, qzostream

namespace QZBio {

// An invalid receptor writes nothing (true). Sections, in order: the grid, both contour levels,
// the number (when not 0), the predicate text (when not empty), the custom-constraint text of
// all features (when there is one, enabled or not, so that a disabled feature survives), the
// protein constraints (when there is one), then each named grid in name order. False, writing
// nothing, when a value could not be written.
class QZWriteReceptorFxn : public QZSystem::QZWriteFxn<QZReceptorPvt> {
 public:
  const char* TagName() const override { return "Receptor"; }
  QZWriteReceptorFxn* Clone() const override { return new QZWriteReceptorFxn; }
  bool Write(QZPlatform::qzostream& stream, const QZReceptorPvt& receptor,
             QZSystem::QZBinaryIOHandler& handler) const override;
};

// Clears the receptor (its predicate text and named grids stay), then reads the sections in any
// order, a later one replacing what an earlier one of its kind set; unknown kinds and the bytes a
// section has beyond its values are passed over. Results: IncorrectSize for a short record or a
// section longer than the record ("Error reading receptor data"); CheckFailed for a value that
// cannot be read, after which nothing more is read (what the sections before it set stays).
class QZReadReceptorFxn : public QZSystem::QZReadFxn<QZReceptorPvt> {
 public:
  const char* TagName() const override { return "Receptor"; }
  QZReadReceptorFxn* Clone() const override { return new QZReadReceptorFxn; }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZReceptorPvt& receptor, uint64_t length,
                           QZSystem::QZBinaryIOHandler& handler) const override;
};

}  // namespace QZBio

#endif
