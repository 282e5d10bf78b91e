// The vocabulary of metadata keys of fields and records: 32-bit ids (category << 24 | subcategory
// << 16 | index) with dotted names, the value family each key carries, and the masks that keep
// some flags exclusive.
#ifndef QZ_DATAFLOW_QZMETAKEYS_H
#define QZ_DATAFLOW_QZMETAKEYS_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

namespace QZDataFlow {

// One row of the name table.
struct QZCodeName {
  int code;
  std::string name;
};

// The ids the record code itself names; every other key is looked up by name.
namespace QZMetaKey {
// A record's source id: a string key of the unnamed record-level category 1.
inline constexpr uint32_t SourceId = 0x01000001;
inline constexpr uint32_t FlagsID = 0x04000001;
inline constexpr uint32_t HintsChemPrimaryMol = 0x05010001;
}  // namespace QZMetaKey

// The number of rows of the name table.
inline constexpr int QZMetaKeyCount = 199;

// The dotted name of an id; the empty text for an id without a row.
std::string QZGetMetaKeyName(uint32_t id);
// The id of a name, with every "::" read as "."; 0 when no row has that name.
uint32_t QZGetMetaKeyId(const std::string& name);

// Value families, decided on the category and subcategory alone (the index is not looked at).
bool QZIsStringMetaKey(uint32_t id);
bool QZIsIntMetaKey(uint32_t id);
bool QZIsDoubleMetaKey(uint32_t id);

// Masks for adding the flag id: when the mask m is not 0, every other flag g with (g & m) == (id &
// m) is removed first, from the same metadata object (QZMetaLookupIdMask: one unit flag per object)
// or from the other fields of a record (QZRecordLookupIdMask: Flags.ID and Hints.Chem.PrimaryMol
// go to one field). Every mask is 0 or a run of high bits, so the flags it removes form one range
// of ids.
uint32_t QZMetaLookupIdMask(uint32_t id);
uint32_t QZRecordLookupIdMask(uint32_t id);

}  // namespace QZDataFlow

#endif
