// Storing, finding and listing the components of a design-unit record.
#include <memory>     // for std::make_unique
#include <vector>     // for std::vector

#include "bio/qzdesignunitcomponents.h"  // for component ids, masks and names
#include "bio/qzdesignunitimpl.h"
#include "bio/qzmapat.h"                 // for QZBio::QZMapAt
#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase
#include "foundation/qzbitvector.h"      // for QZSystem::QZIsPowerOfTwo
#include "foundation/qzerrorhandler.h"   // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle
#include "foundation/qztags.h"           // for QZSystem::QZGetTag

namespace QZBio {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZMolBase;
using QZSystem::QZErrorHandler;

const char kUnknownComponent[] = "Component id: '%d' (%s) is unknown or not an individual component";

// Used in warnings: an id with several bits set is spelled out as each matching name joined by a
// bar, and one that matches no name reads "unknown".
std::string NamesOf(unsigned int id) { return QZDesignUnitComponentNames(id, "|"); }

// The tag on the molecule and each atom; with a list position, that position as well.
void TagComponentMolecule(QZMolBase& molecule, const std::string& tag, int listIndex) {
  // Being static, both tags are looked up once, on the first call, and not again for each
  // molecule.
  static const uint32_t tagTag = QZSystem::QZGetTag("__qzdu_temp_tag__");
  static const uint32_t indexTag = QZSystem::QZGetTag("__qzdu_temp_list_idx_tag__");
  molecule.SetStringData(tagTag, tag);
  if (listIndex >= 0) molecule.SetIntData(indexTag, listIndex);
  for (QZSystem::QZIterHandle<QZAtomBase> atom(molecule.GetAtoms()); atom; ++atom) {
    atom->SetStringData(tagTag, tag);
    if (listIndex >= 0) atom->SetIntData(indexTag, listIndex);
  }
}

}  // namespace

const std::vector<QZDesignUnitImpl::MolPtr>& QZDesignUnitImpl::StoredList(unsigned int id) const {
  return QZMapAt(componentLists_, id);
}

// Stores a copy of molecule under id, which picks one of three kinds of slot by mask. A negative
// index appends to a list and another replaces that position; slots that hold a single molecule
// ignore index. Each refusal returns before anything is stored, so the record stays as it was.
bool QZDesignUnitImpl::AddComponent(unsigned int id, const QZMolBase& molecule, int index) {
  if (!molecule) {
    QZErrorHandler::Warning("Component molecule is not valid");
    return false;
  }
  // The mask tests below pass if any bit matches, so an id combining two bits would get through
  // and be stored under a key that is no component. Requiring a single bit here prevents that.
  if (!QZSystem::QZIsPowerOfTwo(id, false)) {
    QZErrorHandler::Warning(
        "Component ID '%d' (%s) is not valid, must be from QZDesignUnitComponents namespace",
        static_cast<int>(id), NamesOf(id).c_str());
    return false;
  }
  if (id & QZIndividualComponentMask) {
    // The molecule and its tag must both be set: GetComponents walks componentTags_ and looks each
    // id up in components_, so an entry in one map alone would be missed or not found. An earlier
    // molecule under this id is replaced.
    components_[id] = CopyMolecule(molecule);
    componentTags_[id] = QZDesignUnitComponentName(id);
    return true;
  }
  if (id & QZListComponentMask) {
    // Looked up with find because operator[] would leave an empty list behind when the index is
    // then refused. A missing list counts as size 0, so every index from 0 up is refused for it;
    // with three molecules, 0 to 2 replace and 3 is refused.
    const auto present = componentLists_.find(id);
    const size_t size = present == componentLists_.end() ? 0 : present->second.size();
    // Replacing needs a position of the existing list; anything else would grow the list with
    // gaps or write past its end.
    if (index >= 0 && static_cast<size_t>(index) >= size) {
      QZErrorHandler::Warning("Component index: '%d' is past the end of the %s list of %u molecules",
                              index, NamesOf(id).c_str(), static_cast<unsigned int>(size));
      return false;
    }
    // Creates the list on the first append. A replacement gets here only if the list already holds
    // that position.
    std::vector<MolPtr>& list = componentLists_[id];
    if (index < 0) {
      list.push_back(CopyMolecule(molecule));
      EnsureResidueInfo(*list.back(), id);
    } else {
      list[static_cast<size_t>(index)] = CopyMolecule(molecule);
    }
    componentTags_[id] = QZDesignUnitComponentName(id);
    return true;
  }
  if (id & QZUserDefinedComponentMask) {
    // A user-defined id has no built-in name, so it must already have a tag from
    // AddUserDefinedComponent; this path only replaces the molecule. GetComponentTag warns as
    // well, so an unknown id logs two warnings.
    if (GetComponentTag(id).empty()) {
      QZErrorHandler::Warning("Component id: '%d' is unknown and could not be set on the QZDesignUnit.",
                              static_cast<int>(id));
      return false;
    }
    components_[id] = CopyMolecule(molecule);
    return true;
  }
  QZErrorHandler::Warning("Component id: '%d' (%s) is unknown and could not be set on the QZDesignUnit.",
                          static_cast<int>(id), NamesOf(id).c_str());
  return false;
}

