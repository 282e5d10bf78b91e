// Keeps the last group and parity entries of a generic-data store and destroys the rest.
#include "chem/model/qzkeepgroupparity.h"

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <utility>  // for std::move

#include "chem/model/qzgrouplist.h"  // for QZChem::QZGetGroupTag
#include "chem/model/qzsddata.h"     // for QZChem::QZMDLParityTag
#include "foundation/qzbasedata.h"   // for QZSystem::QZBaseData
#include "foundation/qzbaseimpl.h"   // for QZSystem::QZBaseImpl

namespace QZChem {

using QZSystem::QZBaseData;

namespace {

const QZBaseData* LastEntryOf(const QZSystem::QZBaseImpl& store, uint32_t tag) {
  const QZBaseData* last = nullptr;
  for (const QZBaseData* entry : store.GetEntries()) {
    if (entry->GetTag() == tag) last = entry;
  }
  return last;
}

}  // namespace

void QZKeepGroupAndParityData(QZSystem::QZBase& owner) {
  if (!owner.GetImpl()) return;
  // The store itself, not owner.Clear(): a molecule's Clear would empty the molecule.
  QZSystem::QZBaseImpl& store = owner.Store();
  std::unique_ptr<QZBaseData> parity = store.Release(LastEntryOf(store, QZMDLParityTag()));
  std::unique_ptr<QZBaseData> groups = store.Release(LastEntryOf(store, QZGetGroupTag()));
  store.Clear();
  store.Adopt(std::move(parity));
  store.Adopt(std::move(groups));
}

}  // namespace QZChem
