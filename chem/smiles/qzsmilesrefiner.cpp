// Partition refinement for canonical ranking. Classes are sorted by a grouping merge sort; the
// classes waiting for a sort are kept in two heaps by position so that a pass costs what it sorts,
// not the length of the order array.
#include "chem/smiles/qzsmilesrefiner.h"

#include <algorithm>   // for std::sort, std::stable_sort, std::push_heap, std::pop_heap
#include <cstring>     // for std::strcmp
#include <functional>  // for std::greater
#include <set>         // for std::set

#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"           // for QZChem::QZStereo
#include "chem/smiles/qzsmilesflavor.h"     // for QZChem::QZSmilesFlavor
#include "chem/smiles/qzsmilestraversal.h"  // for QZChem::QZSmilesTraversal, ...
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

int Sign(int64_t value) {
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

int32_t BondCode(const QZBondBase& bond, bool coarse) {
  if (bond.IsAromatic()) return 3;
  return coarse ? 2 : 2 * static_cast<int32_t>(bond.GetOrder());
}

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
  if (a == NoStereo || b == NoStereo) return a == NoStereo ? -1 : 1;
  if (a == UnreadableStereo || b == UnreadableStereo) return 0;
  return a < b ? -1 : 1;
}

using MinHeap = std::greater<uint32_t>;

}  // namespace

QZSmilesRefiner::QZSmilesRefiner(QZSmilesTraversal& traversal)
    : t_(traversal), ranked_(traversal.atomCapacity, 0) {
  for (const QZAtomBase* atom : t_.order) ranked_[atom->GetIdx()] = 1;
}

bool QZSmilesRefiner::InGraph(int32_t fromAtom) const {
  return fromAtom == QZSmilesBondRecord::Untraversed ||
         fromAtom == QZSmilesBondRecord::RGroupAttachmentBond;
}

void QZSmilesRefiner::StartOneClass() {
  for (QZSmilesAtomRecord& record : t_.atoms) {
    record.classSize = 0;
    record.classIndex = 0;
    record.reexamine = false;
  }
  for (QZAtomBase* atom : t_.order) {
    int32_t degree = 0;
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      if (InGraph(t_.bonds[bond->GetIdx()].fromAtom)) ++degree;
    }
    Record(*atom).traversalDegree = degree;
  }
  if (t_.order.empty()) return;
  Record(*t_.order.front()).classSize = static_cast<uint32_t>(t_.order.size());
}

bool QZSmilesRefiner::AllSingletons() const {
  for (size_t pos = 0; pos < t_.order.size();) {
    const uint32_t size = Record(*t_.order[pos]).classSize;
    if (size != 1) return false;
    pos += size;
  }
  return true;
}

void QZSmilesRefiner::FlagClassOf(const QZAtomBase& atom) {
  const uint32_t start = static_cast<uint32_t>(Record(atom).classIndex);
  QZSmilesAtomRecord& head = Record(*t_.order[start]);
  if (head.classSize < 2 || head.reexamine) return;
  head.reexamine = true;
  std::vector<uint32_t>& heap = start >= passEnd_ ? flaggedNow_ : flaggedNext_;
  heap.push_back(start);
  std::push_heap(heap.begin(), heap.end(), MinHeap());
}

void QZSmilesRefiner::Refine(QZSmilesOrder order, bool propagate) {
  passEnd_ = 0;
  for (size_t pos = 0; pos < t_.order.size();) {
    const uint32_t size = Record(*t_.order[pos]).classSize;
    if (size > 1) FlagClassOf(*t_.order[pos]);
    pos += size;
  }
  RunPasses(order, propagate);
}

// A pass takes the flagged classes in position order; a class flagged behind the one being sorted
// (or inside it) waits for the next pass.
void QZSmilesRefiner::RunPasses(QZSmilesOrder order, bool propagate) {
  while (!flaggedNow_.empty()) {
    while (!flaggedNow_.empty()) {
      std::pop_heap(flaggedNow_.begin(), flaggedNow_.end(), MinHeap());
      const uint32_t start = flaggedNow_.back();
      flaggedNow_.pop_back();
      QZSmilesAtomRecord& head = Record(*t_.order[start]);
      head.reexamine = false;
      const uint32_t size = head.classSize;
      passEnd_ = start + size;
      if (!SortClass(start, order) || !propagate) continue;
      for (uint32_t pos = start + Record(*t_.order[start]).classSize; pos < start + size; ++pos) {
        for (QZIterHandle<QZAtomBase> neighbour(t_.order[pos]->GetAtoms()); neighbour; ++neighbour) {
          if (Ranked(**neighbour)) FlagClassOf(**neighbour);
        }
      }
    }
    flaggedNow_.swap(flaggedNext_);
    std::make_heap(flaggedNow_.begin(), flaggedNow_.end(), MinHeap());
    passEnd_ = 0;
  }
}

