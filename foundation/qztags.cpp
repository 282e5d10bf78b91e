// The tag registry: names stored in chunks that never move, an index of ids sorted by name, and a
// per-thread copy of that index that answers names the thread has seen without taking the lock.
#include "foundation/qztags.h"

#include "foundation/platform/qzthreadexit.h"  // for QZPlatform::QZPerThreadInstance
#include "foundation/qzerrorhandler.h"         // for QZErrorHandler

#include <algorithm>  // for std::clamp, std::lower_bound
#include <cstddef>    // for size_t
#include <string>     // for std::string

namespace QZSystem {

namespace {

constexpr uint32_t ChunkShift = 16;
constexpr uint32_t IndexMask = 0xFFFF;

// A thread's copy of one registry's name index. It serves one registry at a time, told apart by
// serial number rather than address, so a registry made where a destroyed one stood never matches
// the old copy.
struct ThreadView {
  uint64_t registrySerial = 0;  // 0: no registry yet
  std::vector<uint32_t> sortedIds;
};

std::atomic<uint64_t> nextRegistrySerial{1};

}  // namespace

QZTagRegistry::QZTagRegistry(uint32_t chunkLimit)
    : serial_(nextRegistrySerial.fetch_add(1, std::memory_order_relaxed)),
      chunks_(std::clamp<uint32_t>(chunkLimit, 1, MaxChunks)) {
  chunks_[0] = std::make_unique<std::string[]>(NamesPerChunk);
  chunks_[0][BondStereoTag] = "QZBondStereo";
  sortedIds_ = {0, BondStereoTag};  // the empty name sorts first
}

QZTagRegistry::~QZTagRegistry() = default;

QZTagRegistry& QZTagRegistry::Instance() {
  static QZTagRegistry* const registry = new QZTagRegistry();
  return *registry;
}

std::string_view QZTagRegistry::StoredName(uint32_t id) const {
  return chunks_[id >> ChunkShift][id & IndexMask];
}

// string_view compares through char_traits<char>, that is as unsigned bytes with the shorter text
// first on a common prefix, so upper-case names sort before lower-case ones.
QZTagRegistry::LookupResult QZTagRegistry::LowerBound(const std::vector<uint32_t>& sortedIds,
                                                      std::string_view name) const {
  const auto position = std::lower_bound(
      sortedIds.begin(), sortedIds.end(), name,
      [this](uint32_t id, std::string_view sought) { return StoredName(id) < sought; });
  return {position, position != sortedIds.end() && StoredName(*position) == name};
}

uint32_t QZTagRegistry::Intern(std::string_view name) {
  // Null while the thread's exit clean-up runs; such late lookups go straight to the registry.
  ThreadView* view = QZPlatform::QZPerThreadInstance<ThreadView>();
  if (view && view->registrySerial == serial_) {
    const LookupResult seen = LowerBound(view->sortedIds, name);
    if (seen.found) return *seen.position;
  }

  std::unique_lock<std::mutex> lock(mutex_);
  const LookupResult known = LowerBound(sortedIds_, name);
  uint32_t id;
  if (known.found) {
    id = *known.position;
  } else {
    id = Register(name);
    if (id == 0) {
      const size_t registered = sortedIds_.size() - 2;  // not counting "" and "QZBondStereo"
      // Reported after the lock is released: an error handler implementation may look up tags,
      // and so may the static destructors that run when the error ends the process.
      lock.unlock();
      QZErrorHandler::Error(
          "QZTagRegistry: out of tag ids after %zu names, unable to register \"%s\"", registered,
          std::string(name).c_str());
      return 0;
    }
    sortedIds_.insert(known.position, id);
  }
  if (view) {
    // Growing the copy with the index, not to its exact size, saves a reallocation per new name.
    view->sortedIds.reserve(sortedIds_.capacity());
    view->sortedIds.assign(sortedIds_.begin(), sortedIds_.end());
    view->registrySerial = serial_;
  }
  return id;
}

// Called with the mutex held; 0 when every chunk is full.
uint32_t QZTagRegistry::Register(std::string_view name) {
  const uint32_t next = nextTag_.load(std::memory_order_relaxed);
  uint32_t chunk = next >> ChunkShift;
  uint32_t index = next & IndexMask;
  if (index == NamesPerChunk) {
    ++chunk;
    index = 0;
    if (chunk >= chunks_.size()) return 0;
    chunks_[chunk] = std::make_unique<std::string[]>(NamesPerChunk);
  }
  chunks_[chunk][index] = name;
  const uint32_t id = (chunk << ChunkShift) | index;
  // Publishing the counter after the name is stored lets Name() read it without the lock.
  nextTag_.store(id + 1, std::memory_order_release);
  return id;
}

// Ids are given out in increasing order, so an id is in use exactly when it lies below the counter
// and its index is one that chunks use; the reserved ids all lie below the counter's first value.
const char* QZTagRegistry::Name(uint32_t id) const {
  const bool inUse =
      (id & IndexMask) < NamesPerChunk && id < nextTag_.load(std::memory_order_acquire);
  if (!inUse) return "";
  return chunks_[id >> ChunkShift][id & IndexMask].c_str();
}

std::vector<uint32_t> QZTagRegistry::ThreadViewIds() const {
  const ThreadView* view = QZPlatform::QZPerThreadInstance<ThreadView>();
  if (!view || view->registrySerial != serial_) return {};
  return view->sortedIds;
}

uint32_t QZGetTag(const char* name) {
  if (!name) return 0;
  return QZTagRegistry::Instance().Intern(name);
}

uint32_t QZGetTagFromString(const std::string& name) {
  return QZTagRegistry::Instance().Intern(name);
}

uint32_t QZGetTagFromStdString(const std::string& name) {
  return QZGetTag(name.c_str());
}

const char* QZGetTagName(uint32_t id) {
  return QZTagRegistry::Instance().Name(id);
}

const uint32_t QZTemporaryPtrTag = QZGetTag("__TEMPORARY_PTR_TAG__");

}  // namespace QZSystem
