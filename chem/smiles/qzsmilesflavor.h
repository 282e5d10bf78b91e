// The flavour bits of SMILES output: which features the writer includes and, for the canonical
// order, which atom properties the ranking compares.
#ifndef QZ_CHEM_SMILES_QZSMILESFLAVOR_H
#define QZ_CHEM_SMILES_QZSMILESFLAVOR_H

#include <cstdint>  // for uint32_t

namespace QZChem {

namespace QZOFlavor {
// The SMILES writer's flavor bits.
namespace SMILES {
// Isotopes inside brackets; hydrogens with an isotope stay atoms.
constexpr uint32_t WriteIsotopes = 0x1;
// Every explicit hydrogen is written as an atom.
constexpr uint32_t KeepExplicitHydrogens = 0x2;
// Atomic number 0 with a map index is written "[R<map>]".
constexpr uint32_t WriteRGroupLabels = 0x4;
// Tetrahedral "@" and "@@".
constexpr uint32_t WriteAtomStereo = 0x8;
// '/' and '\' around cis/trans double bonds.
constexpr uint32_t WriteBondStereo = 0x10;
// ":<map>" inside brackets; hydrogens with a map index stay atoms.
constexpr uint32_t WriteAtomMaps = 0x20;
// Canonical atom order; without it the molecule's own order.
constexpr uint32_t CanonicalOrder = 0x40;
// Aromatic atoms in upper case and aromatic bonds by their order.
constexpr uint32_t KekuleForm = 0x80;
// Atomic number 0 with a name is written "[<name>]".
constexpr uint32_t WriteAtomNames = 0x100;
// An R-group atom with one bond is written as "&<map>" on its neighbour.
constexpr uint32_t RGroupAttachments = 0x200;
// Every atom with hydrogens is bracketed with its hydrogen count.
constexpr uint32_t BracketHydrogens = 0x400;
// '-' for every single bond and ':' for every aromatic bond.
constexpr uint32_t ExplicitBondSymbols = 0x800;
// With WriteAtomStereo: the enhanced-stereo group section " |...|" after the text.
constexpr uint32_t EnhancedStereoGroups = 0x1000;
// Every bit above: the writer looks at no other.
// Isotopes, stereo, R-group labels and atom maps, in the molecule's own order.
constexpr uint32_t Isomeric =
    WriteIsotopes | WriteRGroupLabels | WriteAtomStereo | WriteBondStereo | WriteAtomMaps;
constexpr uint32_t CanonicalIsomeric = Isomeric | CanonicalOrder;
constexpr uint32_t All = WriteIsotopes | KeepExplicitHydrogens | WriteRGroupLabels |
                         WriteAtomStereo | WriteBondStereo | WriteAtomMaps | CanonicalOrder |
                         KekuleForm | WriteAtomNames | RGroupAttachments | BracketHydrogens |
                         ExplicitBondSymbols | EnhancedStereoGroups;
}  // namespace SMILES
}  // namespace QZOFlavor

}  // namespace QZChem

#endif
