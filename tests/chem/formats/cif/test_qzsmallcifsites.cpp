// The atom-site loop of a small-molecule CIF: numbers with uncertainties, elements from type
// symbols (charges left out) or labels, occupancies, and the texts that describe a site.
#include "chem/formats/cif/qzsmallcifsites.h"

#include <gtest/gtest.h>

#include <array>   // for std::array
#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Document

#include "chem/formats/cif/qzcifparse.h"          // for QZChem::QZParseCIFText
#include "tests/chem/formats/cif/qzciftesting.h"  // for QZCIFTesting::DebugRecording

namespace qzsmallcifsites_test {

using QZChem::CifFileAtomSite;

// Parses CIF text and checks the atom sites read from it: their labels, elements, occupancies and
// displacement parameters. Loop writes a one-block text with the label and coordinate columns,
// ReadSites parses it and returns the sites together with the success flag, and the tests look at
// one or the other. A test that indexes the sites asserts the flag first, since a failed read need
// not have filled them. Number parsing and the text that describes a site are also tested on their
// own.
struct Read {
  bool ok;
  std::vector<CifFileAtomSite> sites;
};

// Parsing and site reading are separate steps, and ok reports the second one only.
Read ReadSites(const std::string& text) {
  gemmi::cif::Document document = QZChem::QZParseCIFText(text);
  Read read;
  read.ok = QZChem::QZReadCifAtomSites(document, read.sites);
  return read;
}

// Extra columns come after the four fixed ones, so their values go fifth and later in each row.
// Both arguments must end their lines with a newline, which also lets a caller append another
// loop.
std::string Loop(const std::string& columns, const std::string& rows) {
  return "data_x\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
         "_atom_site_fract_z\n" +
         columns + rows;
}

TEST(QZParseCifNumber, UncertaintiesGoAndPlaceholdersFail) {
  double value = 0;
  EXPECT_TRUE(QZChem::QZParseCifNumber("10.512(3)", value));
  EXPECT_DOUBLE_EQ(value, 10.512);
  EXPECT_TRUE(QZChem::QZParseCifNumber("0.2541(3)", value));
  EXPECT_DOUBLE_EQ(value, 0.2541);
  // These have no usable number: placeholders, an uncertainty with nothing before it, non-finite
  // words and trailing letters. A parser built on the usual string conversions would take inf and
  // nan, so they are listed here.
  for (const char* text : {"?", ".", "", "(3)", "inf", "nan", "1.0x"}) {
    EXPECT_FALSE(QZChem::QZParseCifNumber(text, value)) << text;
  }
}

TEST(QZReadCifAtomSites, ElementsFromLabels) {
  const Read read = ReadSites(Loop("", "C1 0 0 0\nCl2 0.1 0 0\nH12A 0.2 0 0\nCA1 0.3 0 0\n"));
  ASSERT_TRUE(read.ok);
  std::vector<int32_t> elements;
  for (const CifFileAtomSite& site : read.sites) elements.push_back(site.element);
  // The letters before the first digit name the element, two letters where they fit and in either
  // case: CA1 is calcium (20), not carbon. In H12A the final letter plays no part.
  EXPECT_EQ(elements, (std::vector<int32_t>{6, 17, 1, 20}));
  EXPECT_EQ(read.sites[2].label, "H12A");
  // Without an occupancy column a site counts as fully occupied.
  EXPECT_EQ(read.sites[0].occupancy, 1.0);
}

TEST(QZReadCifAtomSites, LabelsWithoutAnElementAreRefused) {
  // Three leading letters, a leading quote and a leading digit each prevent a match. The quotes
  // belong to the label, as the message shows.
  for (const char* label : {"ABC1", "'C1'", "1C"}) {
    QZCIFTesting::DebugRecording messages;
    EXPECT_FALSE(ReadSites(Loop("", std::string(label) + " 0 0 0\n")).ok);
    EXPECT_TRUE(messages.Has(std::string("can't convert label ") + label + " to atom element"));
  }
}

TEST(QZReadCifAtomSites, TypeSymbolsWithChargesGiveTheirElement) {
  // The type symbol wins over the label: X1 is carbon because its symbol is C. Q1 ends with
  // element 0, and the read still succeeds.
  const Read read = ReadSites(Loop("_atom_site_type_symbol\n",
                                   "O1 0 0 0 O2-\nFe1 0.5 0 0 Fe3+\nX1 0 0.5 0 C\n"
                                   "N1 0.5 0.5 0 ?\nQ1 0 0 0.5 ?\n"));
  ASSERT_TRUE(read.ok);
  std::vector<int32_t> elements;
  for (const CifFileAtomSite& site : read.sites) elements.push_back(site.element);
  // A symbol without an element leaves the label to tell; Q names none either.
  EXPECT_EQ(elements, (std::vector<int32_t>{8, 26, 6, 7, 0}));
}

TEST(QZReadCifAtomSites, ATypeSymbolColumnOfAnotherLengthIsIgnored) {
  // One type symbol cannot be matched to two sites by row. If it were applied to the first, N1
  // would become oxygen.
  const Read read = ReadSites(
      "data_x\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
      "_atom_site_fract_z\nN1 0 0 0\nC2 0.5 0 0\nloop_\n_atom_site_type_symbol\nO\n");
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.sites[0].element, 7);
  EXPECT_EQ(read.sites[1].element, 6);
}

