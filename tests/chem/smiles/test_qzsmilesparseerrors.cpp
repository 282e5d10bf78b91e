// What the SMILES parser refuses and how it says so: the message table with its echo and caret
// line, the strict and lenient grammars, bounds of every number in the text, and truncated or
// random text that must fail cleanly and leave only whole bonds behind.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <random>   // for std::mt19937
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "tests/chem/smiles/qzsmilestesting.h"  // for QZSmilesTesting::Parse, ...

namespace qzsmilesparseerrors_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
using QZSmilesTesting::Atoms;
using QZSmilesTesting::Bonds;
using QZSmilesTesting::Parse;

using Texts = std::vector<std::string>;

struct MessageRow {
  const char* smiles;
  bool strict;
  Texts warnings;
};

// The report: a header line, the message when there is one, the text and a caret under the last
// character read.
TEST(SmilesParseErrors, MessageTable) {
  const std::vector<MessageRow> rows = {
      {"C1CC", false, {"Problem parsing SMILES:", "Unclosed ring.", "C1CC", "   ^\n"}},
      {"", true, {"Problem parsing SMILES:", "Empty string is not allowed in strict mode"}},
      {" C",
       true,
       {"Problem parsing SMILES:", "Leading space is not allowed in strict mode", " C", "^\n"}},
      {"CC.",
       true,
       {"Problem parsing SMILES:", "Strict mode without previous atom.", "CC.", "  ^\n"}},
      {"C=", false, {"Problem parsing SMILES:", "Bond without end atom.", "C=", " ^\n"}},
      {"C(C", false, {"Problem parsing SMILES:", "Unclosed branch.", "C(C", "  ^\n"}},
      {"CC>CC", false, {"Problem parsing SMILES:", "Incorrect reaction role.", "CC>CC", "    ^\n"}},
      {"[C@H9]F",
       false,
       {"Maximum of 8 explicit stereo hydrogens exceeded in SMILES input",
        "Problem parsing SMILES:", "[C@H9]F", "     ^\n"}},
      // '(' after a pending bond fails; the pending bond then names the problem.
      {"C=(O)C", false, {"Problem parsing SMILES:", "Bond without end atom.", "C=(O)C", "  ^\n"}},
      {"CC>>CC>O", false, {"Problem parsing SMILES:", "CC>>CC>O", "      ^\n"}},
      {"C%1C", false, {"Problem parsing SMILES:", "C%1C", " ^\n"}},
      {"CC|", false, {"Problem parsing SMILES:", "CC|", "  ^\n"}},
      {"[#256]", false, {"Problem parsing SMILES:", "[#256]", "    ^\n"}},
  };
  for (const MessageRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    QZChem::QZSmilesParseOptions opts;
    opts.strict = row.strict ? 1 : 0;
    const auto result = Parse(mol, row.smiles, opts);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.warnings, row.warnings);
  }
}

// Quiet drops the report but not the hydrogen limit, which is printed where it is found.
TEST(SmilesParseErrors, QuietKeepsOnlyTheHydrogenLimit) {
  QZGraphMolecule mol;
  EXPECT_EQ(Parse(mol, "C1CC", QZSmilesTesting::Quiet()).warnings, Texts{});
  const auto result = Parse(mol, "[C@@H12]", QZSmilesTesting::Quiet());
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.warnings,
            Texts{"Maximum of 8 explicit stereo hydrogens exceeded in SMILES input"});
}

// Long texts are not echoed.
TEST(SmilesParseErrors, LongTextNotEchoed) {
  const std::string text = std::string(3000, 'C') + "(";
  QZGraphMolecule mol;
  const auto result = Parse(mol, text.c_str());
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.warnings, (Texts{"Problem parsing SMILES:", "Unclosed branch."}));
}

