// The bonds of an mmCIF model, which the block does not list for its atom sites: the connections of
// "_struct_conn" (LINK records), the bonds of the chemical components the block describes, residue
// by residue, and the peptide and phosphodiester bonds of polymers. Distance-based connectivity
// perception adds the rest after the read, unless the block states every bond.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFBONDS_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFBONDS_H

#include <vector>  // for std::vector

#include <gemmi/cifdoc.hpp>    // for gemmi::cif::Document
#include <gemmi/metadata.hpp>  // for gemmi::Connection
#include <gemmi/model.hpp>     // for gemmi::Model

#include "chem/formats/cif/qzchemcomp.h"  // for QZChem::QZChemComp

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// On both atoms of every component bond made or updated; it stays on the atoms.
constexpr const char* QZChemCompAtomFlag = "__ChemComp_FLAG__";

// The components of the first block's "_chem_comp_atom" rows (a component per run of rows of one
// "comp_id"), each with every "_chem_comp_bond" row of its name and a deuterium twin of a bond to
// a hydrogen. Only names, bonds and the atoms' ids are filled. Throws std::out_of_range for a
// bond type it does not know or a present table without a required column.
void QZChemCompsFromMMCIF(const gemmi::cif::Document& document, std::vector<QZChemComp>& list);

// The three kinds of bonds on mol, whose atoms were made from model (residue records and the
// dimension of the sites set): connections found in model but hydrogen bonds and, in 3D, metal
// coordination, their lengths checked only in 3D; then component bonds, then polymer bonds
// (qzmmcifpolymerbonds.h).
// Debug messages count them. Returns whether the block states every bond of mol: when the
// components name every atom (each in the component of its residue's name), the bonds inside
// residues are the components' and the links are the connections (metal coordination included,
// their lengths unchecked) and the polymer bonds, so that distances have nothing to add.
bool QZMakeMMCIFBonds(QZMolBase& mol, const gemmi::Model& model,
                      const std::vector<gemmi::Connection>& connections,
                      const std::vector<QZChemComp>& list);

// The bonds of components (those of the list named as the residue of run, one residue's atoms)
// between the atoms of run, atom names compared without blanks; only single, double and triple
// bonds (a warning for each other one); "A" atoms never join "B" atoms.
void QZApplyChemCompBonds(QZMolBase& mol, const std::vector<QZAtomBase*>& run,
                          const std::vector<const QZChemComp*>& components);

}  // namespace QZChem

#endif
