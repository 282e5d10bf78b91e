// Residue name indices both ways, one-letter codes, the amino-acid test, atom-name codes and the
// decoder's accepted variants, the residue atom orders and the amino-acid build templates.
#include "chem/perception/residue/qzresiduetables.h"

#include <gtest/gtest.h>

#include <cstring>  // for std::strlen, std::strncmp
#include <string>   // for std::string

#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZChem::QZSetAtomResidue

namespace qzresiduetables_test {

namespace {

using QZChem::QZAtomCodeToName;
using QZChem::QZAtomNameToCode;
using QZChem::QZResidueIndexToName;
using QZChem::QZResidueNameToIndex;

// One row of a name lookup, used for residue names and for atom names alike; expected 0 means the
// name is not recognised.
struct NameRow {
  const char* name;
  uint32_t expected;
};

// A name is three columns and case-sensitive. A fourth column must be blank and what follows it is
// ignored, so "ALA  X" gives 1 but "ALAX" gives 0. Short names are not padded: "YG " and " YG"
// both give 60, while "YG" gives 0. Several spellings share one index, as the water names do with
// 113.
TEST(QZResidueTables, NamesGiveTheirIndices) {
  const NameRow rows[] = {
      {"ALA", 1},   {"VAL", 20},  {"UNK", 21},  {"TYM", 33},  {"  A", 35},  {" DU", 46},
      {"YG ", 60},  {" YG", 60},  {"ACE", 71},  {"FOR", 75},  {"UNL", 97},  {" BR", 100},
      {"HOH", 113}, {"WAT", 113}, {"H2O", 113}, {"TIP", 113}, {"SOL", 113}, {"DOD", 113},
      {"OD2", 113}, {"D2O", 113}, {"DIS", 113}, {"OH2", 113}, {"TRP", 18},  {"TRY", 18},
      {"CSS", 5},   {"ADE", 35},  {"PEO", 118}, {"SUL", 123}, {" SX", 124}, {"CIM", 128},
      {" FE", 134}, {"  V", 131}, {"4TI", 158}, {"ala", 0},   {"ALA ", 1},  {"ALAX", 0},
      {"ALA  X", 1}, {"AL", 0},   {"", 0},      {"ZZZ", 0},   {"YG", 0},    {"  a", 0},
  };
  for (const NameRow& row : rows) {
    SCOPED_TRACE(std::string("name \"") + row.name + "\"");
    // The C string and std::string overloads have to agree on each row; they part only where a
    // string holds an embedded terminator, as tested below.
    EXPECT_EQ(QZResidueNameToIndex(row.name), row.expected);
    EXPECT_EQ(QZResidueNameToIndex(std::string(row.name)), row.expected);
  }
  EXPECT_EQ(QZResidueNameToIndex(static_cast<const char*>(nullptr)), 0u);
  // The length of a std::string counts, not its terminator.
  EXPECT_EQ(QZResidueNameToIndex(std::string("ALA\0", 4)), 0u);
}

// Name to index is many-to-one, so the way back gives a single spelling: "WAT" goes to 113 and
// returns as "HOH". Some indices that a name can reach have no name of their own: "PEO" gives 118
// and " FE" gives 134, yet both indices return null.
TEST(QZResidueTables, IndicesGiveTheirNamesAndBack) {
  EXPECT_STREQ(QZResidueIndexToName(1), "ALA");
  EXPECT_STREQ(QZResidueIndexToName(60), "YG ");
  EXPECT_STREQ(QZResidueIndexToName(113), "HOH");
  EXPECT_STREQ(QZResidueIndexToName(128), "CIM");
  for (uint32_t index : {0u, 34u, 47u, 118u, 129u, 134u, 158u, 159u, 100000u}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(QZResidueIndexToName(index), nullptr);
  }
  // The loop runs on past the highest index used above, so a stray entry there would be counted as
  // well. The total catches a name that is lost, which the round trip alone would skip as a gap.
  uint32_t named = 0;
  for (uint32_t index = 0; index < 300; ++index) {
    const char* name = QZResidueIndexToName(index);
    if (!name) continue;
    SCOPED_TRACE(index);
    ++named;
    EXPECT_EQ(std::strlen(name), 3u);
    EXPECT_EQ(QZResidueNameToIndex(name), index);
  }
  EXPECT_EQ(named, 108u);
}

// An atom without a residue record reports the index Unl, so callers need not test for a record
// first.
TEST(QZResidueTables, AtomResidueIndexReadsTheRecord) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* bare = mol.NewAtom(6);
  QZChem::QZAtomBase* lysine = mol.NewAtom(7);
  QZChem::QZResidue residue;
  residue.Name = "LYS";
  ASSERT_TRUE(QZChem::QZSetAtomResidue(*lysine, residue));
  EXPECT_EQ(QZChem::QZGetAtomResidueIndex(*bare), QZChem::QZResidueIndex::Unl);
  EXPECT_EQ(QZChem::QZGetAtomResidueIndex(*lysine), 12u);
}

// The string position is the index minus one: index 12 (LYS) reads expected[11], 'K'. Letters
// repeat from index 24 on, where 'D', 'C', 'E', 'H', 'K' and 'Y' come again, so a letter does not
// lead back to one index.
TEST(QZResidueTables, OneLetterCodes) {
  const char* const expected = "ARNDCQEGHILKMFPSTWYVXBZDCCCEHHHKY";
  for (uint32_t index = 1; index <= 33; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(QZChem::QZGetResidueOneLetterCode(index), expected[index - 1]);
  }
  // Indices without a letter, nucleotides and water among them, give the null character and not
  // the 'X' of UNK.
  for (uint32_t index : {0u, 34u, 35u, 113u, 100000u}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(QZChem::QZGetResidueOneLetterCode(index), '\0');
  }
}

// Having a one-letter code is not enough to be an amino acid here: 21 (UNK, 'X'), 32 ('K') and 33
// ('Y') have letters but lie outside both ranges.
TEST(QZResidueTables, AminoAcidIndices) {
  for (uint32_t index = 0; index < 200; ++index) {
    SCOPED_TRACE(index);
    const bool expected = (index >= 1 && index <= 20) || (index >= 22 && index <= 31);
    EXPECT_EQ(QZChem::QZIsAminoAcidResidueIndex(index), expected);
  }
  QZChem::QZResidue residue;
  residue.Name = "HIP";
  EXPECT_TRUE(QZChem::QZIsAminoAcidResidue(residue));
  residue.Name = "LYN";
  EXPECT_FALSE(QZChem::QZIsAminoAcidResidue(residue));
  residue.Name = "UNK";
  EXPECT_FALSE(QZChem::QZIsAminoAcidResidue(residue));
}

// Names are four columns with the element right-justified in the first two, so carbon alpha is "
// CA " while selenium and chlorine start in column one, as "SE  " and "CL  ".
TEST(QZAtomNameCodes, CodesGiveTheirNamesAndBack) {
  EXPECT_STREQ(QZAtomCodeToName(QZChem::QZAtomCode::N), " N  ");
  EXPECT_STREQ(QZAtomCodeToName(QZChem::QZAtomCode::CA), " CA ");
  EXPECT_STREQ(QZAtomCodeToName(QZChem::QZAtomCode::C), " C  ");
  EXPECT_STREQ(QZAtomCodeToName(QZChem::QZAtomCode::O), " O  ");
  EXPECT_STREQ(QZAtomCodeToName(QZChem::QZAtomCode::OXT), " OXT");
  EXPECT_STREQ(QZAtomCodeToName(21), "SE  ");
  EXPECT_STREQ(QZAtomCodeToName(158), "CL  ");
  for (uint32_t code : {0u, 49u, 100u, 101u, 102u, 159u, 100000u}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(QZAtomCodeToName(code), nullptr);
  }
  // Codes 1 to 158 less the gaps 49, 100, 101 and 102 make the 154 names expected below. Each name
  // must decode to the code it came from, so no two codes may share a name.
  uint32_t named = 0;
  for (uint32_t code = 0; code < 300; ++code) {
    const char* name = QZAtomCodeToName(code);
    if (!name) continue;
    SCOPED_TRACE(code);
    ++named;
    EXPECT_EQ(std::strlen(name), 4u);
    EXPECT_EQ(QZAtomNameToCode(name), code);
  }
  EXPECT_EQ(named, 154u);
}

// The decoder's rules, one or two rows per rule.
TEST(QZAtomNameCodes, DecoderAcceptsTheVariants) {
  // Short names read as if padded with blanks, and characters after the fourth are ignored.
  // Alignment decides the element: "NA" is 157 but " NA " is nothing. The tail is ignored for
  // "NAXX" and "CLAB", but "SE 1" is rejected. Sugar names accept '*' and the prime alike, so "
  // C1*" and " C1'" are both 62.
  const NameRow rows[] = {
      {" CA ", 2},   {" CA", 2},    {" N", 1},     {" CA X", 2},  {"SE  ", 21},  {"SE", 21},
      {"SE 1", 0},   {"NAXX", 157}, {"NA", 157},   {"CLAB", 158}, {" NA ", 0},   {"CA  ", 0},
      {"FE  ", 0},   {" D  ", 0},   {" X  ", 0},   {"", 0},       {" C1*", 62},  {" C1'", 62},
      {" O5*", 53},  {" C2*", 59},  {" N9*", 0},   {" C2A", 61},
      // Hydrogens: exact, then the older digit-first names.
      {" HA ", 103}, {"HG11", 114}, {"HD11", 124}, {"1HD1", 124}, {"1HB ", 107}, {"2HH3", 149},
      {"1HA ", 104}, {"2HA ", 105}, {"3HA ", 0},   {"1HE3", 0},   {"3HE1", 0},   {"1HH ", 0},
      {"2HH ", 143}, {"3HN ", 0},   {"4HB ", 0},   {"1H  ", 46},  {"3H X", 48},
      // Right-justified forms without a table entry.
      {" H X", 45},  {" HN ", 45},  {"XHN1", 151}, {"3HN2", 152}, {" HZX", 139}, {" HZ ", 138},
      {" HZ2", 140}, {" HH3", 0},   {" HB4", 0},   {"HG  ", 0},   {"HB1 ", 0},
      // Primes, deuterium and the element names that look like hydrogens.
      {"XH' ", 153}, {"1H'X", 153}, {" H' ", 153}, {"BH' ", 0},   {"DH' ", 0},   {"HH' ", 0},
      {"RH' ", 0},   {"TH' ", 0},   {"DH11", 144}, {"DH33", 150}, {"DH13", 0},   {"DH  ", 0},
      {"TH11", 0},   {"BHB1", 0},   {"RHG1", 0},   {"HF  ", 0},   {"HS  ", 0},   {"He  ", 0},
      {"Hg  ", 0},
  };
  for (const NameRow& row : rows) {
    SCOPED_TRACE(std::string("name \"") + row.name + "\"");
    EXPECT_EQ(QZAtomNameToCode(row.name), row.expected);
  }
  EXPECT_EQ(QZAtomNameToCode(nullptr), 0u);
}

// The digit-first table: the first column 1, 2 or 3 before each third and fourth column.
TEST(QZAtomNameCodes, DigitFirstFormsReachTheNewerNames) {
  // One row covers three names, made by putting 1, 2 or 3 and an 'H' before the two columns given.
  struct DigitRow {
    const char* columnsThreeAndFour;
    const char* names[3];  // for the first columns 1, 2, 3; null: not recognised
  };
  // Mostly the digit moves to the end: "1HG2" becomes "HG21". The "A" rows shift it by one, so
  // "1HA " is " HA2", "2HA " is " HA3" and "3HA " has no target. After 'A', 'B' and 'N' the fourth
  // column is ignored ("B9" acts as "B "), but after 'G' it picks the branch, and an unknown
  // branch such as "G3" is rejected.
  const DigitRow rows[] = {
      {"  ", {" H1 ", " H2 ", " H3 "}},   {"A ", {" HA2", " HA3", nullptr}},
      {"AX", {" HA2", " HA3", nullptr}},  {"B ", {" HB1", " HB2", " HB3"}},
      {"B9", {" HB1", " HB2", " HB3"}},   {"Z ", {" HZ1", " HZ2", " HZ3"}},
      {"G ", {" HG1", " HG2", " HG3"}},   {"G1", {"HG11", "HG12", "HG13"}},
      {"G2", {"HG21", "HG22", "HG23"}},   {"G3", {nullptr, nullptr, nullptr}},
      {"D ", {" HD1", " HD2", " HD3"}},   {"D1", {"HD11", "HD12", "HD13"}},
      {"D2", {"HD21", "HD22", "HD23"}},   {"E ", {" HE1", " HE2", " HE3"}},
      {"E1", {"HE11", "HE12", nullptr}},  {"E2", {"HE21", "HE22", nullptr}},
      {"H ", {nullptr, " HH2", nullptr}}, {"H1", {"HH11", "HH12", nullptr}},
      {"H2", {"HH21", "HH22", nullptr}},  {"H3", {"HH31", "HH32", "HH33"}},
      {"N ", {" HN1", " HN2", nullptr}},  {"NX", {" HN1", " HN2", nullptr}},
      {"Q ", {nullptr, nullptr, nullptr}},
  };
  for (const DigitRow& row : rows) {
    for (int digit = 0; digit < 3; ++digit) {
      // The loop counts from 0, so digit 0 gives the first column '1' and reads names[0].
      const std::string name = std::string(1, char('1' + digit)) + "H" + row.columnsThreeAndFour;
      SCOPED_TRACE("name \"" + name + "\"");
      const char* expected = row.names[digit];
      const uint32_t code = QZAtomNameToCode(name.c_str());
      if (!expected) {
        EXPECT_EQ(code, 0u);
        continue;
      }
      // The result is compared as a name so that the table can be written in names. A null here
      // ends the whole test, not just this row.
      ASSERT_NE(QZAtomCodeToName(code), nullptr);
      EXPECT_STREQ(QZAtomCodeToName(code), expected);
    }
  }
}

// An atom that was never named gives code 0. The older name "2HG1" is decoded to the same code as
// "HG12", one after "HG11" at 114.
TEST(QZAtomNameCodes, AtomNameCodeReadsTheAtomName) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* unnamed = mol.NewAtom(1);
  QZChem::QZAtomBase* hydrogen = mol.NewAtom(1);
  ASSERT_TRUE(hydrogen->SetName("2HG1"));
  EXPECT_EQ(QZChem::QZGetAtomNameCode(*unnamed), 0u);
  EXPECT_EQ(QZChem::QZGetAtomNameCode(*hydrogen), 115u);  // "HG12"
}

