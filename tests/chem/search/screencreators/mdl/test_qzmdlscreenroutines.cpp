// The MDL creator's own feature routines over its slot numbers (the slots used as the bits): five-
// and six-membered rings, ring-system substitution, exocyclic atoms and hetero neighbourhoods, on
// molecules prepared as targets and on prepared queries, and the soundness of their query side.
#include <gtest/gtest.h>

#include <algorithm>   // for std::find
#include <cstdint>     // for int32_t, uint32_t
#include <functional>  // for std::function
#include <memory>      // for std::make_unique
#include <string>      // for std::string
#include <vector>      // for std::vector

#include "chem/search/screenbase/qzsubsearchscreen.h"            // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/mdl/qzmdlscreenroutines.h"  // for QZChem::QZMDLScreenRingSizes
#include "chem/search/screencreators/qzscreenside.h"             // for QZChem::QZScreenSide
#include "chem/model/qzringperception.h"                         // for QZChem::QZPerceiveRings
#include "tests/chem/search/screencreators/mdl/qzmdlscreenqueries.h"
#include "tests/chem/search/screencreators/qzscreensoundness.h"
#include "tests/chem/search/screencreators/qzscreentesting.h"

namespace qzmdlscreenroutines_test {

using namespace QZChem;
using QZScreenTesting::PreparedQuery;
using QZScreenTesting::SetBitsOf;
using Bits = std::vector<uint32_t>;

// The identity mapping, so slot 59 lands on bit 59. The expected lists below can then be read as
// slot numbers, independent of the creator's permutation and name layout.
const QZScreenSlotBits SlotsAsBits = [](uint32_t slot) { return static_cast<int32_t>(slot); };

// Patterns are appended in the order given, and that order matters to the callers: the ring rows
// below expect a composition's slot to follow its place in the list.
QZScreenPatternList CountPatterns(const std::vector<std::string>& smarts) {
  QZScreenPatternList list;
  QZScreenAppendCountPatterns(list, smarts);
  return list;
}

// The MDL creator's common compositions of five- and six-membered rings.
const QZScreenPatternList& FiveRingCommon() {
  // Built on the first call and then shared, so the corpus runs do not compile the SMARTS again
  // for each molecule. The order must stay as it is: cyclopentane, the first entry, is expected at
  // slot 82, pyrrolidine at 83, pyrazole at 84, imidazole at 85 and furan at 86. The "~" bonds let
  // saturated and aromatic rings of one composition share an entry.
  static const QZScreenPatternList list = CountPatterns(
      {"[#6]1~[#6]~[#6]~[#6]~[#6]~1", "[#7]1~[#6]~[#6]~[#6]~[#6]~1", "[#7]1~[#7]~[#6]~[#6]~[#6]~1",
       "[#7]1~[#6]~[#7]~[#6]~[#6]~1", "[#8]1~[#6]~[#6]~[#6]~[#6]~1", "[#8]1~[#6]~[#8]~[#6]~[#6]~1",
       "[#16]1~[#6]~[#8]~[#6]~[#6]~1", "[#16]1~[#6]~[#7]~[#6]~[#6]~1"});
  return list;
}

const QZScreenPatternList& SixRingCommon() {
  // Ordered like the five-membered list: cyclohexane is expected at slot 118, piperidine at 119,
  // pyrimidine at 121, piperazine at 122 and tetrahydropyran at 123. Thiane fits no entry and gets
  // 124, the slot after them.
  static const QZScreenPatternList list = CountPatterns(
      {"[#6]1~[#6]~[#6]~[#6]~[#6]~[#6]~1", "[#7]1~[#6]~[#6]~[#6]~[#6]~[#6]~1",
       "[#7]1~[#7]~[#6]~[#6]~[#6]~[#6]~1", "[#7]1~[#6]~[#7]~[#6]~[#6]~[#6]~1",
       "[#7]1~[#6]~[#6]~[#7]~[#6]~[#6]~1", "[#8]1~[#6]~[#6]~[#6]~[#6]~[#6]~1"});
  return list;
}

// Passed to the substitution routine so that its rows show the bits of the ring atom pairs alone;
// the substituent patterns have a test of their own below.
const QZScreenPatternList NoPatterns;

// One routine on both sides; the molecule side receives a prepared target.
struct Routine {
  // The two sides need separate functions because they take different graph types, and each wraps
  // its graph in the matching QZScreenSide.
  std::function<void(QZSubSearchScreen&, const QZMolBase&)> molecule;
  std::function<void(QZSubSearchScreen&, const QZQMolBase&)> query;
  // Both ends are inclusive. The range limits only what ValuesOf reads; the row tests compare the
  // whole screen, so a bit set outside it fails them.
  uint32_t firstSlot;
  uint32_t lastSlot;
};

// The creator's five-membered rings, or its six-membered ones.
void SetRingBits(QZSubSearchScreen& s, const QZScreenSide& side, bool five) {
  // Layout, first slot, paths and common list must be switched together. With a first slot of 59,
  // the first common composition sits 23 slots on, at 82; with 91 it sits 27 on, at 118.
  const QZScreenRingSizes& sizes = QZMDLScreenRingSizes();
  QZScreenSetRingSizeBits(s, side, sizes.typeId, SlotsAsBits,
                          five ? QZScreenFiveRingLayout : QZScreenSixRingLayout, five ? 59 : 91,
                          five ? sizes.fivePaths : sizes.sixPaths,
                          five ? FiveRingCommon() : SixRingCommon());
}

// The pattern lists are reached only when a lambda runs, so defining this constant compiles no
// SMARTS during static initialization.
const Routine FiveRing{
    [](QZSubSearchScreen& s, const QZMolBase& m) {
      SetRingBits(s, QZScreenSide::Molecule(m), true);
    },
    [](QZSubSearchScreen& s, const QZQMolBase& q) { SetRingBits(s, QZScreenSide::Query(q), true); },
    59, 90};
const Routine SixRing{
    [](QZSubSearchScreen& s, const QZMolBase& m) {
      SetRingBits(s, QZScreenSide::Molecule(m), false);
    },
    [](QZSubSearchScreen& s, const QZQMolBase& q) {
      SetRingBits(s, QZScreenSide::Query(q), false);
    },
    91, 124};
// Run without substituent patterns, so a bit in this range comes from ring atoms and what they
// carry, not from a SMARTS match.
const Routine Substitution{
    [](QZSubSearchScreen& s, const QZMolBase& m) {
      QZMDLScreenSetRingSubstitutionBits(s, QZScreenSide::Molecule(m), SlotsAsBits, NoPatterns);
    },
    [](QZSubSearchScreen& s, const QZQMolBase& q) {
      QZMDLScreenSetRingSubstitutionBits(s, QZScreenSide::Query(q), SlotsAsBits, NoPatterns);
    },
    141, 204};
const Routine RingExo{
    [](QZSubSearchScreen& s, const QZMolBase& m) {
      QZMDLScreenSetRingExoBits(s, QZScreenSide::Molecule(m), SlotsAsBits);
    },
    [](QZSubSearchScreen& s, const QZQMolBase& q) {
      QZMDLScreenSetRingExoBits(s, QZScreenSide::Query(q), SlotsAsBits);
    },
    205, 229};
const Routine HeteroNeighbours{
    [](QZSubSearchScreen& s, const QZMolBase& m) {
      QZMDLScreenSetHeteroNeighbourBits(s, QZScreenSide::Molecule(m), SlotsAsBits);
    },
    [](QZSubSearchScreen& s, const QZQMolBase& q) {
      QZMDLScreenSetHeteroNeighbourBits(s, QZScreenSide::Query(q), SlotsAsBits);
    },
    345, 366};

// Gives every set bit, not just those in the routine's range. If the SMILES yields no molecule,
// the failure is recorded, the routine is skipped and the bits of an untouched screen are
// returned, so the other rows still run.
Bits MoleculeBits(const Routine& routine, const std::string& smiles) {
  const auto mol = QZScreenSoundness::Detail::PreparedMolecule(smiles);
  EXPECT_TRUE(mol) << smiles;
  QZSubSearchScreen screen;
  if (mol) routine.molecule(screen, *mol);
  return SetBitsOf(screen);
}

// The query is dereferenced unchecked, so the SMARTS must be one that PreparedQuery accepts. The
// temporary lasts until the routine returns, and the bits are then read from the screen alone.
Bits QueryBits(const Routine& routine, const char* smarts) {
  QZSubSearchScreen screen;
  routine.query(screen, *PreparedQuery(smarts));
  return SetBitsOf(screen);
}

// The text is a SMILES in molecule rows and a SMARTS in query rows. The bits must be complete and
// ascending, since they are compared as whole vectors.
struct Row {
  const char* text;
  Bits bits;
  const char* why;
};

void ExpectMoleculeRows(const Routine& routine, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(MoleculeBits(routine, row.text), row.bits) << row.text;
  }
}

