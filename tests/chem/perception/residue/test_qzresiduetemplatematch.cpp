// The residue template matcher on small side chains and bases hung on a named backbone or sugar:
// the names and atom names it gives, its fallback to the known beginning of a side chain, the
// capacity of its lists, its refusal of malformed programs, and the pattern compiler.
#include "chem/perception/residue/qzresiduetemplatematch.h"

#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <cstring>  // for std::memcmp
#include <map>      // for std::map
#include <set>      // for std::set
#include <sstream>  // for std::istringstream
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzelements.h"                             // for QZChem::QZGetAtomicNumFromSymbol
#include "chem/model/qzgraphmolecule.h"                        // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresiduetables.h"           // for QZChem::QZAtomCodeToName
#include "chem/perception/residue/qzresiduetemplatecompile.h"  // for QZChem::QZCompileResiduePatterns
#include "chem/perception/residue/qzresiduework.h"             // for QZChem::QZResidueAtomWork
#include "tests/foundation/qzerrortesting.h"                   // for RecordingHandler, ScopedHandler

namespace qzresiduetemplatematch_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZCompileResiduePatterns;
using QZChem::QZMatchResidueTemplate;
using QZChem::QZPackResidueName;
using QZChem::QZResidueAtomWork;
using QZChem::QZResidueInstruction;
using QZChem::QZResiduePattern;
using QZChem::QZResidueProgram;
using QZChem::QZUnpackResidueName;
namespace Op = QZChem::QZResidueOp;

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The code whose name without blanks is label ("CA" for " CA ", "SE" for "SE  "), found in the
// code table itself; 0 for labels that are no atom name.
uint32_t CodeOf(const std::string& label) {
  for (uint32_t code = 1; code < 256; ++code) {
    const char* name = QZChem::QZAtomCodeToName(code);
    if (!name) continue;
    std::string bare;
    for (const char* c = name; *c; ++c)
      if (*c != ' ') bare += *c;
    if (bare == label) return code;
  }
  return 0;
}

// A molecule of labelled atoms with one zero-filled work record per atom index. With hydrogens,
// every atom gets one, created and bonded before the atom's other bonds so that it comes first
// among the neighbours.
class Fragment {
 public:
  explicit Fragment(bool hydrogens = false) : hydrogens_(hydrogens) {}

  // "label:Symbol ..."
  void Atoms(const std::string& spec) {
    for (const std::string& word : Words(spec)) {
      const size_t colon = word.find(':');
      const std::string label = word.substr(0, colon);
      QZAtomBase* atom = Add(label, QZChem::QZGetAtomicNumFromSymbol(word.c_str() + colon + 1));
      if (hydrogens_) mol_.NewBond(atom, Add("H" + label, 1), 1);
    }
  }

  // "a-b ..." single bonds, "a~b" a bond of order 0.
  void Bonds(const std::string& spec) {
    for (const std::string& word : Words(spec)) {
      const size_t cut = word.find_first_of("-~");
      mol_.NewBond(atoms_.at(word.substr(0, cut)), atoms_.at(word.substr(cut + 1)),
                   word[cut] == '~' ? 0 : 1);
    }
  }

  // The frame atoms named as chain tracing would have named them, in residue 7 of chain B.
  void NameFrame(const std::string& labels) {
    work_.assign(mol_.GetMaxAtomIdx(), QZResidueAtomWork{});
    for (const std::string& label : Words(labels)) {
      QZResidueAtomWork& record = Work(label);
      QZChem::QZSetWorkAtomCode(record, CodeOf(label));
      record.residueNumber = 7;
      record.chain = 'B';
      frame_.insert(label);
    }
  }

  QZAtomBase& At(const std::string& label) { return *atoms_.at(label); }
  QZResidueAtomWork& Work(const std::string& label) { return work_[At(label).GetIdx()]; }
  QZResidueAtomWork* WorkArray() { return work_.data(); }
  const std::vector<QZResidueAtomWork>& AllWork() const { return work_; }

  std::string Match(const char* start, const QZResidueProgram& program) {
    return QZUnpackResidueName(QZMatchResidueTemplate(At(start), WorkArray(), program));
  }

