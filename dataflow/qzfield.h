// Field descriptors: a name, a type name and flags with which a caller asks a record for a value
// or stores one. QZField<T> and QZVectorField<T> fix the type name by the value type.
#ifndef QZ_DATAFLOW_QZFIELD_H
#define QZ_DATAFLOW_QZFIELD_H

#include <string>   // for std::string
#include <utility>  // for std::move

#include "dataflow/qzfieldtype.h"  // for QZFieldType, QZVectorFieldType
#include "dataflow/qzmeta.h"       // for QZFieldMeta, QZMeta

namespace QZDataFlow {

class QZFieldBase {
 public:
  QZFieldBase() = default;
  QZFieldBase(std::string name, QZFieldMeta meta, bool readOnly, bool nullable)
      : name(std::move(name)), nullable(nullable), readOnly(readOnly), meta(std::move(meta)) {}
  QZFieldBase(const QZFieldBase&) = default;
  QZFieldBase& operator=(const QZFieldBase&) = default;
  virtual ~QZFieldBase() = default;

  std::string GetName() const { return name; }
  std::string GetTypeName() const { return typeName; }
  QZFieldMeta GetMeta() const { return meta; }
  // Takes copies of the other's flags and entries, unchanged.
  void SetMeta(const QZMeta& other) { meta.CopyListsFrom(other); }
  bool IsNullable() const { return nullable; }
  bool IsReadOnly() const { return readOnly; }
  // The type text that the binary and JSON forms store: the type name, after "prefix:" when the
  // field has a prefix.
  std::string GetFullTypeName() const {
    return typePrefix.empty() ? typeName : typePrefix + ":" + typeName;
  }

  // "Int", "Chem.Mol", ...; empty in a bare descriptor until a typed field or the record sets it.
  std::string typeName;
  // The part before the colon of a type text "prefix:name" (see QZSetFieldTypeText).
  std::string typePrefix;
  // Carried by copies; nothing in this system sets it.
  bool matchByTypeAndMeta = false;
  // The record's key of the field.
  std::string name;
  // The field may hold an explicit null; stored with the field.
  bool nullable = false;
  // The record refuses values through this descriptor; never stored.
  bool readOnly = false;
  QZFieldMeta meta;
};

// A descriptor whose type name is that of the handler class Handler.
template <class Handler>
class QZFieldOfType : public QZFieldBase {
 public:
  explicit QZFieldOfType(std::string name, QZFieldMeta meta = QZFieldMeta(), bool readOnly = false,
                         bool nullable = false)
      : QZFieldBase(std::move(name), std::move(meta), readOnly, nullable) {
    typeName = Handler().TypeName();
  }
};

// A field of single values of T, and one of vectors of optional T.
template <class T>
class QZField : public QZFieldOfType<QZFieldType<T>> {
 public:
  using QZFieldOfType<QZFieldType<T>>::QZFieldOfType;
};

template <class T>
class QZVectorField : public QZFieldOfType<QZVectorFieldType<T>> {
 public:
  using QZFieldOfType<QZVectorFieldType<T>>::QZFieldOfType;
};

// Sets the field's prefix and type name from a stored type text: split at the first ":", unless
// the text has none or names a registered type as a whole ("Chem.DesignUnit:Record"), which then
// is the type name with no prefix.
void QZSetFieldTypeText(QZFieldBase& field, const std::string& typeText);

}  // namespace QZDataFlow

#endif
