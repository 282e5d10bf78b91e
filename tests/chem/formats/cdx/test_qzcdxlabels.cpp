// Nodes that stand for more than one atom, built as drawing programs write them: abbreviations
// whose group counts its connection point as a hydrogen, labels of the abbreviation table,
// labels read letter by letter, formula labels, labels naming nothing known, groups with two
// connection points in their bond order; and the table itself.
#include <gtest/gtest.h>

#include <cstddef>  // for size_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

#include "chem/formats/cdx/qzcdxgroups.h"         // for QZChem::QZCDXLabelGroups
#include "chem/formats/qzmolannotations.h"        // for QZChem::QZGetAtomComment
#include "chem/formats/mdl/qztypicalvalence.h"    // for QZChem::QZGetTypicalImplicitHCount
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                 // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"              // for QZChem::QZNewMolBase
#include "chem/perception/qzaromaticity.h"        // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"           // for QZChem::QZAroModel
#include "chem/smiles/qzsmilesflavor.h"  // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilesparse.h"            // for QZChem::QZParseSmiles
#include "chem/smiles/qzsmileswriter.h"           // for QZChem::QZCreateSmilesString
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "tests/chem/formats/cdx/qzcdxtesting.h"  // for QZCDXTesting::Document
#include "tests/foundation/qzerrortesting.h"      // for QZErrorTesting::RecordingHandler

