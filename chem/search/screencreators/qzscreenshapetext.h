// The SMARTS texts of the screen tables that are bare graphs of elements: atoms "*" or "[#n]",
// bonds "~" or left out, branches and ring closures. Read into atoms and bonds, they let a
// molecule screen answer such a pattern by a walk of its own (qzscreenshapeanswers.h).
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSHAPETEXT_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSHAPETEXT_H

#include <cstdint>   // for uint32_t
#include <optional>  // for std::optional
#include <string>    // for std::string
#include <vector>    // for std::vector

namespace QZChem {

// A bond of a shape: "~" admits every bond, a bond left out one of order 1 or an aromatic one.
enum class QZScreenShapeBond { Any, SingleOrAromatic };

inline bool QZScreenShapeBondAdmits(QZScreenShapeBond kind, bool singleOrAromatic) {
  return kind == QZScreenShapeBond::Any || singleOrAromatic;
}

// An atomic number of a shape, 0 for any atom.
inline bool QZScreenShapeElementAdmits(uint32_t element, uint32_t atomicNumber) {
  return element == 0 || atomicNumber == element;
}

struct QZScreenShapeGraph {
  struct Bond {
    uint32_t first;
    uint32_t second;
    QZScreenShapeBond kind;
  };
  std::vector<uint32_t> elements;  // by atom, in text order
  // In text order. A chain or branch bond joins an earlier atom (first) to the atom read just
  // then (second); a ring closure joins the atom that opened it to the one that closes it.
  std::vector<Bond> bonds;
};

// Nothing for a text with anything else (charges, aromatic atoms, bond orders, dots, "$(...)"),
// unbalanced branches, an unclosed ring or a ring closed on its own atom.
std::optional<QZScreenShapeGraph> QZScreenReadShapeGraph(const std::string& text);

}  // namespace QZChem

#endif
