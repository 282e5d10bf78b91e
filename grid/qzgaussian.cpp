/*
 * Holds Gaussians as plain values and containers that own heap copies of them. Adding a Gaussian
 * clones it through its virtual CreateCopy, so the container depends neither on the caller's
 * object nor on its concrete type. Copying a container repeats that for each element, and
 * destruction deletes the clones.
 */
#include "grid/qzgaussian.h"

#include "foundation/qziterindexed.h"  // for QZSystem::QZVectorPtrIter

namespace QZSystem {

QZGaussianBase::~QZGaussianBase() = default;

uint64_t QZGaussianBase::GetDataType() const {
  return QZTypeId<QZGaussianBase>;
}

bool QZGaussianBase::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZGaussianBase> || QZBase::IsDataType(id);
}

QZGaussian::~QZGaussian() = default;

uint64_t QZGaussian::GetDataType() const {
  return QZTypeId<QZGaussian>;
}

bool QZGaussian::IsDataType(uint64_t id) const {
  // Goes straight to QZBase and so does not compare with QZGaussianBase's identifier, whereas
  // QZGaussianContainer asks its direct base.
  return id == QZTypeId<QZGaussian> || QZBase::IsDataType(id);
}

void QZGaussian::SetCenter(const float* center) {
  if (!center) return;
  x_ = center[0];
  y_ = center[1];
  z_ = center[2];
}

void QZGaussian::GetCenter(float* center) const {
  // There is no null check here, unlike in SetCenter: the caller must provide room for three
  // floats.
  center[0] = x_;
  center[1] = y_;
  center[2] = z_;
}

QZGaussianContainerBase::~QZGaussianContainerBase() = default;

uint64_t QZGaussianContainerBase::GetDataType() const {
  return QZTypeId<QZGaussianContainerBase>;
}

bool QZGaussianContainerBase::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZGaussianContainerBase> || QZBase::IsDataType(id);
}

QZGaussianContainer::QZGaussianContainer(const QZGaussianContainer& other)
    : QZGaussianContainerBase(other) {
  gaussians_.reserve(other.gaussians_.size());
  for (const QZGaussianBase* gaussian : other.gaussians_) AddGaussian(*gaussian);
}

QZGaussianContainer::~QZGaussianContainer() {
  for (QZGaussianBase* gaussian : gaussians_) delete gaussian;
}

uint64_t QZGaussianContainer::GetDataType() const {
  return QZTypeId<QZGaussianContainer>;
}

bool QZGaussianContainer::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZGaussianContainer> || QZGaussianContainerBase::IsDataType(id);
}

bool QZGaussianContainer::AddGaussian(const QZGaussianBase& gaussian) {
  // The unique_ptr owns the clone until push_back has succeeded, since growing the vector can
  // throw. Only then does release leave the vector as sole owner.
  std::unique_ptr<QZGaussianBase> copy(gaussian.CreateCopy());
  gaussians_.push_back(copy.get());
  copy.release();
  return true;
}

QZIterBase<QZGaussianBase>* QZGaussianContainer::GetGaussians() const {
  return new QZVectorPtrIter<QZGaussianBase>(&gaussians_);
}

}  // namespace QZSystem