// An unclosed ring ends at a dummy atom that carries the ring number as isotope.
TEST(SmilesParseErrors, UnclosedRingEndsAtDummyAtom) {
  QZGraphMolecule mol;
  EXPECT_FALSE(Parse(mol, "C1CC", QZSmilesTesting::Quiet()).ok);
  const auto atoms = Atoms(mol);
  ASSERT_EQ(atoms.size(), 4u);
  EXPECT_EQ(atoms[3]->GetAtomicNum(), 0u);
  EXPECT_EQ(atoms[3]->GetIsotope(), 1u);
  EXPECT_TRUE(atoms[0]->IsConnected(atoms[3]));
  EXPECT_EQ(mol.NumBonds(), 3u);

  QZGraphMolecule two;
  EXPECT_FALSE(Parse(two, "C%42CC=7", QZSmilesTesting::Quiet()).ok);
  const auto twoAtoms = Atoms(two);
  ASSERT_EQ(twoAtoms.size(), 5u);
  EXPECT_EQ(twoAtoms[3]->GetIsotope(), 7u);
  EXPECT_EQ(twoAtoms[4]->GetIsotope(), 42u);
  EXPECT_EQ(two.GetBond(twoAtoms[2], twoAtoms[3])->GetIntType(), 2u);
  EXPECT_EQ(two.GetBond(twoAtoms[0], twoAtoms[4])->GetIntType(), 1u);
}

TEST(SmilesParseErrors, PercentRingNumbersMatchDigits) {
  for (const char* smiles : {"C1CC%01", "C%01CC1", "C%05CC5", "C%99CC%99"}) {
    SCOPED_TRACE(smiles);
    QZGraphMolecule mol;
    const auto result = Parse(mol, smiles, QZSmilesTesting::Strict());
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(mol.NumAtoms(), 3u);
    EXPECT_EQ(mol.NumBonds(), 3u);
  }
}

struct GrammarRow {
  const char* smiles;
  bool lenient;  // accepted without strict
  bool strict;   // accepted with strict
};

TEST(SmilesParseErrors, StrictAndLenientGrammar) {
  const std::vector<GrammarRow> rows = {
      {"C1CC1", true, true},       {"C=1CC=1", true, true},     {"C1CC=1", true, true},
      {"C>>C", true, true},        {"C>O>C", true, true},       {"  C", true, false},
      {"C==C", true, false},       {"C=/C", true, false},       {"C\\\\C=C", true, false},
      {"(C)C", true, false},       {".C", true, false},         {"C..C", true, false},
      {"CC>>", true, false},       {"C&1.N&1", true, false},    {"C{R}C", true, false},
      {"C{t}C", true, false},      {"CH", true, false},         {"CD", true, false},
      {"Cb", true, false},         {"BR", true, false},         {"CL", true, false},
      {"[D]", true, false},        {"[T]", true, false},        {"[R1]", true, false},
      {"[Ra]", true, true},        {"[CH0]", true, false},      {"[C+0]", true, false},
      {"[C-01]", true, false},     {"[C:01]", true, false},     {"[C@TH01]", true, false},
      {"[C@@@]", true, true},      {"[C@30]", true, true},      {"[C@OH30]", true, true},
      {"[C@TB20]", true, true},    {"[C@SP3]", true, true},     {"[C@AL2]", true, true},
      {"C{Y}C", false, false},     {"C{R", false, false},       {"C\nC", false, false},
      {"C~C", false, false},       {"C\xc3\xa9", false, false}, {"[C", false, false},
      {"[", false, false},         {"[C+", false, false},       {"[C@", false, false},
      {"[C:]", false, false},      {"[C:1", false, false},      {"[C:1H]", false, false},
      {"[#]", false, false},       {"[R]", false, false},       {"[R0]", false, false},
      {"[Rx]", false, false},      {"[Xy]", false, false},      {"[C@TH3]", false, false},
      {"[C@OH31]", false, false},  {"[C@31]", false, false},    {"[C+-]", false, false},
      {"[CHH]", false, false},     {"[C@@H@]", false, false},   {"[C++2]", false, false},
      {"C11", false, false},       {"C1C1", false, false},      {"C12CC12", false, false},
      {"C=1CC-1", false, false},   {"C1>C1", false, false},     {"C>C>C>C", false, false},
      {">", false, false},         {"C)", false, false},        {"=C", false, false},
      {"/C", false, false},        {"C(=)C", false, false},     {"C.=C", false, false},
      {"C&", false, false},        {"C&%1", false, false},      {"&1C", false, false},
      {"C&=1.O&-1", false, false}, {"C&1C&1", false, false},
  };
  for (const GrammarRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule lenient;
    EXPECT_EQ(Parse(lenient, row.smiles, QZSmilesTesting::Quiet()).ok, row.lenient);
    QZChem::QZSmilesParseOptions strict = QZSmilesTesting::Strict();
    strict.quiet = 1;
    QZGraphMolecule strictMol;
    EXPECT_EQ(Parse(strictMol, row.smiles, strict).ok, row.strict);
  }
}

struct BoundRow {
  const char* accepted;
  const char* refused;
};

