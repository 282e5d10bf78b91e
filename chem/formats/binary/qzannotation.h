// QZAnnotation: a QZBase with no fields of its own, a bag of generic data that can itself be kept
// as a generic-data value under a tag of another object.
#ifndef QZ_CHEM_FORMATS_BINARY_QZANNOTATION_H
#define QZ_CHEM_FORMATS_BINARY_QZANNOTATION_H

#include <cstdint>  // for uint32_t, uint64_t

#include "foundation/qzbase.h"    // for QZSystem::QZBase
#include "foundation/qztypeid.h"  // for QZSystem::QZNameText

namespace QZSystem {

class QZAnnotation : public QZBase {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZAnnotation");

  QZAnnotation() = default;
  QZAnnotation(const QZAnnotation&) = default;
  QZAnnotation& operator=(const QZAnnotation&) = default;
  ~QZAnnotation() override;

  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  // An annotation with copies of every generic-data entry.
  QZAnnotation* CreateCopy() const override;
};

// Appends a copy of annotation to object's generic data under tag (creating its store on first
// use); always true.
bool QZAddAnnotationData(QZBase& object, uint32_t tag, const QZAnnotation& annotation);

}  // namespace QZSystem

#endif
