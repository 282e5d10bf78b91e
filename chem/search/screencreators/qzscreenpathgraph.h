// QZScreenPathGraph: a molecule's or a query's atoms and bonds read once into flat arrays by atom
// index, in the terms the path, ring path and branch tests of qzscreenpathtests.h ask about and,
// on the molecule side, those the shape walks ask (qzscreenshapetext.h), so that their
// depth-first walks (and the near-atom walks of qzscreenfragmentcounters.h and the shape walks)
// step through indices instead of the model's iterators and virtual getters.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATHGRAPH_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATHGRAPH_H

#include <cstdint>  // for uint8_t, uint32_t
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreenshapetext.h"  // for QZChem::QZScreenBondFacts

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;
class QZQMolBase;
class QZScreenMoleculeReading;

class QZScreenPathGraph {
 public:
  // The element of an atom that has none a test may name (a query atom of open element).
  static constexpr uint32_t NoElement = UINT32_MAX;

  struct Atom {
    QZAtomBase* atom;        // null at an index no atom has
    uint32_t element;        // atomic number; of a query atom, the element its expression fixes
    uint32_t heavyDegree;  // neighbours that cannot be hydrogen
    bool inRing;
    // Molecule side: its QZScreenShapeAtom kind bit; 0 on the query side, which admits no shape
    // atom.
    uint8_t kind;
    uint32_t firstNeighbour;  // the atom's neighbours: [firstNeighbour, endNeighbour)
    uint32_t endNeighbour;
  };
  struct Neighbour {
    uint32_t atom;  // its atom index
    QZBondBase* bond;
    bool ringBond;
    // Bit o is set when the bond stands for order o (bit 0: any order); the second mask also
    // holds the orders an aromatic bond may stand for (QZScreenPathBondPatternAllowed).
    uint8_t orders;
    uint8_t ordersWithAromatic;
    // Molecule side: the shape bond kinds it meets; none on the query side.
    QZScreenBondFacts kinds;
  };

  // Molecule side: atomic numbers, heavy degrees and bond orders as they are.
  static QZScreenPathGraph OfMolecule(const QZMolBase& molecule);
  static QZScreenPathGraph OfMolecule(const QZScreenMoleculeReading& molecule);
  // Query side: what the expressions fix, so that every molecule the query matches has what the
  // graph has.
  static QZScreenPathGraph OfQuery(const QZQMolBase& query);

  // Atoms by atom index; an index no atom has holds an atom of no element and no neighbours.
  const std::vector<Atom>& Atoms() const { return atoms_; }
  const std::vector<Neighbour>& Neighbours() const { return neighbours_; }
  uint32_t AtomCount() const { return atomCount_; }

  // The molecule side lets a ring's first bond be aromatic in place of its order always; the query
  // side only where the path allows aromatic bonds at all.
  bool FirstRingBondAromaticAlways() const { return !isQuery_; }
  // The query side asks a branch centre to be a ring atom itself when its neighbours must be.
  bool RingBranchCentreInRing() const { return isQuery_; }

 private:
  explicit QZScreenPathGraph(bool isQuery) : isQuery_(isQuery) {}
  // Takes the structure's atoms and bonds through the side's facts (the .cpp's MoleculeFacts and
  // QueryFacts).
  template <class Facts>
  void Fill(const QZScreenMoleculeReading& structure);

  bool isQuery_;
  uint32_t atomCount_ = 0;
  std::vector<Atom> atoms_;
  std::vector<Neighbour> neighbours_;
};

}  // namespace QZChem

#endif
