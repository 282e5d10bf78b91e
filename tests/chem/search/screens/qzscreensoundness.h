// The soundness check of screen features: a query screen may only ask for what every molecule the
// query matches has, so for each pair (query, molecule) that QZSubSearch matches, every query-side
// value must be at most the molecule-side value. Queries are random fragments of the corpus
// molecules, written as SMARTS with each atom and bond kept exact or loosened at random, or built
// from the fragment's atoms and bonds as queries are built from plain molecules; molecules and
// queries are prepared the way the screen creators prepare them.
#ifndef QZ_TESTS_CHEM_SEARCH_SCREENS_QZSCREENSOUNDNESS_H
#define QZ_TESTS_CHEM_SEARCH_SCREENS_QZSCREENSOUNDNESS_H

#include <gtest/gtest.h>

#include <cstdint>     // for uint32_t
#include <fstream>     // for std::ifstream
#include <functional>  // for std::function
#include <map>         // for std::map
#include <memory>      // for std::unique_ptr
#include <random>      // for std::mt19937
#include <set>         // for std::set
#include <string>      // for std::string, std::getline
#include <vector>      // for std::vector

#include "chem/model/qzatombase.h"                      // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                      // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"                 // for QZChem::QZGraphMolecule
#include "chem/model/qzqmol.h"                          // for QZChem::QZQueryMolecule
#include "chem/model/qzringperception.h"                // for QZChem::QZPerceiveRings
#include "chem/search/qzexprbuilder.h"                  // for QZChem::QZAtomExprOption
#include "chem/search/qzsubsearch.h"                    // for QZChem::QZSubSearch
#include "chem/search/screenprep/qzscreentargetprep.h"  // for QZChem::QZScreenSuppressHydrogens
#include "chem/search/screens/qzscreenqueryprep.h"      // for QZChem::QZScreenSetFixedElementsAndOrders
#include "chem/smiles/qzsmartsparse.h"                  // for QZChem::QZParseSmarts
#include "chem/smiles/qzsmilesparse.h"                  // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"                    // for QZSystem::QZIterHandle

