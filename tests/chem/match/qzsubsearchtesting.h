// Helpers of the substructure search tests: targets from SMILES, match counts, the target atoms
// of each match.
#ifndef QZ_TESTS_CHEM_MATCH_QZSUBSEARCHTESTING_H
#define QZ_TESTS_CHEM_MATCH_QZSUBSEARCHTESTING_H

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/match/qzmatch.h"          // for QZChem::QZMatchBase
#include "chem/match/qzsubsearch.h"      // for QZChem::QZSubSearch
#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/smiles/qzsmilesparse.h"   // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace QZSubSearchTesting {

inline std::unique_ptr<QZChem::QZGraphMolecule> Target(const std::string& smiles) {
  auto mol = std::make_unique<QZChem::QZGraphMolecule>();
  EXPECT_TRUE(QZChem::QZParseSmiles(*mol, smiles, false, false)) << smiles;
  return mol;
}

inline uint32_t CountMatches(const QZChem::QZSubSearch& search, const QZChem::QZMolBase& target,
                             bool unique) {
  QZSystem::QZIterHandle<QZChem::QZMatchBase> match(search.Match(target, unique));
  uint32_t count = 0;
  for (; match; ++match) ++count;
  return count;
}

inline uint32_t CountMatches(const char* smarts, const std::string& smiles, bool unique) {
  const QZChem::QZSubSearch search(smarts);
  return CountMatches(search, *Target(smiles), unique);
}

// The target atom indices of each match, in query atom order.
inline std::vector<std::vector<uint32_t>> MatchedAtoms(const QZChem::QZSubSearch& search,
                                                       const QZChem::QZMolBase& target,
                                                       bool unique) {
  std::vector<std::vector<uint32_t>> found;
  for (QZSystem::QZIterHandle<QZChem::QZMatchBase> match(search.Match(target, unique)); match;
       ++match) {
    std::vector<uint32_t> atoms;
    for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(match->GetTargetAtoms()); atom; ++atom) {
      atoms.push_back(atom->GetIdx());
    }
    found.push_back(atoms);
  }
  return found;
}

// Whether the search holds with its first atom on each atom of the SMILES in turn.
inline std::vector<bool> AtomVerdicts(const QZChem::QZSubSearch& search,
                                      const std::string& smiles) {
  const auto mol = Target(smiles);
  std::vector<bool> verdicts;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol->GetAtoms()); atom; ++atom) {
    verdicts.push_back(search.AtomMatch(**atom));
  }
  return verdicts;
}

}  // namespace QZSubSearchTesting

#endif
