// Gzip output over zlib's gz file interface, with every zlib result examined.
#include "maestro/qzmaestrogzipoutput.h"

#include <cerrno>     // for errno
#include <climits>    // for INT_MAX
#include <cstring>    // for std::memcpy
#include <memory>     // for std::shared_ptr, std::make_shared

#include <zlib.h>  // for gzopen, gzwrite, gzclose

#include "maestro/qzmaestroerrors.h"  // for QZMaestro::MaestroParseError
#include "maestro/qzmaestrogzip.h"    // for QZMaestro::MakeGzipOutputStream

namespace QZMaestro {

GzipOutputBuf::GzipOutputBuf(const std::string& file_name) {
  errno = 0;
  file_ = gzopen(file_name.c_str(), "wb");
  // zlib opens with open(2), whose errno tells the caller why (0 when zlib itself gave up).
  if (!file_)
    throw MaestroParseError("Failed to open gzip file for writing: " + file_name, errno, file_name);
  setp(buffer_, buffer_ + kPutAreaSize);
}

GzipOutputBuf::~GzipOutputBuf() { Close(); }

bool GzipOutputBuf::WriteToZlib(const char* data, std::streamsize size) {
  if (!file_ || failed_) return false;
  // gzwrite takes an unsigned count and answers an int.
  while (size > 0 && !failed_) {
    const unsigned chunk = static_cast<unsigned>(size < INT_MAX ? size : INT_MAX);
    const int written = gzwrite(static_cast<gzFile>(file_), data, chunk);
    failed_ = written != static_cast<int>(chunk);
    data += chunk;
    size -= chunk;
  }
  return !failed_;
}

bool GzipOutputBuf::FlushBuffer() {
  if (!file_) return false;
  const std::streamsize pending = pptr() - pbase();
  setp(buffer_, buffer_ + kPutAreaSize);
  return pending == 0 ? !failed_ : WriteToZlib(buffer_, pending);
}

GzipOutputBuf::int_type GzipOutputBuf::overflow(int_type c) {
  if (!FlushBuffer()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize GzipOutputBuf::xsputn(const char* s, std::streamsize n) {
  if (!file_) return 0;
  if (n > epptr() - pptr()) {
    if (!FlushBuffer()) return 0;
    return WriteToZlib(s, n) ? n : 0;
  }
  std::memcpy(pptr(), s, static_cast<size_t>(n));
  pbump(static_cast<int>(n));
  return n;
}

int GzipOutputBuf::sync() { return FlushBuffer() ? 0 : -1; }

bool GzipOutputBuf::Close() {
  if (!file_) return !failed_;
  const bool flushed = FlushBuffer();
  const int closed = gzclose(static_cast<gzFile>(file_));
  file_ = nullptr;
  failed_ = !flushed || closed != Z_OK;
  // Nothing more can be written.
  setp(nullptr, nullptr);
  return !failed_;
}

// The buffer is a member, constructed after the std::ostream base, which only stores the pointer.
GzipOutputStream::GzipOutputStream(const std::string& file_name)
    : std::ostream(&buffer_), buffer_(file_name) {}

GzipOutputStream::~GzipOutputStream() { flush(); }

bool GzipOutputStream::Close() {
  flush();
  const bool closed = buffer_.Close();
  if (!closed) setstate(std::ios::badbit);
  return closed && !fail();
}

std::shared_ptr<std::ostream> MakeGzipOutputStream(const std::string& file_name) {
  return std::make_shared<GzipOutputStream>(file_name);
}

}  // namespace QZMaestro
