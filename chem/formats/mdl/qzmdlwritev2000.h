// The V2000 connection table as the writer makes it: counts line, atom and bond lines, atom
// aliases and the "M  CHG", "M  RAD", "M  ISO", "M  RGP" and "M  ZBO" property lines.
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLWRITEV2000_H
#define QZ_CHEM_FORMATS_MDL_QZMDLWRITEV2000_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZChem {

class QZMolBase;

// What the atom block leaves for the property lines, one per atom index (zero for no atom).
struct QZMDLV2000AtomRecord {
  uint32_t position = 0;
  uint32_t radical = 0;  // 0 or 2, the MDL doublet
  int charge = 0;
  uint32_t isotope = 0;  // absolute mass number, 0 for none
  uint32_t rgroup = 0;
};

// Property lines the atom block could not hold.
namespace QZMDLV2000Need {
constexpr uint32_t Charges = 0x1;
constexpr uint32_t Isotopes = 0x2;
}  // namespace QZMDLV2000Need

// Appends the whole V2000 table (without "M  END") to text.
void QZWriteMDLV2000(std::string& text, const QZMolBase& mol, uint32_t flags);
// Every atom line; fills the records and returns the QZMDLV2000Need bits.
uint32_t QZWriteMDLV2000Atom(std::string& text, const QZMolBase& mol,
                             std::vector<QZMDLV2000AtomRecord>& records);
void QZWriteMDLV2000Bond(std::string& text, const QZMolBase& mol,
                         const std::vector<QZMDLV2000AtomRecord>& records);
// Each lists every record with a non-zero value, eight entries to a line.
void QZWriteMDLChargeAndRadicalLines(std::string& text,
                                     const std::vector<QZMDLV2000AtomRecord>& records);
void QZWriteMDLIsotopeLines(std::string& text, const std::vector<QZMDLV2000AtomRecord>& records);
void QZWriteMDLRGroupLines(std::string& text, const std::vector<QZMDLV2000AtomRecord>& records);
// The zero-order bonds, which the bond lines write as single: their positions with order 0.
void QZWriteMDLZeroOrderLines(std::string& text, const QZMolBase& mol);

}  // namespace QZChem

#endif
