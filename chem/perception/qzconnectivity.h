// Connectivity perception: single bonds from 3D distances and covalent radii, kept apart by the
// residue records, then trimmed by per-element degree caps and prunes; and the clean-up of the
// mmCIF special-bond flags.
#ifndef QZ_CHEM_PERCEPTION_QZCONNECTIVITY_H
#define QZ_CHEM_PERCEPTION_QZCONNECTIVITY_H

#include <utility>  // for std::pair
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Adds bonds of order 1 between atoms close enough for their radii, then applies the degree caps,
// the hydrogen and halogen prunes and the iron-sulphur prunes to all bonds, old ones included.
// altLocAware keeps two different given alternate locations of one residue apart. Nothing for a
// molecule without atoms; a warning and no change when it is not 3D or has an atom with a
// non-finite coordinate.
void QZDetermineConnectivity(QZMolBase& mol, bool altLocAware);

// What a file says of an atom's bonds.
enum class QZGivenBonds : unsigned char {
  None,  // nothing: distances decide
  Some,  // some of them
  All,   // all of them
};

// As QZDetermineConnectivity, beside the bonds a file gives (by atom index; atoms beyond the end
// of given count as None): no bond is perceived to an atom of All, nor between two atoms of Some
// or All, since a file that gives bonds of both would have given the one between them; the
// hydrogen and halogen prunes pass over the atoms of All, and the degree caps keep the bonds
// between two of them.
void QZDetermineConnectivityBesideGivenBonds(QZMolBase& mol, bool altLocAware,
                                             const std::vector<QZGivenBonds>& given);

// The pairs of atoms that QZDetermineConnectivityBesideGivenBonds bonds by distance, before its
// caps and prunes, whatever the molecule's dimension (a writer asks what a reader would join);
// none when an atom has a non-finite coordinate.
std::vector<std::pair<QZAtomBase*, QZAtomBase*>> QZFindDistanceBondsBesideGivenBonds(
    const QZMolBase& mol, bool altLocAware, const std::vector<QZGivenBonds>& given);

// Removes the mmCIF special-bond flag from every bond.
void QZClearMMCIFSpecialBondFlags(QZMolBase& mol);

}  // namespace QZChem

#endif
