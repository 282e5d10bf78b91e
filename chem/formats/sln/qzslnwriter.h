// The SLN line notation of a molecule: a depth-first walk that takes ring closures first, atoms
// with their bracket attributes and hydrogen counts, bond symbols, "@" ring-closure labels and the
// title as name attribute.
#ifndef QZ_CHEM_FORMATS_SLN_QZSLNWRITER_H
#define QZ_CHEM_FORMATS_SLN_QZSLNWRITER_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

namespace QZChem {

class QZMolBase;

// The flag word of QZWriteSLN. The folding bits (KeepIsotopicHydrogens, KeepAtomStereoHydrogens,
// KeepBondStereoHydrogens, KeepMappedHydrogens) act only without NoHydrogenFolding.
namespace QZSLNFlag {
// Isotopic hydrogens stay atoms; atoms with an isotope get "I=".
constexpr uint32_t Isotopes = 0x01;
// Every atom writes its own implicit hydrogens; explicit hydrogens are written as atoms.
constexpr uint32_t NoHydrogenFolding = 0x02;
constexpr uint32_t CanonicalOrder = 0x04;
// Hydrogens a tetrahedral centre needs stay atoms; aromatic bonds are written by their order.
constexpr uint32_t AtomStereoHydrogensAndKekule = 0x08;
// Hydrogens a stereo double bond needs stay atoms; the title is written as name attribute.
constexpr uint32_t BondStereoHydrogensAndName = 0x10;
// Hydrogens with an atom map index stay atoms; atoms with a partial charge get "fcharge=".
constexpr uint32_t MappedHydrogensAndPartialCharges = 0x20;
}  // namespace QZSLNFlag

// text is replaced by the SLN of mol under the flag word.
void QZWriteSLN(std::string& text, const QZMolBase& mol, uint32_t flags);

}  // namespace QZChem

#endif
