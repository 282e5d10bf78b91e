// The residue name the mmCIF writer gives gemmi: gemmi looks names up by shifting their bytes as
// signed chars (a byte past ASCII is undefined behaviour there) and writes them unquoted in
// several loops, so a name holds only bytes that a bare CIF value may hold.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFRESIDUENAME_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFRESIDUENAME_H

#include <string>  // for std::string

namespace QZChem {

// The name without its surrounding blanks, each byte that a bare CIF value cannot hold (blanks,
// quotes, control bytes, bytes past ASCII and gemmi's other special characters) replaced by 'X';
// "UNL" (an unknown ligand) for a name of blanks only.
std::string QZMMCIFResidueName(const std::string& name);
// The text with each byte that a bare CIF value cannot hold replaced by 'X', as for residue names:
// for the chain, subchain and entity ids, which gemmi writes unquoted too.
std::string QZMMCIFBareText(const std::string& text);
// An insertion code or alternate location as the writer gives it, a byte written bare: ' ' for
// none (a blank, white space, a NUL, or '.' and '?', which a reader takes for no value), 'X' for
// a byte that a bare CIF value cannot hold, else the code.
char QZMMCIFBareCode(char code);
// Whether the name passes QZMMCIFResidueName with no byte replaced.
bool QZIsPlainMMCIFResidueName(const std::string& name);

}  // namespace QZChem

#endif
