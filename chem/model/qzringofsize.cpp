// Exhaustive depth-first search for a simple cycle of exactly k ring bonds, on an explicit stack (k
// may approach the atom count of a protein). A branch is cut as soon as the atom's ring-bond
// distance to the target exceeds the steps left, which removes the hopeless branches without
// changing which ring is found first; the problem itself stays exponential for large k in dense
// ring systems.
#include "chem/model/qzringofsize.h"

#include <algorithm>  // for std::fill_n

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/model/qzringbreadthfirst.h"  // for QZChem::QZRingBreadthFirst
#include "foundation/qziter.h"              // for QZSystem::QZIterBase
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"           // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

using QZSystem::QZIterBase;
using QZSystem::QZIterHandle;

// Marks of the search: 0 free, 1 on the current path, 2 the atom where every path must end.
constexpr unsigned char Free = 0;
constexpr unsigned char OnPath = 1;
constexpr unsigned char Target = 2;

// Simple paths of ring bonds that end at one target atom. The target's ring-bond distances bound
// each branch from below.
class ExactCycleSearch {
 public:
  ExactCycleSearch(const QZAtomBase* target, uint32_t maxAtomIdx)
      : distances_(maxAtomIdx), marks_(maxAtomIdx) {
    distances_.RunOverRingBonds(target);
    std::fill_n(marks_.Data(), maxAtomIdx, Free);
    marks_[target->GetIdx()] = Target;
  }
  ExactCycleSearch(const ExactCycleSearch&) = delete;
  ExactCycleSearch& operator=(const ExactCycleSearch&) = delete;
  ~ExactCycleSearch() {
    for (const Frame& frame : path_) delete frame.bonds;
  }

  // Atoms joined to the target through ring bonds, the target included: no simple cycle through
  // the target can have more.
  uint32_t NumReachable() const { return distances_.NumQueued(); }

  // Looks for a path of exactly steps bonds from first, entered by firstBond, to the target. On
  // success Path holds the path's atoms from first on, the target left out.
  bool Find(QZAtomBase* first, const QZBondBase* firstBond, uint32_t steps) {
    if (Enter(first, firstBond, steps) == Outcome::Reached) return true;
    while (!path_.empty()) {
      Frame& frame = path_.back();
      const uint32_t stepsLeft = steps - static_cast<uint32_t>(path_.size() - 1);
      QZBondBase* bond = NextRingBond(frame);
      if (!bond) {
        Leave();
        continue;
      }
      if (Enter(bond->GetNbr(frame.atom), bond, stepsLeft - 1) == Outcome::Reached) return true;
    }
    return false;
  }

  template <class Sink>
  void AppendPath(Sink& sink) const {
    for (const Frame& frame : path_) sink.push_back(frame.atom);
  }

 private:
  struct Frame {
    QZAtomBase* atom;
    const QZBondBase* entry;        // the bond just used; never walked back along
    QZIterBase<QZBondBase>* bonds;  // owned
  };
  enum class Outcome { Reached, Failed, Pushed };

  Outcome Enter(QZAtomBase* atom, const QZBondBase* entry, uint32_t stepsLeft) {
    if (!distances_.Knows(atom)) return Outcome::Failed;
    const unsigned char mark = marks_[atom->GetIdx()];
    if (stepsLeft == 0) return mark == Target ? Outcome::Reached : Outcome::Failed;
    if (mark != Free || distances_.Depth(atom) > stepsLeft) return Outcome::Failed;
    marks_[atom->GetIdx()] = OnPath;
    path_.push_back(Frame{atom, entry, nullptr});
    path_.back().bonds = atom->GetBonds();
    return Outcome::Pushed;
  }

  void Leave() {
    marks_[path_.back().atom->GetIdx()] = Free;
    delete path_.back().bonds;
    path_.pop_back();
  }

  static QZBondBase* NextRingBond(Frame& frame) {
    while (frame.bonds->IsValid()) {
      QZBondBase* bond = frame.bonds->Current();
      ++*frame.bonds;
      if (bond != frame.entry && bond->IsInRing()) return bond;
    }
    return nullptr;
  }

  QZRingBreadthFirst distances_;
  QZSystem::QZScratchArray<unsigned char> marks_;
  std::vector<Frame> path_;
};

// Any ring through an atom uses two of its ring bonds, so all of them but the last in bond order
// serve as starting bonds.
std::vector<QZBondBase*> StartingBonds(const QZAtomBase& atom) {
  std::vector<QZBondBase*> bonds;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->IsInRing()) bonds.push_back(*bond);
  }
  if (!bonds.empty()) bonds.pop_back();
  return bonds;
}

// Tries the starting bonds in order until one closes a ring of size atoms through atom; the search
// then holds that ring's path for the caller.
bool FindRingThroughAtom(ExactCycleSearch& search, const QZAtomBase& atom, uint32_t size) {
  if (size > search.NumReachable()) return false;
  for (QZBondBase* bond : StartingBonds(atom)) {
    if (search.Find(bond->GetNbr(&atom), bond, size - 1)) return true;
  }
  return false;
}

bool Searchable(const QZAtomBase* atom, uint32_t size) {
  return atom && size > 2 && atom->IsInRing() && atom->GetParent() &&
         atom->GetIdx() < atom->GetParent()->GetMaxAtomIdx();
}

}  // namespace

bool QZAtomIsInRingSize(const QZAtomBase* atom, uint32_t size) {
  if (!Searchable(atom, size)) return false;
  ExactCycleSearch search(atom, atom->GetParent()->GetMaxAtomIdx());
  return FindRingThroughAtom(search, *atom, size);
}

bool QZBondIsInRingSize(const QZBondBase* bond, uint32_t size) {
  if (!bond || size < 3 || !bond->IsInRing() || !bond->GetParent()) return false;
  QZAtomBase* begin = bond->GetBgn();
  QZAtomBase* end = bond->GetEnd();
  const uint32_t maxAtomIdx = bond->GetParent()->GetMaxAtomIdx();
  if (!begin || !end || begin->GetIdx() >= maxAtomIdx) return false;
  ExactCycleSearch search(begin, maxAtomIdx);
  return size <= search.NumReachable() && search.Find(end, bond, size - 1);
}

bool QZAtomGetRingOfSize(QZAtomBase* atom, uint32_t size, std::vector<QZAtomBase*>& ring) {
  ring.clear();
  // The atom count is checked before any room is taken, so an absurd size costs nothing.
  if (!Searchable(atom, size) || atom->GetParent()->NumAtoms() < size) return false;
  ExactCycleSearch search(atom, atom->GetParent()->GetMaxAtomIdx());
  if (!FindRingThroughAtom(search, *atom, size)) return false;
  ring.reserve(size);
  ring.push_back(atom);
  search.AppendPath(ring);
  return true;
}

}  // namespace QZChem