TEST(QZReadCifAtomSites, BadValuesNameThemselves) {
  struct Case {
    std::string text;
    const char* message;
  };
  // The last case has one label against two x values, so the columns cannot be paired into sites.
  // The others each fail on a single value, which the message repeats as written.
  const Case cases[] = {
      {Loop("", "C1 ? 0 0\n"), "Bad Fractional X Coords: ?"},
      {Loop("", "C1 0 0.1.2 0\n"), "Bad Fractional Y Coords: 0.1.2"},
      {Loop("", "C1 0 0 z\n"), "Bad Fractional Z Coords: z"},
      {Loop("_atom_site_occupancy\n", "C1 0 0 0 half\n"), "Bad _atom_site_occupancy string: half"},
      {Loop("_atom_site_U_iso_or_equiv\n", "C1 0 0 0 big\n"),
       "Bad _atom_site_U_iso_or_equiv string: big"},
      {"data_x\n_atom_site_label C1\nloop_\n_atom_site_fract_x\n1\n2\n",
       "num atom site essentialfields not matching!"},
  };
  for (const Case& c : cases) {
    QZCIFTesting::DebugRecording messages;
    EXPECT_FALSE(ReadSites(c.text).ok) << c.message;
    EXPECT_TRUE(messages.Has(c.message)) << c.message;
  }
}

TEST(QZReadCifAtomSites, OccupanciesMustBeFractions) {
  // Both ends of the range are allowed, and an occupancy of 0 does not remove the site.
  const Read whole = ReadSites(Loop("_atom_site_occupancy\n", "C1 0 0 0 1\nC2 0.5 0 0 0\n"));
  ASSERT_TRUE(whole.ok);
  EXPECT_EQ(whole.sites[1].occupancy, 0.0);
  QZCIFTesting::DebugRecording messages;
  EXPECT_FALSE(ReadSites(Loop("_atom_site_occupancy\n", "O1 0.1 0.25 0.5 1.5\n")).ok);
  EXPECT_TRUE(messages.Has("unable to correctly handle an occupancy!-- not a fraction"));
  EXPECT_TRUE(messages.Has(
      "occupancy for site O1 element: O; frac coords: (0.1, 0.25, 0.5) given as 1.5"));
  // There is no tolerance above 1: even 1.0001 is refused.
  EXPECT_FALSE(ReadSites(Loop("_atom_site_occupancy\n", "O1 0 0 0 1.0001\n")).ok);
}

