// QZScreenMoleculeReading: a molecule's atoms, and each atom's bonds, read once through the model's
// iterators and getters into flat arrays. The views that a molecule screen reads (the path graph,
// the ring-bond graph, the counter table and the shape molecule) are built from one reading, so
// that each is a pass over arrays instead of a walk of its own with an iterator per atom.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENMOLECULEREADING_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENMOLECULEREADING_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

class QZScreenMoleculeReading {
 public:
  // Every field is the getter's own answer.
  struct Atom {
    QZAtomBase* atom;
    uint32_t index;    // GetIdx
    uint32_t element;  // GetAtomicNum
    bool inRing;
    bool aromatic;
    // The atom's bonds, all of them in the order the atom lists them: [firstBond, endBond) of
    // AtomBonds().
    uint32_t firstBond;
    uint32_t endBond;
  };
  // A bond as one of its atoms sees it.
  struct AtomBond {
    QZBondBase* bond;
    QZAtomBase* neighbour;    // the bond's GetNbr of the atom; may be null
    uint32_t neighbourIndex;  // its GetIdx; UINT32_MAX without a neighbour
    uint32_t order;
    bool aromatic;
    bool inRing;
  };

  // The molecule must outlive the reading and stay unchanged while it is read.
  explicit QZScreenMoleculeReading(const QZMolBase& molecule);

  const QZMolBase& Molecule() const { return *molecule_; }
  // In the molecule's order, whatever their indices.
  const std::vector<Atom>& Atoms() const { return atoms_; }
  const std::vector<AtomBond>& AtomBonds() const { return atomBonds_; }
  // The molecule's GetMaxAtomIdx and NumAtoms.
  uint32_t MaxAtomIdx() const { return maxAtomIdx_; }
  uint32_t NumAtoms() const { return numAtoms_; }

 private:
  const QZMolBase* molecule_;
  uint32_t maxAtomIdx_;
  uint32_t numAtoms_;
  std::vector<Atom> atoms_;
  std::vector<AtomBond> atomBonds_;
};

}  // namespace QZChem

#endif
