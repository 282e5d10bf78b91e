// The soundness check of screen features: a query screen may only ask for what every molecule the
// query matches has, so for each pair (query, molecule) that QZSubSearch matches, every query-side
// value must be at most the molecule-side value. Queries are random fragments of the corpus
// molecules, written as SMARTS with each atom and bond kept exact or loosened at random, or
// generalised further (recursive ORs and ANDs, NOTs, lists), or built from the fragment's atoms and
// bonds as queries are built from plain molecules; molecules and queries are prepared the way the
// screen creators prepare them.
#ifndef QZ_TESTS_CHEM_SEARCH_SCREENCREATORS_QZSCREENSOUNDNESS_H
#define QZ_TESTS_CHEM_SEARCH_SCREENCREATORS_QZSCREENSOUNDNESS_H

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

#include "chem/match/qzsubsearch.h"                                      // for QZChem::QZSubSearch
#include "chem/model/qzatombase.h"                                       // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                                       // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"                                  // for QZChem::QZGraphMolecule
#include "chem/model/qzqmol.h"                                           // for QZChem::QZQueryMolecule
#include "chem/model/qzringperception.h"                                 // for QZChem::QZPerceiveRings
#include "chem/query/qzexprbuilder.h"  // for QZChem::QZAtomExprOption
#include "chem/search/screenbase/qzsubsearchscreen.h"                    // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreenbitlayout.h"                // for QZChem::QZScreenBitLayout
#include "chem/search/screencreators/qzscreencreatorbase.h"              // for QZChem::QZSubSearchScreenCreatorBase
#include "chem/search/screencreators/qzscreenqueryfixes.h"  // for QZChem::QZScreenSetFixedElementsAndOrders
#include "chem/smiles/qzsmartsparse.h"                                   // for QZChem::QZParseSmarts
#include "tests/chem/search/screencreators/qzscreenfragments.h"          // for QZScreenFragments::RandomFragment
#include "tests/chem/search/screencreators/qzscreengeneralisedsmarts.h"  // for QZScreenGeneralisedSmarts::Query
#include "tests/chem/search/screencreators/qzscreengolden.h"             // for QZScreenGolden::Rows

