// Partition refinement for canonical ranking. Classes are sorted by a grouping merge sort; the
// classes waiting for a sort are kept in two heaps by position and a sort keys only the members
// that changed, so that a pass costs what changed, not the length of the order array.
#include "chem/smiles/qzsmilesrefiner.h"

#include <algorithm>   // for std::sort, std::stable_sort, std::push_heap, std::pop_heap
#include <cstring>     // for std::strcmp
#include <functional>  // for std::greater
#include <set>         // for std::set

#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"           // for QZChem::QZStereo
#include "chem/smiles/qzsmilesflavor.h"     // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilestraversal.h"  // for QZChem::QZSmilesTraversal, ...
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

int Sign(int64_t value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// Doubled orders are even, so 3 falls between single (2) and double (4) and collides with neither.
constexpr int32_t AromaticBondCode = 3;

int32_t BondCode(const QZBondBase& bond) {
  return bond.IsAromatic() ? AromaticBondCode : 2 * static_cast<int32_t>(bond.GetOrder());
}

// Coarse orders count every non-aromatic bond alike.
int32_t CoarseBondCode(int32_t code) { return code == AromaticBondCode ? AromaticBondCode : 2; }

bool IsCoarse(QZSmilesOrder order) {
  return order == QZSmilesOrder::CoarseNeighbourClasses || order == QZSmilesOrder::CoarseRing;
}

bool UsesNeighbourKeys(QZSmilesOrder order) {
  return order != QZSmilesOrder::Invariant && order != QZSmilesOrder::InvariantWithIsotopes &&
         order != QZSmilesOrder::CoarseInvariant;
}

// Codes of the stereo comparators: 0 no stereo, 1 and 2 the two values in their rank order, 3 a
// value that cannot be read and compares equal to both.
constexpr int32_t NoStereo = 0;
constexpr int32_t UnreadableStereo = 3;

int CompareStereoCodes(int32_t a, int32_t b) {
  if (a == b) return 0;
  // This test comes before the unreadable one, so 0 against 3 gives -1, while 3 against 2 falls
  // through to a tie.
  if (a == NoStereo || b == NoStereo) return a == NoStereo ? -1 : 1;
  if (a == UnreadableStereo || b == UnreadableStereo) return 0;
  return a < b ? -1 : 1;
}

using MinHeap = std::greater<uint32_t>;

// Depth of the ring-signature walk (the start atom has depth 1).
constexpr int32_t MaxRingSignatureDepth = 33;

}  // namespace

// Resumes the partition stored in the records. traversal.order must be filled first and keep its
// length, since classAt_ is sized from it by position while the other arrays go by atom index.
// Unranked atoms keep NoClass and a null byIdx_ entry, which is how later steps recognise them.
QZSmilesRefiner::QZSmilesRefiner(QZSmilesTraversal& traversal)
    : t_(traversal),
      classAt_(traversal.order.size(), NoClass),
      classOf_(traversal.atomCapacity, NoClass),
      slot_(traversal.atomCapacity, 0),
      dirty_(traversal.atomCapacity, 0),
      nextDirty_(traversal.atomCapacity, NoClass),
      byIdx_(traversal.atomCapacity, nullptr) {
  const uint32_t n = static_cast<uint32_t>(t_.order.size());
  // Classes only split, so there are never more of them than atoms ranked: reserved once, the
  // list never moves its classes while they split.
  classes_.reserve(n);
  // Each atom is read once: in a large molecule every read of one is a wait on memory. The
  // classes of the records are consecutive ranges of the order array, so their member lists are
  // the order array's atoms as they stand.
  memberStore_.reserve(2 * size_t(n));
  for (QZAtomBase* atom : t_.order) {
    memberStore_.push_back(atom->GetIdx());
    byIdx_[memberStore_.back()] = atom;
  }
  GatherNeighbours();
  for (uint32_t pos = 0; pos < n;) {
    // Only the first atom of a class carries its size, as WriteRecords leaves it: sizes 2, 0, 1
    // give classes at 0 and 2. A zero or oversized value at a class start puts the rest of the
    // order in one class.
    uint32_t size = t_.atoms[memberStore_[pos]].classSize;
    if (size == 0 || size > n - pos) size = n - pos;
    NewClass(pos, pos, pos + size);
    pos += size;
  }
}

// Packs the neighbour lists into one array: those of atom idx run from neighbourStart_[idx] up to
// neighbourStart_[idx + 1]. Unranked atoms get an empty range. Bonds outside the graph are stored
// too, with inGraph false: keys and degrees leave them out, while ring walks and dirty marks
// follow them.
void QZSmilesRefiner::GatherNeighbours() {
  neighbourStart_.assign(size_t(t_.atomCapacity) + 1, 0);
  graphDegree_.assign(t_.atomCapacity, 0);
  neighbours_.reserve(2 * size_t(t_.mol.NumBonds()));
  for (uint32_t idx = 0; idx < t_.atomCapacity; ++idx) {
    neighbourStart_[idx] = static_cast<uint32_t>(neighbours_.size());
    const QZAtomBase* atom = byIdx_[idx];
    if (!atom) continue;
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      const bool inGraph = InGraph(t_.bonds[bond->GetIdx()].fromAtom);
      if (inGraph) ++graphDegree_[idx];
      const QZAtomBase* neighbour = bond->GetNbr(atom);
      if (!neighbour) continue;
      neighbours_.push_back(Neighbour{neighbour->GetIdx(), BondCode(**bond), inGraph, neighbour});
    }
  }
  neighbourStart_[t_.atomCapacity] = static_cast<uint32_t>(neighbours_.size());
}

