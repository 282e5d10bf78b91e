// Molecules written to the binary format and read back keep everything they carry: the corpus of
// SMILES texts (charges, isotopes, aromaticity, tetrahedral and double-bond stereo) dressed with
// titles, energies, coordinates, partial charges, atom names and types, SD data, groups and atom
// and bond data, and the molecules of real SD files. Our canonical SMILES must agree before
// and after.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "chem/formats/binary/qzbinaryiohandler.h"
#include "chem/formats/binary/qzbmolstream.h"
#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmoltags.h"
#include "chem/model/qzsddata.h"
#include "chem/smiles/qzsmilesflavor.h"
#include "chem/smiles/qzsmilesparse.h"
#include "chem/smiles/qzsmileswriter.h"
#include "foundation/qztags.h"
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/chem/model/qzmolequality.h"
#include "tests/qzrealdata.h"
#include "tests/qzrealdata.h"
#include "tests/qztestdirs.h"

namespace qzbmolroundtrip_test {

namespace QZFormat = QZChem::QZFormat;
using QZChem::QZGraphMolecule;
using QZChem::QZMolBase;
using QZChem::qzmolistream;
using QZChem::qzmolostream;

constexpr uint32_t CanonicalIsomeric =
    QZChem::QZOFlavor::SMILES::CanonicalOrder | QZChem::QZOFlavor::SMILES::WriteIsotopes |
    QZChem::QZOFlavor::SMILES::WriteAtomStereo | QZChem::QZOFlavor::SMILES::WriteBondStereo;

std::string Canonical(const QZMolBase& mol) {
  std::string text;
  QZChem::QZCreateSmilesString(text, mol, CanonicalIsomeric);
  return text;
}

using Molecules = std::vector<std::unique_ptr<QZGraphMolecule>>;

// Properties that no SMILES text carries, spread over the corpus so that every record kind is
// written by some molecules and left out by others.
void Dress(QZMolBase& mol, size_t n) {
  mol.SetTitle("corpus " + std::to_string(n));
  if (n % 3 == 0) mol.SetEnergy(-1.25 * static_cast<double>(n));
  uint32_t k = 0;
  for (QZMolTesting::QZAtomBase* atom : QZMolTesting::Atoms(mol)) {
    if (n % 2 == 0) QZMolTesting::SetXyz(mol, atom, 0.5f * k, -1.0f * n, 2.0f);
    if (n % 5 == 0) atom->SetPartialCharge(0.125 * k - 0.5);
    if (n % 7 == 0 && k % 2 == 0) atom->SetName("A" + std::to_string(k));
    if (n % 11 == 0) atom->SetType("t" + std::to_string(k % 3));
    if (n % 13 == 0 && k == 1) atom->SetIntData(QZSystem::QZGetTag("qzb atom mark"), 7);
    ++k;
  }
  if (n % 2 == 0) mol.SetDimension(n % 4 == 0 ? 3 : 2);
  if (n % 4 == 1) {
    QZChem::QZAddSDData(mol, "ID", std::to_string(n));
    QZChem::QZAddSDData(mol, "ID", "again");
    QZChem::QZAddSDData(mol, "empty", "");
  }
  const auto atoms = QZMolTesting::Atoms(mol);
  if (n % 23 == 0 && atoms.size() >= 2) {
    mol.NewGroup(n % 5 + 1, std::vector<QZMolTesting::QZAtomBase*>{atoms[1], atoms[0]},
                 QZMolTesting::Bonds(mol));
  }
  if (n % 17 == 0) mol.SetDoubleData(QZSystem::QZGetTag("qzb weight"), 0.5 * n);
  const auto bonds = QZMolTesting::Bonds(mol);
  if (n % 19 == 0 && !bonds.empty()) bonds[0]->SetStringData(QZSystem::QZGetTag("qzb label"), "b0");
}

Molecules Corpus() {
  Molecules molecules;
  std::ifstream in(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/corpus.smi");
  std::string line;
  while (std::getline(in, line)) {
    auto mol = std::make_unique<QZGraphMolecule>();
    if (!QZChem::QZParseSmiles(*mol, line.substr(0, line.find('\t')), false, false)) continue;
    Dress(*mol, molecules.size());
    molecules.push_back(std::move(mol));
  }
  return molecules;
}

// What the SD reader leaves and the binary format does not carry by design: perception results
// (the mark of the aromaticity model last applied, the stereogenic flags of atoms and bonds),
// which a binary read does not derive again.
void ForgetUnwrittenData(QZMolBase& mol) {
  mol.DeleteData(QZChem::QZFixedTag::AromaticModel);
  for (QZMolTesting::QZAtomBase* atom : QZMolTesting::Atoms(mol)) atom->SetChiral(false);
  for (QZMolTesting::QZBondBase* bond : QZMolTesting::Bonds(mol)) bond->SetChiral(false);
}

Molecules ReadFile(const std::string& path) {
  Molecules molecules;
  qzmolistream ims;
  if (!ims.open(path.c_str())) return molecules;
  for (;;) {
    auto mol = std::make_unique<QZGraphMolecule>();
    if (!QZChem::QZReadMoleculeLoop(ims, *mol)) break;
    ForgetUnwrittenData(*mol);
    molecules.push_back(std::move(mol));
  }
  return molecules;
}

// All molecules into one stream of the format, then read back from its bytes through the record
// reader alone: the read loop's aromaticity step, which compressed records get, is not the
// format's to keep. The default mask with bits 9 and 10: the integer types of atoms and bonds
// (which the SMILES parser gives every bond) are written too; a null mask leaves the stream its
// own handler.
Molecules RoundTrip(const Molecules& molecules, uint32_t format, const char* mask = "0000FE7E") {
  qzmolostream oms;
  EXPECT_TRUE(oms.openstring());
  EXPECT_TRUE(oms.SetFormat(format));
  if (mask) {
    auto handler = std::make_unique<QZSystem::QZBinaryIOHandler>();
    handler->RegisterDefaultsByMask(mask, mask);
    oms.SetBinaryHandler(std::move(handler));
  }
  for (const auto& mol : molecules) {
    EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(oms, *mol), QZChem::QZWriteResult::Done);
  }
  const std::string bytes = oms.GetString();
  qzmolistream ims;
  EXPECT_TRUE(ims.openstring(bytes));
  EXPECT_TRUE(ims.SetFormat(format));
  Molecules back;
  for (;;) {
    auto mol = std::make_unique<QZGraphMolecule>();
    if (!QZChem::QZReadMoleculeByFormat(ims, *mol)) break;
    back.push_back(std::move(mol));
  }
  return back;
}

void ExpectSameMolecules(const Molecules& expected, const Molecules& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("molecule " + std::to_string(i) + " " + Canonical(*expected[i]));
    QZMolTesting::ExpectSameMolecule(*expected[i], *actual[i]);
    EXPECT_EQ(Canonical(*expected[i]), Canonical(*actual[i]));
    if (::testing::Test::HasFailure()) return;  // one molecule's report is enough
  }
}

