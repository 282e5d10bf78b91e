// The walk and the writing use explicit stacks, so that chains of any length (a protein backbone
// of 10^5 atoms) cost no call depth. The traversal records are the SMILES writer's: its hydrogen
// folding and canonical ranking decide the same things here.
#include "chem/formats/sln/qzslnwriter.h"

#include <cmath>   // for std::isnan
#include <vector>  // for std::vector

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzelements.h"          // for QZChem::QZGetElementSymbol
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/smiles/qzsmilesflavor.h"     // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilestraversal.h"  // for QZChem::QZSmilesTraversal
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle
#include "foundation/qznumbertext.h"        // for QZSystem::QZFormatDouble

namespace QZChem {

using QZSystem::QZIterHandle;
using State = QZSmilesAtomState;

namespace {

constexpr int32_t kUntaken = QZSmilesBondRecord::Untraversed;

// Marks a ring closure will come back to, before the atom is written and given its label number.
constexpr uint32_t kClosureTarget = 1;

class SLNWriter {
 public:
  SLNWriter(const QZMolBase& mol, uint32_t flags, std::string& text)
      : t_(mol), flags_(flags), text_(text), labels_(mol.GetMaxAtomIdx(), 0) {}

  void Write() {
    FoldHydrogens();
    ListAndRankAtoms();
    t_.visitCounter = 1;
    t_.bondCounter = 1;
    for (QZAtomBase* atom : t_.order) {
      if (Record(*atom).state != State::Pending) continue;
      Visit(*atom);
      Walk(*atom);
    }
    bool first = true;
    for (QZAtomBase* atom : t_.order) {
      if (Record(*atom).state != State::Ordered) continue;
      if (!first) text_ += '.';
      first = false;
      WriteFrom(*atom);
    }
  }

 private:
  struct Frame {
    const QZAtomBase* atom;
    int32_t lastBond;     // order number of the last bond written from the atom
    bool closeBranch;     // a branch is open and ends with the chain written below this frame
  };

  QZSmilesAtomRecord& Record(const QZAtomBase& atom) { return t_.atoms[atom.GetIdx()]; }
  QZSmilesBondRecord& Record(const QZBondBase& bond) { return t_.bonds[bond.GetIdx()]; }

  void FoldHydrogens() {
    if (flags_ & QZSLNFlag::NoHydrogenFolding) {
      t_.InitAtomCounts();
      return;
    }
    // The folding step keeps mapped hydrogens under the SMILES map bit.
    t_.flavor = (flags_ & QZSLNFlag::MappedHydrogensAndPartialCharges)
                    ? QZOFlavor::SMILES::WriteAtomMaps
                    : 0;
    t_.ReleaseNeighbour((flags_ & QZSLNFlag::Isotopes) != 0,
                        (flags_ & QZSLNFlag::AtomStereoHydrogensAndKekule) != 0,
                        (flags_ & QZSLNFlag::BondStereoHydrogensAndName) != 0);
  }

  // Ranks are positions in the list; canonical ranking sorts the list and ties keep one rank.
  void ListAndRankAtoms() {
    for (QZIterHandle<QZAtomBase> atom(t_.mol.GetAtoms()); atom; ++atom) {
      if (Record(**atom).state == State::Pending) t_.order.push_back(*atom);
    }
    if (flags_ & QZSLNFlag::CanonicalOrder) {
      t_.RankAtoms();
      return;
    }
    for (size_t i = 0; i < t_.order.size(); ++i) {
      Record(*t_.order[i]).classIndex = static_cast<int32_t>(i);
    }
  }

  void Visit(const QZAtomBase& atom) {
    Record(atom).state = State::Ordered;
    Record(atom).visitNumber = t_.visitCounter++;
  }

  static int Weight(const QZBondBase& bond) {
    return bond.IsAromatic() ? 3 : 2 * static_cast<int>(bond.GetOrder());
  }

