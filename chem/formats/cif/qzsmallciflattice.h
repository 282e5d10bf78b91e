// The molecule of a small-molecule CIF block: one atom per kept atom site, bonded by covalent
// radii, with the fragments that the file lists on different sides of a cell face joined again by
// moving whole fragments by lattice vectors. Symmetry operations are never applied: every kept site
// is in the molecule once, perhaps shifted by a lattice vector.
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFLATTICE_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFLATTICE_H

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cif/qzsmallcifentry.h"  // for QZChem::QZCifCellMatrix

namespace QZChem {

class QZMolBase;
struct CifFileAtomSite;
struct CifFileModel;

// mol (cleared) becomes the model's molecule with the entry's data; false for a model that is not
// valid, without sites, or whose fragments could not be joined.
bool BuildMolFromCifFileAtomSites(const CifFileModel& model, QZMolBase& mol);
// A 3-D atom per site (element, label as name, cartesian position) in site order, and with bonds
// the single bonds of the sites' connectivity by direct distances with the hydrogen pass.
void AddCifFileAtomSitesToMol(const std::vector<CifFileAtomSite>& sites, QZMolBase& mol,
                              bool bonds, const std::string& title, const QZCifCellMatrix& matrix);
// Joins the connected components of mol: the first component takes in, one at a time, each later
// one that some lattice translate (the first in enumeration order) brings into bonding contact,
// with a single bond per contact (distance at most R + R + 0.45); the components no translate joins
// start the next round. mol then holds the joined groups in order. False for a molecule without
// atoms and when the translates of a cell cannot be listed.
bool CombineFragmentsByLatticeTranslates(QZMolBase& mol, const QZCifCellMatrix& matrix);

}  // namespace QZChem

#endif
