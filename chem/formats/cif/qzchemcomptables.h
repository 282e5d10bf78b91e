// The chemical-component tables of the mmCIF writer: "_chem_comp_atom." and "_chem_comp_bond."
// describing each residue name by the atoms and bonds of its residues.
#ifndef QZ_CHEM_FORMATS_CIF_QZCHEMCOMPTABLES_H
#define QZ_CHEM_FORMATS_CIF_QZCHEMCOMPTABLES_H

#include <vector>  // for std::vector

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Block

#include "chem/formats/cif/qzmmcifresidueatoms.h"  // for QZChem::QZAtomsByResidue

namespace QZChem {

class QZBondBase;
class QZMolBase;

// Replaces the block's "_chem_comp_atom." and "_chem_comp_bond." tables by those of the
// molecule's residue names, in byte order of the untrimmed names. Each name is described by its
// residues (QZCollectChemCompContents), the residue of its longest run of consecutive atoms (the
// first of equally long ones) first: atoms in molecule order, with coordinates when
// withCoordinates and some coordinate is not 0, and one bond row per pair of atom names. The
// bond columns are those of PDBx (pdbx_aromatic_flag, pdbx_stereo_config), which the mmCIF
// readers here and elsewhere take.
// Returns the bonds inside residues that no component states (residues of one name that disagree
// on them), component by component: the connection records must state them.
std::vector<const QZBondBase*> QZAddChemCompTables(gemmi::cif::Block& block, const QZMolBase& mol,
                                                   const QZAtomsByResidue& residues,
                                                   bool withCoordinates);

}  // namespace QZChem

#endif
