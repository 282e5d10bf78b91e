// The constraint lists of a receptor: features with their spheres and SMARTS, and protein
// constraints.
#include <algorithm>  // for std::any_of, std::find_if
#include <utility>    // for std::move
#include <vector>     // for std::vector

#include "bio/qzreceptor.h"
#include "foundation/qzitercache.h"  // for QZSystem::QZVectorPtrCacheIter

namespace QZBio {

namespace {

// A snapshot of pointers to the elements that keep accepts, in list order.
template <class T, class Keep>
QZSystem::QZIterBase<const T>* NewSnapshotIter(const std::vector<T>& list, Keep keep) {
  // The iterator holds addresses into the list, not copies, so the list must not grow, shrink or
  // be assigned while it is in use. What it visits is settled here: an element disabled afterwards
  // still comes up.
  std::vector<const T*> elements;
  elements.reserve(list.size());
  for (const T& element : list) {
    if (keep(element)) elements.push_back(&element);
  }
  return new QZSystem::QZVectorPtrCacheIter<const T>(std::move(elements));
}

template <class T>
QZSystem::QZIterBase<const T>* NewListIter(const std::vector<T>& list, bool enabledOnly) {
  return NewSnapshotIter(list, [enabledOnly](const T& element) {
    return !enabledOnly || element.IsEnabled();
  });
}

template <class T>
QZSystem::QZIterBase<const T>* NewValueIter(const std::vector<T>& list) {
  return NewSnapshotIter(list, [](const T&) { return true; });
}

template <class T>
bool HasElements(const std::vector<T>& list, bool enabledOnly) {
  // Without enabledOnly a disabled element counts too, which is what the record writer asks for;
  // an empty list gives false either way.
  if (!enabledOnly) return !list.empty();
  return std::any_of(list.begin(), list.end(), [](const T& element) { return element.IsEnabled(); });
}

}  // namespace

QZSystem::QZIterBase<const QZMath::QZSphere>* QZReceptorConstraintFeature::GetSpheres() const {
  return NewValueIter(spheres_);
}

QZSystem::QZIterBase<const std::string>* QZReceptorConstraintFeature::GetSmarts() const {
  return NewValueIter(smarts_);
}

// The pointer goes into the list itself: the next AddFeature may reallocate it and leave the
// pointer dangling, so finish one feature through AddSphere and AddSmarts before adding another.
QZReceptorPvt::Feature* QZReceptorPvt::AddFeature() {
  features_.emplace_back();
  return &features_.back();
}

QZMath::QZSphere* QZReceptorPvt::AddSphere(Feature* feature) {
  feature->spheres_.emplace_back();
  return &feature->spheres_.back();
}

bool QZReceptorPvt::AddSmarts(Feature* feature, const std::string& smarts) {
  feature->smarts_.push_back(smarts);
  return true;
}

bool QZReceptorPvt::ClearFeatures() {
  features_.clear();
  return true;
}

QZSystem::QZIterBase<const QZReceptorPvt::Feature>* QZReceptorPvt::GetFeatures(
    bool enabledOnly) const {
  return NewListIter(features_, enabledOnly);
}

bool QZReceptorPvt::HasFeatures(bool enabledOnly) const {
  return HasElements(features_, enabledOnly);
}

bool QZReceptorPvt::SetFeatures(const std::vector<Feature>& features) {
  // Handing the receptor its own list back changes nothing. The result tells whether the receptor
  // now has features, so an empty argument clears the list and returns false without that being a
  // failure.
  if (&features != &features_) features_ = features;
  return !features_.empty();
}

bool QZReceptorPvt::AddProteinConstraint(const ProteinConstraint& constraint) {
  const auto same = std::find_if(
      proteinConstraints_.begin(), proteinConstraints_.end(),
      [&constraint](const ProteinConstraint& held) { return QZSameConstraintAtom(held, constraint); });
  // Copied first: the argument may be the element about to be erased.
  ProteinConstraint copy = constraint;
  // A constraint on the same atom is replaced, and the replacement goes to the end: with A, B, C
  // held, adding a new B leaves A, C, B. The erase comes before push_back, which could invalidate
  // the iterator.
  if (same != proteinConstraints_.end()) proteinConstraints_.erase(same);
  proteinConstraints_.push_back(std::move(copy));
  return true;
}

QZSystem::QZIterBase<const QZReceptorPvt::ProteinConstraint>* QZReceptorPvt::GetProteinConstraints(
    bool enabledOnly) const {
  return NewListIter(proteinConstraints_, enabledOnly);
}

bool QZReceptorPvt::HasProteinConstraints(bool enabledOnly) const {
  return HasElements(proteinConstraints_, enabledOnly);
}

}  // namespace QZBio