// Copies what CompareInvariant reads, atom names aside, into one array by index, so that the sort
// need not query the atoms again and again. traversalDegree must be set by then, which
// StartOneClass does. The stereo flag stays false unless the flavor writes atom stereo, and then
// cannot split classes.
void QZSmilesRefiner::GatherInvariants() {
  invariants_.resize(t_.atomCapacity);
  const bool rxn = t_.mol.IsRxn();
  const bool stereo = (t_.flavor & QZOFlavor::SMILES::WriteAtomStereo) != 0;
  for (uint32_t idx = 0; idx < t_.atomCapacity; ++idx) {
    const QZAtomBase* atom = byIdx_[idx];
    if (!atom) continue;
    const QZSmilesAtomRecord& record = t_.atoms[idx];
    invariants_[idx] = Invariant{
        atom->GetAtomicNum(),         atom->GetMapIdx(),
        atom->GetIsotope(),           record.hydrogenCount,
        rxn ? atom->GetRxnRole() : 0, atom->GetFormalCharge(),
        record.traversalDegree,       atom->IsInRing(),
        atom->IsAromatic(),           stereo && atom->HasStereoSpecified(QZStereo::Tetrahedral)};
  }
}

bool QZSmilesRefiner::InGraph(int32_t fromAtom) const {
  return fromAtom == QZSmilesBondRecord::Untraversed ||
         fromAtom == QZSmilesBondRecord::RGroupAttachmentBond;
}

// Moving an atom to another class does not erase its old list entry. An entry counts only while
// the atom points back to the same class and slot, so loops over a member list must test this
// first.
bool QZSmilesRefiner::Live(uint32_t classId, uint32_t slot) const {
  const uint32_t idx = Member(classes_[classId], slot);
  return classOf_[idx] == classId && slot_[idx] == slot;
}

// The range must already be in memberStore_. Pointing classOf_ and slot_ at it is what kills the
// atoms' entries in their former class. Ids are indexes into classes_ and stay fixed, while a
// class's start can shift when it splits.
uint32_t QZSmilesRefiner::NewClass(uint32_t start, uint32_t begin, uint32_t end) {
  const uint32_t id = static_cast<uint32_t>(classes_.size());
  for (uint32_t slot = 0; slot < end - begin; ++slot) {
    classOf_[memberStore_[begin + slot]] = id;
    slot_[memberStore_[begin + slot]] = slot;
  }
  classes_.push_back(Class{start, end - begin, begin, end, 0, NoClass, false, false});
  classAt_[start] = id;
  return id;
}

// Each split appends the moved members to the store, so dead entries pile up. Above three times
// the ranked atoms plus 64 (364 entries for 100 atoms) the store is rebuilt from the live ones.
// Slots are renumbered, so slot numbers held from before the call are stale.
void QZSmilesRefiner::CompactMembers() {
  // Classes keep the live members of their ranges, and each atom is live in one class only.
  if (memberStore_.size() <= 3 * t_.order.size() + 64) return;
  compactedStore_.clear();
  for (uint32_t id = 0; id < classes_.size(); ++id) {
    Class& cls = classes_[id];
    const uint32_t begin = static_cast<uint32_t>(compactedStore_.size());
    for (uint32_t slot = cls.firstLive; slot < MemberCount(cls); ++slot) {
      if (!Live(id, slot)) continue;
      const uint32_t idx = Member(cls, slot);
      slot_[idx] = static_cast<uint32_t>(compactedStore_.size()) - begin;
      compactedStore_.push_back(idx);
    }
    cls.begin = begin;
    cls.end = static_cast<uint32_t>(compactedStore_.size());
    cls.firstLive = 0;
  }
  memberStore_.swap(compactedStore_);
}

// Puts all ranked atoms in a single class and resets every record, those of unranked atoms
// included. traversalDegree is set here from the gathered graph bonds, which is why the invariant
// passes need this call before them.
void QZSmilesRefiner::StartOneClass() {
  for (QZSmilesAtomRecord& record : t_.atoms) {
    record.classSize = 0;
    record.classIndex = 0;
    record.reexamine = false;
  }
  memberStore_.clear();
  for (const QZAtomBase* atom : t_.order) {
    const uint32_t idx = atom->GetIdx();
    t_.atoms[idx].traversalDegree = graphDegree_[idx];
    memberStore_.push_back(idx);
  }
  classes_.clear();
  std::fill(classAt_.begin(), classAt_.end(), NoClass);
  std::fill(dirty_.begin(), dirty_.end(), 0);
  // With no atoms classAt_ is empty and has no position 0 for NewClass to write.
  if (t_.order.empty()) return;
  NewClass(0, 0, static_cast<uint32_t>(memberStore_.size()));
  WriteRecords();
}

