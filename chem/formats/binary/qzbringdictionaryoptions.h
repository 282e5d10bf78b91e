// The ring dictionary creator options in the QZB format: the record
// "QZ2DRingDictionaryCreatorOptions" (the four flags as 't' or 'f' bytes) and options kept as
// generic data of any object ("QZBaseQZ2DRingDictionaryCreatorOptions"). Every handler made gets
// their functions through a default initialiser registered when the library loads.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBRINGDICTIONARYOPTIONS_H
#define QZ_CHEM_FORMATS_BINARY_QZBRINGDICTIONARYOPTIONS_H

#include <cstdint>  // for uint64_t

#include "chem/depict/qzringdictionaryoptions.h"    // for QZChem::QZ2DRingDictionaryCreatorOptions
#include "chem/formats/binary/qzbfxn.h"             // for QZSystem::QZReadFxn, QZWriteFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler

namespace QZChem {

class QZ2DRingDictionaryCreatorOptionsWriteFxn final
    : public QZSystem::QZWriteFxn<QZ2DRingDictionaryCreatorOptions> {
 public:
  const char* TagName() const override { return "QZ2DRingDictionaryCreatorOptions"; }
  QZ2DRingDictionaryCreatorOptionsWriteFxn* Clone() const override {
    return new QZ2DRingDictionaryCreatorOptionsWriteFxn;
  }
  bool Write(QZPlatform::qzostream& stream, const QZ2DRingDictionaryCreatorOptions& options,
             QZSystem::QZBinaryIOHandler& handler) const override;
};

// Reads the whole payload; its first four bytes are the flags, each true only for 't' (a missing
// byte reads as false). IncorrectSize when the payload is cut short.
class QZ2DRingDictionaryCreatorOptionsReadFxn final
    : public QZSystem::QZReadFxn<QZ2DRingDictionaryCreatorOptions> {
 public:
  const char* TagName() const override { return "QZ2DRingDictionaryCreatorOptions"; }
  QZ2DRingDictionaryCreatorOptionsReadFxn* Clone() const override {
    return new QZ2DRingDictionaryCreatorOptionsReadFxn;
  }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZ2DRingDictionaryCreatorOptions& options,
                           uint64_t length, QZSystem::QZBinaryIOHandler& handler) const override;
};

// Adds the record's writer and reader and the generic-data writer and reader, none as a default;
// true whatever the additions answered.
bool QZRegisterRingDictionaryOptionsFunctions(QZSystem::QZBinaryIOHandler& handler);

}  // namespace QZChem

#endif
