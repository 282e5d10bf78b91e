// The format table: names, readable and writable ids, default flavors, the extension rules and the
// flavor rules with their one warning.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "chem/formats/cdx/qzcdxflavors.h"
#include "chem/formats/cif/qzcifflavors.h"
#include "chem/formats/csv/qzcsv.h"
#include "chem/formats/fasta/qzfastaflavors.h"
#include "chem/formats/formula/qzformulaflavors.h"
#include "chem/formats/inchi/qzinchiflavors.h"
#include "chem/formats/json/qzmoljsonflavors.h"
#include "chem/formats/macromodel/qzmacromodelflavors.h"
#include "chem/formats/mdl/qzmdlflavors.h"
#include "chem/formats/mol2/qzmol2flavors.h"
#include "chem/formats/mopac/qzmopac.h"
#include "chem/formats/pdb/qzpdbflavors.h"
#include "chem/formats/smiles/qzsmilesline.h"
#include "chem/formats/xyz/qzxyzflavors.h"
#include "chem/io/qzformat.h"
#include "chem/smiles/qzsmilesflavor.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzformat_test {

namespace {

using namespace QZChem;

// What the table must report for one format id. The input word is compared only for readable
// formats, the output word for every row.
struct FormatCase {
  uint32_t id;
  const char* name;
  bool readable;
  bool writable;
  uint32_t input;   // 0: no input default
  uint32_t output;  // 0: no output default
};

// The bit that the input defaults and nearly all output defaults below start from; the JSON output
// row names its own word instead.
constexpr uint32_t PR = QZFlavor::PerceiveRings;
namespace Smiles = QZOFlavor::SMILES;
// Shared by MDL Mol and SDF. SetParities is not optional: the output rule refuses an MDL word that
// makes no parity choice, so the default would fail its own check without it.
constexpr uint32_t kMDLOutput = PR | QZOFlavor::MDL::ChargeLines | QZOFlavor::MDL::IsotopeLines |
                                QZOFlavor::MDL::RGroupLines | QZOFlavor::MDL::SetParities |
                                QZOFlavor::MDL::Depict2D;
// Shared by both MOL2 formats; the one with hydrogens adds AllHydrogens to it.
constexpr uint32_t kMOL2Output = PR | QZOFlavor::MOL2::AtomTypes | QZOFlavor::MOL2::BondTypes |
                                 QZOFlavor::MOL2::AtomNames | QZOFlavor::MOL2::OrderAtoms;
// Shared by InChI and InChI Key, which differ in being readable, not in what they write by
// default.
constexpr uint32_t kInChIOutput = PR | QZOFlavor::InChI::Stereo | QZOFlavor::InChI::Title;

// One row for each id from 0 to 27, so a new format needs a row here before the size check passes.
// Ids 1 and 6 agree in name and flavors, and ids 5 and 9 differ on output only by CanonicalOrder.
// The macromolecular CIF default leaves out AllAltLocs, though the input rule accepts that bit.
const FormatCase kTable[] = {
    {0, "UNDEFINED", false, false, 0, 0},
    {1, "Canonical stereo SMILES", true, true, PR, PR | Smiles::CanonicalIsomeric},
    {2, "MDL Mol", true, true, PR, kMDLOutput},
    {3, "PDB", true, true, PR | QZIFlavor::PDB::Default, PR | QZOFlavor::PDB::Default},
    {4, "Tripos MOL2", true, true, PR, kMOL2Output},
    {5, "Non-Canonical non-stereo SMILES", true, true, PR,
     PR | Smiles::WriteRGroupLabels | Smiles::WriteAtomMaps},
    {6, "Canonical stereo SMILES", true, true, PR, PR | Smiles::CanonicalIsomeric},
    {7, "MOL2 with H", true, true, PR | QZIFlavor::MOL2::ExplicitHydrogens,
     kMOL2Output | QZOFlavor::MOL2::AllHydrogens},
    {8, "MDL SDF", true, true, PR, kMDLOutput},
    {9, "Canonical non-stereo SMILES", true, true, PR,
     PR | Smiles::WriteRGroupLabels | Smiles::WriteAtomMaps | Smiles::CanonicalOrder},
    {10, "Molecular Formula", false, true, 0, PR | QZOFlavor::MF::Title},
    {11, "XYZ", true, true, PR | QZIFlavor::XYZ::All,
     PR | QZOFlavor::XYZ::Charges | QZOFlavor::XYZ::Symbols},
    {12, "FASTA", true, true, PR, PR},
    {13, "MOPAC", false, true, 0, PR | QZOFlavor::MOPAC::Charges},
    {14, "QZBinary v2", true, true, PR, PR},
    {15, "Macromodel", true, true, PR, PR | QZOFlavor::MMOD::AssignAtomTypes},
    {16, "Tripos SLN", false, true, 0, PR},
    {17, "MDL RDF", true, false, PR, 0},
    {18, "ChemDraw CDX", true, true, PR | QZIFlavor::CDX::ExpandAbbreviations,
     PR | QZOFlavor::CDX::Depict2D},
    {19, "MDL ISIS Sketch File", true, false, PR, 0},
    {20, "IUPAC InChI", true, true, PR, kInChIOutput},
    {21, "IUPAC InChI Key", false, true, 0, kInChIOutput},
    {22, "Comma Separated Values", true, true, PR | QZIFlavor::CSV::Header,
     PR | QZOFlavor::CSV::Header},
    {23, "JavaScript Object Notation", true, true, PR, QZOFlavor::JSON::Default},
    {24, "Crystallographic Information File (CIF)", true, true, PR | QZIFlavor::CIF::ReaderBits,
     PR},
    {25, "Zstd Compressed QZBinary", true, true, PR, PR},
    {26, "Macromolecular CIF", true, true,
     PR | (QZIFlavor::MMCIF::ReaderBits & ~QZIFlavor::MMCIF::AllAltLocs), PR},
    {27, "Chemaxon Extended SMILES", true, true, PR,
     PR | Smiles::CanonicalIsomeric | Smiles::EnhancedStereoGroups},
};

TEST(FormatTable, NamesReadWriteAndDefaultFlavors) {
  // Asserted before the loop: with a row missing, the comparisons below would pass without having
  // looked at every format.
  ASSERT_EQ(sizeof(kTable) / sizeof(kTable[0]), QZFormat::MAXFORMAT);
  for (const FormatCase& row : kTable) {
    SCOPED_TRACE(row.id);
    EXPECT_STREQ(QZGetFormatName(row.id), row.name);
    EXPECT_EQ(QZIsReadableFormat(row.id), row.readable);
    EXPECT_EQ(QZIsWritableFormat(row.id), row.writable);
    // Formats without an input default report the common one.
    EXPECT_EQ(QZGetDefaultFlavor(row.id), row.readable ? row.input : PR);
    // Unlike the input side, a format that cannot be written has no common word to fall back on
    // and reports 0, as RDF and the ISIS sketch do.
    EXPECT_EQ(QZGetDefaultOFlavor(row.id), row.output);
    // Every default passes its own rule.
    if (row.readable) {
      // Asked only of readable formats, since the input rule refuses words for the others: the
      // molecular formula fails even with the plain PerceiveRings word.
      EXPECT_TRUE(QZIsValidIFlavor(row.id, row.input));
    }
    // Covers both directions at once: a writable format accepts its default, and an unwritable one
    // refuses its 0.
    EXPECT_EQ(QZIsValidOFlavor(row.id, row.output), row.writable);
  }
}

TEST(FormatTable, OutOfRangeNameWarns) {
  QZErrorTesting::RecordingHandler handler;
  // Declared after the handler, so it is destroyed first and the handler outlives its
  // installation.
  QZErrorTesting::ScopedHandler scope(handler);
  // 28 is MAXFORMAT, the first id past the table. The name comes back as an empty string, not
  // null, so callers can print it unchecked.
  EXPECT_STREQ(QZGetFormatName(28), "");
  ASSERT_EQ(handler.Messages().size(), 1u);
  EXPECT_EQ(handler.Messages()[0].text, "Stream format tag out of range 28");
  // These follow the message check, so the one warning counted above belongs to the name lookup
  // alone.
  EXPECT_FALSE(QZIsReadableFormat(28));
  EXPECT_FALSE(QZIsWritableFormat(28));
}

// One file name and the answers of four separate functions about it. They need not agree: "x.gz"
// is a gzip name yet has neither an extension nor a format.
struct ExtensionCase {
  const char* name;
  const char* extension;  // null: none
  uint32_t format;
  bool gzip;
  // True when nothing stands before the extension, as in ".sdf"; the name "sdf" has no dot, so it
  // has no extension and is not bare.
  bool bare;
};

TEST(FormatTable, FileNameRules) {
  // The extension keeps its case and its ".gz", and the format lookup sees through both:
  // "x.SDF.GZ" gives "SDF.GZ" and format 8. A digit behind "pdb" still means PDB, but "pdbqt" is
  // unknown rather than cut to a known start. Dots in a directory name do not count, with either
  // kind of slash.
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
    // The extension may be null here; the lookup has to take that and answer 0, the undefined
    // format, as the rows without an extension expect.
    EXPECT_EQ(QZGetFormatFromExtension(extension), row.format);
    EXPECT_EQ(QZIsGzipName(row.name), row.gzip);
    EXPECT_EQ(QZIsBareExtension(row.name), row.bare);
  }
  // Null names are answered with false, so callers need no check of their own.
  EXPECT_FALSE(QZIsGzipName(nullptr));
  EXPECT_FALSE(QZIsBareExtension(nullptr));
  EXPECT_EQ(QZGetFormatFromExtension("pdb"), 3u);
  // No extension chooses macromolecular CIF: it is selected by id only.
  for (const char* extension : {"mmcif", "cif", "pdbx"}) {
    // Only the inequality is tested. Which format these extensions do give, if one at all, is not
    // fixed here.
    EXPECT_NE(QZGetFormatFromExtension(extension), QZFormat::MMCIF) << extension;
  }
}

