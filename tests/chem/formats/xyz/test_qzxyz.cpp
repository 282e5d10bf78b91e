// The XYZ reader and writer: count and title lines, element fields, coordinates and charges,
// refused records, labels, charge columns and coordinate precision.
#include "chem/formats/xyz/qzxyz.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMolecule
#include "chem/formats/xyz/qzxyzflavors.h"          // for QZChem::QZOFlavor::XYZ
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat, QZFlavor
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/model/qzmcmolecule.h"                // for QZChem::QZDoubleMCMol
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "tests/foundation/qzerrortesting.h"        // for QZErrorTesting::RecordingHandler

namespace qzxyz_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZSystem::QZIterHandle;

// Calls the XYZ reader itself instead of the dispatch, so a test sees what the record alone gives,
// before any bonds or hydrogens are perceived. The returned bool is the reader's verdict; after a
// refusal mol may still hold the atoms added before the bad line, which the tests below count.
bool ReadDirect(const std::string& text, QZChem::QZMolBase& mol) {
  QZChem::qzmolistream ims;
  ims.openstring(text);
  ims.SetFormat(QZChem::QZFormat::XYZ);
  return QZChem::QZReadXYZ(ims, mol);
}

// Calls the XYZ writer itself, with its three choices as plain flags instead of flavor bits: a
// charge column, element symbols in place of atomic numbers, and 18 decimals in place of five. The
// writer's own result is dropped, so a failure shows only in the text returned.
std::string WriteDirect(const QZChem::QZMolBase& mol, bool charges, bool symbols, bool wide) {
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::XYZ);
  QZChem::QZWriteXYZ(oms, mol, charges, symbols, wide);
  return oms.GetString();
}

// Collects the molecule's own atoms in iteration order, so that tests can index them by atom line.
// The vector owns nothing: mol has to outlive it, and a test that adds atoms has to call this
// again.
std::vector<QZAtomBase*> Atoms(const QZChem::QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) atoms.push_back(*atom);
  return atoms;
}

TEST(XYZReader, WaterWithBlanksAroundTheTitle) {
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadDirect("3\n water \nO 0 0 0\nH 0.96 0 0\nH -0.24 0.93 0\n", mol));
  EXPECT_STREQ(mol.GetTitle(), "water");
  // The dimension is expected to be 3 although every z is 0, so a flat molecule does not count as
  // a 2D drawing.
  EXPECT_EQ(mol.GetDimension(), 3u);
  const std::vector<QZAtomBase*> atoms = Atoms(mol);
  ASSERT_EQ(atoms.size(), 3u);
  EXPECT_EQ(atoms[0]->GetAtomicNum(), 8u);
  EXPECT_EQ(atoms[2]->GetAtomicNum(), 1u);
  double xyz[3];
  mol.GetCoords(atoms[2], xyz);
  // Compared as floats, because -0.24 has no exact binary form: a value held in single precision
  // and widened to double would differ from the double literal.
  EXPECT_FLOAT_EQ(static_cast<float>(xyz[0]), -0.24f);
  EXPECT_FLOAT_EQ(static_cast<float>(xyz[1]), 0.93f);
  // The reader leaves the atoms unconnected; bonds come from the dispatch, as a later test shows
  // with the same water.
  EXPECT_EQ(mol.NumBonds(), 0u);
}

struct ReadCase {
  const char* text;
  bool read;
  // Atoms in the molecule after the call, for refused records too: two atoms announced and one
  // given leaves 1.
  size_t atoms;
  const char* why;
};