bool QZSmilesRefiner::AllSingletons() const {
  for (const Class& cls : classes_) {
    if (cls.size > 1) return false;
  }
  return true;
}

// Queues a class by its start position. Singletons cannot split, and the flagged bit keeps a class
// from being queued twice. While the class at 4 with size 3 is sorted, passEnd_ is 7: a class at 7
// joins this pass, one at 2 or 4 the next.
void QZSmilesRefiner::Flag(uint32_t classId) {
  Class& cls = classes_[classId];
  if (cls.size < 2 || cls.flagged) return;
  cls.flagged = true;
  std::vector<uint32_t>& heap = cls.start >= passEnd_ ? flaggedNow_ : flaggedNext_;
  heap.push_back(cls.start);
  std::push_heap(heap.begin(), heap.end(), MinHeap());
}

// Adds the atom to its class's linked list of members to key again, threaded through nextDirty_;
// the dirty_ bit keeps it from being linked twice. Unranked atoms and singletons are dropped, as
// their keys can split nothing.
void QZSmilesRefiner::MarkDirty(uint32_t idx) {
  const uint32_t classId = classOf_[idx];
  if (classId == NoClass || classes_[classId].size < 2) return;
  if (!dirty_[idx]) {
    dirty_[idx] = 1;
    nextDirty_[idx] = classes_[classId].dirtyHead;
    classes_[classId].dirtyHead = idx;
  }
  Flag(classId);
}

void QZSmilesRefiner::MarkNeighboursDirty(uint32_t idx) {
  for (uint32_t k = neighbourStart_[idx]; k < neighbourStart_[idx + 1]; ++k) {
    MarkDirty(neighbours_[k].idx);
  }
}

// Each class of two or more starts with allDirty set, because ties found under another order say
// nothing about this one. propagate must be true for orders that read neighbour classes, or a
// split would not reach the neighbours whose keys it changes.
void QZSmilesRefiner::Refine(QZSmilesOrder order, bool propagate) {
  if (order == QZSmilesOrder::Invariant || order == QZSmilesOrder::InvariantWithIsotopes) {
    GatherInvariants();
  }
  passEnd_ = 0;
  for (uint32_t id = 0; id < classes_.size(); ++id) {
    if (classes_[id].size < 2) continue;
    classes_[id].allDirty = true;
    Flag(id);
  }
  RunPasses(order, propagate);
  WriteRecords();
}

// A pass takes the flagged classes in position order; a class flagged behind the one being sorted
// (or inside it) waits for the next pass.
void QZSmilesRefiner::RunPasses(QZSmilesOrder order, bool propagate) {
  while (!flaggedNow_.empty()) {
    while (!flaggedNow_.empty()) {
      std::pop_heap(flaggedNow_.begin(), flaggedNow_.end(), MinHeap());
      const uint32_t start = flaggedNow_.back();
      flaggedNow_.pop_back();
      // The queued start still finds its class: a class splits only after it has been popped, so
      // its start cannot move while it waits.
      const uint32_t id = classAt_[start];
      // Cleared before the sort so that marks from this class's own split can queue it again.
      classes_[id].flagged = false;
      passEnd_ = start + classes_[id].size;
      moved_.clear();
      SortClass(id, order);
      if (!propagate) continue;
      // Only atoms that left for a new class are followed. Members that stayed may get a new
      // start, but they share it, so atoms that tied through them still tie.
      for (uint32_t idx : moved_) MarkNeighboursDirty(idx);
    }
    flaggedNow_.swap(flaggedNext_);
    std::make_heap(flaggedNow_.begin(), flaggedNow_.end(), MinHeap());
    passEnd_ = 0;
  }
}

// Breaks ties from left to right. The last member of the first tied class becomes a class of its
// own, the effect is refined through its neighbours, and the same position is looked at again
// until it holds a singleton. A class at 4 with size 3 gives up position 6 and keeps 4 and 5.
void QZSmilesRefiner::Individualise(QZSmilesOrder order) {
  const uint32_t n = static_cast<uint32_t>(t_.order.size());
  for (uint32_t pos = 0; pos < n;) {
    const uint32_t id = classAt_[pos];
    if (classes_[id].size < 2) {
      pos += classes_[id].size;
      continue;
    }
    Class& cls = classes_[id];
    while (!Live(id, MemberCount(cls) - 1)) --cls.end;
    const uint32_t idx = Member(cls, MemberCount(cls) - 1);
    --cls.end;
    cls.size -= 1;
    dirty_[idx] = 0;
    const uint32_t begin = static_cast<uint32_t>(memberStore_.size());
    memberStore_.push_back(idx);
    NewClass(pos + cls.size, begin, begin + 1);
    CompactMembers();
    passEnd_ = 0;
    MarkNeighboursDirty(idx);
    RunPasses(order, true);
  }
  WriteRecords();
}

