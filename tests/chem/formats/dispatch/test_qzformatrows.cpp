// The format rows: every id the format table names a row for has that row once the library is
// loaded, and the default flavor words pass the rows' rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "chem/formats/dispatch/qzformathandlers.h"
#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzformatrow.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "tests/chem/formats/dispatch/qzdispatchtesting.h"

namespace qzformatrows_test {

using namespace QZChem;

TEST(FormatRows, EveryNamedRowIsRegisteredUnderItsName) {
  EXPECT_EQ(QZGetFormatRowName(QZFormat::UNDEFINED), nullptr);
  EXPECT_EQ(QZGetFormatRow(QZFormat::UNDEFINED), nullptr);
  EXPECT_EQ(QZGetFormatRowName(QZFormat::MAXFORMAT), nullptr);
  EXPECT_EQ(QZGetFormatRow(QZFormat::MAXFORMAT), nullptr);
  for (uint32_t format = 1; format < QZFormat::MAXFORMAT; ++format) {
    SCOPED_TRACE(QZGetFormatName(format));
    const char* name = QZGetFormatRowName(format);
    ASSERT_NE(name, nullptr);
    const QZFormatRow* row = QZGetFormatRow(format);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::string(row->name), name);
  }
}

// The fixed SMILES forms read alike and differ only in what their default word writes.
TEST(FormatRows, FixedSmilesFormsDifferOnlyInTheirDefaultWords) {
  const QZFormatRow* usm = QZGetFormatRow(QZFormat::USM);
  for (const uint32_t format : {QZFormat::ISM, QZFormat::CAN}) {
    SCOPED_TRACE(QZGetFormatName(format));
    const QZFormatRow* row = QZGetFormatRow(format);
    ASSERT_NE(row, usm);
    EXPECT_EQ(row->read, usm->read);
    EXPECT_EQ(row->acceptsInput, usm->acceptsInput);
    EXPECT_EQ(row->write, usm->write);
    EXPECT_EQ(row->prepare, usm->prepare);
    EXPECT_NE(row->defaultOutput, usm->defaultOutput);
  }
  EXPECT_NE(QZGetFormatRow(QZFormat::SMI)->acceptsInput, usm->acceptsInput);
  EXPECT_NE(QZGetFormatRow(QZFormat::SDF), QZGetFormatRow(QZFormat::MDL));
}

// Compressed binary records are read and written as plain ones; only the aromaticity step after a
// read tells the two rows apart.
TEST(FormatRows, CompressedBinaryDiffersOnlyInTheAromaticityStep) {
  const QZFormatRow* plain = QZGetFormatRow(QZFormat::QZB);
  const QZFormatRow* compressed = QZGetFormatRow(QZFormat::QZZ);
  ASSERT_NE(plain, compressed);
  EXPECT_EQ(compressed->read, plain->read);
  EXPECT_EQ(compressed->write, plain->write);
  EXPECT_EQ(compressed->readWhole, plain->readWhole);
  EXPECT_EQ(compressed->conformerReading, plain->conformerReading);
  EXPECT_FALSE(plain->aromaticityAfterRead);
  EXPECT_TRUE(compressed->aromaticityAfterRead);
}

// The streams install the defaults through their flavor setters, which check them with the rows.
TEST(FormatRows, DefaultFlavorsPassTheRules) {
  for (uint32_t format = 1; format < QZFormat::MAXFORMAT; ++format) {
    SCOPED_TRACE(QZGetFormatName(format));
    if (QZIsReadableFormat(format)) {
      EXPECT_TRUE(QZIsValidIFlavor(format, QZGetDefaultFlavor(format)));
    }
    if (QZIsWritableFormat(format)) {
      EXPECT_TRUE(QZIsValidOFlavor(format, QZGetDefaultOFlavor(format)));
    }
  }
}

// The rows of formats still to come have no reader and no writer; the dispatch refuses them.
TEST(FormatRows, ReadersAndWritersAreThoseOfTheBuiltFormats) {
  for (uint32_t format = 1; format < QZFormat::MAXFORMAT; ++format) {
    SCOPED_TRACE(QZGetFormatName(format));
    const QZFormatRow* row = QZGetFormatRow(format);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(QZGetFormatReader(format), row->read);
    EXPECT_EQ(QZGetFormatWriter(format), row->write);
    if (!QZIsReadableFormat(format)) {
      EXPECT_EQ(row->read, nullptr);
    }
    if (!QZIsWritableFormat(format)) {
      EXPECT_EQ(row->write, nullptr);
    }
  }
  // Both CIF formats write through one entry, which writes molecules with residues as mmCIF.
  EXPECT_NE(QZGetFormatRow(QZFormat::CIF)->write, nullptr);
  EXPECT_EQ(QZGetFormatRow(QZFormat::CIF)->write, QZGetFormatRow(QZFormat::MMCIF)->write);
}

// A stand-in reader of a format still to come is read as that format is: unbonded XYZ atoms get
// their bonds from the perception of the XYZ row, unless the flavor leaves it out.
TEST(FormatRows, AStandInReaderGetsTheRowsPerception) {
  const QZDispatchTesting::ScopedReader reader(QZFormat::XYZ,
                                               QZDispatchTesting::ReadUnbondedChain);
  for (const uint32_t flavor : {QZGetDefaultFlavor(QZFormat::XYZ), QZFlavor::PerceiveRings}) {
    SCOPED_TRACE(flavor);
    qzmolistream in;
    ASSERT_TRUE(in.SetFormat(QZFormat::XYZ));
    ASSERT_TRUE(in.SetFlavor(QZFormat::XYZ, flavor));
    ASSERT_TRUE(in.openstring("propane 3\n"));
    std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
    ASSERT_TRUE(QZReadMoleculeLoop(in, *mol));
    EXPECT_EQ(mol->NumAtoms(), 3u);
    EXPECT_EQ(mol->NumBonds(), flavor == QZFlavor::PerceiveRings ? 0u : 2u);
  }
}

}  // namespace qzformatrows_test