// An atom order is one string of four-column names set end to end without separators, so its
// length must be four times the count: 33 names for index 35 make 132 characters. A name short of
// a blank would shift every name after it.
TEST(QZResidueAtomOrders, StringsHoldWholeNamesThatDecode) {
  struct OrderRow {
    uint32_t index;
    const char* firstNames;
    uint32_t numNames;
  };
  const OrderRow rows[] = {
      {35, " O3P OXT P   O1P", 33}, {41, " O3P OXT P   O1P", 33}, {45, " O3P OXT P   O1P", 32},
      {53, " N1  C2  N3  C4 ", 32},  {60, " O3P OXT P   O1P", 50}, {84, " N   CA  CB  CG ", 8},
      {109, " C1  C2  O  ", 3},      {110, "AP  AO1 AO2 AO5*", 53}, {112, "FE   CHA CHB CHC", 43},
      {124, " S   O  ", 2},
  };
  for (const OrderRow& row : rows) {
    SCOPED_TRACE(row.index);
    const char* order = QZChem::QZResidueAtomOrder(row.index);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(std::strncmp(order, row.firstNames, std::strlen(row.firstNames)), 0);
    EXPECT_EQ(std::strlen(order), 4 * row.numNames);
  }
  // Every sugar atom of a nucleotide has its place in both spellings.
  const std::string adenosine = QZChem::QZResidueAtomOrder(35);
  // Index 35 was asserted non-null in the loop above, which building a std::string from it needs.
  // Stepping by four keeps each substring on a name boundary.
  for (size_t at = 0; at < adenosine.size(); at += 4) {
    const std::string name = adenosine.substr(at, 4);
    SCOPED_TRACE("name \"" + name + "\"");
    EXPECT_NE(QZAtomNameToCode(name.c_str()), 0u);
  }
  // Residues without an order give null, ALA (1) and HOH (113) among them, so callers must check
  // before reading the string.
  for (uint32_t index : {0u, 1u, 38u, 44u, 55u, 113u, 100000u}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(QZChem::QZResidueAtomOrder(index), nullptr);
  }
}

