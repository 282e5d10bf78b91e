// A multi-conformer molecule to and from the bytes of a molecule file format, without a file, for
// values that keep molecules as bytes. Each conversion uses a molecule stream of the calling
// thread, so conversions on different threads share nothing and no stream is built per call.
#ifndef QZ_CHEM_FORMATS_DISPATCH_QZMOLECULEBYTES_H
#define QZ_CHEM_FORMATS_DISPATCH_QZMOLECULEBYTES_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

namespace QZChem {

class QZMCMolBase;

// Clears mol and reads the first molecule of bytes in the format and input flavor, through gzip
// when asked. False when the format or flavor is refused, the bytes are empty or hold no molecule.
bool QZMoleculeFromBytes(QZMCMolBase& mol, uint32_t format, uint32_t flavor, bool gzip,
                         const std::string& bytes);

// Replaces out with mol written in the format and output flavor, gzip-compressed when asked. False
// (out empty) when the format or flavor is refused or the write does not succeed.
bool QZMoleculeToBytes(std::string& out, uint32_t format, uint32_t flavor, bool gzip,
                       const QZMCMolBase& mol);

}  // namespace QZChem

#endif
