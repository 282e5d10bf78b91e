// The built-in handlers, the registry and its priority rule.
#include "dataflow/qzfieldtype.h"

#include <array>    // for std::array
#include <utility>  // for std::move

namespace QZDataFlow {

// The handlers are function-local statics, built on the first call and kept until the process
// ends, so callers may hold on to the reference.
const QZFieldTypeHandler& QZBuiltinFieldTypeHandler(QZBuiltinType type) {
  static const QZFieldType<long long> intType{};
  static const QZFieldType<std::string> stringType{};
  static const QZFieldType<double> floatType{};
  static const QZFieldType<QZBytes> blobType{};
  static const QZFieldType<bool> boolType{};
  static const QZVectorFieldType<long long> intVecType{};
  static const QZVectorFieldType<std::string> stringVecType{};
  static const QZVectorFieldType<double> floatVecType{};
  static const QZVectorFieldType<QZBytes> blobVecType{};
  static const QZVectorFieldType<bool> boolVecType{};
  static const QZFieldType<QZRecord> recordType{};
  static const QZVectorFieldType<QZRecord> recordVecType{};
  static const QZFieldType<QZRange> rangeType{};
  static const QZFieldType<QZJSONObject> jsonObjectType{};
  static const QZFieldType<QZLinkObject> linkType{};
  // In the order of QZBuiltinType.
  static const std::array<const QZFieldTypeHandler*, QZBuiltinTypeNames.size()> handlers = {
      &intType,    &stringType,    &floatType,    &blobType,       &boolType,
      &intVecType, &stringVecType, &floatVecType, &blobVecType,    &boolVecType,
      &recordType, &recordVecType, &rangeType,    &jsonObjectType, &linkType};
  // The enumerator's number is the index, so the array, QZBuiltinType and QZBuiltinTypeNames must
  // change together.
  return *handlers[static_cast<size_t>(type)];
}

const QZFieldTypeHandler* QZFieldTypeRegistry::Find(const std::string& typeName) const {
  const auto found = handlers_.find(typeName);
  // The registry keeps ownership. The pointer is good until a handler of higher priority replaces
  // this one.
  return found == handlers_.end() ? nullptr : found->second.second.get();
}

QZFieldTypeRegistry& QZGetFieldTypeRegistry() {
  // Made on the first call, so static initialisers in other source files can register whatever
  // order they run in.
  static QZFieldTypeRegistry registry;
  return registry;
}

void QZRegisterFieldTypeHandler(QZFieldTypeRegistry& registry,
                                std::unique_ptr<QZFieldTypeHandler> handler, int32_t priority) {
  if (!handler) return;
  const std::string name = handler->TypeName();
  auto& handlers = registry.handlers_;
  const auto found = handlers.find(name);
  // With -1 standing for no entry, priority 0 is the lowest that registers a new name. Against a
  // stored 5, another 5 is dropped and 6 replaces it.
  const int32_t stored = found == handlers.end() ? -1 : found->second.first;
  if (priority <= stored) return;
  // The assignment destroys the previous handler, which ends any pointer Find gave out for it.
  handlers[name] = {priority, std::move(handler)};
}

const QZFieldTypeHandler* QZFindFieldTypeHandler(const std::string& typeName) {
  QZBuiltinType type;
  // Built-in names are matched first, so a registered handler can't take their place here. The
  // type is set only when a name matches.
  if (QZFindBuiltinType(typeName, type)) return &QZBuiltinFieldTypeHandler(type);
  return QZGetFieldTypeRegistry().Find(typeName);
}

}  // namespace QZDataFlow
