// Keeping, adding, merging and compacting a molecule's display-style list and style ids.
#include "chem/styles/qzstylelist.h"

#include <map>  // for std::map

#include "chem/model/qzconfbase.h"   // for QZChem::QZConfBase
#include "chem/model/qzmcmolbase.h"  // for QZChem::QZMCMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle
#include "foundation/qztags.h"       // for QZSystem::QZGetTag

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// The list is a function-local static, so the reference that QZGetStyleList hands out for an
// object without a list stays valid after the call.
const std::vector<QZ3DMolStyle>& EmptyStyleList() {
  static const std::vector<QZ3DMolStyle> empty;
  return empty;
}

// Loops until no datum is left under the tag, so the object ends without an id even if it held
// several.
void DeleteStyleID(QZSystem::QZBase& object) {
  while (object.HasData(QZStyleAtomIDTag())) object.DeleteData(QZStyleAtomIDTag());
}

// Gives every atom, and every conformer of a multi-conformer molecule, that has a style id the id
// renumber maps it to (0 for an id without entry).
void RenumberStyleIDs(QZMolBase& mol, const std::map<uint32_t, uint32_t>& renumber) {
  // Objects without an id are skipped rather than given an explicit 0, so they still count as
  // having none.
  auto update = [&](QZSystem::QZBase& object) {
    if (!object.HasData(QZStyleAtomIDTag())) return;
    const auto found = renumber.find(QZGetStyleID(object));
    QZSetStyleID(object, found == renumber.end() ? 0 : found->second);
  };
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) update(**atom);
  if (auto* multi = dynamic_cast<QZMCMolBase*>(&mol)) {
    for (QZIterHandle<QZConfBase> conf(multi->GetConfs()); conf; ++conf) update(**conf);
  }
}

}  // namespace

uint32_t QZStyleListTag() {
  static const uint32_t tag = QZSystem::QZGetTag("QZStyleList2");
  return tag;
}

uint32_t QZStyleAtomIDTag() {
  static const uint32_t tag = QZSystem::QZGetTag("QZStyleAtomID");
  return tag;
}

bool QZHasStyleList(const QZSystem::QZBase& object) { return object.HasData(QZStyleListTag()); }

const std::vector<QZ3DMolStyle>& QZGetStyleList(const QZSystem::QZBase& object) {
  if (!object.HasData(QZStyleListTag())) return EmptyStyleList();
  return object.GetTypedData<std::vector<QZ3DMolStyle>>(QZStyleListTag());
}

void QZSetStyleList(QZSystem::QZBase& object, const std::vector<QZ3DMolStyle>& styles) {
  // Such a list says nothing, and ids into it would mean nothing either, so atoms and conformers
  // lose theirs as well.
  if (styles.size() == 1 && !styles[0].HasAnySet()) {
    QZClearStyles(object);
    return;
  }
  object.SetTypedData(QZStyleListTag(), styles);
}

void QZDeleteStyleList(QZSystem::QZBase& object) {
  while (object.HasData(QZStyleListTag())) object.DeleteData(QZStyleListTag());
}

void QZClearStyles(QZSystem::QZBase& object) {
  // A conformer is a molecule too: it only loses its own id.
  if (dynamic_cast<QZConfBase*>(&object)) {
    DeleteStyleID(object);
    return;
  }
  // Style ids are indices into this list. Ids left behind would select unrelated styles as soon as
  // another list is stored.
  QZDeleteStyleList(object);
  if (auto* multi = dynamic_cast<QZMCMolBase*>(&object)) {
    for (QZIterHandle<QZConfBase> conf(multi->GetConfs()); conf; ++conf) DeleteStyleID(**conf);
  }
  if (auto* mol = dynamic_cast<QZMolBase*>(&object)) {
    for (QZIterHandle<QZAtomBase> atom(mol->GetAtoms()); atom; ++atom) DeleteStyleID(**atom);
  }
}

// An explicit id 0 and no id look the same here; code that must tell them apart asks HasData
// first, as QZMergeStyleLists does.
uint32_t QZGetStyleID(const QZSystem::QZBase& object) {
  return object.GetUIntData(QZStyleAtomIDTag());
}

void QZSetStyleID(QZSystem::QZBase& object, uint32_t id) {
  object.SetUIntData(QZStyleAtomIDTag(), id);
}