namespace QZScreenSoundness {

// One family of features: entry k of the query side bounds entry k of the molecule side from
// below. Both sides give the same number of values.
struct Feature {
  std::function<std::vector<uint32_t>(const QZChem::QZQMolBase& query)> querySide;
  std::function<std::vector<uint32_t>(const QZChem::QZMolBase& molecule)> moleculeSide;
};

enum class QueryForm {
  // SMARTS with loosened atoms and bonds; prepared as the SMARTS creator prepares queries.
  Smarts,
  // The expression builder's default form of the fragment (element, aromaticity and charge; bond
  // aromatic or its order), prepared by Options::prepareQuery: the queries of the Molecule screen.
  Molecule,
  // What Options::buildQuery makes of the fragment, prepared by Options::prepareQuery.
  Built,
};

struct Options {
  uint32_t fragmentsPerMolecule = 2;
  uint32_t maxFragmentAtoms = 14;
  uint32_t targetsPerQuery = 12;  // random corpus molecules tried besides the fragment's source
  uint32_t seed = 20261216;
  QueryForm form = QueryForm::Smarts;
  // The Molecule and Built forms' preparation, run after the search is built from the query.
  std::function<void(QZChem::QZQMolBase& query)> prepareQuery;
  // The Built form: a query of the fragment's atoms (the first is where the fragment grew from)
  // and of the bonds between them it keeps; null for one that could not be made.
  std::function<std::unique_ptr<QZChem::QZQueryMolecule>(
      const std::vector<QZChem::QZAtomBase*>& atoms, const std::set<QZChem::QZBondBase*>& bonds,
      std::mt19937& random)>
      buildQuery;
};

struct Report {
  uint32_t queries = 0;
  uint32_t matchedPairs = 0;  // (query, molecule) pairs the search matched
  uint32_t nonZeroQueryValues = 0;
  std::vector<std::string> violations;  // "query / molecule: entry k: q > m"
};

namespace Detail {

struct Fragment {
  std::vector<QZChem::QZAtomBase*> atoms;
  std::set<QZChem::QZBondBase*> bonds;  // every bond between the atoms that the query keeps
};

inline Fragment RandomFragment(const QZChem::QZMolBase& mol, std::mt19937& random,
                               uint32_t maxAtoms) {
  std::vector<QZChem::QZAtomBase*> all;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    all.push_back(*atom);
  }
  Fragment fragment;
  if (all.empty()) return fragment;
  const uint32_t size = 1 + random() % maxAtoms;
  std::set<QZChem::QZAtomBase*> inside{all[random() % all.size()]};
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

inline std::string AtomText(const QZChem::QZAtomBase& atom, std::mt19937& random) {
  const std::string element = "#" + std::to_string(atom.GetAtomicNum());
  switch (random() % 10) {
    case 0:
      return "*";
    case 2:
      return "[" + element + (atom.IsAromatic() ? ";a]" : ";A]");
    case 3:
      return "[" + element + (atom.IsInRing() ? ";R]" : ";!R]");
    case 1:
      return "[" + element + (atom.GetAtomicNum() == 6 ? ",#7]" : ",#6]");
    case 5: {
      const int charge = atom.GetFormalCharge();
      return "[" + element + ";" + (charge < 0 ? "-" : "+") + std::to_string(charge < 0 ? -charge : charge) + "]";
    }
    default:
      return "[" + element + "]";
  }
}

inline std::string BondText(const QZChem::QZBondBase& bond, std::mt19937& random) {
  switch (random() % 6) {
    case 0:
    case 1:
      return "~";
    case 2:
      return bond.IsInRing() ? "@" : "!@";
    default:
      if (bond.IsAromatic()) return ":";
      return bond.GetOrder() == 2 ? "=" : bond.GetOrder() == 3 ? "#" : "-";
  }
}

// The fragment as SMARTS, written depth first from its first atom: the kept bonds the walk does
// not follow become ring closures, labelled %11, %12, ... so that no label is reused.
inline std::string FragmentSmarts(const Fragment& fragment, std::mt19937& random) {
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
    std::string text = AtomText(*atom, random);
    for (const auto& [bond, label] : labels) {
      QZChem::QZAtomBase* nbr = bond->GetNbr(atom);
      if (bond->GetBgn() != atom && bond->GetEnd() != atom) continue;
      // The bond's symbol goes with the label where the ring closes.
      if (order[nbr] < order[atom]) text += BondText(*bond, random);
      text += "%" + std::to_string(label);
    }
    const auto& bonds = children[atom];
    for (size_t i = 0; i < bonds.size(); ++i) {
      const std::string branch = BondText(*bonds[i], random) + write(bonds[i]->GetNbr(atom));
      text += i + 1 < bonds.size() ? "(" + branch + ")" : branch;
    }
    return text;
  };
  return write(fragment.atoms[0]);
}

// The fragment as a molecule (atoms copied with their element, charge and aromatic flag, the kept
// bonds with their order and flag), made a query by the expression builder's default options.
inline std::unique_ptr<QZChem::QZQueryMolecule> FragmentQuery(const Fragment& fragment) {
  QZChem::QZGraphMolecule mol;
  std::map<const QZChem::QZAtomBase*, QZChem::QZAtomBase*> copies;
  for (QZChem::QZAtomBase* atom : fragment.atoms) copies[atom] = mol.NewAtom(*atom);
  for (QZChem::QZBondBase* bond : fragment.bonds) {
    QZChem::QZBondBase* copy =
        mol.NewBond(copies[bond->GetBgn()], copies[bond->GetEnd()], bond->GetOrder());
    if (copy) copy->SetAromatic(bond->IsAromatic());
  }
  auto query = std::make_unique<QZChem::QZQueryMolecule>(mol);
  query->BuildExpressions(QZChem::QZAtomExprOption::DefaultAtoms,
                          QZChem::QZBondExprOption::DefaultBonds);
  return query;
}

inline std::string FragmentName(const Fragment& fragment, const std::string& source) {
  std::string name = "fragment of " + source + " (atoms";
  for (const QZChem::QZAtomBase* atom : fragment.atoms) name += " " + std::to_string(atom->GetIdx());
  return name + ")";
}

inline std::unique_ptr<QZChem::QZGraphMolecule> PreparedMolecule(const std::string& smiles) {
  auto mol = std::make_unique<QZChem::QZGraphMolecule>();
  if (!QZChem::QZParseSmiles(*mol, smiles, false, false) || mol->NumAtoms() == 0) return nullptr;
  QZChem::QZScreenSuppressHydrogens(*mol);
  QZChem::QZScreenPerceiveTarget(*mol);
  return mol;
}

}  // namespace Detail