// U from U or from B (8 pi^2 U), "?" for not refined; the anisotropic loop by label, its rows in
// any order, a row for a label no site has left out with a message.
TEST(QZReadCifAtomSites, DisplacementParameters) {
  const std::string anisotropic =
      "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n"
      "_atom_site_aniso_U_33\n_atom_site_aniso_U_12\n_atom_site_aniso_U_13\n"
      "_atom_site_aniso_U_23\nO1 0.03 0.02 0.01 0 -0.001 0.002(1)\nN9 1 1 1 0 0 0\n"
      "C1 0.1 0.2 0.3 0.4 0.5 0.6\n";
  QZCIFTesting::DebugRecording messages;
  // The sites are listed as C1, O1, H1 and the anisotropic rows as O1, N9, C1, so matching by row
  // number would give the wrong values.
  const Read u = ReadSites(Loop("_atom_site_U_iso_or_equiv\n",
                                "C1 0 0 0 0.025(3)\nO1 0.5 0 0 ?\nH1 0.1 0 0 .\n") +
                           anisotropic);
  ASSERT_TRUE(u.ok);
  EXPECT_TRUE(messages.Has("anisotropic displacement of N9 left out: no atom site has that label"));
  EXPECT_TRUE(u.sites[0].hasUIso);
  EXPECT_DOUBLE_EQ(u.sites[0].uIso, 0.025);
  // Both ? and a dot leave the isotropic value unset without failing the read.
  EXPECT_FALSE(u.sites[1].hasUIso);
  EXPECT_FALSE(u.sites[2].hasUIso);
  ASSERT_TRUE(u.sites[1].hasUAniso);
  // The array order is 11, 22, 33, 12, 13, 23. The uncertainty in 0.002(1) is dropped here too.
  EXPECT_EQ(u.sites[1].uAniso, (std::array<double, 6>{0.03, 0.02, 0.01, 0, -0.001, 0.002}));
  EXPECT_TRUE(u.sites[0].hasUAniso);
  EXPECT_FALSE(u.sites[2].hasUAniso);
  const Read b = ReadSites(Loop("_atom_site_B_iso_or_equiv\n", "C1 0 0 0 1.5\n"));
  ASSERT_TRUE(b.ok);
  // The divisor is 8 pi^2, so a B of 1.5 becomes a U of about 0.0190.
  EXPECT_NEAR(b.sites[0].uIso, 1.5 / 78.95683520871486, 1e-15);
}

TEST(QZReadCifAtomSites, OnlyTheFirstBlockIsRead) {
  // Cutting seven characters removes the data_x line, so the loop falls under data_second.
  const Read none = ReadSites("data_first\n_cell_length_a 5\ndata_second\n" +
                              Loop("", "C1 0 0 0\n").substr(7));
  // A first block without sites is a success with an empty list, while a text without any block
  // fails.
  EXPECT_TRUE(none.ok);
  EXPECT_TRUE(none.sites.empty());
  QZCIFTesting::DebugRecording messages;
  EXPECT_FALSE(ReadSites("# only a comment\n").ok);
  EXPECT_TRUE(messages.Has("atom sites not found in cif file!"));
}

TEST(CifFileAtomSite, DescribeShowsAGivenOccupancyOnly) {
  // A site built this way has no given occupancy, so none is shown. Once set, it is shown even
  // when it is 1.
  CifFileAtomSite site("C1", 6, {0.1, 0.25, 0.5});
  EXPECT_EQ(site.Describe(), "C1 element: C; frac coords: (0.1, 0.25, 0.5)");
  site.occupancy = 1.0;
  EXPECT_EQ(site.Describe(), "C1 element: C; frac coords: (0.1, 0.25, 0.5) occupancy: 1");
  // Coordinates are printed with six significant digits.
  site.fractional[0] = 1.0 / 3.0;
  EXPECT_EQ(site.Describe(), "C1 element: C; frac coords: (0.333333, 0.25, 0.5) occupancy: 1");
}

}  // namespace qzsmallcifsites_test
