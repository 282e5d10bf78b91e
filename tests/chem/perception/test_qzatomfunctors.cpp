// The atom predicates on small structures: heavy atoms and elements, invertible nitrogens (ring
// bridgeheads, aromatic and charged nitrogens) and alpha-beta unsaturation with and without
// phosphorus and sulfur.
#include "chem/perception/qzatomfunctors.h"

#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr

#include "chem/model/qzgraphmolecule.h"                 // for QZChem::QZGraphMolecule
#include "tests/chem/perception/qzperceptiontesting.h"  // for QZPerceptionTesting::AddStructure

namespace qzatomfunctors_test {

namespace {

using QZChem::QZAtomBase;
using QZPerceptionTesting::AtomSpec;
using QZPerceptionTesting::Structure;

// Hydrogens are implicit counts; row 0 is the atom asked about.
const Structure Piperidine{{{7, 0, 0, 1}, {6, 0, 0, 2}, {6, 0, 0, 2}, {6, 0, 0, 2}, {6, 0, 0, 2},
                            {6, 0, 0, 2}},
                           {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 0, 1}}};
// The nitrogen is a bridgehead of three six-membered rings: all three of its bonds are ring bonds.
const Structure Quinuclidine{{{7}, {6, 0, 0, 1}, {6, 0, 0, 2}, {6, 0, 0, 2}, {6, 0, 0, 2},
                              {6, 0, 0, 2}, {6, 0, 0, 2}, {6, 0, 0, 2}},
                             {{0, 2, 1}, {2, 3, 1}, {3, 1, 1}, {0, 4, 1}, {4, 5, 1}, {5, 1, 1},
                              {0, 6, 1}, {6, 7, 1}, {7, 1, 1}}};
// The nitrogen has one hydrogen and two single ring bonds, exactly like the one in Piperidine; its
// aromatic flag is what gives the two rows different answers.
const Structure Pyrrole{{{7, 0, 0, 1, true}, {6, 0, 0, 1, true}, {6, 0, 0, 1, true},
                         {6, 0, 0, 1, true}, {6, 0, 0, 1, true}},
                        {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 0, 1}}};
// Three carbon neighbours as in Quinuclidine, but no ring bonds, so the pair shows that ring
// bonds, not the degree, rule a nitrogen out.
const Structure Trimethylamine{{{7}, {6, 0, 0, 3}, {6, 0, 0, 3}, {6, 0, 0, 3}},
                               {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}}};
// The second value in row 0 is the formal charge, +1. Four single bonds and no hydrogens give the
// degree of 4.
const Structure Tetramethylammonium{{{7, 1}, {6, 0, 0, 3}, {6, 0, 0, 3}, {6, 0, 0, 3},
                                     {6, 0, 0, 3}},
                                    {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}};
// The degree counts the hydrogen: one carbon neighbour plus one implicit hydrogen gives 2.
const Structure Methanimine{{{7, 0, 0, 1}, {6, 0, 0, 2}}, {{0, 1, 2}}};
// Atom 0 is the nitrogen outside the ring, and atoms 1 to 6 are the ring. AnilineFlagsOnly copies
// these atoms during initialization, so this constant has to stay defined above it.
const Structure Aniline{{{7, 0, 0, 2}, {6, 0, 0, 0, true}, {6, 0, 0, 1, true}, {6, 0, 0, 1, true},
                         {6, 0, 0, 1, true}, {6, 0, 0, 1, true}, {6, 0, 0, 1, true}},
                        {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2},
                         {6, 1, 1}}};
// The ring bonds as order 1 with aromatic flags: only the flag tells the ring is unsaturated.
const Structure AnilineFlagsOnly{Aniline.atoms,
                                 {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1},
                                  {5, 6, 1}, {6, 1, 1}}};
// The alpha carbon's one double bond leads to sulfur, so the answer depends entirely on whether
// sulfur is accepted as the beta atom.
const Structure Thioacetamide{{{7, 0, 0, 2}, {6}, {16}, {6, 0, 0, 3}},
                              {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}}};
// Here sulfur is the alpha atom and the beta atoms are oxygens, so a true answer without the
// option shows that the option does not govern sulfur in the alpha position.
const Structure Methanesulfonamide{{{7, 0, 0, 2}, {16}, {8}, {8}, {6, 0, 0, 3}},
                                   {{0, 1, 1}, {1, 2, 2}, {1, 3, 2}, {1, 4, 1}}};
const Structure Ethylamine{{{7, 0, 0, 2}, {6, 0, 0, 2}, {6, 0, 0, 3}}, {{0, 1, 1}, {1, 2, 1}}};
// Same skeleton as Ethylamine; the double bond between atoms 1 and 2 is what turns the answer to
// true.
const Structure Vinylamine{{{7, 0, 0, 2}, {6, 0, 0, 1}, {6, 0, 0, 2}}, {{0, 1, 1}, {1, 2, 2}}};
// The nitrogen's only unsaturated neighbour is across a double bond, which is not a single bond.
const Structure Acetaldimine{{{7, 0, 0, 1}, {6, 0, 0, 1}, {6, 0, 0, 3}}, {{0, 1, 2}, {1, 2, 1}}};