// Templates are numbered from 0 and residue indices from 1, so UNK (21) is template 20. The result
// is dereferenced at once: the index must lie between 1 and QZNumResidueBuildTemplates, and 0
// would wrap round to a huge number.
const QZChem::QZResidueTemplate& Template(uint32_t residueIndex) {
  return *QZChem::QZGetResidueBuildTemplate(residueIndex - 1);
}

// Returns the first match, or numAtoms, one past the last atom, when the name is absent.
uint32_t PositionOf(const QZChem::QZResidueTemplate& residue, const char* name) {
  for (uint32_t i = 0; i < residue.numAtoms; ++i)
    if (std::string(residue.atoms[i].name) == name) return i;
  return residue.numAtoms;
}

TEST(QZResidueBuildTemplates, EveryTemplateIsConsistent) {
  // Atom counts in residue index order, without hydrogens or OXT: 5 for alanine, 4 for glycine, 14
  // for tryptophan. The loop reads one entry per template, so a new template needs an entry here.
  const uint32_t numAtoms[] = {5, 11, 8, 8, 6, 9, 9, 4, 10, 8, 8, 9,
                               8, 11, 7, 6, 7, 14, 12, 7, 5, 8, 9};
  for (uint32_t index = 0; index < QZChem::QZNumResidueBuildTemplates; ++index) {
    SCOPED_TRACE(index);
    const QZChem::QZResidueTemplate* residue = QZChem::QZGetResidueBuildTemplate(index);
    ASSERT_NE(residue, nullptr);
    EXPECT_STREQ(residue->name, QZResidueIndexToName(index + 1));
    EXPECT_EQ(residue->numAtoms, numAtoms[index]);
    ASSERT_LE(residue->numAtoms, 16u);
    const char* backbone[] = {" N  ", " CA ", " C  ", " O  "};
    // The backbone takes positions 0 to 3 in this order in each template; the tests below rely on
    // it when they index atoms[0] to atoms[3] directly.
    for (uint32_t i = 0; i < 4; ++i) EXPECT_STREQ(residue->atoms[i].name, backbone[i]);
    for (uint32_t i = 0; i < residue->numAtoms; ++i) {
      EXPECT_EQ(std::strlen(residue->atoms[i].name), 4u);
      // Names are unique within a residue.
      EXPECT_EQ(PositionOf(*residue, residue->atoms[i].name), i);
    }
    // Each heavy atom is bonded, and no bond is listed twice or to itself.
    for (uint32_t i = 0; i < residue->numBonds; ++i) {
      const QZChem::QZResidueTemplateBond& bond = residue->bonds[i];
      EXPECT_LT(bond.first, residue->numAtoms);
      EXPECT_LT(bond.second, residue->numAtoms);
      EXPECT_NE(bond.first, bond.second);
      // Bonds are single or double only, so aromatic rings are stored with alternating bonds and
      // not with an aromatic order.
      EXPECT_TRUE(bond.order == 1 || bond.order == 2);
      // Comparing with the earlier bonds only covers each pair once, and both directions are
      // checked because 2-3 and 3-2 are the same bond.
      for (uint32_t j = 0; j < i; ++j)
        EXPECT_FALSE((residue->bonds[j].first == bond.first &&
                      residue->bonds[j].second == bond.second) ||
                     (residue->bonds[j].first == bond.second &&
                      residue->bonds[j].second == bond.first));
    }
    // Joining n atoms takes at least n - 1 bonds: alanine has 4 for its 5 atoms, and each ring
    // adds one more.
    EXPECT_GE(residue->numBonds, residue->numAtoms - 1);
    for (uint32_t i = 0; i < residue->numStereo; ++i) {
      const QZChem::QZResidueTemplateStereo& centre = residue->stereo[i];
      EXPECT_LT(centre.centre, residue->numAtoms);
      for (uint8_t neighbour : centre.neighbours) EXPECT_LT(neighbour, residue->numAtoms);
    }
  }
  // The constant is a count, so as an index it is the first one past the end and must give null.
  EXPECT_EQ(QZChem::QZGetResidueBuildTemplate(QZChem::QZNumResidueBuildTemplates), nullptr);
  EXPECT_EQ(QZChem::QZGetResidueBuildTemplate(100000), nullptr);
}

