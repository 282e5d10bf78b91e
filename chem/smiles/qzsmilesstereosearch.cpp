// Stereo-aware ordering search. The depth-first enumeration runs on an explicit frame stack, so a
// component of any depth costs heap, not call stack. At a branch point every permutation of the
// tied group is run to the end of the group's subtrees, the best segment is kept and restored;
// state is restored by truncating the ordering, never by copying it. A step counter (appended
// atoms plus comparison work) bounds the whole search.
#include "chem/smiles/qzsmilesstereosearch.h"

#include <algorithm>  // for std::sort, std::stable_sort, std::next_permutation, std::min
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzcomponents.h"        // for QZChem::QZDetermineComponents
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"           // for QZChem::QZStereo
#include "chem/smiles/qzsmileshydrogens.h"  // for QZChem::QZHydrogenCarriesBondStereo
#include "chem/smiles/qzsmilestraversal.h"  // for QZChem::QZSmilesTraversal, ...
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// Budget for one component, as Run resets the counter for each. It is tested between permutations
// and between start atoms, not inside a run, so a search can overshoot it but still ends with a
// complete ordering.
constexpr uint32_t StereoStepLimit = 200000;

// Places aromatic bonds between single and double ones: single gives 2, aromatic 3, double 4 and
// triple 6.
int32_t StereoBondCode(const QZBondBase& bond) {
  return bond.IsAromatic() ? 3 : 2 * static_cast<int32_t>(bond.GetOrder());
}

// An ordering seen as a prefix of one array followed by an optional segment of another; positions
// come from per-atom position arrays whose stale entries are rejected by checking the content.
struct OrderingView {
  // The view holds pointers and owns nothing. The vectors must outlive it, and the entries it
  // covers must stay unchanged while it is in use.
  const std::vector<QZAtomBase*>* prefix = nullptr;
  uint32_t prefixLength = 0;
  const std::vector<int32_t>* prefixPos = nullptr;
  const std::vector<QZAtomBase*>* segment = nullptr;
  const std::vector<int32_t>* segmentPos = nullptr;

  uint32_t Length() const {
    return prefixLength + (segment ? static_cast<uint32_t>(segment->size()) : 0);
  }
  QZAtomBase* At(uint32_t p) const {
    return p < prefixLength ? (*prefix)[p] : (*segment)[p - prefixLength];
  }
  // Segment positions count from the start of the whole ordering. With a prefix of 5 and a segment
  // of 3 atoms they run from 5 to 7, and Length is 8. An atom in neither part gives -1.
  int32_t Position(const QZAtomBase& atom) const {
    const uint32_t idx = atom.GetIdx();
    const int32_t p = (*prefixPos)[idx];
    if (p >= 0 && static_cast<uint32_t>(p) < prefixLength && (*prefix)[p] == &atom) return p;
    if (!segment) return -1;
    const int32_t q = (*segmentPos)[idx];
    if (q >= static_cast<int32_t>(prefixLength) && static_cast<uint32_t>(q) < Length() &&
        At(q) == &atom) {
      return q;
    }
    return -1;
  }
};

// Run is meant to be called once on an object: ambiguous_ and stereoBonds_ are appended to and not
// cleared, and the initial values of visited_ and rankPos_ are relied on.
class StereoOrderSearch {
 public:
  // Starting visited_ at 1 keeps the search away from atoms that are not in the order array,
  // because Run clears the flag just for the ranked atoms of the component at hand.
  explicit StereoOrderSearch(QZSmilesTraversal& traversal)
      : t_(traversal),
        n_(static_cast<uint32_t>(traversal.order.size())),
        labels_(traversal.atomCapacity, 0),
        visited_(traversal.atomCapacity, 1),
        rankPos_(traversal.atomCapacity, -1),
        posCurrent_(traversal.atomCapacity, -1),
        posSegment_(traversal.atomCapacity, -1),
        posOther_(traversal.atomCapacity, -1) {}

  bool Run();

 private:
  enum class FrameKind : uint8_t { Expand, Sequence, Branch };
  struct Frame {
    FrameKind kind;
    QZAtomBase* atom;  // the atom expanded, or the atom whose group is visited
    QZAtomBase* prev;  // Expand: the atom it was reached from
    // For Expand it counts the runs already taken, for Sequence the members already taken. Branch
    // frames do not use it.
    size_t cursor = 0;
    // Expand: the groups, as [begin, end) runs of groupAtoms_ listed in groupRuns_.
    size_t runsBegin = 0, runsEnd = 0, atomsBegin = 0;
    std::vector<QZAtomBase*> members;  // Sequence: visit order; Branch: current permutation
    // Length of the ordering when the branch was reached. The positions below it are common to all
    // permutations of the group, so best stores just what follows.
    uint32_t savedLength = 0;          // Branch
    bool running = false;              // Branch: a permutation is being visited
    bool filterLeft = false;           // Branch: skip permutations that read Left
    bool hasBest = false;
    std::vector<QZAtomBase*> best;  // Branch: the best segment so far
  };