// Sorts a class by its members' keys and splits it where they differ. Members not marked dirty
// still tie with each other, so one clean member stands for all of them: with 3 changed among 100,
// only 4 items are sorted. Groups that leave become new classes and land in moved_, from which
// RunPasses marks neighbours.
void QZSmilesRefiner::SortClass(uint32_t classId, QZSmilesOrder order) {
  // The stereo codes read classes two bonds away, beyond what the dirty marks follow.
  const bool everyMember = classes_[classId].allDirty || order == QZSmilesOrder::CisTrans ||
                           order == QZSmilesOrder::Tetrahedral;
  std::vector<uint32_t>& changed = changed_;  // slots of the members to key afresh, in class order
  changed.clear();
  uint32_t cleanSlot = NoClass;
  {
    Class& cls = classes_[classId];
    for (uint32_t idx = cls.dirtyHead; idx != NoClass; idx = nextDirty_[idx]) {
      if (classOf_[idx] == classId) changed.push_back(slot_[idx]);
      dirty_[idx] = 0;
    }
    cls.dirtyHead = NoClass;
    cls.allDirty = false;
    const uint32_t slots = MemberCount(cls);
    if (everyMember) {
      changed.clear();
      for (uint32_t slot = 0; slot < slots; ++slot) {
        if (Live(classId, slot)) changed.push_back(slot);
      }
    } else {
      std::sort(changed.begin(), changed.end());
      while (cls.firstLive < slots && !Live(classId, cls.firstLive)) ++cls.firstLive;
      // The changed slots are sorted, so one walk with k finds the first live slot missing from
      // them. If none is missing, cleanSlot stays NoClass and no representative is added.
      for (uint32_t slot = cls.firstLive, k = 0; slot < slots && cleanSlot == NoClass; ++slot) {
        while (k < changed.size() && changed[k] < slot) ++k;
        if (Live(classId, slot) && (k == changed.size() || changed[k] != slot)) cleanSlot = slot;
      }
    }
  }
  if (changed.empty()) return;
  const uint32_t count = static_cast<uint32_t>(changed.size()) + (cleanSlot != NoClass ? 1 : 0);
  items_.resize(count);
  mergeBuffer_.resize(count);
  keys_.clear();
  for (uint32_t k = 0; k < count; ++k) {
    const bool clean = k == changed.size();
    const uint32_t slot = clean ? cleanSlot : changed[k];
    items_[k].idx = Member(classes_[classId], slot);
    items_[k].atom = byIdx_[items_[k].idx];
    items_[k].clean = clean;
    PrepareItem(items_[k], order);
  }
  // Bottom-up merge sort; equal heads join their groups, left members first.
  for (uint32_t width = 1; width < count; width *= 2) {
    for (uint32_t lo = 0; lo < count; lo += 2 * width) {
      const uint32_t mid = std::min(lo + width, count);
      const uint32_t hi = std::min(lo + 2 * width, count);
      uint32_t i = lo, j = mid, out = lo;
      // Only a group's head carries its size, the rest hold 0, so groups move whole and are
      // compared through their heads alone. Tied groups of sizes 2 and 1 become one with sizes 3,
      // 0, 0.
      auto copyGroup = [&](uint32_t& from) {
        const uint32_t group = items_[from].groupSize;
        for (uint32_t n = 0; n < group; ++n) mergeBuffer_[out++] = items_[from++];
      };
      while (i < mid && j < hi) {
        const int cmp = Compare(items_[i], items_[j], order);
        if (cmp < 0) {
          copyGroup(i);
        } else if (cmp > 0) {
          copyGroup(j);
        } else {
          const uint32_t head = out;
          const uint32_t joined = items_[i].groupSize + items_[j].groupSize;
          copyGroup(i);
          const uint32_t rightHead = out;
          copyGroup(j);
          mergeBuffer_[head].groupSize = joined;
          mergeBuffer_[rightHead].groupSize = 0;
        }
      }
      while (i < mid) copyGroup(i);
      while (j < hi) copyGroup(j);
    }
    items_.swap(mergeBuffer_);
  }
  if (items_[0].groupSize == count) return;  // no split
  // The group holding the unchanged members keeps the class; without one, the largest group does.
  std::vector<std::pair<uint32_t, uint32_t>>& groups = groups_;  // (begin, end) into items_
  groups.clear();
  for (uint32_t k = 0; k < count; k += items_[k].groupSize) {
    groups.emplace_back(k, k + items_[k].groupSize);
  }
  const auto groupSize = [](const std::pair<uint32_t, uint32_t>& group) {
    return group.second - group.first;
  };
  // The clean representative's group has to stay, since the members it stands for were neither
  // keyed nor moved. Otherwise keeping the largest group moves the fewest atoms; on equal sizes
  // the first is kept.
  size_t keeper = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    bool hasClean = false;
    for (uint32_t k = groups[g].first; k < groups[g].second; ++k)
      hasClean = hasClean || items_[k].clean;
    if (hasClean) {
      keeper = g;
      break;
    }
    if (groupSize(groups[g]) > groupSize(groups[keeper])) keeper = g;
  }
  const uint32_t oldSize = classes_[classId].size;
  // Counted by subtraction, because items_ holds only one of the clean members. Of 10 atoms with 3
  // changed, where 2 leave and 1 ties with the representative, 8 stay.
  uint32_t keptSize = oldSize;
  for (size_t g = 0; g < groups.size(); ++g) {
    if (g != keeper) keptSize -= groupSize(groups[g]);
  }
  uint32_t start = classes_[classId].start;
  for (size_t g = 0; g < groups.size(); ++g) {
    if (g == keeper) {
      // A group that sorts before the kept class pushes its start to the right, while its id stays
      // the same.
      classes_[classId].start = start;
      classes_[classId].size = keptSize;
      classAt_[start] = classId;
      start += keptSize;
      continue;
    }
    // Members keep their class order: sort the group by slot.
    std::vector<std::pair<uint32_t, uint32_t>>& bySlot = bySlot_;
    bySlot.clear();
    for (uint32_t k = groups[g].first; k < groups[g].second; ++k) {
      const uint32_t idx = items_[k].idx;
      // slot_ still gives the place in the old class here; NewClass below overwrites it.
      bySlot.emplace_back(slot_[idx], idx);
    }
    std::sort(bySlot.begin(), bySlot.end());
    const uint32_t begin = static_cast<uint32_t>(memberStore_.size());
    for (const auto& entry : bySlot) {
      memberStore_.push_back(entry.second);
      moved_.push_back(entry.second);
    }
    NewClass(start, begin, static_cast<uint32_t>(memberStore_.size()));
    start += static_cast<uint32_t>(bySlot.size());
  }
  // Drop dead entries once they outnumber the live ones: the live ones move to the front of the
  // list, where each lands at or before the entry it is read from.
  Class& kept = classes_[classId];
  if (MemberCount(kept) > 2 * static_cast<size_t>(kept.size) + 8) {
    uint32_t live = 0;
    for (uint32_t slot = 0; slot < MemberCount(kept); ++slot) {
      if (!Live(classId, slot)) continue;
      const uint32_t idx = Member(kept, slot);
      slot_[idx] = live;
      memberStore_[kept.begin + live++] = idx;
    }
    kept.end = kept.begin + live;
    kept.firstLive = 0;
  }
  CompactMembers();
}