  // The frame keeps its records; the atoms labelled in named got the code and name of their
  // label in residue 7 of chain B; every other atom is untouched.
  void ExpectNamed(const std::string& named) {
    const std::vector<std::string> list = Words(named);
    const std::set<std::string> wanted(list.begin(), list.end());
    for (const auto& [label, atom] : atoms_) {
      SCOPED_TRACE(label);
      const QZResidueAtomWork& record = work_[atom->GetIdx()];
      const bool isNamed = frame_.count(label) || wanted.count(label);
      EXPECT_EQ(record.code, isNamed ? CodeOf(label) : 0u);
      const char* name = QZChem::QZAtomCodeToName(record.code);
      EXPECT_STREQ(record.atomName, isNamed ? name : "");
      EXPECT_EQ(record.residueNumber, isNamed ? 7 : 0);
      EXPECT_EQ(record.chain, isNamed ? 'B' : 0);
      EXPECT_EQ(record.residueName[0], 0) << "the caller names the residue";
    }
  }

 private:
  QZAtomBase* Add(const std::string& label, uint32_t element) {
    QZAtomBase* atom = mol_.NewAtom(element);
    atoms_[label] = atom;
    return atom;
  }

  bool hydrogens_;
  QZChem::QZGraphMolecule mol_;
  std::map<std::string, QZAtomBase*> atoms_;
  std::set<std::string> frame_;
  std::vector<QZResidueAtomWork> work_;
};

// N, CA, C and O of one residue, named; the side chain hangs on CA.
void AddBackbone(Fragment& fragment, const std::string& sideAtoms, const std::string& sideBonds) {
  fragment.Atoms("N:N CA:C C:C O:O");
  fragment.Atoms(sideAtoms);
  fragment.Bonds("N-CA CA-C C-O");
  fragment.Bonds(sideBonds);
  fragment.NameFrame("N CA C O");
}

// C1' with its sugar neighbours O4' and C2', named; the base hangs on C1'.
void AddSugar(Fragment& fragment, const std::string& baseAtoms, const std::string& baseBonds) {
  fragment.Atoms("C1':C O4':O C2':C");
  fragment.Atoms(baseAtoms);
  fragment.Bonds("C1'-O4' C1'-C2'");
  fragment.Bonds(baseBonds);
  fragment.NameFrame("C1' O4' C2'");
}

struct Template {
  const char* name;
  const char* atoms;  // in creation order, which breaks ties between equal atoms
  const char* bonds;
};

