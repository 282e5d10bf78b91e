// QZScreenAtomTable: the facts of each atom that the element counters ask for (element, charge,
// hydrogens, degrees, heavy valence, ring flag, bonds by order), read once per molecule screen into
// one array, so that each of the screen's many counts is a pass over the array instead of a walk
// through the model's iterators and virtual getters.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENATOMTABLE_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENATOMTABLE_H

#include <cstdint>   // for int32_t, uint32_t
#include <optional>  // for std::optional
#include <vector>    // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;

class QZScreenAtomTable {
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
    uint32_t bondsOfOrder[CountedOrders];
  };

  // The atoms in the molecule's atom order, as their getters answer.
  explicit QZScreenAtomTable(const QZMolBase& molecule);

  // The open memo's table of the molecule, else one read now into local.
  static const QZScreenAtomTable& Of(const QZMolBase& molecule,
                                     std::optional<QZScreenAtomTable>& local);

  const std::vector<Atom>& Atoms() const { return atoms_; }
  // The atom's bonds of the order.
  static uint32_t BondsOfOrder(const Atom& atom, uint32_t order);

 private:
  std::vector<Atom> atoms_;
};

}  // namespace QZChem

#endif
