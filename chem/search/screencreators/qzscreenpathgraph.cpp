// Both sides list each atom's bonds in the order the atom gives them, which the branch tests'
// first-fitting-neighbour choice depends on. The order masks are filled by asking each side's own
// bond test for every order, so a walk over the masks accepts exactly the bonds that test would.
#include "chem/search/screencreators/qzscreenpathgraph.h"

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                               // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                                // for QZChem::QZMolBase
#include "chem/model/qzqatom.h"                                  // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"                                  // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"                               // for QZChem::QZQMolBase
#include "chem/query/qzexpranalysis.h"                           // for QZExprDeterminesElement
#include "chem/search/screencreators/qzscreenelementcounters.h"  // for QZScreenExprExcludesHydrogen
#include "chem/search/screencreators/qzscreenmoleculereading.h"  // for QZScreenMoleculeReading
#include "chem/search/screencreators/qzscreenpathtests.h"        // for QZScreenQueryPathBondMatches
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// The orders 0 to 7 that pass(o) accepts, as bits.
template <class Passes>
uint8_t OrderMask(const Passes& passes) {
  uint8_t mask = 0;
  for (int o = 0; o < 8; ++o) {
    if (passes(o)) mask = static_cast<uint8_t>(mask | (1u << o));
  }
  return mask;
}

using Reading = QZScreenMoleculeReading;

struct MoleculeFacts {
  static uint32_t Element(const Reading::Atom& atom) { return atom.element; }
  static uint32_t HeavyDegree(const Reading::Atom& atom) { return atom.atom->GetHvyDegree(); }
  static uint8_t Kind(const Reading::Atom& atom) {
    return QZScreenAtomKindOf(atom.aromatic, atom.inRing);
  }
  static QZScreenBondFacts Kinds(const Reading::AtomBond& bond) {
    return QZScreenBondFactsOf(bond.order, bond.aromatic);
  }
  static uint8_t Orders(const Reading::AtomBond& bond, bool aromaticFallback) {
    const bool aromatic = aromaticFallback && bond.aromatic;
    const int order = static_cast<int>(bond.order);
    return OrderMask([&](int o) { return o == 0 || aromatic || order == o; });
  }
};

struct QueryFacts {
  static uint32_t Element(const Reading::Atom& atom) {
    const auto* queryAtom = dynamic_cast<const QZQAtomBase*>(atom.atom);
    int element = 0;
    if (!queryAtom || !QZExprDeterminesElement(queryAtom->GetExpr(), element).IsTrue() ||
        element <= 0) {
      return QZScreenPathGraph::NoElement;
    }
    return static_cast<uint32_t>(element);
  }
  // A neighbour left open might match an explicit hydrogen of the target, which the target's
  // heavy degree leaves out; an atom that is no query atom is no branch centre.
  static uint32_t HeavyDegree(const Reading::Atom& atom) {
    const auto* queryAtom = dynamic_cast<const QZQAtomBase*>(atom.atom);
    if (!queryAtom) return 0;
    uint32_t heavy = 0;
    for (QZIterHandle<QZQAtomBase> neighbour(queryAtom->GetQAtoms()); neighbour; ++neighbour) {
      if (QZScreenExprExcludesHydrogen(neighbour->GetExpr())) ++heavy;
    }
    return heavy;
  }
  static uint8_t Kind(const Reading::Atom&) { return 0; }
  static QZScreenBondFacts Kinds(const Reading::AtomBond&) { return {0}; }
  static uint8_t Orders(const Reading::AtomBond& bond, bool aromaticFallback) {
    const auto* queryBond = dynamic_cast<const QZQBondBase*>(bond.bond);
    return OrderMask(
        [&](int o) { return QZScreenQueryPathBondMatches(queryBond, o, aromaticFallback); });
  }
};

}  // namespace

template <class Facts>
void QZScreenPathGraph::Fill(const QZScreenMoleculeReading& structure) {
  atomCount_ = structure.NumAtoms();
  const uint32_t slots = structure.MaxAtomIdx() + 1;
  atoms_.assign(slots, Atom{nullptr, NoElement, 0, false, 0, 0, 0});
  neighbours_.reserve(structure.AtomBonds().size());
  const std::vector<Reading::AtomBond>& bonds = structure.AtomBonds();
  for (const Reading::Atom& atom : structure.Atoms()) {
    if (atom.index >= slots) continue;
    Atom& entry = atoms_[atom.index];
    entry = {atom.atom,
             Facts::Element(atom),
             Facts::HeavyDegree(atom),
             atom.inRing,
             Facts::Kind(atom),
             static_cast<uint32_t>(neighbours_.size()),
             0};
    for (uint32_t k = atom.firstBond; k < atom.endBond; ++k) {
      const Reading::AtomBond& bond = bonds[k];
      if (!bond.neighbour || bond.neighbourIndex >= slots) continue;
      neighbours_.push_back({bond.neighbourIndex, bond.bond, bond.inRing,
                             Facts::Orders(bond, false), Facts::Orders(bond, true),
                             Facts::Kinds(bond)});
    }
    entry.endNeighbour = static_cast<uint32_t>(neighbours_.size());
  }
}

QZScreenPathGraph QZScreenPathGraph::OfMolecule(const QZMolBase& molecule) {
  return OfMolecule(QZScreenMoleculeReading(molecule));
}

QZScreenPathGraph QZScreenPathGraph::OfMolecule(const QZScreenMoleculeReading& molecule) {
  QZScreenPathGraph graph(false);
  graph.Fill<MoleculeFacts>(molecule);
  return graph;
}

QZScreenPathGraph QZScreenPathGraph::OfQuery(const QZQMolBase& query) {
  QZScreenPathGraph graph(true);
  graph.Fill<QueryFacts>(QZScreenMoleculeReading(query));
  return graph;
}

}  // namespace QZChem