bool QZDesignUnitImpl::AddComponentByTag(const std::string& tag, const QZMolBase& molecule,
                                         int index) {
  // Only the built-in names are searched, so a user-defined tag yields 0 and is refused here even
  // when the record holds it.
  const unsigned int id = QZDesignUnitComponentID(tag);
  if (id == 0) {
    QZErrorHandler::Warning(
        "Component tag: %s is unknown or not an individual component, so it cannot be set.",
        tag.c_str());
    return false;
  }
  return AddComponent(id, molecule, index);
}

bool QZDesignUnitImpl::AddUserDefinedComponent(const std::string& tag, const QZMolBase& molecule) {
  // Built-in names are reserved, so that a tag found in the record cannot mean both a built-in
  // component and a user-defined one.
  if (QZDesignUnitComponentID(tag) != 0) {
    QZErrorHandler::Warning("Tag '%s' cannot be used for a user-defined component.", tag.c_str());
    return false;
  }
  // A tag already in use keeps its id and only has its molecule replaced, so storing it again
  // takes no further slot.
  const unsigned int existing = FindComponentIdByTag(tag);
  if (existing != 0) {
    components_[existing] = CopyMolecule(molecule);
    return true;
  }
  // A new tag takes the first free id in the order of QZUserDefinedComponentIds; once all are
  // held, the call fails.
  for (unsigned int id : QZUserDefinedComponentIds) {
    if (HasComponent(id)) continue;
    components_[id] = CopyMolecule(molecule);
    componentTags_[id] = tag;
    return true;
  }
  QZErrorHandler::Warning("This QZDesignUnit '%s' cannot hold any more user-defined components.",
                          title_.c_str());
  return false;
}

// Searches the tags held by this record, user-defined ones included, and returns 0 when none
// equals tag.
unsigned int QZDesignUnitImpl::FindComponentIdByTag(const std::string& tag) const {
  for (const auto& entry : componentTags_) {
    if (entry.second == tag) return entry.first;
  }
  return 0;
}

// Never fails outright: after a warning it returns the shared empty molecule, so callers that must
// tell a missing component from an empty one have to ask HasComponent first.
const QZMolBase& QZDesignUnitImpl::GetComponent(unsigned int id) const {
  if ((id & QZMoleculeComponentMask) == 0) {
    QZErrorHandler::Warning("Component id: '%u' (%s) is not a molecule component", id,
                            NamesOf(id).c_str());
    return *emptyMolecule_;
  }
  if (!HasComponent(id)) {
    QZErrorHandler::Warning("Component id: '%u' (%s) is unknown or not an individual component",
                            id, NamesOf(id).c_str());
    return *emptyMolecule_;
  }
  return *QZMapAt(components_, id);
}