void QZSmilesRefiner::Individualise(QZSmilesOrder order) {
  size_t pos = 0;
  while (pos < t_.order.size()) {
    QZSmilesAtomRecord& head = Record(*t_.order[pos]);
    if (head.classSize < 2) {
      pos += head.classSize == 0 ? 1 : head.classSize;
      continue;
    }
    const uint32_t last = static_cast<uint32_t>(pos + head.classSize - 1);
    head.classSize -= 1;
    QZAtomBase* split = t_.order[last];
    Record(*split).classIndex = static_cast<int32_t>(last);
    Record(*split).classSize = 1;
    passEnd_ = 0;
    for (QZIterHandle<QZAtomBase> neighbour(split->GetAtoms()); neighbour; ++neighbour) {
      if (Ranked(**neighbour)) FlagClassOf(**neighbour);
    }
    RunPasses(order, true);
  }
}

bool QZSmilesRefiner::SortClass(uint32_t start, QZSmilesOrder order) {
  const uint32_t size = Record(*t_.order[start]).classSize;
  items_.resize(size);
  mergeBuffer_.resize(size);
  keys_.clear();
  for (uint32_t k = 0; k < size; ++k) {
    items_[k].atom = t_.order[start + k];
    PrepareItem(items_[k], order);
  }
  // Bottom-up merge sort; equal heads join their groups, left members first.
  for (uint32_t width = 1; width < size; width *= 2) {
    for (uint32_t lo = 0; lo < size; lo += 2 * width) {
      const uint32_t mid = std::min(lo + width, size);
      const uint32_t hi = std::min(lo + 2 * width, size);
      uint32_t i = lo, j = mid, out = lo;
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
  const uint32_t firstGroup = items_[0].groupSize;
  int32_t classIndex = static_cast<int32_t>(start);
  for (uint32_t k = 0; k < size; ++k) {
    const Item& item = items_[k];
    if (item.groupSize != 0 && k != 0) classIndex = static_cast<int32_t>(start + k);
    t_.order[start + k] = item.atom;
    QZSmilesAtomRecord& record = Record(*item.atom);
    record.classIndex = classIndex;
    record.classSize = item.groupSize;
    record.reexamine = false;
  }
  return firstGroup < size;
}

void QZSmilesRefiner::PrepareItem(Item& item, QZSmilesOrder order) {
  item.groupSize = 1;
  item.extra = 0;
  item.keyBegin = static_cast<uint32_t>(keys_.size());
  item.keyLength = 0;
  if (!UsesNeighbourKeys(order)) return;
  const bool coarse = IsCoarse(order);
  for (QZIterHandle<QZBondBase> bond(item.atom->GetBonds()); bond; ++bond) {
    if (!InGraph(t_.bonds[bond->GetIdx()].fromAtom)) continue;
    const QZAtomBase* neighbour = bond->GetNbr(item.atom);
    if (!neighbour) continue;
    const int32_t neighbourClass = Ranked(*neighbour) ? Record(*neighbour).classIndex : -1;
    keys_.emplace_back(neighbourClass, BondCode(**bond, coarse));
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
      return CompareInvariant(*a.atom, *b.atom, false);
    case QZSmilesOrder::InvariantWithIsotopes:
      return CompareInvariant(*a.atom, *b.atom, true);
    case QZSmilesOrder::CoarseInvariant:
      return CompareCoarseInvariant(*a.atom, *b.atom);
    case QZSmilesOrder::NeighbourClasses:
    case QZSmilesOrder::CoarseNeighbourClasses:
      return CompareKeys(a, b);
    case QZSmilesOrder::Ring:
    case QZSmilesOrder::CoarseRing: {
      const int keys = CompareKeys(a, b);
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

int QZSmilesRefiner::CompareInvariant(const QZAtomBase& a, const QZAtomBase& b,
                                      bool isotopes) const {
  if (t_.mol.IsRxn() && a.GetRxnRole() != b.GetRxnRole()) {
    return Sign(QZSmilesRxnRoleRank(a.GetRxnRole()) - QZSmilesRxnRoleRank(b.GetRxnRole()));
  }
  if (a.GetAtomicNum() != b.GetAtomicNum()) {
    return a.GetAtomicNum() < b.GetAtomicNum() ? -1 : 1;
  }
  if (a.GetAtomicNum() == 0 &&
      (t_.flavor == 0 || (t_.flavor & QZSmilesFlavor::WriteRGroupLabels) != 0) &&
      a.GetMapIdx() != b.GetMapIdx()) {
    return a.GetMapIdx() < b.GetMapIdx() ? -1 : 1;
  }
  const QZSmilesAtomRecord& ra = Record(a);
  const QZSmilesAtomRecord& rb = Record(b);
  if (ra.traversalDegree != rb.traversalDegree) {
    return ra.traversalDegree < rb.traversalDegree ? -1 : 1;
  }
  if (a.IsInRing() != b.IsInRing()) return a.IsInRing() ? -1 : 1;
  if (a.IsAromatic() != b.IsAromatic()) return a.IsAromatic() ? -1 : 1;
  if ((t_.flavor & QZSmilesFlavor::WriteAtomStereo) != 0) {
    const bool sa = a.HasStereoSpecified(QZStereo::Tetrahedral);
    const bool sb = b.HasStereoSpecified(QZStereo::Tetrahedral);
    if (sa != sb) return sa ? -1 : 1;
  }
  if (ra.hydrogenCount != rb.hydrogenCount) return ra.hydrogenCount > rb.hydrogenCount ? -1 : 1;
  if (a.GetFormalCharge() != b.GetFormalCharge()) {
    return a.GetFormalCharge() < b.GetFormalCharge() ? -1 : 1;
  }
  if ((t_.flavor & QZSmilesFlavor::WriteAtomNames) != 0) {
    const int names = std::strcmp(b.GetName(), a.GetName());
    if (names != 0) return names < 0 ? -1 : 1;
  }
  if (isotopes && a.GetIsotope() != b.GetIsotope()) {
    return a.GetIsotope() < b.GetIsotope() ? -1 : 1;
  }
  return 0;
}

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
  for (uint32_t k = 2; k < la; ++k) {
    if (sa[k] != sb[k]) return sa[k] < sb[k] ? -1 : 1;
  }
  return sa[0] == sb[0] ? 0 : (sa[0] < sb[0] ? -1 : 1);
}

// Breadth-first through ring atoms from the atom at depth 1: entry 0 is the smallest ring met,
// entry k (k >= 1) the number of ring atoms first reached at depth k + 1.
const int32_t* QZSmilesRefiner::RingSignature(const QZAtomBase& atom, uint32_t& length) const {
  QZSmilesAtomRecord& record = t_.atoms[atom.GetIdx()];
  if (record.ringSignatureLength == 0) {
    depth_.resize(t_.atomCapacity, 0);
    queue_.clear();
    levelCounts_.clear();
    int32_t smallest = static_cast<int32_t>(t_.atomCapacity);
    depth_[atom.GetIdx()] = 1;
    queue_.push_back(&atom);
    for (size_t head = 0; head < queue_.size(); ++head) {
      const QZAtomBase* current = queue_[head];
      const int32_t next = depth_[current->GetIdx()] + 1;
      for (QZIterHandle<QZAtomBase> neighbour(current->GetAtoms()); neighbour; ++neighbour) {
        if (!neighbour->IsInRing()) continue;
        const int32_t seen = depth_[neighbour->GetIdx()];
        if (seen == 0) {
          depth_[neighbour->GetIdx()] = next;
          queue_.push_back(*neighbour);
          if (levelCounts_.size() < static_cast<size_t>(next - 1)) levelCounts_.resize(next - 1, 0);
          ++levelCounts_[next - 2];
        } else if (seen >= next - 1) {
          smallest = std::min(smallest, seen + next - 2);
        }
      }
    }
    for (const QZAtomBase* seen : queue_) depth_[seen->GetIdx()] = 0;
    const uint32_t size = static_cast<uint32_t>(levelCounts_.size()) + 1;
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
        const int32_t cls = Record(**neighbour).classIndex;
        if (!best || cls > Record(*best).classIndex) {
          best = *neighbour;
          tied = false;
        } else if (cls == Record(*best).classIndex) {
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
    return Record(*a).classIndex > Record(*b).classIndex;
  });
  for (size_t k = 1; k < heavy.size(); ++k) {
    if (Record(*heavy[k]).classIndex == Record(*heavy[k - 1]).classIndex) return UnreadableStereo;
  }
  heavy.insert(heavy.end(), hydrogens.begin(), hydrogens.end());
  const uint32_t value = atom.GetStereo(heavy, QZStereo::Tetrahedral);
  if (value == QZStereo::Right) return 1;
  if (value == QZStereo::Left) return 2;
  return UnreadableStereo;
}

bool QZSmilesRefiner::CisTransAmbiguous() const {
  std::set<std::pair<int32_t, int32_t>> endClasses;
  for (QZIterHandle<QZBondBase> bond(t_.mol.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() != 2 || !bond->HasStereoSpecified(QZStereo::CisTrans)) continue;
    const QZAtomBase* bgn = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    if (!bgn || !end || !Ranked(*bgn) || !Ranked(*end)) continue;
    for (const QZAtomBase* side : {bgn, end}) {
      if (side->GetDegree() <= 2) continue;
      const QZAtomBase* partner = bond->GetNbr(side);
      std::set<int32_t> classes;
      for (QZIterHandle<QZAtomBase> neighbour(side->GetAtoms()); neighbour; ++neighbour) {
        if (*neighbour == partner || neighbour->IsHydrogen() || !Ranked(**neighbour)) continue;
        if (!classes.insert(Record(**neighbour).classIndex).second) return true;
      }
    }
    const int32_t cb = Record(*bgn).classIndex;
    const int32_t ce = Record(*end).classIndex;
    if (!endClasses.emplace(std::min(cb, ce), std::max(cb, ce)).second) return true;
  }
  return false;
}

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
      if (!classes.insert(Record(**neighbour).classIndex).second) repeated = true;
    }
    if (repeated || suppressedHydrogens >= 2) {
      Record(*atom).mark = QZSmilesAtomRecord::AmbiguousStereo;
      ++count;
    }
  }
  return count;
}

}  // namespace QZChem
