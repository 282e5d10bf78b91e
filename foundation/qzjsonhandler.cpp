/*
 * Enters handlers in one shared registry and finds them by name tag, value type or vector type.
 * The free functions all go through the same registry object. It owns the handlers, while its
 * three maps hold plain pointers to them.
 */
#include "foundation/qzjsonhandler.h"

#include "foundation/qztags.h"  // for QZSystem::QZGetTagFromStdString

namespace QZSystem {

namespace {

// Searches without inserting, so a miss leaves the map unchanged.
template <class Key>
QZJSONHandlerBase* Find(const std::map<Key, QZJSONHandlerBase*>& map, Key key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

}  // namespace

void QZJSONHandlerRegistry::Add(QZJSONHandlerBase* handler) {
  if (!handler) return;
  // Ownership is taken before the maps are filled. Each handler may be added only once, or it
  // would be deleted twice.
  owned_.emplace_back(handler);
  byName_[QZGetTagFromStdString(handler->GetKeyName())] = handler;
  // An identifier of 0 is not entered, so handlers without one cannot displace each other under a
  // shared key.
  if (const uint64_t id = handler->GetTypeID()) byType_[id] = handler;
  if (const uint64_t id = handler->GetVectorTypeID()) byVectorType_[id] = handler;
}

QZJSONHandlerBase* QZJSONHandlerRegistry::FindByName(const std::string& typeText) const {
  return Find(byName_, QZGetTagFromStdString(typeText));
}

QZJSONHandlerBase* QZJSONHandlerRegistry::FindByType(uint64_t id) const {
  return Find(byType_, id);
}

QZJSONHandlerBase* QZJSONHandlerRegistry::FindByVectorType(uint64_t id) const {
  return Find(byVectorType_, id);
}

QZJSONHandlerRegistry& QZGetJSONHandlerRegistry() {
  // Built on the first call, so static initialisers in other source files can register handlers
  // whatever order they run in.
  static QZJSONHandlerRegistry registry;
  return registry;
}

bool QZRegisterJSONHandler(QZJSONHandlerBase* handler) {
  QZGetJSONHandlerRegistry().Add(handler);
  return true;
}

QZJSONHandlerBase* QZFindJSONHandler(const std::string& typeText) {
  return QZGetJSONHandlerRegistry().FindByName(typeText);
}

QZJSONHandlerBase* QZFindJSONHandlerForType(uint64_t id) {
  return QZGetJSONHandlerRegistry().FindByType(id);
}

QZJSONHandlerBase* QZFindJSONHandlerForVectorType(uint64_t id) {
  return QZGetJSONHandlerRegistry().FindByVectorType(id);
}

}  // namespace QZSystem
