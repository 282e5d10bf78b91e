// Two bonds between one pair of atoms: every reader of a text format merges a repeated bond row
// into the first with a warning, and the writers whose output cannot hold such a pair refuse a
// molecule built with one. QZB, SKC, mmCIF and Maestro keep their cases with their own builders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzmcmolbase.h"
#include "chem/model/qzmol.h"
#include "chem/model/qzmolfactory.h"
#include "foundation/qziterhandle.h"
#include "tests/chem/formats/cdx/qzcdxtesting.h"
#include "tests/chem/formats/json/qzmoljsontesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzrepeatedbonds_test {

namespace {

using namespace QZChem;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

// Searches each recorded text for the fragment as a plain substring and stops at the first hit.
// Two calls may therefore be satisfied by two different messages, and a hit says nothing about how
// often the text was reported.
bool Said(const RecordingHandler& handler, const std::string& fragment) {
  for (const std::string& text : handler.Texts()) {
    if (text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

// One input for the reader test. The name becomes the end of the test's name, so GoogleTest needs
// it to be unique and free of spaces and punctuation.
struct ReaderCase {
  const char* name;
  uint32_t format;
  std::string text;
  uint32_t flavor;  // 0: the stream's default
};

// The title line, the program line and an empty comment line. A molfile's counts line has to be
// the fourth, so the cases append theirs directly to this.
std::string MdlHeader() { return "rep\n  -test-  0000000002D\n\n"; }

// Three carbons; atoms 1 and 2 are joined by a single bond row and then by a double one from the
// other end, so the kept bond shows whose order won.
const ReaderCase kReaders[] = {
    {"SdV2000", QZFormat::SDF,
     MdlHeader() + "  3  3  0  0  0  0  0  0  0  0999 V2000\n"
                   "    0.0000    0.0000    0.0000 C   0  0\n"
                   "    1.5000    0.0000    0.0000 C   0  0\n"
                   "    3.0000    0.0000    0.0000 C   0  0\n"
                   "  1  2  1  0\n  2  3  1  0\n  2  1  2  0\nM  END\n$$$$\n",
     0},
    {"MolV3000", QZFormat::MDL,
     MdlHeader() + "  0  0  0     0  0            999 V3000\n"
                   "M  V30 BEGIN CTAB\nM  V30 COUNTS 3 3 0 0 0\nM  V30 BEGIN ATOM\n"
                   "M  V30 1 C 0 0 0 0\nM  V30 2 C 1.5 0 0 0\nM  V30 3 C 3 0 0 0\n"
                   "M  V30 END ATOM\nM  V30 BEGIN BOND\n"
                   "M  V30 1 1 1 2\nM  V30 2 1 2 3\nM  V30 3 2 2 1\n"
                   "M  V30 END BOND\nM  V30 END CTAB\nM  END\n",
     0},
    {"Mol2", QZFormat::MOL2,
     "@<TRIPOS>MOLECULE\nrep\n 3 3 0 0 0\nSMALL\nNO_CHARGES\n\n@<TRIPOS>ATOM\n"
     "      1 C1   0.0000 0.0000 0.0000 C.3 1 MOL 0.0000\n"
     "      2 C2   1.5000 0.0000 0.0000 C.3 1 MOL 0.0000\n"
     "      3 C3   3.0000 0.0000 0.0000 C.3 1 MOL 0.0000\n"
     "@<TRIPOS>BOND\n     1 1 2 1\n     2 2 3 1\n     3 2 1 2\n",
     0},
    {"Json", QZFormat::JSON,
     QZMolJSONTesting::Doc(R"("title":"rep","atoms":[{},{},{}],)"
                           R"("bonds":[{"atoms":[0,1],"order":1},{"atoms":[1,2],"order":1},)"
                           R"({"atoms":[1,0],"order":2}])"),
     0},
    {"ChemComp", QZFormat::MMCIF,
     "data_REP\n_chem_comp.id REP\nloop_\n_chem_comp_atom.comp_id\n_chem_comp_atom.atom_id\n"
     "_chem_comp_atom.type_symbol\n_chem_comp_atom.charge\n_chem_comp_atom.model_Cartn_x\n"
     "_chem_comp_atom.model_Cartn_y\n_chem_comp_atom.model_Cartn_z\n"
     "REP C1 C 0 0.0 0.0 0.0\nREP C2 C 0 1.5 0.0 0.0\nREP C3 C 0 3.0 0.0 0.0\n"
     "loop_\n_chem_comp_bond.comp_id\n_chem_comp_bond.atom_id_1\n_chem_comp_bond.atom_id_2\n"
     "_chem_comp_bond.value_order\n_chem_comp_bond.pdbx_aromatic_flag\n"
     "REP C1 C2 SING N\nREP C2 C3 SING N\nREP C2 C1 DOUB N\n",
     QZFlavor::PerceiveRings},  // the reader alone: perception would set orders from the drawing
    {"MacroModel", QZFormat::MMOD,
     // Each atom line lists its neighbours; atom 1 names atom 2 twice.
     "     3  rep\n"
     "   3     2 1     2 2     0 0     0 0     0 0     0 0    0.000000    0.000000    0.000000\n"
     "   3     1 1     3 1     0 0     0 0     0 0     0 0    1.500000    0.000000    0.000000\n"
     "   3     2 1     0 0     0 0     0 0     0 0     0 0    3.000000    0.000000    0.000000\n",
     0},
    {"Cdx", QZFormat::CDX,
     QZCDXTesting::Document(
         QZCDXTesting::Node(1, 0, 0) + QZCDXTesting::Node(2, 1 << 16, 0) +
         QZCDXTesting::Node(3, 2 << 16, 0) + QZCDXTesting::Bond(10, 1, 2) +
         QZCDXTesting::Bond(11, 2, 3) +
         QZCDXTesting::Bond(12, 2, 1, QZCDXTesting::Prop(0x0600, QZCDXTesting::U16(2)))),
     QZCDXTesting::kDefaultIFlavor},
};

class RepeatedBondReaders : public testing::TestWithParam<ReaderCase> {};

TEST_P(RepeatedBondReaders, MergeTheRepeatIntoTheFirstWithAWarning) {
  const ReaderCase& row = GetParam();
  // Declared before the scope that refers to it, so that it is destroyed after that scope has
  // ended.
  RecordingHandler handler;
  ScopedHandler scope(handler);
  qzmolistream in;
  ASSERT_TRUE(in.SetFormat(row.format));
  // A flavor of 0 is not passed on: setting it would replace the stream's default flavor with no
  // flags at all.
  if (row.flavor) {
    ASSERT_TRUE(in.SetFlavor(row.format, row.flavor));
  }
  ASSERT_TRUE(in.openstring(row.text));
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  // A repeated bond must not make the read fail. If it does, the recorded messages are printed
  // with the failure, and the checks below, which need a molecule, are not reached.
  ASSERT_TRUE(QZReadMoleculeLoop(in, *mol)) << testing::PrintToString(handler.Texts());
  std::vector<QZAtomBase*> atoms;
  // Gathers the atoms in iteration order, so that atoms[0] and atoms[1] are the pair the input
  // joins twice. The size check that follows is fatal because these two are indexed afterwards.
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol->GetAtoms()); atom; ++atom) atoms.push_back(*atom);
  ASSERT_EQ(atoms.size(), 3u);
  // The input has the bonds 1-2, 2-3 and again 2-1, so two are left after the merge. In the
  // MacroModel case atom 2 also lists atom 1, as that format states a bond from both ends, and
  // this must not count as a further bond.
  EXPECT_EQ(mol->NumBonds(), 2u);
  const QZBondBase* kept = mol->GetBond(atoms[0], atoms[1]);
  ASSERT_NE(kept, nullptr);
  // The first row gives order 1 and the repeat order 2. A result of 2 would mean that the later
  // row had replaced the first, and 3 that the orders had been added.
  EXPECT_EQ(kept->GetOrder(), 1u) << "the first row's order";
  // The atoms as the repeated row names them.
  EXPECT_TRUE(Said(handler, "Repeated bond between atoms 2 and 1 of ") ||
              Said(handler, "Repeated bond between atoms 1 and 2 of "))
      << testing::PrintToString(handler.Texts());
}

// The generator names each test after its row, so that a failure shows the format's name and not
// just an index.
INSTANTIATE_TEST_SUITE_P(Formats, RepeatedBondReaders, testing::ValuesIn(kReaders),
                         [](const testing::TestParamInfo<ReaderCase>& info) {
                           return std::string(info.param.name);
                         });

// Ethane with its one bond made twice, as a caller can build it.
std::unique_ptr<QZMolBase> DoublyBondedEthane() {
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  // The refusal quotes this title, and the writer test looks for it.
  mol->SetTitle("twice");
  QZAtomBase* a = mol->NewAtom(6);
  QZAtomBase* b = mol->NewAtom(6);
  const float xyz[2][3] = {{0.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}};
  mol->SetCoords(a, xyz[0]);
  mol->SetCoords(b, xyz[1]);
  mol->NewBond(a, b, 1);
  // The same pair with its ends swapped and the same order. A writer that compares begin and end
  // atoms without regard to direction finds it; one that compares them in order would miss it.
  mol->NewBond(b, a, 1);
  return mol;
}

// The parameter is the format code. GoogleTest registers this suite with the prefix "Formats/",
// which keeps it apart from the plain test of the same suite name further down.
class RepeatedBondWriters : public testing::TestWithParam<uint32_t> {};

TEST_P(RepeatedBondWriters, RefuseAMoleculeWithTwoBondsBetweenOnePair) {
  const uint32_t format = GetParam();
  RecordingHandler handler;
  ScopedHandler scope(handler);
  const auto mol = DoublyBondedEthane();
  qzmolostream out;
  ASSERT_TRUE(out.SetFormat(format));
  ASSERT_TRUE(out.openstring());
  // Accepts whatever result is not Done, so the kind of failure is left open. What is fixed is the
  // empty output and the message checked next.
  EXPECT_NE(QZWriteMoleculeByFormat(out, *mol), QZWriteResult::Done);
  // The refusal has to come before the first byte: a header or half a record left in the output
  // would spoil a file that holds other molecules.
  EXPECT_EQ(out.GetString(), "");
  // The message is looked for in two pieces, so the words between them, which may differ from
  // format to format, are not compared. Atoms are counted from 1 here, as in the readers' warning.
  EXPECT_TRUE(Said(handler, "Cannot write \"twice\" as "));
  EXPECT_TRUE(Said(handler, ": atoms 1 and 2 are joined by two bonds"))
      << testing::PrintToString(handler.Texts());
}

INSTANTIATE_TEST_SUITE_P(Formats, RepeatedBondWriters,
                         testing::Values(QZFormat::SDF, QZFormat::MDL, QZFormat::SMI,
                                         QZFormat::CXSMILES, QZFormat::CSV, QZFormat::JSON));

// A molecule of several conformers is refused once, before any of them is written.
TEST(RepeatedBondWriters, RefuseAMultiConformerMoleculeOnce) {
  RecordingHandler handler;
  ScopedHandler scope(handler);
  QZMol mol;
  // The molecule is built and written through its multi-conformer base.
  QZMCMolBase& mc = mol;
  mc.SetTitle("twice");
  QZAtomBase* a = mc.NewAtom(6);
  QZAtomBase* b = mc.NewAtom(6);
  mc.NewBond(a, b, 1);
  // Unlike DoublyBondedEthane, both bonds run from a to b and their orders differ, so the refusal
  // may depend neither on direction nor on equal orders.
  mc.NewBond(a, b, 2);
  // The conformers are added once the atoms and bonds exist, so the doubled bond belongs to the
  // one graph they share.
  mc.NewConf(mc.GetActive());
  mc.NewConf(mc.GetActive());
  qzmolostream out;
  ASSERT_TRUE(out.SetFormat(QZFormat::SDF));
  ASSERT_TRUE(out.openstring());
  // Passes the whole molecule to QZWriteMolecule, where the test above writes a single-conformer
  // one with QZWriteMoleculeByFormat.
  EXPECT_NE(QZWriteMolecule(out, mc), QZWriteResult::Done);
  EXPECT_EQ(out.GetString(), "");
  // Counts all messages, not just matching ones. A check repeated for each conformer would report
  // the same bond pair several times and fail here.
  EXPECT_EQ(handler.Texts().size(), 1u) << testing::PrintToString(handler.Texts());
}

}  // namespace

}  // namespace qzrepeatedbonds_test