// Every side-chain atom is labelled with the name the matcher must give it. Atoms are listed in
// the usual PDB order, which often puts the atom taken first later (ASN's ND2 after OD1, ILE's CG2
// after CG1, HIS's CD2 after ND1), so the removal order by element and degree is exercised.
const Template kSideChains[] = {
    {"ALA", "CB:C", "CA-CB"},
    {"ARG", "CB:C CG:C CD:C NE:N CZ:C NH1:N NH2:N",
     "CA-CB CB-CG CG-CD CD-NE NE-CZ CZ-NH1 CZ-NH2"},
    {"ASN", "CB:C CG:C OD1:O ND2:N", "CA-CB CB-CG CG-OD1 CG-ND2"},
    {"ASP", "CB:C CG:C OD1:O OD2:O", "CA-CB CB-CG CG-OD1 CG-OD2"},
    {"CYS", "CB:C SG:S", "CA-CB CB-SG"},
    {"GLN", "CB:C CG:C CD:C OE1:O NE2:N", "CA-CB CB-CG CG-CD CD-OE1 CD-NE2"},
    {"GLU", "CB:C CG:C CD:C OE1:O OE2:O", "CA-CB CB-CG CG-CD CD-OE1 CD-OE2"},
    {"GLY", "", ""},
    {"HIS", "CB:C CG:C ND1:N CD2:C CE1:C NE2:N",
     "CA-CB CB-CG CG-ND1 CG-CD2 ND1-CE1 CD2-NE2 CE1-NE2"},
    {"ILE", "CB:C CG1:C CG2:C CD1:C", "CA-CB CB-CG1 CB-CG2 CG1-CD1"},
    {"LEU", "CB:C CG:C CD1:C CD2:C", "CA-CB CB-CG CG-CD1 CG-CD2"},
    {"LYS", "CB:C CG:C CD:C CE:C NZ:N", "CA-CB CB-CG CG-CD CD-CE CE-NZ"},
    {"MET", "CB:C CG:C SD:S CE:C", "CA-CB CB-CG CG-SD SD-CE"},
    {"PHE", "CB:C CG:C CD1:C CD2:C CE1:C CE2:C CZ:C",
     "CA-CB CB-CG CG-CD1 CG-CD2 CD1-CE1 CD2-CE2 CE1-CZ CE2-CZ"},
    {"PRO", "CB:C CG:C CD:C", "CA-CB CB-CG CG-CD CD-N"},
    {"SER", "CB:C OG:O", "CA-CB CB-OG"},
    {"THR", "CB:C OG1:O CG2:C", "CA-CB CB-OG1 CB-CG2"},
    // CG before CE2: the ring closes at CD2 by CG first.
    {"TRP", "CB:C CG:C CD1:C CD2:C NE1:N CE2:C CE3:C CZ2:C CZ3:C CH2:C",
     "CA-CB CB-CG CG-CD1 CG-CD2 CD1-NE1 CD2-CE2 CD2-CE3 NE1-CE2 CE2-CZ2 CE3-CZ3 CZ2-CH2 "
     "CZ3-CH2"},
    // CE2 before CG: the ring closes by CE2 first.
    {"TRP", "CB:C CE2:C CG:C CD1:C CD2:C NE1:N CE3:C CZ2:C CZ3:C CH2:C",
     "CA-CB CB-CG CG-CD1 CG-CD2 CD1-NE1 CD2-CE2 CD2-CE3 NE1-CE2 CE2-CZ2 CE3-CZ3 CZ2-CH2 "
     "CZ3-CH2"},
    {"TYR", "CB:C CG:C CD1:C CD2:C CE1:C CE2:C CZ:C OH:O",
     "CA-CB CB-CG CG-CD1 CG-CD2 CD1-CE1 CD2-CE2 CE1-CZ CE2-CZ CZ-OH"},
    {"VAL", "CB:C CG1:C CG2:C", "CA-CB CB-CG1 CB-CG2"},
    // The phosphate oxygens are named in pending order: the lowest index becomes O3P.
    {"SEP", "CB:C OG:O P:P O3P:O O2P:O O1P:O", "CA-CB CB-OG OG-P P-O3P P-O2P P-O1P"},
    {"TPO", "CB:C OG1:O CG2:C P:P O3P:O O2P:O O1P:O",
     "CA-CB CB-OG1 CB-CG2 OG1-P P-O3P P-O2P P-O1P"},
    {"MSE", "CB:C CG:C SE:Se CE:C", "CA-CB CB-CG CG-SE SE-CE"},
    {"CSD", "CB:C SG:S OD1:O OD2:O", "CA-CB CB-SG SG-OD1 SG-OD2"},
    {"HYP", "CB:C CG:C CD:C OD:O", "CA-CB CB-CG CG-CD CG-OD CD-N"},
    // The first ring carbon taken from CG is named CD2 here.
    {"PTR", "CB:C CG:C CD2:C CD1:C CE2:C CE1:C CZ:C OH:O P:P O3P:O O2P:O O1P:O",
     "CA-CB CB-CG CG-CD1 CG-CD2 CD1-CE1 CD2-CE2 CE1-CZ CE2-CZ CZ-OH OH-P P-O3P P-O2P P-O1P"},
};

