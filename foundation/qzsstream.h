// Memory streams: qzisstream reads a caller's buffer (borrowed or copied), qzosstream collects
// everything written into a text.
#ifndef QZ_FOUNDATION_QZSSTREAM_H
#define QZ_FOUNDATION_QZSSTREAM_H

#include <cstdint>  // for uint64_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

#include "foundation/qzstream.h"  // for qzistream, qzostream

namespace QZPlatform {

// The data is the whole stream and is read in place, so the inline buffer holds no data and the base
// position stays 0.
class qzisstream : public qzistream {
 public:
  // Empty: at its end until a buffer is opened.
  qzisstream() = default;
  ~qzisstream() override;

  // Reads length bytes at data: a copy owned by the stream when copyData is set, otherwise the
  // caller's memory itself, which must then stay alive and unchanged while the stream reads it (no
  // copy, no allocation). False, leaving the stream empty, for a null pointer or length 0.
  bool OpenBuffer(const void* data, uint64_t length, bool copyData);
  // Reads a copy of the text's bytes; false for an empty text.
  bool OpenString(const std::string& text);
  // Lets the data go (freeing an owned copy) and leaves the stream empty.
  void Reset();

  // The length of the data (0 when empty).
  int64_t Size() override;

 protected:
  bool OpenImpl(const char* path) override;
  // Lets the data go as Reset does.
  bool CloseImpl() override;
  // The data is all there is: no more input.
  bool Fill() override;
  // Called first by Reset, before the data is let go.
  virtual void ResetHook();

 private:
  std::unique_ptr<char[]> ownedData_;
};

// Written bytes gather in the inline buffer; each Flush appends them to the text, so the text grows
// in 65536-byte steps. Close stops further writes but keeps the text.
class qzosstream : public qzostream {
 public:
  qzosstream() = default;
  qzosstream(const qzosstream&) = delete;
  ~qzosstream() override = default;

  bool Flush() override;
  void ExpectMore(uint64_t count) override;

  // A copy of everything written so far (flushing first).
  std::string Str();
  // Drops everything written and starts afresh, open.
  void Clear();
  // Drops the accumulated text and frees its storage; buffered bytes and counters are untouched.
  virtual void ReleaseText();

 protected:
  // There is no path to open: restores room and clears the fail flag, but reports false.
  bool OpenImpl(const char* path) override;
  // The buffered bytes, then the block, appended to the text: one copy rather than two.
  uint64_t WriteThrough(const char* source, uint64_t count) override;

 private:
  std::string text_;
};

}  // namespace QZPlatform

#endif
