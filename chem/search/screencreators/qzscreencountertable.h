// QZScreenCounterTable: the facts of each atom and bond that the element counters ask for (element,
// charge, hydrogens, degrees, heavy valence, ring flags, bonds by order; order, aromatic flag and
// end elements), read once per molecule screen into arrays, so that each of the screen's many
// counts is a pass over an array instead of a walk through the model's iterators and virtual
// getters.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCOUNTERTABLE_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCOUNTERTABLE_H

#include <cstdint>   // for int32_t, uint32_t
#include <optional>  // for std::optional
#include <vector>    // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;
class QZScreenMoleculeReading;

class QZScreenCounterTable {
 public:
  // Bonds of the orders below this are counted in the table; higher ones by the atom itself.
  static constexpr uint32_t CountedOrders = 8;

  struct Atom {
    const QZAtomBase* atom;
    uint32_t element;
    int32_t formalCharge;
    uint32_t totalHCount;
    uint32_t degree;          // GetDegree
    uint32_t explicitDegree;  // GetExplicitDegree
    uint32_t heavyValence;
    bool inRing;
    bool aromatic;
    bool halogen;
    uint32_t bondsOfOrder[CountedOrders];
  };

  struct Bond {
    uint32_t order;
    bool aromatic;
    bool inRing;
    bool hasEnds;  // both end atoms set; the elements below are 0 otherwise
    uint32_t beginElement;
    uint32_t endElement;
  };

  // The atoms and bonds in the molecule's order, as their getters answer.
  explicit QZScreenCounterTable(const QZMolBase& molecule);
  explicit QZScreenCounterTable(const QZScreenMoleculeReading& molecule);

  // The open memo's table of the molecule, else one read now into local.
  static const QZScreenCounterTable& Of(const QZMolBase& molecule,
                                     std::optional<QZScreenCounterTable>& local);

  const std::vector<Atom>& Atoms() const { return atoms_; }
  const std::vector<Bond>& Bonds() const { return bonds_; }
  // The atom's bonds of the order.
  static uint32_t BondsOfOrder(const Atom& atom, uint32_t order);

 private:
  std::vector<Atom> atoms_;
  std::vector<Bond> bonds_;
};

}  // namespace QZChem

#endif
