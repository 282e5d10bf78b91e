// The text helpers the record tokenizers of several formats share: the next byte of the input,
// one line of a record and the count that leads a record's first line.
#ifndef QZ_CHEM_IO_QZTOKENIZERTEXT_H
#define QZ_CHEM_IO_QZTOKENIZERTEXT_H

#include <cstddef>  // for size_t
#include <string>   // for std::string

namespace QZPlatform {
class qzistream;
}

namespace QZChem {

// The next input byte without taking it; -1 at the end.
int QZPeekInputByte(QZPlatform::qzistream& in);

// The line that starts at begin, without its line end.
std::string QZLineAt(const std::string& text, size_t begin);

// The start of the line after the one that holds position, or npos.
size_t QZNextLineStart(const std::string& text, size_t position);

// The unsigned decimal number at text[position] after blanks and TABs; false without digits. A
// count beyond any file is as good as infinite: it stops growing at 2^40.
bool QZLeadingCount(const std::string& text, size_t position, unsigned long long& count);

}  // namespace QZChem

#endif
