// Emission of one SMILES component from the numbered traversal: atom text, attachments, ring
// closure digits, branches and the chain, on an explicit stack so that long chains cannot
// exhaust the call stack.
#include <algorithm>  // for std::sort
#include <cstdint>    // for int32_t, uint32_t
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"           // for QZChem::QZBondBase
#include "chem/model/qzmoltags.h"            // for QZChem::QZStereo
#include "chem/smiles/qzsmilestextparts.h"   // for QZChem::QZSmilesAtomText, ...
#include "chem/smiles/qzsmilestraversal.h"   // for QZChem::QZSmilesTraversal
#include "chem/smiles/qzsmileswriter.h"      // for QZChem::QZSmilesAtomPair
#include "chem/smiles/qzsmileswritesteps.h"  // for QZChem::QZSmilesEmitBranch
#include "foundation/qzerrorhandler.h"       // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

namespace {

constexpr int32_t MaxRingDigit = 99;
// The first nine openings of a component take 1 to 9 in turn, later ones the lowest free slot.
constexpr int32_t DigitsInTurn = 9;

// A bond of the atom being written, with the key it is written in.
struct Step {
  int32_t key;  // bond number, or map index for attachments
  QZBondBase* bond;
  QZAtomBase* nbr;
};

bool StepBefore(const Step& a, const Step& b) { return a.key < b.key; }

// The bonds of one written atom by their role in the text.
struct AtomSteps {
  std::vector<Step> attachments;
  std::vector<Step> closings;
  std::vector<Step> openings;
};

// A written atom whose children are still to be written: children[next, end) of the arena, which
// holds them from begin on.
struct EmitFrame {
  QZAtomBase* atom;
  size_t begin;
  size_t next;
  size_t end;
  bool closeBranch;  // the atom began a branch: ')' once its children are written
};

// The bond from the atom this one was reached from was crossed from there and leads to a
// Written atom, so it falls in none of the groups.
void SortSteps(QZSmilesTraversal& t, QZAtomBase& atom, AtomSteps& steps,
               std::vector<Step>& children) {
  steps.attachments.clear();
  steps.closings.clear();
  steps.openings.clear();
  const int32_t atomIdx = static_cast<int32_t>(atom.GetIdx());
  const size_t firstChild = children.size();
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const QZSmilesBondRecord& record = t.bonds[bond->GetIdx()];
    QZAtomBase* nbr = bond->GetNbr(&atom);
    if (!nbr || nbr == &atom) continue;
    const QZSmilesAtomState nbrState = t.atoms[nbr->GetIdx()].state;
    if (record.fromAtom == QZSmilesBondRecord::RGroupAttachmentBond) {
      steps.attachments.push_back({static_cast<int32_t>(nbr->GetMapIdx()), *bond, nbr});
    } else if (record.fromAtom == atomIdx) {
      if (nbrState == QZSmilesAtomState::Written) {
        steps.closings.push_back({record.bondNumber, *bond, nbr});
      } else if (nbrState == QZSmilesAtomState::Ordered) {
        children.push_back({record.bondNumber, *bond, nbr});
      }
    } else if (record.fromAtom >= 0 && nbrState == QZSmilesAtomState::Ordered) {
      steps.openings.push_back({record.bondNumber, *bond, nbr});
    }
  }
  // Equal map indices keep bond order: stable.
  std::stable_sort(steps.attachments.begin(), steps.attachments.end(), StepBefore);
  std::sort(steps.closings.begin(), steps.closings.end(), StepBefore);
  std::sort(steps.openings.begin(), steps.openings.end(), StepBefore);
  std::sort(children.begin() + static_cast<std::ptrdiff_t>(firstChild), children.end(), StepBefore);
}

int32_t TakeRingSlot(QZSmilesTraversal& t, int32_t bondIdx) {
  int32_t slot = -1;
  if (t.ringDigitCount < DigitsInTurn) {
    slot = ++t.ringDigitCount;
  } else {
    for (int32_t s = 1; s <= MaxRingDigit; ++s) {
      if (t.ringClosureSlots[s] == -1) {
        slot = s;
        break;
      }
    }
    if (slot == -1) return -1;
  }
  t.ringClosureSlots[slot] = bondIdx;
  return slot;
}