  QZSmilesAtomRecord& Record(const QZAtomBase& atom) { return t_.atoms[atom.GetIdx()]; }
  int32_t ClassOf(const QZAtomBase& atom) const { return t_.atoms[atom.GetIdx()].classIndex; }
  bool Visited(const QZAtomBase& atom) const { return visited_[atom.GetIdx()] != 0; }

  bool Enumerate(QZAtomBase* start);
  void Visit(QZAtomBase* atom, QZAtomBase* prev);
  void Append(QZAtomBase* atom);
  void Restore(uint32_t length);
  void StepExpand();
  void StepSequence();
  void StepBranch();
  void OrderGroups(QZAtomBase& atom, size_t runsBegin, size_t runsEnd);
  bool GroupBefore(const QZAtomBase& atom, const std::pair<size_t, size_t>& a,
                   const std::pair<size_t, size_t>& b) const;
  // Decides how a group of two or more unvisited members is visited: true with members set to the
  // visit order, false to branch.
  bool FixedOrder(const Frame& expand, std::vector<QZAtomBase*>& members) const;
  bool AcceptPermutation(const QZAtomBase& atom, const std::vector<QZAtomBase*>& perm,
                         bool filterLeft) const;
  bool NextPermutation(Frame& branch) const;

  OrderingView CurrentView() const;
  OrderingView FullView(const std::vector<QZAtomBase*>& ordering, std::vector<int32_t>& pos) const;
  bool Better(const OrderingView& a, const OrderingView& b, uint32_t from);
  uint32_t TetrahedralIn(const OrderingView& view, const QZAtomBase& atom) const;
  uint32_t CisTransIn(const OrderingView& view, uint32_t i, uint32_t j) const;
  static bool DoubleBonded(const QZAtomBase* a, const QZAtomBase* b);

  QZSmilesTraversal& t_;
  uint32_t n_;
  std::vector<uint32_t> labels_;
  std::vector<uint8_t> visited_;          // 1 for every atom outside the component being enumerated
  std::vector<int32_t> rankPos_;          // position in the order array
  std::vector<QZAtomBase*> ambiguous_;    // atoms with the ambiguous-stereo mark
  std::vector<QZBondBase*> stereoBonds_;  // cis/trans-specified double bonds between ranked atoms

  uint32_t componentSize_ = 0;
  uint32_t steps_ = 0;
  uint32_t limit_ = 0;
  std::vector<QZAtomBase*> current_;
  std::vector<int32_t> posCurrent_;
  std::vector<int32_t> posSegment_;
  std::vector<int32_t> posOther_;
  std::vector<Frame> stack_;
  // Both vectors work as stacks shared by the Expand frames: a frame appends its groups on top
  // when it is made and cuts them off when it is popped, which relies on frames ending in reverse
  // order.
  std::vector<QZAtomBase*> groupAtoms_;
  std::vector<std::pair<size_t, size_t>> groupRuns_;
};

bool StereoOrderSearch::DoubleBonded(const QZAtomBase* a, const QZAtomBase* b) {
  const QZBondBase* bond = a->GetBond(b);
  return bond && bond->GetOrder() == 2;
}

// The length is fixed when the view is made, so a view taken before an Append or Restore no longer
// describes current_.
OrderingView StereoOrderSearch::CurrentView() const {
  OrderingView view;
  view.prefix = &current_;
  view.prefixLength = static_cast<uint32_t>(current_.size());
  view.prefixPos = &posCurrent_;
  return view;
}

// Overwrites the entries of pos for the atoms of this ordering. Two views that are compared with
// each other therefore need separate position arrays.
OrderingView StereoOrderSearch::FullView(const std::vector<QZAtomBase*>& ordering,
                                         std::vector<int32_t>& pos) const {
  for (size_t p = 0; p < ordering.size(); ++p) pos[ordering[p]->GetIdx()] = static_cast<int32_t>(p);
  OrderingView view;
  view.prefix = &ordering;
  view.prefixLength = static_cast<uint32_t>(ordering.size());
  view.prefixPos = &pos;
  return view;
}