// Publishes the partition to the traversal. order is rewritten class by class, and a class at 4
// with size 3 gives its atoms classIndex 4 and sizes 3, 0, 0, the form the constructor reads back.
// The records are out of date while passes run, so Refine and Individualise end with this call.
void QZSmilesRefiner::WriteRecords() {
  uint32_t pos = 0;
  for (uint32_t start = 0; start < classAt_.size();) {
    const uint32_t id = classAt_[start];
    const Class& cls = classes_[id];
    bool first = true;
    for (uint32_t slot = 0; slot < MemberCount(cls); ++slot) {
      if (!Live(id, slot)) continue;
      const uint32_t idx = Member(cls, slot);
      t_.order[pos++] = byIdx_[idx];
      QZSmilesAtomRecord& record = t_.atoms[idx];
      record.classIndex = static_cast<int32_t>(cls.start);
      record.classSize = first ? cls.size : 0;
      record.reexamine = false;
      first = false;
    }
    start += cls.size;
  }
}

// Builds the item's sort key. Keys share one vector and items hold offsets, as growth may move the
// storage. Each in-graph neighbour gives a pair of class start and bond code, with -1 as the class
// of an unranked one, which sorts first. Neighbours aromatic and single in class 4 plus an
// unranked single one give (-1, 2), (4, 3), (4, 2).
void QZSmilesRefiner::PrepareItem(Item& item, QZSmilesOrder order) {
  item.groupSize = 1;
  item.extra = 0;
  item.keyBegin = static_cast<uint32_t>(keys_.size());
  item.keyLength = 0;
  if (!UsesNeighbourKeys(order)) return;
  const bool coarse = IsCoarse(order);
  for (uint32_t k = neighbourStart_[item.idx]; k < neighbourStart_[item.idx + 1]; ++k) {
    const Neighbour& neighbour = neighbours_[k];
    if (!neighbour.inGraph) continue;
    const uint32_t neighbourClass = classOf_[neighbour.idx];
    keys_.emplace_back(
        neighbourClass != NoClass ? static_cast<int32_t>(classes_[neighbourClass].start) : -1,
        coarse ? CoarseBondCode(neighbour.bondCode) : neighbour.bondCode);
  }
  item.keyLength = static_cast<uint32_t>(keys_.size()) - item.keyBegin;
  std::sort(keys_.begin() + item.keyBegin, keys_.end(),
            [](const std::pair<int32_t, int32_t>& a, const std::pair<int32_t, int32_t>& b) {
              return a.first != b.first ? a.first < b.first : a.second > b.second;
            });
  if (order == QZSmilesOrder::CisTrans) item.extra = CisTransCode(*item.atom);
  if (order == QZSmilesOrder::Tetrahedral) item.extra = TetrahedralCode(*item.atom);
}

