// The site-quality record: defaults, the is-set test, the category rule and the text form.
#include <gtest/gtest.h>

#include <cmath>   // for std::nan
#include <string>  // for std::string

#include "bio/qzsitequality.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzsitequality_test {

namespace {

using QZBio::TessiumSiteData;
using QZBio::TessiumSiteDataFromText;
using QZBio::TessiumSiteDataToText;

// Checks the site record through its text form: a record is printed, parsed back and compared
// field by field, and literal texts are parsed to see which fields and which category result. The
// parser both reads fields and settles the category, so a record can come back with a category its
// printed text did not name. Texts it cannot use are checked through a recording error handler,
// since they yield a default record and one warning. This constant pins the field order, the
// number format and the False/NA spellings.
const char kDefaultText[] =
    "TessiumSiteData(ligand_density=0, as_density=0, DPI=20, part_occupancy_ligand=False, "
    "part_occupancy_protein=False, altconfs=False, packing_residues=False, excipients=False, "
    "irrational_rfree=False, possible_covalent=False, rfree=0, resolution=0, has_mtz=False, "
    "category=NA)";

// Compares exactly, so a record holding NaN never matches even itself. The EXPECT checks don't
// stop at the first mismatch, so one run reports every differing field.
void ExpectSameRecord(const TessiumSiteData& a, const TessiumSiteData& b) {
  EXPECT_EQ(a.ligand_density, b.ligand_density);
  EXPECT_EQ(a.as_density, b.as_density);
  EXPECT_EQ(a.DPI, b.DPI);
  EXPECT_EQ(a.rfree, b.rfree);
  EXPECT_EQ(a.resolution, b.resolution);
  EXPECT_EQ(a.part_occupancy_ligand, b.part_occupancy_ligand);
  EXPECT_EQ(a.part_occupancy_protein, b.part_occupancy_protein);
  EXPECT_EQ(a.altconfs, b.altconfs);
  EXPECT_EQ(a.packing_residues, b.packing_residues);
  EXPECT_EQ(a.excipients, b.excipients);
  EXPECT_EQ(a.irrational_rfree, b.irrational_rfree);
  EXPECT_EQ(a.possible_covalent, b.possible_covalent);
  EXPECT_EQ(a.has_mtz, b.has_mtz);
  EXPECT_EQ(a.category, b.category);
}

int CategoryOf(const std::string& text) { return TessiumSiteDataFromText(text).category; }

TEST(TessiumSiteData, DefaultTextAndItsRoundTrip) {
  const TessiumSiteData data;
  EXPECT_EQ(TessiumSiteDataToText(data), kDefaultText);
  // The text says category=NA, so the category is computed on reading; without has_mtz it is 0
  // again, and the records match.
  ExpectSameRecord(TessiumSiteDataFromText(kDefaultText), data);
  EXPECT_FALSE(data.IsSet());
}

// Values exact in six digits come back exactly, in every number form the printer uses.
TEST(TessiumSiteData, PrintedRecordsParseBack) {
  TessiumSiteData data;
  data.ligand_density = 0.95;
  // Small enough to be printed with an exponent, as is the 1e+06 below; the other numbers use
  // plain decimals.
  data.as_density = 1.5e-07;
  data.DPI = 0.25;
  data.rfree = 1e+06;
  data.resolution = 2.125;
  data.altconfs = true;
  data.excipients = true;
  data.possible_covalent = true;
  data.has_mtz = true;
  // A nonzero category is printed by name and taken from the text on reading, not computed from
  // the fields.
  data.category = 2;
  const std::string text = TessiumSiteDataToText(data);
  EXPECT_NE(text.find("as_density=1.5e-07, DPI=0.25,"), std::string::npos) << text;
  EXPECT_NE(text.find("rfree=1e+06, resolution=2.125, has_mtz=True, category=MT)"),
            std::string::npos)
      << text;
  ExpectSameRecord(TessiumSiteDataFromText(text), data);
}

// A printed category 0 is "NA", which reads as 0 and is computed again.
TEST(TessiumSiteData, PrintedCategoryZeroComesBackComputed) {
  TessiumSiteData data;
  data.has_mtz = true;
  data.ligand_density = 0.95;
  data.as_density = 0.96;
  data.DPI = 0.4;
  // data.category is still 0 here, so ExpectSameRecord would fail on this pair: the parsed copy
  // gets 3 from its densities and DPI.
  EXPECT_EQ(TessiumSiteDataFromText(TessiumSiteDataToText(data)).category, 3);
}

TEST(TessiumSiteData, CategoriesFromTheFields) {
  // Most rows change one field of a neighbouring row to isolate its effect: DPI=0.4 lifts 2 to 3,
  // then altconfs brings it back to 2 and irrational_rfree down to 1. NaN isn't treated alike: in
  // ligand_density it gives 1, in DPI 2, while in as_density it leaves 3. A category named in the
  // text, also under the key score, wins over the fields; the unknown name ht counts as none, so
  // the fields decide.
  const struct {
    const char* text;
    int category;
  } rows[] = {
      {"TessiumSiteData(has_mtz=True, ligand_density=0.95, as_density=0.96)", 2},
      {"TessiumSiteData(has_mtz=True, ligand_density=0.95, as_density=0.96, DPI=0.4)", 3},
      {"TessiumSiteData(has_mtz=True, ligand_density=0.95, as_density=0.96, DPI=0.4, "
       "irrational_rfree=True)",
       1},
      {"TessiumSiteData(has_mtz=True, ligand_density=0.95, as_density=0.96, DPI=0.4, "
       "altconfs=True)",
       2},
      {"TessiumSiteData(has_mtz=True, ligand_density=0.45, as_density=0.99, "
       "irrational_rfree=False)",
       1},
      {"TessiumSiteData(has_mtz=False, ligand_density=0.45, as_density=0.99, "
       "irrational_rfree=False)",
       0},
      {"TessiumSiteData(has_mtz=True, ligand_density=0.95, as_density=0.4, DPI=0.4)", 1},
      {"TessiumSiteData(has_mtz=True, ligand_density=nan, as_density=0.96, DPI=0.4)", 1},
      {"TessiumSiteData(has_mtz=True, ligand_density=0.95, as_density=nan, DPI=0.4)", 3},
      {"TessiumSiteData(has_mtz=True, ligand_density=0.95, as_density=0.96, DPI=nan)", 2},
      {"TessiumSiteData(category=HT)", 3},
      {"TessiumSiteData(has_mtz=False, score=NT)", 1},
      {"TessiumSiteData(has_mtz=True, ligand_density=0.6, as_density=0.6, category=ht)", 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(CategoryOf(row.text), row.category);
  }
}

TEST(TessiumSiteData, KeysAndValuesAreReadExactly) {
  // The singular key excipient also sets the excipients field.
  EXPECT_TRUE(TessiumSiteDataFromText("TessiumSiteData(excipient=True)").excipients);
  // The space after the equals sign stays part of the value, which then isn't exactly True.
  EXPECT_FALSE(TessiumSiteDataFromText("TessiumSiteData(has_mtz= True)").has_mtz);
  EXPECT_FALSE(TessiumSiteDataFromText("TessiumSiteData(has_mtz=true)").has_mtz);
  // The space makes this an unknown key, so DPI keeps its default of 20.
  EXPECT_EQ(TessiumSiteDataFromText("TessiumSiteData(DPI =0.4)").DPI, 20.0);
  // A known key with an unreadable number stores 0 rather than keeping the default 20.
  EXPECT_EQ(TessiumSiteDataFromText("TessiumSiteData(DPI=abc)").DPI, 0.0);
  // Empty items and items without an equals sign are skipped, and the last of repeated keys wins.
  EXPECT_EQ(TessiumSiteDataFromText("TessiumSiteData(DPI=1,,DPI=2, rfree)").DPI, 2.0);
  EXPECT_EQ(TessiumSiteDataFromText("TessiumSiteData(\tresolution=1.8\t)").resolution, 1.8);
}

TEST(TessiumSiteData, UnusableTextGivesTheDefaultRecordWithAWarning) {
  const char* rows[] = {"", "TessiumSite(a=1)", "Tessium", "TessiumSiteData", "TessiumSiteData("};
  for (const char* text : rows) {
    SCOPED_TRACE(text);
    QZErrorTesting::RecordingHandler handler;
    // Installed anew for each row, so the count of one message below belongs to that text alone.
    QZErrorTesting::ScopedHandler scope(handler);
    ExpectSameRecord(TessiumSiteDataFromText(text), TessiumSiteData());
    // ASSERT rather than EXPECT, because the next line indexes the first message.
    ASSERT_EQ(handler.Messages().size(), 1u);
    EXPECT_EQ(handler.Messages()[0].text, "Could not parse the tessium data string.");
  }
}

TEST(TessiumSiteData, IsSetTest) {
  TessiumSiteData data;
  data.DPI = 19.5;
  EXPECT_TRUE(data.IsSet());
  // Without the reset, the DPI of 19.5 would keep the record set and hide what rfree does.
  data.Reset();
  // NaN counts as set, which a plain rfree > 0 test would miss.
  data.rfree = std::nan("");
  EXPECT_TRUE(data.IsSet());
  data.Reset();
  data.resolution = 0.1;
  EXPECT_TRUE(data.IsSet());
  data.Reset();
  data.rfree = -1.0;
  // A DPI above the default and a negative rfree both leave the record unset; only a DPI below 20
  // counted above.
  data.DPI = 20.5;
  EXPECT_FALSE(data.IsSet());
}

TEST(TessiumSiteData, CategoryTexts) {
  const struct {
    int code;
    const char* text;
  } rows[] = {{0, "NA"}, {1, "NT"}, {2, "MT"}, {3, "HT"}, {7, "NA"}, {-1, "NA"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(QZBio::TessiumCategoryToText(row.code), row.text);
  }
  EXPECT_EQ(QZBio::TessiumCategoryFromText("MT"), 2);
  EXPECT_EQ(QZBio::TessiumCategoryFromText("NA"), 0);
  // Names must match exactly: the trailing space makes this unknown, which gives 0, the same code
  // as NA.
  EXPECT_EQ(QZBio::TessiumCategoryFromText("HT "), 0);
}

}  // namespace

}  // namespace qzsitequality_test
