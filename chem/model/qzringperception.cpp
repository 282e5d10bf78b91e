// Bridge finding by an iterative depth-first search with depth numbers and low values; the frame
// stack replaces recursion, so chains of 10^5 atoms need no call-stack depth.
#include "chem/model/qzringperception.h"

#include <algorithm>  // for std::min, std::fill_n
#include <cstdint>    // for uint8_t, uint32_t
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzflagwriter.h"  // for QZChem::QZFlagWriter
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"     // for QZChem::QZPerceived
#include "foundation/qzfunctors.h"    // for QZSystem::QZUnaryPredicate
#include "foundation/qziter.h"        // for QZSystem::QZIterBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"     // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

using QZSystem::QZIterBase;
using QZSystem::QZIterHandle;

// One level of the search. The depth number of its atom is its position in the stack plus one.
struct SearchFrame {
  QZIterBase<QZBondBase>* bonds;  // owned; deleted when the frame is popped
  uint32_t low;                   // smallest depth number reachable from the atom's subtree
  QZAtomBase* atom;
  QZBondBase* entry;              // the tree bond from the parent; null for a search's start atom
};

// Owns the iterators of the frames still on the stack, so that an allocation failure in the middle
// of a search leaks nothing.
class FrameStack {
 public:
  explicit FrameStack(uint32_t capacity) : frames_(capacity) {}
  FrameStack(const FrameStack&) = delete;
  FrameStack& operator=(const FrameStack&) = delete;
  ~FrameStack() {
    while (size_ > 0) Pop();
  }

  uint32_t Size() const { return size_; }
  SearchFrame& Top() { return frames_[size_ - 1]; }
  void Push(QZAtomBase* atom, QZBondBase* entry) {
    // The frame counts before the iterator exists, so that Pop never sees an unset one.
    frames_[size_] = SearchFrame{nullptr, size_ + 2, atom, entry};
    ++size_;
    Top().bonds = atom->GetBonds();
  }
  void Pop() {
    delete Top().bonds;
    --size_;
  }

 private:
  QZSystem::QZScratchArray<SearchFrame> frames_;
  uint32_t size_ = 0;
};

// Walks one connected component from start, which already has depth number 1, and hands each
// atom and each bond it reaches, with whether it lies on a ring, to verdicts (Atom and Bond).
template <class Verdicts>
void SearchComponent(QZAtomBase* start, uint32_t* depth, uint32_t maxAtomIdx, FrameStack& stack,
                     Verdicts& verdicts) {
  stack.Push(start, nullptr);
  while (stack.Size() > 0) {
    SearchFrame& frame = stack.Top();
    const uint32_t d = stack.Size();
    if (frame.bonds->IsValid()) {
      QZBondBase* bond = **frame.bonds;
      ++*frame.bonds;
      // Only the entering bond itself is skipped: a second bond to the parent closes a ring.
      if (bond == frame.entry) continue;
      QZAtomBase* far = bond->GetNbr(frame.atom);
      if (!far) continue;
      const uint32_t farIndex = far->GetIdx();
      if (farIndex >= maxAtomIdx) continue;
      const uint32_t farDepth = depth[farIndex];
      if (farDepth == 0) {
        depth[farIndex] = d + 1;
        stack.Push(far, bond);
      } else if (farDepth <= d) {
        // A bond back to the path towards the start closes a ring; one to a finished atom below
        // was settled from that atom's side.
        verdicts.Bond(*bond, true);
        frame.low = std::min(frame.low, farDepth);
      }
      continue;
    }
    verdicts.Atom(*frame.atom, frame.low <= d);
    const uint32_t low = frame.low;
    QZBondBase* entry = frame.entry;
    stack.Pop();
    if (stack.Size() == 0) break;
    SearchFrame& parent = stack.Top();
    if (low <= d - 1) {
      verdicts.Bond(*entry, true);
      parent.low = std::min(parent.low, low);
    } else {
      verdicts.Bond(*entry, false);
    }
  }
}

// Atoms that may need a verdict other than the false their flag holds, or start a search.
class HasBondsOrRingFlag final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  bool operator()(const QZAtomBase& atom) const override {
    return atom.GetExplicitDegree() != 0 || atom.IsInRing();
  }
  HasBondsOrRingFlag* CreateCopy() const override { return new HasBondsOrRingFlag(*this); }
};

template <class Verdicts>
void SearchMolecule(const QZMolBase& mol, Verdicts& verdicts) {
  const uint32_t maxAtomIdx = mol.GetMaxAtomIdx();
  QZSystem::QZScratchArray<uint32_t> depth(maxAtomIdx);
  std::fill_n(depth.Data(), maxAtomIdx, 0u);
  FrameStack stack(maxAtomIdx);
  auto visit = [&](QZAtomBase* atom) {
    const uint32_t index = atom->GetIdx();
    if (index >= maxAtomIdx || depth[index] != 0) return;
    depth[index] = 1;
    // An atom without bonds is in no ring; the search would only make and drop its bond iterator.
    if (atom->GetExplicitDegree() == 0) {
      verdicts.Atom(*atom, false);
      return;
    }
    SearchComponent(atom, depth.Data(), maxAtomIdx, stack, verdicts);
  };
  // An atom without bonds whose flag is false needs nothing. Where bonds number at most a quarter
  // of the atoms, so that at least half the atoms have none (every atom of a PDB file read
  // without connectivity), a filtered walk passes over those inside the iterator; it tests each
  // atom it stops at twice, so other molecules walk all. The first atom is visited either way,
  // so that its verdict is the first write of a pass.
  QZIterHandle<QZAtomBase> first(mol.GetAtoms());
  if (!first) return;
  visit(*first);
  const bool mostlyBondless = 4 * uint64_t{mol.NumBonds()} <= mol.NumAtoms();
  QZIterHandle<QZAtomBase> rest(mostlyBondless ? mol.GetAtoms(HasBondsOrRingFlag())
                                               : first.Release());
  for (; rest; ++rest) visit(*rest);
}

// Most flags of a freshly read molecule already hold their verdict: false for every atom of a
// PDB file read without connectivity.
struct RingFlags {
  QZFlagWriter writer;
  void Atom(QZAtomBase& atom, bool inRing) { writer.SetInRing(atom, inRing); }
  void Bond(QZBondBase& bond, bool inRing) { writer.SetInRing(bond, inRing); }
};

struct RingBondList {
  std::vector<uint8_t>& inRing;
  void Atom(QZAtomBase&, bool) {}
  void Bond(QZBondBase& bond, bool ring) {
    if (bond.GetIdx() < inRing.size()) inRing[bond.GetIdx()] = ring;
  }
};

}  // namespace

void QZPerceiveRings(QZMolBase& mol) {
  if (mol.HasPerceived(QZPerceived::Rings)) return;
  mol.SetPerceived(QZPerceived::Rings, true);
  RingFlags flags;
  SearchMolecule(mol, flags);
}

std::vector<uint8_t> QZFindRingBonds(const QZMolBase& mol) {
  std::vector<uint8_t> inRing(mol.GetMaxBondIdx(), 0);
  RingBondList list{inRing};
  SearchMolecule(mol, list);
  return inRing;
}

}  // namespace QZChem