TEST(XYZReader, RecordsThatReadAndRecordsThatFail) {
  // The last counts show the order of the checks within an atom line. "C 1.0 2.0" leaves no atom,
  // since too few fields are noticed before the atom is made, while "C 1.0 two 3.0" leaves one,
  // since the coordinates are converted after it. Count-line errors leave none.
  const ReadCase cases[] = {
      {" 3 \nt\nC 0 0 0\nC 1 0 0\nC 2 0 0\n", true, 3, "blanks around the count"},
      {"+3\nt\nC 0 0 0\nC 1 0 0\nC 2 0 0\n", true, 3, "a plus sign"},
      {"3 atoms\nt\nC 0 0 0\nC 1 0 0\nC 2 0 0\n", false, 0, "text behind the count"},
      {"-1\nt\n", false, 0, "a negative count"},
      {"", false, 0, "no count line"},
      {"1\n", false, 0, "no title line"},
      {"2\nt\nC 0 0 0\n", false, 1, "a missing atom line"},
      {"2\nt\nC 0 0 0\n\nC 1 0 0\n", false, 1, "an empty atom line"},
      {"1\nt\nC 1.0 2.0\n", false, 0, "three fields"},
      {"1\nt\nC 1.0 two 3.0\n", false, 1, "a coordinate that is no number"},
      {"1\nt\n\tC\t1\t2\t3\t\n", true, 1, "tab separators"},
      {"0\nempty\n", true, 0, "no atoms"},
  };
  for (const ReadCase& row : cases) {
    // A new molecule for each row, so that atoms left by a refused record cannot add to the next
    // row's count.
    QZGraphMolecule mol;
    EXPECT_EQ(ReadDirect(row.text, mol), row.read) << row.why;
    EXPECT_EQ(mol.NumAtoms(), row.atoms) << row.why;
  }
}

// Atomic numbers beyond the element table are refused with a message naming the line and value.
TEST(XYZReader, AtomicNumbersBeyondTheTableAreRefused) {
  // Three sizes of wrong number: just a few digits, the largest 32-bit unsigned value, and one
  // that needs more than 32 bits. The last must appear in the message with all its digits, so it
  // may not be wrapped or cut to 32 bits first.
  for (const std::string number : {"200", "4294967295", "123456789012"}) {
    QZGraphMolecule mol;
    QZErrorTesting::RecordingHandler handler;
    {
      // The inner block ends the recording right after the read, so the texts compared below come
      // from that one call.
      QZErrorTesting::ScopedHandler scope(handler);
      EXPECT_FALSE(ReadDirect("2\nt\n6 0 0 0\n" + number + " 1 0 0\n", mol)) << number;
    }
    EXPECT_EQ(mol.NumAtoms(), 1u) << number;
    EXPECT_EQ(handler.Texts(),
              std::vector<std::string>{
                  "Unable to read XYZ record of in-memory data: atom line 2 has atomic number " +
                  number + ", beyond the element table (0 to 118)"});
  }
  // The other side of the limit: 118 is the last number accepted.
  QZGraphMolecule last;
  ASSERT_TRUE(ReadDirect("1\nt\n118 0 0 0\n", last));
  EXPECT_EQ(Atoms(last)[0]->GetAtomicNum(), 118u);
}

TEST(XYZReader, ElementFieldsAndCharges) {
  QZGraphMolecule mol;
  // One rule per atom line: a number serves as the element; an unknown label gives atomic number 0
  // and is kept as the atom's name; a fourth number is the partial charge and text behind it is
  // ignored; a fourth field that is no number leaves the charge at 0 without failing the record;
  // symbols match in lower case too.
  ASSERT_TRUE(ReadDirect("5\nt\n8 0.0 0.0 0.0\nXx1 0 0 0\nC 1.0 2.0 3.0 -0.25 extra\n"
                         "C 1 2 3 abc\ncl 0 0 0\n",
                         mol));
  const std::vector<QZAtomBase*> atoms = Atoms(mol);
  ASSERT_EQ(atoms.size(), 5u);
  EXPECT_EQ(atoms[0]->GetAtomicNum(), 8u);
  EXPECT_EQ(atoms[1]->GetAtomicNum(), 0u);
  EXPECT_STREQ(atoms[1]->GetName(), "Xx1");
  EXPECT_DOUBLE_EQ(atoms[2]->GetPartialCharge(), -0.25);
  EXPECT_EQ(atoms[3]->GetAtomicNum(), 6u);
  EXPECT_DOUBLE_EQ(atoms[3]->GetPartialCharge(), 0.0);
  EXPECT_EQ(atoms[4]->GetAtomicNum(), 17u);
}

TEST(XYZReader, TheDispatchPerceivesBondsAndHydrogens) {
  QZChem::qzmolistream ims;
  ims.openstring("3\nwater\nO 0 0 0\nH 0.96 0 0\nH -0.24 0.93 0\n");
  ims.SetFormat(QZChem::QZFormat::XYZ);
  QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, mol));
  EXPECT_EQ(mol.NumBonds(), 2u);
  // Both hydrogens are atoms of the record and fill the oxygen's valence, so nothing is left to be
  // implicit.
  EXPECT_EQ(Atoms(mol)[0]->GetImplicitHCount(), 0u);
}

