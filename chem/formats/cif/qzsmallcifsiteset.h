// The atom sites of one small-molecule CIF block before a molecule is built from them: read, with
// unoccupied and partly occupied sites and duplicates under the lattice periodicity dropped as the
// input flavor asks, then refused when two kept sites are periodic images of each other or when a
// hydrogen is not bonded to exactly one site. Sites are searched through a periodic spatial index:
// matching n sites takes about n searches of a few neighbours each.
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFSITESET_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFSITESET_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/formats/cif/qzsmallcifentry.h"      // for QZChem::QZCifCellMatrix
#include "chem/formats/cif/qzsmallcifsiteindex.h"  // for QZChem::CifFileSiteIndex
#include "chem/formats/cif/qzsmallcifsites.h"      // for QZChem::CifFileAtomSite

namespace gemmi::cif {
struct Document;
}  // namespace gemmi::cif

namespace QZChem {

// In angstroms: closer sites of one element are one site; closer than the collision distance,
// two sites cannot both be real.
constexpr double QZCifSiteMatchDistance = 0.1;
constexpr double QZCifSiteCollisionDistance = 0.3;

// Where a site stands among earlier ones (minimum-image distance d): d < 0.1 of the same element
// is a match; 0.1 <= d < 0.3 a near collision and d < 0.1 of another element a mismatch, both of
// which end the search at the earliest such site.
struct CifFileSiteMatch {
  size_t first;  // the first match, or the number of sites searched when there is none
  bool nearCollision = false;
  bool elementMismatch = false;
  std::vector<size_t> matches;  // the matches, and the colliding site last
};

// Sites added one by one, each searched for among those added before it.
class CifFileAtomSiteSearch {
 public:
  explicit CifFileAtomSiteSearch(const QZCifCellMatrix& matrix);

  // The earlier sites visited in the order they were added.
  CifFileSiteMatch Find(const CifFileAtomSite& site) const;
  void Add(const CifFileAtomSite& site);
  const std::vector<CifFileAtomSite>& GetSites() const { return sites_; }

 private:
  const QZCifCellMatrix& matrix_;
  CifFileSiteIndex index_;
  std::vector<CifFileAtomSite> sites_;
};

// The unique sites (the first of each match) and the duplicates, in input order; false with a
// warning at the first near collision, element mismatch or site matching two unique ones.
bool RemoveDuplicateCifFileAtomSites(const std::vector<CifFileAtomSite>& sites,
                                     const QZCifCellMatrix& matrix,
                                     std::vector<CifFileAtomSite>& unique,
                                     std::vector<CifFileAtomSite>& duplicates);
// False, with warnings describing both sites, when two sites are periodic images of each other
// (or collide as in RemoveDuplicateCifFileAtomSites).
bool CheckCifFileAtomSitesForPeriodicImages(const std::vector<CifFileAtomSite>& sites,
                                            const QZCifCellMatrix& matrix);
// False, with warnings listing its bonds, for a hydrogen not bonded to exactly one site (minimum
// images, with the hydrogen pass).
bool CheckCifFileHydrogenSites(const std::vector<CifFileAtomSite>& sites,
                               const QZCifCellMatrix& matrix);

struct CifFileAtomSiteSet {
  // Reads the first block's sites, filters them and checks the kept ones; true when all passed.
  bool Read(gemmi::cif::Document& document, uint32_t flavor, const QZCifCellMatrix& matrix);
  // False only when duplicate removal fails.
  bool FilterSites(uint32_t flavor, const QZCifCellMatrix& matrix);

  bool ok = false;  // set by the owner from Read
  std::vector<CifFileAtomSite> fileSites;
  std::vector<CifFileAtomSite> keptSites;     // the molecule is built from these, in file order
  std::vector<CifFileAtomSite> removedSites;  // in the order they were dropped
};

}  // namespace QZChem

#endif
