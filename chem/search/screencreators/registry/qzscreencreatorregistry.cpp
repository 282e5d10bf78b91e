// The registry is a function-local static: the language guarantees that exactly one thread runs
// its construction and that the others wait for it, and every feature name is registered in the
// creators' constructors, so nothing is written after the registry is handed out.
#include "chem/search/screencreators/registry/qzscreencreatorregistry.h"

#include <cstdint>  // for INT32_MAX
#include <memory>   // for std::make_unique

#include "chem/search/screenbase/qzscreentype.h"                          // for QZChem::QZScreenType
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"            // for QZMDLSubSearchScreenCreator
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"  // for QZMoleculeSubSearchScreenCreator
#include "chem/search/screencreators/qzscreenbitlayout.h"                 // for QZChem::QZScreenBitLayout
#include "chem/search/screencreators/qzscreencreatorbase.h"               // for QZSubSearchScreenCreatorBase
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"      // for QZSMARTSSubSearchScreenCreator
#include "foundation/qzerrorhandler.h"                                    // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

// The digest folded to 16 bits, moved off the type's version code, which screens stored by
// programs with other tables carry.
uint16_t TableVersionOf(const QZSubSearchScreenCreatorBase& creator) {
  const uint32_t digest = creator.GetLayout().GetDigest();
  uint16_t version = static_cast<uint16_t>(digest >> 16 ^ (digest & 0xFFFFu));
  if (version == creator.GetScreenType().GetVersion()) version ^= 1u;
  return version;
}

// The registered type of a stored id when its version passes the test; a warning otherwise.
// Type ids are int32 in the type records, so a stored id past that range names no type.
template <class VersionTest>
const QZScreenType* FindStoredType(uint32_t type, VersionTest versionMatches) {
  const QZScreenType* handle =
      type > static_cast<uint32_t>(INT32_MAX)
          ? nullptr
          : QZGetSubSearchScreenCreatorRegistry().FindScreenType(static_cast<int32_t>(type));
  if (handle == nullptr) {
    QZSystem::QZErrorHandler::Warning("QZGetSubSearchScreenType() : cannot find screen type!");
    return nullptr;
  }
  if (!versionMatches(*handle)) {
    QZSystem::QZErrorHandler::Warning("QZGetSubSearchScreenType() : screen type version mismatch!");
    return nullptr;
  }
  return handle;
}

}  // namespace

QZSubSearchScreenCreatorRegistry::QZSubSearchScreenCreatorRegistry() {
  creators_.push_back(std::make_unique<QZMoleculeSubSearchScreenCreator>());
  creators_.push_back(std::make_unique<QZMDLSubSearchScreenCreator>());
  creators_.push_back(std::make_unique<QZSMARTSSubSearchScreenCreator>());
  for (const auto& creator : creators_) {
    const Entry entry{creator.get(), TableVersionOf(*creator)};
    byType_.emplace(creator->GetScreenType().GetType(), entry);
  }
}

QZSubSearchScreenCreatorRegistry::~QZSubSearchScreenCreatorRegistry() = default;

const QZSubSearchScreenCreatorRegistry::Entry* QZSubSearchScreenCreatorRegistry::Find(
    int32_t typeId) const {
  const auto found = byType_.find(typeId);
  return found != byType_.end() ? &found->second : nullptr;
}

const QZScreenType* QZSubSearchScreenCreatorRegistry::FindScreenType(int32_t typeId) const {
  const Entry* entry = Find(typeId);
  return entry != nullptr ? &entry->creator->GetScreenType() : nullptr;
}

const QZSubSearchScreenCreatorBase* QZSubSearchScreenCreatorRegistry::FindCreator(
    int32_t typeId) const {
  const Entry* entry = Find(typeId);
  return entry != nullptr ? entry->creator : nullptr;
}

const QZSubSearchScreenCreatorBase* QZSubSearchScreenCreatorRegistry::FindCreator(
    const QZScreenType& type) const {
  return FindCreator(type.GetType());
}

const QZSubSearchScreenCreatorBase* QZSubSearchScreenCreatorRegistry::FindCreatorByName(
    std::string_view name) const {
  for (const auto& [typeId, entry] : byType_) {
    if (entry.creator->GetScreenType().GetName() == name) return entry.creator;
  }
  return nullptr;
}

std::optional<uint16_t> QZSubSearchScreenCreatorRegistry::FindTableVersion(int32_t typeId) const {
  const Entry* entry = Find(typeId);
  if (entry == nullptr) return std::nullopt;
  return entry->tableVersion;
}

const QZSubSearchScreenCreatorRegistry& QZGetSubSearchScreenCreatorRegistry() {
  static const QZSubSearchScreenCreatorRegistry registry;
  return registry;
}

const QZScreenType* QZGetSubSearchScreenType(uint32_t type, int32_t version) {
  return FindStoredType(type, [version](const QZScreenType& handle) {
    return static_cast<uint16_t>(version) == handle.GetVersion();
  });
}

const QZScreenType* QZGetStoredSubSearchScreenType(uint32_t type, uint16_t tableVersion) {
  return FindStoredType(type, [tableVersion](const QZScreenType& handle) {
    return QZGetSubSearchScreenCreatorRegistry().FindTableVersion(handle.GetType()) == tableVersion;
  });
}

}  // namespace QZChem