void ExpectQueryRows(const Routine& routine, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(QueryBits(routine, row.text), row.bits) << row.text;
  }
}

// Rows are best read by their differences. A second cyclopentane ring adds only 60. Pyrazole and
// imidazole share all slots but the composition, 84 against 85. Tetrazole, with four nitrogens,
// fits no common composition and so sets 90.
TEST(MDLScreenRoutines, FiveMemberedRings) {
  ExpectMoleculeRows(
      FiveRing,
      {
          {"C1CCCCC1", {}, "no five-membered ring"},
          {"C1CCCC1", {59, 65, 75, 78, 79, 82}, "cyclopentane"},
          {"C1CCCC1C1CCCC1", {59, 60, 65, 75, 78, 79, 82}, "two rings, both carbocycles"},
          {"C1CCSC1",
           {59, 61, 65, 69, 75, 88, 90},
           "thiolane: no common five-ring of one sulfur and four carbons"},
          {"C1CCNC1", {59, 61, 65, 66, 75, 76, 80, 83}, "pyrrolidine"},
          {"C1COCO1", {59, 61, 63, 68, 75, 77, 87}, "1,3-dioxolane"},
          {"c1ccoc1", {59, 61, 65, 68, 70, 73, 86}, "furan"},
          {"c1cn[nH]c1", {59, 61, 63, 66, 67, 70, 72, 84}, "pyrazole: two nitrogens"},
          {"c1ncc[nH]1", {59, 61, 63, 66, 67, 70, 72, 85}, "imidazole: N~C~N"},
          {"c1nnn[nH]1", {59, 61, 63, 64, 66, 67, 70, 72, 90}, "tetrazole: of no common kind"},
          {"c1cscn1", {59, 61, 63, 66, 69, 70, 71, 72, 74, 89}, "thiazole"},
      });
}

