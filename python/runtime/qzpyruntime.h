// The binding runtime shared by name with every extension module built on it: wrapper objects
// around native pointers, type descriptors and the process-wide ring of type tables, proxy-class
// registration and pointer conversion. Each module links its own copy; what the copies share is
// found at run time through the runtime module "swig_runtime_data5" and its type-table capsule, so a
// wrapper made by one module converts in another.
#ifndef QZ_PYTHON_RUNTIME_QZPYRUNTIME_H
#define QZ_PYTHON_RUNTIME_QZPYRUNTIME_H

#include <Python.h>

#include <cstddef>

namespace QZPy {

struct TypeInfo;
struct ModuleTable;

// Turns a pointer to the source type of a cast into a pointer to its target type (base-class
// adjustment, handle-to-molecule conversion); null means the address is unchanged.
using PointerCast = void* (*)(void* pointer);
// Destroys a native object of a descriptor's type; used when an owning wrapper dies and no proxy
// class supplied "__swig_destroy__".
using NativeDestroy = void (*)(void* pointer);

// One entry of a descriptor's conversion list: objects of `source` convert to the owner type.
struct CastInfo {
  TypeInfo* source;
  PointerCast convert;
  CastInfo* next;
};

// One per native type that crosses the boundary. Modules define them statically; after the table
// join a module uses the resolved descriptor (possibly another module's) through its ModuleTable.
struct TypeInfo {
  const char* name;             // mangled, e.g. "_p_QZMaestro__MaestroAtom"
  const char* str;              // the type text of messages, e.g. "QZMaestro::MaestroAtom *"
  NativeDestroy native_destroy;  // may be null
  CastInfo* cast = nullptr;     // types convertible to this one (this one itself is implicit)
  PyObject* proxy_class = nullptr;    // registered by <C>_swigregister
  PyObject* proxy_new = nullptr;      // makes a bare proxy instance without running __init__
  PyObject* proxy_destroy = nullptr;  // the class's "__swig_destroy__", if any
  bool owns_client_data = false;
  ModuleTable* home = nullptr;  // the table the descriptor was first published in
};

// A module's descriptors in the module's own order. `types` is rewritten by JoinTypeTable to the
// resolved descriptors, so modules must always reach their descriptors through it.
struct ModuleTable {
  TypeInfo** types;
  std::size_t size;
  ModuleTable* next = nullptr;    // ring of all tables on the runtime
  TypeInfo** sorted = nullptr;    // `types` sorted by mangled name, for the name search
  bool joined = false;
};

// The layout of "swig_runtime_data5.SwigPyObject"; identical in every module on this runtime.
struct WrapperObject {
  PyObject_HEAD
  void* pointer;
  TypeInfo* type;
  int own;          // 1: the wrapper destroys the object when it dies
  PyObject* next;   // next wrapper of a chain, or null
};

// Creates (once per process) the runtime module, the name objects "this" and "__swig_container",
// the type look-up cache and the runtime types "SwigPyPacked", "SwigVarLink" and "SwigPyObject".
// Returns false with a Python error set when the interpreter cannot provide them.
bool InitRuntime();

// Publishes the table in the ring behind the capsule "swig_runtime_data5.type_pointer_capsule",
// resolving descriptors by mangled name against the tables already there and merging conversion
// lists. A second call for the same table (a module executed twice) does nothing.
void JoinTypeTable(ModuleTable* table);

// Prepares the table for use without publishing it in the ring: a module kept apart from the
// shared table (the toolkit stand-in can be loaded this way, to exercise the instance test).
void KeepTypeTablePrivate(ModuleTable* table);

// Adds "objects of source convert to target" before the table join (convert null: same address).
void AddCast(TypeInfo* target, TypeInfo* source, PointerCast convert);

// The interned name objects "this" and "__swig_container" (borrowed, valid after InitRuntime).
PyObject* ThisName();
PyObject* ContainerName();

// Whether obj's type is a wrapper type of this runtime (by the qualified type name, so wrappers of
// other modules count).
bool IsWrapper(PyObject* obj);
// The wrapper behind obj: obj itself, or found through repeated "this" attributes; null (no error
// set) when there is none.
WrapperObject* GetWrapper(PyObject* obj);

// The descriptor of type `target` found in wrapper's type tables, or null: wrapper's own
// descriptor when its name is target_name, else a conversion of the target in the ring or, when
// the tables are not shared, in the home table of the wrapper's descriptor. On success *pointer
// is the converted pointer.
bool ConvertByName(WrapperObject* wrapper, const char* target_name, void** pointer);

// Pointer conversion, with none of the messages (callers raise their own). None gives a null
// pointer and succeeds; a wrapper whose descriptor is `type` (identity first) or converts to it
// succeeds with the converted pointer.
bool ConvertPointer(PyObject* obj, TypeInfo* type, void** pointer);
// The same test without the pointer, for overload dispatch.
bool CheckPointer(PyObject* obj, TypeInfo* type);
// As ConvertPointer, then clears the wrapper's ownership flag (delete_<C>); *was_owned tells whether
// the wrapper owned the object (false for None, views and bare positions). A wrapper that owned its
// object also forgets its address, as the caller destroys the object next.
bool ConvertPointerDisown(PyObject* obj, TypeInfo* type, void** pointer, bool* was_owned);

enum class ReleaseResult { Released, NotConvertible, NotOwned };
// For move constructors: a wrapper that does not own its object gives NotOwned; otherwise the
// wrapper is left owning nothing and holding a null pointer, and *pointer is the old object (null
// when it held none).
ReleaseResult ReleasePointer(PyObject* obj, TypeInfo* type, void** pointer);

// A bare wrapper (no proxy class applied); new reference or null with a Python error.
// When the call fails the object stays the caller's, own set or not (the caller destroys it); this
// holds for NewPointerObject too.
PyObject* NewWrapper(void* pointer, TypeInfo* type, bool own);
// A wrapper returned as an instance of the descriptor's registered proxy class (made without
// running its constructor, "this" set to the wrapper), or the bare wrapper when none is registered.
PyObject* NewPointerObject(void* pointer, TypeInfo* type, bool own);

// The bodies of <C>_swigregister (one argument, the class) and of the shared <C>_swiginit (a tuple
// of the instance and a bare wrapper).
PyObject* RegisterProxyClass(TypeInfo* type, PyObject* arg);
PyObject* InitProxyInstance(PyObject* args);

}  // namespace QZPy

#endif
