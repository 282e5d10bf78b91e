/*
 * Feeds std::ostream output to out_ without a put area: single characters arrive in overflow, runs
 * in xsputn.
 */
#include "chem/formats/cif/qzcifstreambuffer.h"

#include "foundation/qzstream.h"  // for QZPlatform::qzostream

namespace QZChem {

QZCIFStreamBuffer::int_type QZCIFStreamBuffer::overflow(int_type c) {
  // Eof carries no character, and a result other than eof means success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  return out_.PutByte(traits_type::to_char_type(c)) ? c : traits_type::eof();
}

std::streamsize QZCIFStreamBuffer::xsputn(const char* text, std::streamsize count) {
  if (count <= 0) return 0;
  return static_cast<std::streamsize>(out_.Write(text, static_cast<uint64_t>(count)));
}

}  // namespace QZChem