// Only the listed slots are required, not an exact set, so further path slots may appear without
// failing. Slot 90 must stay clear because one nitrogen and four carbons is a common composition,
// the one at 83.
TEST(MDLScreenRoutines, PyrroleRunsItsPathRoundTheStoredBonds) {
  const Bits bits = MoleculeBits(FiveRing, "c1cc[nH]c1");
  for (uint32_t slot : {59u, 61u, 65u, 66u, 70u, 71u, 72u, 83u}) {
    EXPECT_NE(std::find(bits.begin(), bits.end(), slot), bits.end()) << slot;
  }
  EXPECT_EQ(std::find(bits.begin(), bits.end(), 90u), bits.end());
}

// Cyclohexene and the two cyclohexadienes differ only in the bond sequence slot: 114, 115 or none.
// In naphthalene 92, 104 and 112 come on top for the second ring.
TEST(MDLScreenRoutines, SixMemberedRings) {
  ExpectMoleculeRows(
      SixRing,
      {
          {"C1CCCC1", {}, "no six-membered ring"},
          {"C1CCCCC1", {91, 98, 108, 111, 113, 118}, "cyclohexane"},
          {"C1CC=CCC1", {91, 98, 111, 114, 118}, "cyclohexene"},
          {"C1=CC=CCC1", {91, 98, 111, 115, 118}, "1,3-cyclohexadiene"},
          {"C1=CCC=CC1", {91, 98, 111, 118}, "1,4-cyclohexadiene: no listed sequence"},
          {"C1CCNCC1", {91, 94, 98, 99, 108, 109, 117, 119}, "piperidine"},
          {"C1CNCCN1", {91, 94, 96, 98, 99, 100, 108, 109, 122}, "piperazine: N~C~C~N"},
          {"C1CCOCC1", {91, 94, 98, 101, 108, 110, 123}, "tetrahydropyran"},
          {"C1CCSCC1", {91, 94, 98, 102, 108, 124}, "thiane: uncommon"},
          {"c1cncnc1", {91, 94, 96, 98, 99, 100, 103, 105, 121}, "pyrimidine"},
          {"c1ccc2ccccc2c1",
           {91, 92, 98, 103, 104, 111, 112, 116, 118},
           "naphthalene: one ring alternates in the stored Kekule form"},
      });
}