// The neighbours in the order they appear in the view; an atom of heavy degree above 2 missing
// exactly one heavy neighbour gets it appended.
uint32_t StereoOrderSearch::TetrahedralIn(const OrderingView& view, const QZAtomBase& atom) const {
  std::vector<std::pair<int32_t, QZAtomBase*>> present;
  QZAtomBase* missingHeavy = nullptr;
  uint32_t missingCount = 0;
  for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour) {
    const int32_t p = view.Position(**neighbour);
    if (p >= 0) {
      present.emplace_back(p, *neighbour);
    } else if (!neighbour->IsHydrogen()) {
      missingHeavy = *neighbour;
      ++missingCount;
    }
  }
  // Distinct atoms have distinct positions, so the sort is decided by position and the pointers do
  // not influence it.
  std::sort(present.begin(), present.end());
  std::vector<QZAtomBase*> refs;
  for (const auto& entry : present) refs.push_back(entry.second);
  // A single missing heavy neighbour can come only after those already placed, so its rank as last
  // is settled. With two missing, their mutual order would still be open, and neither is added.
  if (atom.GetHvyDegree() > 2 && missingCount == 1) refs.push_back(missingHeavy);
  return atom.GetStereo(refs, QZStereo::Tetrahedral);
}

// The double bond between the atoms at positions i and j, read through each end's first neighbour
// in the view other than the partner.
uint32_t StereoOrderSearch::CisTransIn(const OrderingView& view, uint32_t i, uint32_t j) const {
  QZAtomBase* a = view.At(i);
  QZAtomBase* b = view.At(j);
  const QZBondBase* bond = a->GetBond(b);
  if (!bond || !bond->HasStereoSpecified(QZStereo::CisTrans)) return 0;
  std::vector<QZAtomBase*> refs;
  for (const QZAtomBase* end : {a, b}) {
    const QZAtomBase* partner = end == a ? b : a;
    QZAtomBase* first = nullptr;
    int32_t firstPos = -1;
    for (QZIterHandle<QZAtomBase> neighbour(end->GetAtoms()); neighbour; ++neighbour) {
      if (*neighbour == partner) continue;
      const int32_t p = view.Position(**neighbour);
      // The earliest placed neighbour is the reference, which makes the reading depend on the
      // ordering and not on the sequence of the atom's bonds.
      if (p >= 0 && (!first || p < firstPos)) {
        first = *neighbour;
        firstPos = p;
      }
    }
    // An end with no placed neighbour besides its partner gives nothing to read the bond against.
    if (!first) return 0;
    refs.push_back(first);
  }
  return bond->GetStereo(refs, QZStereo::CisTrans);
}

