// A 3D double bond whose configuration an SD record leaves open ("either", bond stereo 3) stays
// open through the formats that keep stereo marks, although its coordinates show trans; the same
// record without the mark reads back trans.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/formats/qzwritestereo.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzbondstereomarks.h"
#include "chem/model/qzmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzmoltags.h"
#include "chem/smiles/qzsmilesflavor.h"
#include "chem/smiles/qzsmileswriter.h"
#include "foundation/qziterhandle.h"

namespace qzeitherdoublebonds_test {

namespace {

using namespace QZChem;

// trans-But-2-ene in 3D; the double bond's stereo field is the placeholder "S".
constexpr const char* kButene =
    "butene\n"
    "     RDKit          3D\n"
    "\n"
    "  4  3  0  0  0  0  0  0  0  0999 V2000\n"
    "   -1.9000    1.2000    0.1000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -0.7000    0.4000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.7000   -0.4000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.9000   -1.2000   -0.1000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n"
    "  2  3  2  S\n"
    "  3  4  1  0\n"
    "M  END\n"
    "$$$$\n";

// Stereo field is the last of the bond line's four three-character columns, so the placeholder
// sits 11 characters after the start of the match. Replacing one character with one keeps the
// fixed columns aligned: '3' turns the line into "  2  3  2  3".
std::string Butene(char stereoField) {
  std::string text = kButene;
  text[text.find("  2  3  2  S") + 11] = stereoField;
  return text;
}

// The checks here are EXPECT because gtest's ASSERT macros return without a value and so can't be
// used in a function that returns one. After a failed read the caller still gets a molecule.
std::unique_ptr<QZMolBase> ReadOne(const std::string& text, uint32_t format) {
  qzmolistream in;
  EXPECT_TRUE(in.SetFormat(format));
  EXPECT_TRUE(in.openstring(text));
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  EXPECT_TRUE(QZReadMoleculeLoop(in, *mol));
  return mol;
}

std::string WriteOne(const QZMolBase& mol, uint32_t format) {
  qzmolostream out;
  EXPECT_TRUE(out.SetFormat(format));
  EXPECT_TRUE(out.openstring());
  // Writing goes through a copy, so the same const molecule can be written once for each format.
  std::unique_ptr<QZMolBase> copy(mol.CreateCopy());
  EXPECT_EQ(QZWriteResult::Done, QZWriteMoleculeByFormat(out, *copy));
  return out.GetString();
}

// The stereo a writer that keeps it would write: perceived again from the coordinates.
std::string StereoSmiles(const QZMolBase& mol) {
  std::unique_ptr<QZMolBase> copy(mol.CreateCopy());
  // This works on the copy, so asking for the SMILES leaves the marks and stereo of the caller's
  // molecule as they were.
  QZPrepareStereoForWrite(*copy, true, "test");
  namespace Flavor = QZOFlavor::SMILES;
  std::string smiles;
  // Canonical order makes the text comparable between molecules, and without the bond stereo flag
  // both cases would give "CC=CC".
  QZCreateSmilesString(smiles, *copy,
                       Flavor::CanonicalOrder | Flavor::WriteAtomStereo | Flavor::WriteBondStereo);
  return smiles;
}

// Returns the first bond of order 2, or null if there is none. The bond belongs to mol, which must
// outlive the pointer.
const QZBondBase* DoubleBond(const QZMolBase& mol) {
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() == 2) return *bond;
  }
  return nullptr;
}

TEST(EitherDoubleBonds, StayOpenThroughFormatsThatKeepMarks) {
  // The '0' row is the control: same coordinates, no mark, so trans must appear.
  const struct {
    char stereoField;
    const char* smiles;
  } marks[] = {{'3', "CC=CC"}, {'0', "C/C=C/C"}};
  const uint32_t formats[] = {QZFormat::SDF, QZFormat::JSON, QZFormat::QZB, QZFormat::QZZ};
  for (const auto& mark : marks) {
    const std::unique_ptr<QZMolBase> mol = ReadOne(Butene(mark.stereoField), QZFormat::SDF);
    ASSERT_EQ(mol->GetDimension(), 3u);
    // Checked before any round trip, so a later mismatch points to the format and not to the first
    // read.
    ASSERT_EQ(StereoSmiles(*mol), mark.smiles);
    for (uint32_t format : formats) {
      SCOPED_TRACE(std::string(mark.smiles) + " through format " + std::to_string(format));
      const std::unique_ptr<QZMolBase> back = ReadOne(WriteOne(*mol, format), format);
      EXPECT_EQ(StereoSmiles(*back), mark.smiles);
      const QZBondBase* bond = DoubleBond(*back);
      ASSERT_NE(bond, nullptr);
      // The SMILES alone can't tell an open bond from one whose geometry was lost, so the mark
      // itself is checked too.
      EXPECT_EQ(QZHasDoubleEitherMark(*bond), mark.stereoField == '3');
    }
  }
}

}  // namespace

}  // namespace qzeitherdoublebonds_test
