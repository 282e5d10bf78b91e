/*
 * Turns a list of atom sites into symmetric lists of bonded positions. One cutoff is derived from
 * the largest radius present, one of two searches gives the site pairs closer than that, and the
 * sum of radii then decides which pairs are bonds. The optional hydrogen pass works on the same
 * pairs, so the cutoff has to cover its wider limit as well. Sites are known throughout by their
 * position in the input list.
 */
#include "chem/formats/cif/qzsmallcifconnectivity.h"

#include <algorithm>  // for std::max, std::remove, std::sort
#include <limits>     // for std::numeric_limits

#include "chem/formats/cif/qzsmallcifgeometry.h"   // for QZChem::GetDirectDistance, ...
#include "chem/formats/cif/qzsmallcifsiteindex.h"  // for QZChem::CifFileSiteIndex
#include "chem/formats/cif/qzsmallcifsites.h"      // for QZChem::CifFileAtomSite
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                 // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "chem/perception/qzcovalentradius.h"      // for QZChem::QZGetCovalentRadius
#include "chem/perception/qznearestnbrs.h"         // for QZChem::QZGetNbrPairs
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// In angstroms, used in place of QZCifBondTolerance for a hydrogen that found no bond. With radii
// 0.3 and 0.7 it reaches 1.9, where the usual tolerance stops at 1.45.
constexpr double kLoneHydrogenTolerance = 0.9;

struct SitePair {
  uint32_t first;  // the lower position
  uint32_t second;
  double distance;
};

// A site without a positive atomic number counts as radius 0, so it bonds only within its
// partner's radius plus the tolerance; the test also keeps negative numbers from the unsigned
// cast.
double SiteRadius(const CifFileAtomSite& site) {
  return site.element > 0 ? QZGetCovalentRadius(static_cast<uint32_t>(site.element)) : 0.0;
}

bool IsHydrogen(const CifFileAtomSite& site) { return site.element == 1; }

std::vector<SitePair> PeriodicPairsWithin(const std::vector<CifFileAtomSite>& sites,
                                          const QZCifCellMatrix& matrix, double cutoff) {
  CifFileSiteIndex index(matrix, cutoff);
  for (uint32_t i = 0; i < sites.size(); ++i) index.Insert(i, sites[i].fractional);
  std::vector<SitePair> pairs;
  for (uint32_t i = 0; i < sites.size(); ++i) {
    for (const uint32_t k : index.Near(sites[i].fractional)) {
      // Drops the site itself and the second sighting of a pair, which turns up from both ends; it
      // also keeps first below second.
      if (k <= i) continue;
      const double distance = GetMinimumImageDistance(sites[i], sites[k], matrix);
      if (distance < cutoff) pairs.push_back({i, k, distance});
    }
  }
  return pairs;
}

// The toolkit's neighbour search over a scratch molecule of one atom per site.
std::vector<SitePair> DirectPairsWithin(const std::vector<CifFileAtomSite>& sites,
                                        const QZCifCellMatrix& matrix, double cutoff) {
  QZGraphMolecule scratch;
  std::vector<float> coords;
  coords.reserve(3 * sites.size());
  for (const CifFileAtomSite& site : sites) {
    // The scratch atoms only carry an index: positions go to the search as coords, three floats
    // per atom in the same order, so GetIdx leads back to the site.
    scratch.NewAtom(0u);
    for (const double value : FractionalToCartesian(site.fractional, matrix)) {
      coords.push_back(static_cast<float>(value));
    }
  }
  std::vector<SitePair> pairs;
  for (QZSystem::QZIterHandle<QZNbrs> hit(QZGetNbrPairs(scratch, coords.data(),
                                                        cutoff + QZCifSearchSlack,
                                                        QZNbrsStrategy::ByAtomCount));
       hit; ++hit) {
    const uint32_t a = hit->atom1->GetIdx();
    const uint32_t b = hit->atom2->GetIdx();
    const uint32_t first = std::min(a, b);
    const uint32_t second = std::max(a, b);
    // Measured again in double from the sites, so that single-precision rounding does not decide
    // which pairs lie under the cutoff.
    const double distance = GetDirectDistance(sites[first], sites[second], matrix);
    if (distance < cutoff) pairs.push_back({first, second, distance});
  }
  return pairs;
}

// Removes the links to site from its partners' lists first, since its own list is what names them,
// and empties that last. No site may list itself, or the loop would change the list it walks;
// pairs with first below second ensure that.
void Unlink(CifFileAtomSiteConnectivity& bonded, uint32_t site) {
  for (const uint32_t other : bonded[site]) {
    std::vector<uint32_t>& back = bonded[other];
    back.erase(std::remove(back.begin(), back.end(), site), back.end());
  }
  bonded[site].clear();
}

