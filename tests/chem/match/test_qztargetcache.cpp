// The arrays a thread keeps of the molecules it searched: a molecule changed between two searches
// in any way the arrays rest on is seen as it is now by the second search, and a molecule made
// where a searched one was destroyed is not taken for it. The oracle is the same search on the
// same molecule with a QZMatchTargetShare open, which builds arrays of its own.
#include <gtest/gtest.h>

#include <cstdint>     // for uint32_t
#include <functional>  // for std::function
#include <memory>      // for std::unique_ptr
#include <ostream>     // for std::ostream
#include <string>      // for std::string
#include <vector>      // for std::vector

#include "chem/match/qzmatch.h"                   // for QZChem::QZMatchBase
#include "chem/match/qzmatchscope.h"              // for QZChem::QZMatchTargetShare
#include "chem/match/qzsubsearch.h"               // for QZChem::QZSubSearch
#include "chem/match/qztargetcache.h"             // for QZChem::QZTargetCache
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "chem/model/qzhasidx.h"                  // for QZChem::QZHasIdx
#include "chem/model/qzringperception.h"          // for QZChem::QZPerceiveRings
#include "chem/smiles/qzsmilesparse.h"            // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "tests/chem/match/qzsubsearchtesting.h"  // for MatchedAtoms, Target