// Purines come in two atom orders: C6 and C4 tie as the neighbours of C5, the lower index is taken
// first, and each order walks the ring its own way.
const Template kBases[] = {
    {"  A", "N9:N C8:C N7:N C5:C C6:C N6:N N1:N C2:C N3:N C4:C",
     "C1'-N9 N9-C8 C8-N7 N7-C5 C5-C6 C6-N6 C6-N1 N1-C2 C2-N3 N3-C4 C4-C5 C4-N9"},
    {"  A", "N9:N C8:C N7:N C5:C C4:C N3:N C2:C N1:N C6:C N6:N",
     "C1'-N9 N9-C8 C8-N7 N7-C5 C5-C6 C6-N6 C6-N1 N1-C2 C2-N3 N3-C4 C4-C5 C4-N9"},
    {"  C", "N1:N C2:C O2:O N3:N C4:C N4:N C5:C C6:C",
     "C1'-N1 N1-C2 C2-O2 C2-N3 N3-C4 C4-N4 C4-C5 C5-C6 C6-N1"},
    {"  G", "N9:N C8:C N7:N C5:C C6:C O6:O N1:N C2:C N2:N N3:N C4:C",
     "C1'-N9 N9-C8 C8-N7 N7-C5 C5-C6 C6-O6 C6-N1 N1-C2 C2-N2 C2-N3 N3-C4 C4-C5 C4-N9"},
    {"  G", "N9:N C8:C N7:N C5:C C4:C N3:N C2:C N2:N N1:N C6:C O6:O",
     "C1'-N9 N9-C8 C8-N7 N7-C5 C5-C6 C6-O6 C6-N1 N1-C2 C2-N2 C2-N3 N3-C4 C4-C5 C4-N9"},
    {"  T", "N1:N C2:C O2:O N3:N C4:C O4:O C5:C C5M:C C6:C",
     "C1'-N1 N1-C2 C2-O2 C2-N3 N3-C4 C4-O4 C4-C5 C5-C5M C5-C6 C6-N1"},
    {"  U", "N1:N C2:C O2:O N3:N C4:C O4:O C5:C C6:C",
     "C1'-N1 N1-C2 C2-O2 C2-N3 N3-C4 C4-O4 C4-C5 C5-C6 C6-N1"},
};

std::string Labels(const char* atoms) {
  std::string labels;
  for (const std::string& word : Words(atoms)) labels += word.substr(0, word.find(':')) + " ";
  return labels;
}

class KnownResidueTest : public ::testing::TestWithParam<bool> {};

TEST_P(KnownResidueTest, NamesEveryAtomOfTheKnownSideChains) {
  for (const Template& row : kSideChains) {
    SCOPED_TRACE(row.name);
    SCOPED_TRACE(row.atoms);
    Fragment fragment(GetParam());
    AddBackbone(fragment, row.atoms, row.bonds);
    EXPECT_EQ(fragment.Match("CA", QZChem::QZProteinSideChainProgram()), row.name);
    fragment.ExpectNamed(Labels(row.atoms));
  }
}

TEST_P(KnownResidueTest, NamesEveryAtomOfTheKnownBases) {
  for (const Template& row : kBases) {
    SCOPED_TRACE(row.name);
    SCOPED_TRACE(row.atoms);
    Fragment fragment(GetParam());
    AddSugar(fragment, row.atoms, row.bonds);
    EXPECT_EQ(fragment.Match("C1'", QZChem::QZNucleicBaseProgram()), row.name);
    fragment.ExpectNamed(Labels(row.atoms));
  }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutHydrogens, KnownResidueTest, ::testing::Bool());

TEST(QZMatchResidueTemplate, TwoSideChainsOnOneCaGiveNoName) {
  Fragment fragment;
  AddBackbone(fragment, "CB:C CX:C", "CA-CB CA-CX");
  const std::vector<QZResidueAtomWork> before = fragment.AllWork();
  EXPECT_EQ(QZMatchResidueTemplate(fragment.At("CA"), fragment.WorkArray(),
                                   QZChem::QZProteinSideChainProgram()),
            0u);
  fragment.ExpectNamed("");
  EXPECT_EQ(std::memcmp(before.data(), fragment.AllWork().data(),
                        before.size() * sizeof(QZResidueAtomWork)),
            0);
}

TEST(QZMatchResidueTemplate, CaWithoutUnnamedHeavyNeighboursIsGlycineNamingOnlyCa) {
  Fragment fragment(true);
  AddBackbone(fragment, "", "");
  fragment.Work("CA") = QZResidueAtomWork{};
  fragment.Work("CA").residueNumber = 7;
  fragment.Work("CA").chain = 'B';
  EXPECT_EQ(fragment.Match("CA", QZChem::QZProteinSideChainProgram()), "GLY");
  EXPECT_STREQ(fragment.Work("CA").atomName, " CA ");
  fragment.ExpectNamed("");
}

// Chains that go on beyond a known pattern by one atom with nothing else left to walk are named
// after the longest known beginning; atoms beyond it stay unnamed.
struct FallbackRow {
  const char* what;
  const char* atoms;
  const char* bonds;
  const char* name;
  const char* named;
};

