// The enhanced-stereo extension of SMILES output: each absolute, or- and and-group by the written
// positions of its stereocentres, "a:7,&1:1,4".
#include <algorithm>  // for std::sort
#include <cstdint>    // for int32_t, uint32_t
#include <string>     // for std::string
#include <tuple>      // for std::tie
#include <utility>    // for std::move
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzgroup.h"              // for QZChem::QZGroupBase, QZChem::QZIsMDLStereoGroup
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"            // for QZChem::QZStereo
#include "chem/smiles/qzsmilestextparts.h"   // for QZChem::QZSmilesStereoGroupLabel
#include "chem/smiles/qzsmileswriter.h"      // for QZChem::QZSmilesAtomPair
#include "chem/smiles/qzsmileswritesteps.h"  // for QZChem::QZSmilesStereoGroupsText
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

constexpr int32_t NotWritten = -1;

// Entries are stored only with at least one position, which the front() calls of the sort below
// need.
struct GroupEntry {
  uint32_t type;
  std::vector<int32_t> positions;  // ascending
};

}  // namespace

// A position is the index of an atom in pairs, counted from 0. With atoms 5, 2 and 9 written in
// that order, a group of atoms 9 and 5 gives 2 and 0, sorted to "0,2". The result has no vertical
// bars and is empty when no group has a stereocentre to name.
std::string QZSmilesStereoGroupsText(const QZMolBase& mol, const QZSmilesAtomPair* pairs,
                                     size_t pairCount) {
  std::vector<int32_t> position(mol.GetMaxAtomIdx(), NotWritten);
  for (size_t i = 0; i < pairCount; ++i) {
    const uint32_t idx = pairs[i].atom->GetIdx();
    // An atom listed twice keeps its first position.
    if (idx < position.size() && position[idx] == NotWritten) {
      position[idx] = static_cast<int32_t>(i);
    }
  }

  std::vector<GroupEntry> entries;
  const QZIsMDLStereoGroup stereoGroup;
  for (QZIterHandle<QZGroupBase> group(mol.GetGroups(stereoGroup)); group; ++group) {
    GroupEntry entry{group->GetGroupType(), {}};
    for (QZIterHandle<QZAtomBase> atom(group->GetAtoms()); atom; ++atom) {
      const uint32_t idx = atom->GetIdx();
      if (idx >= position.size() || position[idx] == NotWritten) continue;
      // An atom without tetrahedral stereo is left out; on reading, CheckStereoGroups deletes a
      // whole group for one such member.
      if (!atom->HasStereoSpecified(QZStereo::Tetrahedral)) continue;
      entry.positions.push_back(position[idx]);
    }
    if (entry.positions.empty()) continue;
    std::sort(entry.positions.begin(), entry.positions.end());
    entries.push_back(std::move(entry));
  }
  // Sorting by type and then by first position keeps the text from following the order in which
  // the molecule holds its groups.
  std::sort(entries.begin(), entries.end(), [](const GroupEntry& a, const GroupEntry& b) {
    return std::tie(a.type, a.positions.front()) < std::tie(b.type, b.positions.front());
  });

  std::string text;
  // Declared outside the loop so that the labels of one text share the counts.
  uint32_t andCount = 0;
  uint32_t orCount = 0;
  for (const GroupEntry& entry : entries) {
    const std::string label = QZSmilesStereoGroupLabel(entry.type, andCount, orCount);
    // Tested before the comma is added, so a type without a label leaves no empty item.
    if (label.empty()) continue;
    if (!text.empty()) text += ',';
    text += label;
    text += ':';
    for (size_t i = 0; i < entry.positions.size(); ++i) {
      if (i != 0) text += ',';
      text += std::to_string(entry.positions[i]);
    }
  }
  return text;
}

}  // namespace QZChem
