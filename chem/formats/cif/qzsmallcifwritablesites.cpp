/*
 * Runs the reader's site search over the printed coordinates in atom order and judges each merge
 * it finds by the exact coordinates. The first failure sets the reason and ends the check; the
 * hydrogen rule comes last, on the sites kept.
 */
#include "chem/formats/cif/qzsmallcifwritablesites.h"

#include <cstddef>  // for size_t
#include <string>   // for std::to_string

#include "chem/formats/cif/qzsmallcifgeometry.h"  // for QZChem::GetMinimumImageDistance, GetDirectDistance
#include "chem/formats/cif/qzsmallcifsiteset.h"   // for QZChem::CifFileAtomSiteSearch

namespace QZChem {

namespace {

std::string Pair(size_t first, size_t second) {
  return "atoms " + std::to_string(first + 1) + " and " + std::to_string(second + 1) +
         " would read back as one site";
}

}  // namespace

bool QZCifSitesReadBack(const std::vector<CifFileAtomSite>& exact,
                        const std::vector<CifFileAtomSite>& printed, const QZCifCellMatrix& matrix,
                        std::string& reason) {
  CifFileAtomSiteSearch search(matrix);
  std::vector<size_t> atomOf;  // the atom of each site the search holds
  for (size_t n = 0; n < printed.size(); ++n) {
    const CifFileSiteMatch match = search.Find(printed[n]);
    if (match.elementMismatch) {
      reason = "atom " + std::to_string(n + 1) + " would read back on the site of another element";
      return false;
    }
    if (match.nearCollision) {
      reason = Pair(atomOf[match.matches.back()], n);
      return false;
    }
    for (const size_t k : match.matches) {
      const size_t atom = atomOf[k];
      // Atoms at x = 0 and x = 1 in a cell of length 10 are 0 apart by minimum image but 10
      // directly, so they pass; two at one place are 0 apart both ways and fail.
      const bool image =
          GetMinimumImageDistance(exact[atom], exact[n], matrix) < QZCifSiteMatchDistance &&
          !(GetDirectDistance(exact[atom], exact[n], matrix) < QZCifSiteCollisionDistance);
      if (!image) {
        reason = Pair(atom, n);
        return false;
      }
    }
    // Only an unmatched atom becomes a site, which keeps atomOf in step with the search's site
    // indices.
    if (match.matches.empty()) {
      search.Add(printed[n]);
      atomOf.push_back(n);
    }
  }
  if (!CheckCifFileHydrogenSites(search.GetSites(), matrix)) {
    reason = "a hydrogen would not be bonded to exactly one site";
    return false;
  }
  return true;
}

}  // namespace QZChem