// A flavor word and whether the format's rule accepts it; the input and output tests share the
// type.
struct FlavorCase {
  uint32_t format;
  uint32_t flavor;
  bool valid;
};

// A bit that names nothing in the format's word (the next one above its named bits).
constexpr uint32_t Unnamed(uint32_t bit) { return PR | bit; }

TEST(FormatTable, InputFlavorRules) {
  using namespace QZIFlavor;
  // A word can fail in several ways: a bit the format does not name, a required bit left out (CDX
  // needs ExpandAbbreviations, CIF all its reader bits), two aromaticity models at once, or a
  // format with no reader. Close relatives differ: Strict passes for SMI but not for USM, and
  // MOL2H refuses Substructures. PerceiveRings itself is optional for SMI, where AromaticMDL alone
  // passes.
  const FlavorCase cases[] = {
      {QZFormat::CDX, PR, false},
      {QZFormat::CDX, PR | CDX::ExpandAbbreviations, true},
      {QZFormat::SMI, PR | SMILES::Strict | SMILES::SkipKekulization, true},
      {QZFormat::SMI, Unnamed(0x4), false},
      {QZFormat::SDF,
       PR | MDL::FixWedges | MDL::NoV3000StereoGroup | MDL::KeepEmpty | MDL::V2000StereoGroup,
       true},
      {QZFormat::SDF, Unnamed(0x10), false},
      {QZFormat::PDB, PR | QZFlavor::FormatBits, true},
      {QZFormat::USM, PR | SMILES::Strict, false},  // the fixed forms take no parse bits
      {QZFormat::MOL2H, PR | MOL2::ExplicitHydrogens, true},
      {QZFormat::MOL2H, PR | MOL2::Substructures, false},
      {QZFormat::MF, PR, false},
      {QZFormat::INCHIKEY, PR, false},
      {QZFormat::XYZ, PR | XYZ::All, true},
      {QZFormat::XYZ, Unnamed(0x20), false},
      {QZFormat::MMOD, PR | MMOD::PerceiveFormalCharges, true},
      {QZFormat::MMOD, Unnamed(0x40), false},
      {QZFormat::CIF, PR | CIF::ReaderBits, true},
      {QZFormat::CIF, PR | (CIF::ReaderBits & ~CIF::UnoccupyQueried),
       false},  // a CIF word has every bit
      {QZFormat::MMCIF, PR | MMCIF::ReaderBits, true},
      {QZFormat::MMCIF, Unnamed(0x80), false},
      {QZFormat::UNDEFINED, PR, false},
      {QZFormat::MAXFORMAT, PR, false},
      {QZFormat::SMI, QZFlavor::AromaticMDL | QZFlavor::AromaticMMFF, false},  // one model at most
      {QZFormat::SMI, QZFlavor::AromaticMDL, true},
      {QZFormat::SMI, PR | QZFlavor::AromaticMDL, true},
      {QZFormat::SMI, 0x100000, true},  // bits above the model bits are not looked at
      {QZFormat::FASTA, PR | FASTA::CustomResidues | FASTA::SmilesResidues, true},
      {QZFormat::FASTA, Unnamed(0x4), false},
  };
  for (const FlavorCase& row : cases) {
    // std::hex stands behind the format id, so a failure shows the id in decimal and the flavor
    // word in hexadecimal, where its bits can be read off.
    SCOPED_TRACE(testing::Message() << row.format << " " << std::hex << row.flavor);
    EXPECT_EQ(QZIsValidIFlavor(row.format, row.flavor), row.valid);
  }
}

