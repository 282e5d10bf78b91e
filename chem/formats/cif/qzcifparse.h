// The CIF text parser (gemmi's), kept in one translation unit: its grammar is expensive to compile.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFPARSE_H
#define QZ_CHEM_FORMATS_CIF_QZCIFPARSE_H

#include <string>  // for std::string

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Document

namespace QZChem {

// The document of a CIF text, read from memory under the source name "string". Throws what the
// parser throws on a syntax error.
gemmi::cif::Document QZParseCIFText(const std::string& text);
// The same, a parser error (of whatever type) reported with the warning format, whose one "%s"
// receives the parser's message: false then, and document is left as it was.
bool QZParseCIFTextOrWarn(const std::string& text, const char* format,
                          gemmi::cif::Document& document);

}  // namespace QZChem

#endif
