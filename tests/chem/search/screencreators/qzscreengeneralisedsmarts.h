// Generalised SMARTS queries from fragments of corpus molecules, for the screen soundness tests and
// the screen-out bench: atoms become any atoms (*), element lists ([C,N]), recursive ORs
// ([$(...),$(...)]), recursive ANDs, NOTs of elements and of recursive patterns ([!N], [!$(...)]);
// bonds become any bonds (~), bond lists and NOTs. Every choice still holds for the atom or bond it
// was written for, so a query matches the molecule its fragment came from. A share of the queries
// is one atom made of whole recursive fragments, the form in which the screens' query counters
// take the smallest count over the OR alternatives and the largest over the AND conjuncts.
#ifndef QZ_TESTS_CHEM_SEARCH_SCREENCREATORS_QZSCREENGENERALISEDSMARTS_H
#define QZ_TESTS_CHEM_SEARCH_SCREENCREATORS_QZSCREENGENERALISEDSMARTS_H

#include <cstdint>  // for uint32_t
#include <random>   // for std::mt19937
#include <set>      // for std::set
#include <string>   // for std::string, std::to_string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                               // for QZChem::QZBondBase
#include "chem/model/qzelements.h"                               // for QZChem::QZGetElementSymbol
#include "chem/model/qzmolbase.h"                                // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle
#include "tests/chem/search/screencreators/qzscreenfragments.h"  // for QZScreenFragments::Fragment

namespace QZScreenGeneralisedSmarts {

namespace Detail {

// Elements that stand in element lists and NOTs beside the atom's own.
constexpr uint32_t OtherElements[] = {6, 7, 8, 16, 9, 17, 35, 15};

// An element test inside brackets: the symbol where SMARTS has one for this aromaticity, else the
// number.
inline std::string Primitive(uint32_t element, bool aromatic) {
  const char* symbol = QZChem::QZGetElementSymbol(element);
  const std::string name = symbol && *symbol && element != 0 ? symbol : "";
  if (!aromatic) return name.empty() ? "#" + std::to_string(element) : name;
  // Other aromatic elements are written by number alone, which holds for them as well and stays
  // one primitive inside lists and NOTs.
  const std::set<uint32_t> lowercase{5, 6, 7, 8, 15, 16, 33, 34};
  if (!lowercase.count(element)) return "#" + std::to_string(element);
  std::string lower = name;
  lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  return lower;
}

inline std::string OwnPrimitive(const QZChem::QZAtomBase& atom) {
  return Primitive(atom.GetAtomicNum(), atom.IsAromatic());
}

// An element other than the atom's.
inline uint32_t OtherElement(const QZChem::QZAtomBase& atom, std::mt19937& random) {
  uint32_t other = OtherElements[random() % 8];
  if (other == atom.GetAtomicNum()) other = other == 6 ? 7 : 6;
  return other;
}

// Another element's test, now and then aromatic where SMARTS has a symbol for that.
inline std::string OtherPrimitive(const QZChem::QZAtomBase& atom, std::mt19937& random) {
  const uint32_t other = OtherElement(atom, random);
  const bool aromatic = (other == 6 || other == 7 || other == 8 || other == 16) && random() % 3 == 0;
  return Primitive(other, aromatic);
}

// An element that no neighbour of the atom has, or 0 when each of the candidates is one.
inline uint32_t AbsentNeighbourElement(const QZChem::QZAtomBase& atom, std::mt19937& random) {
  std::set<uint32_t> present;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    present.insert(nbr->GetAtomicNum());
  }
  const uint32_t first = random() % 8;
  for (uint32_t i = 0; i < 8; ++i) {
    const uint32_t element = OtherElements[(first + i) % 8];
    if (!present.count(element)) return element;
  }
  return 0;
}

// A recursive pattern of the atom and one of its neighbours (any bond), or of the atom alone.
inline std::string AtomWithNeighbour(const QZChem::QZAtomBase& atom, std::mt19937& random) {
  std::vector<const QZChem::QZAtomBase*> nbrs;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) nbrs.push_back(*nbr);
  const std::string own = "[" + OwnPrimitive(atom) + "]";
  if (nbrs.empty()) return "$(" + own + ")";
  return "$(" + own + "~[" + OwnPrimitive(*nbrs[random() % nbrs.size()]) + "])";
}

inline std::string InRandomOrder(const std::string& a, const std::string& b, char op,
                                 std::mt19937& random) {
  return random() % 2 ? a + op + b : b + op + a;
}

}  // namespace Detail