// Whether a is better than b; both agree on the positions below from.
bool StereoOrderSearch::Better(const OrderingView& a, const OrderingView& b, uint32_t from) {
  const uint32_t length = std::min(a.Length(), b.Length());
  // The comparison is charged at its full length before it starts, even if the first position
  // already decides.
  steps_ += length > from ? length - from : 0;
  for (uint32_t p = from; p < length; ++p) {
    const int32_t ca = ClassOf(*a.At(p));
    const int32_t cb = ClassOf(*b.At(p));
    if (ca != cb) return ca < cb;
  }
  if (t_.hasAtomStereo && !ambiguous_.empty()) {
    steps_ += static_cast<uint32_t>(ambiguous_.size());
    std::vector<uint32_t> positions;
    // Positions are gathered from both orderings because a marked atom may stand at different
    // places in them. Those below from count too: an atom in the shared part can have neighbours
    // in the part that differs, and these affect its value.
    for (const QZAtomBase* atom : ambiguous_) {
      for (const OrderingView* view : {&a, &b}) {
        const int32_t p = view->Position(*atom);
        if (p >= 0 && static_cast<uint32_t>(p) < length) positions.push_back(p);
      }
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (uint32_t p : positions) {
      const uint32_t va = TetrahedralIn(a, *a.At(p));
      const uint32_t vb = TetrahedralIn(b, *b.At(p));
      // Right is preferred to Left at the earliest position where the orderings show this
      // contrast. Any other pair of values leaves the decision to later positions.
      if (va == QZStereo::Right && vb == QZStereo::Left) return true;
      if (va == QZStereo::Left && vb == QZStereo::Right) return false;
    }
  }
  if (t_.hasBondStereo && !stereoBonds_.empty()) {
    steps_ += static_cast<uint32_t>(stereoBonds_.size());
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (const QZBondBase* bond : stereoBonds_) {
      for (const OrderingView* view : {&a, &b}) {
        const int32_t pi = view->Position(*bond->GetBgn());
        const int32_t pj = view->Position(*bond->GetEnd());
        if (pi < 0 || pj < 0 || static_cast<uint32_t>(pi) >= length ||
            static_cast<uint32_t>(pj) >= length) {
          continue;
        }
        const uint32_t i = static_cast<uint32_t>(std::min(pi, pj));
        const uint32_t j = static_cast<uint32_t>(std::max(pi, pj));
        // The pair is used only if both orderings have a double bond between these two positions;
        // otherwise the two values would not describe corresponding bonds.
        if (DoubleBonded(a.At(i), a.At(j)) && DoubleBonded(b.At(i), b.At(j))) {
          pairs.emplace_back(i, j);
        }
      }
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    for (const auto& pair : pairs) {
      const uint32_t va = CisTransIn(a, pair.first, pair.second);
      const uint32_t vb = CisTransIn(b, pair.first, pair.second);
      if (va == QZStereo::Cis && vb == QZStereo::Trans) return true;
      if (va == QZStereo::Trans && vb == QZStereo::Cis) return false;
    }
  }
  std::vector<int32_t> earlierA, earlierB;
  for (uint32_t p = from; p < length; ++p) {
    for (const auto& entry : {std::make_pair(&a, &earlierA), std::make_pair(&b, &earlierB)}) {
      entry.second->clear();
      for (QZIterHandle<QZAtomBase> neighbour(entry.first->At(p)->GetAtoms()); neighbour;
           ++neighbour) {
        const int32_t q = entry.first->Position(**neighbour);
        if (q >= 0 && static_cast<uint32_t>(q) < p) entry.second->push_back(q);
      }
      std::sort(entry.second->begin(), entry.second->end());
    }
    // More links back to earlier atoms win, which favours closing rings sooner. With equal counts
    // the larger position wins at the first difference: links to 3 and 7 beat links to 2 and 7.
    if (earlierA.size() != earlierB.size()) return earlierA.size() > earlierB.size();
    for (size_t k = 0; k < earlierA.size(); ++k) {
      if (earlierA[k] != earlierB[k]) return earlierA[k] > earlierB[k];
    }
  }
  return false;
}

void StereoOrderSearch::Append(QZAtomBase* atom) {
  posCurrent_[atom->GetIdx()] = static_cast<int32_t>(current_.size());
  current_.push_back(atom);
  visited_[atom->GetIdx()] = 1;
}

// Entries of posCurrent_ are left stale on purpose; the readers check that current_ really holds
// the atom at that position. Only the visited flags have to be undone.
void StereoOrderSearch::Restore(uint32_t length) {
  for (size_t p = length; p < current_.size(); ++p) visited_[current_[p]->GetIdx()] = 0;
  current_.resize(length);
}

// Places the atom and pushes a frame for its neighbours, which the loop in Enumerate works off
// later. The push can reallocate stack_, so a caller must not use a reference to a frame after
// this call.
void StereoOrderSearch::Visit(QZAtomBase* atom, QZAtomBase* prev) {
  Append(atom);
  ++steps_;
  // Once the component is complete there is nothing left to expand. The frames still on the stack
  // find their members visited and unwind.
  if (current_.size() == componentSize_) return;
  Frame frame;
  frame.kind = FrameKind::Expand;
  frame.atom = atom;
  frame.prev = prev;
  frame.atomsBegin = groupAtoms_.size();
  frame.runsBegin = groupRuns_.size();
  // Unvisited neighbours grouped by class and, unless the atom is aromatic, by bond order.
  std::vector<std::pair<QZAtomBase*, uint32_t>> neighbours;
  for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
    QZAtomBase* neighbour = bond->GetNbr(atom);
    if (neighbour && !Visited(*neighbour)) neighbours.emplace_back(neighbour, bond->GetOrder());
  }
  const bool aromatic = atom->IsAromatic();
  // Each untaken neighbour opens a group and collects its later equals. Neighbours of classes 4, 7
  // and 4 with equal bond orders become the groups {first, third} and {second}.
  std::vector<uint8_t> taken(neighbours.size(), 0);
  for (size_t k = 0; k < neighbours.size(); ++k) {
    if (taken[k]) continue;
    const size_t begin = groupAtoms_.size();
    for (size_t m = k; m < neighbours.size(); ++m) {
      if (taken[m] || ClassOf(*neighbours[m].first) != ClassOf(*neighbours[k].first)) continue;
      if (!aromatic && neighbours[m].second != neighbours[k].second) continue;
      taken[m] = 1;
      groupAtoms_.push_back(neighbours[m].first);
    }
    groupRuns_.emplace_back(begin, groupAtoms_.size());
  }
  frame.runsEnd = groupRuns_.size();
  OrderGroups(*atom, frame.runsBegin, frame.runsEnd);
  stack_.push_back(std::move(frame));
}

// Represents each group by its first member. Heavy atoms precede hydrogens, then higher bond codes
// and ring bonds go first; if nothing else decides, the higher class index does. The members must
// be bonded to atom, as both bonds are dereferenced.
bool StereoOrderSearch::GroupBefore(const QZAtomBase& atom, const std::pair<size_t, size_t>& a,
                                    const std::pair<size_t, size_t>& b) const {
  const QZAtomBase* ma = groupAtoms_[a.first];
  const QZAtomBase* mb = groupAtoms_[b.first];
  if (ma->IsHydrogen() != mb->IsHydrogen()) return !ma->IsHydrogen();
  const QZBondBase* ba = atom.GetBond(ma);
  const QZBondBase* bb = atom.GetBond(mb);
  const int32_t codeA = StereoBondCode(*ba), codeB = StereoBondCode(*bb);
  if (codeA != codeB) return codeA > codeB;
  if (ba->IsInRing() != bb->IsInRing()) return ba->IsInRing();
  // For two single ring neighbours, the one with fewer already placed neighbours goes first, then
  // the one whose placed neighbours stand earlier. The positions are those at the time the atom is
  // visited; the groups are not sorted again later.
  if (a.second - a.first == 1 && b.second - b.first == 1 && ba->IsInRing()) {
    std::vector<int32_t> pa, pb;
    for (const auto& entry : {std::make_pair(ma, &pa), std::make_pair(mb, &pb)}) {
      for (QZIterHandle<QZAtomBase> neighbour(entry.first->GetAtoms()); neighbour; ++neighbour) {
        const int32_t p = posCurrent_[neighbour->GetIdx()];
        if (p >= 0 && static_cast<size_t>(p) < current_.size() && current_[p] == *neighbour) {
          entry.second->push_back(p);
        }
      }
      std::sort(entry.second->begin(), entry.second->end());
    }
    if (pa.size() != pb.size()) return pa.size() < pb.size();
    if (pa != pb) return pa < pb;
  }
  return ClassOf(*ma) > ClassOf(*mb);
}

// Insertion sort: group counts are small and the preference is not guaranteed transitive.
void StereoOrderSearch::OrderGroups(QZAtomBase& atom, size_t runsBegin, size_t runsEnd) {
  for (size_t k = runsBegin + 1; k < runsEnd; ++k) {
    // The preference can run in a circle: ring groups of class 5, 6 and 7, with two atoms in the
    // middle one, rank 7 before 6 and 6 before 5, while placed neighbours may put 5 before 7.
    // std::sort needs a consistent order; this loop ends regardless.
    for (size_t m = k; m > runsBegin && GroupBefore(atom, groupRuns_[m], groupRuns_[m - 1]); --m) {
      std::swap(groupRuns_[m], groupRuns_[m - 1]);
    }
  }
}

// The tests for a pair come first and run from the incoming double bond over aromatic rings to the
// tetrahedral value; the test for terminal members applies to any group size. An order that can be
// settled here saves running every permutation.
bool StereoOrderSearch::FixedOrder(const Frame& expand, std::vector<QZAtomBase*>& members) const {
  QZAtomBase& atom = *expand.atom;
  if (members.size() == 2) {
    const QZAtomBase* prev = expand.prev;
    const QZBondBase* incoming = prev ? prev->GetBond(&atom) : nullptr;
    // With an explicit degree of 2, the previous atom has one neighbour besides this atom, so
    // there is a single reference against which the pair can be read.
    if (incoming && incoming->HasStereoSpecified(QZStereo::CisTrans) &&
        prev->GetExplicitDegree() == 2) {
      QZAtomBase* other = nullptr;
      for (QZIterHandle<QZAtomBase> neighbour(prev->GetAtoms()); neighbour; ++neighbour) {
        if (*neighbour != &atom) other = *neighbour;
      }
      if (other && (!other->IsHydrogen() || QZHydrogenCarriesBondStereo(*prev))) {
        const uint32_t first = incoming->GetStereo({other, members[0]}, QZStereo::CisTrans);
        const uint32_t second = incoming->GetStereo({other, members[1]}, QZStereo::CisTrans);
        // The member that is Cis to the reference goes first. The given order stays only when it
        // already reads Cis, then Trans.
        if (!(first == QZStereo::Cis && second == QZStereo::Trans)) {
          std::swap(members[0], members[1]);
        }
        return true;
      }
    }
    if (atom.IsAromatic() && !atom.HasStereoSpecified(QZStereo::Any) && members[0]->IsAromatic() &&
        members[1]->IsAromatic()) {
      uint32_t ringBonds = 0;
      for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
        if (bond->IsInRing()) ++ringBonds;
      }
      // With fewer than three ring bonds the pair is just the two ways round a ring, and the given
      // order is kept. A benzene atom has two; a fusion atom of naphthalene has three and goes on
      // to the tests below.
      if (ringBonds < 3) return true;
    }
    if (atom.HasStereoSpecified(QZStereo::Tetrahedral)) {
      std::vector<std::pair<int32_t, QZAtomBase*>> placed;
      std::vector<std::pair<int32_t, QZAtomBase*>> remaining;
      for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour) {
        if (*neighbour == members[0] || *neighbour == members[1]) continue;
        const int32_t p = posCurrent_[neighbour->GetIdx()];
        if (Visited(**neighbour) && p >= 0 && static_cast<size_t>(p) < current_.size() &&
            current_[p] == *neighbour) {
          placed.emplace_back(p, *neighbour);
        } else if (!Visited(**neighbour)) {
          remaining.emplace_back(rankPos_[neighbour->GetIdx()], *neighbour);
        }
      }
      // Gives up when there is nothing to read the pair against, or when two other unplaced
      // neighbours share a class, because their own order is then as undecided as that of the
      // pair.
      if ((placed.empty() && remaining.empty()) || remaining.size() > 2 ||
          (remaining.size() == 2 &&
           ClassOf(*remaining[0].second) == ClassOf(*remaining[1].second))) {
        return false;
      }
      std::sort(placed.begin(), placed.end());
      std::sort(remaining.begin(), remaining.end());
      std::vector<QZAtomBase*> refs;
      // The list imitates the final order of neighbours: those already placed, then the pair, then
      // the rest by rank. Reading it both ways shows which order of the pair gives Right, and that
      // one is chosen.
      for (const auto& entry : placed) refs.push_back(entry.second);
      const size_t pairAt = refs.size();
      refs.push_back(members[0]);
      refs.push_back(members[1]);
      for (const auto& entry : remaining) refs.push_back(entry.second);
      const uint32_t inOrder = atom.GetStereo(refs, QZStereo::Tetrahedral);
      std::swap(refs[pairAt], refs[pairAt + 1]);
      const uint32_t reversed = atom.GetStereo(refs, QZStereo::Tetrahedral);
      if (inOrder == QZStereo::Right && reversed == QZStereo::Left) return true;
      if (inOrder == QZStereo::Left && reversed == QZStereo::Right) {
        std::swap(members[0], members[1]);
        return true;
      }
      // Swapping the pair did not turn Right into Left or the reverse, so the value cannot settle
      // the order and the group has to branch.
      return false;
    }
  }
  if (t_.atoms[atom.GetIdx()].mark != QZSmilesAtomRecord::AmbiguousStereo) {
    bool terminal = true;
    for (const QZAtomBase* member : members) terminal = terminal && member->GetHvyDegree() == 1;
    bool hasDouble = false;
    for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
      hasDouble = hasDouble || bond->GetOrder() == 2;
    }
    // Members with a single heavy neighbour lead to no further heavy atoms, so their order is
    // taken as given. The three fluorines of a CF3 group are placed once instead of in six
    // permutations.
    if (terminal && !hasDouble) return true;
  }
  return false;
}

