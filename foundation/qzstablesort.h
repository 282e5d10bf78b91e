// QZStableSort: a stable merge sort over an array of any element size, for orders that must not
// depend on the input order of equal elements (canonical atom orders among them).
#ifndef QZ_FOUNDATION_QZSTABLESORT_H
#define QZ_FOUNDATION_QZSTABLESORT_H

#include <cstdint>  // for uint64_t

namespace QZSystem {

// Negative, zero or positive as the first element orders before, with or after the second, as for
// qsort.
using QZCompareFunction = int (*)(const void* first, const void* second);

// Sorts count elements of size bytes at base in ascending order; equal elements keep their order.
// The working copy is a scratch array (on the stack up to 4080 bytes of data). Throws
// std::bad_alloc when count * size overflows or reaches 2^64 - 16, or the heap has no room for the
// working copy.
void QZStableSort(void* base, uint64_t count, uint64_t size, QZCompareFunction compare);

}  // namespace QZSystem

#endif