// The routine is called directly because MoleculeBits would prepare the molecule first. Slots 103
// and 105, which the aromatic pyrimidine sets above, must here follow from the alternating bonds
// alone.
TEST(MDLScreenRoutines, AlternatingSixRingsAreAromaticInTheMDLScreen) {
  // Kekule pyridine read without aromaticity perception: its atoms carry no aromatic flag.
  const auto mol = QZScreenTesting::Molecule("C1=CC=NC=C1");
  QZSubSearchScreen screen;
  SixRing.molecule(screen, mol);
  const Bits bits = SetBitsOf(screen);
  for (uint32_t slot : {103u, 105u}) {
    EXPECT_NE(std::find(bits.begin(), bits.end(), slot), bits.end()) << slot;
  }
}

// A bit may be asked for only if every hit must have it. Thiolane written with default bonds lacks
// 75, which the molecule sets, because such a bond may also be aromatic. Opening one atom further
// drops 65, 88 and 90, since that atom need not be carbon.
TEST(MDLScreenRoutines, RingQueriesAskOnlyForWhatTheyFix) {
  ExpectQueryRows(FiveRing, {
                                {"[#6]1-[#6]-[#6]-[#6]-[#6]-1",
                                 {59, 65, 75, 78, 79, 82},
                                 "cyclopentane as written"},
                                {"*1****1", {59}, "any atoms and default bonds"},
                                {"[#6]1[#6][#6][#16][#6]1", {59, 61, 65, 69, 88, 90}, "thiolane"},
                                {"[#6]1[#6][#6][#16]*1", {59, 61, 69}, "an open atom: no uncommon"},
                            });
  ExpectQueryRows(SixRing, {
                               {"[#6]1-[#6]-[#6]-[#6]-[#6]-[#6]-1",
                                {91, 98, 108, 111, 113, 118},
                                "cyclohexane as written"},
                               {"*1*****1", {91}, "any atoms"},
                           });
}

// The six-ring slots repeat every 15 from ortho to meta to para: the pair itself is 157, 172 or
// 187, two carbon substituents add 5 (162, 177, 192), and a methyl beside a ring nitrogen is 12 on
// (169, 184, 199). Seven-membered rings have just one slot per distance, 202 to 204.
TEST(MDLScreenRoutines, RingSubstitution) {
  ExpectMoleculeRows(
      Substitution,
      {
          {"c1ccccc1", {}, "benzene: no branch atoms"},
          {"Cc1ccccc1", {}, "toluene: one branch atom"},
          {"Cc1ccccc1C", {157, 162}, "o-xylene"},
          {"Cc1cccc(C)c1", {172, 177}, "m-xylene"},
          {"Cc1ccc(C)cc1", {187, 192}, "p-xylene"},
          {"c1ccc2ccccc2c1", {157, 162}, "naphthalene: the fusion atoms carry each other's ring"},
          {"Cc1ccccn1", {169}, "2-methylpyridine"},
          {"Cc1cccnc1", {184}, "3-methylpyridine"},
          {"Cc1ccncc1", {199}, "4-methylpyridine"},
          {"COc1ccccc1OC", {157, 161, 167}, "1,2-dimethoxybenzene: two oxygen substituents"},
          {"Cc1ccccc1O", {157, 164}, "2-methylphenol: one hetero substituent, C-O"},
          {"Nc1ccccc1O", {157, 161, 168}, "2-aminophenol"},
          {"CC1CCCC1C", {141, 145}, "1,2-dimethylcyclopentane"},
          {"CC1CCC(C)C1", {149, 153}, "1,3-dimethylcyclopentane"},
          {"CC1CCCCCC1C", {202}, "1,2-dimethylcycloheptane"},
          {"CC1CCCCC(C)C1", {203}, "1,3-dimethylcycloheptane"},
          {"CC1CCCC(C)CC1", {204}, "1,4-dimethylcycloheptane"},
      });
}