// With the filter on, the group's order is read as the reference list, and permutations reading
// anything but Right or None are skipped.
bool StereoOrderSearch::AcceptPermutation(const QZAtomBase& atom,
                                          const std::vector<QZAtomBase*>& perm,
                                          bool filterLeft) const {
  if (!filterLeft) return true;
  const uint32_t value = atom.GetStereo(perm, QZStereo::Tetrahedral);
  return value == QZStereo::None || value == QZStereo::Right;
}

// Steps through the permutations in order of atom index, which makes the sequence independent of
// memory addresses. The members must start out sorted, or the permutations before the starting one
// would be missed.
bool StereoOrderSearch::NextPermutation(Frame& branch) const {
  auto byIdx = [](const QZAtomBase* a, const QZAtomBase* b) { return a->GetIdx() < b->GetIdx(); };
  while (std::next_permutation(branch.members.begin(), branch.members.end(), byIdx)) {
    if (AcceptPermutation(*branch.atom, branch.members, branch.filterLeft)) return true;
  }
  return false;
}

void StereoOrderSearch::StepExpand() {
  Frame& frame = stack_.back();
  // All groups are done, so the frame removes its own entries from the shared stacks before it
  // goes.
  if (frame.cursor == frame.runsEnd - frame.runsBegin) {
    groupAtoms_.resize(frame.atomsBegin);
    groupRuns_.resize(frame.runsBegin);
    stack_.pop_back();
    return;
  }
  const std::pair<size_t, size_t> run = groupRuns_[frame.runsBegin + frame.cursor++];
  std::vector<QZAtomBase*> members;
  for (size_t k = run.first; k < run.second; ++k) {
    // Visited atoms are filtered again because the subtree of an earlier group may have reached a
    // member of this one through a ring.
    if (!Visited(*groupAtoms_[k])) members.push_back(groupAtoms_[k]);
  }
  // The frame stays on the stack, and the next step takes its next group.
  if (members.empty()) return;
  QZAtomBase* atom = frame.atom;
  if (members.size() == 1) {
    Visit(members[0], atom);
    return;
  }
  Frame next;
  next.atom = atom;
  if (FixedOrder(frame, members)) {
    next.kind = FrameKind::Sequence;
    next.members = std::move(members);
  } else {
    next.kind = FrameKind::Branch;
    std::sort(members.begin(), members.end(),
              [](const QZAtomBase* a, const QZAtomBase* b) { return a->GetIdx() < b->GetIdx(); });
    next.savedLength = static_cast<uint32_t>(current_.size());
    // The filter needs a marked atom whose group holds all heavy neighbours but one, for example
    // three tied members on an atom with four heavy neighbours.
    next.filterLeft = t_.atoms[atom->GetIdx()].mark == QZSmilesAtomRecord::AmbiguousStereo &&
                      members.size() + 1 == atom->GetHvyDegree();
    next.members = members;
    // The sorted order is tested first, since NextPermutation moves on before it tests. If none
    // qualifies, the branch runs the sorted order alone, as the filter rejects every later
    // permutation too.
    if (!AcceptPermutation(*atom, next.members, next.filterLeft) && !NextPermutation(next)) {
      next.members = std::move(members);  // no permutation qualifies: take the first one
    }
  }
  stack_.push_back(std::move(next));
}

