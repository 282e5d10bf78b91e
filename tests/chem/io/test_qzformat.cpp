// The format table: names, readable and writable ids, default flavors, the extension rules and the
// flavor rules with their one warning.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "chem/io/qzformat.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzformat_test {

namespace {

using namespace QZChem;

struct FormatCase {
  uint32_t id;
  const char* name;
  bool readable;
  bool writable;
  uint32_t input;   // 0: no input default
  uint32_t output;  // 0: no output default
};

const FormatCase kTable[] = {
    {0, "UNDEFINED", false, false, 0, 0},
    {1, "Canonical stereo SMILES", true, true, 0x4000, 0x407D},
    {2, "MDL Mol", true, true, 0x4000, 0x4117},
    {3, "PDB", true, true, 0x7F16, 0x6744},
    {4, "Tripos MOL2", true, true, 0x4000, 0x400F},
    {5, "Non-Canonical non-stereo SMILES", true, true, 0x4000, 0x4024},
    {6, "Canonical stereo SMILES", true, true, 0x4000, 0x407D},
    {7, "MOL2 with H", true, true, 0x4001, 0x401F},
    {8, "MDL SDF", true, true, 0x4000, 0x4117},
    {9, "Canonical non-stereo SMILES", true, true, 0x4000, 0x4064},
    {10, "Molecular Formula", false, true, 0, 0x4001},
    {11, "XYZ", true, true, 0x401F, 0x4003},
    {12, "FASTA", true, true, 0x4000, 0x4000},
    {13, "MOPAC", false, true, 0, 0x4002},
    {14, "QZBinary v2", true, true, 0x4000, 0x4000},
    {15, "Macromodel", true, true, 0x4000, 0x4001},
    {16, "Tripos SLN", false, true, 0, 0x4000},
    {17, "MDL RDF", true, false, 0x4000, 0},
    {18, "ChemDraw CDX", true, true, 0x4001, 0x4001},
    {19, "MDL ISIS Sketch File", true, false, 0x4000, 0},
    {20, "IUPAC InChI", true, true, 0x4000, 0x4082},
    {21, "IUPAC InChI Key", false, true, 0, 0x4082},
    {22, "Comma Separated Values", true, true, 0x4001, 0x4001},
    {23, "JavaScript Object Notation", true, true, 0x4000, 0x4397},
    {24, "Crystallographic Information File (CIF)", true, true, 0x41FF, 0x4000},
    {25, "Zstd Compressed QZBinary", true, true, 0x4000, 0x4000},
    {26, "Macromolecular CIF", true, true, 0x403F, 0x4000},
    {27, "Chemaxon Extended SMILES", true, true, 0x4000, 0x507D},
};

TEST(FormatTable, NamesReadWriteAndDefaultFlavors) {
  ASSERT_EQ(sizeof(kTable) / sizeof(kTable[0]), QZFormat::MAXFORMAT);
  for (const FormatCase& row : kTable) {
    SCOPED_TRACE(row.id);
    EXPECT_STREQ(QZGetFormatName(row.id), row.name);
    EXPECT_EQ(QZIsReadableFormat(row.id), row.readable);
    EXPECT_EQ(QZIsWritableFormat(row.id), row.writable);
    // Formats without an input default report the common one, 0x4000.
    EXPECT_EQ(QZGetDefaultFlavor(row.id), row.readable ? row.input : 0x4000u);
    EXPECT_EQ(QZGetDefaultOFlavor(row.id), row.output);
    // Every default passes its own rule.
    if (row.readable) {
      EXPECT_TRUE(QZIsValidIFlavor(row.id, row.input));
    }
    EXPECT_EQ(QZIsValidOFlavor(row.id, row.output), row.writable);
  }
}

TEST(FormatTable, OutOfRangeNameWarns) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  EXPECT_STREQ(QZGetFormatName(28), "");
  ASSERT_EQ(handler.Messages().size(), 1u);
  EXPECT_EQ(handler.Messages()[0].text, "Stream format tag out of range 28");
  EXPECT_FALSE(QZIsReadableFormat(28));
  EXPECT_FALSE(QZIsWritableFormat(28));
}

struct ExtensionCase {
  const char* name;
  const char* extension;  // null: none
  uint32_t format;
  bool gzip;
  bool bare;
};

