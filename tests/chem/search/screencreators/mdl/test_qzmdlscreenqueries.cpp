// The MDL-style queries of the screen tests: what a molfile with any atoms, hetero atoms, atom
// lists and query bond types reads back as, and that random fragments written that way still
// match the molecule they came from, with expressions the MDL screen type accepts.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <random>   // for std::mt19937
#include <string>   // for std::string

#include "chem/match/qzsubsearch.h"                              // for QZChem::QZSubSearch
#include "chem/model/qzringperception.h"                         // for QZChem::QZPerceiveRings
#include "chem/search/screenbase/qzscreenquerychecks.h"          // for QZChem::QZQueryAtomExprKindsIn
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"  // for QZChem::QZMDLSubSearchScreenCreator
#include "chem/search/screencreators/qzscreenqueryrules.h"       // for QZChem::QZMDLScreenQueryRules
#include "tests/chem/search/screencreators/mdl/qzmdlscreenqueries.h"
#include "tests/chem/search/screencreators/qzscreenfragments.h"  // for QZScreenFragments::RandomFragment
#include "tests/chem/search/screencreators/qzscreensoundness.h"

namespace qzmdlscreenqueries_test {

using namespace QZChem;
using QZMDLScreenQueries::MolfileQuery;

const QZMDLSubSearchScreenCreator& MDLCreator() {
  static const QZMDLSubSearchScreenCreator creator;
  return creator;
}

// Atom 1 is an N-or-O list, atom 2 a carbon, atom 3 any atom, atom 4 a hetero atom, atom 5 "not
// oxygen"; bonds 1-2 single or double, 2-3 any, 3-4 single or aromatic, 4-5 double or aromatic.
const std::string ListMolfile =
    "lists\n  -test-  0000000000\n\n"
    "  5  4  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 L   0  0  0  0  0  0\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0\n"
    "    0.0000    0.0000    0.0000 A   0  0  0  0  0  0\n"
    "    0.0000    0.0000    0.0000 Q   0  0  0  0  0  0\n"
    "    0.0000    0.0000    0.0000 L   0  0  0  0  0  0\n"
    "  1  2  5  0\n"
    "  2  3  8  0\n"
    "  3  4  6  0\n"
    "  4  5  7  0\n"
    "M  ALS   1  2 F N   O   \n"
    "M  ALS   5  1 T O   \n"
    "M  END\n";

bool Matches(const QZQueryMolecule& query, const char* smiles) {
  const auto mol = QZScreenSoundness::Detail::PreparedMolecule(smiles);
  EXPECT_TRUE(mol) << smiles;
  return mol && QZSubSearch(query).SingleMatch(*mol);
}

TEST(MDLQueryMolfiles, ListsAnyAtomsAndQueryBondsReadBack) {
  for (uint32_t seed = 0; seed < 2; ++seed) {  // both forms of the inclusive list
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto query = MolfileQuery(ListMolfile, random);
    ASSERT_TRUE(query);
    EXPECT_EQ(query->NumAtoms(), 5u);
    EXPECT_EQ(query->NumBonds(), 4u);
    EXPECT_TRUE(QZQueryAtomExprKindsIn(*query, QZMDLScreenQueryRules().atomKinds));
    EXPECT_TRUE(QZQueryBondExprKindsIn(*query, QZMDLScreenQueryRules().bondKinds));
    EXPECT_TRUE(Matches(*query, "OCCN=C"));
    EXPECT_TRUE(Matches(*query, "NC=CS=C"));
    EXPECT_TRUE(Matches(*query, "NCCn1cccc1"));  // the hetero atom's bonds: single, aromatic
    EXPECT_FALSE(Matches(*query, "CCCN=C"));     // the first atom is no list element
    EXPECT_FALSE(Matches(*query, "OCCN=O"));     // the last may be anything but oxygen
    EXPECT_FALSE(Matches(*query, "OCCC=C"));     // the fourth must be neither carbon nor hydrogen
    EXPECT_FALSE(Matches(*query, "N#CCN=C"));    // the first bond is single or double
  }
}

TEST(MDLQueryMolfiles, RandomFragmentsMatchTheirSource) {
  std::mt19937 random(7);
  uint32_t queries = 0;
  for (const std::string& smiles : QZScreenSoundness::Corpus()) {
    const auto mol = QZScreenSoundness::Detail::PreparedMolecule(smiles);
    if (!mol) continue;
    const auto fragment = QZScreenFragments::RandomFragment(*mol, random, 12);
    if (fragment.atoms.empty()) continue;
    const std::string molfile =
        QZMDLScreenQueries::FragmentMolfile(fragment.atoms, fragment.bonds, random);
    const auto query = MolfileQuery(molfile, random);
    ASSERT_TRUE(query) << molfile;
    ++queries;
    EXPECT_TRUE(QZQueryAtomExprKindsIn(*query, QZMDLScreenQueryRules().atomKinds)) << molfile;
    EXPECT_TRUE(QZQueryBondExprKindsIn(*query, QZMDLScreenQueryRules().bondKinds)) << molfile;
    EXPECT_TRUE(MDLCreator().IsValidQuery(*query, "test")) << molfile;
    EXPECT_TRUE(QZSubSearch(*query).SingleMatch(*mol)) << smiles << "\n" << molfile;
  }
  EXPECT_GT(queries, 200u);
}

}  // namespace qzmdlscreenqueries_test
