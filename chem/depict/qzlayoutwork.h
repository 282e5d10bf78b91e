// The work records of one connected component's 2D layout: a record per atom and per bond, the
// angle slots of every atom, the neighbour table the slots follow, and the root and reference
// direction from which coordinates are built. Lengths are in bond-length units (1.0 per bond).
#ifndef QZ_CHEM_DEPICT_QZLAYOUTWORK_H
#define QZ_CHEM_DEPICT_QZLAYOUTWORK_H

#include <cstdint>   // for uint8_t, uint32_t, int32_t
#include <optional>  // for std::optional
#include <vector>    // for std::vector

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// A slot angle that no rule has set yet.
constexpr float QZUnsetAngle = -1.0f;
constexpr double QZTwoPi = 6.283185307179586;
constexpr double QZPi = 3.141592653589793;

// What the clash removal may do with a four-connected atom.
namespace QZLayoutKind {
constexpr uint8_t Ordinary = 0;
// A fusion or steroid atom whose one free substituent may be re-aimed.
constexpr uint8_t Reaimable = 1;
// Drawn as a cross; its first three slots may be permuted.
constexpr uint8_t Cross = 2;
// Two slots were preset (ring or chain); the two others may be swapped.
constexpr uint8_t TwoPreset = 3;
}  // namespace QZLayoutKind

struct QZLayoutAtom {
  double* angles;        // the atom's first slot; null for an atom without bonds
  float x;               // built coordinates
  float y;
  float preferredAngle;  // slot angle the free substituents should take; QZUnsetAngle = none
  int32_t group;         // layout group (one per ring system or chain atom); 0 = not numbered
  uint32_t degree;       // explicit degree = number of slots
  uint8_t kind;          // a QZLayoutKind
  uint8_t flag;          // ring system handled; during a build: placed
};

struct QZLayoutBond {
  float lengthFactor;   // drawn length in bond-length units
  uint8_t flippable;    // the clash removal may mirror the part beyond it
  uint8_t stretchable;  // the clash removal may lengthen it
  uint8_t visited;      // ring search mark
  uint8_t flipped;      // the part beyond the bond is built mirrored
};

// Slot k of an atom belongs to its k-th neighbour in the order the atom lists its bonds; a slot
// holds the neighbour's direction in radians, in [0, 2*pi), turned clockwise from the direction of
// the neighbour whose slot holds 0 when coordinates are built.
class QZLayoutWork {
 public:
  // Records for every live atom and bond of mol, slots unset, the first atom as root.
  explicit QZLayoutWork(QZMolBase& mol);
  QZLayoutWork(const QZLayoutWork&) = delete;
  QZLayoutWork& operator=(const QZLayoutWork&) = delete;

  QZMolBase& Mol() const { return mol_; }
  uint32_t MaxAtomIdx() const { return static_cast<uint32_t>(atoms.size()); }
  // Live atoms in the molecule's atom order.
  const std::vector<uint32_t>& AtomOrder() const { return order_; }
  QZAtomBase* Atom(uint32_t idx) const { return atomByIdx_[idx]; }
  QZBondBase* Bond(uint32_t idx) const { return bondByIdx_[idx]; }
  uint32_t Degree(uint32_t atom) const { return atoms[atom].degree; }
  // The k-th neighbour of an atom and the bond to it, as atom and bond indices.
  uint32_t Nbr(uint32_t atom, uint32_t k) const { return nbrAtom_[first_[atom] + k]; }
  uint32_t NbrBond(uint32_t atom, uint32_t k) const { return nbrBond_[first_[atom] + k]; }
  double& Slot(uint32_t atom, uint32_t k) { return atoms[atom].angles[k]; }
  double Slot(uint32_t atom, uint32_t k) const { return atoms[atom].angles[k]; }
  // The position of nbr in the atom's neighbour order; -1 when it is not a neighbour.
  int32_t NeighbourSlot(uint32_t atom, uint32_t nbr) const;
  bool IsHydrogen(uint32_t atom) const { return atomicNum_[atom] == 1; }
  bool Bonded(uint32_t a, uint32_t b) const { return NeighbourSlot(a, b) >= 0; }

  std::vector<QZLayoutAtom> atoms;  // by atom index
  std::vector<QZLayoutBond> bonds;  // by bond index
  uint32_t root = 0;
  double refX = 1.0;  // reference direction of the root, a unit vector
  double refY = 0.0;

 private:
  QZMolBase& mol_;
  std::vector<uint32_t> order_;
  std::vector<QZAtomBase*> atomByIdx_;
  std::vector<QZBondBase*> bondByIdx_;
  std::vector<uint32_t> atomicNum_;
  std::vector<uint32_t> first_;    // by atom index: the atom's first entry below
  std::vector<uint32_t> nbrAtom_;  // one entry per slot
  std::vector<uint32_t> nbrBond_;
  std::vector<double> slots_;
};

// What the clash removal chooses for a drawing (every bond's flipped mark and length, every slot
// angle), kept so that the work records can go back to it.
class QZLayoutChoices {
 public:
  void Keep(const QZLayoutWork& work);
  // Puts back what Keep took from the same work records.
  void Restore(QZLayoutWork& work) const;

 private:
  std::vector<uint8_t> flipped_;  // by bond index
  std::vector<float> lengths_;    // by bond index
  std::vector<double> slots_;     // atom after atom in atom order, each atom's slots in order
};

// An angle brought into [0, 2*pi) by one turn up or down.
double QZWrapAngle(double angle);

// A depth-first walk over the neighbour table with an explicit stack, so that long chains and
// polymers need no deep call stack. Frame has the members atom and nextSlot (0 in a new frame);
// step(top, k) looks at slot k of the top frame's atom and returns the frame to descend into, if
// any. Neighbours are taken in slot order, and a frame's own neighbours are all taken before the
// walk goes back to the frame below it, as a recursion would.
template <class Frame, class Step>
void QZWalkLayoutDepthFirst(const QZLayoutWork& work, const Frame& start, Step step) {
  std::vector<Frame> stack{start};
  while (!stack.empty()) {
    if (stack.back().nextSlot == work.Degree(stack.back().atom)) {
      stack.pop_back();
      continue;
    }
    const uint32_t k = stack.back().nextSlot++;
    std::optional<Frame> next = step(static_cast<const Frame&>(stack.back()), k);
    if (next) stack.push_back(*next);
  }
}

}  // namespace QZChem

#endif