// The templates describe residues inside a chain: nitrogen keeps one hydrogen and C none, since
// each has a peptide bond to a neighbouring residue. Bond 2 is the carbonyl, from position 2 (C)
// to 3 (O), of order 2. The neighbours of the stereo centre are checked by position in the list,
// N, C, then CB, and not just for being there.
TEST(QZResidueBuildTemplates, BackboneAndSideChainDetails) {
  const QZChem::QZResidueTemplate& alanine = Template(1);
  EXPECT_EQ(alanine.atoms[0].atomicNum, 7);
  EXPECT_EQ(alanine.atoms[0].implicitHCount, 1);
  EXPECT_EQ(alanine.atoms[1].implicitHCount, 1);
  EXPECT_EQ(alanine.atoms[2].implicitHCount, 0);
  EXPECT_EQ(alanine.atoms[3].atomicNum, 8);
  ASSERT_EQ(alanine.numBonds, 4u);
  EXPECT_EQ(alanine.bonds[2].first, 2);
  EXPECT_EQ(alanine.bonds[2].second, 3);
  EXPECT_EQ(alanine.bonds[2].order, 2);
  ASSERT_EQ(alanine.numStereo, 1u);
  EXPECT_EQ(alanine.stereo[0].centre, 1);
  EXPECT_EQ(alanine.stereo[0].neighbours[0], 0);
  EXPECT_EQ(alanine.stereo[0].neighbours[1], 2);
  EXPECT_EQ(alanine.stereo[0].neighbours[2], PositionOf(alanine, " CB "));

  // The guanidinium charge sits on NH1 alone: its two hydrogens and a double bond to CZ make the
  // four bonds of a positive nitrogen, while NH2 stays neutral. The lines after it check the
  // ionised side chains of aspartate, glutamate and lysine.
  const QZChem::QZResidueTemplate& arginine = Template(2);
  const uint32_t nh1 = PositionOf(arginine, " NH1");
  ASSERT_LT(nh1, arginine.numAtoms);
  EXPECT_EQ(arginine.atoms[nh1].formalCharge, 1);
  EXPECT_EQ(arginine.atoms[nh1].implicitHCount, 2);
  EXPECT_EQ(arginine.atoms[PositionOf(arginine, " NH2")].formalCharge, 0);
  EXPECT_EQ(Template(4).atoms[PositionOf(Template(4), " OD2")].formalCharge, -1);
  EXPECT_EQ(Template(7).atoms[PositionOf(Template(7), " OE2")].formalCharge, -1);
  EXPECT_EQ(Template(12).atoms[PositionOf(Template(12), " NZ ")].formalCharge, 1);

  // With two hydrogens on CA glycine has no stereo centre, so code that reads stereo[0] must look
  // at numStereo first.
  const QZChem::QZResidueTemplate& glycine = Template(8);
  EXPECT_EQ(glycine.numStereo, 0u);
  EXPECT_EQ(glycine.atoms[1].implicitHCount, 2);

  // The side chain closes back on the nitrogen, which takes the place of its hydrogen. The closing
  // bond comes last in the list and runs from CD to position 0.
  const QZChem::QZResidueTemplate& proline = Template(15);
  EXPECT_EQ(proline.atoms[0].implicitHCount, 0);
  const QZChem::QZResidueTemplateBond& ringClosure = proline.bonds[proline.numBonds - 1];
  EXPECT_EQ(ringClosure.first, PositionOf(proline, " CD "));
  EXPECT_EQ(ringClosure.second, 0);

  // Isoleucine and threonine have a second centre at CB, listed after the one at CA.
  const struct {
    uint32_t residueIndex;
    const char* neighbours[3];
  } extraCentres[] = {{10, {" CA ", " CG1", " CG2"}}, {17, {" CA ", " OG1", " CG2"}}};
  for (const auto& row : extraCentres) {
    SCOPED_TRACE(row.residueIndex);
    const QZChem::QZResidueTemplate& residue = Template(row.residueIndex);
    ASSERT_EQ(residue.numStereo, 2u);
    EXPECT_EQ(residue.stereo[1].centre, PositionOf(residue, " CB "));
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(residue.stereo[1].neighbours[i], PositionOf(residue, row.neighbours[i]));
  }

  // Atomic number 0 marks an atom whose element is not known. In UNK it is " X  " at position 4,
  // which still serves as third neighbour of the CA centre, where alanine has CB. In GLX it marks
  // a side-chain end that may be oxygen or nitrogen.
  const QZChem::QZResidueTemplate& unknown = Template(21);
  ASSERT_EQ(unknown.numAtoms, 5u);
  EXPECT_STREQ(unknown.atoms[4].name, " X  ");
  EXPECT_EQ(unknown.atoms[4].atomicNum, 0);
  EXPECT_EQ(unknown.stereo[0].neighbours[2], 4);
  const QZChem::QZResidueTemplate& glx = Template(23);
  EXPECT_EQ(glx.atoms[PositionOf(glx, " AE1")].atomicNum, 0);
}

