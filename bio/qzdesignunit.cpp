// Construction, copying and clearing of design units.
#include "bio/qzdesignunit.h"

namespace QZBio {

QZDesignUnit::QZDesignUnit() : impl_(std::make_unique<QZDesignUnitImpl>()) {}

QZDesignUnit::QZDesignUnit(const QZDesignUnit& other)
    : QZBase(other), impl_(std::make_unique<QZDesignUnitImpl>(*other.impl_)) {}

QZDesignUnit& QZDesignUnit::operator=(const QZDesignUnit& other) {
  // Assigning a unit to itself would otherwise copy the whole record only to replace it.
  if (this == &other) return *this;
  auto copy = std::make_unique<QZDesignUnitImpl>(*other.impl_);
  QZBase::operator=(other);
  // The move destroys the previous record, so a reference taken through GetImpl before the
  // assignment dangles afterwards.
  impl_ = std::move(copy);
  return *this;
}

QZDesignUnit::~QZDesignUnit() = default;

void QZDesignUnit::Clear() {
  impl_->Clear();
  QZBase::Clear();
}

}  // namespace QZBio