const FallbackRow kFallbacks[] = {
    {"a CA whose only heavy neighbour is a chlorine", "X1:Cl", "CA-X1", "GLY", ""},
    {"a CB carrying a chlorine", "CB:C X1:Cl", "CA-CB CB-X1", "ALA", "CB"},
    {"a CG carrying an ether chain", "CB:C CG:C X1:O X2:C X3:C",
     "CA-CB CB-CG CG-X1 X1-X2 X2-X3", "ABA", "CB CG"},
    {"a serine OG carrying an ethyl group", "CB:C OG:O X1:C X2:C", "CA-CB CB-OG OG-X1 X1-X2",
     "SER", "CB OG"},
    {"a lysine NZ carrying an acetyl group", "CB:C CG:C CD:C CE:C NZ:N X1:C X2:O X3:C",
     "CA-CB CB-CG CG-CD CD-CE CE-NZ NZ-X1 X1-X2 X1-X3", "LYS", "CB CG CD CE NZ"},
    // The first branch of CB goes on while the second is still pending, so its count of 0 is no
    // fallback and the fallback of the start atom remains.
    {"a CB with two branches, the first going on", "CB:C X1:C X2:C X3:Cl X4:Br",
     "CA-CB CB-X1 CB-X2 X1-X3 X2-X4", "GLY", ""},
};

TEST(QZMatchResidueTemplate, FallsBackToTheLongestKnownBeginning) {
  for (const FallbackRow& row : kFallbacks) {
    SCOPED_TRACE(row.what);
    Fragment fragment;
    AddBackbone(fragment, row.atoms, row.bonds);
    EXPECT_EQ(fragment.Match("CA", QZChem::QZProteinSideChainProgram()), row.name);
    fragment.ExpectNamed(row.named);
  }
}

// Metal contacts written as bonds of order 0 are no part of a side chain: walked, they would add
// a branch that no pattern has.
TEST(QZMatchResidueTemplate, DoesNotWalkBondsOfOrderZero) {
  const Template rows[] = {
      {"ALA", "CB:C X1:Zn", "CA-CB CA~X1"},
      {"ASP", "CB:C CG:C OD1:O OD2:O X1:Zn", "CA-CB CB-CG CG-OD1 CG-OD2 OD1~X1 OD2~X1"},
  };
  for (const Template& row : rows) {
    SCOPED_TRACE(row.name);
    Fragment fragment;
    AddBackbone(fragment, row.atoms, row.bonds);
    EXPECT_EQ(fragment.Match("CA", QZChem::QZProteinSideChainProgram()), row.name);
    std::string named = Labels(row.atoms);
    named.erase(named.find("X1"));
    fragment.ExpectNamed(named);
  }
}