TEST(QZBMolRoundTrip, CorpusKeepsEveryProperty) {
  const Molecules corpus = Corpus();
  ASSERT_GT(corpus.size(), 2000u);
  for (const uint32_t format : {QZFormat::QZB, QZFormat::QZZ}) {
    SCOPED_TRACE(format);
    ExpectSameMolecules(corpus, RoundTrip(corpus, format));
  }
}

TEST(QZBMolRoundTrip, RealFilesKeepEveryProperty) {
  if (!QZRealData::HaveRealData("sdf")) QZ_SKIP_WITHOUT_REAL_DATA("no real SD files");
  const std::string real = QZ_REAL_DATA_DIR;
  if (!std::filesystem::exists(real + "/sdf")) QZ_SKIP_WITHOUT_REAL_DATA("no real SD files");
  for (const char* file : {"sdf/NCI_aids_few.sdf", "sdf/isotope.sdf", "sdf/manycharges.mol",
                           "sdf/m_with_enh_stereo.sdf", "sdf/github88.v3k.sdf", "sdf/FeCO5.mol"}) {
    SCOPED_TRACE(file);
    const Molecules molecules = ReadFile(real + "/" + file);
    ASSERT_FALSE(molecules.empty());
    ExpectSameMolecules(molecules, RoundTrip(molecules, QZFormat::QZB));
  }
}

TEST(QZBMolRoundTrip, DefaultRegistrationHasTheMoleculeFunctions) {
  QZSystem::QZBinaryIOHandler handler;
  ASSERT_TRUE(handler.RegisterDefaults(false, false));
  EXPECT_NE(handler.FindReader("QZMolBase", QZSystem::QZTypeId<QZMolBase>), nullptr);
  EXPECT_NE(handler.FindReader("QZMolCT", QZSystem::QZTypeId<QZMolBase>), nullptr);
  const QZSystem::QZWriteFxnBase* writer = handler.FindWriter(QZSystem::QZTypeId<QZMolBase>);
  ASSERT_NE(writer, nullptr);
  EXPECT_STREQ(writer->TagName(), "QZMolBase");
  const QZSystem::QZWriteFxnBase* base = handler.FindWriter(QZSystem::QZTypeId<QZSystem::QZBase>);
  ASSERT_NE(base, nullptr);
  EXPECT_STREQ(base->TagName(), "QZBase");
}

// A stream builds its handler on first use and drops it when its format changes, so that the
// next write registers the functions of the new format.
TEST(QZBMolRoundTrip, StreamHandlerFollowsTheFormat) {
  qzmolostream oms;
  ASSERT_TRUE(oms.openstring());
  ASSERT_TRUE(oms.SetFormat(QZFormat::QZB));
  QZSystem::QZBinaryIOHandler* plain = &QZChem::QZGetBinaryHandler(oms);
  EXPECT_EQ(&QZChem::QZGetBinaryHandler(oms), plain);
  ASSERT_TRUE(oms.SetFormat(QZFormat::QZB));
  EXPECT_EQ(oms.GetBinaryHandler(), plain);
  ASSERT_TRUE(oms.SetFormat(QZFormat::QZZ));
  EXPECT_EQ(oms.GetBinaryHandler(), nullptr);
  EXPECT_NE(QZChem::QZGetBinaryHandler(oms).FindWriter(QZSystem::QZTypeId<QZMolBase>), nullptr);
}

