// Stereo perception: which atoms and double bonds can carry stereo (from graph symmetry and the
// stereo of others), the tetrahedral and cis/trans stereo that 3D coordinates show, and the
// removal of cis/trans stereo from double bonds of small rings.
#ifndef QZ_CHEM_STEREO_QZSTEREOPERCEPTION_H
#define QZ_CHEM_STEREO_QZSTEREOPERCEPTION_H

#include <cstdint>  // for uint8_t
#include <vector>   // for std::vector

#include "foundation/qziter.h"  // for QZSystem::QZIterBase

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Sets the chiral flag of every atom and bond (stereocentres and stereogenic double bonds) and
// leaves every atom's integer type holding its symmetry class (equal numbers: topologically
// equivalent; hydrogens folded into their neighbour: 0). Runs once per molecule (perceived bit
// QZPerceived::Chirality), perceiving aromaticity first when it is not current. With carbonOnly
// no other element is chiral. A nitrogen of degree 3 carrying one hydrogen keeps the chiral flag
// it had: whether it inverts is a question of its surroundings, not of symmetry. A tertiary
// nitrogen that inverts freely (QZIsFreelyInvertingNitrogen) is not chiral. Always true.
bool QZPerceiveStereocenters(QZMolBase& mol, bool carbonOnly);

// Tetrahedral stereo from the coordinates for the atoms that can carry it
// (QZGetTetrahedralStereoAtoms: stereocentres, ring-stereo atoms, centres told apart by the stereo
// of others), after the cis/trans stereo of the double bonds (QZ3DToBondStereo); other atoms lose
// theirs, and so does a nitrogen that inverts freely whatever its chiral flag says: its pyramid in
// one geometry is no lasting configuration.
// False when the molecule is not 3D or some stereocentre is flat (each such atom is reported,
// except nitrogens that may invert or sit next to a pi system, and loses its stereo).
bool QZ3DToAtomStereo(QZMolBase& mol);

// Whether the coordinates show a hand at atom, told as QZ3DToAtomStereo tells it: three or four
// neighbours, and a torsion of them about the atom that is neither near 0 nor near 180 degrees
// (a flat centre shows none).
bool QZCoordinatesShowTetrahedralHand(const QZMolBase& mol, const QZAtomBase& atom);

// Cis/trans stereo of the stereogenic double bonds from the coordinates: a dihedral below 30
// degrees between the first usable neighbours of the two ends is cis, above 150 trans; bonds in
// between or without usable neighbours lose their stereo, and so do bonds marked "either"
// (QZHasDoubleEitherMark). bondMask, when given, has one byte per
// bond index and limits the work to bonds with a nonzero byte. False only for a molecule without
// coordinates (dimension 0).
bool QZ3DToBondStereo(QZMolBase& mol, const uint8_t* bondMask = nullptr);

// Removes cis/trans stereo from double bonds whose smallest ring has fewer than 7 atoms, where
// only one arrangement exists. Always true.
bool QZClearSmallRingBondStereo(QZMolBase& mol);

// The ring atoms that are stereogenic only through their ring (the two ends of a
// 1,4-disubstituted cyclohexane, the junctions of decalin): not chiral by symmetry, two equal ring
// neighbours, and another such atom in the same ring system. A junction counts when its third
// ring neighbour is a fusion atom; bridgeheads, whose arrangement the bridges fix, do not. The
// caller owns the iterator.
QZSystem::QZIterBase<QZAtomBase>* QZGetRingStereoAtoms(QZMolBase& mol);

// The atoms that can carry tetrahedral stereo, one byte per atom index (nonzero: can): the
// stereocentres (chiral flag) other than nitrogens that invert freely, the ring-stereo atoms
// (QZGetRingStereoAtoms), and the atoms of stereocentre shape whose equal neighbours only stereo
// tells apart: the cis/trans stereo the double bonds carry (the middle atom of C/C=C\C(C)/C=C/C)
// or the tetrahedral stereo that the stereocentres and ring-stereo atoms carry (the
// pseudo-asymmetric middle atom of ribitol). Perceives the stereocentres first.
std::vector<uint8_t> QZGetTetrahedralStereoAtoms(QZMolBase& mol);

// A neutral pyramidal amine nitrogen (QZIsInvertibleNitrogen: not a bridgehead of three rings)
// outside a three-membered ring: it turns inside out many times a second at room temperature, so
// its three substituents have no lasting arrangement and it is never a stereocentre.
bool QZIsFreelyInvertingNitrogen(const QZAtomBase& atom);

// Whether the atom can end a stereogenic double bond: two or three connections (implicit
// hydrogens counted), at most one of them not single and at most one a plain hydrogen.
bool QZCanBeStereoBondEnd(const QZAtomBase& atom);

}  // namespace QZChem

#endif
