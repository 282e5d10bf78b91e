// Field-type handlers: one object per value type that names the type and converts between its
// values, their stored bytes and JSON text. The fifteen built-in types have constant handlers;
// other subsystems register theirs (molecules, grids, design units) in a process-wide registry at
// start-up.
#ifndef QZ_DATAFLOW_QZFIELDTYPE_H
#define QZ_DATAFLOW_QZFIELDTYPE_H

#include <cstdint>  // for int32_t
#include <map>      // for std::map
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <utility>  // for std::pair

#include "dataflow/qzbuiltintypes.h"  // for QZBuiltinType, QZBuiltinTypeName, QZIsPrimitiveType
#include "dataflow/qzcompactcodec.h"  // for QZBytes
#include "dataflow/qzvaluebytes.h"    // for QZStoredForm, QZOptionalVector

namespace QZDataFlow {

// Handlers hold no data: a handler is its class. The defaults give empty results, which callers
// take for no value.
class QZFieldTypeHandler {
 public:
  virtual ~QZFieldTypeHandler() = default;
  // The JSON text of a value's stored bytes, for the record's JSON form.
  virtual std::string BytesToJSON(const QZBytes& bytes) const { return std::string(); }
  // Stored bytes from a value's JSON text.
  virtual QZBytes JSONToBytes(const std::string& text) const { return QZBytes(); }
  // Stored bytes of a live value of the handler's own value type.
  virtual QZBytes ValueToBytes(const void* value) const { return QZBytes(); }
  virtual std::string TypeName() const = 0;
  // Whether a record keeps decoded values of this type in its value cache.
  virtual bool IsCached() const = 0;
  // One of the ten plain built-in types.
  virtual bool IsPrimitive() const = 0;
};

// The built-in handler of the values of type Value. The record's JSON form writes and reads
// built-in values itself, so the JSON conversions stay empty.
template <class Value>
class QZBuiltinFieldType : public QZFieldTypeHandler {
 public:
  static constexpr QZBuiltinType kType = QZStoredForm<Value>::kType;

  QZBytes ValueToBytes(const void* value) const override {
    return QZStoredForm<Value>::To(*static_cast<const Value*>(value));
  }
  std::string TypeName() const override { return std::string(QZBuiltinTypeName(kType)); }
  bool IsCached() const override { return kType == QZBuiltinType::Record; }
  bool IsPrimitive() const override { return QZIsPrimitiveType(kType); }
};

// The handler of single values of T and of vectors of optional T. Other subsystems specialise these
// for their own types (QZFieldType<QZMol> is "Chem.Mol").
template <class T>
class QZFieldType : public QZBuiltinFieldType<T> {};
template <class T>
class QZVectorFieldType : public QZBuiltinFieldType<QZOptionalVector<T>> {};

// The constant handler of a built-in type.
const QZFieldTypeHandler& QZBuiltinFieldTypeHandler(QZBuiltinType type);

// Registered handlers by type name, with the priority each was registered with; it owns them.
class QZFieldTypeRegistry {
 public:
  // The handler registered under the name, or null; built-in names are never registered.
  const QZFieldTypeHandler* Find(const std::string& typeName) const;

 private:
  friend void QZRegisterFieldTypeHandler(QZFieldTypeRegistry&, std::unique_ptr<QZFieldTypeHandler>,
                                         int32_t);
  std::map<std::string, std::pair<int32_t, std::unique_ptr<QZFieldTypeHandler>>> handlers_;
};

// The process-wide registry, made on first use. Filled by static initialisers while the library
// loads and only read afterwards, so it takes no lock.
QZFieldTypeRegistry& QZGetFieldTypeRegistry();

// Registers the handler under its TypeName when priority is above the one recorded for the name
// (-1 when none is), destroying the handler it replaces; otherwise destroys the new one. So the
// first of equal priorities stays, and a negative priority never registers a new name.
void QZRegisterFieldTypeHandler(QZFieldTypeRegistry& registry,
                                std::unique_ptr<QZFieldTypeHandler> handler, int32_t priority);

// The handler that serves a type name: the built-in one for a name of QZBuiltinTypeNames, else
// the registered one; null when neither has it.
const QZFieldTypeHandler* QZFindFieldTypeHandler(const std::string& typeName);

}  // namespace QZDataFlow

#endif
