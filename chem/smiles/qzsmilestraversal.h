// QZSmilesTraversal: the working record of one canonical ranking or one SMILES generation, with
// its per-atom and per-bond work records and the entry points of canonical ranking.
#ifndef QZ_CHEM_SMILES_QZSMILESTRAVERSAL_H
#define QZ_CHEM_SMILES_QZSMILESTRAVERSAL_H

#include <array>    // for std::array
#include <cstdint>  // for int32_t, uint32_t, uint8_t
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;

enum class QZSmilesAtomState : uint8_t {
  Pending = 0,
  Ordered = 1,             // taken into the traversal, not yet written
  SuppressedHydrogen = 2,  // an explicit hydrogen written in its neighbour's hydrogen count
  Written = 3,
  RGroupAttachment = 4,  // an R-group atom written on its neighbour
};

// All bytes zero at the start.
struct QZSmilesAtomRecord {
  // Mark of a stereocentre whose neighbours could not all be told apart by their classes.
  static constexpr int32_t AmbiguousStereo = 8;

  // The ring signature: up to two entries live in place, longer ones in an owned heap array that
  // ranking frees when it ends. Length 0: not computed yet.
  union {
    int32_t* heap;
    int32_t inPlace[2];
  } ringSignature;
  uint32_t ringSignatureLength;
  // At the first member of a class (in order-array position) the number of members, 0 at the
  // others; 1 for a singleton.
  uint32_t classSize;
  // AmbiguousStereo while ranking; afterwards the writer's chirality code.
  int32_t mark;
  // Order-array position of the first member of the atom's class; after ranking, the rank.
  int32_t classIndex;
  int32_t visitNumber;  // depth-first visit number, from 1; 0 when not visited
  // Implicit hydrogens plus the explicit hydrogens folded into this atom. 32 bits wide so that a
  // hostile count cannot wrap and change the ranking.
  uint32_t hydrogenCount;
  QZSmilesAtomState state;
  bool reexamine;  // at the first member of a class: the class must be sorted again
  // Bonds that take part in the SMILES graph (from-atom Untraversed or RGroupAttachmentBond).
  // 32 bits wide so that atoms with more than 127 bonds still rank by their true degree.
  int32_t traversalDegree;
};

// Every field -1 at the start.
struct QZSmilesBondRecord {
  // Marks kept in fromAtom instead of an atom index.
  static constexpr int32_t Untraversed = -1;
  static constexpr int32_t SuppressedHydrogenBond = -2;
  static constexpr int32_t RGroupAttachmentBond = -3;

  int32_t bondNumber;  // order in which the traversal crossed the bond, from 1; -1 never crossed
  int32_t fromAtom;    // index of the atom the traversal crossed it from, or one of the marks
  int32_t direction;   // -1 none; 1 '\', 2 '/' as seen from the bond's begin atom
};

// Created on the caller's stack for one call; borrows the molecule and owns only its work arrays.
// Fields are public: the ranking and the writer share them.
class QZSmilesTraversal {
 public:
  static constexpr uint32_t RingClosureSlots = 100;  // slot 0 unused; digits 1 to 99

  explicit QZSmilesTraversal(const QZMolBase& mol);
  ~QZSmilesTraversal();
  QZSmilesTraversal(const QZSmilesTraversal&) = delete;
  QZSmilesTraversal& operator=(const QZSmilesTraversal&) = delete;

  const QZMolBase& mol;
  std::vector<QZSmilesAtomRecord> atoms;  // indexed by atom index, mol.GetMaxAtomIdx() entries
  std::vector<QZSmilesBondRecord> bonds;  // indexed by bond index, mol.GetMaxBondIdx() entries
  uint32_t atomCapacity;
  uint32_t bondCapacity;
  // The atoms to rank or write (room reserved for mol.NumAtoms()); once ranking is done the
  // position of an atom is its rank. Its length is order.size().
  std::vector<QZAtomBase*> order;
  // One byte per atom index, sized only during the tetrahedral refinement step.
  std::vector<uint8_t> scratch;
  uint32_t flavor;  // QZOFlavor::SMILES bits
  int32_t visitCounter;
  int32_t bondCounter;
  // The writer's fields: an entry is -1 when free, else the index of the bond whose closure digit
  // is open; the digits handed out in the current component; the output text.
  std::array<int32_t, RingClosureSlots> ringClosureSlots;
  int32_t ringDigitCount;
  std::string text;
  // Set by the writer before ranking; false for every other caller.
  bool hasAtomStereo;  // some atom has tetrahedral stereo specified
  bool hasBondStereo;  // some bond has cis/trans stereo specified

  // Canonical ranks without the writer's stereo steps. The caller fills order with the atoms to
  // rank and sets the hydrogen counts (InitAtomCounts or ReleaseNeighbour); atom records start
  // zeroed and bond records at -1. Afterwards class indices and class sizes are set; ties may
  // remain.
  void RankAtoms();
  // RankAtoms with isotopes in the atom invariant: symmetry classes for stereocentre perception.
  void RankAtomsForSymmetry();
  // The classes that the records of the order array hold, as RankAtomsForSymmetry leaves them,
  // refined by the cis/trans stereo that the double bonds carry and by the tetrahedral stereo of
  // the atoms whose scratch byte is nonzero (of every atom with stereo when scratch is empty): an E
  // and a Z propenyl group, or an R and an S branch, fall into different classes.
  void RefineSymmetryByStereo();
  // Symmetry classes under a coarser invariant (element, heavy degree, traversal degree, ring and
  // aromatic membership; bonds only as aromatic or not). Same set-up as RankAtoms.
  void RefineRanks();

  // Every atom's hydrogen count becomes its implicit hydrogen count.
  void InitAtomCounts();

  // The writer's steps, implemented beside the writer.
  void ReleaseNeighbour(bool keepIsotopicHydrogens, bool atomStereoException,
                        bool bondStereoException);
  void MarkRGroupAttachments();
  void InputOrder();
  // Depth-first numbering from start (state Pending): visit numbers, bond numbers and from-atoms.
  void NumberTraversal(QZAtomBase& start, uint32_t startIdx);
  void AssignChirality();

  // Frees the heap-held ring signatures and marks every signature as not computed.
  void FreeRingSignatures();
};

// Section order of reaction roles (0 none, 1 reactant, 2 agent, 3 product, 4 catalyst): none,
// reactants, agents, catalysts, products; roles above 4 rank as products.
int32_t QZSmilesRxnRoleRank(uint32_t role);

// The writer's canonical order. Expects the records prepared by the writer (hydrogen
// suppression, R-group marks, the stereo-present flags). Afterwards order holds every Pending or
// RGroupAttachment atom in rank order, every class has one member, and NumberTraversal has run from
// each Pending atom in that order.
void QZSmilesCanonicalOrder(QZSmilesTraversal& traversal, uint32_t flavor);

// Reorders the atoms of a molecule of two or more atoms into canonical rank order (flavour 0,
// implicit hydrogens, ties broken by individualisation). False when the molecule refuses the order.
bool QZReorderAtomsSmilesOrder(QZMolBase& mol);

}  // namespace QZChem

#endif
