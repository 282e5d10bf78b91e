// MDL-style queries for the screen tests: a fragment written as a V2000 molfile whose atoms may be
// any atoms ("A"), hetero atoms ("Q") or atom lists ("L" with an "M  ALS" line, inclusive or
// exclusive) and whose bonds may be the query bond types 4 to 8, read back into the query those
// lines describe. The MDL reader gives the graph (list and any atoms arrive as atomic number 0,
// query bonds as single bonds); the expressions come from the atom symbols, the atom lists and the
// bond types of the text, in the kinds the MDL screen type accepts.
#ifndef QZ_TESTS_CHEM_SEARCH_SCREENCREATORS_MDL_QZMDLSCREENQUERIES_H
#define QZ_TESTS_CHEM_SEARCH_SCREENCREATORS_MDL_QZMDLSCREENQUERIES_H

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <algorithm>  // for std::min, std::max
#include <cstdio>   // for std::snprintf
#include <cstdlib>  // for std::strtoul
#include <map>      // for std::map
#include <memory>   // for std::unique_ptr
#include <random>   // for std::mt19937
#include <set>      // for std::set
#include <sstream>  // for std::istringstream
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeByFormat
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                 // for QZChem::QZBondBase
#include "chem/model/qzelements.h"                 // for QZChem::QZGetElementSymbol
#include "chem/model/qzexpr.h"                     // for QZChem::QZAndExpr
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "chem/model/qzqmol.h"                     // for QZChem::QZQueryMolecule
#include "chem/query/qzexpratom.h"                 // for QZChem::QZElementExpr
#include "chem/query/qzexprbond.h"                 // for QZChem::QZBondOrderExpr
#include "foundation/qzbitvector.h"                // for QZSystem::QZBitVector
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle

namespace QZMDLScreenQueries {

// MDL V2000 bond types.
namespace BondType {
constexpr int Aromatic = 4;
constexpr int SingleOrDouble = 5;
constexpr int SingleOrAromatic = 6;
constexpr int DoubleOrAromatic = 7;
constexpr int Any = 8;
}  // namespace BondType

namespace Detail {

inline std::string Padded(const std::string& text, size_t width) {
  std::string padded = text;
  padded.resize(std::max(width, text.size()), ' ');
  return padded;
}

// An element of C, N, O other than atomicNumber, for the wrong half of an atom list.
inline uint32_t OtherElement(uint32_t atomicNumber, std::mt19937& random) {
  const uint32_t choices[] = {6, 7, 8};
  uint32_t other = choices[random() % 3];
  return other == atomicNumber ? (other == 8 ? 6 : other + 1) : other;
}

struct AtomList {
  bool exclude;
  std::vector<uint32_t> elements;
};

inline std::string ListLine(uint32_t atomNumber, const AtomList& list) {
  char head[32];
  std::snprintf(head, sizeof head, "M  ALS %3u%3zu %c ", atomNumber, list.elements.size(),
                list.exclude ? 'T' : 'F');
  std::string line = head;
  for (uint32_t e : list.elements) line += Padded(QZChem::QZGetElementSymbol(e), 4);
  return line;
}

inline int ExactBondType(const QZChem::QZBondBase& bond) {
  const int order = static_cast<int>(bond.GetOrder());
  if (bond.IsAromatic()) return BondType::Aromatic;
  return order >= 1 && order <= 3 ? order : BondType::Any;
}

inline int LoosenedBondType(const QZChem::QZBondBase& bond, std::mt19937& random) {
  const uint32_t pick = random() % 8;
  if (bond.IsAromatic()) {
    const int aromaticTypes[] = {BondType::Aromatic, BondType::Aromatic, BondType::SingleOrAromatic,
                                 BondType::DoubleOrAromatic, BondType::Any};
    return aromaticTypes[pick % 5];
  }
  const int order = static_cast<int>(bond.GetOrder());
  if (pick == 5 && (order == 1 || order == 2)) return BondType::SingleOrDouble;
  if (pick == 6 && order == 1) return BondType::SingleOrAromatic;
  if (pick == 6 && order == 2) return BondType::DoubleOrAromatic;
  if (pick == 7) return BondType::Any;
  return ExactBondType(bond);
}

inline QZChem::QZExprBase* Element(uint32_t e) {
  return new QZChem::QZElementExpr(static_cast<int>(e));
}

inline QZChem::QZExprBase* ListExpr(const AtomList& list, bool asAllowedSet) {
  if (list.exclude) {
    QZChem::QZExprBase* expr = nullptr;
    for (uint32_t e : list.elements) {
      QZChem::QZExprBase* no = new QZChem::QZNotExpr(Element(e));
      expr = expr ? new QZChem::QZAndExpr(expr, no) : no;
    }
    return expr;
  }
  if (asAllowedSet) {
    QZSystem::QZBitVector allowed;
    allowed.Resize(119);
    for (uint32_t e : list.elements) allowed.SetBit(e);
    return new QZChem::QZAllowedElementsExpr(allowed);
  }
  QZChem::QZExprBase* expr = nullptr;
  for (uint32_t e : list.elements) {
    expr = expr ? new QZChem::QZOrExpr(expr, Element(e)) : Element(e);
  }
  return expr;
}

inline QZChem::QZExprBase* BondExpr(int type) {
  using QZChem::QZAromaticExpr;
  using QZChem::QZBondOrderExpr;
  using QZChem::QZOrExpr;
  switch (type) {
    case 1:
    case 2:
    case 3:
      return new QZBondOrderExpr(type);
    case BondType::Aromatic:
      return new QZAromaticExpr(true);
    case BondType::SingleOrDouble:
      return new QZOrExpr(new QZBondOrderExpr(1), new QZBondOrderExpr(2));
    case BondType::SingleOrAromatic:
      return new QZOrExpr(new QZBondOrderExpr(1), new QZAromaticExpr(true));
    case BondType::DoubleOrAromatic:
      return new QZOrExpr(new QZBondOrderExpr(2), new QZAromaticExpr(true));
    default:
      return new QZChem::QZConstExpr();
  }
}

inline uint32_t Column(const std::string& line, size_t start, size_t width) {
  if (line.size() < start) return 0;
  return static_cast<uint32_t>(std::strtoul(line.substr(start, width).c_str(), nullptr, 10));
}

inline std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace Detail

enum class Loosening { None, Random };

// The fragment as a V2000 molfile; with random loosening about half its atoms and bonds are
// loosened. An atom list holds the atom's own element (inclusive) or leaves it out (exclusive), so
// the fragment's molecule always matches the query. Without loosening, atoms are elements and
// bonds their orders, aromatic bonds type 4.
inline std::string FragmentMolfile(const std::vector<QZChem::QZAtomBase*>& atoms,
                                   const std::set<QZChem::QZBondBase*>& bonds,
                                   std::mt19937& random, Loosening loosening = Loosening::Random) {
  const bool loosen = loosening == Loosening::Random;
  std::map<const QZChem::QZAtomBase*, uint32_t> number;
  std::string atomLines;
  std::string properties;
  for (const QZChem::QZAtomBase* atom : atoms) {
    const uint32_t n = static_cast<uint32_t>(number.size() + 1);
    number[atom] = n;
    const uint32_t e = atom->GetAtomicNum();
    std::string symbol = QZChem::QZGetElementSymbol(e);
    switch (loosen ? random() % 10 : 9) {
      case 0:
        symbol = "A";
        break;
      case 1:
        if (e != 6 && e != 1) symbol = "Q";
        break;
      case 2:
        symbol = "L";
        properties += Detail::ListLine(n, {false, {Detail::OtherElement(e, random), e}}) + "\n";
        break;
      case 3:
        symbol = "L";
        properties += Detail::ListLine(n, {true, {Detail::OtherElement(e, random)}}) + "\n";
        break;
      default:
        break;
    }
    atomLines +=
        "    0.0000    0.0000    0.0000 " + Detail::Padded(symbol, 3) + " 0  0  0  0  0  0\n";
    if (atom->GetFormalCharge() != 0) {
      char charge[32];
      std::snprintf(charge, sizeof charge, "M  CHG  1 %3u %3d\n", n, atom->GetFormalCharge());
      properties += charge;
    }
  }
  std::string bondLines;
  for (const QZChem::QZBondBase* bond : bonds) {
    char line[32];
    std::snprintf(line, sizeof line, "%3u%3u%3d  0\n", number[bond->GetBgn()],
                  number[bond->GetEnd()],
                  loosen ? Detail::LoosenedBondType(*bond, random) : Detail::ExactBondType(*bond));
    bondLines += line;
  }
  char counts[64];
  std::snprintf(counts, sizeof counts, "%3zu%3zu  0  0  0  0  0  0  0  0999 V2000\n", atoms.size(),
                bonds.size());
  return "fragment\n  -test-  0000000000\n\n" + std::string(counts) + atomLines + bondLines +
         properties + "M  END\n";
}

// The whole molecule as an exact query molfile.
inline std::string MoleculeMolfile(const QZChem::QZMolBase& mol) {
  std::vector<QZChem::QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms.push_back(*atom);
  }
  std::set<QZChem::QZBondBase*> bonds;
  for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bonds.insert(*bond);
  }
  std::mt19937 unused;
  return FragmentMolfile(atoms, bonds, unused, Loosening::None);
}

