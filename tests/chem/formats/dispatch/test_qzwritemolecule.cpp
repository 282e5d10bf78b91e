// The write dispatch: result codes, conformers mapped to records (one line for one-line formats,
// one record per conformer with the SD data for SD files), the SD data block, the PDB atom limit
// and the XYZ precision switch, over the SMILES writer and fake writers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/formats/qzmolannotations.h"
#include "chem/formats/xyz/qzxyzflavors.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzconfbase.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmcmolbase.h"
#include "chem/model/qzmol.h"
#include "chem/model/qzmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzsddata.h"
#include "chem/smiles/qzsmilesparse.h"
#include "foundation/qzfstream.h"
#include "foundation/qziterhandle.h"
#include "foundation/qztags.h"
#include "tests/chem/formats/dispatch/qzdispatchtesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzwritemolecule_test {

namespace {

using namespace QZChem;
using QZDispatchTesting::ScopedWriter;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

// A molecule of three conformers titled c0, c1, c2, each with its own SD datum, under the title
// "parent" with one SD datum of its own and a comment.
void MakeThreeConformers(QZMCMolBase& mol) {
  ASSERT_TRUE(QZParseSmiles(mol, std::string("CCO"), QZSmilesParseOptions()));
  mol.SetTitle("parent");
  QZSetSDDataString(mol, "source", "parent data");
  QZSetMolComment(mol, "parent comment");
  QZConfBase* first = mol.GetActive();
  mol.NewConf(first);
  mol.NewConf(first);
  int index = 0;
  for (QZSystem::QZIterHandle<QZConfBase> conf(mol.GetConfs()); conf; ++conf, ++index) {
    conf->SetTitle("c" + std::to_string(index));
    QZSetSDDataString(**conf, "index", std::to_string(index));
  }
  mol.SetActive(first);
}

// A title (here from a CSV cell) may hold line breaks: formats that give it a line of its own
// write it on one, as if the breaks were blanks, so that the record keeps its shape.
TEST(WriteMolecule, LineBreaksOfATitleBecomeBlanks) {
  for (uint32_t format : {QZFormat::XYZ, QZFormat::MMOD, QZFormat::MOL2H, QZFormat::PDB,
                          QZFormat::SDF, QZFormat::MOPAC}) {
    SCOPED_TRACE(format);
    auto written = [format](const char* title) {
      QZGraphMolecule mol;
      EXPECT_TRUE(QZParseSmiles(mol, std::string("CCO"), QZSmilesParseOptions()));
      mol.SetTitle(title);
      QZSetMolComment(mol, title);
      qzmolostream out;
      EXPECT_TRUE(out.openstring());
      out.SetFormat(format);
      RecordingHandler quiet;  // no coordinates
      ScopedHandler installed(quiet);
      EXPECT_EQ(QZWriteMoleculeByFormat(out, mol), QZWriteResult::Done);
      return out.GetString();
    };
    EXPECT_EQ(written("first\nsecond\r"), written("first second "));
  }
}

TEST(WriteMolecule, OneLineFormatsWriteTheActiveConformer) {
  QZMol mol;
  QZMCMolBase& mc = mol;
  MakeThreeConformers(mc);
  qzmolostream out;
  ASSERT_TRUE(out.openstring());
  EXPECT_EQ(QZWriteMolecule(out, mc), QZWriteResult::Done);
  EXPECT_EQ(out.GetString(), "CCO c0\n");
}

// Each record: the molfile (here a fake), the molecule's SD data, the conformer's own, "$$$$".
TEST(WriteMolecule, SdFilesWriteEveryConformerWithItsDataAndPutTheMoleculeBack) {
  ScopedWriter writer(QZFormat::SDF, QZDispatchTesting::WriteChainRecord);
  QZMol mol;
  QZMCMolBase& mc = mol;
  MakeThreeConformers(mc);
  QZConfBase* active = mc.GetActive();
  qzmolostream out;
  ASSERT_TRUE(out.SetFormat(QZFormat::SDF));
  ASSERT_TRUE(out.openstring());
  EXPECT_EQ(QZWriteMolecule(out, mc), QZWriteResult::Done);
  std::string expected;
  for (int i = 0; i < 3; ++i) {
    const std::string index = std::to_string(i);
    expected += "c" + index + " 3\n> <source>\nparent data\n\n> <index>\n" + index + "\n\n$$$$\n";
  }
  EXPECT_EQ(out.GetString(), expected);
  EXPECT_STREQ(mc.GetMolTitle(), "parent");
  EXPECT_STREQ(QZGetMolComment(mc), "parent comment");
  EXPECT_EQ(mc.GetActive(), active);
  EXPECT_EQ(QZGetSDData(mc, QZSystem::QZGetTag("source"), QZGetSDDataTag()), "parent data");
}

// The chiral flag each record is written with: "0", "1" or "-" when the molecule has none.
bool WriteChiralFlagRecord(qzmolostream& oms, QZMolBase& mol, uint32_t) {
  const char* flag = !mol.HasData(QZMDLParityTag())           ? "-"
                     : mol.GetBoolData(QZMDLParityTag()) ? "1"
                                                              : "0";
  oms << mol.GetTitle() << " " << flag << QZPlatform::qzendl;
  return true;
}

// A record read into a conformer keeps its chiral flag there; each record written from the
// conformer carries it, and the molecule's own flag is put back.
TEST(WriteMolecule, EveryConformerIsWrittenWithItsOwnChiralFlag) {
  ScopedWriter writer(QZFormat::SDF, WriteChiralFlagRecord);
  QZMol mol;
  QZMCMolBase& mc = mol;
  MakeThreeConformers(mc);
  std::vector<QZConfBase*> confs;
  for (QZSystem::QZIterHandle<QZConfBase> conf(mc.GetConfs()); conf; ++conf) confs.push_back(*conf);
  confs[0]->SetBoolData(QZMDLParityTag(), false);
  confs[1]->SetBoolData(QZMDLParityTag(), true);
  for (const bool moleculeFlag : {false, true}) {
    SCOPED_TRACE(moleculeFlag ? "molecule has a flag" : "molecule has none");
    QZMolBase& molecule = mc;
    if (moleculeFlag) molecule.SetBoolData(QZMDLParityTag(), true);
    qzmolostream out;
    ASSERT_TRUE(out.SetFormat(QZFormat::SDF));
    ASSERT_TRUE(out.openstring());
    EXPECT_EQ(QZWriteMolecule(out, mc), QZWriteResult::Done);
    const std::string third = moleculeFlag ? "1" : "-";
    EXPECT_EQ(out.GetString(), "c0 0\n> <source>\nparent data\n\n> <index>\n0\n\n$$$$\n"
                               "c1 1\n> <source>\nparent data\n\n> <index>\n1\n\n$$$$\n"
                               "c2 " + third + "\n> <source>\nparent data\n\n> <index>\n2\n\n$$$$\n");
    EXPECT_EQ(molecule.HasData(QZMDLParityTag()), moleculeFlag);
  }
}

// End to end: an SD record with chiral flag 0 (racemic) and one stereocentre, read into a
// multi-conformer molecule and written again, keeps flag 0.
TEST(WriteMolecule, SdRecordReadIntoAMultiConformerMoleculeKeepsItsChiralFlag) {
  const std::string record =
      "\n  test  2D\n\n"
      "  5  4  0  0  F  0  0  0  0  0999 V2000\n"
      "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    1.2990    2.2500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    2.5981    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "    3.8971    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "  1  2  1  0\n  2  3  1  1\n  2  4  1  0\n  4  5  1  0\n"
      "M  END\n$$$$\n";
  for (const char* flag : {"0", "1"}) {
    SCOPED_TRACE(flag);
    std::string text = record;
    text.replace(text.find('F'), 1, flag);
    qzmolistream in;
    ASSERT_TRUE(in.SetFormat(QZFormat::SDF));
    ASSERT_TRUE(in.openstring(text));
    QZMol mol;
    QZMCMolBase& mc = mol;
    ASSERT_TRUE(QZReadMolecule(in, mc));
    qzmolostream out;
    ASSERT_TRUE(out.SetFormat(QZFormat::SDF));
    ASSERT_TRUE(out.openstring());
    EXPECT_EQ(QZWriteMolecule(out, mc), QZWriteResult::Done);
    const std::string written = out.GetString();
    const std::string counts = written.substr(written.find("  5  4"), 39);
    EXPECT_EQ(counts.substr(12, 3), std::string("  ") + flag) << written;
  }
}

struct SdValueCase {
  const char* value;
  const char* lines;  // what follows the "> <key>" line, up to the blank line that ends the item
};

TEST(WriteMolecule, SdValuesNeverEndTheirItemOrTheRecordEarly) {
  ScopedWriter writer(QZFormat::SDF, QZDispatchTesting::WriteChainRecord);
  const SdValueCase cases[] = {
      {"a\n\nb", "a\nb\n"},
      {"a\n\n\n\nb\n\n", "a\nb\n"},
      {"\nleading", "leading\n"},
      {"plain", "plain\n"},
      {"", ""},
      {"$$$$", " $$$$\n"},
      {"x\n$$$$ y", "x\n $$$$ y\n"},
  };
  for (const SdValueCase& row : cases) {
    SCOPED_TRACE(row.value);
    std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
    mol->SetTitle("m");
    QZAddSDData(*mol, "key", row.value);
    qzmolostream out;
    ASSERT_TRUE(out.SetFormat(QZFormat::SDF));
    ASSERT_TRUE(out.openstring());
    EXPECT_EQ(QZWriteUnmodifiedMolecule(out, *mol), QZWriteResult::Done);
    EXPECT_EQ(out.GetString(), std::string("m 0\n> <key>\n") + row.lines + "\n$$$$\n");
  }
}

TEST(WriteMolecule, ResultCodes) {
  RecordingHandler handler;
  ScopedHandler scope(handler);
  QZMol mol;
  QZMCMolBase& mc = mol;
  MakeThreeConformers(mc);

  // A stream that cannot take output.
  QZPlatform::qzofstream closed;
  qzmolostream failed(&closed, false);
  EXPECT_EQ(QZWriteMolecule(failed, mc), QZWriteResult::WriteFailed);

  // A writable format without a writer in this build.
  qzmolostream out;
  ASSERT_TRUE(out.openstring());
  {
    ScopedWriter none(QZFormat::MOL2, nullptr);
    ASSERT_TRUE(out.SetFormat(QZFormat::MOL2));
    EXPECT_EQ(QZWriteMolecule(out, mc), QZWriteResult::NotWritable);
  }

  // A writer that fails, the binary format's as any other's.
  for (const uint32_t format : {QZFormat::QZB, QZFormat::MDL, QZFormat::SMI}) {
    SCOPED_TRACE(format);
    ScopedWriter refusing(format, QZDispatchTesting::RefuseToWrite);
    ASSERT_TRUE(out.SetFormat(format));
    EXPECT_EQ(QZWriteMolecule(out, mc), QZWriteResult::WriteFailed);
  }
  {
    ScopedWriter refusing(QZFormat::PDB, QZDispatchTesting::RefuseToWrite);
    ASSERT_TRUE(out.SetFormat(QZFormat::PDB));
    EXPECT_EQ(QZWriteMolecule(out, mc), QZWriteResult::PDBWriterFailed);
  }
  EXPECT_EQ(out.GetString(), "");

  QZMol empty;
  static_cast<QZMCMolBase&>(empty).ClearConfs();
  EXPECT_EQ(QZWriteMolecule(out, empty), QZWriteResult::NoConformers);
  EXPECT_EQ(QZWriteConstMolecule(out, empty), QZWriteResult::NoConformers);
  const std::vector<std::string> texts = handler.Texts();
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Format Tripos MOL2 was not writable");
  EXPECT_EQ(texts[texts.size() - 2],
            "QZWriteMolecule() : unable to write QZMCMolBase without any conformers!");
  EXPECT_EQ(texts.back(),
            "QZWriteConstMolecule() : unable to write QZMCMolBase without any conformers!");
}

TEST(WriteMolecule, PdbAtomLimitIsCheckedBeforeWriting) {
  ScopedWriter writer(QZFormat::PDB, QZDispatchTesting::WriteChainRecord);
  RecordingHandler handler;
  ScopedHandler scope(handler);
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  mol->SetTitle("big");
  for (int i = 0; i < 100000; ++i) mol->NewAtom(8);
  qzmolostream out;
  ASSERT_TRUE(out.SetFormat(QZFormat::PDB));
  ASSERT_TRUE(out.openstring());
  EXPECT_EQ(QZWriteMoleculeByFormat(out, *mol), QZWriteResult::TooManyAtomsForPDB);
  EXPECT_EQ(out.GetString(), "");
  EXPECT_EQ(handler.Texts(), std::vector<std::string>{
                                "Molecule \"big\" has too many atoms (100000) for PDB format."});
}

// An empty SMILES line would read back as no molecule, so the write is refused rather than done.
TEST(WriteMolecule, EmptyMoleculesWriteNoSmilesLineButAFormulaLine) {
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  qzmolostream out;
  ASSERT_TRUE(out.openstring());
  EXPECT_NE(QZWriteUnmodifiedMolecule(out, *mol), QZWriteResult::Done);
  EXPECT_EQ(out.GetString(), "");
  ASSERT_TRUE(QZParseSmiles(*mol, std::string("OCC ethanol"), QZSmilesParseOptions()));
  ASSERT_TRUE(out.SetFormat(QZFormat::MF));
  ASSERT_TRUE(out.openstring());
  EXPECT_EQ(QZWriteUnmodifiedMolecule(out, *mol), QZWriteResult::Done);
  EXPECT_EQ(out.GetString(), "C2H6O ethanol\n");
}

uint32_t flavorSeen = 0;
bool RecordFlavor(qzmolostream&, QZMolBase&, uint32_t flavor) {
  flavorSeen = flavor;
  return true;
}

TEST(WriteMolecule, XyzOfDoubleConformersUsesDoublePrecisionForTheWriteOnly) {
  ScopedWriter writer(QZFormat::XYZ, RecordFlavor);
  for (const unsigned type : {1u, 2u}) {
    SCOPED_TRACE(type);
    QZMol mol(type);
    QZMCMolBase& mc = mol;
    ASSERT_TRUE(QZParseSmiles(mc, std::string("CCO"), QZSmilesParseOptions()));
    qzmolostream out;
    ASSERT_TRUE(out.SetFormat(QZFormat::XYZ));
    ASSERT_TRUE(out.openstring());
    EXPECT_EQ(QZWriteMolecule(out, mc), QZWriteResult::Done);
    const uint32_t stated =
        QZFlavor::PerceiveRings | QZOFlavor::XYZ::Charges | QZOFlavor::XYZ::Symbols;
    EXPECT_EQ(flavorSeen, type == 2 ? stated | QZOFlavor::XYZ::DoublePrecision : stated);
    EXPECT_EQ(out.GetFlavor(QZFormat::XYZ), stated);
  }
}

TEST(WriteMolecule, ConstWriteLeavesTheMoleculeAlone) {
  QZMol mol;
  QZMCMolBase& mc = mol;
  ASSERT_TRUE(QZParseSmiles(mc, std::string("C1=CC=CC=C1 benzene"), QZSmilesParseOptions()));
  qzmolostream out;
  ASSERT_TRUE(out.openstring());
  EXPECT_EQ(QZWriteConstMolecule(out, mc), QZWriteResult::Done);
  EXPECT_EQ(out.GetString(), "c1ccccc1 benzene\n");
  EXPECT_FALSE(mc.HasPerceived(2));  // the copy was made aromatic, not the molecule
}

// The writer's own parities serve the record only: a molecule read from SMILES, written as SD,
// keeps no parity datum on an atom. The SD write gives the molecule its 2D drawing and wedges,
// which a second SD write leaves as they are: the QZB bytes after one and after two writes agree.
TEST(WriteMolecule, SdWriteLeavesNoParitiesBehind) {
  const auto qzb = [](QZMCMolBase& mc) {
    qzmolostream out;
    EXPECT_TRUE(out.openstring());
    EXPECT_TRUE(out.SetFormat(QZFormat::QZB));
    EXPECT_EQ(QZWriteMolecule(out, mc), QZWriteResult::Done);
    return out.GetString();
  };
  for (const char* smiles : {"CCCCCCCCCC decane", "C[C@H](N)C(=O)O alanine",
                             "F/C=C/[C@@H](Cl)Br mixed"}) {
    SCOPED_TRACE(smiles);
    QZMol mol;
    QZMCMolBase& mc = mol;
    ASSERT_TRUE(QZParseSmiles(mc, std::string(smiles), QZSmilesParseOptions()));
    const auto writeSD = [](QZMCMolBase& mc) {
      qzmolostream sd;
      EXPECT_TRUE(sd.openstring());
      EXPECT_TRUE(sd.SetFormat(QZFormat::SDF));
      EXPECT_EQ(QZWriteMolecule(sd, mc), QZWriteResult::Done);
      EXPECT_NE(sd.GetString().find("M  END"), std::string::npos);
    };
    writeSD(mc);
    for (QZSystem::QZIterHandle<QZAtomBase> atom(mc.GetAtoms()); atom; ++atom) {
      EXPECT_FALSE(atom->HasDataByName("MDLAtomParity")) << atom->GetIdx();
    }
    EXPECT_FALSE(mc.HasDataByName("MDLParity"));
    EXPECT_EQ(mc.GetDimension(), 2u);
    const std::string drawn = qzb(mc);
    writeSD(mc);
    EXPECT_EQ(qzb(mc), drawn);
  }
}

}  // namespace

}  // namespace qzwritemolecule_test