TEST(FormatTable, OutputFlavorRules) {
  using namespace QZOFlavor;
  // Output has its own required bits: MDL wants a parity choice and CSV its Header, so
  // PerceiveRings alone fails for both. An aromaticity model is refused for PDB but accepted for
  // MOL2 and CSV, one at a time. RDF and SKC can be read but not written, so even the plain word
  // fails. XYZ accepts DoublePrecision by itself; the conflict with SinglePrecision has its own
  // test.
  const FlavorCase cases[] = {
      {QZFormat::MDL, PR, false},  // a word must make one parity choice
      {QZFormat::MDL, PR | MDL::SetParities, true},
      {QZFormat::PDB, PR | QZFlavor::AromaticMDL, false},
      {QZFormat::MOL2, PR | QZFlavor::AromaticMDL, true},
      {QZFormat::SMI, Unnamed(0x2000), false},
      {QZFormat::RDF, PR, false},
      {QZFormat::SKC, PR, false},
      {QZFormat::CSV, PR | CSV::Header, true},
      {QZFormat::CSV, PR, false},
      {QZFormat::CSV, Unnamed(0x2) | CSV::Header, false},
      {QZFormat::CSV, PR | QZFlavor::AromaticMMFF | CSV::Header, true},
      {QZFormat::CSV, QZFlavor::AromaticMDL | QZFlavor::AromaticMMFF | CSV::Header, false},
      {QZFormat::MOL2, Unnamed(0x100), false},
      {QZFormat::MOL2H, PR | MOL2::FiveDecimalCharges, false},
      {QZFormat::MOL2H, PR | MOL2::WriterBitsH, true},
      {QZFormat::MF, Unnamed(0x2), false},
      {QZFormat::FASTA, Unnamed(0x1), false},
      {QZFormat::MOPAC, PR | MOPAC::WriterBits, true},
      {QZFormat::MOPAC, Unnamed(0x4), false},
      {QZFormat::MMOD, Unnamed(0x2), false},
      {QZFormat::SLN, Unnamed(0x1), false},
      {QZFormat::MMCIF, PR | MMCIF::PerceiveMetadata, true},
      {QZFormat::MMCIF, Unnamed(0x2), false},
      {QZFormat::JSON, PR | QZFlavor::FormatBits, true},
      {QZFormat::XYZ, PR | XYZ::Charges | XYZ::Symbols | XYZ::DoublePrecision, true},
      {QZFormat::SMI, QZFlavor::AromaticMDL | QZFlavor::AromaticMMFF, false},
      {QZFormat::UNDEFINED, PR, false},
  };
  for (const FlavorCase& row : cases) {
    SCOPED_TRACE(testing::Message() << row.format << " " << std::hex << row.flavor);
    EXPECT_EQ(QZIsValidOFlavor(row.format, row.flavor), row.valid);
  }
}

// Each precision bit is a named one, so it is the pair that is refused. This refusal also explains
// itself, since the caller could not tell from a bare false which two options clash.
TEST(FormatTable, XyzPrecisionConflictWarns) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  EXPECT_FALSE(QZIsValidOFlavor(
      QZFormat::XYZ, PR | QZOFlavor::XYZ::SinglePrecision | QZOFlavor::XYZ::DoublePrecision));
  // Exactly one message: a single call may not report the same conflict twice.
  ASSERT_EQ(handler.Messages().size(), 1u);
  EXPECT_EQ(handler.Messages()[0].text,
            "QZOFlavor::XYZ::SinglePrecision and QZOFlavor::XYZ::DoublePrecision are mutually "
            "exclusive options");
}

}  // namespace

}  // namespace qzformat_test
