// The bytes of one component molecule inside a design-unit payload: the molecule as a
// gzip-compressed QZB stream (format 14).
#ifndef QZ_BIO_QZDESIGNUNITMOLBYTES_H
#define QZ_BIO_QZDESIGNUNITMOLBYTES_H

#include <string>  // for std::string

namespace QZChem {
class QZMolBase;
}

namespace QZBio {

// False, out empty, when the molecule could not be written whole.
bool QZDesignUnitMoleculeToBytes(std::string& out, const QZChem::QZMolBase& molecule);
// Clears molecule and reads it from bytes; false for empty bytes or bytes that hold no molecule.
bool QZDesignUnitMoleculeFromBytes(QZChem::QZMolBase& molecule, const std::string& bytes);

}  // namespace QZBio

#endif