namespace QZScreenSoundness {

// One family of features: entry k of the query side bounds entry k of the molecule side from
// below. Both sides give the same number of values.
struct Feature {
  std::function<std::vector<uint32_t>(const QZChem::QZQMolBase& query)> querySide;
  std::function<std::vector<uint32_t>(const QZChem::QZMolBase& molecule)> moleculeSide;
};

enum class QueryForm {
  // SMARTS with loosened atoms and bonds, prepared by Options::prepareQuery, or as the SMARTS
  // creator prepares queries when there is none.
  Smarts,
  // The expression builder's default form of the fragment (element, aromaticity and charge; bond
  // aromatic or its order), prepared by Options::prepareQuery: the queries of the Molecule screen.
  Molecule,
  // What Options::buildQuery makes of the fragment, prepared by Options::prepareQuery.
  Built,
  // Generalised SMARTS (QZScreenGeneralisedSmarts::Query: *, element lists, ~, bond lists,
  // recursive ORs and ANDs, NOTs), prepared by Options::prepareQuery, or as the SMARTS creator
  // prepares queries when there is none.
  GeneralisedSmarts,
};

struct Options {
  uint32_t fragmentsPerMolecule = 2;
  uint32_t maxFragmentAtoms = 14;
  uint32_t targetsPerQuery = 12;  // random corpus molecules tried besides the fragment's source
  uint32_t seed = 20261216;
  QueryForm form = QueryForm::Smarts;
  // The preparation of the query, run after the search is built from it.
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
  std::vector<std::string> unmatchedSources;  // queries that miss the molecule they came from
};

namespace Detail {

using QZScreenFragments::Fragment;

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

inline std::string FragmentSmarts(const Fragment& fragment, std::mt19937& random) {
  return QZScreenFragments::FragmentSmarts(
      fragment, [&random](const QZChem::QZAtomBase& atom) { return AtomText(atom, random); },
      [&random](const QZChem::QZBondBase& bond) { return BondText(bond, random); });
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

using QZScreenFragments::PreparedMolecule;

}  // namespace Detail

// Every ninth molecule of the SMILES corpus: about three hundred, of every kind the corpus has
// (every molecule with every = 1).
inline std::vector<std::string> Corpus(uint32_t every = 9) {
  std::ifstream in(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/corpus.smi");
  EXPECT_TRUE(in) << "corpus.smi";
  std::vector<std::string> smiles;
  uint32_t line = 0;
  for (std::string text; std::getline(in, text); ++line) {
    if (line % every == 0) smiles.push_back(text.substr(0, text.find_first_of("\t ")));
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
      std::unique_ptr<QZChem::QZQueryMolecule> query;
      std::string smarts;  // what the reports call the query
      const bool generalised = options.form == QueryForm::GeneralisedSmarts;
      const auto fragment =
          generalised ? Detail::Fragment()
                      : QZScreenFragments::RandomFragment(*molecules[source], random,
                                                          options.maxFragmentAtoms);
      if (generalised) {
        const size_t other = random() % molecules.size();
        smarts = QZScreenGeneralisedSmarts::Query(*molecules[source], *molecules[other], random,
                                                  options.maxFragmentAtoms);
        query = std::make_unique<QZChem::QZQueryMolecule>();
        if (smarts.empty() || !QZChem::QZParseSmarts(*query, smarts.c_str(), 3)) {
          report.violations.push_back("unreadable query " + smarts);
          continue;
        }
      } else if (options.form == QueryForm::Molecule) {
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
      if (options.prepareQuery) {
        options.prepareQuery(*query);
      } else if (options.form == QueryForm::Smarts || generalised) {
        QZChem::QZScreenSetFixedElementsAndOrders(*query);
        QZChem::QZPerceiveRings(*query);
      }
      const std::vector<uint32_t> queryValues = feature.querySide(*query);
      ++report.queries;
      for (const uint32_t value : queryValues) report.nonZeroQueryValues += value != 0;
      std::vector<size_t> targets{source};
      for (uint32_t t = 0; t < options.targetsPerQuery; ++t) targets.push_back(random() % molecules.size());
      for (size_t t = 0; t < targets.size(); ++t) {
        const size_t target = targets[t];
        if (!search.SingleMatch(*molecules[target])) {
          // The first target is the fragment's own molecule.
          if (t == 0) report.unmatchedSources.push_back(smarts + " / " + texts[source]);
          continue;
        }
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

// The whole screen of a creator as a feature: entry k is bit k (0 or 1). The harness prepares its
// molecules as PrepareMolecule does; queries as the test's Options say.
inline Feature ScreenFeature(const QZChem::QZSubSearchScreenCreatorBase& creator) {
  const uint32_t bits = static_cast<uint32_t>(creator.GetLayout().GetBitCount());
  const auto values = [bits](const QZChem::QZSubSearchScreen& screen) {
    std::vector<uint32_t> values(bits, 0);
    for (uint32_t bit = 0; bit < bits && bit < screen.GetSize(); ++bit) {
      values[bit] = screen.IsBitSet(bit) ? 1 : 0;
    }
    return values;
  };
  Feature feature;
  feature.querySide = [&creator, values](const QZChem::QZQMolBase& query) {
    QZChem::QZSubSearchScreen screen;
    creator.SetQueryBits(screen, query);
    return values(screen);
  };
  feature.moleculeSide = [&creator, values](const QZChem::QZMolBase& molecule) {
    QZChem::QZSubSearchScreen screen;
    creator.SetMoleculeBits(screen, molecule);
    return values(screen);
  };
  return feature;
}

// The violations of a screen feature counted by feature name (golden: "molecule", "mdl" or
// "smarts"), so that a failure says which features are unsound, after the first violation.
inline std::string ViolationSummary(const Report& report,
                                    const QZChem::QZSubSearchScreenCreatorBase& creator,
                                    const std::string& golden) {
  if (report.violations.empty()) return std::string();
  std::map<int32_t, std::string> names;
  for (const QZScreenGolden::Row& row : QZScreenGolden::Rows(golden)) {
    names[creator.GetLayout().FindBit(row.name)] = row.name;
  }
  std::map<std::string, uint32_t> byName;
  for (const std::string& violation : report.violations) {
    const size_t entry = violation.rfind(": entry ");
    const int32_t bit = entry == std::string::npos ? -1 : std::stoi(violation.substr(entry + 8));
    ++byName[names.count(bit) ? names[bit] : violation];
  }
  std::string summary = std::to_string(report.violations.size()) +
                        " violations, the first: " + report.violations.front();
  for (const auto& [name, count] : byName) summary += "\n  " + name + ": " + std::to_string(count);
  return summary;
}

}  // namespace QZScreenSoundness

#endif