// Where the double bonds sit: one on each atom of an aromatic ring, none on the ring NH of
// tryptophan and histidine or on the guanidine NE.
TEST(QZResidueBuildTemplates, DoubleBondsPerAtom) {
  // Histidine has its double bond on NE2 and none on ND1, so the hydrogen belongs to ND1. Moving a
  // double bond in a template would change which ring atom carries the hydrogen.
  const struct {
    uint32_t residueIndex;
    const char* atom;
    uint32_t doubleBonds;
  } rows[] = {
      {14, " CG ", 1}, {14, " CZ ", 1}, {19, " CZ ", 1}, {18, " CD2", 1}, {18, " CH2", 1},
      {18, " NE1", 0}, {9, " NE2", 1},  {9, " ND1", 0},  {2, " NE ", 0},  {3, " OD1", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(QZResidueIndexToName(row.residueIndex)) + row.atom);
    const QZChem::QZResidueTemplate& residue = Template(row.residueIndex);
    const uint32_t position = PositionOf(residue, row.atom);
    ASSERT_LT(position, residue.numAtoms);
    // A bond names its atoms in either order, so both ends are compared with the position.
    uint32_t doubles = 0;
    for (uint32_t i = 0; i < residue.numBonds; ++i)
      if (residue.bonds[i].order == 2 &&
          (residue.bonds[i].first == position || residue.bonds[i].second == position))
        ++doubles;
    EXPECT_EQ(doubles, row.doubleBonds);
  }
}

}  // namespace

}  // namespace qzresiduetables_test
