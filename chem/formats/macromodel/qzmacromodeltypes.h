// The MacroModel atom types: the type perceived from an atom's element, charge, degree, hydrogens
// and multiple bonds, which the writer puts in the first columns of each atom line, and the
// element, hydrogens and charge that the reader takes from a type. The type is kept as the atom's
// integer type (QZAtomBase::SetIntType).
#ifndef QZ_CHEM_FORMATS_MACROMODEL_QZMACROMODELTYPES_H
#define QZ_CHEM_FORMATS_MACROMODEL_QZMACROMODELTYPES_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// The type of the atom; ions of the type table (Na+, Mg2+, Cu2+, ...) take their ion type; 0 when
// no rule applies (neutral sodium, mercury, for example).
int QZGetMacroModelAtomType(const QZAtomBase& atom);
// Every atom's integer type becomes its MacroModel type; false when some atom got 0 (true for a
// molecule without atoms).
bool QZAssignMacroModelAtomTypes(QZMolBase& mol);

// What a type stands for when it is read.
struct QZMacroModelTypeMeaning {
  uint32_t atomicNumber;
  uint32_t implicitHydrogens;
  int formalCharge;
};
// False for a type without a meaning (13, 22, 46, 47, 61 to 64, 92 to 99, 0 or below, 103 and
// above). 52, the sulfur the typing gives when no other sulfur type fits, reads as sulfur.
bool QZFindMacroModelTypeMeaning(int type, QZMacroModelTypeMeaning& meaning);

}  // namespace QZChem

#endif
