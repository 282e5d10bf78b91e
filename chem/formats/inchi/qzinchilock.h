// The process-wide lock around the InChI library's structure calls: the library keeps global state
// and must not run two of them at once.
#ifndef QZ_CHEM_FORMATS_INCHI_QZINCHILOCK_H
#define QZ_CHEM_FORMATS_INCHI_QZINCHILOCK_H

#include <mutex>  // for std::mutex

namespace QZChem {

// Held around every GetINCHI and GetStructFromINCHI call, and around nothing else. Made on first
// use; it outlives every caller that runs before the process exits.
std::mutex& QZInChILibraryLock();

}  // namespace QZChem

#endif
