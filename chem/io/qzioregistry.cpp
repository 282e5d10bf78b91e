/*
 * Maps file names to the handlers that open them. Register appends a handler to one list and files
 * its extensions, as indexes into that list, in a hash map or, for those with several dots, a
 * vector sorted by length; FindForFile searches the vector, then the map. Registration holds the
 * mutex exclusively, while lookups share it.
 */
#include "chem/io/qzioregistry.h"

#include <algorithm>  // for std::count, std::find_if, std::stable_sort
#include <mutex>      // for std::unique_lock
#include <utility>    // for std::move

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace qzio {

std::unique_ptr<MolSource> FormatHandler::OpenStreamSource(std::shared_ptr<std::istream>,
                                                           const std::any&) {
  throw FormatError("qzio: stream-based reading not supported for this format");
}

FormatHandlerRegistry& FormatHandlerRegistry::Instance() {
  static FormatHandlerRegistry registry;
  return registry;
}

void FormatHandlerRegistry::Register(std::unique_ptr<FormatHandler> handler) {
  std::unique_lock<std::shared_mutex> guard(lock_);
  // Read before the move below empties handler. GetInfo runs under the exclusive lock, here and in
  // claim, so it must not call back into the registry: the mutex is not recursive.
  const FormatInfo info = handler->GetInfo();
  handlers_.push_back(std::move(handler));
  const size_t index = handlers_.size() - 1;
  auto claim = [&](const std::string& extension, size_t& owner) {
    QZSystem::QZErrorHandler::Warning("qzio: extension '%s' re-registered (was %s, now %s)",
                                      extension.c_str(), handlers_[owner]->GetInfo().name.c_str(),
                                      info.name.c_str());
    owner = index;
  };
  for (const std::string& extension : info.extensions) {
    if (std::count(extension.begin(), extension.end(), '.') >= 2) {
      auto known = std::find_if(compoundExtensions_.begin(), compoundExtensions_.end(),
                                [&](const auto& entry) { return entry.first == extension; });
      if (known != compoundExtensions_.end()) {
        claim(extension, known->second);
      } else {
        compoundExtensions_.emplace_back(extension, index);
      }
    } else {
      auto [known, inserted] = simpleExtensions_.emplace(extension, index);
      if (!inserted) claim(extension, known->second);
    }
  }
  // Longer suffixes must come first because the lookup stops at its first match: ".b.c" would
  // otherwise hide ".a.b.c".
  std::stable_sort(compoundExtensions_.begin(), compoundExtensions_.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

FormatHandler* FormatHandlerRegistry::FindForFile(const std::string& file_name) const {
  std::shared_lock<std::shared_mutex> guard(lock_);
  auto endsWith = [&](const std::string& suffix) {
    return file_name.size() >= suffix.size() &&
           file_name.compare(file_name.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  for (const auto& [extension, index] : compoundExtensions_) {
    if (endsWith(extension)) return handlers_[index].get();
  }
  const size_t dot = file_name.rfind('.');
  if (dot == std::string::npos) return nullptr;
  // Matching is case-sensitive. With no compound match, "x.mae.gz" is looked up as ".gz".
  auto simple = simpleExtensions_.find(file_name.substr(dot));
  // The pointer outlives the lock: handlers are not removed, and growth of the vector moves only
  // the unique_ptrs.
  return simple == simpleExtensions_.end() ? nullptr : handlers_[simple->second].get();
}

size_t FormatHandlerRegistry::NumHandlers() const {
  std::shared_lock<std::shared_mutex> guard(lock_);
  return handlers_.size();
}

}  // namespace qzio
