// The process-wide lock around the InChI library's structure calls: the library keeps global state
// and must not run two of them at once.
#ifndef QZ_CHEM_FORMATS_INCHI_QZINCHILOCK_H
#define QZ_CHEM_FORMATS_INCHI_QZINCHILOCK_H

#include <mutex>  // for std::mutex

namespace QZChem {

// Held around every GetINCHI and GetStructFromINCHI call, and around nothing else. Made on first
// use; it outlives every caller that runs before the process exits. Since every call of the library
// takes it first, it also sets the library's clock up (QZUseCoarseClockInInChILibrary) before the
// library's first call.
std::mutex& QZInChILibraryLock();

}  // namespace QZChem

#endif