int QZSmilesRefiner::Compare(const Item& a, const Item& b, QZSmilesOrder order) const {
  switch (order) {
    case QZSmilesOrder::Invariant:
      return CompareInvariant(a, b, false);
    case QZSmilesOrder::InvariantWithIsotopes:
      return CompareInvariant(a, b, true);
    case QZSmilesOrder::CoarseInvariant:
      return CompareCoarseInvariant(*a.atom, *b.atom);
    case QZSmilesOrder::NeighbourClasses:
    case QZSmilesOrder::CoarseNeighbourClasses:
      return CompareKeys(a, b);
    case QZSmilesOrder::Ring:
    case QZSmilesOrder::CoarseRing: {
      const int keys = CompareKeys(a, b);
      // Signatures are consulted only on a tie, which avoids ring walks for atoms the keys already
      // separate.
      return keys != 0 ? keys : CompareRingSignatures(*a.atom, *b.atom);
    }
    case QZSmilesOrder::CisTrans:
    case QZSmilesOrder::Tetrahedral: {
      const int keys = CompareKeys(a, b);
      return keys != 0 ? keys : CompareStereoCodes(a.extra, b.extra);
    }
  }
  return 0;
}

// The first difference decides, so the sequence of tests is part of the canonical order and moving
// one changes the ranks. Ring atoms, aromatic atoms, specified stereo and higher hydrogen counts
// sort first; for element, degree, charge and isotope the lower value does.
int QZSmilesRefiner::CompareInvariant(const Item& a, const Item& b, bool isotopes) const {
  const Invariant& ia = invariants_[a.idx];
  const Invariant& ib = invariants_[b.idx];
  // Outside reactions every role reads 0.
  if (ia.rxnRole != ib.rxnRole) {
    return Sign(QZSmilesRxnRoleRank(ia.rxnRole) - QZSmilesRxnRoleRank(ib.rxnRole));
  }
  if (ia.atomicNum != ib.atomicNum) return ia.atomicNum < ib.atomicNum ? -1 : 1;
  // Map indexes separate only atoms of atomic number 0, and only with a zero flavor or with
  // WriteRGroupLabels set.
  if (ia.atomicNum == 0 &&
      (t_.flavor == 0 || (t_.flavor & QZOFlavor::SMILES::WriteRGroupLabels) != 0) &&
      ia.mapIdx != ib.mapIdx) {
    return ia.mapIdx < ib.mapIdx ? -1 : 1;
  }
  if (ia.traversalDegree != ib.traversalDegree) {
    return ia.traversalDegree < ib.traversalDegree ? -1 : 1;
  }
  if (ia.inRing != ib.inRing) return ia.inRing ? -1 : 1;
  if (ia.aromatic != ib.aromatic) return ia.aromatic ? -1 : 1;
  if (ia.stereo != ib.stereo) return ia.stereo ? -1 : 1;
  if (ia.hydrogenCount != ib.hydrogenCount) return ia.hydrogenCount > ib.hydrogenCount ? -1 : 1;
  if (ia.formalCharge != ib.formalCharge) return ia.formalCharge < ib.formalCharge ? -1 : 1;
  if ((t_.flavor & QZOFlavor::SMILES::WriteAtomNames) != 0) {
    // The arguments are swapped, so the greater name sorts first: B before A.
    const int names = std::strcmp(b.atom->GetName(), a.atom->GetName());
    if (names != 0) return names < 0 ? -1 : 1;
  }
  if (isotopes && ia.isotope != ib.isotope) return ia.isotope < ib.isotope ? -1 : 1;
  return 0;
}

// Reads the atoms directly, so Refine gathers no invariants for it. Charge, hydrogen count,
// isotope, map index, name and stereo are not compared, so atoms that differ only in these stay
// tied.
int QZSmilesRefiner::CompareCoarseInvariant(const QZAtomBase& a, const QZAtomBase& b) const {
  if (a.GetAtomicNum() != b.GetAtomicNum()) {
    return a.GetAtomicNum() < b.GetAtomicNum() ? -1 : 1;
  }
  if (a.GetHvyDegree() != b.GetHvyDegree()) return a.GetHvyDegree() < b.GetHvyDegree() ? -1 : 1;
  const int32_t da = Record(a).traversalDegree;
  const int32_t db = Record(b).traversalDegree;
  if (da != db) return da < db ? -1 : 1;
  if (a.IsInRing() != b.IsInRing()) return a.IsInRing() ? -1 : 1;
  if (a.IsAromatic() != b.IsAromatic()) return a.IsAromatic() ? -1 : 1;
  return 0;
}

// Fewer neighbours sort first. The lists are then compared pair by pair, which works only because
// PrepareItem sorted both the same way: lower class first, then higher bond code. A single pair
// (4, 3) comes before (4, 2).
int QZSmilesRefiner::CompareKeys(const Item& a, const Item& b) const {
  if (a.keyLength != b.keyLength) return a.keyLength < b.keyLength ? -1 : 1;
  for (uint32_t k = 0; k < a.keyLength; ++k) {
    const std::pair<int32_t, int32_t>& ka = keys_[a.keyBegin + k];
    const std::pair<int32_t, int32_t>& kb = keys_[b.keyBegin + k];
    if (ka.first != kb.first) return ka.first < kb.first ? -1 : 1;
    if (ka.second != kb.second) return ka.second > kb.second ? -1 : 1;
  }
  return 0;
}

