// What a MacroModel record cannot hold, told before anything is written: a record that would read
// back as another molecule is refused rather than written.
#ifndef QZ_CHEM_FORMATS_MACROMODEL_QZMACROMODELHOLDS_H
#define QZ_CHEM_FORMATS_MACROMODEL_QZMACROMODELHOLDS_H

namespace QZChem {

class QZMolBase;

// False, with a warning that names the record, the first atom or bond at fault (numbered from 1
// in atom order) and what the format lacks, when mol has an atom of more than six bonds, a bond
// of order 0 or above 9 (the order column holds one digit, and 0 means no bond), an isotope, an
// atom whose MacroModel type (its integer type) reads back as another element, charge or count of
// implicit hydrogens, or stereo its coordinates do not show (the format keeps stereo only in
// them): tetrahedral stereo of flat coordinates, cis/trans stereo without coordinates.
// A type without a meaning reads back as the element of the atom-name column, which the writer
// then fills with it, without charge or hydrogens.
bool QZMacroModelHolds(const QZMolBase& mol);

}  // namespace QZChem

#endif