// With open substituents the pair at 157 is still certain, but 162 is not, as it needs both to be
// carbon.
TEST(MDLScreenRoutines, RingSubstitutionQueries) {
  ExpectQueryRows(Substitution,
                  {
                      {"[#6]-c1ccccc1-[#6]", {157, 162}, "o-xylene as written"},
                      {"*-c1ccccc1-*", {157}, "open substituents: a pair, of no element"},
                      {"[#6]-c1ccccn1", {169}, "2-methylpyridine as written"},
                  });
}

// Benzene has no pair of branch atoms, so a return taken before the patterns are run would lose
// bit 3.
TEST(MDLScreenRoutines, RingSubstituentPatternsRunWhateverThePairsFound) {
  QZScreenPatternList patterns;
  patterns.push_back(std::make_unique<QZScreenPattern>("c1ccccc1", 3));
  const auto benzene = QZScreenSoundness::Detail::PreparedMolecule("c1ccccc1");
  QZSubSearchScreen screen;
  QZMDLScreenSetRingSubstitutionBits(screen, QZScreenSide::Molecule(*benzene), SlotsAsBits,
                                     patterns);
  EXPECT_EQ(SetBitsOf(screen), Bits{3});
}

// An atom counts as exocyclic to a ring even when it belongs to another one, which is why decalin
// sets slots without any substituent. A second oxygen on catechol adds 222 to the 221 of the
// first.
TEST(MDLScreenRoutines, RingExo) {
  ExpectMoleculeRows(RingExo,
                     {
                         {"CCCC", {}, "no ring"},
                         {"c1ccccc1", {}, "benzene"},
                         {"Cc1ccccc1", {205, 211}, "toluene"},
                         {"CC1CCCC1", {205, 209}, "methylcyclopentane"},
                         {"O=C1CCCCC1", {223, 227}, "cyclohexanone"},
                         {"C1CCC2CCCCC2C1", {205, 206, 207, 211}, "decalin: ring atoms on fusions"},
                         {"Nc1ccccc1", {213, 219}, "aniline"},
                         {"CN=C1CCCC1", {216, 218}, "an exocyclic imine"},
                         {"Oc1ccccc1O", {221, 222, 226}, "catechol"},
                         {"Sc1ccccc1", {228}, "thiophenol"},
                         {"S=C1CCCCC1", {229}, "cyclohexanethione"},
                     });
  // The slots tell single from double bonds, 211 for toluene's methyl but 227 for a ketone oxygen,
  // so a "~" bond can promise none of them.
  ExpectQueryRows(RingExo, {
                               {"[#6]-c1ccccc1", {205, 211}, "toluene as written"},
                               {"[#6]~c1ccccc1", {}, "an open bond order"},
                               {"[#8]=[#6]1-[#6]-[#6]-[#6]-[#6]-[#6]-1",
                                {223, 227},
                                "cyclohexanone"},
                           });
}