int QZSmilesRefiner::CompareRingSignatures(const QZAtomBase& a, const QZAtomBase& b) const {
  if (!a.IsInRing()) return 0;
  if (!b.IsInRing()) return -1;
  uint32_t la = 0, lb = 0;
  const int32_t* sa = RingSignature(a, la);
  const int32_t* sb = RingSignature(b, lb);
  if (la != lb) return la < lb ? -1 : 1;
  if (la < 3) return 0;
  // The counts from depth 3 on decide first, and the smallest ring only when they all agree.
  for (uint32_t k = 2; k < la; ++k) {
    if (sa[k] != sb[k]) return sa[k] < sb[k] ? -1 : 1;
  }
  return sa[0] == sb[0] ? 0 : (sa[0] < sb[0] ? -1 : 1);
}

// Breadth-first through ring atoms from the atom at depth 1: entry 0 is the smallest ring met,
// entry k (k >= 1) the number of ring atoms first reached at depth k + 1. The walk stops at a fixed
// depth: a whole-system walk from every atom would cost the square of the ring system's size
// (graphite sheets, huge macrocycles), and a bound that depends on the graph alone keeps the
// ranking canonical.
const int32_t* QZSmilesRefiner::RingSignature(const QZAtomBase& atom, uint32_t& length) const {
  QZSmilesAtomRecord& record = t_.atoms[atom.GetIdx()];
  // Zero length means not walked yet. A signature does not depend on the classes, so later calls
  // reuse the one in the record however the partition has split.
  if (record.ringSignatureLength == 0) {
    // depth_ is all zero between calls: resize fills it the first time, and the loop after the
    // walk resets just the atoms it reached.
    depth_.resize(t_.atomCapacity, 0);
    queue_.clear();
    levelCounts_.clear();
    int32_t smallest = static_cast<int32_t>(t_.atomCapacity);
    depth_[atom.GetIdx()] = 1;
    queue_.push_back(&atom);
    const auto visit = [&](const QZAtomBase* neighbour, int32_t next) {
      if (!neighbour->IsInRing()) return;
      const int32_t seen = depth_[neighbour->GetIdx()];
      if (seen == 0) {
        if (next > MaxRingSignatureDepth) return;
        depth_[neighbour->GetIdx()] = next;
        queue_.push_back(neighbour);
        if (levelCounts_.size() < static_cast<size_t>(next - 1)) levelCounts_.resize(next - 1, 0);
        ++levelCounts_[next - 2];
      } else if (seen >= next - 1) {
        // A neighbour met again at the same depth or one deeper closes a ring; one nearer the
        // start was already handled from its own side. In a lone six-ring the second atom at depth
        // 3 finds the far atom at 4, so 4 + 4 - 2 = 6, and the signature is 6, 2, 2, 1.
        smallest = std::min(smallest, seen + next - 2);
      }
    };
    for (size_t head = 0; head < queue_.size(); ++head) {
      const QZAtomBase* current = queue_[head];
      const uint32_t idx = current->GetIdx();
      const int32_t next = depth_[idx] + 1;
      // Distances alone make the signature, so the neighbours may come in any order: those of a
      // ranked atom from the gathered lists, which cost no iterator.
      if (byIdx_[idx]) {
        for (uint32_t k = neighbourStart_[idx]; k < neighbourStart_[idx + 1]; ++k) {
          visit(neighbours_[k].atom, next);
        }
      } else {
        for (QZIterHandle<QZAtomBase> neighbour(current->GetAtoms()); neighbour; ++neighbour) {
          visit(*neighbour, next);
        }
      }
    }
    for (const QZAtomBase* seen : queue_) depth_[seen->GetIdx()] = 0;
    const uint32_t size = static_cast<uint32_t>(levelCounts_.size()) + 1;
    // Up to two entries sit inside the record. A longer signature is a new[] array that the record
    // still holds when this refiner is gone, so the ranking sequences call FreeRingSignatures
    // after the ring pass.
    int32_t* entries = size > 2 ? new int32_t[size] : record.ringSignature.inPlace;
    entries[0] = smallest;
    for (uint32_t k = 1; k < size; ++k) entries[k] = levelCounts_[k - 1];
    if (size > 2) record.ringSignature.heap = entries;
    record.ringSignatureLength = size;
  }
  length = record.ringSignatureLength;
  return length > 2 ? record.ringSignature.heap : record.ringSignature.inPlace;
}