inline std::string AtomText(const QZChem::QZAtomBase& atom, std::mt19937& random) {
  using namespace Detail;
  const std::string own = OwnPrimitive(atom);
  // Every random draw is its own statement, so that a seed gives the same queries everywhere.
  const uint32_t form = random() % 16;
  const std::string other = OtherPrimitive(atom, random);
  const std::string third = OtherPrimitive(atom, random);
  switch (form) {
    case 0:
      return "*";
    case 2:
      return "[" + InRandomOrder(own, other, ',', random) + "]";
    case 3:
      return "[" + other + "," + own + "," + third + "]";
    case 4: {
      const uint32_t element = OtherElement(atom, random);
      return "[!" + Primitive(element, random() % 2 == 0) + "]";
    }
    case 5: {
      const uint32_t first = OtherElement(atom, random);
      const uint32_t second = OtherElement(atom, random);
      return "[!" + Primitive(first, false) + ";!" + Primitive(second, false) + "]";
    }
    case 6: {
      const uint32_t absent = AbsentNeighbourElement(atom, random);
      if (absent == 0) return "[" + own + "]";
      const std::string notNear = "!$(*~[" + Primitive(absent, false) + "])";
      return random() % 2 ? "[" + notNear + "]" : "[" + own + ";" + notNear + "]";
    }
    case 7: {
      const std::string wrong = random() % 2 ? "$([" + other + "])" : "$([" + other + "]~*)";
      const std::string right = AtomWithNeighbour(atom, random);
      return "[" + InRandomOrder(right, wrong, ',', random) + "]";
    }
    case 8: {
      const std::string right = AtomWithNeighbour(atom, random);
      return "[" + InRandomOrder(right, "$([" + own + "])", ';', random) + "]";
    }
    case 9:
      // A plain primitive beside a recursive alternative: the collectors refuse the mixture.
      return "[" + InRandomOrder(own, "$([" + other + "]~*)", ',', random) + "]";
    default:
      return "[" + own + "]";
  }
}

inline std::string BondText(const QZChem::QZBondBase& bond, std::mt19937& random) {
  const bool aromatic = bond.IsAromatic();
  const uint32_t order = bond.GetOrder();
  const std::string exact = aromatic ? ":" : order == 2 ? "=" : order == 3 ? "#" : "-";
  switch (random() % 10) {
    case 0:
      return "~";
    case 2:
      return aromatic ? (random() % 2 ? ":,-" : "=,:") : order == 2 ? "=,#" : order == 3 ? "#,=" : "-,=";
    case 3:
      return aromatic || order == 1 ? "!#" : "!-";
    case 4:
      return aromatic ? "!#;@" : "!:";
    case 5:
      return bond.IsInRing() ? "@" : "!@";
    default:
      return exact;
  }
}

inline std::string FragmentSmarts(const QZScreenFragments::Fragment& fragment, std::mt19937& random) {
  return QZScreenFragments::FragmentSmarts(
      fragment, [&random](const QZChem::QZAtomBase& atom) { return AtomText(atom, random); },
      [&random](const QZChem::QZBondBase& bond) { return BondText(bond, random); });
}

// A generalised query of a random fragment of source: mostly the fragment itself; else one atom
// that ORs a fragment of source with a fragment of other, or ANDs two fragments of source grown
// from the same atom.
inline std::string Query(const QZChem::QZMolBase& source, const QZChem::QZMolBase& other,
                         std::mt19937& random, uint32_t maxAtoms) {
  const QZScreenFragments::Fragment fragment =
      QZScreenFragments::RandomFragment(source, random, maxAtoms);
  if (fragment.atoms.empty()) return std::string();
  const std::string own = FragmentSmarts(fragment, random);
  const uint32_t form = random() % 8;
  switch (form) {
    case 0: {
      const QZScreenFragments::Fragment foreign =
          QZScreenFragments::RandomFragment(other, random, maxAtoms);
      const std::string elsewhere = FragmentSmarts(foreign, random);
      if (elsewhere.empty()) return own;
      return "[" + Detail::InRandomOrder("$(" + own + ")", "$(" + elsewhere + ")", ',', random) + "]";
    }
    case 1: {
      const QZScreenFragments::Fragment again =
          QZScreenFragments::RandomFragment(source, random, maxAtoms, fragment.atoms[0]);
      const std::string second = FragmentSmarts(again, random);
      return "[$(" + own + ");$(" + second + ")]";
    }
    default:
      return own;
  }
}

}  // namespace QZScreenGeneralisedSmarts

#endif
