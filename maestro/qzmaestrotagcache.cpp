/*
 * Looks a key up by its position first, then by hash, and only formats it and asks the toolkit
 * when both miss.
 */
#include "maestro/qzmaestrotagcache.h"

#include "foundation/qztags.h"  // for QZSystem::QZGetTagFromString

namespace QZMaestro {

void MaestroTagCache::Use(const QZMaestroTagConverter& tags) {
  tags_ = &tags;
  // The limit is checked only here, so ids_ can outgrow it until the next call.
  if (tags.GetTags() == format_ && ids_.size() <= kMaxKeys) return;
  format_ = tags.GetTags();
  ids_.clear();
  byPosition_.clear();
}

uint32_t MaestroTagCache::Get(const std::string& key) {
  auto found = ids_.find(key);
  if (found == ids_.end())
    found = ids_.emplace(key, QZSystem::QZGetTagFromString(tags_->ToFormatted(key))).first;
  return found->second;
}

uint32_t MaestroTagCache::Get(size_t position, const std::string& key) {
  if (position < byPosition_.size() && byPosition_[position].first == key)
    return byPosition_[position].second;
  const uint32_t id = Get(key);
  // A position beyond the next free slot is answered but not kept, leaving no gaps.
  if (position < byPosition_.size()) {
    byPosition_[position] = {key, id};
  } else if (position == byPosition_.size()) {
    byPosition_.emplace_back(key, id);
  }
  return id;
}

}  // namespace QZMaestro