// Every number in the text has a bound; one past it is refused rather than wrapped or cut.
TEST(SmilesParseErrors, NumberBounds) {
  const std::vector<BoundRow> rows = {
      {"[#255]", "[#256]"},
      {"[65535C]", "[65536C]"},
      {"[C+31]", "[C+32]"},
      {"[C-31]", "[C-32]"},
      {"[CH255]", "[CH256]"},
      {"[C:2147483647]", "[C:2147483648]"},
      {"[R2147483647]", "[R2147483648]"},
      {"[C@@H8]", "[C@@H9]"},
      {"[CH0000000000000000000001]", "[C:99999999999999999999999999]"},
      {"[000000000000000000013C]", "[99999999999999999999999999C]"},
  };
  for (const BoundRow& row : rows) {
    SCOPED_TRACE(row.accepted);
    QZGraphMolecule accepted;
    EXPECT_TRUE(Parse(accepted, row.accepted, QZSmilesTesting::Quiet()).ok);
    QZGraphMolecule refused;
    EXPECT_FALSE(Parse(refused, row.refused, QZSmilesTesting::Quiet()).ok) << row.refused;
  }
  // Thirty-one '+' signs pass the charge bound as well.
  QZGraphMolecule plus;
  EXPECT_TRUE(Parse(plus, ("[C" + std::string(31, '+') + "]").c_str()).ok);
  EXPECT_EQ(Atoms(plus)[0]->GetFormalCharge(), 31);
  EXPECT_FALSE(
      Parse(plus, ("[C" + std::string(32, '+') + "]").c_str(), QZSmilesTesting::Quiet()).ok);
  QZGraphMolecule at;
  EXPECT_TRUE(Parse(at, ("[C" + std::string(30, '@') + "]").c_str()).ok);
  EXPECT_FALSE(Parse(at, ("[C" + std::string(31, '@') + "]").c_str(), QZSmilesTesting::Quiet()).ok);
}

// Whatever happened, the molecule holds only bonds with two ends and a class from 1 to 5.
void ExpectWholeBonds(const QZChem::QZMolBase& mol) {
  for (const QZBondBase* bond : Bonds(mol)) {
    ASSERT_NE(bond->GetBgn(), nullptr);
    ASSERT_NE(bond->GetEnd(), nullptr);
    EXPECT_GE(bond->GetIntType(), 1u);
    EXPECT_LE(bond->GetIntType(), 5u);
  }
}

// Every prefix of varied SMILES parses or fails cleanly.
TEST(SmilesParseErrors, TruncatedTexts) {
  const std::vector<std::string> texts = {
      "C[C@@H](N)C(=O)O",
      "F/C=C/C1=CC=C(C=C1)[N+](=O)[O-] title",
      "c1ccc2c(c1)[nH]c1ccccc12",
      "[2H]C([2H])([2H])C%10CC%10",
      "CC(=O)O>[Pt]>CC(O)O",
      "C[C@H](F)O |&1:1,o2:0|",
      "C&1.N&=1",
      "C{R}[Fe@OH12+3:5]",
  };
  for (const std::string& text : texts) {
    for (size_t length = 0; length <= text.size(); ++length) {
      const std::string prefix = text.substr(0, length);
      SCOPED_TRACE(prefix);
      for (uint8_t cx = 0; cx < 2; ++cx) {
        QZChem::QZSmilesParseOptions opts = QZSmilesTesting::Quiet();
        opts.cxExtension = cx;
        QZGraphMolecule mol;
        Parse(mol, prefix.c_str(), opts);
        ExpectWholeBonds(mol);
      }
    }
  }
}

// Random text over the characters the grammar knows: no crash, no half bonds.
TEST(SmilesParseErrors, RandomTexts) {
  const std::string alphabet = "CcNnOo()[]=#$:/\\.%0123456789+-@H>&{}|* RrDTab,:";
  std::mt19937 random(17);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<size_t> length(0, 40);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const size_t n = length(random);
    for (size_t j = 0; j < n; ++j) text += alphabet[pick(random)];
    SCOPED_TRACE(text);
    QZChem::QZSmilesParseOptions opts = QZSmilesTesting::Quiet();
    opts.cxExtension = static_cast<uint8_t>(i % 2);
    QZGraphMolecule mol;
    Parse(mol, text.c_str(), opts);
    ExpectWholeBonds(mol);
  }
}

}  // namespace

}  // namespace qzsmilesparseerrors_test
