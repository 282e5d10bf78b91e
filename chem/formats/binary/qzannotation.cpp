/*
 * Gives a bare generic-data object its type id, while still answering to those of its base, and
 * lets it be copied and stored under another object's tag.
 */
#include "chem/formats/binary/qzannotation.h"

namespace QZSystem {

QZAnnotation::~QZAnnotation() = default;

uint64_t QZAnnotation::GetDataType() const { return QZTypeId<QZAnnotation>; }

bool QZAnnotation::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZAnnotation> || QZBase::IsDataType(id);
}

QZAnnotation* QZAnnotation::CreateCopy() const { return new QZAnnotation(*this); }

bool QZAddAnnotationData(QZBase& object, uint32_t tag, const QZAnnotation& annotation) {
  return object.AddTypedData(tag, annotation);
}

}  // namespace QZSystem