// Every ninth molecule of the SMILES corpus: about three hundred, of every kind the corpus has.
inline std::vector<std::string> Corpus() {
  std::ifstream in(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/corpus.smi");
  EXPECT_TRUE(in) << "corpus.smi";
  std::vector<std::string> smiles;
  uint32_t line = 0;
  for (std::string text; std::getline(in, text); ++line) {
    if (line % 9 == 0) smiles.push_back(text.substr(0, text.find_first_of("\t ")));
  }
  return smiles;
}

// Corpus molecules that do not parse are left out.
inline Report Check(const Feature& feature, const std::vector<std::string>& corpus,
                    const Options& options) {
  std::vector<std::unique_ptr<QZChem::QZGraphMolecule>> molecules;
  std::vector<std::string> texts;
  for (const std::string& smiles : corpus) {
    if (auto mol = Detail::PreparedMolecule(smiles)) {
      molecules.push_back(std::move(mol));
      texts.push_back(smiles);
    }
  }
  std::vector<std::vector<uint32_t>> moleculeValues;
  for (const auto& mol : molecules) moleculeValues.push_back(feature.moleculeSide(*mol));

  Report report;
  std::mt19937 random(options.seed);
  for (size_t source = 0; source < molecules.size(); ++source) {
    for (uint32_t f = 0; f < options.fragmentsPerMolecule; ++f) {
      const auto fragment = Detail::RandomFragment(*molecules[source], random, options.maxFragmentAtoms);
      std::unique_ptr<QZChem::QZQueryMolecule> query;
      std::string smarts;  // what the reports call the query
      if (options.form == QueryForm::Molecule) {
        if (fragment.atoms.empty()) continue;
        query = Detail::FragmentQuery(fragment);
        smarts = Detail::FragmentName(fragment, texts[source]);
      } else if (options.form == QueryForm::Built) {
        if (fragment.atoms.empty()) continue;
        smarts = Detail::FragmentName(fragment, texts[source]);
        query = options.buildQuery(fragment.atoms, fragment.bonds, random);
        if (!query) {
          report.violations.push_back("unbuildable " + smarts);
          continue;
        }
      } else {
        smarts = Detail::FragmentSmarts(fragment, random);
        query = std::make_unique<QZChem::QZQueryMolecule>();
        if (smarts.empty() || !QZChem::QZParseSmarts(*query, smarts.c_str(), 3)) {
          report.violations.push_back("unreadable fragment " + smarts);
          continue;
        }
      }
      const QZChem::QZSubSearch search(*query);
      if (options.form != QueryForm::Smarts) {
        if (options.prepareQuery) options.prepareQuery(*query);
      } else {
        QZChem::QZScreenSetFixedElementsAndOrders(*query);
        QZChem::QZPerceiveRings(*query);
      }
      const std::vector<uint32_t> queryValues = feature.querySide(*query);
      ++report.queries;
      for (const uint32_t value : queryValues) report.nonZeroQueryValues += value != 0;
      std::vector<size_t> targets{source};
      for (uint32_t t = 0; t < options.targetsPerQuery; ++t) targets.push_back(random() % molecules.size());
      for (const size_t target : targets) {
        if (!search.SingleMatch(*molecules[target])) continue;
        ++report.matchedPairs;
        const std::vector<uint32_t>& values = moleculeValues[target];
        for (size_t k = 0; k < queryValues.size() && k < values.size(); ++k) {
          if (queryValues[k] > values[k]) {
            report.violations.push_back(smarts + " / " + texts[target] + ": entry " +
                                        std::to_string(k) + ": " + std::to_string(queryValues[k]) +
                                        " > " + std::to_string(values[k]));
          }
        }
        if (queryValues.size() != values.size()) {
          report.violations.push_back(smarts + ": the two sides give different numbers of values");
        }
      }
    }
  }
  return report;
}

}  // namespace QZScreenSoundness

#endif
