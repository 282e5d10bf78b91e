// The clock the InChI library checks its time-out ("-W", 60 seconds by default) against. The
// library reads the process's processor time (clock()) about twenty times for every structure,
// and each read is a system call of about half a microsecond on Linux, a tenth of a small
// molecule's InChI. The library's reads are pointed at a clock that reads the processor time
// again only once the system's coarse clock (a read of shared memory) has ticked, a millisecond or
// a few on Linux, so a time-out still ends the work within one tick of when it would have.
#ifndef QZ_CHEM_FORMATS_INCHI_QZINCHICLOCK_H
#define QZ_CHEM_FORMATS_INCHI_QZINCHICLOCK_H

#include <ctime>  // for clock_t

namespace QZChem {

// The processor time of the process, as clock() gives it, read again only when the coarse wall
// clock has ticked since this thread last read it: never ahead of clock(), and behind it by no
// more than the processor time of one tick of the coarse clock.
clock_t QZCoarseProcessClock();

// Points the InChI library's reads of clock() at QZCoarseProcessClock; the first call does it, later
// calls only answer. True when the library reads it (false where the library's calls cannot be
// redirected: it then reads clock() itself).
bool QZUseCoarseClockInInChILibrary();

}  // namespace QZChem

#endif