TEST(QZMatchResidueTemplate, NamedTestWantsTheStartsResidueNumberAndChain) {
  struct Row {
    const char* what;
    int32_t number;
    char chain;
    const char* name;
  };
  // A ring closing on an N named in another residue is a new atom: the ornithine pattern takes it.
  const Row rows[] = {{"own residue", 7, 'B', "PRO"},
                      {"next residue number", 8, 'B', "ORN"},
                      {"other chain", 7, 'C', "ORN"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Fragment fragment;
    fragment.Atoms("CA:C CB:C CG:C CD:C NX:N");
    fragment.Bonds("CA-CB CB-CG CG-CD CD-NX");
    fragment.NameFrame("CA");
    QZChem::QZSetWorkAtomCode(fragment.Work("NX"), QZChem::QZAtomCode::N);
    fragment.Work("NX").residueNumber = row.number;
    fragment.Work("NX").chain = row.chain;
    EXPECT_EQ(fragment.Match("CA", QZChem::QZProteinSideChainProgram()), row.name);
    EXPECT_EQ(fragment.Work("CD").code, CodeOf("CD"));
    const bool renamed = std::string(row.name) == "ORN";
    EXPECT_EQ(fragment.Work("NX").code, renamed ? CodeOf("NE") : QZChem::QZAtomCode::N);
  }
}

TEST(QZMatchResidueTemplate, UnknownHeterocycleOnC1PrimeGivesNoName) {
  struct Row {
    const char* what;
    const char* atoms;
    const char* bonds;
  };
  const Row rows[] = {
      {"imidazole", "X1:N X2:C X3:N X4:C X5:C", "C1'-X1 X1-X2 X2-X3 X3-X4 X4-X5 X5-X1"},
      {"phenyl", "X1:C X2:C X3:C X4:C X5:C X6:C", "C1'-X1 X1-X2 X2-X3 X3-X4 X4-X5 X5-X6 X6-X1"},
      {"pyrimidine", "X1:N X2:C X3:N X4:C X5:C X6:C",
       "C1'-X1 X1-X2 X2-X3 X3-X4 X4-X5 X5-X6 X6-X1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Fragment fragment;
    AddSugar(fragment, row.atoms, row.bonds);
    EXPECT_EQ(QZMatchResidueTemplate(fragment.At("C1'"), fragment.WorkArray(),
                                     QZChem::QZNucleicBaseProgram()),
              0u);
    fragment.ExpectNamed("");
  }
}

// A hostile molecule: more unnamed neighbours than the pending list holds, on the start atom and
// further out. The expansion queues nothing and the match ends without a name.
TEST(QZMatchResidueTemplate, ExpansionBeyondThePendingCapacityFailsCleanly) {
  for (const char* centre : {"CA", "CB"}) {
    SCOPED_TRACE(centre);
    Fragment fragment;
    std::string atoms = "CB:C";
    std::string bonds = "CA-CB";
    for (int i = 0; i < 70; ++i) {
      atoms += " X" + std::to_string(i) + ":C";
      bonds += std::string(" ") + centre + "-X" + std::to_string(i);
    }
    AddBackbone(fragment, atoms, bonds);
    const std::string name = fragment.Match("CA", QZChem::QZProteinSideChainProgram());
    // From the CB the start's count of 1 held, so its fallback names the CA alone.
    EXPECT_EQ(name, std::string(centre) == "CA" ? "" : "GLY");
    fragment.ExpectNamed("");
  }
}

QZResidueInstruction Instruction(int32_t op, int32_t arg, int32_t onSuccess, int32_t onFailure) {
  return {op, arg, onSuccess, onFailure};
}

TEST(QZMatchResidueTemplate, PendingListHoldsExactlyItsCapacity) {
  // Expand, then accept "FIT" when everything was queued and "OVR" when the expansion failed.
  QZResidueProgram program;
  program.instructions = {Instruction(Op::Expand, 0, 1, 2),
                          Instruction(Op::Accept, static_cast<int32_t>(QZPackResidueName("FIT")),
                                      0, 0),
                          Instruction(Op::Accept, static_cast<int32_t>(QZPackResidueName("OVR")),
                                      0, 0)};
  for (size_t count : {QZChem::QZResidueMatchCapacity, QZChem::QZResidueMatchCapacity + 1}) {
    SCOPED_TRACE(count);
    Fragment fragment;
    std::string atoms = "S:C";
    std::string bonds;
    for (size_t i = 0; i < count; ++i) {
      atoms += " X" + std::to_string(i) + ":C";
      bonds += " S-X" + std::to_string(i);
    }
    fragment.Atoms(atoms);
    fragment.Bonds(bonds);
    fragment.NameFrame("");
    EXPECT_EQ(fragment.Match("S", program),
              count == QZChem::QZResidueMatchCapacity ? "FIT" : "OVR");
  }
}

TEST(QZMatchResidueTemplate, MatchedListHoldsExactlyItsCapacity) {
  // Along a chain of 70 carbons from its end: expand, then n times (element C, expand), then
  // accept "LNG" naming every matched atom; a failed element test ends with no name.
  for (size_t steps : {QZChem::QZResidueMatchCapacity - 1, QZChem::QZResidueMatchCapacity}) {
    SCOPED_TRACE(steps);
    QZResidueProgram program;
    program.instructions.push_back(Instruction(Op::Expand, 0, 1, -1));
    for (size_t i = 0; i < steps; ++i) {
      const int32_t at = static_cast<int32_t>(program.instructions.size());
      program.instructions.push_back(Instruction(Op::Element, 6, at + 1, -1));
      program.instructions.push_back(Instruction(Op::Expand, 0, at + 2, -1));
    }
    program.instructions.push_back(Instruction(
        Op::Accept, static_cast<int32_t>(QZPackResidueName("LNG")), static_cast<int32_t>(steps + 1),
        0));
    program.codes.assign(steps + 1, static_cast<uint8_t>(CodeOf("CB")));
    Fragment fragment;
    std::string atoms;
    std::string bonds;
    for (int i = 0; i < 70; ++i) {
      atoms += " X" + std::to_string(i) + ":C";
      if (i > 0) bonds += " X" + std::to_string(i - 1) + "-X" + std::to_string(i);
    }
    fragment.Atoms(atoms);
    fragment.Bonds(bonds);
    fragment.NameFrame("");
    const bool fits = steps + 1 <= QZChem::QZResidueMatchCapacity;
    EXPECT_EQ(fragment.Match("X0", program), fits ? "LNG" : "");
    EXPECT_EQ(fragment.Work("X0").code, fits ? CodeOf("CB") : 0u);
    EXPECT_EQ(fragment.Work("X63").code, fits ? CodeOf("CB") : 0u);
    EXPECT_EQ(fragment.Work("X64").code, 0u);
  }
}

TEST(QZMatchResidueTemplate, MalformedProgramsAreRefusedWithAWarning) {
  const int32_t abc = static_cast<int32_t>(QZPackResidueName("ABC"));
  struct Row {
    const char* what;
    std::vector<QZResidueInstruction> instructions;
    std::vector<uint8_t> codes;
    const char* message;
  };
  const std::vector<Row> rows = {
      {"no instructions", {}, {}, "continuation 0 outside the program of 0 instructions"},
      {"continuation out of range", {Instruction(Op::Expand, 0, 5, -1)}, {}, "continuation 5"},
      {"unknown operation", {Instruction(9, 0, -1, -1)}, {}, "unknown operation 9"},
      {"more atoms to name than matched", {Instruction(Op::Accept, abc, 2, 0)}, {2, 5},
       "names 2 atoms from code 0, with 1 atoms matched"},
      {"codes out of range", {Instruction(Op::Accept, abc, 1, 3)}, {2}, "names 1 atoms from code 3"},
      {"a loop", {Instruction(Op::Count, 5, 0, 0)}, {}, "does not end"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scoped(handler);
    QZResidueProgram program{row.instructions, row.codes};
    Fragment fragment;
    fragment.Atoms("S:C X1:C");
    fragment.Bonds("S-X1");
    fragment.NameFrame("");
    EXPECT_EQ(fragment.Match("S", program), "");
    const std::vector<QZErrorTesting::Message> messages = handler.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find(row.message), std::string::npos) << messages[0].text;
    EXPECT_EQ(fragment.Work("S").code, 0u);
  }
}

TEST(QZResidueName, PacksThreeCharactersFirstHighest) {
  EXPECT_EQ(QZPackResidueName("ALA"), 0x414C41u);
  EXPECT_EQ(QZPackResidueName("  A"), 0x202041u);
  EXPECT_EQ(QZPackResidueName("A"), 0x412020u);
  EXPECT_EQ(QZUnpackResidueName(0x414C41u), "ALA");
  EXPECT_EQ(QZUnpackResidueName(QZPackResidueName(" YG")), " YG");
  EXPECT_EQ(QZUnpackResidueName(0), "");
}

size_t AcceptCount(const QZResidueProgram& program) {
  size_t count = 0;
  for (const QZResidueInstruction& instruction : program.instructions)
    if (instruction.op == Op::Accept) ++count;
  return count;
}

TEST(QZResiduePrograms, HaveOneAcceptingOutcomePerPattern) {
  EXPECT_EQ(AcceptCount(QZChem::QZProteinSideChainProgram()), 35u);
  EXPECT_EQ(AcceptCount(QZChem::QZNucleicBaseProgram()), 26u);
  EXPECT_EQ(QZChem::QZProteinSideChainProgram().instructions[0].op, Op::Expand);
}

TEST(QZCompileResiduePatterns, SharesCommonBeginningsInPreorder) {
  const QZResiduePattern patterns[] = {{"ALA", "1 C 0", "CA CB"}, {"SER", "1 C 1 O 0", "CA CB OG"}};
  const QZResidueProgram program = QZCompileResiduePatterns(patterns, 2);
  const int32_t ala = static_cast<int32_t>(QZPackResidueName("ALA"));
  const int32_t ser = static_cast<int32_t>(QZPackResidueName("SER"));
  const std::vector<std::vector<int32_t>> expected = {
      {Op::Expand, 0, 1, -1},  {Op::Count, 1, 2, -1},  {Op::Element, 6, 3, -1},
      {Op::Expand, 0, 4, -1},  {Op::Count, 0, 5, 6},   {Op::Accept, ala, 2, 0},
      {Op::Count, 1, 7, -1},   {Op::Element, 8, 8, -1}, {Op::Expand, 0, 9, -1},
      {Op::Count, 0, 10, -1},  {Op::Accept, ser, 3, 2}};
  ASSERT_EQ(program.instructions.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const QZResidueInstruction& got = program.instructions[i];
    EXPECT_EQ((std::vector<int32_t>{got.op, got.arg, got.onSuccess, got.onFailure}), expected[i]);
  }
  const uint8_t ca = static_cast<uint8_t>(CodeOf("CA"));
  const uint8_t cb = static_cast<uint8_t>(CodeOf("CB"));
  const uint8_t og = static_cast<uint8_t>(CodeOf("OG"));
  EXPECT_EQ(program.codes, (std::vector<uint8_t>{ca, cb, ca, cb, og}));
}

// Proline's ring closes on its own backbone N, which an element test for N would also take; the
// name test is tried first whatever the order of the patterns.
TEST(QZCompileResiduePatterns, TriesNameTestsBeforeElementTests) {
  const QZResiduePattern orn = {"ORN", "1 C 1 C 1 C 1 N 0", "CA CB CG CD NE"};
  const QZResiduePattern pro = {"PRO", "1 C 1 C 1 C 1 N", "CA CB CG CD"};
  for (const auto& patterns : {std::vector<QZResiduePattern>{orn, pro},
                               std::vector<QZResiduePattern>{pro, orn}}) {
    SCOPED_TRACE(patterns[0].residueName);
    const QZResidueProgram program = QZCompileResiduePatterns(patterns.data(), patterns.size());
    Fragment fragment;
    AddBackbone(fragment, "CB:C CG:C CD:C", "CA-CB CB-CG CG-CD CD-N");
    EXPECT_EQ(fragment.Match("CA", program), "PRO");
    fragment.ExpectNamed("CB CG CD");
  }
}

TEST(QZCompileResiduePatterns, LeavesOutUnreadablePatternsWithAWarning) {
  const QZResiduePattern good = {"ALA", "1 C 0", "CA CB"};
  struct Row {
    QZResiduePattern bad;
    const char* problem;
  };
  const Row rows[] = {
      {{"AL", "1 C 0", "CA CB"}, "the residue name is not three characters"},
      {{"XXX", "C 0", "CA CB"}, "the tests do not begin with a count"},
      {{"XXX", "1 Q 0", "CA CB"}, "unknown element Q"},
      {{"XXX", "1 C 1 O 0 R3", "CA CB OG"}, "ring test R3 names an atom not matched yet"},
      {{"XXX", "1 C 1 O 0 CZZ", "CA CB OG"}, "unknown atom name CZZ"},
      {{"XXX", "1 C 1 O 0", "CA CB"}, "2 atom names for 3 matched atoms"},
      {{"XXX", "1 C 1 O 0", "CA CB QQ"}, "unknown atom name QQ"},
      {{"ALA", "1 C 0", "CA CB"}, "it repeats an earlier pattern"},
  };
  const QZResidueProgram alone = QZCompileResiduePatterns(&good, 1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.problem);
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scoped(handler);
    const QZResiduePattern patterns[] = {good, row.bad};
    const QZResidueProgram program = QZCompileResiduePatterns(patterns, 2);
    EXPECT_EQ(program.instructions.size(), alone.instructions.size());
    EXPECT_EQ(program.codes, alone.codes);
    const std::vector<QZErrorTesting::Message> messages = handler.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("pattern 1"), std::string::npos) << messages[0].text;
    EXPECT_NE(messages[0].text.find(row.problem), std::string::npos) << messages[0].text;
  }
}

}  // namespace

}  // namespace qzresiduetemplatematch_test
