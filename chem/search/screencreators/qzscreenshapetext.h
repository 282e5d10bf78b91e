// The SMARTS texts of the screen tables that are bare graphs of atoms and bonds: atoms "*", of the
// organic subset ("C", "c", "Cl", "A", ...) or in brackets "[*]", "[#n]", "[#n,#m,...]", "[R]",
// "[!r0]" or "[rn,rm,...]", bonds "~", "-", "=", ":" or left out, branches and ring closures. Read
// into atoms and bonds, they let a molecule screen answer such a pattern by a walk of its own
// (qzscreenshapeanswers.h).
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSHAPETEXT_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSHAPETEXT_H

#include <cstdint>   // for uint8_t, uint32_t
#include <optional>  // for std::optional
#include <string>    // for std::string
#include <vector>    // for std::vector

namespace QZChem {

// A bond of a shape, as the SMARTS parser reads it: "~" admits every bond, a bond left out one of
// order 1 or an aromatic one, "-" and "=" one of order 1 or 2 that is not aromatic, ":" an
// aromatic one.
enum class QZScreenShapeBond : uint8_t { Any, SingleOrAromatic, Single, Double, Aromatic };

// What a shape asks of a molecule's bond and atom, read once into its tables: a bit per
// QZScreenShapeBond kind the bond meets, and the atom's atomic number, its kind (one of the
// QZScreenShapeAtom kind bits) and the sizes of the rings through it, bit s for size s, of the
// sizes its table was asked for (none unless a table says otherwise).
struct QZScreenBondFacts {
  uint8_t kinds;
};
struct QZScreenAtomFacts {
  uint32_t element;
  uint8_t kind;
  uint32_t ringSizes;
};
QZScreenBondFacts QZScreenBondFactsOf(uint32_t order, bool aromatic);
// The QZScreenShapeAtom kind bit of an atom.
uint8_t QZScreenAtomKindOf(bool aromatic, bool inRing);

inline bool QZScreenShapeBondAdmits(QZScreenShapeBond kind, const QZScreenBondFacts& bond) {
  return ((bond.kinds >> static_cast<uint32_t>(kind)) & 1u) != 0;
}

// An atom of a shape: its atomic number, 0 for an open one, which the list of elements may still
// narrow ("[#9,#17]"); the kinds of atom it admits: aromatic ("c", "a"), aliphatic ("C", "A"),
// either ("*", "[#6]", "Cl"), on a ring ("[R]", "[!r0]"); and the ring sizes of which it must lie
// on one ("[r3,r4]"), none when it asks no size.
struct QZScreenShapeAtom {
  static constexpr uint8_t AliphaticChain = 1;
  static constexpr uint8_t AromaticChain = 2;
  static constexpr uint8_t AliphaticRing = 4;
  static constexpr uint8_t AromaticRing = 8;
  static constexpr uint8_t Aliphatic = AliphaticChain | AliphaticRing;
  static constexpr uint8_t Aromatic = AromaticChain | AromaticRing;
  static constexpr uint8_t Either = Aliphatic | Aromatic;
  static constexpr uint8_t InRing = AliphaticRing | AromaticRing;
  // Lists name atomic numbers below this; ring sizes stay below 32.
  static constexpr uint32_t ListedElementLimit = 64;
  uint32_t element = 0;
  uint8_t kinds = Either;
  uint64_t elements = 0;  // bit z for atomic number z, for an open element; 0 admits any
  uint32_t ringSizes = 0;
};

inline bool QZScreenShapeAtomAdmits(const QZScreenShapeAtom& shape,
                                    const QZScreenAtomFacts& atom) {
  if ((shape.kinds & atom.kind) == 0) return false;
  if (shape.element != 0) {
    if (atom.element != shape.element) return false;
  } else if (shape.elements != 0 &&
             (atom.element >= QZScreenShapeAtom::ListedElementLimit ||
              ((shape.elements >> atom.element) & 1u) == 0)) {
    return false;
  }
  return shape.ringSizes == 0 || (shape.ringSizes & atom.ringSizes) != 0;
}

// Whether the atom admits every atom of a molecule ("*").
inline bool QZScreenShapeAtomAdmitsAny(const QZScreenShapeAtom& atom) {
  return atom.element == 0 && atom.elements == 0 && atom.ringSizes == 0 &&
         atom.kinds == QZScreenShapeAtom::Either;
}

// Whether the two ask the same of an atom, so that a walk may swap them.
inline bool QZScreenSameShapeAtom(const QZScreenShapeAtom& a, const QZScreenShapeAtom& b) {
  return a.element == b.element && a.kinds == b.kinds && a.elements == b.elements &&
         a.ringSizes == b.ringSizes;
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
