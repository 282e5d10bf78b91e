// Whether a Maestro file name says the file is gzip-compressed.
#include <string>  // for std::string

#include "maestro/qzmaestrogzip.h"

namespace QZMaestro {

namespace {

bool EndsWith(const std::string& text, const char* suffix) {
  const std::string::size_type length = std::char_traits<char>::length(suffix);
  return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

}  // namespace

bool IsCompressedMaestroName(const std::string& file_name) {
  return EndsWith(file_name, ".mae.gz") || EndsWith(file_name, ".maegz");
}

}  // namespace QZMaestro
