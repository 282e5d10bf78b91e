// Maestro property texts as typed generic data: the key's type letter says how the text is read
// back ("b" and "i" as int32, "r" as double), and a text that does not read as its type stays text.
#ifndef QZ_MAESTRO_QZMAESTROTYPEDDATA_H
#define QZ_MAESTRO_QZMAESTROTYPEDDATA_H

#include <cstdint>  // for int32_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "maestro/qzmaestroatomcolumns.h"    // for QZMaestro::MaestroAtomColumns
#include "maestro/qzmaestrorecords.h"       // for QZMaestro::MaestroMol
#include "maestro/qzmaestrotagcache.h"      // for QZMaestro::MaestroTagCache
#include "maestro/qzmaestrotagconverter.h"  // for QZMaestro::QZMaestroTagConverter

namespace QZSystem {
class QZBase;
}

namespace QZChem {
class QZAtomBase;
class QZMolBase;
}

namespace QZMaestro {

// The whole text as a base-10 int32, whatever the process locale: leading C white space (blank,
// TAB, LF, VT, FF, CR), one optional sign, at least one digit, nothing after; false otherwise and
// for a value outside int32.
bool ParseMaestroInteger(const std::string& text, int32_t& value);

// The whole text as a double, whatever the process locale: leading C white space, one optional
// sign, then decimal digits with an optional point and exponent, or "inf", "infinity", "nan",
// "nan(chars)" in any case; nothing after. Hexadecimal forms are refused, and so are finite texts
// that overflow to infinity or underflow below the smallest normal double (a range error).
bool ParseMaestroReal(const std::string& text, double& value);

// Stores text under tag on object: as int32 for type 'b' or 'i' and as double for 'r' when it reads
// as that, else unchanged as a string. A tag that holds another type keeps its value, with the
// generic-data store's type-mismatch warning.
void SetTypedData(QZSystem::QZBase& object, uint32_t tag, const std::string& text, char type);

// The record's ct properties on mol and each record atom's properties on the atom of the same
// index, under the tag names that tags formats from the keys.
void ApplyProperties(const QZMaestroTagConverter& tags, const MaestroMol& record,
                     QZChem::QZMolBase& mol);
// As above, with each atom's own properties from row i of atom_columns on atoms[i] (the record's
// atoms' maps are not read); atoms are the molecule's, made from the record in order. The tags
// are taken from cache, which keeps them for the next entry.
void ApplyProperties(const QZMaestroTagConverter& tags, const MaestroMol& record,
                     const MaestroAtomColumns& atom_columns, QZChem::QZMolBase& mol,
                     const std::vector<QZChem::QZAtomBase*>& atoms, MaestroTagCache& cache);

}  // namespace QZMaestro

#endif
