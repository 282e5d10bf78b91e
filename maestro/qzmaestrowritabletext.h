// Keys and values of a record in the forms that maeparser writes so that they read back: full keys,
// strings without control white space, numbers that are the whole text.
#ifndef QZ_MAESTRO_QZMAESTROWRITABLETEXT_H
#define QZ_MAESTRO_QZMAESTROWRITABLETEXT_H

#include <cstdint>  // for int32_t
#include <string>   // for std::string

namespace QZMaestro {

// The key with white space, control characters and the format's separators (':', '[', '{') turned
// into '_'; MaestroConvertError when the result is not (b|i|r|s)_<owner>_<name> with an owner of
// letters and digits.
std::string MaestroWritableKey(const std::string& key);

// Where a value goes: an entry property, or a cell of the atom table, where maeparser reads some
// texts differently.
enum class MaestroValuePlace { Entry, Table };

// The text with tab, LF, VT, FF and CR turned into blanks. MaestroConvertError, naming what, for a
// text that maeparser would write so that it reads back differently: one starting with '#' that is
// written unquoted (it reads as a comment), and in a table "<>" (a missing value) and a final
// backslash.
std::string MaestroWritableString(const std::string& what, const std::string& text,
                                  MaestroValuePlace place);

// The whole text as an int32 (the reader's rule), else MaestroConvertError naming what.
int32_t MaestroWritableInteger(const std::string& what, const std::string& text);
// The whole text as a finite double (the reader's rule), else MaestroConvertError naming what.
double MaestroWritableReal(const std::string& what, const std::string& text);
// The value itself when finite, else MaestroConvertError naming what: maeparser writes "nan" and
// "inf", which no reader takes.
double MaestroFiniteReal(const std::string& what, double value);

}  // namespace QZMaestro

#endif
