// The field types of grids in data-flow records: "Chem.Grid" and "Chem.SkewGrid" store one grid as
// the bytes of the system's grid file (file type 2), "Chem.GridVec" and "Chem.SkewGridVec" a
// vector of optional grids as a count and one such file image (or null) per element. Their JSON
// text is the grid object of grid JSON, with the grid's generic data; a file image carries none.
#ifndef QZ_GRID_QZGRIDFIELDTYPES_H
#define QZ_GRID_QZGRIDFIELDTYPES_H

#include <string>  // for std::string

#include "dataflow/qzfieldtype.h"  // for QZDataFlow::QZFieldTypeHandler, QZFieldType
#include "grid/qzscalargrid.h"     // for QZSystem::QZScalarGrid
#include "grid/qzskewgrid.h"       // for QZSystem::QZSkewGrid

namespace QZDataFlow {

// Empty bytes render as the default grid; unreadable bytes as what the grid read left.
template <>
class QZFieldType<QZSystem::QZScalarGrid> : public QZFieldTypeHandler {
 public:
  std::string BytesToJSON(const QZBytes& bytes) const override;
  QZBytes JSONToBytes(const std::string& text) const override;
  QZBytes ValueToBytes(const void* value) const override;
  std::string TypeName() const override { return "Chem.Grid"; }
  bool IsCached() const override { return true; }
  bool IsPrimitive() const override { return false; }
};

template <>
class QZFieldType<QZSystem::QZSkewGrid> : public QZFieldTypeHandler {
 public:
  std::string BytesToJSON(const QZBytes& bytes) const override;
  QZBytes JSONToBytes(const std::string& text) const override;
  QZBytes ValueToBytes(const void* value) const override;
  std::string TypeName() const override { return "Chem.SkewGrid"; }
  bool IsCached() const override { return true; }
  bool IsPrimitive() const override { return false; }
};

// Empty bytes render as an empty text. The decoder stops at the end of the data, whatever count
// it announced. JSON input is an object whose "value" is the array of grid objects (null for an
// absent element); an element that is no readable grid object is stored as the grid the read left.
template <>
class QZVectorFieldType<QZSystem::QZScalarGrid> : public QZFieldTypeHandler {
 public:
  std::string BytesToJSON(const QZBytes& bytes) const override;
  QZBytes JSONToBytes(const std::string& text) const override;
  QZBytes ValueToBytes(const void* value) const override;
  std::string TypeName() const override { return "Chem.GridVec"; }
  bool IsCached() const override { return false; }
  bool IsPrimitive() const override { return false; }
};

template <>
class QZVectorFieldType<QZSystem::QZSkewGrid> : public QZFieldTypeHandler {
 public:
  std::string BytesToJSON(const QZBytes& bytes) const override;
  QZBytes JSONToBytes(const std::string& text) const override;
  QZBytes ValueToBytes(const void* value) const override;
  std::string TypeName() const override { return "Chem.SkewGridVec"; }
  bool IsCached() const override { return false; }
  bool IsPrimitive() const override { return false; }
};

// A stored vector decoded: false for empty bytes; each element a grid or absent.
bool QZDecodeScalarGridVector(const QZBytes& bytes, QZOptionalVector<QZSystem::QZScalarGrid>& grids);
bool QZDecodeSkewGridVector(const QZBytes& bytes, QZOptionalVector<QZSystem::QZSkewGrid>& grids);

}  // namespace QZDataFlow

#endif
