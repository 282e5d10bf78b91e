// QZChemComp: a chemical component (one monomer or ligand of the wwPDB component dictionary) as the
// CIF readers use it: its atoms with element, charge and position, and its bonds.
#ifndef QZ_CHEM_FORMATS_CIF_QZCHEMCOMP_H
#define QZ_CHEM_FORMATS_CIF_QZCHEMCOMP_H

#include <cstdint>  // for uint8_t
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZChem {

enum class QZChemCompBondType : uint8_t {
  Unspecified,
  Single,
  Double,
  Triple,
  Aromatic,
  Delocalised,
  Metal,
};

struct QZChemCompAtom {
  std::string id;            // "_chem_comp_atom.atom_id"
  uint32_t atomicNumber = 0;  // deuterium gives 1, a symbol that names no element 0
  uint32_t massNumber = 0;    // 2 for deuterium, 0 for the natural mix of isotopes
  double charge = 0.0;
  double xyz[3] = {0.0, 0.0, 0.0};
};

struct QZChemCompBond {
  std::string atom1;
  std::string atom2;
  QZChemCompBondType type = QZChemCompBondType::Unspecified;
  bool aromatic = false;
};

struct QZChemComp {
  std::string name;
  // The block gave atom positions.
  bool hasCoordinates = false;
  std::vector<QZChemCompAtom> atoms;
  std::vector<QZChemCompBond> bonds;
};

}  // namespace QZChem

#endif