// Steps 1 to 5 for one atom: its pair, text, attachments and ring digits. Children go to the
// arena. False when no ring slot is left.
bool WriteAtom(QZSmilesTraversal& t, QZAtomBase& atom, const QZAtomBase* from, uint32_t flavor,
               QZSmilesAtomPair** cursor, AtomSteps& steps, std::vector<Step>& children) {
  if (cursor) *(*cursor)++ = {from, &atom};
  const QZSmilesAtomRecord& record = t.atoms[atom.GetIdx()];
  // Only the codes of the chirality step are written; a mark left by the ranking is no code.
  const int32_t chirality = record.mark == static_cast<int32_t>(QZStereo::Right) ||
                                    record.mark == static_cast<int32_t>(QZStereo::Left)
                                ? record.mark
                                : 0;
  QZSmilesAtomText(t.text, atom, record.hydrogenCount, chirality, flavor);

  SortSteps(t, atom, steps, children);
  for (const Step& step : steps.attachments) {
    t.text += '&';
    QZSmilesBondText(t.text, *step.bond, QZSmilesDirectionFrom(t, *step.bond, atom), flavor);
    QZSmilesNumberText(t.text, step.nbr->GetMapIdx());
  }
  for (const Step& step : steps.closings) {
    const int32_t bondIdx = static_cast<int32_t>(step.bond->GetIdx());
    for (int32_t slot = 1; slot <= MaxRingDigit; ++slot) {
      if (t.ringClosureSlots[slot] != bondIdx) continue;
      t.ringClosureSlots[slot] = -1;
      QZSmilesNumberText(t.text, static_cast<uint32_t>(slot));
      break;
    }
  }
  for (const Step& step : steps.openings) {
    QZSmilesBondText(t.text, *step.bond, QZSmilesDirectionFrom(t, *step.bond, atom), flavor);
    const int32_t slot = TakeRingSlot(t, static_cast<int32_t>(step.bond->GetIdx()));
    if (slot == -1) {
      QZErrorHandler::Warning("Structure has more than 99 ring closures open at once.");
      return false;
    }
    QZSmilesNumberText(t.text, static_cast<uint32_t>(slot));
  }
  return true;
}

}  // namespace

int32_t QZSmilesDirectionFrom(const QZSmilesTraversal& t, const QZBondBase& bond,
                              const QZAtomBase& atom) {
  const int32_t stored = t.bonds[bond.GetIdx()].direction;
  return bond.GetBgn() == &atom ? stored : QZSmilesDirection::Opposite(stored);
}

bool QZSmilesEmitBranch(QZSmilesTraversal& t, QZAtomBase& atom, const QZAtomBase* from,
                        uint32_t flavor, QZSmilesAtomPair** cursor) {
  AtomSteps steps;
  std::vector<Step> children;  // every open frame's children, the innermost last
  std::vector<EmitFrame> frames;
  if (!WriteAtom(t, atom, from, flavor, cursor, steps, children)) return false;
  frames.push_back({&atom, 0, 0, children.size(), false});
  while (!frames.empty()) {
    EmitFrame& frame = frames.back();
    if (frame.next == frame.end) {
      if (frame.closeBranch) t.text += ')';
      children.resize(frame.begin);
      frames.pop_back();
      continue;
    }
    const Step child = children[frame.next++];
    const bool last = frame.next == frame.end;
    QZAtomBase* parent = frame.atom;
    if (!last) t.text += '(';
    QZSmilesBondText(t.text, *child.bond, QZSmilesDirectionFrom(t, *child.bond, *parent), flavor);
    t.atoms[child.nbr->GetIdx()].state = QZSmilesAtomState::Written;
    const size_t begin = children.size();
    if (!WriteAtom(t, *child.nbr, parent, flavor, cursor, steps, children)) return false;
    frames.push_back({child.nbr, begin, begin, children.size(), !last});
  }
  return true;
}

}  // namespace QZChem
