// The fixed tag ids under which the molecule model keeps rarely used atom, bond and molecule
// properties as generic data, the bits of the perceived-flags word, the stereo kinds and values,
// and the named bond orders and hybridization codes.
#ifndef QZ_CHEM_MODEL_QZMOLTAGS_H
#define QZ_CHEM_MODEL_QZMOLTAGS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

// Ids below 1024 are reserved by the tag registry and have no names, so no name lookup can reach
// these entries by accident.
namespace QZFixedTag {
constexpr uint32_t InRing = 2;          // bool, atoms and bonds (the abstract classes' default only)
constexpr uint32_t Chiral = 8;          // bool, atoms and bonds
constexpr uint32_t Residue = 35;        // QZResidue, atoms
constexpr uint32_t Deleted = 13;        // bool, atoms, bonds and groups
constexpr uint32_t Hybridization = 28;  // unsigned, the lean atoms
constexpr uint32_t AtomType = 40;       // text
constexpr uint32_t BondType = 41;       // text
constexpr uint32_t Isotope = 42;        // unsigned, the lean atoms
constexpr uint32_t PartialCharge = 43;  // float
constexpr uint32_t IntType = 44;        // int, atoms
constexpr uint32_t AtomName = 45;       // text
constexpr uint32_t Rxn = 51;            // bool, molecules
constexpr uint32_t RxnRole = 52;        // unsigned, atoms
constexpr uint32_t AtomStereo = 57;     // unsigned, atoms
constexpr uint32_t AromaticModel = 58;  // unsigned, molecules: the model last applied
constexpr uint32_t MapIdx = 62;         // unsigned, the lean atoms
constexpr uint32_t SymmetryClass = 63;  // unsigned, the lean atoms
constexpr uint32_t BondStereo = 64;     // unsigned, bonds
constexpr uint32_t Radius = 66;         // double, atoms
constexpr uint32_t Anisou = 67;         // exactly six ints, atoms (ANISOU)
constexpr uint32_t DatabaseIndex = 68;  // unsigned, molecules: the index a QZMolDatabase read it from
}  // namespace QZFixedTag

// One 32-bit word per molecule records which derived properties are current. Structural edits
// clear the whole word; coordinate and property edits clear the bits they invalidate.
namespace QZPerceived {
constexpr uint32_t Rings = 1;
constexpr uint32_t Aromaticity = 2;
constexpr uint32_t AtomStereo = 4;
constexpr uint32_t BondStereo = 8;
constexpr uint32_t Chirality = 16;
constexpr uint32_t Hybridization = 128;
constexpr uint32_t Energy = 256;
constexpr uint32_t SecondaryStructure = 512;
}  // namespace QZPerceived

// A stereo kind is the fixed tag its value lives under; Any reads as Tetrahedral on atoms and as
// CisTrans on bonds. Values are relative to the reference order the atom or bond derives from its
// own bond list, so a value read back with the same reference atoms equals the value set.
namespace QZStereo {
constexpr uint32_t Tetrahedral = QZFixedTag::AtomStereo;
constexpr uint32_t CisTrans = QZFixedTag::BondStereo;
constexpr uint32_t Any = 65;

constexpr uint32_t None = 0;
constexpr uint32_t Right = 2;
constexpr uint32_t Left = 3;
constexpr uint32_t Cis = 3;
constexpr uint32_t Trans = 4;
}  // namespace QZStereo

// Bond orders as SetOrder stores them and as integer bond types (SetIntType) carry them. Aromatic
// is an integer bond type only: a bond read as aromatic keeps it until kekulization gives it
// order 1 or 2.
namespace QZBondOrder {
constexpr uint32_t Single = 1;
constexpr uint32_t Double = 2;
constexpr uint32_t Triple = 3;
constexpr uint32_t Quadruple = 4;
constexpr uint32_t Aromatic = 5;
}  // namespace QZBondOrder

// The hybridization codes of QZAtomBase::SetHyb and GetHyb.
namespace QZHybridization {
constexpr uint32_t Undetermined = 0;
constexpr uint32_t Sp = 1;
constexpr uint32_t Sp2 = 2;
constexpr uint32_t Sp3 = 3;
constexpr uint32_t Sp3d = 4;
constexpr uint32_t Sp3d2 = 5;
}  // namespace QZHybridization

// The kinds that QZMolBase::Count counts.
namespace QZCountKind {
constexpr uint32_t Atoms = 1;
constexpr uint32_t Bonds = 2;
constexpr uint32_t Conformers = 3;
constexpr uint32_t Rotors = 5;
}  // namespace QZCountKind

}  // namespace QZChem

#endif
