// The real SD files, 2D and 3D with atom stereo and enhanced stereo groups, through SD -> SD and
// SD -> CSV -> SD: we read back the canonical isomeric SMILES (stereo groups included), every SD
// datum and the chiral flag we read from the original, and RDKit reads our SD output as it reads
// the original.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/formats/mdl/qzmdlflavors.h"  // for QZChem::QZOFlavor::MDL
#include "chem/formats/mdl/qzmdlparity.h"
#include "chem/formats/mdl/qzmdlwritefields.h"
#include "chem/formats/qzwritestereo.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzsddata.h"
#include "chem/perception/qzaromaticity.h"
#include "chem/perception/qzaromodel.h"
#include "chem/smiles/qzsmilesflavor.h"
#include "chem/smiles/qzsmileswriter.h"
#include "foundation/qziterhandle.h"
#include "tests/foundation/qzpythonoracle.h"
#include "tests/foundation/qzstreamtesting.h"
#include "tests/qzrealdata.h"
#include "tests/qztestdirs.h"

namespace qzsdcsvroundtrip_test {

namespace {

using namespace QZChem;

using RoundTripMols = std::vector<std::unique_ptr<QZMolBase>>;

// The CSV writer's SMILES: canonical, isotopes, atom and bond stereo, stereo groups.
constexpr uint32_t kWithBondStereo = 4221;

RoundTripMols ReadRoundTripText(const std::string& text, uint32_t format) {
  qzmolistream in;
  EXPECT_TRUE(in.SetFormat(format));
  EXPECT_TRUE(in.openstring(text));
  RoundTripMols mols;
  for (;;) {
    std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
    if (!QZReadMoleculeLoop(in, *mol)) break;
    mols.push_back(std::move(mol));
  }
  return mols;
}

// Copies are written, so that the preparation for writing leaves the molecules as read.
std::string WriteRoundTripText(const RoundTripMols& mols, uint32_t format) {
  qzmolostream out;
  EXPECT_TRUE(out.SetFormat(format));
  if (format == QZFormat::SDF) {
    EXPECT_TRUE(out.SetFlavor(format, QZGetDefaultOFlavor(format) | QZOFlavor::MDL::NoDate));
  }
  EXPECT_TRUE(out.openstring());
  for (const auto& mol : mols) {
    std::unique_ptr<QZMolBase> copy(mol->CreateCopy());
    EXPECT_EQ(QZWriteResult::Done, QZWriteMoleculeByFormat(out, *copy));
  }
  return out.GetString();
}

// What must survive: the isomeric SMILES with stereo groups (from 3D coordinates for 3D records),
// the title, the SD data and, when asked, the chiral flag. The SMILES flavor says whether
// cis/trans stereo is compared: a molecule without coordinates (from CSV) can show it in MDL only
// after a 2D layout.
std::string RoundTripSummary(const QZMolBase& mol, uint32_t smilesFlavor, bool chiralFlag) {
  std::unique_ptr<QZMolBase> copy(mol.CreateCopy());
  QZAssignAromaticFlags(*copy, QZAroModel::Quorvane);
  if (copy->GetDimension() == 3) QZPrepareStereoForWrite(*copy, false, "RoundTripSummary");
  std::string summary;
  QZCreateSmilesString(summary, *copy, smilesFlavor);
  summary += std::string("\ntitle: ") + mol.GetTitle();
  if (chiralFlag) summary += std::string("\nchiral flag: ") + (QZGetMDLChiralFlag(mol) ? "1" : "0");
  for (QZSystem::QZIterHandle<QZSDDataPair> pair(QZGetSDDataPairs(mol)); pair; ++pair) {
    summary += "\n<" + pair->key + "> " + pair->value;
  }
  return summary;
}

// The SD items of each record for the RDKit script: key and value apart by 0x1F, items by 0x1E,
// records ended by 0x1D.
std::string SDItemsForRDKit(const RoundTripMols& mols) {
  std::string text;
  for (const auto& mol : mols) {
    for (QZSystem::QZIterHandle<QZSDDataPair> pair(QZGetSDDataPairs(*mol)); pair; ++pair) {
      text += pair->key + "\x1f" + pair->value + "\x1e";
    }
    text += "\x1d";
  }
  return text;
}

// For each line "original, our SD file, our SD items" (tab-separated): RDKit reads our file with
// the canonical isomeric SMILES (stereo groups included) and the chiral flag of its reading of the
// original, and with our SD items (RDKit keeps names that begin with '_' private). Prints what
// differs, then the number of records compared.
const char kRDKitCompare[] = R"(import os, sys
from rdkit import Chem, RDLogger
RDLogger.DisableLog("rdApp.*")
# Files whose atoms or bonds RDKit reads otherwise than we do (query bonds, an isotope on an
# R-group atom, an atom list), as the check of our MDL reader against RDKit lists them.
OTHER_GRAPH = {"FeCO5.mol", "chebi_57262.v3k.mol", "list-query.mol"}
def view(mol):
    smiles = Chem.MolToCXSmiles(mol, Chem.SmilesWriteParams(), Chem.CXSmilesFields.CX_ENHANCEDSTEREO)
    flag = mol.GetIntProp("_MolFileChiralFlag") if mol.HasProp("_MolFileChiralFlag") else 0
    return smiles, flag
compared = 0
for line in sys.stdin:
    original, ours, items = line.rstrip("\n").split("\t")
    name = os.path.basename(original)
    expected = [dict(item.split("\x1f", 1) for item in record.split("\x1e") if item)
                for record in open(items, encoding="utf-8").read().split("\x1d")[:-1]]
    theirs = list(Chem.SDMolSupplier(original, removeHs=False))
    written = list(Chem.SDMolSupplier(ours, removeHs=False))
    if len(written) != len(expected):
        print("%s: %d records written, %d read" % (name, len(written), len(expected)))
        continue
    for index, mol in enumerate(written):
        compared += 1
        if mol is None:
            print("%s %d: unreadable" % (name, index))
            continue
        data = {key: mol.GetProp(key) for key in mol.GetPropNames()}
        wanted = {k: v for k, v in expected[index].items() if not k.startswith("_")}
        if data != wanted:
            print("%s %d: data %r, ours %r" % (name, index, data, wanted))
        if name in OTHER_GRAPH or index >= len(theirs) or theirs[index] is None:
            continue
        if view(mol) != view(theirs[index]):
            print("%s %d: %r, original %r" % (name, index, view(mol), view(theirs[index])))
print("compared", compared)
)";

TEST(SDCSVRoundTrip, RealFilesKeepStereoDataAndChiralFlag) {
  const std::filesystem::path root = QZTestDirs::RealData();
  if (!std::filesystem::exists(root / "sdf")) QZ_SKIP_WITHOUT_REAL_DATA("no real SD files");
  size_t records = 0;
  std::string oracleInput;
  std::vector<std::string> scratch;
  for (const auto& entry : std::filesystem::directory_iterator(root / "sdf")) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    testing::internal::CaptureStderr();
    const RoundTripMols mols =
        ReadRoundTripText(QZStreamTesting::ReadFile(entry.path().string()), QZFormat::SDF);
    const std::string sd = WriteRoundTripText(mols, QZFormat::SDF);
    const RoundTripMols fromSD = ReadRoundTripText(sd, QZFormat::SDF);
    const RoundTripMols fromCSV =
        ReadRoundTripText(WriteRoundTripText(mols, QZFormat::CSV), QZFormat::CSV);
    const RoundTripMols fromCSVAndSD =
        ReadRoundTripText(WriteRoundTripText(fromCSV, QZFormat::SDF), QZFormat::SDF);
    testing::internal::GetCapturedStderr();
    // CSV has no chiral flag of its own; the flag comes back once the molecule is MDL again.
    const struct {
      const char* path;
      const RoundTripMols& read;
      uint32_t smilesFlavor;
      bool chiralFlag;
    } paths[] = {
        {"SD", fromSD, kWithBondStereo, true},
        {"CSV", fromCSV, kWithBondStereo, false},
        {"CSV and SD", fromCSVAndSD, kWithBondStereo & ~QZOFlavor::SMILES::WriteBondStereo, true}};
    for (const auto& path : paths) {
      SCOPED_TRACE(path.path);
      ASSERT_EQ(mols.size(), path.read.size());
      for (size_t i = 0; i < mols.size(); ++i) {
        EXPECT_EQ(RoundTripSummary(*mols[i], path.smilesFlavor, path.chiralFlag),
                  RoundTripSummary(*path.read[i], path.smilesFlavor, path.chiralFlag))
            << "record " << i;
      }
    }
    records += mols.size();
    const std::string ours = QZStreamTesting::TempPath(name + ".written.sdf");
    const std::string items = QZStreamTesting::TempPath(name + ".items");
    QZStreamTesting::WriteFile(ours, sd);
    QZStreamTesting::WriteFile(items, SDItemsForRDKit(mols));
    scratch.insert(scratch.end(), {ours, items});
    oracleInput += entry.path().string() + "\t" + ours + "\t" + items + "\n";
  }
  EXPECT_GT(records, 0u);
  if (QZPythonOracle::PythonAvailable()) {
    std::vector<std::string> lines;
    EXPECT_TRUE(QZPythonOracle::RunPython(kRDKitCompare, oracleInput, lines));
    EXPECT_EQ(std::vector<std::string>{"compared " + std::to_string(records)}, lines);
  }
  for (const std::string& path : scratch) std::remove(path.c_str());
}

}  // namespace

}  // namespace qzsdcsvroundtrip_test
