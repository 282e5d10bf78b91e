// Keys and values of a record in the forms that maeparser writes so that they read back: full keys,
// strings that read back as they are, numbers that are the whole text.
#ifndef QZ_MAESTRO_QZMAESTROWRITABLETEXT_H
#define QZ_MAESTRO_QZMAESTROWRITABLETEXT_H

#include <cstdint>  // for int32_t, int64_t
#include <string>   // for std::string

namespace QZMaestro {

// The key with each byte that would end or break a key in the file (white space, control bytes and
// the separators ':', '[', '{') written as '%' and two upper-case hex digits, so that the name
// comes back whole: "s_user_Molecular Weight" becomes "s_user_Molecular%20Weight".
std::string MaestroEscapedKey(const std::string& key);
// The way back: each "%HH" that stands for such a byte turned into the byte; any other '%' stays.
std::string MaestroUnescapedKey(const std::string& key);
// Whether the escaped key is (b|i|r|s)_<owner>_<name> with an owner of letters and digits, as the
// reader takes keys apart.
bool IsWritableMaestroKey(const std::string& escaped);

// The escaped key; MaestroConvertError when it is not writable.
std::string MaestroWritableKey(const std::string& key);

// The values below belong to the property key of an entry (atom < 0) or of the atom table's row
// atom; errors name both. Nothing is allocated unless a value is refused.

// The text as it is, for the writer to quote where it holds tabs or line breaks
// (MaestroQuotedValues). MaestroConvertError for a text that maeparser would write so that it
// reads back differently: in the atom table "<>" (a missing value) and a final backslash.
const std::string& MaestroWritableString(const std::string& key, int64_t atom,
                                         const std::string& text);

// The whole text as an int32 (the reader's rule), else MaestroConvertError.
int32_t MaestroWritableInteger(const std::string& key, int64_t atom, const std::string& text);
// The whole text as a finite double (the reader's rule), else MaestroConvertError.
double MaestroWritableReal(const std::string& key, int64_t atom, const std::string& text);
// The value itself when finite, else MaestroConvertError: maeparser writes "nan" and "inf", which
// no reader takes.
double MaestroFiniteReal(const std::string& key, int64_t atom, double value);

}  // namespace QZMaestro

#endif