// A file with its hydrogens as atoms gets no hydrogens and no charges the hydrogens do not show:
// triethylamine stays a neutral amine, and the C=O of acetaldehyde that the geometry leaves single
// is paired into a double bond rather than read as C+ and O-.
TEST(XYZReader, FilesWithHydrogensGetNoneAddedAndNoChargePairs) {
  const std::pair<const char*, const char*> cases[] = {
      {"triethylamine",
       "22\ntriethylamine\n"
       "C 2.283410 -1.372852 -0.148040\nC 1.529734 -0.049858 -0.246011\n"
       "N 0.087797 -0.229060 -0.488993\nC -0.515899 0.996920 -1.039364\n"
       "C -0.564587 2.205610 -0.108667\nC -0.607051 -0.760271 0.694919\n"
       "C -2.081453 -1.075169 0.456389\nH 3.361823 -1.184207 -0.116757\n"
       "H 2.024055 -1.928439 0.757640\nH 2.080704 -2.008058 -1.016741\n"
       "H 1.712359 0.545120 0.657063\nH 1.976015 0.499545 -1.084798\n"
       "H 0.029286 1.280683 -1.949185\nH -1.530389 0.779272 -1.393068\n"
       "H -1.178541 2.013399 0.776052\nH -1.006898 3.058220 -0.634962\n"
       "H 0.435107 2.505503 0.219413\nH -0.141465 -1.705251 0.995292\n"
       "H -0.513092 -0.081048 1.550630\nH -2.676382 -0.167673 0.316889\n"
       "H -2.211423 -1.718069 -0.420461\nH -2.493110 -1.604317 1.322465\n"},
      {"acetaldehyde",
       "7\nacetaldehyde\n"
       "C -0.647456 0.038462 -0.053079\nC 0.842564 -0.044371 0.072211\n"
       "O 1.507049 -0.977351 -0.366426\nH -0.909761 0.940609 -0.610534\n"
       "H -1.088342 0.081862 0.945503\nH -1.028709 -0.839031 -0.581106\n"
       "H 1.324655 0.799818 0.593431\n"}};
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    QZChem::qzmolistream ims;
    ims.openstring(text);
    ims.SetFormat(QZChem::QZFormat::XYZ);
    QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, mol));
    // Summed over atoms, each bond order counts twice. Acetaldehyde should give 2*4 + 2 + 4 = 14;
    // with its C=O left single the sum would be 12, even if no charge or hydrogen count gave it
    // away.
    uint32_t valence = 0;
    for (const QZAtomBase* atom : Atoms(mol)) {
      EXPECT_EQ(atom->GetFormalCharge(), 0) << atom->GetIdx();
      EXPECT_EQ(atom->GetImplicitHCount(), 0u) << atom->GetIdx();
      valence += atom->GetValence();
    }
    // Every C is four-valent, N three, O two, H one: the bond orders are complete.
    EXPECT_EQ(valence, std::string(what) == "triethylamine" ? 6u * 4 + 3 + 15 : 2u * 4 + 2 + 4);
  }
}

// A file with some hydrogens but a carbon that shows missing ones (a methyl carbon with one
// neighbour) keeps the implicit-hydrogen step: ethanol with its hydroxyl hydrogen only.
TEST(XYZReader, FilesWithPolarHydrogensOnlyGetTheRestAdded) {
  QZChem::qzmolistream ims;
  ims.openstring("4\nethanol\nC -0.901959 0.051226 -0.039686\nC 0.540228 -0.377791 -0.213075\n"
                 "O 1.406467 0.718814 0.039887\nH 1.249148 1.011949 0.953629\n");
  ims.SetFormat(QZChem::QZFormat::XYZ);
  QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, mol));
  std::vector<uint32_t> hydrogens;
  for (const QZAtomBase* atom : Atoms(mol)) hydrogens.push_back(atom->GetTotalHCount());
  // In atom order: CH3, CH2, the oxygen, whose one hydrogen is the atom in the record, and that
  // hydrogen itself. The total count includes hydrogen atoms as well as implicit ones, so the
  // oxygen has gained none.
  EXPECT_EQ(hydrogens, (std::vector<uint32_t>{3, 2, 1, 0}));
}