const QZMolBase& QZDesignUnitImpl::GetProtein() const {
  return GetComponent(QZDesignUnitComponents::protein);
}

const QZMolBase& QZDesignUnitImpl::GetNucleic() const {
  return GetComponent(QZDesignUnitComponents::nucleic);
}

const QZMolBase& QZDesignUnitImpl::GetLigand() const {
  return GetComponent(QZDesignUnitComponents::ligand);
}

const QZMolBase& QZDesignUnitImpl::GetTargetComponent() const {
  return GetComponent(targetComponentId_);
}

bool QZDesignUnitImpl::CopyLigand(QZMolBase& out) const {
  // Cleared before the ligand is checked, so out loses its former content even when the call
  // returns false.
  out.Clear();
  if (!HasLigand()) return false;
  out.CopyFrom(GetLigand());
  return static_cast<bool>(out);
}

std::string QZDesignUnitImpl::GetComponentTag(unsigned int id) const {
  const auto found = componentTags_.find(id);
  if (found != componentTags_.end()) return found->second;
  QZErrorHandler::Warning(
      "Requested component id: '%d' (%s) is unknown or not an individual component",
      static_cast<int>(id), NamesOf(id).c_str());
  return std::string();
}

// The component must be stored before it can become the target; on refusal the former target stays
// in place.
bool QZDesignUnitImpl::SetTargetComponentId(unsigned int id) {
  if ((id & QZMoleculeComponentMask) == 0) {
    QZErrorHandler::Warning("Component id: '%d' (%s) is not a molecule component",
                            static_cast<int>(id), NamesOf(id).c_str());
    return false;
  }
  if (!HasComponent(id)) {
    QZErrorHandler::Warning(kUnknownComponent, static_cast<int>(id), NamesOf(id).c_str());
    return false;
  }
  targetComponentId_ = id;
  return true;
}

bool QZDesignUnitImpl::HasProtein() const { return HasComponent(QZDesignUnitComponents::protein); }

bool QZDesignUnitImpl::HasNucleic() const { return HasComponent(QZDesignUnitComponents::nucleic); }

bool QZDesignUnitImpl::HasLigand() const { return HasComponent(QZDesignUnitComponents::ligand); }

QZDesignUnitComponentIter* QZDesignUnitImpl::GetComponents(unsigned int mask, bool tagAtoms) {
  auto pairs = std::make_unique<std::vector<QZDesignUnitComponent>>();
  // Pairs come in the iteration order of componentTags_, whatever the order of bits in mask.
  for (const auto& entry : componentTags_) {
    const unsigned int id = entry.first;
    // One shared bit is enough, so a mask of the protein and ligand bits lists both components and
    // skips the rest.
    if ((id & mask) == 0) continue;
    if (id & QZListComponentMask) {
      const std::vector<MolPtr>& list = StoredList(id);
      // Each molecule of a list gets its own pair under the same tag: a list of three gives three
      // pairs, told apart when tagged by the positions 0 to 2.
      for (size_t i = 0; i < list.size(); ++i) {
        pairs->emplace_back(entry.second, *list[i]);
        if (tagAtoms) TagComponentMolecule(*list[i], entry.second, static_cast<int>(i));
      }
      continue;
    }
    const MolPtr& molecule = QZMapAt(components_, id);
    pairs->emplace_back(entry.second, *molecule);
    // Tagging writes to the stored molecule itself, as the pair refers to it and holds no copy.
    // The -1 leaves out the list position.
    if (tagAtoms) TagComponentMolecule(*molecule, entry.second, -1);
  }
  // The unique_ptr holds the vector while it is filled, so an exception on the way does not leak
  // it; release then hands it to the iterator.
  return new QZDesignUnitComponentIter(pairs.release(), true);
}

}  // namespace QZBio
