// What a small-molecule CIF atom site carries beyond its label, element and position (occupancy
// and displacement parameters) as generic data on the atom made from it, so that the writer gives
// them back, and the mark of atoms that are symmetry images of a site.
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFSITEDATA_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFSITEDATA_H

namespace QZChem {

class QZAtomBase;
struct CifFileAtomSite;

// The site's occupancy (when given) and displacement parameters (those given) on atom.
void QZSetCifSiteData(QZAtomBase& atom, const CifFileAtomSite& site);
// The occupancy and displacement parameters atom holds into site; what it lacks stays unset
// (occupancy -1, no U).
void QZGetCifSiteData(const QZAtomBase& atom, CifFileAtomSite& site);
// An atom that a symmetry operation made from another is no site of the file: the writer leaves it
// out. Its anisotropic parameters, which the operation would turn, are dropped.
void QZMarkCifSymmetryImage(QZAtomBase& atom);
bool QZIsCifSymmetryImage(const QZAtomBase& atom);

}  // namespace QZChem

#endif