// The query the molfile describes; null when the MDL reader refuses the text. Element atoms test
// their element, and their charge when it is not 0, which half of them do.
inline std::unique_ptr<QZChem::QZQueryMolecule> MolfileQuery(const std::string& molfile,
                                                              std::mt19937& random) {
  QZChem::qzmolistream in;
  if (!in.SetFormat(QZChem::QZFormat::MDL) || !in.openstring(molfile)) return nullptr;
  QZChem::QZGraphMolecule mol;
  if (!QZChem::QZReadMoleculeByFormat(in, mol)) return nullptr;
  auto query = std::make_unique<QZChem::QZQueryMolecule>(mol);

  std::vector<std::string> lines;
  std::istringstream text(molfile);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  if (lines.size() < 4) return nullptr;
  const uint32_t atomCount = Detail::Column(lines[3], 0, 3);
  const uint32_t bondCount = Detail::Column(lines[3], 3, 3);
  if (lines.size() < 4 + atomCount + bondCount) return nullptr;
  std::map<uint32_t, Detail::AtomList> lists;  // by atom number
  for (size_t i = 4 + atomCount + bondCount; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.compare(0, 6, "M  ALS") != 0) continue;
    Detail::AtomList list{line.size() > 14 && line[14] == 'T', {}};
    const uint32_t count = Detail::Column(line, 10, 3);
    for (uint32_t k = 0; k < count; ++k) {
      const size_t column = std::min(line.size(), size_t{16} + 4 * k);
      const std::string symbol = Detail::Trimmed(line.substr(column, 4));
      list.elements.push_back(QZChem::QZGetAtomicNumFromSymbol(symbol.c_str()));
    }
    lists[Detail::Column(line, 6, 4)] = list;
  }

  std::vector<QZChem::QZQAtomBase*> queryAtoms;
  for (QZSystem::QZIterHandle<QZChem::QZQAtomBase> atom(query->GetQAtoms()); atom; ++atom) {
    queryAtoms.push_back(*atom);
  }
  if (queryAtoms.size() != atomCount) return nullptr;
  for (uint32_t i = 0; i < atomCount; ++i) {
    const std::string symbol = Detail::Trimmed(lines[4 + i].substr(31, 3));
    QZChem::QZQAtomBase& atom = *queryAtoms[i];
    std::unique_ptr<QZChem::QZExprBase> expr;
    if (symbol == "A") {
      expr.reset(new QZChem::QZConstExpr());
    } else if (symbol == "Q") {
      expr.reset(new QZChem::QZAndExpr(new QZChem::QZNotExpr(Detail::Element(6)),
                                       new QZChem::QZNotExpr(Detail::Element(1))));
    } else if (symbol == "L" && lists.count(i + 1)) {
      expr.reset(Detail::ListExpr(lists[i + 1], random() % 2 == 0));
    } else {
      expr.reset(Detail::Element(atom.GetAtomicNum()));
      if (atom.GetFormalCharge() != 0 && random() % 2 == 0) {
        expr.reset(new QZChem::QZAndExpr(expr.release(),
                                         new QZChem::QZChargeExpr(atom.GetFormalCharge())));
      }
    }
    atom.SetExpr(*expr);
  }
  // Bonds by the atom numbers of their ends, either way round.
  std::map<std::pair<uint32_t, uint32_t>, QZChem::QZQBondBase*> queryBonds;
  std::map<const QZChem::QZAtomBase*, uint32_t> numberOf;
  for (uint32_t i = 0; i < atomCount; ++i) numberOf[queryAtoms[i]] = i + 1;
  for (QZSystem::QZIterHandle<QZChem::QZQBondBase> bond(query->GetQBonds()); bond; ++bond) {
    const uint32_t bgn = numberOf[bond->GetBgn()];
    const uint32_t end = numberOf[bond->GetEnd()];
    queryBonds[{std::min(bgn, end), std::max(bgn, end)}] = *bond;
  }
  if (queryBonds.size() != bondCount) return nullptr;
  for (uint32_t i = 0; i < bondCount; ++i) {
    const std::string& line = lines[4 + atomCount + i];
    const uint32_t bgn = Detail::Column(line, 0, 3);
    const uint32_t end = Detail::Column(line, 3, 3);
    const auto bond = queryBonds.find({std::min(bgn, end), std::max(bgn, end)});
    if (bond == queryBonds.end()) return nullptr;
    const std::unique_ptr<QZChem::QZExprBase> expr(
        Detail::BondExpr(static_cast<int>(Detail::Column(line, 6, 3))));
    bond->second->SetExpr(*expr);
  }
  return query;
}

}  // namespace QZMDLScreenQueries

#endif