namespace qztargetcache_test {
namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
using QZChem::QZSubSearch;
using QZSubSearchTesting::MatchedAtoms;
using QZSubSearchTesting::Target;

QZAtomBase* AtomOf(const QZGraphMolecule& mol, uint32_t index) {
  return mol.GetAtom(QZChem::QZHasIdx<QZAtomBase>(index));
}

QZBondBase* BondOf(const QZGraphMolecule& mol, uint32_t index) {
  return mol.GetBond(QZChem::QZHasIdx<QZBondBase>(index));
}

struct Answers {
  bool single;
  std::vector<std::vector<uint32_t>> all;
  std::vector<std::vector<uint32_t>> unique;
  bool operator==(const Answers& other) const {
    return single == other.single && all == other.all && unique == other.unique;
  }
};

Answers Ask(const QZSubSearch& search, const QZGraphMolecule& target) {
  return {search.SingleMatch(target), MatchedAtoms(search, target, false),
          MatchedAtoms(search, target, true)};
}

// Whether every matched atom is one of the target's own.
bool AllAtomsOf(const QZSubSearch& search, const QZGraphMolecule& target) {
  for (QZSystem::QZIterHandle<QZChem::QZMatchBase> match(search.Match(target, false)); match;
       ++match) {
    for (QZSystem::QZIterHandle<QZAtomBase> atom(match->GetTargetAtoms()); atom; ++atom) {
      if (atom->GetParent() != &target) return false;
    }
  }
  return true;
}

Answers AskWithoutKeptArrays(const QZSubSearch& search, const QZGraphMolecule& target) {
  const QZChem::QZMatchTargetShare share(target);
  return Ask(search, target);
}

struct Change {
  const char* name;
  const char* smiles;
  const char* smarts;
  std::function<void(QZGraphMolecule&)> apply;
};

// Each change makes the pattern's answers differ from those before it.
const Change Changes[] = {
    {"element", "CCC", "O", [](QZGraphMolecule& m) { AtomOf(m, 1)->SetAtomicNum(8); }},
    {"charge", "CCN", "[N+]", [](QZGraphMolecule& m) { AtomOf(m, 2)->SetFormalCharge(1); }},
    {"isotope", "CCC", "[13C]", [](QZGraphMolecule& m) { AtomOf(m, 0)->SetIsotope(13); }},
    {"hydrogens", "CCO", "[OH2]", [](QZGraphMolecule& m) { AtomOf(m, 2)->SetImplicitHCount(2); }},
    {"hybridisation", "CCC", "[^2]", [](QZGraphMolecule& m) { AtomOf(m, 1)->SetHyb(2); }},
    {"atom aromaticity", "C1CCCCC1", "a",
     [](QZGraphMolecule& m) { AtomOf(m, 3)->SetAromatic(true); }},
    {"atom ring flag", "C1CCCCC1C", "[#6;!R]C",
     [](QZGraphMolecule& m) { AtomOf(m, 6)->SetInRing(true); }},
    {"bond order", "CCC", "C=C", [](QZGraphMolecule& m) { BondOf(m, 1)->SetOrder(2); }},
    {"bond aromaticity", "CCC", "C:C", [](QZGraphMolecule& m) { BondOf(m, 0)->SetAromatic(true); }},
    {"bond ring flag", "CCC", "C@C", [](QZGraphMolecule& m) { BondOf(m, 0)->SetInRing(true); }},
    // The ring flags without the ring bonds to close it: the ring reads as large as the molecule.
    {"smallest ring", "C1CCCCC1CC", "[r6]",
     [](QZGraphMolecule& m) { BondOf(m, 0)->SetInRing(false); }},
    {"ring closed and perceived", "CCCCCC", "[R]",
     [](QZGraphMolecule& m) {
       m.NewBond(AtomOf(m, 0), AtomOf(m, 5), 1);
       QZChem::QZPerceiveRings(m);
     }},
    {"new atom and bond", "CC", "CCO",
     [](QZGraphMolecule& m) { m.NewBond(AtomOf(m, 1), m.NewAtom(8), 1); }},
    {"bond ends set later", "CC.O", "CCO",
     [](QZGraphMolecule& m) {
       QZBondBase* bond = m.NewBond(nullptr, nullptr, 1);
       bond->SetBgn(AtomOf(m, 1));
       bond->SetEnd(AtomOf(m, 2));
     }},
    {"deleted atom", "CCO", "O", [](QZGraphMolecule& m) { m.DeleteAtom(AtomOf(m, 2)); }},
    {"deleted bond", "CCO", "CO", [](QZGraphMolecule& m) { m.DeleteBond(BondOf(m, 1)); }},
    {"deleted and swept", "OCCN", "NC",
     [](QZGraphMolecule& m) {
       m.DeleteAtom(AtomOf(m, 0));
       m.Sweep();
     }},
    {"atom order", "CCO", "[#6]",
     [](QZGraphMolecule& m) {
       m.OrderAtoms({AtomOf(m, 1), AtomOf(m, 0)});
     }},
    {"bond list order", "C(N)O", "*~*",
     [](QZGraphMolecule& m) {
       AtomOf(m, 0)->OrderBonds({BondOf(m, 1), BondOf(m, 0)});
     }},
    {"cleared and read again", "CCC", "O",
     [](QZGraphMolecule& m) {
       m.Clear();
       QZChem::QZParseSmiles(m, std::string("OCC"), false, false);
     }},
    {"refilled", "CCC", "N",
     [](QZGraphMolecule& m) {
       m.ClearForRefill();
       QZChem::QZParseSmiles(m, std::string("NCC"), false, false);
     }},
    {"copied over", "CCC", "S", [](QZGraphMolecule& m) { m.CopyFrom(*Target("SCC")); }},
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class QZTargetCacheChange : public testing::TestWithParam<Change> {};

TEST_P(QZTargetCacheChange, SecondSearchSeesTheChange) {
  const Change& change = GetParam();
  const auto mol = Target(change.smiles);
  const QZSubSearch search(change.smarts);
  const Answers before = Ask(search, *mol);
  change.apply(*mol);
  const Answers after = Ask(search, *mol);
  EXPECT_FALSE(after == before) << "the change does not show in the answers";
  EXPECT_TRUE(after == AskWithoutKeptArrays(search, *mol));
  EXPECT_TRUE(AllAtomsOf(search, *mol));
}

INSTANTIATE_TEST_SUITE_P(EveryChange, QZTargetCacheChange, testing::ValuesIn(Changes),
                         [](const testing::TestParamInfo<Change>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

// Only atoms and bonds in heap cells can change molecule.
std::unique_ptr<QZGraphMolecule> SwappableTarget(const char* smiles) {
  auto mol = std::make_unique<QZGraphMolecule>();
  mol->Record().ReserveHeapCells(8, 8);
  EXPECT_TRUE(QZChem::QZParseSmiles(*mol, std::string(smiles), false, false)) << smiles;
  return mol;
}

TEST(QZTargetCache, SwappedContentIsSeenByBothMolecules) {
  const auto first = SwappableTarget("CCO");
  const auto second = SwappableTarget("CCN");
  const QZSubSearch search("C[O,N]");
  const Answers firstBefore = Ask(search, *first);
  const Answers secondBefore = Ask(search, *second);
  ASSERT_TRUE(first->SwapContent(*second));
  EXPECT_TRUE(Ask(search, *first) == AskWithoutKeptArrays(search, *first));
  EXPECT_TRUE(Ask(search, *second) == AskWithoutKeptArrays(search, *second));
  EXPECT_TRUE(AllAtomsOf(search, *first));
  EXPECT_TRUE(AllAtomsOf(search, *second));
}

// The molecule allocator hands the freed place to the next molecule of the same class: its
// address is no sign of the old molecule.
TEST(QZTargetCache, MoleculeInTheFreedPlaceIsNotTheOldOne) {
  const QZSubSearch search("[#6]~[#6]");
  for (const char* smiles : {"CCCC", "CC", "C1CC1", "CCO"}) {
    SCOPED_TRACE(smiles);
    const auto mol = Target(smiles);
    EXPECT_TRUE(Ask(search, *mol) == AskWithoutKeptArrays(search, *mol));
    EXPECT_TRUE(AllAtomsOf(search, *mol));
  }
}

// More molecules than the thread keeps, searched round twice: the entries reused for later
// molecules answer for those, never for the ones they held before.
TEST(QZTargetCache, ReusedEntriesAnswerForTheirNewMolecule) {
  std::vector<std::unique_ptr<QZGraphMolecule>> mols;
  for (uint32_t length = 1; length <= QZChem::QZTargetCache::Capacity + 8; ++length) {
    mols.push_back(Target(std::string(length % 9 + 1, 'C') + (length % 2 ? "O" : "N")));
  }
  const QZSubSearch search("CC[O,N]");
  for (int round = 0; round < 2; ++round) {
    for (const auto& mol : mols) {
      ASSERT_TRUE(Ask(search, *mol) == AskWithoutKeptArrays(search, *mol));
      ASSERT_TRUE(AllAtomsOf(search, *mol));
    }
  }
}

}  // namespace
}  // namespace qztargetcache_test
