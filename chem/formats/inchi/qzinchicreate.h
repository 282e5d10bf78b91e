// InChI strings and InChIKeys of molecules, made by the IUPAC InChI library from a private copy of
// the molecule (atoms, bonds, 2D bond marks, tetrahedral and double-bond stereo).
#ifndef QZ_CHEM_FORMATS_INCHI_QZINCHICREATE_H
#define QZ_CHEM_FORMATS_INCHI_QZINCHICREATE_H

#include <string>  // for std::string

namespace QZChem {

class QZMolBase;
struct QZInChIOptions;

// result is cleared, then holds the InChI (the InChIKey with options.key), followed by a line
// break and the AuxInfo text with options.appendAuxInfo. It stays empty on every failure, which is
// reported as a warning. mol is not changed. Safe to call from several threads: the library calls
// are serialised by QZInChILibraryLock.
void QZCreateInChI(std::string& result, const QZMolBase& mol, const QZInChIOptions& options);

// The entries of the InChI and InChIKey writers: the options as they are, and a copy with the key
// flag set.
void QZCreateInChIWithOptions(std::string& result, const QZMolBase& mol,
                              const QZInChIOptions& options);
void QZCreateInChIForKey(std::string& result, const QZMolBase& mol, const QZInChIOptions& options);

}  // namespace QZChem

#endif
