/*
 * Turns the sites read from a block into the list a molecule can be built from, or refuses them.
 * Sites pass one by one through a search that compares each with those accepted before it, using
 * the periodic index to find candidates and the minimum-image distance to judge them. Duplicate
 * removal and the periodic-image check share that search but treat a match differently: the first
 * sets the site aside, the second fails. Filtering has to come before the checks, which see just
 * the kept sites.
 */
#include "chem/formats/cif/qzcifflavors.h"  // for QZChem::QZIFlavor::CIF, MMCIF
#include "chem/formats/cif/qzsmallcifsiteset.h"

#include <algorithm>  // for std::sort
#include <string>     // for std::string, std::to_string

#include "chem/formats/cif/qzsmallcifconnectivity.h"  // for QZChem::GetCifFileAtomSiteConnectivity
#include "chem/formats/cif/qzsmallcifgeometry.h"      // for QZChem::GetMinimumImageDistance
#include "foundation/qzerrorhandler.h"                // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;

// The limit itself counts as partial: 0.5 and 0.55 are dropped, 0.56 stays. The warning text in
// FilterSites repeats the number, so change both together.
constexpr double kPartialOccupancy = 0.55;

// The warning for a search that cannot decide; false when there was none.
bool WarnUndecided(const CifFileSiteMatch& match) {
  // The near collision is tested first because its site is also in matches, which could otherwise
  // be reported as more than one match.
  if (match.nearCollision) {
    QZErrorHandler::Warning("FindCifFileAtomSiteInVecOfCifFileAtomSites: near collision");
  } else if (match.elementMismatch) {
    QZErrorHandler::Warning("FindCifFileAtomSiteInVecOfCifFileAtomSites: element mismatch!");
  } else if (match.matches.size() > 1) {
    QZErrorHandler::Warning("FindCifFileAtomSiteInVecOfCifFileAtomSites: more than one match!");
  } else {
    return false;
  }
  return true;
}

// File texts go to the handler as a value, never as its format.
void WarnText(const std::string& text) { QZErrorHandler::Warning("%s", text.c_str()); }

// Beyond this many labels a message only counts the rest.
constexpr size_t kLabelsNamed = 12;

// Says which sites the molecule will lack, and why; nothing for none.
void WarnLeftOut(const std::vector<CifFileAtomSite>& sites, size_t first, const char* why) {
  if (first >= sites.size()) return;
  std::string text = std::to_string(sites.size() - first) + " atom site" +
                     (sites.size() - first == 1 ? "" : "s") + " " + why +
                     " left out of the molecule (kept for writing):";
  // With 15 sites left out, 12 labels are named and the text ends with "and 3 more".
  for (size_t n = first; n < sites.size() && n < first + kLabelsNamed; ++n) {
    text += " " + sites[n].label;
  }
  if (sites.size() - first > kLabelsNamed) {
    text += " and " + std::to_string(sites.size() - first - kLabelsNamed) + " more";
  }
  WarnText(text);
}

}  // namespace

// The index is built for the larger of the two distances, so its candidates cover matches and
// collisions alike. The matrix is kept by reference and must outlive the search.
CifFileAtomSiteSearch::CifFileAtomSiteSearch(const QZCifCellMatrix& matrix)
    : matrix_(matrix), index_(matrix, QZCifSiteCollisionDistance) {}

CifFileSiteMatch CifFileAtomSiteSearch::Find(const CifFileAtomSite& site) const {
  CifFileSiteMatch match;
  match.first = sites_.size();
  std::vector<uint32_t> near = index_.Near(site.fractional);
  // The index returns ids in no set order. Ids are positions in sites_, so sorting them makes the
  // earliest site win and the result repeatable.
  std::sort(near.begin(), near.end());
  for (const uint32_t k : near) {
    const double distance = GetMinimumImageDistance(site, sites_[k], matrix_);
    // Written as a negation so that a distance that is not a number is skipped too.
    if (!(distance < QZCifSiteCollisionDistance)) continue;
    // At 0.2 angstroms this is a near collision whatever the elements; at 0.05 the element test
    // below decides.
    if (distance >= QZCifSiteMatchDistance) {
      match.nearCollision = true;
      match.matches.push_back(k);
      // An earlier match may already have set first, so it goes back to the "none" value; matches
      // keeps what was found.
      match.first = sites_.size();
      return match;
    }
    if (site.element != sites_[k].element) {
      match.elementMismatch = true;
      match.first = sites_.size();
      return match;
    }
    if (match.matches.empty()) match.first = k;
    match.matches.push_back(k);
  }
  return match;
}

void CifFileAtomSiteSearch::Add(const CifFileAtomSite& site) {
  // The id is the position the site is about to take, so it must be read before the push_back.
  index_.Insert(static_cast<uint32_t>(sites_.size()), site.fractional);
  sites_.push_back(site);
}

