// The molecules of the real Maestro files, read with everything the converter gives them
// (residues, ligand marks, the entry and atom properties as generic data), written to the binary
// format and read back: every molecule equal, its residues, data values and canonical SMILES too.
#include <gtest/gtest.h>

#include <dirent.h>  // for opendir, readdir, closedir

#include <algorithm>  // for std::sort
#include <memory>     // for std::unique_ptr
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeByFormat
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                   // for QZChem::QZFixedTag
#include "chem/perception/residue/qzresidue.h"      // for QZChem::QZGetAtomResidue
#include "chem/smiles/qzsmilesflavor.h"             // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmileswriter.h"             // for QZChem::QZCreateSmilesString
#include "foundation/qzbasedata.h"                  // for QZSystem::QZBaseDataT
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                      // for QZSystem::QZGetTagName
#include "maestro/qzmaestroerrors.h"                // for MaestroParseError, MaestroConvertError
#include "maestro/qzmaestroreader.h"                // for QZMaestro::QZMaestroReader
#include "tests/chem/model/qzmolequality.h"         // for QZMolTesting::ExpectSameMolecule
#include "tests/maestro/qzmaestrotesting.h"         // for QZMaestroTesting::RealMaestroDir
#include "tests/qzrealdata.h"                       // for QZ_SKIP_WITHOUT_REAL_DATA

namespace qzmaestroqzbroundtrip_test {

namespace {

using QZChem::QZGraphMolecule;
using QZChem::QZMolBase;
using Molecules = std::vector<std::unique_ptr<QZGraphMolecule>>;

std::vector<std::string> MaestroFiles(const std::string& dir) {
  std::vector<std::string> files;
  DIR* folder = opendir(dir.c_str());
  if (!folder) return files;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    for (const char* extension : {".mae", ".maegz", ".mae.gz"}) {
      const std::string ext = extension;
      if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
        files.push_back(name);
        break;
      }
    }
  }
  closedir(folder);
  std::sort(files.begin(), files.end());
  return files;
}

// The entries up to the first parse error; entries that do not convert are passed over. Perception
// results that a binary read does not derive again are dropped.
Molecules ReadMaestro(const std::string& path) {
  Molecules molecules;
  QZMaestro::QZMaestroReader reader(path);
  for (;;) {
    auto mol = std::make_unique<QZGraphMolecule>();
    try {
      if (!reader.Read(*mol)) break;
    } catch (const QZMaestro::MaestroConvertError&) {
      continue;
    } catch (const QZMaestro::MaestroParseError&) {
      break;
    }
    mol->DeleteData(QZChem::QZFixedTag::AromaticModel);
    for (QZMolTesting::QZAtomBase* atom : QZMolTesting::Atoms(*mol)) atom->SetChiral(false);
    for (QZMolTesting::QZBondBase* bond : QZMolTesting::Bonds(*mol)) bond->SetChiral(false);
    molecules.push_back(std::move(mol));
  }
  return molecules;
}

// One stream through the default registration of each binary format, read back through the record
// reader alone: the read loop's aromaticity step, which compressed records get, is not the
// format's to keep.
Molecules ThroughQZB(const Molecules& molecules, uint32_t format) {
  QZChem::qzmolostream oms;
  EXPECT_TRUE(oms.openstring());
  EXPECT_TRUE(oms.SetFormat(format));
  for (const auto& mol : molecules) {
    EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(oms, *mol), QZChem::QZWriteResult::Done);
  }
  QZChem::qzmolistream ims;
  EXPECT_TRUE(ims.openstring(oms.GetString()));
  EXPECT_TRUE(ims.SetFormat(format));
  Molecules back;
  for (;;) {
    auto mol = std::make_unique<QZGraphMolecule>();
    if (!QZChem::QZReadMoleculeByFormat(ims, *mol)) break;
    back.push_back(std::move(mol));
  }
  return back;
}

