// The fast reading of the plain numbers that fill PDB columns (coordinates, occupancy, B-factor,
// serials): exact for the forms it accepts, so that a caller falls back to a general parser only
// for the rare field of another form.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBDECIMAL_H
#define QZ_CHEM_FORMATS_PDB_QZPDBDECIMAL_H

#include <cstddef>  // for ptrdiff_t

namespace QZChem {

// Reads the fixed forms PDB writers print, Width columns from field with Fraction digits after
// the point: "%8.3f" for coordinates, "%6.2f" for occupancy and B-factor (instantiated for these
// two). The form: blanks, an optional '-', at least one digit, the point at its place and digits
// up to the end. True with the value QZScanPDBDecimal gives for these columns; false (value
// untouched) for any other text, and on a big-endian host.
template <ptrdiff_t Width, ptrdiff_t Fraction>
bool QZScanPDBFixedForm(const char* field, double& value);

// Reads a field of [first, last) of the form: blanks, an optional '-', 1 to 15 digits with at
// most one '.' after the first of them, then the end of the field or a blank. The value is the
// double nearest to the decimal, as a correctly rounding parser (fast_float) reads it, "-0" as
// -0.0. Returns the end of the number, or null (value untouched) for any other form: an exponent,
// a '+', more digits, another character after the number.
const char* QZScanPDBDecimal(const char* first, const char* last, double& value);

// Reads a field of [first, last) of the form: blanks, an optional '-', 1 to 9 digits; the number
// ends at the first character that is no digit, as std::from_chars reads it. Returns that end, or
// null (value untouched) for any other form.
const char* QZScanPDBInteger(const char* first, const char* last, int& value);

}  // namespace QZChem

#endif
