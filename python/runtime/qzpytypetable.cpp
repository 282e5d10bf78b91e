// The process-wide ring of type tables behind the runtime module's capsule: joining a module's table,
// resolving its descriptors by mangled name against the tables already there, merging conversion
// lists, and the name-based conversion used when tables are kept apart.
#include <algorithm>
#include <cstring>
#include <vector>

#include "python/runtime/qzpyruntime.h"
#include "python/runtime/qzpyruntimeinternal.h"

namespace QZPy {

namespace {

constexpr const char* kCapsuleName = "swig_runtime_data5.type_pointer_capsule";
constexpr const char* kCapsuleAttribute = "type_pointer_capsule";

bool NameLess(const TypeInfo* left, const TypeInfo* right) {
  return std::strcmp(left->name, right->name) < 0;
}

// (Re)builds the name index over the table's current descriptors.
void SortTable(ModuleTable* table) {
  if (table->sorted == nullptr) table->sorted = new TypeInfo*[table->size];
  std::copy(table->types, table->types + table->size, table->sorted);
  std::sort(table->sorted, table->sorted + table->size, &NameLess);
}

TypeInfo* FindInTable(const ModuleTable* table, const char* name) {
  if (table->sorted == nullptr) return nullptr;
  TypeInfo** end = table->sorted + table->size;
  TypeInfo** found = std::lower_bound(table->sorted, end, name, [](const TypeInfo* type, const char* key) {
    return std::strcmp(type->name, key) < 0;
  });
  return found != end && std::strcmp((*found)->name, name) == 0 ? *found : nullptr;
}

// The descriptor of that name in a table of the ring other than `table`, starting after it.
TypeInfo* FindInOtherTables(const ModuleTable* table, const char* name) {
  for (const ModuleTable* other = table->next; other != nullptr && other != table; other = other->next) {
    if (TypeInfo* found = FindInTable(other, name)) return found;
  }
  return nullptr;
}

bool InRing(const ModuleTable* start, const ModuleTable* table) {
  const ModuleTable* current = start;
  do {
    if (current == table) return true;
    current = current->next;
  } while (current != nullptr && current != start);
  return false;
}

void CopyClientData(const TypeInfo* from, TypeInfo* to) {
  if (from->proxy_class == nullptr || from == to) return;
  Internal::ReleaseClientData(to);
  Py_XINCREF(from->proxy_class);
  Py_XINCREF(from->proxy_new);
  Py_XINCREF(from->proxy_destroy);
  to->proxy_class = from->proxy_class;
  to->proxy_new = from->proxy_new;
  to->proxy_destroy = from->proxy_destroy;
  to->owns_client_data = true;
}

// A cast source named in the table is the ring's descriptor of that name.
TypeInfo* ResolveSource(const ModuleTable* table, TypeInfo* source) {
  if (TypeInfo* own = FindInTable(table, source->name)) return own;
  if (TypeInfo* other = FindInOtherTables(table, source->name)) return other;
  return source;
}

// Moves the conversions of a replaced descriptor into the descriptor that replaced it (or resolves
// them in place), keeping one entry per source.
void MergeCasts(const ModuleTable* table, TypeInfo* original, TypeInfo* resolved) {
  CastInfo* pending = original->cast;
  if (original != resolved) original->cast = nullptr;
  for (CastInfo* cast = pending; cast != nullptr;) {
    CastInfo* next = cast->next;
    cast->source = ResolveSource(table, cast->source);
    if (original != resolved) {
      if (Internal::FindCast(resolved, cast->source) != nullptr) {
        delete cast;
      } else {
        cast->next = resolved->cast;
        resolved->cast = cast;
      }
    }
    cast = next;
  }
}

void ResolveDescriptors(ModuleTable* table) {
  std::vector<TypeInfo*> originals(table->types, table->types + table->size);
  for (std::size_t i = 0; i < table->size; ++i) {
    TypeInfo* original = originals[i];
    TypeInfo* resolved = FindInOtherTables(table, original->name);
    if (resolved == nullptr) resolved = original;
    CopyClientData(original, resolved);
    // A module that only passes objects of a type along may publish it without a destroy function;
    // the first module that can destroy them lends its own, so owning wrappers never leak.
    if (resolved->native_destroy == nullptr) resolved->native_destroy = original->native_destroy;
    if (resolved->home == nullptr) resolved->home = table;
    table->types[i] = resolved;
  }
  SortTable(table);
  for (std::size_t i = 0; i < table->size; ++i) MergeCasts(table, originals[i], table->types[i]);
}

// When the last holder lets go (interpreter shutdown): the proxy classes of every table and this
// copy's references go; the tables are left out of any ring so a later join starts afresh.
void DestroyCapsule(PyObject* capsule) {
  PyObject* error_type;
  PyObject* error_value;
  PyObject* error_traceback;
  PyErr_Fetch(&error_type, &error_value, &error_traceback);
  auto* first = static_cast<ModuleTable*>(PyCapsule_GetPointer(capsule, kCapsuleName));
  if (first == nullptr) PyErr_Clear();
  std::vector<ModuleTable*> tables;
  for (ModuleTable* table = first; table != nullptr;) {
    tables.push_back(table);
    table = table->next == first ? nullptr : table->next;
  }
  for (ModuleTable* table : tables) {
    for (std::size_t i = 0; i < table->size; ++i) Internal::ReleaseClientData(table->types[i]);
    table->next = nullptr;
    table->joined = false;
  }
  Internal::ReleaseRuntimeReferences();
  PyErr_Restore(error_type, error_value, error_traceback);
}

// The first table of the ring, or null when no module has published one yet.
ModuleTable* RingStart(PyObject* runtime) {
  PyObject* capsule = PyObject_GetAttrString(runtime, kCapsuleAttribute);
  if (capsule == nullptr) {
    PyErr_Clear();
    return nullptr;
  }
  auto* start = static_cast<ModuleTable*>(PyCapsule_GetPointer(capsule, kCapsuleName));
  if (start == nullptr) PyErr_Clear();
  Py_DECREF(capsule);
  return start;
}

bool PublishRing(PyObject* runtime, ModuleTable* table) {
  PyObject* capsule = PyCapsule_New(table, kCapsuleName, nullptr);
  if (capsule == nullptr) return false;
  if (PyModule_AddObject(runtime, kCapsuleAttribute, capsule) < 0) {
    Py_DECREF(capsule);
    return false;
  }
  // Only a published capsule may tear the ring down.
  PyCapsule_SetDestructor(capsule, &DestroyCapsule);
  table->next = table;
  return true;
}

}  // namespace

namespace Internal {

void ReleaseClientData(TypeInfo* type) {
  if (!type->owns_client_data) return;
  type->owns_client_data = false;
  Py_CLEAR(type->proxy_class);
  Py_CLEAR(type->proxy_new);
  Py_CLEAR(type->proxy_destroy);
}

CastInfo* FindCast(TypeInfo* target, TypeInfo* source) {
  if (target == nullptr || source == nullptr) return nullptr;
  for (CastInfo* cast = target->cast; cast != nullptr; cast = cast->next) {
    if (cast->source == source) return cast;
  }
  for (CastInfo* cast = target->cast; cast != nullptr; cast = cast->next) {
    if (std::strcmp(cast->source->name, source->name) == 0) return cast;
  }
  return nullptr;
}

void* ApplyCast(const CastInfo* cast, void* pointer) {
  return cast->convert != nullptr && pointer != nullptr ? cast->convert(pointer) : pointer;
}

}  // namespace Internal

void AddCast(TypeInfo* target, TypeInfo* source, PointerCast convert) {
  for (CastInfo* cast = target->cast; cast != nullptr; cast = cast->next) {
    if (cast->source == source) return;
  }
  target->cast = new CastInfo{source, convert, target->cast};
}

void JoinTypeTable(ModuleTable* table) {
  PyObject* runtime = Internal::RuntimeModule();
  ModuleTable* start = runtime != nullptr ? RingStart(runtime) : nullptr;
  if (start != nullptr) {
    if (InRing(start, table)) return;
    table->next = start->next;
    start->next = table;
  } else if (runtime == nullptr || !PublishRing(runtime, table)) {
    // No ring to share: the module still works on its own descriptors.
    PyErr_Clear();
    KeepTypeTablePrivate(table);
    return;
  }
  if (!table->joined) ResolveDescriptors(table);
  table->joined = true;
}

void KeepTypeTablePrivate(ModuleTable* table) {
  for (std::size_t i = 0; i < table->size; ++i) {
    if (table->types[i]->home == nullptr) table->types[i]->home = table;
  }
  SortTable(table);
}

bool ConvertByName(WrapperObject* wrapper, const char* target_name, void** pointer) {
  if (wrapper == nullptr || wrapper->type == nullptr || target_name == nullptr) return false;
  TypeInfo* source = wrapper->type;
  if (std::strcmp(source->name, target_name) == 0) {
    *pointer = wrapper->pointer;
    return true;
  }
  const ModuleTable* home = source->home;
  if (home == nullptr) return false;
  const ModuleTable* table = home;
  do {
    if (TypeInfo* target = FindInTable(table, target_name)) {
      if (const CastInfo* cast = Internal::FindCast(target, source)) {
        *pointer = Internal::ApplyCast(cast, wrapper->pointer);
        return true;
      }
    }
    table = table->next;
  } while (table != nullptr && table != home);
  return false;
}

}  // namespace QZPy
