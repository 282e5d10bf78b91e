// QZContainer: its identity and copy.
#include "foundation/qzcontainer.h"

namespace QZSystem {

QZContainer::~QZContainer() = default;

uint64_t QZContainer::GetDataType() const {
  return QZTypeId<QZContainer>;
}

// Its own id is tested first, then the base class decides, so every id QZBase accepts holds for a
// container too.
bool QZContainer::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZContainer> || QZBase::IsDataType(id);
}

QZContainer* QZContainer::CreateCopy() const {
  return new QZContainer(*this);
}

}  // namespace QZSystem