  // Whether candidate (to other) beats best (to bestOther): a closure before a tree bond, then the
  // heavier bond, then the lower-ranked atom.
  bool Beats(const QZBondBase& candidate, const QZAtomBase& other, const QZBondBase& best,
             const QZAtomBase& bestOther) {
    const bool closure = Record(other).state != State::Pending;
    const bool bestClosure = Record(bestOther).state != State::Pending;
    if (closure != bestClosure) return closure;
    if (Weight(candidate) != Weight(best)) return Weight(candidate) > Weight(best);
    return Record(other).classIndex < Record(bestOther).classIndex;
  }

  // Takes the best untaken bond of atom; null when there is none. candidates counts the bonds seen.
  QZBondBase* TakeBestBond(const QZAtomBase& atom, uint32_t& candidates) {
    QZBondBase* best = nullptr;
    const QZAtomBase* bestOther = nullptr;
    candidates = 0;
    for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
      const QZAtomBase* other = bond->GetNbr(&atom);
      if (!other || Record(**bond).fromAtom != kUntaken) continue;
      ++candidates;
      if (!best || Beats(**bond, *other, *best, *bestOther)) {
        best = *bond;
        bestOther = other;
      }
    }
    if (best) {
      Record(*best).fromAtom = static_cast<int32_t>(atom.GetIdx());
      Record(*best).bondNumber = t_.bondCounter++;
    }
    return best;
  }

  // The depth-first walk: an atom stays on the stack while its last scan saw more than one bond;
  // after its subtree it scans again.
  void Walk(const QZAtomBase& start) {
    std::vector<const QZAtomBase*> stack = {&start};
    while (!stack.empty()) {
      const QZAtomBase& atom = *stack.back();
      uint32_t candidates = 0;
      QZBondBase* bond = TakeBestBond(atom, candidates);
      if (!bond || candidates < 2) stack.pop_back();
      if (!bond) continue;
      const QZAtomBase& other = *bond->GetNbr(&atom);
      if (Record(other).state != State::Pending) {
        labels_[other.GetIdx()] = kClosureTarget;
      } else {
        Visit(other);
        stack.push_back(&other);
      }
    }
  }

  // The bond from atom with the smallest order number above last to a visited or written atom;
  // count says how many such bonds there are.
  const QZBondBase* NextBond(const QZAtomBase& atom, int32_t last, uint32_t& count) {
    const QZBondBase* next = nullptr;
    count = 0;
    for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
      const QZSmilesBondRecord& record = Record(**bond);
      const QZAtomBase* other = bond->GetNbr(&atom);
      if (!other || record.fromAtom != static_cast<int32_t>(atom.GetIdx()) ||
          record.bondNumber <= last) {
        continue;
      }
      const State state = Record(*other).state;
      if (state != State::Ordered && state != State::Written) continue;
      ++count;
      if (!next || record.bondNumber < Record(*next).bondNumber) next = *bond;
    }
    return next;
  }

  // A chain continues in place of its atom's frame; a branch keeps the frame, which writes ")"
  // when the chain below it ends.
  void WriteFrom(const QZAtomBase& start) {
    std::vector<Frame> stack;
    Enter(stack, start);
    while (!stack.empty()) {
      Frame& frame = stack.back();
      const QZAtomBase& atom = *frame.atom;
      uint32_t count = 0;
      const QZBondBase* bond = NextBond(atom, frame.lastBond, count);
      if (!bond) {
        Leave(stack);
        continue;
      }
      const bool branch = count > 1;
      frame.lastBond = Record(*bond).bondNumber;
      const QZAtomBase& other = *bond->GetNbr(&atom);
      if (branch) text_ += '(';
      if (Record(other).state == State::Written) {
        text_ += BondSymbol(*bond, other, true);
        text_ += '@';
        text_ += std::to_string(labels_[other.GetIdx()]);
        if (branch) {
          text_ += ')';
        } else {
          Leave(stack);
        }
        continue;
      }
      text_ += BondSymbol(*bond, other, false);
      if (branch) {
        frame.closeBranch = true;
      } else {
        stack.pop_back();
      }
      Enter(stack, other);
    }
  }

