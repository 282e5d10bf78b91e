// The columns of a Maestro atom table that no MaestroAtom field takes, as maeparser holds them: the
// record reader writes each value as text into the atom's properties, the molecule reader hands
// the columns to the converter as they are, which saves a text per value and atom.
#ifndef QZ_MAESTRO_QZMAESTROATOMCOLUMNS_H
#define QZ_MAESTRO_QZMAESTROATOMCOLUMNS_H

#include <cstddef>  // for size_t
#include <memory>   // for std::shared_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <maeparser/MaeBlock.hpp>  // for schrodinger::mae::IndexedBlock, IndexedProperty

namespace QZMaestro {

// One column of one of maeparser's four kinds; exactly one pointer is set. The key and the values
// belong to the table.
struct MaestroAtomColumn {
  const std::string* key = nullptr;
  const schrodinger::mae::IndexedProperty<int>* ints = nullptr;
  const schrodinger::mae::IndexedProperty<double>* reals = nullptr;
  const schrodinger::mae::IndexedProperty<std::string>* strings = nullptr;
  const schrodinger::mae::IndexedProperty<schrodinger::mae::BoolProperty>* bools = nullptr;

  size_t Size() const;
  // Whether the row has a value ("<>" gives none).
  bool Defined(size_t row) const;
  // The row's value as the record keeps it (MaestroIntText, MaestroRealText, MaestroBoolText, or
  // the string itself).
  void WriteText(size_t row, std::string& text) const;
};

// An atom table's unmapped columns in key order, with the table that holds them.
struct MaestroAtomColumns {
  std::shared_ptr<const schrodinger::mae::IndexedBlock> table;
  std::vector<MaestroAtomColumn> columns;

  void Clear() {
    columns.clear();
    table.reset();
  }
};

// Clears the columns when it goes: maeparser builds the table anew for every entry, so it is kept
// only until its values are stored, whether the conversion succeeds or fails (for a large entry
// it is hundreds of megabytes).
class MaestroAtomColumnsRelease {
 public:
  explicit MaestroAtomColumnsRelease(MaestroAtomColumns& columns) : columns_(columns) {}
  MaestroAtomColumnsRelease(const MaestroAtomColumnsRelease&) = delete;
  MaestroAtomColumnsRelease& operator=(const MaestroAtomColumnsRelease&) = delete;
  ~MaestroAtomColumnsRelease() { columns_.Clear(); }

 private:
  MaestroAtomColumns& columns_;
};

}  // namespace QZMaestro

#endif
