// Interned tag names: every distinct name gets one unsigned 32-bit id for the life of the process,
// and an id gives its name back. Generic data lives under these ids.
#ifndef QZ_FOUNDATION_QZTAGS_H
#define QZ_FOUNDATION_QZTAGS_H

#include <atomic>       // for std::atomic
#include <cstdint>      // for uint32_t, uint64_t
#include <memory>       // for std::unique_ptr
#include <mutex>        // for std::mutex
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

namespace QZSystem {

// Tag id layout: bits 16-31 are the chunk number, bits 0-15 the index within the chunk. Only
// indices below QZTagRegistry::NamesPerChunk are used, so chunk 0 ends at 0x7FFF and chunk 1 begins
// at 0x10000. Ids below 1024 are reserved: 0 is the empty name, 55 is "QZBondStereo", and the rest
// are nameless ids that the molecule model uses by number; no name lookup returns them. With
// MaxChunks chunks, ids stay below 0x80000000 and a registry holds at most 31,744 + 32,767 * 32,768
// names.
class QZTagRegistry {
 public:
  static constexpr uint32_t NamesPerChunk = 0x8000;
  static constexpr uint32_t MaxChunks = 0x8000;
  static constexpr uint32_t FirstNewTag = 1024;
  static constexpr uint32_t BondStereoTag = 55;

  // chunkLimit is the size of the chunk table, clamped to 1..MaxChunks (MaxChunks for the
  // process-wide registry). A registry with fewer chunks runs out of ids sooner.
  explicit QZTagRegistry(uint32_t chunkLimit = MaxChunks);
  ~QZTagRegistry();
  QZTagRegistry(const QZTagRegistry&) = delete;
  QZTagRegistry& operator=(const QZTagRegistry&) = delete;

  // The process-wide registry, created on first use. It is never destroyed, so static destructors
  // and threads still running while the process exits can look up tags safely.
  static QZTagRegistry& Instance();

  // The id of the name (compared byte for byte over its full length), registering it when it is
  // new. When every chunk is full a new name cannot be registered: that is reported as an error
  // through QZErrorHandler (which ends the process while errors are fatal), and the result is 0,
  // the id of the empty name.
  uint32_t Intern(std::string_view name);

  // The name of an id, never null: the registered name for an id this registry gave out,
  // "QZBondStereo" for 55, and the empty text for every other id. Takes no lock. The text stays
  // valid as long as the registry, since names never move once stored.
  const char* Name(uint32_t id) const;

  // A snapshot of the calling thread's copy of the name index (ids in name order), which answers
  // the names it holds without the lock. A thread keeps one copy, for the registry it last had to
  // lock; the result is empty when that is another registry or none.
  std::vector<uint32_t> ThreadViewIds() const;

 private:
  struct LookupResult {
    std::vector<uint32_t>::const_iterator position;
    bool found;
  };

  std::string_view StoredName(uint32_t id) const;
  LookupResult LowerBound(const std::vector<uint32_t>& sortedIds, std::string_view name) const;
  uint32_t Register(std::string_view name);

  const uint64_t serial_;  // tells the threads' copies of different registries apart
  std::vector<std::unique_ptr<std::string[]>> chunks_;  // chunkLimit entries, null until used
  std::atomic<uint32_t> nextTag_{FirstNewTag};          // ids below it have been given out
  std::vector<uint32_t> sortedIds_;                     // every named id, ordered by name
  std::mutex mutex_;                                    // guards registration and sortedIds_
};

// The id of a NUL-terminated name in the process-wide registry, registering it when it is new; 0
// for a null pointer, without any lookup.
uint32_t QZGetTag(const char* name);

// The same for a std::string compared over its full length, so it may contain any byte.
uint32_t QZGetTagFromString(const std::string& name);

// The same for a std::string taken as a NUL-terminated text: only the bytes before its first NUL
// count.
uint32_t QZGetTagFromStdString(const std::string& name);

// The name of an id in the process-wide registry; the empty text (never null) for an id without
// one.
const char* QZGetTagName(uint32_t id);

// The id of "__TEMPORARY_PTR_TAG__", interned when the library loads; code that briefly attaches a
// pointer to atoms keeps it under this tag and deletes it afterwards.
extern const uint32_t QZTemporaryPtrTag;

// Names that begin with this prefix belong to the toolkit itself.
inline constexpr std::string_view QZInternalPrefix = "__qz__";

}  // namespace QZSystem

#endif
