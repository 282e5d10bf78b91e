// Receptor records: clearing, validity, grids and contour levels.
#include "bio/qzreceptor.h"

#include "foundation/qzitercache.h"  // for QZSystem::QZVectorCacheIter

namespace QZBio {

// The levels become 0 rather than the -1 of a new receptor; both count as unset, since the tests
// ask for a level above 0.
bool QZReceptorPvt::Clear() {
  receptorNumber_ = 0;
  grid_ = Grid();
  innerContourLevel_ = 0.0f;
  outerContourLevel_ = 0.0f;
  features_.clear();
  proteinConstraints_.clear();
  return true;
}

// The inner contour level plays no part here.
bool QZReceptorPvt::IsValid() const {
  return grid_.GetSize() > 1 && grid_.HasSpacing() && outerContourLevel_ > 0.0f;
}

// An empty text is stored too, so false means the predicate is now blank, not that the old one
// stayed.
bool QZReceptorPvt::SetPredicateText(const std::string& text) {
  predicateText_ = text;
  return !predicateText_.empty();
}

// A false answer does not restore the previous grid; the unusable one has replaced it.
bool QZReceptorPvt::SetGrid(const Grid& grid) {
  grid_ = grid;
  return grid_.GetSize() > 1 && grid_.HasSpacing();
}

bool QZReceptorPvt::SetInnerContourLevel(float level) {
  innerContourLevel_ = level;
  return HasInnerContourLevel();
}

bool QZReceptorPvt::SetOuterContourLevel(float level) {
  outerContourLevel_ = level;
  return HasOuterContourLevel();
}

// Values are copied only once the geometry has been adopted.
bool QZReceptorPvt::GetNamedGrid(const std::string& name, Grid& out) const {
  const auto found = namedGrids_.find(name);
  if (found == namedGrids_.end()) return false;
  if (!out.AdoptGeometry(found->second)) return false;
  return out.CopyValues(found->second);
}

// The names are copied, so a later SetNamedGrid does not disturb an iteration.
QZSystem::QZIterBase<std::string>* QZReceptorPvt::GetNamedGridNames() const {
  auto* names = new std::vector<std::string>();
  names->reserve(namedGrids_.size());
  for (const auto& entry : namedGrids_) names->push_back(entry.first);
  return new QZSystem::QZVectorCacheIter<std::string>(names, true);
}

bool QZReceptorPvt::SetNamedGrid(const std::string& name, const Grid& grid) {
  namedGrids_[name] = grid;
  return true;
}

}  // namespace QZBio
