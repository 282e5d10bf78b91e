// Stores into the narrow fields of the InChI library's records: a value that does not fit is
// refused with a warning naming the field, so that no InChI is made from a truncated number.
#ifndef QZ_CHEM_FORMATS_INCHI_QZINCHIFIELD_H
#define QZ_CHEM_FORMATS_INCHI_QZINCHIFIELD_H

#include <cstdint>  // for int64_t
#include <limits>   // for std::numeric_limits

namespace QZChem {

// A record field as the warning names it, with the type its values come from ("int", "unsigned
// int").
struct QZInChIField {
  const char* name;
  const char* sourceType;
};

// Warning "Unable to create InChI because of invalid <field>: (<source>)<value> is greater than
// the maximum (<target>)<limit>" (or "is less than the minimum").
void QZReportInChIFieldRange(const QZInChIField& field, const char* targetType, int64_t value,
                             int64_t limit, bool tooLarge);

template <class Target>
constexpr const char* QZInChIFieldTypeName();
template <>
constexpr const char* QZInChIFieldTypeName<signed char>() {
  return "signed char";
}
template <>
constexpr const char* QZInChIFieldTypeName<short>() {
  return "short";
}

// False, with the warning, when value lies outside the range of Target; target is then unchanged.
template <class Target>
bool QZStoreInChIField(Target& target, int64_t value, const QZInChIField& field) {
  constexpr int64_t lowest = std::numeric_limits<Target>::min();
  constexpr int64_t highest = std::numeric_limits<Target>::max();
  if (value > highest || value < lowest) {
    const bool tooLarge = value > highest;
    QZReportInChIFieldRange(field, QZInChIFieldTypeName<Target>(), value,
                            tooLarge ? highest : lowest, tooLarge);
    return false;
  }
  target = static_cast<Target>(value);
  return true;
}

}  // namespace QZChem

#endif