void StereoOrderSearch::StepSequence() {
  Frame& frame = stack_.back();
  // Members reached through the subtree of an earlier member are skipped. Each step visits one
  // member, whose whole subtree is finished before this frame is on top again.
  while (frame.cursor < frame.members.size() && Visited(*frame.members[frame.cursor])) {
    ++frame.cursor;
  }
  if (frame.cursor == frame.members.size()) {
    stack_.pop_back();
    return;
  }
  QZAtomBase* member = frame.members[frame.cursor++];
  Visit(member, frame.atom);
}

// Entered once before the first permutation and again after each one has been run. When running is
// set, everything in current_ from savedLength on is the result of the permutation just tried.
void StereoOrderSearch::StepBranch() {
  Frame& frame = stack_.back();
  if (frame.running) {
    frame.running = false;
    OrderingView candidate = CurrentView();
    bool better = !frame.hasBest;
    if (!better) {
      // posSegment_ is shared by all branches, so the positions of this best segment have to be
      // written anew before each comparison.
      for (size_t k = 0; k < frame.best.size(); ++k) {
        posSegment_[frame.best[k]->GetIdx()] = static_cast<int32_t>(frame.savedLength + k);
      }
      OrderingView best;
      best.prefix = &current_;
      best.prefixLength = frame.savedLength;
      best.prefixPos = &posCurrent_;
      best.segment = &frame.best;
      best.segmentPos = &posSegment_;
      better = Better(candidate, best, frame.savedLength);
    }
    if (better) {
      frame.best.assign(current_.begin() + frame.savedLength, current_.end());
      frame.hasBest = true;
    }
    // When the budget is spent the branch settles for its best segment so far. At least one
    // permutation has been run by then, so best is filled.
    if (steps_ >= limit_ || !NextPermutation(frame)) {
      // Leaves current_ and visited_ as if the best permutation had been the last one run, so the
      // frames below carry on from it.
      Restore(frame.savedLength);
      for (QZAtomBase* atom : frame.best) Append(atom);
      stack_.pop_back();
      return;
    }
  }
  Restore(frame.savedLength);
  frame.running = true;
  Frame run;
  run.kind = FrameKind::Sequence;
  run.atom = frame.atom;
  // The members are copied because the branch still needs its permutation to derive the next one.
  // The sequence frame goes on top, and control returns here when it and its subtrees are done.
  run.members = frame.members;
  stack_.push_back(std::move(run));
}

