// Tetrahedral and cis/trans stereo as the entry properties of Maestro files, which carry it
// whatever the coordinates: "s_st_Chirality_<k>" = "<atom>_<label>_<n1>_<n2>_<n3>[_<n4>]" and
// "s_st_EZ_<k>" = "<a>_<b>_<c>_<d>_<E|Z>", atoms numbered from 1 in record order.
#ifndef QZ_MAESTRO_QZMAESTROSTEREOPROPERTIES_H
#define QZ_MAESTRO_QZMAESTROSTEREOPROPERTIES_H

#include <cstdint>  // for int32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "maestro/qzmaestrorecords.h"    // for QZMaestro::MaestroMol, MaestroPropertyMap

namespace QZChem {
class QZAtomBase;
class QZMolBase;
}  // namespace QZChem

namespace QZMaestro {

// The atoms (element, charges, hydrogens, coordinates) and bonds of mol in the same order, with its
// title, dimension and "either" marks of double bonds and without its other data: what stereo
// perception looks at, at a fraction of a full copy's cost, and changes. coordinates: null for the
// molecule's own, else three floats per atom index (a conformer's).
std::unique_ptr<QZChem::QZGraphMolecule> MaestroStereoSkeleton(const QZChem::QZMolBase& mol,
                                                                const float* coordinates);

// The keys of those properties ("s_st_Chirality_", "s_st_AtomNumChirality_" and "s_st_EZ_" with a
// suffix, and "b_qz_cis_trans_stated"): they describe the molecule's stereo and are no data of
// their own.
bool IsMaestroStereoKey(const std::string& key);

// One property per atom with tetrahedral stereo and per double bond with cis/trans stereo. A
// centre lists its neighbours by record position, labelled "ANR" or "ANS" as that order makes it
// (the last, or an implicit hydrogen or lone pair, away from the viewer); a double bond names the
// CIP-higher neighbour of each end, so that its E or Z is the CIP label. A 2D molecule with a
// double bond that could be stereogenic but has no cis/trans stereo gets the flag
// "b_qz_cis_trans_stated", so that the reader does not take its configuration from the drawing;
// so does a 3D molecule with a double bond marked "either" (QZHasDoubleEitherMark).
// position holds the record position of each atom index.
void AddMaestroStereoProperties(const QZChem::QZMolBase& mol, const std::vector<int32_t>& position,
                                MaestroPropertyMap& properties);

// The stereo that the record's properties state, set on atoms[i] (made from record atom i of mol)
// and their bonds. "R" and "S" read as "ANR" and "ANS": the listed order is the priority order. A
// label "?" states nothing; a property that is not of the form or does not fit the atoms and bonds
// is warned about, naming the entry, and changes nothing. A 2D entry that states no cis/trans
// stereo at all (no "s_st_EZ_" property, no "b_qz_cis_trans_stated" flag of 1) has its double
// bonds' configuration taken from the drawing, as for a 2D SD record. A 3D entry with the flag
// has its double bonds that could be stereogenic and state no cis/trans stereo marked "either",
// as an SD record states it, so that no configuration is taken from its coordinates.
void ApplyMaestroStereoProperties(const MaestroMol& record,
                                  const std::vector<QZChem::QZAtomBase*>& atoms,
                                  QZChem::QZMolBase& mol);

}  // namespace QZMaestro

#endif
