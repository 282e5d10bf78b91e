// Exhaustive depth-first search for a simple cycle of exactly k ring bonds, on an explicit stack (k
// may approach the atom count of a protein). A branch is cut as soon as the atom's ring-bond
// distance to the target exceeds the steps left, which removes the hopeless branches without
// changing which ring is found first; the problem itself stays exponential for large k in dense
// ring systems. The distances are needed only up to the steps of the longest path asked for, so
// the walk that measures them stops there and a query near a small ring of a large system stays
// local.
#include "chem/model/qzringofsize.h"

#include <algorithm>  // for std::min

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/model/qzringbreadthfirst.h"  // for QZChem::QZRingBreadthFirst
#include "foundation/qziter.h"              // for QZSystem::QZIterBase
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterBase;
using QZSystem::QZIterHandle;

thread_local QZRingSizeMemo* currentMemo = nullptr;

// Marks of the search: 0 free, 1 on the current path, 2 the atom where every path must end.
constexpr uint32_t Free = 0;
constexpr uint32_t OnPath = 1;
constexpr uint32_t Target = 2;

// Simple paths of ring bonds of at most maxSteps bonds that end at one target atom. The target's
// ring-bond distances bound each branch from below; an atom further than maxSteps from the target
// lies on no such path. The marks are the walk's labels of the atoms it reached.
class ExactCycleSearch {
 public:
  ExactCycleSearch(const QZAtomBase* target, uint32_t maxAtomIdx, uint32_t maxSteps)
      : distances_(maxAtomIdx) {
    distances_.RunOverRingBonds(target, maxSteps);
    for (uint32_t i = 0; i < distances_.NumQueued(); ++i) {
      distances_.Label(distances_.Queued(i)) = Free;
    }
    distances_.Label(target) = Target;
  }
  ExactCycleSearch(const ExactCycleSearch&) = delete;
  ExactCycleSearch& operator=(const ExactCycleSearch&) = delete;
  ~ExactCycleSearch() {
    for (const Frame& frame : path_) delete frame.bonds;
  }

  // Atoms joined to the target through ring bonds within maxSteps, the target included: no simple
  // cycle through the target of at most maxSteps + 1 atoms can have more.
  uint32_t NumReachable() const { return distances_.NumQueued(); }

  // Looks for a path of exactly steps (at most maxSteps) bonds from first, entered by firstBond,
  // to the target. On success Path holds the path's atoms from first on, the target left out.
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
    const uint32_t depth = distances_.Depth(atom);
    const uint32_t mark = depth == QZRingBreadthFirst::Unreached ? Free : distances_.Label(atom);
    if (stepsLeft == 0) return mark == Target ? Outcome::Reached : Outcome::Failed;
    if (mark != Free || depth > stepsLeft) return Outcome::Failed;
    distances_.Label(atom) = OnPath;
    path_.push_back(Frame{atom, entry, nullptr});
    path_.back().bonds = atom->GetBonds();
    return Outcome::Pushed;
  }

  void Leave() {
    distances_.Label(path_.back().atom) = Free;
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

QZRingSizeMemo::QZRingSizeMemo(const QZMolBase& mol) : mol_(&mol), previous_(currentMemo) {
  currentMemo = this;
}

QZRingSizeMemo::~QZRingSizeMemo() { currentMemo = previous_; }

void QZRingSizeMemo::Learn(const QZMolBase& mol, uint32_t size,
                           const std::vector<uint8_t>& onRing) {
  if (!currentMemo || currentMemo->mol_ != &mol || size < 3) return;
  std::vector<uint8_t>& answers = currentMemo->answers_[size];
  answers.assign(mol.GetMaxAtomIdx(), 0);
  const size_t known = std::min(answers.size(), onRing.size());
  for (size_t index = 0; index < known; ++index) answers[index] = onRing[index] != 0 ? 2 : 1;
}

bool QZAtomIsInRingSize(const QZAtomBase* atom, uint32_t size) {
  if (!Searchable(atom, size)) return false;
  const uint32_t maxAtomIdx = atom->GetParent()->GetMaxAtomIdx();
  uint8_t* remembered = nullptr;
  if (currentMemo && currentMemo->mol_ == atom->GetParent()) {
    std::vector<uint8_t>& answers = currentMemo->answers_[size];
    if (answers.empty()) answers.assign(maxAtomIdx, 0);
    remembered = &answers[atom->GetIdx()];
    if (*remembered != 0) return *remembered == 2;
  }
  ExactCycleSearch search(atom, maxAtomIdx, size - 1);
  const bool found = FindRingThroughAtom(search, *atom, size);
  if (remembered) *remembered = found ? 2 : 1;
  return found;
}

bool QZBondIsInRingSize(const QZBondBase* bond, uint32_t size) {
  if (!bond || size < 3 || !bond->IsInRing() || !bond->GetParent()) return false;
  QZAtomBase* begin = bond->GetBgn();
  QZAtomBase* end = bond->GetEnd();
  const uint32_t maxAtomIdx = bond->GetParent()->GetMaxAtomIdx();
  if (!begin || !end || begin->GetIdx() >= maxAtomIdx) return false;
  ExactCycleSearch search(begin, maxAtomIdx, size - 1);
  return size <= search.NumReachable() && search.Find(end, bond, size - 1);
}

bool QZAtomGetRingOfSize(QZAtomBase* atom, uint32_t size, std::vector<QZAtomBase*>& ring) {
  ring.clear();
  // The atom count is checked before any room is taken, so an absurd size costs nothing.
  if (!Searchable(atom, size) || atom->GetParent()->NumAtoms() < size) return false;
  ExactCycleSearch search(atom, atom->GetParent()->GetMaxAtomIdx(), size - 1);
  if (!FindRingThroughAtom(search, *atom, size)) return false;
  ring.reserve(size);
  ring.push_back(atom);
  search.AppendPath(ring);
  return true;
}

}  // namespace QZChem