// The nearest site that is not hydrogen among the pairs of each hydrogen; none: the site itself.
std::vector<uint32_t> NearestHeavySites(const std::vector<CifFileAtomSite>& sites,
                                        const std::vector<SitePair>& pairs) {
  std::vector<uint32_t> nearest(sites.size());
  std::vector<double> distance(sites.size(), std::numeric_limits<double>::max());
  for (uint32_t i = 0; i < sites.size(); ++i) nearest[i] = i;
  // Takes the pair only when the first argument is hydrogen and the second is not. On equal
  // distances the lower position wins, so the result does not depend on the order of the pairs: 4
  // and 2 at the same distance give 2.
  const auto offer = [&](uint32_t hydrogen, uint32_t other, double d) {
    if (!IsHydrogen(sites[hydrogen]) || IsHydrogen(sites[other])) return;
    if (d < distance[hydrogen] || (d == distance[hydrogen] && other < nearest[hydrogen])) {
      distance[hydrogen] = d;
      nearest[hydrogen] = other;
    }
  };
  for (const SitePair& pair : pairs) {
    // Either end may be the hydrogen, so both directions are offered.
    offer(pair.first, pair.second, pair.distance);
    offer(pair.second, pair.first, pair.distance);
  }
  return nearest;
}

}  // namespace

CifFileAtomSiteConnectivity GetCifFileAtomSiteConnectivity(
    const std::vector<CifFileAtomSite>& sites, bool hydrogenPass, bool minimumImages,
    const QZCifCellMatrix& matrix) {
  double largest = 0.0;
  for (const CifFileAtomSite& site : sites) largest = std::max(largest, SiteRadius(site));
  const double hydrogen = QZGetCovalentRadius(1);
  // The larger of the two limits that are tested later. With a hydrogen radius of 0.3, a largest
  // radius of 0.7 gives max(1.85, 1.9) = 1.9, while 1.5 gives max(3.45, 2.7) = 3.45. A smaller
  // cutoff would lose bonds without notice.
  const double cutoff = std::max(2.0 * largest + QZCifBondTolerance,
                                 hydrogen + largest + kLoneHydrogenTolerance);
  const std::vector<SitePair> pairs = minimumImages ? PeriodicPairsWithin(sites, matrix, cutoff)
                                                    : DirectPairsWithin(sites, matrix, cutoff);
  CifFileAtomSiteConnectivity bonded(sites.size());
  for (const SitePair& pair : pairs) {
    const double limit =
        SiteRadius(sites[pair.first]) + SiteRadius(sites[pair.second]) + QZCifBondTolerance;
    if (pair.distance < limit) {
      bonded[pair.first].push_back(pair.second);
      bonded[pair.second].push_back(pair.first);
    }
  }
  if (hydrogenPass) {
    // Counted before the loop edits the lists, so what happens to a hydrogen follows from the
    // bonds the radii gave it, not from the hydrogens handled before it.
    std::vector<size_t> bondCounts(sites.size());
    for (size_t i = 0; i < sites.size(); ++i) bondCounts[i] = bonded[i].size();
    const std::vector<uint32_t> nearest = NearestHeavySites(sites, pairs);
    for (uint32_t g = 0; g < sites.size(); ++g) {
      if (!IsHydrogen(sites[g]) || bondCounts[g] == 1) continue;
      Unlink(bonded, g);
      const uint32_t b = nearest[g];
      // No heavy site among the pairs: the hydrogen stays without bonds.
      if (b == g) continue;
      const double limit = hydrogen + SiteRadius(sites[b]) + kLoneHydrogenTolerance;
      const double distance = minimumImages ? GetMinimumImageDistance(sites[g], sites[b], matrix)
                                            : GetDirectDistance(sites[g], sites[b], matrix);
      // A hydrogen that had several bonds keeps its nearest heavy site without a further distance
      // test; one that had none must pass the limit. At 1.7 from a site of radius 0.7, a hydrogen
      // of radius 0.3 misses 1.45 but is bonded here under 1.9.
      if (bondCounts[g] > 1 || distance < limit) {
        bonded[g].push_back(b);
        bonded[b].push_back(g);
      }
    }
  }
  // The search and the hydrogen pass append in no fixed order, and the lists are promised
  // ascending.
  for (std::vector<uint32_t>& list : bonded) std::sort(list.begin(), list.end());
  return bonded;
}

// The connectivity says only whether two sites are bonded, so no order is derived here. It lists a
// bond at both ends, so a caller walking it should take one direction only, or it asks for the
// same bond twice.
void QZNewCifSiteBond(QZMolBase& mol, QZAtomBase* begin, QZAtomBase* end) {
  QZBondBase* bond = mol.NewBond(begin, end, 0);
  bond->SetIntType(1);
  bond->SetType("1");
  bond->SetOrder(1);
}

}  // namespace QZChem
