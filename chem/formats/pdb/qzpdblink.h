// The bonds of PDB LINK records, made from the records' values after the molecule's atoms were
// read.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBLINK_H
#define QZ_CHEM_FORMATS_PDB_QZPDBLINK_H

#include <cstdint>      // for uint32_t
#include <cstring>      // for std::memcpy
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// The integer a LINK residue-number field starts with (leading white space and one sign
// allowed); false with reason "invalid stoi argument" or "stoi argument out of range".
bool QZParseLinkResidueNumber(const std::string& text, int& number, std::string& reason);

// The values of every "LINK  " pair of the molecule's PDB data, in data order.
std::vector<std::string> QZPDBLinkValues(const QZMolBase& mol);

// The first four characters of an atom name (columns 13-16 of its record) as one number. The
// reader keeps it for each atom it stores, so that the few atoms LINK records name are found
// without reading every atom's name.
inline uint32_t QZPDBPackedAtomName(std::string_view four) {
  uint32_t packed;
  std::memcpy(&packed, four.data(), sizeof packed);
  return packed;
}

// For each LINK value (columns 7-80 of the record, as the PDB data keep it), in order: the two
// atoms named are looked up among atoms (molecule order; names[i] is the QZPDBPackedAtomName of
// atoms[i]) and joined through the LINK bond rules.
void QZReadPDBLink(QZMolBase& mol, const std::vector<QZAtomBase*>& atoms,
                   const std::vector<uint32_t>& names, const std::vector<std::string>& links);

}  // namespace QZChem

#endif
