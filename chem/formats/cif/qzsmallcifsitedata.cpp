/*
 * Carries a site's occupancy and displacement parameters to an atom and back, as generic data
 * under fixed names. Setting stores just the values given, so an absent name means "not given"
 * when they are read back. A separate boolean marks symmetry images.
 */
#include "chem/formats/cif/qzsmallcifsitedata.h"

#include <algorithm>  // for std::copy
#include <vector>     // for std::vector

#include "chem/formats/cif/qzsmallcifsites.h"  // for QZChem::CifFileAtomSite
#include "chem/model/qzatombase.h"             // for QZChem::QZAtomBase
#include "foundation/qztags.h"                 // for QZSystem::QZGetTag

namespace QZChem {

namespace {

constexpr const char* kOccupancyName = "CifOccupancy";
constexpr const char* kUIsoName = "CifUIso";            // square angstroms
constexpr const char* kUAnisoName = "CifUAniso";        // U11 U22 U33 U12 U13 U23, square angstroms
constexpr const char* kImageName = "CifSymmetryImage";

}  // namespace

void QZSetCifSiteData(QZAtomBase& atom, const CifFileAtomSite& site) {
  // The unset occupancy is -1, so -0.5 parts it from a real 0, which is stored.
  if (site.occupancy > -0.5) atom.SetDoubleDataByName(kOccupancyName, site.occupancy);
  if (site.hasUIso) atom.SetDoubleDataByName(kUIsoName, site.uIso);
  if (site.hasUAniso) {
    atom.SetDoubleVectorData(QZSystem::QZGetTag(kUAnisoName),
                             std::vector<double>(site.uAniso.begin(), site.uAniso.end()));
  }
}

void QZGetCifSiteData(const QZAtomBase& atom, CifFileAtomSite& site) {
  // Nothing is reset here: a value the atom lacks leaves the caller's field as it was, so pass a
  // freshly constructed site.
  const uint32_t occupancy = QZSystem::QZGetTag(kOccupancyName);
  if (atom.HasData(occupancy)) site.occupancy = atom.GetTypedData<double>(occupancy);
  const uint32_t uIso = QZSystem::QZGetTag(kUIsoName);
  if (atom.HasData(uIso)) {
    site.hasUIso = true;
    site.uIso = atom.GetTypedData<double>(uIso);
  }
  const std::vector<double>& uAniso =
      atom.GetTypedData<std::vector<double>>(QZSystem::QZGetTag(kUAnisoName));
  // Any other length counts as not given, which also keeps the copy within the six elements of the
  // array.
  if (uAniso.size() == 6) {
    site.hasUAniso = true;
    std::copy(uAniso.begin(), uAniso.end(), site.uAniso.begin());
  }
}

void QZMarkCifSymmetryImage(QZAtomBase& atom) {
  // Occupancy and the isotropic U stay, since neither depends on direction.
  atom.DeleteDataByName(kUAnisoName);
  atom.SetBoolDataByName(kImageName, true);
}

bool QZIsCifSymmetryImage(const QZAtomBase& atom) {
  return atom.HasDataByName(kImageName) && atom.GetBoolDataByName(kImageName);
}

}  // namespace QZChem