TEST(XYZWriter, LabelsChargesAndPrecision) {
  QZGraphMolecule mol;
  mol.SetTitle("two");
  QZAtomBase* carbon = mol.NewAtom(6u);
  QZAtomBase* dummy = mol.NewAtom(0u);
  // All three are exact binary fractions, so the 18-decimal text below ends in zeros whichever
  // precision the molecule stores. The dummy atom gets no coordinates and is written at the
  // origin.
  const double xyz[3] = {1.25, -0.5, 0.375};
  mol.SetCoords(carbon, xyz);
  // Charges are asked for, but no atom has one yet, so the column is left out.
  EXPECT_EQ(WriteDirect(mol, true, false, false),
            "2\ntwo\n6      1.25000   -0.50000    0.37500\n0      0.00000    0.00000    0.00000\n");
  EXPECT_EQ(WriteDirect(mol, false, true, false),
            "2\ntwo\nC      1.25000   -0.50000    0.37500\nX      0.00000    0.00000    0.00000\n");
  // One charged atom is enough to bring the column back for every atom: the carbon now gets 0.000.
  dummy->SetPartialCharge(-0.25);
  EXPECT_EQ(WriteDirect(mol, true, true, true),
            "2\ntwo\nC      1.250000000000000000   -0.500000000000000000    "
            "0.375000000000000000  0.000\nX      0.000000000000000000    0.000000000000000000    "
            "0.000000000000000000 -0.250\n");
}

TEST(XYZWriter, RecordsReadBackAsWritten) {
  QZGraphMolecule mol;
  // Only the last hydrogen has a charge field, so the written record also has to give the other
  // two atoms theirs as zeros.
  ASSERT_TRUE(ReadDirect("3\n water \nO 0 0 0\nH 0.96 0 0\nH -0.24 0.93 0 0.4\n", mol));
  QZGraphMolecule back;
  ASSERT_TRUE(ReadDirect(WriteDirect(mol, true, true, false), back));
  EXPECT_STREQ(back.GetTitle(), "water");
  ASSERT_EQ(back.NumAtoms(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Atoms(back)[i]->GetAtomicNum(), Atoms(mol)[i]->GetAtomicNum());
    // The charge column has three decimals, which sets the tolerance.
    EXPECT_NEAR(Atoms(back)[i]->GetPartialCharge(), Atoms(mol)[i]->GetPartialCharge(), 1e-3);
  }
}

// Conformers of double precision are written with 18 decimals unless single precision is asked.
TEST(XYZWriter, DoubleConformersGetDoublePrecisionUnlessSingleIsAsked) {
  QZChem::QZDoubleMCMol mol;
  QZChem::QZMolBase& base = mol;
  QZAtomBase* carbon = base.NewAtom(6u);
  // 0.1 tells the precisions apart: at 18 decimals the nearest double prints as
  // 0.100000000000000006, the nearest float as 0.100000001490116119, and five decimals give
  // 0.10000. Only the first matches the search below.
  const double xyz[3] = {0.1, 0.0, 0.0};
  base.SetCoords(carbon, xyz);
  namespace XYZFlavor = QZChem::QZOFlavor::XYZ;
  // Neither precision bit is set here, so the first pass leaves the choice to the molecule's
  // coordinate type.
  const uint32_t plain = QZChem::QZFlavor::PerceiveRings | XYZFlavor::Charges | XYZFlavor::Symbols;
  for (const uint32_t flavor : {plain, plain | XYZFlavor::SinglePrecision}) {
    QZChem::qzmolostream oms;
    oms.openstring();
    oms.SetFormat(QZChem::QZFormat::XYZ);
    ASSERT_TRUE(oms.SetFlavor(QZChem::QZFormat::XYZ, flavor));
    QZChem::QZWriteMolecule(oms, mol);
    const std::string text = oms.GetString();
    const bool wide = text.find("0.100000000000000006") != std::string::npos;
    EXPECT_EQ(wide, !(flavor & XYZFlavor::SinglePrecision)) << text;
  }
}

}  // namespace

}  // namespace qzxyz_test