bool RemoveDuplicateCifFileAtomSites(const std::vector<CifFileAtomSite>& sites,
                                     const QZCifCellMatrix& matrix,
                                     std::vector<CifFileAtomSite>& unique,
                                     std::vector<CifFileAtomSite>& duplicates) {
  CifFileAtomSiteSearch search(matrix);
  duplicates.clear();
  for (const CifFileAtomSite& site : sites) {
    // Duplicates are not added to the search, so a site is compared with unique ones only. For
    // three sites of one element in a line at 0, 0.08 and 0.16 angstroms, the second duplicates
    // the first, and the third, 0.16 from the first, is a near collision.
    const CifFileSiteMatch match = search.Find(site);
    if (WarnUndecided(match)) {
      if (match.nearCollision) {
        std::string detail = "atoms involved: " + site.Describe() + "\n matches: ";
        for (const size_t k : match.matches) detail += search.GetSites()[k].Describe() + "\n";
        WarnText(detail);
      }
      // On failure the caller still gets the unique sites accepted before the offending one.
      unique = search.GetSites();
      return false;
    }
    if (match.matches.empty()) {
      search.Add(site);
    } else {
      duplicates.push_back(site);
    }
  }
  unique = search.GetSites();
  return true;
}

bool CheckCifFileAtomSitesForPeriodicImages(const std::vector<CifFileAtomSite>& sites,
                                            const QZCifCellMatrix& matrix) {
  CifFileAtomSiteSearch search(matrix);
  for (const CifFileAtomSite& site : sites) {
    const CifFileSiteMatch match = search.Find(site);
    if (WarnUndecided(match)) return false;
    // More than one match has already failed above, so exactly one is left here and first names
    // it.
    if (!match.matches.empty()) {
      QZErrorHandler::Warning("atom site has a pbc image!");
      WarnText("test site: " + site.Describe() + "\nimage site: " +
               search.GetSites()[match.first].Describe() + "\n");
      return false;
    }
    search.Add(site);
  }
  return true;
}

bool CheckCifFileHydrogenSites(const std::vector<CifFileAtomSite>& sites,
                               const QZCifCellMatrix& matrix) {
  const CifFileAtomSiteConnectivity bonded =
      GetCifFileAtomSiteConnectivity(sites, true, true, matrix);
  for (size_t i = 0; i < sites.size(); ++i) {
    // The connectivity is indexed like sites. A hydrogen with no bond fails just as one with two
    // does.
    if (sites[i].element != 1 || bonded[i].size() == 1) continue;
    QZErrorHandler::Warning("hydrogen atom site not uniquely bonded!");
    std::string detail = "site " + std::to_string(i) + ": " + sites[i].Describe();
    if (bonded[i].empty()) {
      detail += " is not bonded to anything\n";
    } else {
      detail += " is bonded to:\n";
      for (const uint32_t j : bonded[i]) {
        detail += "site " + std::to_string(j) + ": " + sites[j].Describe() + "\n";
      }
    }
    WarnText(detail);
    return false;
  }
  return true;
}

bool CifFileAtomSiteSet::FilterSites(uint32_t flavor, const QZCifCellMatrix& matrix) {
  // Starting again from fileSites lets the filter be rerun with another flavor, and leaves the
  // sites as read untouched.
  keptSites = fileSites;
  removedSites.clear();
  // This runs before the occupancy filter so that a label such as "C1?" gets occupancy 0 and is
  // then dropped by it. Without DropPartialOccupancy the site stays, with occupancy 0.
  if (flavor & QZIFlavor::CIF::UnoccupyQueried) {
    for (CifFileAtomSite& site : keptSites) {
      if (site.label.find('?') != std::string::npos) site.occupancy = 0.0;
    }
  }
  if (flavor & QZIFlavor::CIF::DropPartialOccupancy) {
    std::vector<CifFileAtomSite> kept;
    for (CifFileAtomSite& site : keptSites) {
      (site.occupancy <= kPartialOccupancy ? removedSites : kept).push_back(std::move(site));
    }
    keptSites = std::move(kept);
    WarnLeftOut(removedSites, 0, "with occupancy at most 0.55 (minor disorder)");
  }
  if (flavor & QZIFlavor::CIF::DropDuplicates) {
    std::vector<CifFileAtomSite> unique;
    std::vector<CifFileAtomSite> duplicates;
    // On failure keptSites still holds the list from before this step, and no duplicates have been
    // added to removedSites.
    if (!RemoveDuplicateCifFileAtomSites(keptSites, matrix, unique, duplicates)) return false;
    keptSites = std::move(unique);
    // Partly occupied sites may already be in removedSites; first marks where the duplicates
    // begin, so that the warning names only those.
    const size_t first = removedSites.size();
    removedSites.insert(removedSites.end(), duplicates.begin(), duplicates.end());
    WarnLeftOut(removedSites, first, "on the place of an earlier one of their element");
  }
  return true;
}

bool CifFileAtomSiteSet::Read(gemmi::cif::Document& document, uint32_t flavor,
                              const QZCifCellMatrix& matrix) {
  // The order matters: filtering copies fileSites, and both checks read the keptSites it leaves.
  // The first failure skips the rest. Without DropDuplicates, a repeated site reaches the
  // periodic-image check and is refused there.
  return QZReadCifAtomSites(document, fileSites) && FilterSites(flavor, matrix) &&
         CheckCifFileAtomSitesForPeriodicImages(keptSites, matrix) &&
         CheckCifFileHydrogenSites(keptSites, matrix);
}

}  // namespace QZChem