namespace qzcdxlabels_test {

namespace test_qzcdxlabels {

using namespace QZCDXTesting;
using QZChem::QZAtomBase;
using QZChem::QZMolBase;

namespace {

constexpr int32_t kBond = 1966080;

std::string Canonical(const QZMolBase& mol) {
  std::unique_ptr<QZMolBase> copy(mol.CreateCopy());
  QZChem::QZAssignAromaticFlags(*copy, QZChem::QZAroModel::Quorvane);
  std::string smiles;
  QZChem::QZCreateSmilesString(smiles, *copy, QZChem::QZOFlavor::SMILES::CanonicalIsomeric);
  return smiles;
}

std::string CanonicalOf(const std::string& smiles) {
  std::unique_ptr<QZMolBase> mol(QZChem::QZNewMolBase(1));
  EXPECT_TRUE(QZChem::QZParseSmiles(*mol, smiles, false, false)) << smiles;
  return Canonical(*mol);
}

std::string Element(uint32_t number) { return Prop(0x0402, U16(number)); }
std::string Hydrogens(uint32_t count) { return Prop(0x042B, U16(count)); }
std::string NodeType(uint32_t type) { return Prop(0x0400, U16(type)); }
// A Text object as drawing programs write it: one 10-byte style run before the text.
std::string Label(const std::string& text) {
  return Begin(0x8006, 0) + Prop(0x0700, U16(1) + std::string(10, '\0') + text) + End();
}
std::string Ids(std::initializer_list<uint32_t> ids) {
  std::string bytes;
  for (const uint32_t id : ids) bytes += U32(id);
  return bytes;
}
// A node of the given type and label; nested holds its fragment, if any.
std::string LabelNode(uint32_t id, int32_t x, uint32_t type, const std::string& label,
                      const std::string& more = "") {
  return Begin(0x8004, id) + Prop(0x0200, I32(0) + I32(x)) + NodeType(type) + Label(label) +
         more + End();
}
std::string Fragment(uint32_t id, const std::string& items) {
  return Begin(0x8003, id) + items + End();
}
std::string Point(uint32_t id) { return Node(id, 0, 0, NodeType(12)); }

struct Case {
  const char* what;
  std::string items;  // the fragment's nodes and bonds
  const char* smiles;
};

}  // namespace

TEST(CDXLabels, NodesStandingForGroupsReadAsTheGroups) {
  const Case cases[] = {
      // Me counted as CH4 and CN as HCN beside their connection points: acetonitrile, not
      // [CH4][CH]#N.
      {"hydrogens counted for the connection points",
       LabelNode(1, 0, 5, "Me",
                 Fragment(10, Node(11, 0, 0, Hydrogens(4)) + Point(12) + Bond(13, 12, 11))) +
           LabelNode(2, kBond, 5, "CN",
                     Fragment(20, Node(21, kBond, 0, Hydrogens(1)) + Point(22) +
                                      Node(23, 2 * kBond, 0, Element(7) + Hydrogens(0)) +
                                      Bond(24, 22, 21) + Bond(25, 21, 23, Prop(0x0600, U16(4))))) +
           Bond(3, 1, 2),
       "CC#N"},
      {"a table label without a group of its own",
       Node(1, 0, 0, Element(8)) + LabelNode(2, kBond, 0, "tBu") + Bond(3, 1, 2), "CC(C)(C)O"},
      {"a reversed table label", Node(1, 0, 0, Element(8)) + LabelNode(2, -kBond, 0, "F3C") +
                                     Bond(3, 1, 2),
       "OC(F)(F)F"},
      // "FMOC" taken letter by letter as F, a placeholder M, O and C: the table's group instead.
      {"a label the drawing program read letter by letter",
       Node(1, 0, 0, Element(7)) +
           LabelNode(2, kBond, 5, "FMOC",
                     Fragment(20, Node(21, kBond, 0) + Node(22, kBond, kBond, Element(8)) +
                                      Node(23, 2 * kBond, 0, NodeType(7)) +
                                      Node(24, 3 * kBond, 0, Element(9)) + Point(25) +
                                      Bond(26, 25, 21) + Bond(27, 21, 22, Prop(0x0600, U16(2))) +
                                      Bond(28, 21, 23) + Bond(29, 23, 24))) +
           Bond(3, 1, 2),
       "NC(=O)OCC1c2ccccc2-c2ccccc12"},
      {"a formula label over two lines", Node(1, 0, 0) + LabelNode(2, kBond, 0, "H\rN") +
                                             Node(3, 2 * kBond, 0) + Bond(4, 1, 2) +
                                             Bond(5, 2, 3),
       "CNC"},
      {"a charged formula label", Node(1, 0, 0) + LabelNode(2, kBond, 0, "NH3+") + Bond(3, 1, 2),
       "C[NH3+]"},
      // Bond 5 comes first in the node's bond order and the fragment puts point 25 (at the
      // carbon) first: fluorine on the carbon, chlorine on the oxygen.
      {"two connection points in the node's bond order",
       Node(1, 0, 0, Element(17)) + Node(2, 0, 2 * kBond, Element(9)) +
           LabelNode(3, kBond, 5, "OCH2",
                     Prop(0x0431, Ids({5, 4})) +
                         Fragment(20, Node(21, kBond, 0, Element(8)) + Node(22, kBond, kBond) +
                                          Point(24) + Point(25) + Bond(26, 21, 22) +
                                          Bond(27, 24, 21) + Bond(28, 25, 22) +
                                          Prop(0x0505, Ids({25, 24})))) +
           Bond(4, 1, 3) + Bond(5, 2, 3),
       "FCOCl"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scope(handler);
    const ReadOutcome outcome = ReadAll(Document(row.items));
    ASSERT_EQ(outcome.mols.size(), 1u);
    EXPECT_EQ(Canonical(*outcome.mols[0]), CanonicalOf(row.smiles));
    EXPECT_FALSE(handler.Has("names no group")) << "every label here is known";
  }
}

// A label naming nothing known, and an abbreviation with more outer bonds than its group has
// connection points: element-less atoms that keep their labels and their bonds, with a warning.
TEST(CDXLabels, LabelsNamingNothingKnownStayElementLessAtoms) {
  const Case cases[] = {
      {"an unknown label", Node(1, 0, 0) + LabelNode(2, kBond, 0, "Ado") + Bond(3, 1, 2), "C*"},
      // The point's only bond names no other end: the group has nothing to attach.
      {"a connection point whose bond has one end",
       Node(1, 0, 0) +
           LabelNode(2, kBond, 5, "Xyz",
                     Fragment(20, Node(21, kBond, 0) + Point(22) + Begin(0x8005, 23) +
                                      Prop(0x0604, U32(22)) + End())) +
           Bond(3, 1, 2),
       "C*"},
      {"more outer bonds than connection points",
       Node(1, 0, 0) + Node(2, 0, kBond) + Node(3, 0, 2 * kBond) +
           LabelNode(4, kBond, 4, "Lys",
                     Prop(0x0431, Ids({5, 6, 7})) +
                         Fragment(20, Node(21, kBond, 0, Element(7)) + Node(22, kBond, kBond) +
                                          Point(23) + Point(24) + Bond(25, 21, 22) +
                                          Bond(26, 23, 21) + Bond(27, 24, 22))) +
           Bond(5, 1, 4) + Bond(6, 2, 4) + Bond(7, 3, 4),
       "C*(C)C"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scope(handler);
    const ReadOutcome outcome = ReadAll(Document(row.items));
    ASSERT_EQ(outcome.mols.size(), 1u);
    EXPECT_EQ(Canonical(*outcome.mols[0]), CanonicalOf(row.smiles));
    EXPECT_TRUE(handler.Has("names no group or element this reader knows"));
    size_t labelled = 0;
    for (const QZAtomBase* atom : Atoms(*outcome.mols[0])) {
      if (atom->GetAtomicNum() == 0) {
        EXPECT_NE(std::string(QZChem::QZGetAtomComment(atom)), "");
        ++labelled;
      }
    }
    EXPECT_EQ(labelled, 1u);
  }
}

// Every group parses as a strict SMILES, and its first atom, where the label's bond attaches,
// has a hydrogen to give up for it.
TEST(CDXLabels, EveryGroupOfTheTableAttachesAtItsFirstAtom) {
  size_t count = 0;
  const QZChem::QZCDXLabelGroup* groups = QZChem::QZCDXLabelGroups(count);
  ASSERT_GT(count, 50u);
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(groups[i].label);
    std::unique_ptr<QZMolBase> mol(QZChem::QZNewMolBase(1));
    ASSERT_TRUE(QZChem::QZParseSmiles(*mol, groups[i].smiles, false, true));
    QZSystem::QZIterHandle<QZAtomBase> first(mol->GetAtoms());
    EXPECT_GE(QZChem::QZGetTypicalImplicitHCount(**first), 1u);
    EXPECT_EQ(QZChem::QZFindCDXLabelGroup(groups[i].label), groups[i].smiles);
  }
  EXPECT_STREQ(QZChem::QZFindCDXLabelGroup("FMOC"), QZChem::QZFindCDXLabelGroup("Fmoc"));
  EXPECT_EQ(QZChem::QZFindCDXLabelGroup("ME"), nullptr) << "short labels match as written";
}

TEST(CDXLabels, FormulaLabels) {
  struct Row {
    const char* label;
    bool formula;
    uint32_t element;
    int hydrogens;
    int charge;
  };
  const Row rows[] = {
      {"OH", true, 8, 1, 0},   {"HO", true, 8, 1, 0},    {"H2N", true, 7, 2, 0},
      {"NH3+", true, 7, 3, 1}, {"+H3N", true, 7, 3, 1},  {"O-", true, 8, -1, -1},
      {"Cl", true, 17, -1, 0}, {"Zn2+", true, 30, -1, 2}, {"Ado", false, 0, 0, 0},
      {"CH2CH2", false, 0, 0, 0}, {"X", false, 0, 0, 0}, {"cl", false, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    QZChem::QZCDXFormula formula;
    ASSERT_EQ(QZChem::QZParseCDXFormulaLabel(row.label, formula), row.formula);
    if (!row.formula) continue;
    EXPECT_EQ(formula.element, row.element);
    EXPECT_EQ(formula.hydrogens, row.hydrogens);
    EXPECT_EQ(formula.charge, row.charge);
  }
}

}  // namespace test_qzcdxlabels

}  // namespace qzcdxlabels_test
