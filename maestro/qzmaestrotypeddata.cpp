// Maestro property texts to typed generic data on molecules and atoms.
#include "maestro/qzmaestrotypeddata.h"

#include <fast_float/fast_float.h>  // for fast_float::from_chars

#include <algorithm>      // for std::min, std::find
#include <charconv>       // for std::from_chars
#include <cmath>          // for std::isinf, std::fabs
#include <limits>         // for std::numeric_limits
#include <system_error>   // for std::errc
#include <vector>         // for std::vector

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qzbase.h"        // for QZSystem::QZBase
#include "foundation/qzbasedata.h"    // for QZSystem::QZBaseData
#include "foundation/qzbaseimpl.h"    // for QZSystem::QZBaseImpl::SetValue, AddValue, GetEntries
#include "foundation/qzcharclass.h"   // for QZSystem::QZIsDigit, QZIsWhiteSpace
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZMaestro {

namespace {

using QZSystem::QZIsDigit;
using QZSystem::QZIsWhiteSpace;

// Past the leading white space and a '+' sign, which std::from_chars and fast_float do not read; a
// '+' must be followed by the number itself ("+-1" is no number). Null when nothing can follow.
const char* SkipToNumber(const char* first, const char* last) {
  while (first != last && QZIsWhiteSpace(*first)) ++first;
  if (first != last && *first == '+') {
    ++first;
    if (first == last || *first == '-' || *first == '+') return nullptr;
  }
  return first;
}

// Whether a decimal mantissa (the text up to its exponent) has a non-zero digit: then a zero or
// subnormal result is an underflow.
bool HasNonZeroMantissa(const char* first, const char* last) {
  for (; first != last && *first != 'e' && *first != 'E'; ++first)
    if (*first >= '1' && *first <= '9') return true;
  return false;
}

}  // namespace

bool ParseMaestroInteger(const std::string& text, int32_t& value) {
  const char* const last = text.data() + text.size();
  const char* first = SkipToNumber(text.data(), last);
  if (!first) return false;
  int32_t parsed = 0;
  const auto result = std::from_chars(first, last, parsed, 10);
  if (result.ec != std::errc() || result.ptr != last) return false;
  value = parsed;
  return true;
}

bool ParseMaestroReal(const std::string& text, double& value) {
  const char* const last = text.data() + text.size();
  const char* first = SkipToNumber(text.data(), last);
  if (!first || first == last) return false;
  double parsed = 0.0;
  const auto result = fast_float::from_chars(first, last, parsed);
  if (result.ec != std::errc() || result.ptr != last) return false;
  const char* digits = *first == '-' ? first + 1 : first;
  const bool numeric = digits != last && (QZIsDigit(*digits) || *digits == '.');
  if (numeric) {
    if (std::isinf(parsed)) return false;
    if (std::fabs(parsed) < std::numeric_limits<double>::min() && HasNonZeroMantissa(digits, last))
      return false;
  }
  value = parsed;
  return true;
}

namespace {

// Appends a value of tag to the object's data, which holds none of the tag: as a set would, but
// without the search of the object's entries for one. Built with the store's steps in line, as
// the store's own setter is: as calls, they would cost more than the search they spare.
template <typename T>
__attribute__((flatten)) void AppendValue(QZSystem::QZBase& object, uint32_t tag, const T& value) {
  object.Store().AddValue(tag, value);
}

// Where a column's values go: over the first entry of their tag, or appended to atoms that hold
// none of the tag.
enum class Placement { kSet, kAppend };

// SetTypedData for kSet, and the same values appended for kAppend.
template <Placement kPlacement>
void PlaceTypedData(QZSystem::QZBase& object, uint32_t tag, const std::string& text, char type) {
  if (type == 'b' || type == 'i') {
    int32_t integer = 0;
    if (ParseMaestroInteger(text, integer)) {
      if constexpr (kPlacement == Placement::kAppend) {
        AppendValue<int>(object, tag, integer);
      } else {
        object.SetIntData(tag, integer);
      }
      return;
    }
  } else if (type == 'r') {
    double real = 0.0;
    if (ParseMaestroReal(text, real)) {
      if constexpr (kPlacement == Placement::kAppend) {
        AppendValue<double>(object, tag, real);
      } else {
        object.SetDoubleData(tag, real);
      }
      return;
    }
  }
  if constexpr (kPlacement == Placement::kAppend) {
    AppendValue<std::string>(object, tag, text);
  } else {
    object.SetStringData(tag, text);
  }
}

}  // namespace

void SetTypedData(QZSystem::QZBase& object, uint32_t tag, const std::string& text, char type) {
  PlaceTypedData<Placement::kSet>(object, tag, text, type);
}

namespace {

// A key's type letter: its first character when it has the form "t_...", else none (0).
char TypeLetter(const std::string& key) { return key.size() >= 4 && key[1] == '_' ? key[0] : 0; }

void ApplyMap(MaestroTagCache& cache, const MaestroPropertyMap& properties,
              QZSystem::QZBase& object) {
  size_t position = 0;
  for (const auto& [key, text] : properties)
    SetTypedData(object, cache.Get(position++, key), text, TypeLetter(key));
}

// The defined rows of one column of maeparser's, each handed to set with its value.
template <typename T, typename Set>
void ForEachDefined(const schrodinger::mae::IndexedProperty<T>& values, size_t rows,
                    const Set& set) {
  const std::vector<T>& data = values.data();
  for (size_t row = 0; row < rows; ++row) {
    if (values.isDefined(row)) set(row, data[row]);
  }
}

// An integer value on an atom, placed as kPlacement says.
template <Placement kPlacement>
void PlaceInt(QZChem::QZAtomBase& atom, uint32_t tag, int value) {
  if constexpr (kPlacement == Placement::kAppend) {
    AppendValue<int>(atom, tag, value);
  } else {
    atom.Store().SetValue(tag, value);
  }
}

// Each value as SetTypedData stores the text that the record keeps for it (see
// MaestroAtomColumn::WriteText), placed as kPlacement says. Integers and booleans under an integer
// key store the value itself, which is what their decimal text reads back as, straight into the
// atom's store: every atom takes a value of each such column. The column's kind is settled once,
// not per row.
template <Placement kPlacement>
void ApplyColumn(const MaestroAtomColumn& column, uint32_t tag, char type,
                 const std::vector<QZChem::QZAtomBase*>& atoms) {
  const bool integer_key = type == 'i' || type == 'b';
  const size_t rows = std::min(atoms.size(), column.Size());
  if (column.ints && integer_key) {
    ForEachDefined(*column.ints, rows,
                   [&](size_t row, int value) { PlaceInt<kPlacement>(*atoms[row], tag, value); });
  } else if (column.bools && integer_key) {
    ForEachDefined(*column.bools, rows, [&](size_t row, schrodinger::mae::BoolProperty value) {
      PlaceInt<kPlacement>(*atoms[row], tag, value == 1 ? 1 : 0);
    });
  } else if (column.strings) {
    ForEachDefined(*column.strings, rows, [&](size_t row, const std::string& value) {
      PlaceTypedData<kPlacement>(*atoms[row], tag, value, type);
    });
  } else {
    std::string text;
    for (size_t row = 0; row < rows; ++row) {
      if (!column.Defined(row)) continue;
      column.WriteText(row, text);
      PlaceTypedData<kPlacement>(*atoms[row], tag, text, type);
    }
  }
}

// The tags of the data that some atom holds already (its name, its residue and the like), each
// once, into held: an atom's few entries are read, where setting each column's value would search
// them for the column's tag, the earlier columns' entries among them, in every atom.
void FindHeldTags(const std::vector<QZChem::QZAtomBase*>& atoms, std::vector<uint32_t>& held) {
  held.clear();
  for (const QZChem::QZAtomBase* atom : atoms) {
    const QZSystem::QZBaseImpl* store = atom->GetImpl();
    if (!store) continue;
    for (const QZSystem::QZBaseData* entry : store->GetEntries()) {
      if (std::find(held.begin(), held.end(), entry->GetTag()) == held.end())
        held.push_back(entry->GetTag());
    }
  }
}

}  // namespace

void ApplyProperties(const QZMaestroTagConverter& tags, const MaestroMol& record,
                     QZChem::QZMolBase& mol) {
  MaestroTagCache cache;
  cache.Use(tags);
  ApplyMap(cache, record.ct_properties, mol);
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t index = atom->GetIdx();
    if (index < record.atoms.size()) ApplyMap(cache, record.atoms[index].properties, **atom);
  }
}

void ApplyProperties(const QZMaestroTagConverter& tags, const MaestroMol& record,
                     const MaestroAtomColumns& atom_columns, QZChem::QZMolBase& mol,
                     const std::vector<QZChem::QZAtomBase*>& atoms, MaestroTagCache& cache) {
  cache.Use(tags);
  ApplyMap(cache, record.ct_properties, mol);
  if (atom_columns.columns.empty()) return;
  // Column by column: each atom's data then follow in key order, as from its own map. A column
  // whose tag no atom holds yet, which is every column but those whose keys the tag format makes
  // alike, is appended.
  // The thread's list, refilled for every entry: a list of its own would be a few allocations
  // per entry.
  thread_local std::vector<uint32_t> held;
  FindHeldTags(atoms, held);
  for (const MaestroAtomColumn& column : atom_columns.columns) {
    const uint32_t tag = cache.Get(*column.key);
    const char type = TypeLetter(*column.key);
    if (std::find(held.begin(), held.end(), tag) != held.end()) {
      ApplyColumn<Placement::kSet>(column, tag, type, atoms);
    } else {
      ApplyColumn<Placement::kAppend>(column, tag, type, atoms);
      held.push_back(tag);
    }
  }
}

}  // namespace QZMaestro
