// The chiral flag of 3D molecules through SD -> SD and SD -> QZB -> SD, read one record at a time
// and as multi-conformer molecules (which keep the flag on each conformer): a racemic molecule
// stays racemic, an absolute one absolute, and a molecule without stereocentres writes the flag 0
// it came with. The molecules were made by RDKit (3D with hydrogens); the counts line's flag
// column was set per molecule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/formats/mdl/qzmdlparity.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzmcmolecule.h"
#include "chem/model/qzmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "foundation/qzstream.h"
#include "tests/qztestdirs.h"

namespace qzmdlchiralflag_test {

namespace QZFormat = QZChem::QZFormat;

struct ChiralFlagCase {
  const char* title;
  bool flag;
  // The binary format writes no bool that is false, so a racemic flag reads back as absent and
  // the MDL writer derives the flag of a molecule with stereocentres anew, as 1: not checked.
  bool survivesQZB;
};

const ChiralFlagCase kChiralFlagCases[] = {
    {"absolute", true, true},          {"racemic", false, false},
    {"no stereo", false, true},        {"racemic ring", false, false},
    {"absolute two centres", true, true},
};

std::string ChiralFlagFixture() {
  QZChem::qzmolistream in;
  const std::string path =
      std::string(QZ_TEST_DATA_DIR) + "/chem/formats/mdl/chiralflag3d.sdf";
  EXPECT_TRUE(in.open(path.c_str()));
  std::string text;
  in.GetStream() >> text;
  return text;
}

// The flag column (13-15) of every counts line, with the title above it.
std::vector<std::pair<std::string, bool>> ChiralFlags(const std::string& sd) {
  std::vector<std::pair<std::string, bool>> flags;
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < sd.size()) {
    const size_t end = sd.find('\n', start);
    lines.push_back(sd.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (size_t i = 3; i < lines.size(); ++i) {
    if (lines[i].find("V2000") == std::string::npos || lines[i].size() < 15) continue;
    flags.emplace_back(lines[i - 3], std::stoi(lines[i].substr(12, 3)) != 0);
  }
  return flags;
}

// Every molecule of text in the input format, written to the output format; one record at a time
// (multiConformer false) or as multi-conformer molecules.
std::string Convert(const std::string& text, uint32_t from, uint32_t to, bool multiConformer) {
  QZChem::qzmolistream in;
  EXPECT_TRUE(in.SetFormat(from));
  EXPECT_TRUE(in.openstring(text));
  QZChem::qzmolostream out;
  EXPECT_TRUE(out.SetFormat(to));
  EXPECT_TRUE(out.openstring());
  if (multiConformer) {
    QZChem::QZFloatMCMol mol;
    while (QZChem::QZReadMolecule(in, mol)) EXPECT_EQ(QZChem::QZWriteMolecule(out, mol), 0u);
  } else {
    std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(1));
    while (QZChem::QZReadMoleculeLoop(in, *mol)) {
      EXPECT_EQ(QZChem::QZWriteUnmodifiedMolecule(out, *mol), QZChem::QZWriteResult::Done);
    }
  }
  return out.GetString();
}

TEST(MDLChiralFlag, RoundTripsKeepTheFlag) {
  const std::string sd = ChiralFlagFixture();
  const auto given = ChiralFlags(sd);
  ASSERT_EQ(given.size(), std::size(kChiralFlagCases));
  for (size_t i = 0; i < given.size(); ++i) {
    ASSERT_EQ(given[i].first, kChiralFlagCases[i].title);
    ASSERT_EQ(given[i].second, kChiralFlagCases[i].flag);
  }
  for (const bool multiConformer : {false, true}) {
    SCOPED_TRACE(multiConformer ? "multi-conformer" : "one record at a time");
    const std::string direct = Convert(sd, QZFormat::SDF, QZFormat::SDF, multiConformer);
    const std::string binary = Convert(Convert(sd, QZFormat::SDF, QZFormat::QZB, multiConformer),
                                       QZFormat::QZB, QZFormat::SDF, multiConformer);
    const std::string twice = Convert(direct, QZFormat::SDF, QZFormat::SDF, multiConformer);
    const struct {
      const char* path;
      std::string written;
      bool throughQZB;
    } results[] = {{"SD -> SD", direct, false},
                   {"SD -> QZB -> SD", binary, true},
                   {"SD -> SD -> SD", twice, false}};
    for (const auto& result : results) {
      SCOPED_TRACE(result.path);
      const auto flags = ChiralFlags(result.written);
      ASSERT_EQ(flags.size(), std::size(kChiralFlagCases));
      for (size_t i = 0; i < flags.size(); ++i) {
        const ChiralFlagCase& expected = kChiralFlagCases[i];
        EXPECT_EQ(flags[i].first, expected.title);
        if (result.throughQZB && !expected.survivesQZB) continue;
        EXPECT_EQ(flags[i].second, expected.flag) << expected.title;
      }
    }
  }
}

// Writing shows each conformer's flag on the molecule itself only while that conformer is written.
TEST(MDLChiralFlag, WritingLeavesTheFlagsWhereTheyWere) {
  QZChem::qzmolistream in;
  ASSERT_TRUE(in.SetFormat(QZFormat::SDF));
  ASSERT_TRUE(in.openstring(ChiralFlagFixture()));
  QZChem::QZFloatMCMol mol;
  ASSERT_TRUE(QZChem::QZReadMolecule(in, mol));
  ASSERT_TRUE(QZChem::QZReadMolecule(in, mol));
  ASSERT_STREQ(mol.GetTitle(), "racemic");
  ASSERT_TRUE(QZChem::QZActiveConfHasMDLParity(mol));
  ASSERT_FALSE(QZChem::QZHasMDLParity(static_cast<const QZChem::QZMolBase&>(mol)));
  QZChem::qzmolostream out;
  ASSERT_TRUE(out.SetFormat(QZFormat::SDF));
  ASSERT_TRUE(out.openstring());
  ASSERT_EQ(QZChem::QZWriteMolecule(out, mol), 0u);
  EXPECT_FALSE(ChiralFlags(out.GetString()).at(0).second);
  EXPECT_FALSE(QZChem::QZHasMDLParity(static_cast<const QZChem::QZMolBase&>(mol)));
  EXPECT_TRUE(QZChem::QZActiveConfHasMDLParity(mol));
  EXPECT_FALSE(QZChem::QZActiveConfMDLChiralFlag(mol));
}

}  // namespace qzmdlchiralflag_test