// Each named entry as its tag name, type and value, for the value types the converter stores.
std::vector<std::string> DataValues(const QZSystem::QZBase& object) {
  std::vector<std::string> values;
  for (QZSystem::QZIterHandle<QZSystem::QZBaseData> entry(object.GetAllDataIter()); entry; ++entry) {
    const char* name = QZSystem::QZGetTagName(entry->GetTag());
    if (!name || !*name) continue;
    std::string text = std::string(name) + "=";
    if (auto* i = dynamic_cast<const QZSystem::QZBaseDataT<int>*>(entry.operator->())) {
      text += "i" + std::to_string(i->GetValue());
    } else if (auto* d = dynamic_cast<const QZSystem::QZBaseDataT<double>*>(entry.operator->())) {
      text += "d" + std::to_string(d->GetValue());
    } else if (auto* b = dynamic_cast<const QZSystem::QZBaseDataT<bool>*>(entry.operator->())) {
      text += b->GetValue() ? "true" : "false";
    } else if (auto* s =
                   dynamic_cast<const QZSystem::QZBaseDataT<std::string>*>(entry.operator->())) {
      text += "s" + s->GetValue();
    } else {
      text += "type " + std::to_string(entry->GetDataType());
    }
    values.push_back(text);
  }
  return values;
}

void ExpectSameResidue(const QZChem::QZResidue& expected, const QZChem::QZResidue& actual) {
  EXPECT_EQ(expected.Name, actual.Name);
  EXPECT_EQ(expected.ResidueNumber, actual.ResidueNumber);
  EXPECT_EQ(expected.ChainId, actual.ChainId);
  EXPECT_EQ(expected.InsertCode, actual.InsertCode);
  EXPECT_EQ(expected.BFactor, actual.BFactor);
  EXPECT_EQ(expected.Occupancy, actual.Occupancy);
  EXPECT_EQ(expected.SecondaryStructure, actual.SecondaryStructure);
  EXPECT_EQ(expected.HetAtom, actual.HetAtom);
  EXPECT_EQ(expected.SerialNumber, actual.SerialNumber);
}

std::string Canonical(const QZMolBase& mol) {
  constexpr uint32_t flavor =
      QZChem::QZOFlavor::SMILES::CanonicalOrder | QZChem::QZOFlavor::SMILES::WriteIsotopes |
      QZChem::QZOFlavor::SMILES::WriteAtomStereo | QZChem::QZOFlavor::SMILES::WriteBondStereo;
  std::string text;
  QZChem::QZCreateSmilesString(text, mol, flavor);
  return text;
}

void ExpectSameMolecules(const Molecules& expected, const Molecules& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i) + " " + expected[i]->GetTitle());
    const QZMolBase& want = *expected[i];
    const QZMolBase& got = *actual[i];
    QZMolTesting::ExpectSameMolecule(want, got);
    EXPECT_EQ(DataValues(want), DataValues(got));
    EXPECT_EQ(Canonical(want), Canonical(got));
    const auto wantAtoms = QZMolTesting::Atoms(want);
    const auto gotAtoms = QZMolTesting::Atoms(got);
    ASSERT_EQ(wantAtoms.size(), gotAtoms.size());
    for (size_t a = 0; a < wantAtoms.size(); ++a) {
      SCOPED_TRACE("atom " + std::to_string(a));
      EXPECT_EQ(DataValues(*wantAtoms[a]), DataValues(*gotAtoms[a]));
      EXPECT_EQ(QZChem::QZAtomHasResidueData(*wantAtoms[a]),
                QZChem::QZAtomHasResidueData(*gotAtoms[a]));
      ExpectSameResidue(QZChem::QZGetAtomResidue(*wantAtoms[a]),
                        QZChem::QZGetAtomResidue(*gotAtoms[a]));
      if (::testing::Test::HasFailure()) return;
    }
    if (::testing::Test::HasFailure()) return;  // one entry's report is enough
  }
}

TEST(QZMaestroQZBRoundTrip, RealMaestroMoleculesKeepEverything) {
  const std::string dir = QZMaestroTesting::RealMaestroDir();
  const std::vector<std::string> files = MaestroFiles(dir);
  if (files.empty()) QZ_SKIP_WITHOUT_REAL_DATA("no real Maestro files in " + dir);
  size_t molecules = 0;
  size_t withResidues = 0;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const Molecules read = ReadMaestro(dir + "/" + file);
    if (read.empty()) continue;  // a file the parser refuses at its first entry
    molecules += read.size();
    for (const auto& mol : read) withResidues += QZChem::QZHasResidues(*mol) ? 1 : 0;
    for (const uint32_t format : {QZChem::QZFormat::QZB, QZChem::QZFormat::QZZ}) {
      SCOPED_TRACE(format);
      ExpectSameMolecules(read, ThroughQZB(read, format));
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(molecules, 500u);
  EXPECT_GT(withResidues, 0u);
}

}  // namespace

}  // namespace qzmaestroqzbroundtrip_test
