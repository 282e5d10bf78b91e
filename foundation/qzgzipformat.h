// Facts of the gzip member layout (RFC 1952) and the zlib settings that both gzip streams use, and
// the one way they report a problem: a warning of the error handler.
#ifndef QZ_FOUNDATION_QZGZIPFORMAT_H
#define QZ_FOUNDATION_QZGZIPFORMAT_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZPlatform {
namespace QZGzipFormat {

// Compressed bytes move through one buffer of this size, and one decoding step produces at most
// this many uncompressed bytes.
constexpr size_t kBlockSize = 16384;

// zlib checks only that the version text's first digit matches its own, so any 1.x library accepts
// it; the record size it is given guards against a mismatched header.
constexpr const char* kZlibVersion = "1.3.2";
// Negative window bits select raw deflate: the gzip framing around it is ours.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;

constexpr unsigned char kMagic1 = 0x1F;
constexpr unsigned char kMagic2 = 0x8B;
constexpr unsigned char kMethodDeflate = 8;

// Header flag bits; the three highest are reserved and must be clear.
constexpr unsigned kFlagHeaderCrc = 0x02;
constexpr unsigned kFlagExtra = 0x04;
constexpr unsigned kFlagName = 0x08;
constexpr unsigned kFlagComment = 0x10;
constexpr unsigned kFlagsReserved = 0xE0;

// Modification time (4 bytes), extra flags and operating system, between the flags and the
// optional fields.
constexpr size_t kFixedHeaderTail = 6;

// Magic, method, no flags, modification time 0, extra flags 0, operating system 11.
constexpr unsigned char kHeader[10] = {kMagic1, kMagic2, kMethodDeflate, 0, 0, 0, 0, 0, 0, 11};

// CRC-32, then the uncompressed length modulo 2^32, each least significant byte first.
constexpr size_t kTrailerSize = 8;

}  // namespace QZGzipFormat

// "<context>: <detail>", or the context alone without a detail, as a warning, so that a handler
// the program installed (the Python modules' among them) hears of damaged data.
inline void QZReportGzipError(const char* context, const char* detail) {
  if (detail) {
    QZSystem::QZErrorHandler::Warning("%s: %s", context, detail);
  } else {
    QZSystem::QZErrorHandler::Warning("%s", context);
  }
}

}  // namespace QZPlatform

#endif
