// The SMARTS texts of the screen tables that are bare graphs of elements: atoms "*", "[#n]" or of
// the organic subset ("C", "c", "Cl", "A", ...), bonds "~", "-", "=", ":" or left out, branches and
// ring closures. Read into atoms and bonds, they let a molecule screen answer such a pattern by a
// walk of its own (qzscreenshapeanswers.h).
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSHAPETEXT_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSHAPETEXT_H

#include <cstdint>   // for uint8_t, uint32_t
#include <optional>  // for std::optional
#include <string>    // for std::string
#include <vector>    // for std::vector

namespace QZChem {

class QZAtomBase;
class QZBondBase;

// A bond of a shape, as the SMARTS parser reads it: "~" admits every bond, a bond left out one of
// order 1 or an aromatic one, "-" and "=" one of order 1 or 2 that is not aromatic, ":" an
// aromatic one.
enum class QZScreenShapeBond : uint8_t { Any, SingleOrAromatic, Single, Double, Aromatic };

// What a shape asks of a molecule's bond and atom, read once into its tables: a bit per
// QZScreenShapeBond kind the bond meets, and the atom's atomic number with a bit for its
// aromaticity (QZScreenShapeAtom::Aliphatic or Aromatic).
struct QZScreenBondFacts {
  uint8_t kinds;
};
struct QZScreenAtomFacts {
  uint32_t element;
  uint8_t aromaticity;
};
QZScreenBondFacts QZScreenFactsOf(const QZBondBase& bond);
QZScreenAtomFacts QZScreenFactsOf(const QZAtomBase& atom);

inline bool QZScreenShapeBondAdmits(QZScreenShapeBond kind, const QZScreenBondFacts& bond) {
  return ((bond.kinds >> static_cast<uint32_t>(kind)) & 1u) != 0;
}

// An atom of a shape: its atomic number, 0 for any atom, and the aromaticities it admits: only
// aromatic ("c", "a"), only aliphatic ("C", "A"), or either ("*", "[#6]", "Cl").
struct QZScreenShapeAtom {
  static constexpr uint8_t Aliphatic = 1;
  static constexpr uint8_t Aromatic = 2;
  static constexpr uint8_t Either = Aliphatic | Aromatic;
  uint32_t element = 0;
  uint8_t aromaticities = Either;
};

inline bool QZScreenShapeAtomAdmits(const QZScreenShapeAtom& shape,
                                    const QZScreenAtomFacts& atom) {
  return (shape.element == 0 || atom.element == shape.element) &&
         (shape.aromaticities & atom.aromaticity) != 0;
}

struct QZScreenShapeGraph {
  struct Bond {
    uint32_t first;
    uint32_t second;
    QZScreenShapeBond kind;
  };
  std::vector<QZScreenShapeAtom> atoms;  // in text order
  // In text order. A chain or branch bond joins an earlier atom (first) to the atom read just
  // then (second); a ring closure joins the atom that opened it to the one that closes it.
  std::vector<Bond> bonds;
};

// Nothing for a text with anything else (charges, other bracket atoms, "#" bonds, dots,
// "$(...)"), unbalanced branches, an unclosed ring or a ring closed on its own atom.
std::optional<QZScreenShapeGraph> QZScreenReadShapeGraph(const std::string& text);

}  // namespace QZChem

#endif
