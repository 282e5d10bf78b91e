// The trees the SMARTS parser builds: organic-subset atoms, bond primitives and operator levels,
// bracket primitives and element symbols, ring closures, branches, recursive patterns, and the
// rewrites of bracket atoms (hydrogen, first-atom chirality), each stated as the query's text form.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/model/qzqmolbase.h"                   // for QZChem::QZQMolBase
#include "tests/chem/query/qzexprtesting.h"          // for QZExprTesting::DescribeQuery
#include "tests/chem/smiles/qzsmartsparsetesting.h"  // for QZSmartsParseTesting::ParseInto, ...

namespace qzsmartsparse_test {

namespace {

using QZExprTesting::DescribeQuery;
using QZSmartsParseTesting::NewQuery;
using QZSmartsParseTesting::ParseInto;

struct TreeRow {
  const char* smarts;
  std::string query;  // DescribeQuery of the result
};

void ExpectTrees(const std::vector<TreeRow>& rows) {
  for (const TreeRow& row : rows) {
    SCOPED_TRACE(row.smarts);
    auto query = NewQuery();
    const auto result = ParseInto(*query, row.smarts);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(DescribeQuery(*query), row.query);
  }
}

// Two aliphatic carbons joined by a bond with the given tree.
std::string TwoCarbons(const std::string& bond) {
  return "aromelem(0,6), aromelem(0,6); 0-1:" + bond;
}

TEST(SmartsParse, OrganicSubset) {
  ExpectTrees({
      {"*", "*"},
      {"A", "arom(0)"},
      {"a", "arom(1)"},
      {"B", "#5"},
      {"Br", "#35"},
      {"C", "aromelem(0,6)"},
      {"Cl", "#17"},
      {"N", "aromelem(0,7)"},
      {"O", "aromelem(0,8)"},
      {"P", "aromelem(0,15)"},
      {"S", "aromelem(0,16)"},
      {"F", "#9"},
      {"I", "#53"},
      {"c", "aromelem(1,6)"},
      {"n", "aromelem(1,7)"},
      {"o", "aromelem(1,8)"},
      {"p", "aromelem(1,15)"},
      {"s", "aromelem(1,16)"},
      // Two letters are one symbol only for Br and Cl; "BC" is boron then carbon.
      {"BC", "#5, aromelem(0,6); 0-1:default"},
  });
}

TEST(SmartsParse, BondPrimitives) {
  ExpectTrees({
      {"CC", TwoCarbons("default")},
      {"C-C", TwoCarbons("(order(1) & arom(0))")},
      {"C=C", TwoCarbons("(order(2) & arom(0))")},
      {"C#C", TwoCarbons("order(3)")},
      {"C$C", TwoCarbons("order(4)")},
      {"C:C", TwoCarbons("arom(1)")},
      {"C@C", TwoCarbons("ring(1)")},
      {"C~C", TwoCarbons("*")},
      {"C/C", TwoCarbons("stereo(2)")},
      {"C/?C", TwoCarbons("stereo(6)")},
      {"C\\C", TwoCarbons("stereo(1)")},
      {"C\\?C", TwoCarbons("stereo(5)")},
      // A backslash doubled for a string literal counts once.
      {"C\\\\C", TwoCarbons("stereo(1)")},
      {"C\\\\?C", TwoCarbons("stereo(5)")},
  });
}

// ';' binds loosest, then ',', then '&' or juxtaposition, then '!'; each level groups to the left.
TEST(SmartsParse, OperatorLevels) {
  ExpectTrees({
      {"C-,=C", TwoCarbons("((order(1) & arom(0)) | (order(2) & arom(0)))")},
      {"C!@C", TwoCarbons("!ring(1)")},
      {"C-!@C", TwoCarbons("((order(1) & arom(0)) & !ring(1))")},
      {"C~;!:C", TwoCarbons("(* & !arom(1))")},
      {"C@,:;~C", TwoCarbons("((ring(1) | arom(1)) & *)")},
      {"[C,N;H1]", "((aromelem(0,6) | aromelem(0,7)) & h(1,1))"},
      {"[C;N,O]", "(aromelem(0,6) & (aromelem(0,7) | aromelem(0,8)))"},
      {"[C&N,O]", "((aromelem(0,6) & aromelem(0,7)) | aromelem(0,8))"},
      {"[CN,O]", "((aromelem(0,6) & aromelem(0,7)) | aromelem(0,8))"},
      {"[C,N,O]", "((aromelem(0,6) | aromelem(0,7)) | aromelem(0,8))"},
      {"[!C]", "!aromelem(0,6)"},
      {"[!!C]", "!!aromelem(0,6)"},
      {"[!C!N]", "(!aromelem(0,6) & !aromelem(0,7))"},
      {"[!#6;!#1]", "(!#6 & !#1)"},
  });
}

TEST(SmartsParse, BracketPrimitives) {
  ExpectTrees({
      {"[*]", "*"},
      {"[#6]", "#6"},
      {"[#0]", "#0"},
      {"[13C]", "(mass(13) & aromelem(0,6))"},
      {"[13?C]", "(mass(-13) & aromelem(0,6))"},
      {"[C+]", "(aromelem(0,6) & charge(1))"},
      {"[C++]", "(aromelem(0,6) & charge(2))"},
      {"[C+3]", "(aromelem(0,6) & charge(3))"},
      {"[C-]", "(aromelem(0,6) & charge(-1))"},
      {"[C---]", "(aromelem(0,6) & charge(-3))"},
      {"[C-2]", "(aromelem(0,6) & charge(-2))"},
      {"[C+0]", "(aromelem(0,6) & charge(0))"},
      {"F[C@](Cl)Br",
       "#9, (aromelem(0,6) & stereo(3)), #17, #35; 0-1:default, 1-2:default, "
       "1-3:default"},
      {"F[C@@](Cl)Br",
       "#9, (aromelem(0,6) & stereo(2)), #17, #35; 0-1:default, 1-2:default, "
       "1-3:default"},
      {"[CH2]", "(aromelem(0,6) & h(2,2))"},
      {"[CH]", "(aromelem(0,6) & h(-1,-1))"},
      {"[CH{1,3}]", "(aromelem(0,6) & h(1,3))"},
      {"[CH{2,}]", "(aromelem(0,6) & h(2,-1))"},
      {"[CH{,3}]", "(aromelem(0,6) & h(-1,3))"},
      {"[CH{2}]", "(aromelem(0,6) & h(2,2))"},
      {"[CH{2,2}]", "(aromelem(0,6) & h(2,2))"},
      {"[Ch]", "(aromelem(0,6) & implicit(1))"},
      {"[Ch2]", "(aromelem(0,6) & implicit(2))"},
      {"[D2]", "degree(2)"},
      {"[X3]", "connect(3)"},
      {"[v4]", "valence(4)"},
      {"[^]", "hyb(1)"},
      {"[^3]", "hyb(3)"},
      {"[R]", "ring(1)"},
      {"[R0]", "ringbonds(0)"},
      {"[R2]", "ringbonds(2)"},
      {"[x]", "ring(1)"},
      {"[x3]", "ringbonds(3)"},
      {"[r]", "ring(1)"},
      {"[r0]", "ring(0)"},
      {"[r5]", "size(5,1)"},
      {"[a]", "arom(1)"},
      {"[A]", "arom(0)"},
      // Leading zeros belong to the number.
      {"[D02]", "degree(2)"},
  });
}

// Two-letter symbols are tried first; upper-case C, N, O, P, S, As, Se and Te also test that the
// atom is not aromatic; only c, n, o, p, s, as, se, si and te have lower-case forms.
TEST(SmartsParse, BracketElementSymbols) {
  ExpectTrees({
      {"[He]", "#2"},
      {"[Li]", "#3"},
      {"[B]", "#5"},
      {"[C]", "aromelem(0,6)"},
      {"[Cl]", "#17"},
      {"[Na]", "#11"},
      {"[Si]", "#14"},
      {"[As]", "aromelem(0,33)"},
      {"[Se]", "aromelem(0,34)"},
      {"[Te]", "aromelem(0,52)"},
      {"[Sc]", "#21"},
      {"[Hg]", "#80"},
      {"[Rh]", "#45"},
      {"[Xe]", "#54"},
      {"[Rg]", "#111"},
      {"[U]", "#92"},
      {"[c]", "aromelem(1,6)"},
      {"[as]", "aromelem(1,33)"},
      {"[se]", "aromelem(1,34)"},
      {"[si]", "aromelem(1,14)"},
      {"[te]", "aromelem(1,52)"},
      // Cn (112) is beyond the bracket symbols: carbon and an aromatic nitrogen.
      {"[Cn]", "(aromelem(0,6) & aromelem(1,7))"},
      // No aromatic boron: "b" is no symbol, so [cb] is refused (see the error tests); "sn" is
      // aromatic sulfur and aromatic nitrogen.
      {"[sn]", "(aromelem(1,16) & aromelem(1,7))"},
  });
}

TEST(SmartsParse, BranchesAndRingClosures) {
  ExpectTrees({
      {"C(N)O", "aromelem(0,6), aromelem(0,7), aromelem(0,8); 0-1:default, 0-2:default"},
      {"C(N(O))S",
       "aromelem(0,6), aromelem(0,7), aromelem(0,8), aromelem(0,16); 0-1:default, "
       "1-2:default, 0-3:default"},
      {"C(=O)O",
       "aromelem(0,6), aromelem(0,8), aromelem(0,8); 0-1:(order(2) & arom(0)), "
       "0-2:default"},
      // The ring bond is made at its opening digit, before the chain bonds that follow.
      {"C1CC1",
       "aromelem(0,6), aromelem(0,6), aromelem(0,6); 0-2:default, 0-1:default, "
       "1-2:default"},
      {"C=1CC1",
       "aromelem(0,6), aromelem(0,6), aromelem(0,6); 0-2:(order(2) & arom(0)), "
       "0-1:default, 1-2:default"},
      // A bond written at the closing digit replaces the one of the opening digit.
      {"C-1CC=1",
       "aromelem(0,6), aromelem(0,6), aromelem(0,6); 0-2:(order(2) & arom(0)), "
       "0-1:default, 1-2:default"},
      // A direction mark at the closing digit reads from the closing atom back to the opening
      // one, against the bond's own direction, so it is stored turned over.
      {"C/1CC1",
       "aromelem(0,6), aromelem(0,6), aromelem(0,6); 0-2:stereo(2), 0-1:default, "
       "1-2:default"},
      {"C1CC/1",
       "aromelem(0,6), aromelem(0,6), aromelem(0,6); 0-2:stereo(1), 0-1:default, "
       "1-2:default"},
      {"C1CC\\?1",
       "aromelem(0,6), aromelem(0,6), aromelem(0,6); 0-2:stereo(6), 0-1:default, "
       "1-2:default"},
      {"C%10CC-,/%10",
       "aromelem(0,6), aromelem(0,6), aromelem(0,6); 0-2:((order(1) & arom(0)) | stereo(1)), "
       "0-1:default, "
       "1-2:default"},
      {"C%12CC%12",
       "aromelem(0,6), aromelem(0,6), aromelem(0,6); 0-2:default, 0-1:default, "
       "1-2:default"},
      // A number is free again once closed.
      {"C1CC1C1CC1",
       "aromelem(0,6), aromelem(0,6), aromelem(0,6), aromelem(0,6), aromelem(0,6), "
       "aromelem(0,6); 0-2:default, 0-1:default, 1-2:default, 2-3:default, "
       "3-5:default, 3-4:default, 4-5:default"},
  });
}

TEST(SmartsParse, ComponentsDotsAndReactions) {
  ExpectTrees({
      {"C.C", "aromelem(0,6), aromelem(0,6)"},
      {"(C.C)", "aromelem(0,6), aromelem(0,6)"},
      {"(C).(C)", "aromelem(0,6), aromelem(0,6)"},
      {"(C", "aromelem(0,6)"},
      {"C>>N", "aromelem(0,6), aromelem(0,7)"},
      {"C>N>O", "aromelem(0,6), aromelem(0,7), aromelem(0,8)"},
      // A bond expression after the last atom is dropped.
      {"C=", "aromelem(0,6)"},
  });
}

TEST(SmartsParse, RecursivePatterns) {
  ExpectTrees({
      {"[$(CO)]C", "$(aromelem(0,6), aromelem(0,8); 0-1:default), aromelem(0,6); 0-1:default"},
      {"[$(C(=O)O),$(N)]",
       "($(aromelem(0,6), aromelem(0,8), aromelem(0,8); 0-1:(order(2) & "
       "arom(0)), 0-2:default) | $(aromelem(0,7)))"},
      {"[C;!$(C=O)]",
       "(aromelem(0,6) & !$(aromelem(0,6), aromelem(0,8); 0-1:(order(2) & "
       "arom(0))))"},
      {"[$([$(N)]C)]", "$($(aromelem(0,7)), aromelem(0,6); 0-1:default)"},
  });
}

// A bare H is hydrogen itself when it is the whole bracket or sits beside a mass or a charge, and
// a hydrogen count everywhere else.
TEST(SmartsParse, BareHydrogen) {
  ExpectTrees({
      {"[H]", "#1"},
      {"[2H]", "(mass(2) & #1)"},
      {"[H+]", "(#1 & charge(1))"},
      {"[2H+]", "((mass(2) & #1) & charge(1))"},
      {"[CH]", "(aromelem(0,6) & h(-1,-1))"},
      {"[H{2,}]", "h(2,-1)"},
  });
}

// The first atom of a pattern or component lists its hydrogen first, which reverses the sense of
// '@' beside an H there.
TEST(SmartsParse, FirstAtomChirality) {
  const char* rest = ", #9, #17, #35; 0-1:default, 0-2:default, 0-3:default";
  ExpectTrees({
      {"[C@H](F)(Cl)Br", std::string("((aromelem(0,6) & stereo(2)) & h(-1,-1))") + rest},
      {"[C@@H](F)(Cl)Br", std::string("((aromelem(0,6) & stereo(3)) & h(-1,-1))") + rest},
      {"F[C@H](Cl)Br",
       "#9, ((aromelem(0,6) & stereo(3)) & h(-1,-1)), #17, #35; 0-1:default, "
       "1-2:default, 1-3:default"},
      {"C.[C@H](F)", "aromelem(0,6), ((aromelem(0,6) & stereo(2)) & h(-1,-1)), #9; 1-2:default"},
  });
}

}  // namespace

}  // namespace qzsmartsparse_test
