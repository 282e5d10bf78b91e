// Atom-site matching: minimum images, duplicates, periodic images, near collisions, the occupancy
// filters, and the bonds of hydrogen sites with their two distance limits.
#include "chem/formats/cif/qzcifflavors.h"  // for QZChem::QZIFlavor::CIF, MMCIF
#include "chem/formats/cif/qzsmallcifsiteset.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cif/qzsmallcifconnectivity.h"  // for QZChem::GetCifFileAtomSiteConnectivity
#include "chem/formats/cif/qzsmallcifgeometry.h"      // for QZChem::GetMinimumImageDistance
#include "tests/chem/formats/cif/qzciftesting.h"      // for QZCIFTesting::DebugRecording

namespace qzsmallcifsiteset_test {

using QZChem::CifFileAtomSite;
using QZChem::CifFileAtomSiteSet;
using QZChem::QZCifCellMatrix;

// A cubic cell of edge a: fractional coordinates are cartesian ones over a.
QZCifCellMatrix Cubic(double a) { return {a, 0, 0, 0, a, 0, 0, 0, a}; }

// Places a site at the middle of y and z unless told otherwise, so that most distances depend on x
// alone. The occupancy is set explicitly, which is why the expected messages below end in
// "occupancy: 1".
CifFileAtomSite Site(const char* label, int32_t element, double x, double y = 0.5,
                     double z = 0.5, double occupancy = 1.0) {
  CifFileAtomSite site(label, element, {x, y, z});
  site.occupancy = occupancy;
  return site;
}

std::vector<std::string> Labels(const std::vector<CifFileAtomSite>& sites) {
  std::vector<std::string> labels;
  for (const CifFileAtomSite& site : sites) labels.push_back(site.label);
  return labels;
}

// Takes its own copy of the sites, so a caller can filter one list several times. The set is
// returned even when filtering fails, and the failure shows only through ok.
CifFileAtomSiteSet Filtered(std::vector<CifFileAtomSite> sites, uint32_t flavor,
                            const QZCifCellMatrix& matrix, bool* ok = nullptr) {
  CifFileAtomSiteSet set;
  set.fileSites = std::move(sites);
  const bool filtered = set.FilterSites(flavor, matrix);
  if (ok) *ok = filtered;
  return set;
}

TEST(SiteGeometry, MinimumImagesAcrossTheCellFace) {
  const CifFileAtomSite a = Site("C1", 6, 0.01);
  const CifFileAtomSite b = Site("C2", 6, 0.99);
  // The sites are 0.98 apart in x as listed but 0.02 through the face. With an edge of 4 that is
  // 3.92 directly and 0.08 as a minimum image.
  EXPECT_NEAR(QZChem::GetMinimumImageDistance(a, b, Cubic(4)), 0.08, 1e-12);
  EXPECT_NEAR(QZChem::GetDirectDistance(a, b, Cubic(4)), 3.92, 1e-12);
  const QZChem::QZCifPoint half =
      QZChem::GetMinimumImageFractionalDifference({0.75, 0.2, 1.0}, {0.25, -0.3, 0.0});
  // A difference of exactly one half wraps to -0.5, so the range includes its lower end and not
  // its upper one. A whole cell, 1.0, wraps to 0.
  EXPECT_EQ(half[0], -0.5);
  EXPECT_EQ(half[1], -0.5);
  EXPECT_EQ(half[2], 0.0);
}

TEST(FilterSites, DuplicatesAcrossTheFaceAreRemovedUnderTheFlavor) {
  const std::vector<CifFileAtomSite> sites = {Site("C1", 6, 0.01), Site("C2", 6, 0.99),
                                              Site("C3", 6, 0.4)};
  const CifFileAtomSiteSet set = Filtered(sites, QZChem::QZIFlavor::CIF::DropDuplicates, Cubic(4));
  // Of two sites on one spot, the first listed is kept and the later one goes to the removed list.
  // C3 is about 1.56 from C1 and is untouched.
  EXPECT_EQ(Labels(set.keptSites), (std::vector<std::string>{"C1", "C3"}));
  EXPECT_EQ(Labels(set.removedSites), (std::vector<std::string>{"C2"}));
  QZCIFTesting::DebugRecording messages;
  // The same list fails this check before filtering, and the kept sites pass it afterwards.
  EXPECT_FALSE(QZChem::CheckCifFileAtomSitesForPeriodicImages(sites, Cubic(4)));
  EXPECT_TRUE(messages.Has("atom site has a pbc image!"));
  EXPECT_TRUE(messages.Has(
      "test site: C2 element: C; frac coords: (0.99, 0.5, 0.5) occupancy: 1\nimage site: C1 "
      "element: C; frac coords: (0.01, 0.5, 0.5) occupancy: 1\n"));
  EXPECT_TRUE(QZChem::CheckCifFileAtomSitesForPeriodicImages(set.keptSites, Cubic(4)));
}

TEST(FilterSites, CollisionsAndMismatchesFail) {
  struct Case {
    std::vector<CifFileAtomSite> sites;
    const char* message;
  };
  // With an edge of 4, C1 and C2 are 0.2 apart: too far to be one atom and too close to be two. C1
  // and N1 are 0.04 apart, close enough to be matched, but an atom cannot be a duplicate of
  // another element.
  const Case cases[] = {
      {{Site("C1", 6, 0.5), Site("C2", 6, 0.55)},
       "FindCifFileAtomSiteInVecOfCifFileAtomSites: near collision"},
      {{Site("C1", 6, 0.5), Site("N1", 7, 0.51)},
       "FindCifFileAtomSiteInVecOfCifFileAtomSites: element mismatch!"},
  };
  for (const Case& c : cases) {
    QZCIFTesting::DebugRecording messages;
    // Starts as true so that a false result must come from the filter.
    bool ok = true;
    Filtered(c.sites, QZChem::QZIFlavor::CIF::DropDuplicates, Cubic(4), &ok);
    EXPECT_FALSE(ok) << c.message;
    EXPECT_TRUE(messages.Has(c.message)) << c.message;
  }
  QZCIFTesting::DebugRecording messages;
  // Runs the first case again to check the text that names both sites. The site being tested comes
  // first and the earlier one it ran into second.
  Filtered({Site("C1", 6, 0.5), Site("C2", 6, 0.55)}, QZChem::QZIFlavor::CIF::DropDuplicates,
           Cubic(4));
  EXPECT_TRUE(messages.Has(
      "atoms involved: C2 element: C; frac coords: (0.55, 0.5, 0.5) occupancy: 1\n matches: C1 "
      "element: C; frac coords: (0.5, 0.5, 0.5) occupancy: 1\n"));
}

TEST(FilterSites, PartialOccupancyAndQueriedLabels) {
  using namespace QZChem::QZIFlavor::CIF;
  // The occupancies 0.55 and 0.56 stand on either side of the limit: the first is dropped, the
  // second kept.
  const std::vector<CifFileAtomSite> sites = {Site("C1", 6, 0.1, 0.5, 0.5, 0.55),
                                              Site("C2", 6, 0.3, 0.5, 0.5, 0.56),
                                              Site("C3?", 6, 0.6)};
  EXPECT_EQ(Labels(Filtered(sites, DropPartialOccupancy, Cubic(4)).keptSites),
            (std::vector<std::string>{"C2", "C3?"}));
  // C3? has occupancy 1 and survives the partial filter alone. With both flags it is dropped, so
  // queried labels must be set to 0 before occupancies are compared.
  EXPECT_EQ(Labels(Filtered(sites, DropPartialOccupancy | UnoccupyQueried, Cubic(4)).keptSites),
            (std::vector<std::string>{"C2"}));
  // Without the partial filter the queried site stays in the list with occupancy 0. The change is
  // made to the kept copy, and the file's own sites keep their value of 1.
  const CifFileAtomSiteSet unoccupied = Filtered(sites, UnoccupyQueried, Cubic(4));
  ASSERT_EQ(unoccupied.keptSites.size(), 3u);
  EXPECT_EQ(unoccupied.keptSites[2].occupancy, 0.0);
  EXPECT_EQ(unoccupied.fileSites[2].occupancy, 1.0);
}

// A carbon at the cell's centre and a hydrogen at distance d along x, in a cell of 20.
std::vector<uint32_t> HydrogenBonds(double d) {
  // The offset is divided by the cell edge because sites take fractional coordinates: d = 1.5
  // becomes 0.075.
  const std::vector<CifFileAtomSite> sites = {Site("C1", 6, 0.5), Site("H1", 1, 0.5 + d / 20)};
  // The first flag turns on the hydrogen pass and the second selects minimum-image distances.
  // Index 1 is the bond list of the hydrogen, and a bond to the carbon appears there as 0.
  return QZChem::GetCifFileAtomSiteConnectivity(sites, true, true, Cubic(20))[1];
}

TEST(SiteConnectivity, TheTwoHydrogenLimits) {
  // R(H) 0.23 and R(C) 0.68: bonded below 1.36, and by the hydrogen pass below 1.81.
  const std::vector<CifFileAtomSite> sites = {Site("C1", 6, 0.5), Site("H1", 1, 0.5 + 1.5 / 20)};
  // At 1.5 the pair lies between the two limits, so without the hydrogen pass it stays unbonded.
  // With the pass, the same distance bonds below.
  EXPECT_TRUE(QZChem::GetCifFileAtomSiteConnectivity(sites, false, true, Cubic(20))[1].empty());
  EXPECT_EQ(HydrogenBonds(1.35), std::vector<uint32_t>{0});
  EXPECT_EQ(HydrogenBonds(1.5), std::vector<uint32_t>{0});
  EXPECT_EQ(HydrogenBonds(1.80), std::vector<uint32_t>{0});
  EXPECT_TRUE(HydrogenBonds(1.82).empty());
  QZCIFTesting::DebugRecording messages;
  // A difference of 0.1 in a cell of 20 is 2.0, beyond both limits.
  const std::vector<CifFileAtomSite> far = {Site("C1", 6, 0.5), Site("H1", 1, 0.6)};
  EXPECT_FALSE(QZChem::CheckCifFileHydrogenSites(far, Cubic(20)));
  EXPECT_TRUE(messages.Has("hydrogen atom site not uniquely bonded!"));
  EXPECT_TRUE(messages.Has(
      "site 1: H1 element: H; frac coords: (0.6, 0.5, 0.5) occupancy: 1 is not bonded to "
      "anything\n"));
}

TEST(SiteConnectivity, AHydrogenBetweenTwoCarbonsKeepsTheNearer) {
  // The carbons are 1.1 and 1.0 from the hydrogen, both within the ordinary limit of 1.36, so at
  // first either could bond.
  const std::vector<CifFileAtomSite> sites = {Site("C1", 6, 0.5 - 1.1 / 20), Site("H1", 1, 0.5),
                                              Site("C2", 6, 0.5 + 1.0 / 20)};
  const QZChem::CifFileAtomSiteConnectivity bonded =
      QZChem::GetCifFileAtomSiteConnectivity(sites, true, true, Cubic(20));
  EXPECT_EQ(bonded[1], std::vector<uint32_t>{2});
  // Dropping the longer bond clears it from the carbon's list as well, so the two ends agree.
  EXPECT_TRUE(bonded[0].empty());
  EXPECT_TRUE(QZChem::CheckCifFileHydrogenSites(sites, Cubic(20)));
}

TEST(SiteConnectivity, MinimumImagesBondAcrossTheFaceAndDirectDistancesDoNot) {
  // Through the face, 0.91 is -0.09, which is 0.11 or 2.2 from C1 and too far to bond. In the next
  // list 0.95 is -0.05, which is 0.07 or 1.4.
  const std::vector<CifFileAtomSite> apart = {Site("C1", 6, 0.02), Site("C2", 6, 0.91)};
  const std::vector<CifFileAtomSite> across = {Site("C1", 6, 0.02), Site("C2", 6, 0.95)};
  EXPECT_EQ(QZChem::GetCifFileAtomSiteConnectivity(across, false, true, Cubic(20))[0],
            std::vector<uint32_t>{1});
  // With direct distances the same pair is 18.6 apart, so there is no bond.
  EXPECT_TRUE(QZChem::GetCifFileAtomSiteConnectivity(across, false, false, Cubic(20))[0].empty());
  EXPECT_TRUE(QZChem::GetCifFileAtomSiteConnectivity(apart, false, true, Cubic(20))[0].empty());
}

TEST(SiteConnectivity, OnlyHydrogensEndUnbonded) {
  // The neighbours are 0.7 apart, yet no bond between two hydrogens remains. The check below then
  // fails because a hydrogen must be bonded to something.
  const std::vector<CifFileAtomSite> sites = {Site("H1", 1, 0.5), Site("H2", 1, 0.5 + 0.7 / 20),
                                              Site("H3", 1, 0.5 + 1.4 / 20)};
  const QZChem::CifFileAtomSiteConnectivity bonded =
      QZChem::GetCifFileAtomSiteConnectivity(sites, true, true, Cubic(20));
  for (const std::vector<uint32_t>& list : bonded) EXPECT_TRUE(list.empty());
  QZCIFTesting::DebugRecording messages;
  EXPECT_FALSE(QZChem::CheckCifFileHydrogenSites(sites, Cubic(20)));
}

TEST(SiteConnectivity, ManySitesInACrowdedCell) {
  // A lattice of carbons 1.5 apart bonds each to its six neighbours, through the cell faces too.
  std::vector<CifFileAtomSite> sites;
  // Ten steps of 0.1 in a cell of 15 give a spacing of 1.5 that also holds across the faces. The
  // next nearest sites, along a face diagonal, are about 2.12 apart and do not bond.
  const int n = 10;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      for (int k = 0; k < n; ++k) sites.push_back(Site("C", 6, i / 10.0, j / 10.0, k / 10.0));
    }
  }
  const QZChem::CifFileAtomSiteConnectivity bonded =
      QZChem::GetCifFileAtomSiteConnectivity(sites, false, true, Cubic(15));
  // A site on a face reaches its full count only through minimum images; with direct distances a
  // corner site would have three neighbours.
  for (const std::vector<uint32_t>& list : bonded) ASSERT_EQ(list.size(), 6u);
  std::vector<CifFileAtomSite> unique, duplicates;
  // The 1000 sites share the label C, so duplicates have to be told by position. At 1.5 apart none
  // is a duplicate or a near collision, and the whole list is kept.
  EXPECT_TRUE(QZChem::RemoveDuplicateCifFileAtomSites(sites, Cubic(15), unique, duplicates));
  EXPECT_EQ(unique.size(), sites.size());
}

}  // namespace qzsmallcifsiteset_test
