// The gzip output stream behind MakeGzipOutputStream, for the writers that own one and must learn
// whether all of it reached the file.
#ifndef QZ_MAESTRO_QZMAESTROGZIPOUTPUT_H
#define QZ_MAESTRO_QZMAESTROGZIPOUTPUT_H

#include <ostream>    // for std::ostream
#include <streambuf>  // for std::streambuf
#include <string>     // for std::string

namespace QZMaestro {

// Collects up to 8192 bytes before handing them to zlib; a larger single write goes to zlib at
// once, after what is collected. A refused write fails the stream.
class GzipOutputBuf : public std::streambuf {
 public:
  // MaestroParseError (a std::runtime_error) "Failed to open gzip file for writing: " + name, with
  // the system's error number and the name, when zlib cannot open it.
  explicit GzipOutputBuf(const std::string& file_name);
  GzipOutputBuf(const GzipOutputBuf&) = delete;
  GzipOutputBuf& operator=(const GzipOutputBuf&) = delete;
  // Closes the file when Close has not; errors then go unreported.
  ~GzipOutputBuf() override;

  // Writes what is collected and finishes the file; true when zlib took every byte and closed the
  // file without error. Later writes fail.
  bool Close();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool FlushBuffer();
  bool WriteToZlib(const char* data, std::streamsize size);

  static constexpr std::streamsize kPutAreaSize = 8192;
  void* file_ = nullptr;  // zlib's gzFile
  bool failed_ = false;
  char buffer_[kPutAreaSize + 1] = {};
};

class GzipOutputStream : public std::ostream {
 public:
  explicit GzipOutputStream(const std::string& file_name);
  ~GzipOutputStream() override;

  // Flushes and closes the file; true when everything written reached it.
  bool Close();

 private:
  GzipOutputBuf buffer_;
};

}  // namespace QZMaestro

#endif