uint32_t QZAddStyleToList(QZMolBase& mol, const QZ3DMolStyle& style, uint32_t baseIndex) {
  // A copy, because the list is changed here and stored only if a new style is really added.
  std::vector<QZ3DMolStyle> styles = QZGetStyleList(mol);
  // Element 0 is reserved for the base style. Without this placeholder the first difference would
  // get id 0 and be taken for the base.
  if (styles.empty()) styles.emplace_back();
  QZ3DMolStyle difference;
  // An index past the end is treated like QZNoBaseStyle: the difference starts with nothing set.
  if (baseIndex != QZNoBaseStyle && baseIndex < styles.size()) difference = styles[baseIndex];
  difference.CopySetFrom(style);
  // Dropping what equals the base brings equal looks to one form, so the search below can find an
  // existing element instead of adding a duplicate.
  difference.UnsetEqualTo(styles[0], false);
  if (!difference.HasAnySet()) return 0;
  for (size_t i = 1; i < styles.size(); ++i) {
    if (styles[i] == difference) return static_cast<uint32_t>(i);
  }
  styles.push_back(difference);
  // At least two elements are present here, so QZSetStyleList stores the list and cannot take its
  // clearing path. With three elements before the addition, the new id is 3.
  QZSetStyleList(mol, styles);
  return static_cast<uint32_t>(styles.size() - 1);
}

void QZMergeStyleLists(QZMolBase& target, const QZMolBase& source, QZAtomBase* const* atomMap) {
  const std::vector<QZ3DMolStyle>& sourceStyles = QZGetStyleList(source);
  if (sourceStyles.empty()) return;
  // A target without a list may still carry stale ids; they would begin to point at the styles
  // added below.
  if (QZGetStyleList(target).empty()) QZClearStyles(target);
  std::vector<uint32_t> targetIDs;
  for (const QZ3DMolStyle& sourceStyle : sourceStyles) {
    QZ3DMolStyle style = sourceStyle;
    // A source element only holds differences from the source's base. Filling it from that base
    // makes it complete, so that it can be expressed anew as a difference from the target's base.
    // Entry i of targetIDs is then the target id of source style i.
    style.FillUnsetFrom(sourceStyles[0]);
    targetIDs.push_back(QZAddStyleToList(target, style));
  }
  for (QZIterHandle<QZAtomBase> atom(source.GetAtoms()); atom; ++atom) {
    QZAtomBase* copy = atomMap ? atomMap[atom->GetIdx()] : nullptr;
    if (!copy) continue;
    if (atom->HasData(QZStyleAtomIDTag())) {
      const uint32_t id = QZGetStyleID(**atom);
      QZSetStyleID(*copy, id < targetIDs.size() ? targetIDs[id] : 0);
    } else if (targetIDs[0] != 0) {
      QZSetStyleID(*copy, targetIDs[0]);
    }
  }
  // Has to come last: styles count as used only through the ids set above, and those added for
  // atoms that were not copied are dropped here.
  QZCompactStyleList(target);
}

void QZCompactStyleList(QZMolBase& mol) {
  const std::vector<QZ3DMolStyle> styles = QZGetStyleList(mol);
  if (styles.empty()) return;
  std::vector<bool> used(styles.size(), false);
  auto collect = [&](const QZSystem::QZBase& object) {
    if (!object.HasData(QZStyleAtomIDTag())) return;
    const uint32_t id = QZGetStyleID(object);
    // An id beyond the list marks nothing; it gets no entry in renumber and so becomes 0 below.
    if (id < used.size()) used[id] = true;
  };
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) collect(**atom);
  if (auto* multi = dynamic_cast<QZMCMolBase*>(&mol)) {
    for (QZIterHandle<QZConfBase> conf(multi->GetConfs()); conf; ++conf) collect(**conf);
  }
  // The base stays even if nothing refers to it, since the other elements are differences from it.
  // With four styles of which 1 and 3 are used, kept holds 0, 1 and 3, and renumber maps 1 to 1
  // and 3 to 2.
  std::vector<QZ3DMolStyle> kept{styles[0]};
  std::map<uint32_t, uint32_t> renumber{{0, 0}};
  for (uint32_t i = 1; i < styles.size(); ++i) {
    if (!used[i]) continue;
    renumber[i] = static_cast<uint32_t>(kept.size());
    kept.push_back(styles[i]);
  }
  // If only a base with nothing set remains, this call removes the ids too, and the renumbering
  // then finds none to change.
  QZSetStyleList(mol, kept);
  RenumberStyleIDs(mol, renumber);
}

}  // namespace QZChem
