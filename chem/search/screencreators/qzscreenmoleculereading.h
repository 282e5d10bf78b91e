// QZScreenMoleculeReading: a molecule's atoms, each atom's bonds and the bonds themselves, read
// once through the model's iterators and getters into flat arrays. The element counters count over
// it, and the graph by atom index that a molecule screen's walks read (qzscreenpathgraph.h) is
// built from it, so that each is a pass over arrays instead of a walk of its own with an iterator
// and virtual getters per atom.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENMOLECULEREADING_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENMOLECULEREADING_H

#include <cstdint>   // for int32_t, uint32_t
#include <optional>  // for std::optional
#include <vector>    // for std::vector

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
    bool halogen;
    int32_t formalCharge;
    uint32_t totalHCount;
    uint32_t degree;          // GetDegree
    uint32_t explicitDegree;  // GetExplicitDegree
    uint32_t heavyValence;    // GetHvyValence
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
  struct Bond {
    uint32_t order;
    bool aromatic;
    bool inRing;
    bool hasEnds;  // both end atoms set; the elements below are 0 otherwise
    uint32_t beginElement;
    uint32_t endElement;
  };

  // The molecule must outlive the reading and stay unchanged while it is read.
  explicit QZScreenMoleculeReading(const QZMolBase& molecule);
  // The open memo's reading of the molecule, else one read now into local.
  static const QZScreenMoleculeReading& Of(const QZMolBase& molecule,
                                           std::optional<QZScreenMoleculeReading>& local);

  const QZMolBase& Molecule() const { return *molecule_; }
  // In the molecule's order, whatever their indices.
  const std::vector<Atom>& Atoms() const { return atoms_; }
  const std::vector<AtomBond>& AtomBonds() const { return atomBonds_; }
  // In the molecule's order.
  const std::vector<Bond>& Bonds() const { return bonds_; }
  // The atom's bonds of the order.
  uint32_t BondsOfOrder(const Atom& atom, uint32_t order) const;
  // The molecule's GetMaxAtomIdx and NumAtoms.
  uint32_t MaxAtomIdx() const { return maxAtomIdx_; }
  uint32_t NumAtoms() const { return numAtoms_; }

 private:
  const QZMolBase* molecule_;
  uint32_t maxAtomIdx_;
  uint32_t numAtoms_;
  std::vector<Atom> atoms_;
  std::vector<AtomBond> atomBonds_;
  std::vector<Bond> bonds_;
};

}  // namespace QZChem

#endif