// The first cis/trans double bond of the atom, read through the highest-ranked non-hydrogen
// neighbour at each end: 1 Trans, 2 Cis.
int32_t QZSmilesRefiner::CisTransCode(const QZAtomBase& atom) const {
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() != 2 || !bond->HasStereoSpecified(QZStereo::CisTrans)) continue;
    std::vector<QZAtomBase*> refs;
    for (const QZAtomBase* end : {bond->GetBgn(), bond->GetEnd()}) {
      const QZAtomBase* partner = bond->GetNbr(end);
      QZAtomBase* best = nullptr;
      bool tied = false;
      for (QZIterHandle<QZAtomBase> neighbour(end->GetAtoms()); neighbour; ++neighbour) {
        if (*neighbour == partner || neighbour->IsHydrogen() || !Ranked(**neighbour)) continue;
        const int32_t cls = ClassIndexOf(**neighbour);
        if (!best || cls > ClassIndexOf(*best)) {
          best = *neighbour;
          tied = false;
        } else if (cls == ClassIndexOf(*best)) {
          // Two neighbours tied for the highest class leave no choice of reference by rank, and
          // the value would depend on input order; a higher one found later lifts the tie.
          tied = true;
        }
      }
      if (!best || tied) return UnreadableStereo;
      refs.push_back(best);
    }
    const uint32_t value = bond->GetStereo(refs, QZStereo::CisTrans);
    if (value == QZStereo::Trans) return 1;
    if (value == QZStereo::Cis) return 2;
    return UnreadableStereo;
  }
  return NoStereo;
}

// Neighbours in descending class, hydrogens last: 1 Right, 2 Left.
int32_t QZSmilesRefiner::TetrahedralCode(const QZAtomBase& atom) const {
  const bool specified = t_.scratch.empty() ? atom.HasStereoSpecified(QZStereo::Tetrahedral)
                                            : t_.scratch[atom.GetIdx()] != 0;
  if (!specified) return NoStereo;
  std::vector<QZAtomBase*> heavy;
  std::vector<QZAtomBase*> hydrogens;
  for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour) {
    (neighbour->IsHydrogen() ? hydrogens : heavy).push_back(*neighbour);
  }
  std::stable_sort(heavy.begin(), heavy.end(), [this](QZAtomBase* a, QZAtomBase* b) {
    return ClassIndexOf(*a) > ClassIndexOf(*b);
  });
  // After the sort equal classes sit side by side, so comparing adjacent entries finds any tie.
  // With a tie the handedness would depend on input order, hence unreadable.
  for (size_t k = 1; k < heavy.size(); ++k) {
    if (ClassIndexOf(*heavy[k]) == ClassIndexOf(*heavy[k - 1])) return UnreadableStereo;
  }
  heavy.insert(heavy.end(), hydrogens.begin(), hydrogens.end());
  const uint32_t value = atom.GetStereo(heavy, QZStereo::Tetrahedral);
  if (value == QZStereo::Right) return 1;
  if (value == QZStereo::Left) return 2;
  return UnreadableStereo;
}

// Tells whether classes alone fail to settle the cis/trans marks. That is so when two substituents
// at one end share a class, or when two stereo bonds join the same pair of classes and cannot be
// told apart by rank.
bool QZSmilesRefiner::CisTransAmbiguous() const {
  std::set<std::pair<int32_t, int32_t>> endClasses;
  for (QZIterHandle<QZBondBase> bond(t_.mol.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() != 2 || !bond->HasStereoSpecified(QZStereo::CisTrans)) continue;
    const QZAtomBase* bgn = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    if (!bgn || !end || !Ranked(*bgn) || !Ranked(*end)) continue;
    for (const QZAtomBase* side : {bgn, end}) {
      // Degree 2 leaves one substituent beside the partner, which cannot tie.
      if (side->GetDegree() <= 2) continue;
      const QZAtomBase* partner = bond->GetNbr(side);
      std::set<int32_t> classes;
      for (QZIterHandle<QZAtomBase> neighbour(side->GetAtoms()); neighbour; ++neighbour) {
        if (*neighbour == partner || neighbour->IsHydrogen() || !Ranked(**neighbour)) continue;
        if (!classes.insert(ClassIndexOf(**neighbour)).second) return true;
      }
    }
    const int32_t cb = ClassIndexOf(*bgn);
    const int32_t ce = ClassIndexOf(*end);
    // min and max drop the direction of the bond: ends in classes 5 and 2 match ends in 2 and 5.
    if (!endClasses.emplace(std::min(cb, ce), std::max(cb, ce)).second) return true;
  }
  return false;
}

// A centre is ambiguous when two ranked neighbours share a class or when two or more hydrogens lie
// outside the ranking. The count tells RankForWriter whether the partition is resolved; the marks
// stay in the records and are not cleared here.
uint32_t QZSmilesRefiner::MarkAmbiguousStereocentres() {
  uint32_t count = 0;
  for (QZAtomBase* atom : t_.order) {
    if (!atom->HasStereoSpecified(QZStereo::Tetrahedral)) continue;
    std::set<int32_t> classes;
    uint32_t suppressedHydrogens = 0;
    bool repeated = false;
    for (QZIterHandle<QZAtomBase> neighbour(atom->GetAtoms()); neighbour; ++neighbour) {
      if (!Ranked(**neighbour)) {
        if (neighbour->IsHydrogen()) ++suppressedHydrogens;
        continue;
      }
      if (!classes.insert(ClassIndexOf(**neighbour)).second) repeated = true;
    }
    if (repeated || suppressedHydrogens >= 2) {
      Record(*atom).mark = QZSmilesAtomRecord::AmbiguousStereo;
      ++count;
    }
  }
  return count;
}

}  // namespace QZChem
