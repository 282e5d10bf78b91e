#include "chem/formats/cif/qzchemcompcontents.h"

#include <algorithm>      // for std::set_intersection
#include <cstddef>        // for size_t
#include <iterator>       // for std::back_inserter
#include <map>            // for std::map
#include <set>            // for std::set
#include <string>         // for std::string
#include <unordered_map>  // for std::unordered_map
#include <utility>        // for std::pair, std::swap

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZGetAtomResidue, QZAltLocsCompatible
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "foundation/qzstringutil.h"            // for QZSystem::QZTrim

namespace QZChem {

namespace {

// The lower name first, so that a pair is one key whichever atom the bond begins at.
using NamePair = std::pair<std::string, std::string>;
// A bond's order and aromatic flag.
using BondKind = std::pair<uint32_t, bool>;

NamePair PairOf(const QZAtomBase& a, const QZAtomBase& b) {
  NamePair names(QZSystem::QZTrim(a.GetName()), QZSystem::QZTrim(b.GetName()));
  if (names.second < names.first) std::swap(names.first, names.second);
  return names;
}

// The two atoms lie in one residue by every PDB field, in alternate locations that a reader joins
// (the same one, or one of them shared by all): a bond between two locations' atoms is no
// component bond.
bool InOneResidue(const QZAtomBase& atom, const QZAtomBase& other) {
  const QZResidue& a = QZGetAtomResidue(atom);
  const QZResidue& b = QZGetAtomResidue(other);
  return a.ResidueNumber == b.ResidueNumber && a.InsertCode == b.InsertCode &&
         a.FragmentNumber == b.FragmentNumber && a.Name == b.Name && a.ChainId == b.ChainId &&
         QZAltLocsCompatible(atom, other, true);
}

struct Described {
  QZChemCompBondAtoms atoms;
  BondKind kind;
  size_t present = 0;   // residues that have the bond
  size_t agreeing = 0;  // residues that have it of the first one's order and aromatic flag
};

}  // namespace

QZChemCompContents QZCollectChemCompContents(
    const std::vector<const std::vector<const QZAtomBase*>*>& residues) {
  QZChemCompContents contents;
  // For each atom name, the residues (by position) that have it, ascending.
  std::unordered_map<std::string, std::vector<size_t>> holders;
  std::map<NamePair, Described> bonds;
  std::vector<NamePair> order;
  for (size_t r = 0; r < residues.size(); ++r) {
    const std::vector<const QZAtomBase*>& atoms = *residues[r];
    if (atoms.empty()) continue;
    std::map<NamePair, BondKind> own;
    for (const QZAtomBase* atom : atoms) {
      std::vector<size_t>& having = holders[QZSystem::QZTrim(atom->GetName())];
      if (having.empty()) contents.atoms.push_back(atom);
      if (having.empty() || having.back() != r) having.push_back(r);
      for (QZSystem::QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
        const QZAtomBase* neighbour = bond->GetNbr(atom);
        if (!InOneResidue(*atom, *neighbour)) continue;
        const NamePair names = PairOf(*atom, *neighbour);
        const BondKind kind(bond->GetOrder(), bond->IsAromatic());
        if (!own.emplace(names, kind).second) continue;
        const auto found = bonds.emplace(names, Described{{atom, neighbour, *bond, true}, kind});
        if (found.second) order.push_back(names);
        ++found.first->second.present;
        if (found.first->second.kind == kind) ++found.first->second.agreeing;
      }
    }
  }
  std::set<NamePair> stated;
  for (const NamePair& names : order) {
    const std::vector<size_t>& first = holders[names.first];
    const std::vector<size_t>& second = holders[names.second];
    std::vector<size_t> both;
    std::set_intersection(first.begin(), first.end(), second.begin(), second.end(),
                          std::back_inserter(both));
    Described& described = bonds.at(names);
    if (described.present != both.size()) continue;
    described.atoms.orderStated = described.agreeing == both.size();
    contents.bonds.push_back(described.atoms);
    stated.insert(names);
  }
  for (const std::vector<const QZAtomBase*>* residue : residues) {
    for (const QZAtomBase* atom : *residue) {
      for (QZSystem::QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
        // Each bond once, from its first atom.
        if (bond->GetBgn() != atom) continue;
        const QZAtomBase* neighbour = bond->GetNbr(atom);
        if (!InOneResidue(*atom, *neighbour)) continue;
        if (stated.count(PairOf(*atom, *neighbour)) == 0) contents.unstated.push_back(*bond);
      }
    }
  }
  return contents;
}

}  // namespace QZChem