// Every prefix of a valid stream reads without a crash: whole records give molecules, a cut one
// a warning and the end of the input.
TEST(QZBMolRoundTrip, TruncatedStreamsEndCleanly) {
  Molecules two;
  for (const char* smiles : {"C[C@@H](N)C(=O)[O-]", "c1cc[nH]c1/C=C/Cl"}) {
    two.push_back(std::make_unique<QZGraphMolecule>());
    ASSERT_TRUE(QZChem::QZParseSmiles(*two.back(), smiles, false, false));
    Dress(*two.back(), two.size() * 4);
  }
  qzmolostream oms;
  ASSERT_TRUE(oms.openstring());
  ASSERT_TRUE(oms.SetFormat(QZFormat::QZB));
  for (const auto& mol : two) ASSERT_EQ(QZChem::QZWriteMoleculeByFormat(oms, *mol), QZChem::QZWriteResult::Done);
  const std::string bytes = oms.GetString();
  QZBTesting::Messages quiet;
  for (size_t cut = 1; cut <= bytes.size(); ++cut) {
    qzmolistream ims;
    ASSERT_TRUE(ims.openstring(bytes.substr(0, cut)));
    ASSERT_TRUE(ims.SetFormat(QZFormat::QZB));
    size_t read = 0;
    for (QZGraphMolecule mol; QZChem::QZReadMoleculeLoop(ims, mol) && read < 3;) ++read;
    EXPECT_LE(read, 2u);
    if (cut == bytes.size()) {
      EXPECT_EQ(read, 2u);
    }
  }
}

// One atom of every element alone in its molecule, through the stream's own handler: the atom
// text knows symbols up to lawrencium only, and the heavier elements once came back as nothing
// ("[Mc]", "[Rf]") or as another element ("[Nh]" as nitrogen).
TEST(QZBMolRoundTrip, EveryElementReadsBack) {
  Molecules molecules;
  for (uint32_t number = 0; number <= 118; ++number) {
    molecules.push_back(std::make_unique<QZGraphMolecule>());
    molecules.back()->NewAtom(number);
  }
  for (const bool defaults : {true, false}) {
    SCOPED_TRACE(defaults ? "stream handler" : "every record");
    const Molecules back = defaults ? RoundTrip(molecules, QZFormat::QZB, nullptr)
                                    : RoundTrip(molecules, QZFormat::QZB);
    ASSERT_EQ(back.size(), molecules.size());
    for (uint32_t number = 0; number <= 118; ++number) {
      SCOPED_TRACE(number);
      const auto atoms = QZMolTesting::Atoms(*back[number]);
      ASSERT_EQ(atoms.size(), 1u);
      EXPECT_EQ(atoms[0]->GetAtomicNum(), number);
    }
  }
}

// An atomic number past the last element has no atom text the reader takes: refused, not written
// as a molecule that reads back without it.
TEST(QZBMolRoundTrip, AtomBeyondTheLastElementIsRefused) {
  QZGraphMolecule mol;
  mol.SetTitle("superheavy");
  mol.NewAtom(6u);
  ASSERT_TRUE(mol.NewAtom(6u)->SetAtomicNum(119));
  qzmolostream oms;
  ASSERT_TRUE(oms.openstring());
  ASSERT_TRUE(oms.SetFormat(QZFormat::QZB));
  QZBTesting::Messages messages;
  EXPECT_NE(QZChem::QZWriteMoleculeByFormat(oms, mol), QZChem::QZWriteResult::Done);
  EXPECT_TRUE(messages.Has("superheavy: atom 2 has atomic number 119, beyond the last element"))
      << ::testing::PrintToString(messages.Texts());
}

// A bond entry holds orders up to quadruple: a bond of a higher order (a MacroModel record gives
// orders up to 9) is refused, not written as one that reads back with order 0.
TEST(QZBMolRoundTrip, BondBeyondQuadrupleIsRefused) {
  for (const uint32_t order : {4u, 5u, 9u}) {
    SCOPED_TRACE(order);
    QZGraphMolecule mol;
    mol.SetTitle("high order");
    QZChem::QZAtomBase* first = mol.NewAtom(75u);
    mol.NewBond(first, mol.NewAtom(6u), 1);
    mol.NewBond(first, mol.NewAtom(75u), order);
    for (const uint32_t format : {QZFormat::QZB, QZFormat::QZZ}) {
      qzmolostream oms;
      ASSERT_TRUE(oms.openstring());
      ASSERT_TRUE(oms.SetFormat(format));
      QZBTesting::Messages messages;
      const uint32_t result = QZChem::QZWriteMoleculeByFormat(oms, mol);
      EXPECT_EQ(result == QZChem::QZWriteResult::Done, order <= 4);
      EXPECT_EQ(messages.Has("high order: bond 2 has order " + std::to_string(order) +
                             ", beyond the quadruple bond"),
                order > 4)
          << ::testing::PrintToString(messages.Texts());
    }
  }
}

}  // namespace qzbmolroundtrip_test