  void Enter(std::vector<Frame>& stack, const QZAtomBase& atom) {
    Record(atom).state = State::Written;
    if (labels_[atom.GetIdx()] != 0) labels_[atom.GetIdx()] = nextLabel_++;
    AppendAtom(atom);
    stack.push_back({&atom, 0, false});
  }

  // Drops the finished frame; the branch it ended, if any, is closed.
  void Leave(std::vector<Frame>& stack) {
    stack.pop_back();
    if (!stack.empty() && stack.back().closeBranch) {
      text_ += ')';
      stack.back().closeBranch = false;
    }
  }

  const char* BondSymbol(const QZBondBase& bond, const QZAtomBase& other, bool closure) const {
    if (bond.IsAromatic() && !(flags_ & QZSLNFlag::AtomStereoHydrogensAndKekule)) return ":";
    if (bond.GetOrder() == 2) return "=";
    if (bond.GetOrder() == 3) return "#";
    return !closure && other.IsHydrogen() ? "-" : "";
  }

  void AppendAtom(const QZAtomBase& atom) {
    const char* symbol = QZGetElementSymbol(atom.GetAtomicNum());
    text_ += *symbol ? symbol : "Any";
    bool bracket = false;
    bool afterLabel = false;
    const auto attribute = [&](const std::string& value) {
      text_ += !bracket ? "[" : afterLabel ? ":" : ";";
      text_ += value;
      bracket = true;
      afterLabel = false;
    };
    const uint32_t label = labels_[atom.GetIdx()];
    if (label != 0) {
      attribute(std::to_string(label));
      afterLabel = true;
    }
    const int charge = atom.GetFormalCharge();
    if (charge != 0) {
      const int magnitude = charge < 0 ? -charge : charge;
      attribute((charge < 0 ? "-" : "+") + (magnitude >= 2 ? std::to_string(magnitude) : ""));
    }
    if ((flags_ & QZSLNFlag::Isotopes) && atom.GetIsotope() != 0) {
      attribute("I=" + std::to_string(atom.GetIsotope()));
    }
    const double partial = atom.GetPartialCharge();
    if ((flags_ & QZSLNFlag::MappedHydrogensAndPartialCharges) && partial != 0.0 &&
        !std::isnan(partial)) {
      std::string number;
      QZSystem::QZFormatDouble(partial, number, 'f', 4);
      attribute("fcharge=" + number);
    }
    if (bracket) text_ += ']';
    const uint32_t hydrogens = Record(atom).hydrogenCount;
    if (hydrogens != 0) text_ += 'H';
    if (hydrogens > 1) text_ += std::to_string(hydrogens);
  }

  QZSmilesTraversal t_;
  uint32_t flags_;
  std::string& text_;
  // Per atom index: 0, kClosureTarget after the walk, the label number once written.
  std::vector<uint32_t> labels_;
  uint32_t nextLabel_ = 1;
};

bool NeedsQuotes(const std::string& title) {
  for (const unsigned char c : title) {
    if (c == ' ' || c == ';' || c == '>') return true;
  }
  return false;
}

}  // namespace

void QZWriteSLN(std::string& text, const QZMolBase& mol, uint32_t flags) {
  text.clear();
  if (mol.NumAtoms() != 0) SLNWriter(mol, flags, text).Write();
  const std::string title = mol.GetTitle();
  if ((flags & QZSLNFlag::BondStereoHydrogensAndName) && !title.empty()) {
    const char* quote = NeedsQuotes(title) ? "\"" : "";
    text += "<name=" + std::string(quote) + title + quote + ">";
  }
}

}  // namespace QZChem
