// A std::streambuf over a toolkit output stream: gemmi's CIF writer takes a std::ostream, and with
// this one its text goes straight into the output rather than into a string that is copied there.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFSTREAMBUFFER_H
#define QZ_CHEM_FORMATS_CIF_QZCIFSTREAMBUFFER_H

#include <streambuf>  // for std::streambuf

namespace QZPlatform {
class qzostream;
}

namespace QZChem {

// Hands every byte on to out at once (out buffers them); a write out refuses fails the std::ostream
// over it, and out keeps its own fail flag.
class QZCIFStreamBuffer : public std::streambuf {
 public:
  explicit QZCIFStreamBuffer(QZPlatform::qzostream& out) : out_(out) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;

 private:
  QZPlatform::qzostream& out_;
};

}  // namespace QZChem

#endif