// The caller must have cleared visited_ for the component's atoms. Returns false if some of them
// cannot be reached from start through unvisited atoms.
bool StereoOrderSearch::Enumerate(QZAtomBase* start) {
  current_.clear();
  stack_.clear();
  groupAtoms_.clear();
  groupRuns_.clear();
  Visit(start, nullptr);
  while (!stack_.empty()) {
    switch (stack_.back().kind) {
      case FrameKind::Expand:
        StepExpand();
        break;
      case FrameKind::Sequence:
        StepSequence();
        break;
      case FrameKind::Branch:
        StepBranch();
        break;
    }
  }
  return current_.size() == componentSize_;
}

bool StereoOrderSearch::Run() {
  const uint32_t components = QZDetermineComponents(t_.mol, labels_.data());
  // The extra entry lets the labels, counted from 1, be used as indexes directly.
  std::vector<uint32_t> sizes(components + 1, 0);
  std::vector<uint8_t> hasStereo(components + 1, 0);
  std::vector<std::vector<QZAtomBase*>> members(components + 1);
  for (uint32_t p = 0; p < n_; ++p) {
    QZAtomBase* atom = t_.order[p];
    rankPos_[atom->GetIdx()] = static_cast<int32_t>(p);
    const uint32_t label = labels_[atom->GetIdx()];
    ++sizes[label];
    // Filled in rank order, so the first atom of each list belongs to the component's first class
    // and its classmates follow directly.
    members[label].push_back(atom);
    if (atom->HasStereoSpecified(QZStereo::Tetrahedral)) hasStereo[label] = 1;
    if (t_.atoms[atom->GetIdx()].mark == QZSmilesAtomRecord::AmbiguousStereo) {
      ambiguous_.push_back(atom);
    }
  }
  for (QZIterHandle<QZBondBase> bond(t_.mol.GetBonds()); bond; ++bond) {
    if (!bond->HasStereoSpecified(QZStereo::CisTrans)) continue;
    const QZAtomBase* bgn = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    if (!bgn || !end || labels_[bgn->GetIdx()] != labels_[end->GetIdx()]) continue;
    hasStereo[labels_[bgn->GetIdx()]] = 1;
    // The specified bond marks its component as having stereo in any case, but it takes part in
    // comparisons only as a double bond with both ends in the order array.
    if (bond->GetOrder() == 2 && rankPos_[bgn->GetIdx()] >= 0 && rankPos_[end->GetIdx()] >= 0) {
      stereoBonds_.push_back(*bond);
    }
  }
  std::vector<std::vector<QZAtomBase*>> kept;
  for (uint32_t label = 1; label <= components; ++label) {
    if (sizes[label] == 0) continue;
    componentSize_ = sizes[label];
    // With several components, one without stereo gets a budget of just the atom capacity, while a
    // sole component or one with stereo gets the full limit.
    limit_ = (components == 1 || hasStereo[label]) ? StereoStepLimit : t_.atomCapacity;
    steps_ = 0;
    const std::vector<QZAtomBase*>& atoms = members[label];
    const int32_t startClass = ClassOf(*atoms.front());
    std::vector<QZAtomBase*> best;
    for (QZAtomBase* start : atoms) {
      // Only atoms of the first class are tried as starts. The counter is 0 at the first one, so
      // the budget stops later starts and not that one.
      if (ClassOf(*start) != startClass || steps_ >= limit_) break;
      // The previous enumeration left its atoms marked as visited, so the flags are cleared before
      // each start.
      for (QZAtomBase* atom : atoms) visited_[atom->GetIdx()] = 0;
      if (!Enumerate(start)) continue;
      if (best.empty() || Better(CurrentView(), FullView(best, posOther_), 0)) best = current_;
    }
    // Puts the component out of reach again before the next one is searched.
    for (QZAtomBase* atom : atoms) visited_[atom->GetIdx()] = 1;
    kept.push_back(std::move(best));
  }
  // Whole components are ranked by the same comparison. Those that tie stay in label order.
  std::stable_sort(kept.begin(), kept.end(),
                   [this](const std::vector<QZAtomBase*>& a, const std::vector<QZAtomBase*>& b) {
                     return Better(FullView(a, posSegment_), FullView(b, posOther_), 0);
                   });
  std::vector<QZAtomBase*> joined;
  joined.reserve(n_);
  for (const std::vector<QZAtomBase*>& ordering : kept) {
    joined.insert(joined.end(), ordering.begin(), ordering.end());
  }
  // A component for which no start gave a complete ordering contributes nothing, and the sizes
  // then differ. The order array and the records are still untouched at this point.
  if (joined.size() != n_) return false;
  t_.order.swap(joined);
  for (uint32_t p = 0; p < n_; ++p) {
    QZSmilesAtomRecord& record = Record(*t_.order[p]);
    // The search reads classIndex throughout, so the records are rewritten only now. Every atom
    // becomes a class of its own at its new position, and the ambiguous-stereo mark is cleared
    // because its order is now settled.
    record.classIndex = static_cast<int32_t>(p);
    record.classSize = 1;
    record.reexamine = false;
    if (record.mark == QZSmilesAtomRecord::AmbiguousStereo) record.mark = 0;
  }
  return true;
}

}  // namespace

// Needs the class indexes and ambiguous-stereo marks already written to the traversal's records.
// On true the order array and records hold the order found; on false they are as they were.
bool QZSmilesStereoOrderSearch(QZSmilesTraversal& traversal) {
  return StereoOrderSearch(traversal).Run();
}

}  // namespace QZChem
