// The component descriptions of the real files (the chemical-component files and every mmCIF file
// with "_chem_comp."): each residue name's name, formula and formula_weight, as gemmi parses them,
// survive a read, a write and a read back byte for byte: with the stored categories kept, with the
// components regenerated, and after the update that PDB name compliance makes of the metadata.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>  // for std::filesystem::directory_iterator
#include <map>         // for std::map
#include <memory>      // for std::unique_ptr
#include <set>         // for std::set
#include <string>      // for std::string
#include <vector>      // for std::vector

#include "chem/formats/cif/qzcifoptions.h"        // for QZChem::QZCIFOptions
#include "chem/formats/cif/qzcifparse.h"          // for QZChem::QZParseCIFText
#include "chem/formats/cif/qzcifupdate.h"         // for QZChem::QZUpdateStoredCIFMetadata
#include "chem/formats/cif/qzmmcifwriter.h"       // for QZChem::QZMakeMMCIFText
#include "chem/io/qzformat.h"                     // for QZChem::QZFormat
#include "chem/perception/residue/qzresidue.h"    // for QZChem::QZResidue
#include "chem/perception/residue/qzresidueaccess.h"  // for QZChem::QZGetResidues
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "foundation/qzstringutil.h"              // for QZSystem::QZTrim
#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzmolfactory.h"               // for QZChem::QZNewMolBase
#include "tests/qzrealdata.h"                     // for QZ_SKIP_WITHOUT_REAL_DATA

namespace qzchemcompdescriptionsreal_test {

namespace {

namespace Slot = QZChem::QZCIFOptionSlot;

// A one-residue entry is written as a chemical-component document; with the stored cell of the
// entry in it, our reader does not take it for one, so only the first generation is compared.
const std::set<std::string> kNotReadBack = {"gw_bp_occupancy.cif"};

// id -> name, formula and formula weight, as plain texts; an absent column and "?" are both no
// value, the empty text.
using Descriptions = std::map<std::string, std::vector<std::string>>;

// gzread reads plain files unchanged.
std::string FileText(const std::string& path) {
  std::string text;
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return text;
  char buffer[1 << 16];
  for (int got; (got = gzread(file, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  gzclose(file);
  return text;
}

Descriptions DescriptionsOf(const std::string& text) {
  Descriptions descriptions;
  // gemmi's parser as the library instantiates it: the test's own copy is built without
  // optimisation, and the entries run to megabytes.
  gemmi::cif::Document document = QZChem::QZParseCIFText(text);
  if (document.blocks.empty()) return descriptions;
  for (auto row : document.blocks.front().find("_chem_comp.",
                                                {"id", "?name", "?formula", "?formula_weight"})) {
    std::vector<std::string>& values = descriptions[row.str(0)];
    for (int column = 1; column < 4; ++column) {
      values.push_back(row.has(column) ? gemmi::cif::as_string(row[column]) : "");
    }
  }
  return descriptions;
}

std::vector<std::string> RealFiles() {
  std::vector<std::string> files;
  const std::string real = QZ_REAL_DATA_DIR;
  for (const std::string& folder : {real + "/mmcif", real + "/../real-extra/mmcif",
                                   real + "/../real-extra/ccd"}) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string path = entry.path().string();
      if (FileText(path).find("_chem_comp.") != std::string::npos) files.push_back(path);
    }
  }
  return files;
}

// The first molecule of text in CIF format; null when it gives none.
std::unique_ptr<QZChem::QZMolBase> ReadFirst(const std::string& text) {
  QZChem::qzmolistream ims;
  ims.SetFormat(QZChem::QZFormat::CIF);
  ims.openstring(text);
  std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(1));
  if (!QZChem::QZReadMoleculeLoop(ims, *mol)) mol.reset();
  return mol;
}

QZChem::QZCIFOptions Options(std::vector<unsigned int> on) {
  QZChem::QZCIFOptions options;
  for (unsigned int slot : on) options.Switch(slot, true);
  return options;
}

enum class Path { Kept, Regenerated, ComplianceUpdate };

// The text mol is written as on path.
std::string Written(QZChem::QZMolBase& mol, Path path) {
  std::string text;
  if (path == Path::ComplianceUpdate) {
    EXPECT_TRUE(QZChem::QZUpdateStoredCIFMetadata(
        mol, Options({Slot::PerceiveEntity, Slot::PerceiveChemComp})));
  }
  const QZChem::QZCIFOptions options =
      path == Path::Regenerated
          ? Options({Slot::PerceiveEntity, Slot::PerceiveChemComp, Slot::PerceiveCell,
                     Slot::PerceiveSymmetry, Slot::PerceiveStruct})
          : Options({});
  EXPECT_TRUE(QZChem::QZMakeMMCIFText(mol, text, options));
  return text;
}

std::set<std::string> ResidueNames(const QZChem::QZMolBase& mol) {
  std::set<std::string> names;
  for (QZSystem::QZIterHandle<QZChem::QZResidue> residue(QZChem::QZGetResidues(mol)); residue;
       ++residue) {
    names.insert(QZSystem::QZTrim(residue->Name));
  }
  return names;
}

class RealChemCompDescriptions : public testing::TestWithParam<Path> {};

TEST_P(RealChemCompDescriptions, SurviveAWriteAndAReadBack) {
  const std::vector<std::string> files = RealFiles();
  if (files.empty()) QZ_SKIP_WITHOUT_REAL_DATA("no real mmCIF or component files");
  size_t compared = 0;
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    const std::string text = FileText(path);
    const Descriptions original = DescriptionsOf(text);
    const auto mol = ReadFirst(text);
    if (!mol) continue;  // header records only
    // Two generations: the second starts from what our reader keeps of the first one's text.
    std::vector<std::string> generations = {Written(*mol, GetParam())};
    if (kNotReadBack.count(std::filesystem::path(path).filename().string()) == 0) {
      const auto again = ReadFirst(generations.front());
      ASSERT_TRUE(again);
      generations.push_back(Written(*again, GetParam()));
    }
    for (const std::string& generation : generations) {
      const Descriptions after = DescriptionsOf(generation);
      for (const std::string& name : ResidueNames(*mol)) {
        const auto stored = original.find(name);
        if (stored == original.end()) continue;
        SCOPED_TRACE(name);
        const auto found = after.find(name);
        ASSERT_NE(found, after.end());
        EXPECT_EQ(found->second, stored->second);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 100u);
}

INSTANTIATE_TEST_SUITE_P(Paths, RealChemCompDescriptions,
                         testing::Values(Path::Kept, Path::Regenerated, Path::ComplianceUpdate));

}  // namespace

}  // namespace qzchemcompdescriptionsreal_test
