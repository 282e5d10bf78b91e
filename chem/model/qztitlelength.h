// How much of a title molecules and conformers keep: at most 4091 bytes, cut so that no UTF-8
// character is split.
#ifndef QZ_CHEM_MODEL_QZTITLELENGTH_H
#define QZ_CHEM_MODEL_QZTITLELENGTH_H

#include <cstddef>  // for size_t

namespace QZChem {

constexpr size_t QZMaxTitleBytes = 4091;

// The number of leading bytes of title (length bytes) that are kept: all of them up to
// QZMaxTitleBytes; beyond, QZMaxTitleBytes less the start of a UTF-8 character that the cut would
// split, which lies at most 3 bytes back. Bytes that are not UTF-8 there are cut at the limit.
size_t QZKeptTitleLength(const char* title, size_t length);

}  // namespace QZChem

#endif
