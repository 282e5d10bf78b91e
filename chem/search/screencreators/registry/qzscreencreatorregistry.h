// QZSubSearchScreenCreatorRegistry: the process-wide owner of the screen creators, built once on
// first use, and the lookups through which stored screens find their screen type.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_REGISTRY_QZSCREENCREATORREGISTRY_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_REGISTRY_QZSCREENCREATORREGISTRY_H

#include <cstdint>      // for int32_t, uint16_t, uint32_t
#include <map>          // for std::map
#include <memory>       // for std::unique_ptr
#include <optional>     // for std::optional
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

namespace QZChem {

class QZScreenType;
class QZSubSearchScreenCreatorBase;

// Read-only once built, so lookups from any thread take no lock.
class QZSubSearchScreenCreatorRegistry {
 public:
  // Builds the creators in the order Molecule, MDL, SMARTS; the first creator of a type id wins.
  QZSubSearchScreenCreatorRegistry();
  ~QZSubSearchScreenCreatorRegistry();
  QZSubSearchScreenCreatorRegistry(const QZSubSearchScreenCreatorRegistry&) = delete;
  QZSubSearchScreenCreatorRegistry& operator=(const QZSubSearchScreenCreatorRegistry&) = delete;

  // Each null when no creator has the type id (or name); none of them warns.
  const QZScreenType* FindScreenType(int32_t typeId) const;
  const QZSubSearchScreenCreatorBase* FindCreator(int32_t typeId) const;
  // The registered creator of the type's id: a screen of the type is filled by it.
  const QZSubSearchScreenCreatorBase* FindCreator(const QZScreenType& type) const;
  // By the type name, such as "MDL SubSearch Screen".
  const QZSubSearchScreenCreatorBase* FindCreatorByName(std::string_view name) const;

  // The version of this build's tables of the type, which the binary format stores with each
  // screen in place of the type's version code: a 16-bit digest of every feature name and its bit,
  // never the type's own code, so that a screen stored by a program whose tables give its bits
  // other meanings is refused instead of read. Empty for a type id no creator has.
  std::optional<uint16_t> FindTableVersion(int32_t typeId) const;

 private:
  struct Entry {
    const QZSubSearchScreenCreatorBase* creator;
    uint16_t tableVersion;
  };
  const Entry* Find(int32_t typeId) const;

  std::vector<std::unique_ptr<QZSubSearchScreenCreatorBase>> creators_;  // in construction order
  std::map<int32_t, Entry> byType_;
};

// Built on the first call, once, also when several threads make the first call at the same time;
// lives until the process ends.
const QZSubSearchScreenCreatorRegistry& QZGetSubSearchScreenCreatorRegistry();

// The handle of the type, or null after the warning "QZGetSubSearchScreenType() : cannot find
// screen type!" (no such type) or "QZGetSubSearchScreenType() : screen type version mismatch!"
// (the low 16 bits of version are not the type's version code).
const QZScreenType* QZGetSubSearchScreenType(uint32_t type, int32_t version);

// The same for a screen read from a file, whose version is a table version (FindTableVersion):
// null, with the same two warnings, unless it is this build's.
const QZScreenType* QZGetStoredSubSearchScreenType(uint32_t type, uint16_t tableVersion);

}  // namespace QZChem

#endif
