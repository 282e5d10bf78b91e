// Corpus molecules prepared as the screens prepare targets, random connected fragments of them and
// their SMARTS, for the screen soundness harness and the screen-out bench: a fragment grows atom by
// atom from one atom, keeps most bonds that close a ring inside it, and is written depth first with
// whatever atom and bond texts the caller chooses.
#ifndef QZ_TESTS_CHEM_SEARCH_SCREENCREATORS_QZSCREENFRAGMENTS_H
#define QZ_TESTS_CHEM_SEARCH_SCREENCREATORS_QZSCREENFRAGMENTS_H

#include <cstdint>     // for uint32_t
#include <functional>  // for std::function
#include <map>         // for std::map
#include <memory>      // for std::unique_ptr
#include <random>      // for std::mt19937
#include <set>         // for std::set
#include <string>      // for std::string, std::to_string
#include <vector>      // for std::vector

#include "chem/formats/screentargetprep/qzscreentargetprep.h"  // for QZChem::QZScreenSuppressHydrogens
#include "chem/model/qzatombase.h"                            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                            // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"                       // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"                             // for QZChem::QZMolBase
#include "chem/smiles/qzsmilesparse.h"                        // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle

namespace QZScreenFragments {

struct Fragment {
  std::vector<QZChem::QZAtomBase*> atoms;  // the first is where the fragment grew from
  std::set<QZChem::QZBondBase*> bonds;     // every bond between the atoms that the query keeps
};

// Hydrogens folded in and rings, aromaticity and stereo perceived, as PrepareMolecule does; null
// for a SMILES that does not parse or has no atoms.
inline std::unique_ptr<QZChem::QZGraphMolecule> PreparedMolecule(const std::string& smiles) {
  auto mol = std::make_unique<QZChem::QZGraphMolecule>();
  if (!QZChem::QZParseSmiles(*mol, smiles, false, false) || mol->NumAtoms() == 0) return nullptr;
  QZChem::QZScreenSuppressHydrogens(*mol);
  QZChem::QZScreenPerceiveTarget(*mol);
  return mol;
}

using AtomWriter = std::function<std::string(const QZChem::QZAtomBase& atom)>;
using BondWriter = std::function<std::string(const QZChem::QZBondBase& bond)>;

// Up to maxAtoms atoms grown from start (a random atom when null).
inline Fragment RandomFragment(const QZChem::QZMolBase& mol, std::mt19937& random,
                               uint32_t maxAtoms, QZChem::QZAtomBase* start = nullptr) {
  std::vector<QZChem::QZAtomBase*> all;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    all.push_back(*atom);
  }
  Fragment fragment;
  if (all.empty()) return fragment;
  const uint32_t size = 1 + random() % maxAtoms;
  std::set<QZChem::QZAtomBase*> inside{start ? start : all[random() % all.size()]};
  fragment.atoms.push_back(*inside.begin());
  while (fragment.atoms.size() < size) {
    std::vector<QZChem::QZAtomBase*> frontier;
    for (QZChem::QZAtomBase* atom : fragment.atoms) {
      for (QZSystem::QZIterHandle<QZChem::QZAtomBase> nbr(atom->GetAtoms()); nbr; ++nbr) {
        if (!inside.count(*nbr)) frontier.push_back(*nbr);
      }
    }
    if (frontier.empty()) break;
    QZChem::QZAtomBase* next = frontier[random() % frontier.size()];
    inside.insert(next);
    fragment.atoms.push_back(next);
  }
  // Bonds that close a ring inside the fragment are kept most of the time.
  for (QZChem::QZAtomBase* atom : fragment.atoms) {
    for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      if (inside.count(bond->GetNbr(atom)) && random() % 10 < 9) fragment.bonds.insert(*bond);
    }
  }
  return fragment;
}

// The fragment as SMARTS, written depth first from its first atom: the kept bonds the walk does
// not follow become ring closures, labelled %11, %12, ... so that no label is reused.
inline std::string FragmentSmarts(const Fragment& fragment, const AtomWriter& atomText,
                                  const BondWriter& bondText) {
  if (fragment.atoms.empty()) return std::string();
  std::map<QZChem::QZAtomBase*, uint32_t> order;  // depth-first position
  std::map<QZChem::QZAtomBase*, std::vector<QZChem::QZBondBase*>> children;
  std::function<void(QZChem::QZAtomBase*)> visit = [&](QZChem::QZAtomBase* atom) {
    order.emplace(atom, static_cast<uint32_t>(order.size()));
    for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      QZChem::QZAtomBase* nbr = bond->GetNbr(atom);
      if (!fragment.bonds.count(*bond) || order.count(nbr)) continue;
      children[atom].push_back(*bond);
      visit(nbr);
    }
  };
  visit(fragment.atoms[0]);
  std::set<QZChem::QZBondBase*> tree;
  for (const auto& [atom, bonds] : children) tree.insert(bonds.begin(), bonds.end());
  std::map<QZChem::QZBondBase*, uint32_t> labels;
  for (QZChem::QZBondBase* bond : fragment.bonds) {
    if (!tree.count(bond)) labels.emplace(bond, static_cast<uint32_t>(11 + labels.size()));
  }
  std::function<std::string(QZChem::QZAtomBase*)> write = [&](QZChem::QZAtomBase* atom) {
    std::string text = atomText(*atom);
    for (const auto& [bond, label] : labels) {
      QZChem::QZAtomBase* nbr = bond->GetNbr(atom);
      if (bond->GetBgn() != atom && bond->GetEnd() != atom) continue;
      // The bond's symbol goes with the label where the ring closes.
      if (order[nbr] < order[atom]) text += bondText(*bond);
      text += "%" + std::to_string(label);
    }
    const auto& bonds = children[atom];
    for (size_t i = 0; i < bonds.size(); ++i) {
      const std::string branch = bondText(*bonds[i]) + write(bonds[i]->GetNbr(atom));
      text += i + 1 < bonds.size() ? "(" + branch + ")" : branch;
    }
    return text;
  };
  return write(fragment.atoms[0]);
}

}  // namespace QZScreenFragments

#endif
