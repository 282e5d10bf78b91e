// What the MDL writer states for readers whose tables differ from ours: the valence of atoms whose
// hydrogens other valence tables would give otherwise, and a pseudo-atom symbol (or "*") for an
// atom without element, never a name that readers refuse or take for an element.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/formats/mdl/qzmdlflavors.h"  // for QZChem::QZOFlavor::MDL
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/smiles/qzsmilesparse.h"
#include "tests/chem/formats/mdl/qzmdltesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzmdlwritestated_test {

namespace {

using namespace QZChem;
using QZMDLTesting::Atoms;
using QZMDLTesting::ReadAll;

constexpr uint32_t kFlavor = QZMDLTesting::kDefaultOFlavor | QZOFlavor::MDL::NoDate;
constexpr uint32_t kV3000 = kFlavor | QZOFlavor::MDL::AlwaysV3000;

struct Written {
  std::string text;
  std::vector<std::string> warnings;
};

Written WriteSD(QZMolBase& mol, uint32_t flavor) {
  qzmolostream out;
  EXPECT_TRUE(out.SetFormat(QZFormat::SDF));
  EXPECT_TRUE(out.SetFlavor(QZFormat::SDF, flavor));
  EXPECT_TRUE(out.openstring());
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    EXPECT_EQ(QZWriteResult::Done, QZWriteMoleculeByFormat(out, mol));
  }
  Written written{out.GetString(), {}};
  for (const QZErrorTesting::Message& message : handler.Messages()) {
    written.warnings.push_back(message.text);
  }
  return written;
}

std::string Line(const std::string& text, size_t index) {
  size_t start = 0;
  for (size_t i = 0; i < index && start != std::string::npos; ++i) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "";
  return text.substr(start, text.find('\n', start) - start);
}

// The V2000 valence field and the V3000 atom line of the first atom.
std::string ValenceField(const std::string& text) { return Line(text, 4).substr(48, 3); }
std::string V3000FirstAtom(const std::string& text) { return Line(text, 7); }

std::vector<uint32_t> Hydrogens(const QZMolBase& mol) {
  std::vector<uint32_t> counts;
  for (const QZAtomBase* atom : Atoms(mol)) counts.push_back(atom->GetImplicitHCount());
  return counts;
}

// The first atom of each row is the one checked. RDKit's tables give a thallium two hydrogens
// more, aluminium one at five bonds, a thallium cation two, a neutral nitrogen of valence 5 none,
// a silicon cation one; a plain organic atom, an ammonium, a nitro nitrogen and an alkoxide every
// reader gives alike.
struct ValenceRow {
  const char* smiles;
  const char* v2000;  // the valence field, "  0" when none is stated
  const char* v3000;  // what the V3000 atom line ends with
};

TEST(MDLWriteStated, ValenceWhereReadersTablesDiffer) {
  const ValenceRow rows[] = {
      {"[Tl]C", "  1", " 0 VAL=1"},
      {"[Al](C)(C)(C)(C)C", "  5", " 0 VAL=5"},
      {"[Tl+]", " 15", " CHG=1 VAL=-1"},
      {"[Na+]", " 15", " CHG=1 VAL=-1"},
      {"[NH](C)(C)(C)C", "  5", " 0 VAL=5"},
      {"[Si+](C)(C)C", "  3", " CHG=1 VAL=3"},
      {"[Cl-]", " 15", " CHG=-1 VAL=-1"},
      {"[O-]C", "  0", " CHG=-1"},
      {"CCO", "  0", " 0"},
      {"[N+](C)(C)(C)C", "  0", " CHG=1"},
      {"N(=O)(=O)C", "  0", " 0"},
  };
  for (const ValenceRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    ASSERT_TRUE(QZParseSmiles(mol, row.smiles, false, false));
    const std::string v2000 = WriteSD(mol, kFlavor).text;
    EXPECT_EQ(ValenceField(v2000), row.v2000) << v2000;
    const std::string v3000 = WriteSD(mol, kV3000).text;
    const std::string atomLine = V3000FirstAtom(v3000);
    const std::string ending = row.v3000;
    EXPECT_EQ(atomLine.substr(atomLine.size() - std::min(atomLine.size(), ending.size())), ending)
        << v3000;
    for (const std::string& text : {v2000, v3000}) {
      auto back = ReadAll(text, QZFormat::SDF);
      ASSERT_EQ(back.size(), 1u);
      EXPECT_EQ(Hydrogens(*back[0]), Hydrogens(mol)) << text;
    }
  }
}

// The carbon of a carbonyl bound to a metal over a bond of order 0 has no hydrogens by our table
// and two by the plain one: its valence is stated.
TEST(MDLWriteStated, ValenceOfTheCarbonylCarbonOfAMetal) {
  QZGraphMolecule mol;
  QZAtomBase* carbon = mol.NewAtom(6);
  mol.NewBond(carbon, mol.NewAtom(26), 0);
  mol.NewBond(carbon, mol.NewAtom(8), 2);
  const std::string v2000 = WriteSD(mol, kFlavor).text;
  EXPECT_EQ(ValenceField(v2000), "  2") << v2000;
  EXPECT_EQ(V3000FirstAtom(WriteSD(mol, kV3000).text).substr(0, 9), "M  V30 1 ");
  EXPECT_NE(V3000FirstAtom(WriteSD(mol, kV3000).text).find(" VAL=2"), std::string::npos);
  EXPECT_EQ(Hydrogens(*ReadAll(v2000, QZFormat::SDF).at(0)), Hydrogens(mol));
}

// An atom without element keeps its name only when it is a pseudo-atom symbol; any other name is
// written "*" with a warning, and never read back as an element ("Ca" would be calcium).
struct SymbolRow {
  const char* name;
  const char* symbol;
  bool warned;
};

TEST(MDLWriteStated, PseudoAtomSymbolOrAStar) {
  const SymbolRow rows[] = {
      {"LP", "LP", false}, {"A", "A", false},     {"Q", "Q", false},     {"*", "*", false},
      {"XD1", "*", true},  {"Ob1", "*", true},    {"LP1", "*", true},    {"Ca", "*", true},
  };
  for (const SymbolRow& row : rows) {
    SCOPED_TRACE(row.name);
    QZGraphMolecule mol;
    mol.SetTitle("named");
    QZAtomBase* dummy = mol.NewAtom(0);
    dummy->SetName(row.name);
    QZAtomBase* carbon = mol.NewAtom(6);
    carbon->SetImplicitHCount(3);
    mol.NewBond(dummy, carbon, 1);
    for (const uint32_t flavor : {kFlavor, kV3000}) {
      const Written written = WriteSD(mol, flavor);
      const std::string v2000 = Line(written.text, 4);
      const std::string v3000 = V3000FirstAtom(written.text);
      const std::string symbol = flavor == kFlavor
                                     ? v2000.substr(31, v2000.find(' ', 31) - 31)
                                     : v3000.substr(9, v3000.find(' ', 9) - 9);
      EXPECT_EQ(symbol, row.symbol) << written.text;
      EXPECT_EQ(written.warnings.size(), row.warned ? 1u : 0u);
      if (row.warned && !written.warnings.empty()) {
        EXPECT_NE(written.warnings[0].find(std::string("'") + row.name + "'"), std::string::npos)
            << written.warnings[0];
      }
      auto back = ReadAll(written.text, QZFormat::SDF);
      ASSERT_EQ(back.size(), 1u);
      EXPECT_EQ(Atoms(*back[0])[0]->GetAtomicNum(), 0u);
    }
  }
}

}  // namespace

}  // namespace qzmdlwritestated_test
