// The MDL chiral flag ("MDLParity") through QZB, true and false alike: an SD record with a wedged
// stereocentre goes SD -> QZB -> SD with the flag of its counts line unchanged, in single- and
// multi-conformer records. A false flag that the binary format left out let the SD writer derive
// the flag again, which made a racemic record absolute.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/formats/mdl/qzmdlparity.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmcmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzsddata.h"

namespace qzbchiralflag_test {

namespace QZFormat = QZChem::QZFormat;

// Bromochlorofluoromethane with its fluorine wedged; chiral is the counts line's flag field.
std::string WedgedRecord(char chiral) {
  return std::string("CHFClBr\n  test\n\n") + "  4  3  0  0  " + chiral +
         "  0  0  0  0  0999 V2000\n"
         "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "    0.0000    1.5000    0.0000 F   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "    1.3000   -0.7500    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0\n"
         "   -1.3000   -0.7500    0.0000 Br  0  0  0  0  0  0  0  0  0  0  0  0\n"
         "  1  2  1  1\n"
         "  1  3  1  0\n"
         "  1  4  1  0\n"
         "M  END\n$$$$\n";
}

// The chiral flag field of the first counts line of an SD text.
char CountsLineFlag(const std::string& sd) {
  size_t line = 0;
  for (int i = 0; i < 3; ++i) line = sd.find('\n', line) + 1;
  return sd.at(line + 14);
}

std::string Write(QZChem::QZMolBase& mol, uint32_t format) {
  QZChem::qzmolostream oms;
  EXPECT_TRUE(oms.openstring());
  EXPECT_TRUE(oms.SetFormat(format));
  EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(oms, mol), QZChem::QZWriteResult::Done);
  return oms.GetString();
}

// Through the multi-conformer dispatch: one SD record per conformer, one QZB record in all.
std::string Write(QZChem::QZMCMolBase& mol, uint32_t format) {
  QZChem::qzmolostream oms;
  EXPECT_TRUE(oms.openstring());
  EXPECT_TRUE(oms.SetFormat(format));
  EXPECT_EQ(QZChem::QZWriteMolecule(oms, mol), QZChem::QZWriteResult::Done);
  return oms.GetString();
}

void Open(QZChem::qzmolistream& ims, const std::string& text, uint32_t format) {
  EXPECT_TRUE(ims.openstring(text));
  EXPECT_TRUE(ims.SetFormat(format));
}

TEST(QZBChiralFlag, SingleConformerRecordsKeepTheFlag) {
  for (const char flag : {'0', '1'}) {
    SCOPED_TRACE(std::string("chiral flag ") + flag);
    QZChem::qzmolistream sd;
    Open(sd, WedgedRecord(flag), QZFormat::SDF);
    QZChem::QZGraphMolecule read;
    ASSERT_TRUE(QZChem::QZReadMoleculeLoop(sd, read));
    ASSERT_TRUE(QZChem::QZHasMDLParity(read));

    QZChem::qzmolistream qzb;
    Open(qzb, Write(read, QZFormat::QZB), QZFormat::QZB);
    QZChem::QZGraphMolecule back;
    ASSERT_TRUE(QZChem::QZReadMoleculeLoop(qzb, back));
    ASSERT_TRUE(QZChem::QZHasMDLParity(back));
    EXPECT_EQ(back.GetBoolData(QZChem::QZMDLParityTag()), flag == '1');
    EXPECT_EQ(CountsLineFlag(Write(back, QZFormat::SDF)), flag);
  }
}

TEST(QZBChiralFlag, MultiConformerRecordsKeepTheFlag) {
  for (const char flag : {'0', '1'}) {
    SCOPED_TRACE(std::string("chiral flag ") + flag);
    QZChem::qzmolistream sd;
    Open(sd, WedgedRecord(flag), QZFormat::SDF);
    const std::unique_ptr<QZChem::QZMCMolBase> read(QZChem::QZMCMolFactory(1));
    ASSERT_TRUE(QZChem::QZReadMolecule(sd, *read));
    ASSERT_TRUE(QZChem::QZActiveConfHasMDLParity(*read));
    // Also without the binary format in between.
    EXPECT_EQ(CountsLineFlag(Write(*read, QZFormat::SDF)), flag);

    QZChem::qzmolistream qzb;
    Open(qzb, Write(*read, QZFormat::QZB), QZFormat::QZB);
    const std::unique_ptr<QZChem::QZMCMolBase> back(QZChem::QZMCMolFactory(1));
    ASSERT_TRUE(QZChem::QZReadMolecule(qzb, *back));
    ASSERT_TRUE(QZChem::QZActiveConfHasMDLParity(*back));
    EXPECT_EQ(QZChem::QZActiveConfMDLChiralFlag(*back), flag == '1');
    EXPECT_EQ(CountsLineFlag(Write(*back, QZFormat::SDF)), flag);
  }
}

// Without the datum the SD writer still derives the flag: the record read back has none either.
TEST(QZBChiralFlag, NoDatumStaysNoDatum) {
  QZChem::qzmolistream sd;
  Open(sd, WedgedRecord('0'), QZFormat::SDF);
  QZChem::QZGraphMolecule read;
  ASSERT_TRUE(QZChem::QZReadMoleculeLoop(sd, read));
  read.DeleteData(QZChem::QZMDLParityTag());
  QZChem::qzmolistream qzb;
  Open(qzb, Write(read, QZFormat::QZB), QZFormat::QZB);
  QZChem::QZGraphMolecule back;
  ASSERT_TRUE(QZChem::QZReadMoleculeLoop(qzb, back));
  EXPECT_FALSE(QZChem::QZHasMDLParity(back));
}

}  // namespace qzbchiralflag_test
