// The field types of molecules in data-flow records: "Chem.Mol" stores one multi-conformer molecule
// as a gzip stream of its zstd-compressed binary form (format 25), "Chem.MolVec" a vector of
// optional molecules as a count and one gzip-compressed binary image (format 14), or null, per
// element. Both render as molecule JSON.
#ifndef QZ_DATAFLOW_QZMOLFIELDTYPES_H
#define QZ_DATAFLOW_QZMOLFIELDTYPES_H

#include <string>  // for std::string

#include "chem/model/qzmol.h"      // for QZChem::QZMol
#include "dataflow/qzfieldtype.h"  // for QZDataFlow::QZFieldTypeHandler, QZFieldType

namespace QZDataFlow {

// Empty or unreadable bytes render as the JSON of an empty molecule; JSON that is no molecule gives
// empty bytes.
template <>
class QZFieldType<QZChem::QZMol> : public QZFieldTypeHandler {
 public:
  std::string BytesToJSON(const QZBytes& bytes) const override;
  QZBytes JSONToBytes(const std::string& text) const override;
  QZBytes ValueToBytes(const void* value) const override;
  std::string TypeName() const override { return "Chem.Mol"; }
  bool IsCached() const override { return true; }
  bool IsPrimitive() const override { return false; }
};

// Empty bytes render as null; an element whose bytes hold no molecule as an empty molecule. The
// decoder stops at the end of the data, whatever count it announced. JSON input is an object whose
// "value" is the array of molecule objects, null for an absent element.
template <>
class QZVectorFieldType<QZChem::QZMol> : public QZFieldTypeHandler {
 public:
  std::string BytesToJSON(const QZBytes& bytes) const override;
  QZBytes JSONToBytes(const std::string& text) const override;
  QZBytes ValueToBytes(const void* value) const override;
  std::string TypeName() const override { return "Chem.MolVec"; }
  bool IsCached() const override { return false; }
  bool IsPrimitive() const override { return false; }
};

// A stored vector decoded: false for empty bytes.
bool QZDecodeMolVector(const QZBytes& bytes, QZOptionalVector<QZChem::QZMol>& mols);

}  // namespace QZDataFlow

#endif
