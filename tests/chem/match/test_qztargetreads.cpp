// The target reads answer as the virtual interface does, on the graph molecule's own classes
// (read through qualified calls) and on every other kind (read through the virtual calls): the
// oracle is the virtual read itself, and then the whole search on a copy of another kind.
#include "chem/match/qztargetreads.h"

#include <gtest/gtest.h>

#include <algorithm>   // for std::sort
#include <cctype>      // for std::isalnum
#include <cstdint>     // for uint32_t
#include <functional>  // for std::function
#include <memory>      // for std::unique_ptr
#include <ostream>     // for std::ostream
#include <string>      // for std::string
#include <vector>      // for std::vector

#include "chem/match/qzcandidatetest.h"           // for QZChem::QZAtomTestWord
#include "chem/match/qzsubsearch.h"               // for QZChem::QZSubSearch
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "chem/model/qzhasidx.h"                  // for QZChem::QZHasIdx
#include "chem/model/qzminimol.h"                 // for QZChem::QZMiniMol
#include "chem/model/qzringperception.h"          // for QZChem::QZPerceiveRings
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "tests/chem/match/qzsubsearchtesting.h"  // for MatchedAtoms, Target

namespace qztargetreads_test {
namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZMolBase;
using QZSubSearchTesting::MatchedAtoms;
using QZSubSearchTesting::Target;

// A ring, a chain and a charge, with aromatic and ring flags of every kind.
constexpr const char* Smiles = "c1ccccc1C[C@H](N)C(=O)[O-].C1CC1";

struct Kind {
  const char* name;
  std::function<std::unique_ptr<QZMolBase>()> make;
};

std::unique_ptr<QZMolBase> Graph() {
  std::unique_ptr<QZMolBase> mol = Target(Smiles);
  QZChem::QZPerceiveRings(*mol);
  return mol;
}

const Kind Kinds[] = {
    {"graph molecule", Graph},
    // Deleted entries stay until a sweep, so the molecule's and the atoms' iterators filter.
    {"graph molecule with a deleted atom",
     [] {
       std::unique_ptr<QZMolBase> mol = Graph();
       mol->DeleteAtom(mol->GetAtom(QZChem::QZHasIdx<QZAtomBase>(7)));
       return mol;
     }},
    {"mini molecule", [] { return std::unique_ptr<QZMolBase>(new QZChem::QZMiniMol(*Graph())); }},
};

std::ostream& operator<<(std::ostream& out, const Kind& kind) { return out << kind.name; }

std::vector<const QZBondBase*> BondsOf(QZSystem::QZIterBase<QZBondBase>* bonds) {
  std::vector<const QZBondBase*> found;
  for (QZSystem::QZIterHandle<QZBondBase> bond(bonds); bond; ++bond) found.push_back(*bond);
  return found;
}

class QZTargetReads : public testing::TestWithParam<Kind> {};

TEST_P(QZTargetReads, AnswerAsTheVirtualReads) {
  const std::unique_ptr<QZMolBase> mol = GetParam().make();
  uint32_t atoms = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> at(mol->GetAtoms()); at; ++at, ++atoms) {
    const QZAtomBase& atom = **at;
    SCOPED_TRACE(atom.GetIdx());
    uint32_t word = 0;
    EXPECT_EQ(QZChem::QZTargetAtomIndexAndWord(atom, word), atom.GetIdx());
    EXPECT_EQ(word, QZChem::QZAtomTestWord(atom));
    EXPECT_EQ(QZChem::QZTargetAtomWord(atom), QZChem::QZAtomTestWord(atom));
    EXPECT_EQ(QZChem::QZTargetAtomIndex(atom), atom.GetIdx());
    const std::vector<const QZBondBase*> bonds = BondsOf(atom.GetBonds());
    for (const QZBondBase* bond : bonds) {
      uint32_t bondWord = 0;
      EXPECT_EQ(QZChem::QZTargetNeighbourAndWord(*bond, &atom, bondWord), bond->GetNbr(&atom));
      EXPECT_EQ(bondWord, QZChem::QZBondTestWord(*bond));
    }
  }
  EXPECT_EQ(atoms, mol->NumAtoms());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, QZTargetReads, testing::ValuesIn(Kinds),
                         [](const testing::TestParamInfo<Kind>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

std::vector<std::vector<uint32_t>> Sorted(std::vector<std::vector<uint32_t>> matches) {
  std::sort(matches.begin(), matches.end());
  return matches;
}

// Patterns that list neighbours, close rings and test every word bit, on a molecule whose atoms
// and bonds are all read through the virtual calls. Its copy lists each atom's bonds in an order
// of its own, so the matches come in another order: the same matches are found.
TEST(QZTargetReads, SearchesOnAMiniMoleculeFindWhatTheyFindOnTheGraphMolecule) {
  const std::unique_ptr<QZMolBase> graph = Graph();
  const QZChem::QZMiniMol mini(*graph);
  for (const char* smarts :
       {"c1ccccc1", "[#6;R]", "[!R]~[!R]", "C(=O)[O-]", "[C;r3]", "*~*~*", "[$(C=O)]", "a-[CH2]"}) {
    SCOPED_TRACE(smarts);
    const QZChem::QZSubSearch search(smarts);
    EXPECT_EQ(search.SingleMatch(mini), search.SingleMatch(*graph));
    EXPECT_EQ(Sorted(MatchedAtoms(search, mini, false)),
              Sorted(MatchedAtoms(search, *graph, false)));
    EXPECT_EQ(MatchedAtoms(search, mini, true).size(), MatchedAtoms(search, *graph, true).size());
  }
}

}  // namespace
}  // namespace qztargetreads_test