TEST(FormatTable, FileNameRules) {
  const ExtensionCase cases[] = {
      {"x.SDF.GZ", "SDF.GZ", 8, true, false},
      {"x.gz", nullptr, 0, true, false},
      {"1abc.pdb2", "pdb2", 3, false, false},
      {"x.pdb", "pdb", 3, false, false},
      {"x.pdbqt", "pdbqt", 0, false, false},
      {"a/b.sdf.gz", "sdf.gz", 8, true, false},
      {"dir.v2/file", nullptr, 0, false, false},
      {"dir.v2\\file", nullptr, 0, false, false},
      {"sdf", nullptr, 0, false, false},
      {".sdf", "sdf", 8, false, true},
      {".sdf.gz", "sdf.gz", 8, true, true},
      {"-", nullptr, 0, false, false},
      {"m.mol2h", "mol2h", 7, false, false},
      {"m.MOL2", "MOL2", 4, false, false},
      {"m.inchikey", "inchikey", 21, false, false},
      {"m.cxsmiles", "cxsmiles", 27, false, false},
      {"m.ent", "ent", 3, false, false},
      {"m.qzz", "qzz", 25, false, false},
  };
  for (const ExtensionCase& row : cases) {
    SCOPED_TRACE(row.name);
    const char* extension = QZGetFileExtension(row.name);
    if (row.extension) {
      ASSERT_NE(extension, nullptr);
      EXPECT_STREQ(extension, row.extension);
    } else {
      EXPECT_EQ(extension, nullptr);
    }
    EXPECT_EQ(QZGetFormatFromExtension(extension), row.format);
    EXPECT_EQ(QZIsGzipName(row.name), row.gzip);
    EXPECT_EQ(QZIsBareExtension(row.name), row.bare);
  }
  EXPECT_FALSE(QZIsGzipName(nullptr));
  EXPECT_FALSE(QZIsBareExtension(nullptr));
  EXPECT_EQ(QZGetFormatFromExtension("pdb"), 3u);
  // No extension chooses macromolecular CIF: it is selected by id only.
  for (const char* extension : {"mmcif", "cif", "pdbx"}) {
    EXPECT_NE(QZGetFormatFromExtension(extension), QZFormat::MMCIF) << extension;
  }
}

struct FlavorCase {
  uint32_t format;
  uint32_t flavor;
  bool valid;
};

TEST(FormatTable, InputFlavorRules) {
  const FlavorCase cases[] = {
      {18, 0x4000, false}, {18, 0x4001, true},  {1, 0x4003, true},   {1, 0x4004, false},
      {8, 0x400F, true},   {8, 0x4010, false},  {3, 0x7FFF, true},   {5, 0x4001, false},
      {7, 0x4001, true},   {7, 0x4002, false},  {10, 0x4000, false}, {21, 0x4000, false},
      {11, 0x401F, true},  {11, 0x4020, false}, {15, 0x4080, true},  {15, 0x4040, false},
      {24, 0x41FF, true},  {24, 0x40FF, false}, {26, 0x407F, true},  {26, 0x4080, false},
      {0, 0x4000, false},  {28, 0x4000, false}, {1, 0x18000, false}, {1, 0x8000, true},
      {1, 0xC000, true},   {1, 0x100000, true},  {12, 0x4003, true},  {12, 0x4004, false},
  };
  for (const FlavorCase& row : cases) {
    SCOPED_TRACE(testing::Message() << row.format << " " << std::hex << row.flavor);
    EXPECT_EQ(QZIsValidIFlavor(row.format, row.flavor), row.valid);
  }
}

TEST(FormatTable, OutputFlavorRules) {
  const FlavorCase cases[] = {
      {2, 0x4000, false},  {2, 0x4010, true},    {3, 0xC000, false},  {4, 0xC000, true},
      {1, 0x6000, false},  {17, 0x4000, false},  {19, 0x4000, false}, {22, 0x4001, true},
      {22, 0x4000, false}, {22, 0x4003, false},  {22, 0x14001, true}, {22, 0x18001, false},
      {4, 0x4100, false},  {7, 0x4040, false},   {7, 0x403F, true},   {10, 0x4002, false},
      {12, 0x4001, false}, {13, 0x4003, true},   {13, 0x4004, false}, {15, 0x4002, false},
      {16, 0x4001, false}, {26, 0x4001, true},   {26, 0x4002, false}, {23, 0x7FFF, true},
      {11, 0x400F & ~0x4u, true}, {1, 0x18000, false}, {0, 0x4000, false},
  };
  for (const FlavorCase& row : cases) {
    SCOPED_TRACE(testing::Message() << row.format << " " << std::hex << row.flavor);
    EXPECT_EQ(QZIsValidOFlavor(row.format, row.flavor), row.valid);
  }
}

TEST(FormatTable, XyzPrecisionConflictWarns) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  EXPECT_FALSE(QZIsValidOFlavor(QZFormat::XYZ, 0x400C));
  ASSERT_EQ(handler.Messages().size(), 1u);
  EXPECT_EQ(handler.Messages()[0].text,
            "QZOFlavor::XYZ::SinglePrecision and QZOFlavor::XYZ::DoublePrecision are mutually "
            "exclusive options");
}

}  // namespace

}  // namespace qzformat_test
