// Whole-buffer compression: "gz" through the gzip streams over memory streams, "zstd" through zstd's
// streaming interface with one compression and one decompression context per thread.
#include "foundation/qzcompress.h"

#include <zstd.h>  // for ZSTD_compressStream2, ZSTD_decompressStream

#include <cstring>   // for strcmp
#include <optional>  // for std::optional
#include <vector>    // for std::vector

#include "foundation/platform/qzthreadexit.h"  // for QZPerThreadInstance
#include "foundation/qzgzstream.h"             // for qzigzstream, qzogzstream
#include "foundation/qzsstream.h"              // for qzisstream, qzosstream

namespace QZPlatform {

namespace {

constexpr int kZstdLevel = 7;

enum class Method { Gzip, Zstd, Unknown };

Method MethodNamed(const char* name) {
  if (name && std::strcmp(name, "gz") == 0) return Method::Gzip;
  if (name && std::strcmp(name, "zstd") == 0) return Method::Zstd;
  return Method::Unknown;
}

// A thread's compression context, set up once, and its output block of the size zstd recommends.
// Each call resets only the session, so the parameters stay and an earlier failed call leaves
// nothing behind.
struct ZstdCompressor {
  ZstdCompressor() {
    if (!context) return;
    ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, kZstdLevel);
    ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
  }
  ~ZstdCompressor() { ZSTD_freeCCtx(context); }
  ZstdCompressor(const ZstdCompressor&) = delete;
  ZstdCompressor& operator=(const ZstdCompressor&) = delete;

  ZSTD_CCtx* context = ZSTD_createCCtx();
  std::vector<char> block = std::vector<char>(ZSTD_CStreamOutSize());
};

struct ZstdDecompressor {
  ZstdDecompressor() = default;
  ~ZstdDecompressor() { ZSTD_freeDCtx(context); }
  ZstdDecompressor(const ZstdDecompressor&) = delete;
  ZstdDecompressor& operator=(const ZstdDecompressor&) = delete;

  ZSTD_DCtx* context = ZSTD_createDCtx();
  std::vector<char> block = std::vector<char>(ZSTD_DStreamOutSize());
};

// The calling thread's state, or one made in spare when the thread's own is already destroyed (a
// call from another destructor that runs at the thread's exit).
template <class State>
State& ThreadState(std::optional<State>& spare) {
  if (State* state = QZPerThreadInstance<State>()) return *state;
  return spare.emplace();
}

bool CompressGzip(std::string& text, const void* data, uint64_t length) {
  qzosstream compressed;
  qzogzstream gzip(&compressed, false);
  const bool written = length == 0 || gzip.Write(data, length) == length;
  // Detaching completes the member.
  gzip.Detach();
  if (!written || gzip.HasError()) return false;
  text = compressed.Str();
  return true;
}

bool DecompressGzip(std::string& text, const void* data, uint64_t length, uint64_t maxBytes) {
  qzisstream compressed;
  // Empty input opens nothing, and the gzip stream then reads nothing.
  compressed.OpenBuffer(data, length, false);
  qzigzstream gzip(&compressed, false);
  const size_t kept = text.size();
  bool tooLong = false;
  while (gzip.Refill()) {
    if (gzip.BufferedBytes() > maxBytes - (text.size() - kept)) {
      tooLong = true;
      break;
    }
    text.append(gzip.BufferCurrent(), gzip.BufferedBytes());
    gzip.Consume(gzip.BufferedBytes());
  }
  if (!tooLong && !gzip.HasError()) return true;
  text.resize(kept);
  return false;
}

// ZSTD_e_end both consumes the input and ends the frame; it returns 0 once the frame is complete
// and all of it has been handed out.
bool CompressZstd(std::string& text, const void* data, uint64_t length) {
  std::optional<ZstdCompressor> spare;
  ZstdCompressor& state = ThreadState(spare);
  if (!state.context) return false;
  if (ZSTD_isError(ZSTD_CCtx_reset(state.context, ZSTD_reset_session_only)) ||
      ZSTD_isError(ZSTD_CCtx_setPledgedSrcSize(state.context, length))) {
    return false;
  }
  ZSTD_inBuffer input{data, static_cast<size_t>(length), 0};
  std::string frame;
  for (;;) {
    ZSTD_outBuffer output{state.block.data(), state.block.size(), 0};
    const size_t remaining = ZSTD_compressStream2(state.context, &output, &input, ZSTD_e_end);
    if (ZSTD_isError(remaining)) return false;
    frame.append(state.block.data(), output.pos);
    if (remaining == 0) break;
  }
  text.swap(frame);
  return true;
}

// Frames follow one another until the input is used up; the input must end where a frame ends.
// ZSTD_decompressStream returns 0 when it has finished a frame and handed all of it out. A step
// that neither consumes nor produces anything leaves that verdict as it was: it happens after a
// frame whose output exactly filled the block.
bool DecompressZstd(std::string& text, const void* data, uint64_t length, uint64_t maxBytes) {
  if (length == 0) return true;
  std::optional<ZstdDecompressor> spare;
  ZstdDecompressor& state = ThreadState(spare);
  if (!state.context || ZSTD_isError(ZSTD_DCtx_reset(state.context, ZSTD_reset_session_only))) {
    return false;
  }
  const size_t kept = text.size();
  ZSTD_inBuffer input{data, static_cast<size_t>(length), 0};
  bool frameEnded = false;
  for (;;) {
    ZSTD_outBuffer output{state.block.data(), state.block.size(), 0};
    const size_t consumedBefore = input.pos;
    const size_t hint = ZSTD_decompressStream(state.context, &output, &input);
    if (ZSTD_isError(hint) || output.pos > maxBytes - (text.size() - kept)) break;
    text.append(state.block.data(), output.pos);
    const bool progressed = input.pos != consumedBefore || output.pos != 0;
    if (progressed) frameEnded = hint == 0;
    if (input.pos == input.size && output.pos < output.size) {
      if (frameEnded) return true;
      break;
    }
    if (!progressed) break;
  }
  text.resize(kept);
  return false;
}

}  // namespace

bool QZCompressZstd(std::string& text, const void* data, uint64_t length, const char* method) {
  const Method chosen = MethodNamed(method);
  if (chosen == Method::Unknown) {
    text.clear();
    return false;
  }
  if (!data && length > 0) return false;
  return chosen == Method::Gzip ? CompressGzip(text, data, length)
                                : CompressZstd(text, data, length);
}

bool QZDecompressZstd(std::string& text, const void* data, uint64_t length, const char* method,
                      uint64_t maxBytes) {
  const Method chosen = MethodNamed(method);
  if (chosen == Method::Unknown) {
    text.clear();
    return false;
  }
  if (!data && length > 0) return false;
  return chosen == Method::Gzip ? DecompressGzip(text, data, length, maxBytes)
                                : DecompressZstd(text, data, length, maxBytes);
}

}  // namespace QZPlatform