// Opening one of urea's three neighbours leaves 345, 355 and 356, which the remaining nitrogen and
// oxygen still guarantee; 349 and 357 to 359 are dropped.
TEST(MDLScreenRoutines, HeteroNeighbours) {
  ExpectMoleculeRows(HeteroNeighbours,
                     {
                         {"O", {}, "water"},
                         {"CCC", {}, "propane"},
                         {"NC(N)=O", {345, 349, 355, 356, 357, 358, 359}, "urea"},
                     });
  ExpectQueryRows(HeteroNeighbours,
                  {
                      {"[#7]-[#6](-[#7])=[#8]", {345, 349, 355, 356, 357, 358, 359}, "urea"},
                      {"*-[#6](-[#7])=[#8]", {345, 355, 356}, "one open neighbour"},
                  });
}

// One 0 or 1 per slot, in slot order, so that position i stands for firstSlot + i on both sides of
// the comparison. The five-ring range gives 90 - 59 + 1 = 32 values.
std::vector<uint32_t> ValuesOf(const QZSubSearchScreen& screen, const Routine& routine) {
  std::vector<uint32_t> values;
  for (uint32_t bit = routine.firstSlot; bit <= routine.lastSlot; ++bit) {
    values.push_back(screen.IsBitSet(bit));
  }
  return values;
}

// SMARTS fragments, and fragments written as MDL query molfiles whose graphs keep the elements
// and orders their files gave them (ring perception only): the routines ask no more of them than
// of the queries the MDL type's preparation writes.
QZScreenSoundness::Options SmartsQueries() { return {}; }

QZScreenSoundness::Options MolfileQueries() {
  QZScreenSoundness::Options options;
  options.form = QZScreenSoundness::QueryForm::Built;
  // The fragment goes through molfile text and back, with both steps drawing from the one
  // generator they are handed, so the queries vary with its state.
  options.buildQuery = [](const std::vector<QZAtomBase*>& atoms,
                          const std::set<QZBondBase*>& bonds, std::mt19937& random) {
    return QZMDLScreenQueries::MolfileQuery(
        QZMDLScreenQueries::FragmentMolfile(atoms, bonds, random), random);
  };
  options.prepareQuery = [](QZQMolBase& query) { QZPerceiveRings(query); };
  return options;
}

// Checks the property that screening rests on: a query bit absent from a molecule rules that
// molecule out, so one bit too many on the query side would lose a real hit.
TEST(MDLScreenRoutines, QueryBitsAreBitsOfEveryHit) {
  for (const Routine* routine : {&FiveRing, &SixRing, &Substitution, &RingExo, &HeteroNeighbours}) {
    QZScreenSoundness::Feature feature;
    // The pointer is captured by value and refers to a constant at namespace scope, so it stays
    // valid for as long as the feature is used. Each call starts from a new screen, so no bit
    // carries over from the previous graph.
    feature.querySide = [routine](const QZQMolBase& query) {
      QZSubSearchScreen screen;
      routine->query(screen, query);
      return ValuesOf(screen, *routine);
    };
    feature.moleculeSide = [routine](const QZMolBase& molecule) {
      QZSubSearchScreen screen;
      routine->molecule(screen, molecule);
      return ValuesOf(screen, *routine);
    };
    for (const auto& options : {SmartsQueries(), MolfileQueries()}) {
      // The first slot identifies the routine in a failure message, for example 141 for ring
      // substitution.
      SCOPED_TRACE(routine->firstSlot);
      SCOPED_TRACE(options.form == QZScreenSoundness::QueryForm::Built ? "molfiles" : "SMARTS");
      const QZScreenSoundness::Report report =
          QZScreenSoundness::Check(feature, QZScreenSoundness::Corpus(), options);
      // Guards against an empty success: a query side that set no bits could never violate
      // anything.
      EXPECT_GT(report.nonZeroQueryValues, 20u);
      // The streamed text is evaluated only when the expectation fails, so front() is not called
      // on an empty list.
      EXPECT_TRUE(report.violations.empty())
          << report.violations.size() << " violations, the first: " << report.violations.front();
    }
  }
}

}  // namespace qzmdlscreenroutines_test
