// Tree patterns of the screen tables, such as "[#6]~[#6]~[#6](~[#6])~[#6]", and one-atom patterns
// whose atom must root one of several trees, such as "[$([#6]~[#6]~[#7]),$([#6]~[#7]~[#6])]"
// (qzscreenshapetext.h): matched by a walk over the molecule's atoms as arrays instead of by a
// search, and stars of open bonds counted from each centre's neighbours instead of walked.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENTREESHAPES_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENTREESHAPES_H

#include <cstddef>   // for size_t
#include <cstdint>   // for uint32_t
#include <optional>  // for std::optional
#include <string>    // for std::string
#include <utility>   // for std::pair
#include <vector>    // for std::vector

#include "chem/search/screencreators/qzscreenneighbourkinds.h"  // for QZChem::QZScreenKindCounts
#include "chem/search/screencreators/qzscreenpathgraph.h"       // for QZChem::QZScreenPathGraph
#include "chem/search/screencreators/qzscreenshapetext.h"       // for QZChem::QZScreenShapeGraph

namespace QZChem {

struct QZScreenWalkScratch;

// A tree as one walk order per atom it may be rooted at: rootings[a] starts at the text's atom a,
// and each later step hangs off an earlier one.
struct QZScreenTree {
  struct Step {
    QZScreenShapeAtom atom;
    uint32_t parent;  // the earlier step; unused for step 0
    QZScreenShapeBond bond;
    // The tree's bonds at the atom: an atom of the molecule with fewer neighbours cannot take it.
    uint32_t degree;
    // An earlier leaf that asks the same and hangs off the same step by the same bond (or, in a
    // tree of two such atoms, the root): swapping the two gives a match over the same atoms, so
    // a walk takes only the matches that place this one on the later atom. NoTwin for none.
    uint32_t twin = NoTwin;
    // The kinds of neighbours the atom must have for the tree's bonds at it, its parent's and
    // its children's (qzscreenneighbourkinds.h).
    QZScreenKindCounts neighbourNeeds = 0;
  };
  static constexpr uint32_t NoTwin = UINT32_MAX;
  std::vector<std::vector<Step>> rootings;
  // Each atomic number the tree names, with how many of its atoms name it: a molecule with fewer
  // atoms of it has no match.
  std::vector<std::pair<uint32_t, uint32_t>> elementNeeds;
  // By element need, the rooting at an atom of the element with most bonds; and for a tree that
  // names no element, the rooting at an atom with a list of elements, or else with most bonds.
  // A walk starts there (QZScreenTreeShapeMatches), so that one that fails fails soon.
  std::vector<uint32_t> rootingOf;
  uint32_t openRooting = 0;
  // The ring sizes its atoms ask for, bit s for size s (QZScreenShapeMolecule::LearnRingSizes).
  uint32_t ringSizes = 0;
  // A centre bonded by "~" to leaves that are all "*" or each of one element
  // ("[#6]~[#6](~[#8])~[#8]", "*(~*)(~*)~*"), no atom asking anything else: counted at each
  // centre, not walked. A tree of one bond is a star of one leaf. No leaves: no such star.
  struct Star {
    uint32_t centre = 0;  // its atomic number, 0 for "*"
    uint32_t leaves = 0;
    std::vector<std::pair<uint32_t, uint32_t>> leafElements;  // with their leaves; none for "*"
  };
  Star star;
};

// Trees of more atoms are left to the search.
inline constexpr uint32_t QZScreenMaxTreeAtoms = 16;

struct QZScreenTreeShape {
  std::vector<QZScreenTree> trees;  // one unless rootsOnly
  // A match is one atom that is atom 0 of a match of some tree.
  bool rootsOnly = false;
};

// Nothing for a text of another form.
std::optional<QZScreenTreeShape> QZScreenReadTreeShape(const std::string& smarts);

// The molecule as the shape walks read it, all by atom index: its flat graph, the ring sizes of its
// atoms as far as asked, the kinds of each atom's neighbours, and its atoms by element.
struct QZScreenShapeMolecule {
  // The graph must outlive the molecule's view.
  explicit QZScreenShapeMolecule(const QZScreenPathGraph& graph);

  QZScreenAtomFacts Facts(uint32_t index) const {
    const QZScreenPathGraph::Atom& atom = graph->Atoms()[index];
    return {atom.element, atom.kind, ringSizes[index]};
  }
  // Adds the ring sizes to the facts of every atom, each found as a pattern's ring-size test finds
  // it (QZAtomIsInRingSize), so that a walk of a tree that asks them reads what the search would.
  void LearnRingSizes(uint32_t sizes);

  const QZScreenPathGraph* graph;
  // Whether no atom is bonded to itself or twice to another, and whether, besides, no three atoms
  // close a ring: without such a ring a set of a centre and two leaves or more fixes its centre.
  bool simple = true;
  bool triangleFree = true;
  std::vector<uint32_t> ringSizes;  // bit s for a ring of size s, of the sizes in knownRingSizes
  uint32_t knownRingSizes = 0;
  std::vector<QZScreenKindCounts> neighbourKinds;  // QZScreenCountNeighbourKinds
  // The indices of the atoms of each atomic number z: [elementStarts[z], elementStarts[z + 1])
  // in byElement, for the numbers up to the largest present.
  std::vector<uint32_t> elementStarts;
  std::vector<uint32_t> byElement;
};

// Whether the shape matches, and its unique matches: nothing when the walk found more than limit
// matches before telling them apart. The scratch's used flags cover every atom index.
bool QZScreenTreeShapeMatches(const QZScreenTreeShape& shape, const QZScreenShapeMolecule& molecule,
                              QZScreenWalkScratch& scratch);
std::optional<uint32_t> QZScreenCountTreeShape(const QZScreenTreeShape& shape,
                                               const QZScreenShapeMolecule& molecule,
                                               QZScreenWalkScratch& scratch, size_t limit);

}  // namespace QZChem

#endif