struct Row {
  const char* name;
  // A reference, so the rows share the constants above instead of copying them.
  const Structure& structure;
  bool expected;
};

// Builds a fresh molecule on each call, so no row can affect another. The structure needs at least
// one atom, because front() takes row 0. Taking the base class lets the same helper serve a
// predicate object and a copy made by CreateCopy.
bool Ask(const QZSystem::QZUnaryPredicate<QZAtomBase>& pred, const Structure& structure) {
  QZChem::QZGraphMolecule mol;
  return pred(*QZPerceptionTesting::AddStructure(mol, structure).front());
}

TEST(QZAtomFunctors, HeavyAtomsAndElements) {
  QZChem::QZGraphMolecule mol;
  QZAtomBase* hydrogen = mol.NewAtom(1);
  QZAtomBase* deuterium = mol.NewAtom(1);
  // The atomic number stays 1, so the predicate must judge by element and not by mass.
  deuterium->SetIsotope(2);
  QZAtomBase* carbon = mol.NewAtom(6);
  // Atomic number 0 guards against a test that merely excludes hydrogen: 0 differs from 1, yet the
  // dummy must not count as heavy.
  QZAtomBase* dummy = mol.NewAtom(0);

  const QZChem::QZIsHeavy heavy;
  EXPECT_FALSE(heavy(*hydrogen));
  EXPECT_FALSE(heavy(*deuterium));
  EXPECT_TRUE(heavy(*carbon));
  EXPECT_FALSE(heavy(*dummy));

  const QZChem::QZHasAtomicNum isCarbon(6);
  // The caller owns the copy. Calling it through the base class checks that it still carries the
  // atomic number 6.
  const std::unique_ptr<QZSystem::QZUnaryPredicate<QZAtomBase>> copy(isCarbon.CreateCopy());
  EXPECT_TRUE((*copy)(*carbon));
  EXPECT_FALSE((*copy)(*hydrogen));
}

TEST(QZAtomFunctors, InvertibleNitrogens) {
  const Row rows[] = {
      {"piperidine nitrogen", Piperidine, true},
      {"trimethylamine", Trimethylamine, true},
      {"bridgehead of three rings", Quinuclidine, false},
      {"pyrrole nitrogen is aromatic", Pyrrole, false},
      {"ammonium has degree 4", Tetramethylammonium, false},
      {"imine nitrogen has degree 2", Methanimine, false},
  };
  const QZChem::QZIsInvertibleNitrogen invertible;
  for (const Row& row : rows) {
    // All rows share one EXPECT line, so the trace is what names the failing row.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Ask(invertible, row.structure), row.expected);
  }
  QZChem::QZGraphMolecule mol;
  // A bare carbon without bonds: neither aromatic nor charged nor in a ring, but not a nitrogen.
  EXPECT_FALSE(invertible(*mol.NewAtom(6)));
}

TEST(QZAtomFunctors, AlphaBetaUnsaturation) {
  struct OptionRow {
    const char* name;
    const Structure& structure;
    bool withoutOption, withOption;
  };
  const OptionRow rows[] = {
      {"aniline nitrogen", Aniline, true, true},
      {"aniline with aromatic flags on single bonds", AnilineFlagsOnly, true, true},
      {"thioamide nitrogen: the sulfur beta counts only with the option", Thioacetamide, false,
       true},
      {"sulfonamide nitrogen: alpha is sulfur, betas the S=O oxygens", Methanesulfonamide, true,
       true},
      {"enamine nitrogen", Vinylamine, true, true},
      {"ethylamine nitrogen", Ethylamine, false, false},
      {"imine nitrogen has no single bond to an unsaturated alpha", Acetaldimine, false, false},
  };
  const QZChem::QZHasAlphaBetaUnsat withoutOption;
  // The predicate being copied is a temporary that is gone after this statement, so the copy must
  // hold the option itself.
  const std::unique_ptr<QZSystem::QZUnaryPredicate<QZAtomBase>> withOption(
      QZChem::QZHasAlphaBetaUnsat(true).CreateCopy());
  for (const OptionRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Each structure is asked both ways; only the thioamide row expects the answers to differ,
    // from false to true.
    EXPECT_EQ(Ask(withoutOption, row.structure), row.withoutOption);
    EXPECT_EQ(Ask(*withOption, row.structure), row.withOption);
  }
}

TEST(QZAtomFunctors, RingMembershipReadsTheFlag) {
  QZChem::QZGraphMolecule mol;
  // No ring perception is called here, so the ring flags must already be set when AddStructure
  // returns.
  const auto atoms = QZPerceptionTesting::AddStructure(mol, Aniline);
  const QZChem::QZAtomIsInRing inRing;
  // Being bonded to a ring atom is not enough: the nitrogen hangs on atom 1, which is itself in
  // the ring.
  EXPECT_FALSE(inRing(*atoms[0]));
  EXPECT_TRUE(inRing(*atoms[1]));
}

}  // namespace

}  // namespace qzatomfunctors_test
