// Whole-buffer compression by a method named in text: "gz" (one gzip member, written and read by
// the gzip streams) or "zstd" (zstd frames).
#ifndef QZ_FOUNDATION_QZCOMPRESS_H
#define QZ_FOUNDATION_QZCOMPRESS_H

#include <cstdint>  // for uint64_t
#include <limits>   // for std::numeric_limits
#include <string>   // for std::string

namespace QZPlatform {

// Replaces text with length bytes at data compressed by method. "zstd" writes one frame at level 7
// with a content checksum. True on success. An unknown or null method empties text and returns
// false; a compression failure, or null data with a non-zero length, returns false and leaves text
// as it was. Null data with length 0 is empty input.
bool QZCompressZstd(std::string& text, const void* data, uint64_t length, const char* method);

// Appends the bytes decompressed from length bytes at data by method. "gz" reads every gzip member
// in turn and passes data that is not gzip through unchanged (its corrupt-data messages are warnings of
// the error handler); "zstd" reads every frame in turn. Empty input decompresses to nothing (true). Corrupt or
// truncated data, or null data with a non-zero length, returns false and leaves text as it was; an
// unknown or null method empties text and returns false. Data that would decompress to more than
// maxBytes bytes returns false as soon as it passes that size, text as it was: a few compressed
// bytes can stand for gigabytes.
bool QZDecompressZstd(std::string& text, const void* data, uint64_t length, const char* method,
                      uint64_t maxBytes = std::numeric_limits<uint64_t>::max());

}  // namespace QZPlatform

#endif
