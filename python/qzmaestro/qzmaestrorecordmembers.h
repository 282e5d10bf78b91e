// The module functions every record class shares (new_, delete_, swigregister, swiginit) and the
// getter/setter pair of a public data member, written once over the member pointer: the member's
// type picks the conversion, its messages and whether the getter hands out a copy or a view.
#ifndef QZ_PYTHON_QZMAESTRO_QZMAESTRORECORDMEMBERS_H
#define QZ_PYTHON_QZMAESTRO_QZMAESTRORECORDMEMBERS_H

#include <Python.h>

#include <cstdint>           // for int32_t
#include <functional>        // for std::less
#include <initializer_list>  // for std::initializer_list
#include <memory>            // for std::unique_ptr
#include <new>               // for std::bad_alloc
#include <string>            // for std::string
#include <utility>           // for std::move
#include <vector>            // for std::vector

#include "maestro/qzmaestrorecords.h"
#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroguard.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/qzmaestro/qzmaestrovector.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpymethods.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

// What the functions of a record class name in their messages, and the vector class whose
// elements its views may be (atoms and bonds are handed out as views of a vector's elements).
template <class Record>
struct RecordClass;

template <>
struct RecordClass<QZMaestro::MaestroAtom> {
  static constexpr Type type = Type::MaestroAtom;
  static constexpr const char* pointer_text = "QZMaestro::MaestroAtom *";
  static constexpr const char* delete_name = "delete_MaestroAtom";
  static constexpr bool is_vector_element = true;
  static constexpr Type vector_type = Type::MaestroAtomVector;
};

template <>
struct RecordClass<QZMaestro::MaestroBond> {
  static constexpr Type type = Type::MaestroBond;
  static constexpr const char* pointer_text = "QZMaestro::MaestroBond *";
  static constexpr const char* delete_name = "delete_MaestroBond";
  static constexpr bool is_vector_element = true;
  static constexpr Type vector_type = Type::MaestroBondVector;
};

template <>
struct RecordClass<QZMaestro::MaestroMol> {
  static constexpr Type type = Type::MaestroMol;
  static constexpr const char* pointer_text = "QZMaestro::MaestroMol *";
  static constexpr const char* delete_name = "delete_MaestroMol";
  static constexpr bool is_vector_element = false;
};

// How a member of type Value crosses the boundary. Scalars and texts are converted by value;
// containers are passed as wrapped objects and read back as views.
template <class Value>
struct MemberKind;

template <>
struct MemberKind<int32_t> {
  static constexpr bool is_container = false;
  static constexpr const char* type_text = "int";
  static QZPy::ArgStatus Convert(PyObject* obj, int32_t* value) { return QZPy::ToInt(obj, value); }
  static PyObject* Result(int32_t value) { return QZPy::FromInt(value); }
};

template <>
struct MemberKind<double> {
  static constexpr bool is_container = false;
  static constexpr const char* type_text = "double";
  static QZPy::ArgStatus Convert(PyObject* obj, double* value) { return QZPy::ToDouble(obj, value); }
  static PyObject* Result(double value) { return QZPy::FromDouble(value); }
};

template <>
struct MemberKind<bool> {
  static constexpr bool is_container = false;
  static constexpr const char* type_text = "bool";
  static QZPy::ArgStatus Convert(PyObject* obj, bool* value) { return QZPy::ToBool(obj, value); }
  static PyObject* Result(bool value) { return QZPy::FromBool(value); }
};

template <>
struct MemberKind<std::string> {
  static constexpr bool is_container = false;
  static constexpr const char* type_text = "std::string const &";
  static QZPy::ArgStatus Convert(PyObject* obj, std::string* value) {
    return QZPy::ToText(obj, value);
  }
  static PyObject* Result(const std::string& value) { return QZPy::FromText(value); }
};

template <>
struct MemberKind<QZMaestro::MaestroPropertyMap> {
  static constexpr bool is_container = true;
  static constexpr Type type = Type::StringStringMap;
  static constexpr bool has_element_views = false;
  static constexpr const char* type_text =
      "std::map< std::string,std::string,std::less< std::string >,std::allocator< std::pair< "
      "std::string const,std::string > > > *";
};

template <>
struct MemberKind<std::vector<QZMaestro::MaestroAtom>> {
  static constexpr bool is_container = true;
  static constexpr Type type = Type::MaestroAtomVector;
  static constexpr bool has_element_views = true;
  static constexpr const char* type_text =
      "std::vector< QZMaestro::MaestroAtom,std::allocator< QZMaestro::MaestroAtom > > *";
};

template <>
struct MemberKind<std::vector<QZMaestro::MaestroBond>> {
  static constexpr bool is_container = true;
  static constexpr Type type = Type::MaestroBondVector;
  static constexpr bool has_element_views = true;
  static constexpr const char* type_text =
      "std::vector< QZMaestro::MaestroBond,std::allocator< QZMaestro::MaestroBond > > *";
};

// Every view of a record's container is remembered with the element views of the vector
// functions, so that it can be retired (its pointer nulled) when what it shows goes away: under
// the record's address for a record of its own, whose views retire when delete_ destroys it; under
// the vector for a record that is an element of a vector (`m.atoms[0].properties`), whose views
// retire with the element when the vector moves or drops it. `self` is the record's Python object;
// an element names its vector under "__swig_container". False with a Python error set only when
// that attribute cannot be read for another reason than its absence.
template <class Record>
bool RememberView(PyObject* self, const Record* record, PyObject* view) {
  if constexpr (RecordClass<Record>::is_vector_element) {
    PyObject* container = PyObject_GetAttr(self, QZPy::ContainerName());
    if (container == nullptr) {
      if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return false;
      PyErr_Clear();
    } else {
      void* pointer = nullptr;
      const bool is_vector =
          QZPy::ConvertPointer(container, TypeOf(RecordClass<Record>::vector_type), &pointer) &&
          pointer != nullptr;
      Py_DECREF(container);
      if (is_vector) {
        const auto* vector = static_cast<const std::vector<Record>*>(pointer);
        const std::less<const Record*> before;
        const Record* first = vector->data();
        if (!vector->empty() && !before(record, first) &&
            before(record, first + vector->size())) {
          RememberElementView(vector, view);
          return true;
        }
      }
    }
  }
  RememberElementView(record, view);
  return true;
}

// Retires the views into a record about to be destroyed, and those into its vectors' elements.
inline void RetireViewsInto(const QZMaestro::MaestroAtom& atom) { RetireAllElementViews(&atom); }
inline void RetireViewsInto(const QZMaestro::MaestroBond& /*no container members*/) {}
inline void RetireViewsInto(const QZMaestro::MaestroMol& mol) {
  RetireAllElementViews(&mol);
  RetireAllElementViews(&mol.atoms);
  RetireAllElementViews(&mol.bonds);
}

template <class MemberPointer>
struct MemberOf;

template <class Record, class Value>
struct MemberOf<Value Record::*> {
  using RecordType = Record;
  using ValueType = Value;
};

// The getter and setter of the data member Member; Name is the functions' stem ("MaestroAtom_x"),
// completed by "_get" and "_set".
template <const char* Name, auto Member>
class MemberAccessors {
  using Record = typename MemberOf<decltype(Member)>::RecordType;
  using Value = typename MemberOf<decltype(Member)>::ValueType;
  using Kind = MemberKind<Value>;
  using Class = RecordClass<Record>;

 public:
  static const char* GetterName() {
    static const std::string name = std::string(Name) + "_get";
    return name.c_str();
  }
  static const char* SetterName() {
    static const std::string name = std::string(Name) + "_set";
    return name.c_str();
  }

  // A scalar or text is returned as an independent Python value. A container is returned as a
  // non-owning view of the record's own field that holds a reference to `self` under
  // "__swig_container", so the record outlives every view of it unless delete_ destroys it
  // explicitly (which retires the views).
  static PyObject* Get(PyObject* /*module*/, PyObject* self) {
    Record* record = SelfArgument<Record>(self, Class::type, GetterName(), Class::pointer_text);
    if (record == nullptr) return nullptr;
    if constexpr (Kind::is_container) {
      PyObject* view = QZPy::NewPointerObject(&(record->*Member), TypeOf(Kind::type), false);
      if (view == nullptr) return nullptr;
      if (QZPy::IsWrapper(view)) {
        // A bare wrapper has no attributes, so it could not keep the record alive.
        Py_DECREF(view);
        PyErr_Format(PyExc_RuntimeError,
                     "%s needs the proxy class of its result registered (import "
                     "quorvane.qzmaestro): a bare view could outlive its record",
                     GetterName());
        return nullptr;
      }
      if (PyObject_SetAttr(view, QZPy::ContainerName(), self) < 0 ||
          !RememberView(self, record, view)) {
        Py_DECREF(view);
        return nullptr;
      }
      return view;
    } else {
      return Kind::Result(record->*Member);
    }
  }

  // Both arguments are converted before the record is touched. None as the record changes
  // nothing (after the value was checked); a wrapper that holds no record (a retired element
  // view) is refused, so a lost write never looks like a success. None as a container is refused.
  static PyObject* Set(PyObject* /*module*/, PyObject* args) {
    PyObject* argv[2];
    if (!QZPy::UnpackArguments(args, SetterName(), 2, argv)) return nullptr;
    void* record_pointer = nullptr;
    if (!QZPy::ConvertPointer(argv[0], TypeOf(Class::type), &record_pointer)) {
      return QZPy::RaiseArgumentError(PyExc_TypeError, SetterName(), 1, Class::pointer_text);
    }
    if (record_pointer == nullptr && argv[0] != Py_None) {
      return QZPy::RaiseNullReference(SetterName(), 1, Class::pointer_text);
    }
    Record* record = static_cast<Record*>(record_pointer);
    try {
      if constexpr (Kind::is_container) {
        Value* source = ReferenceArgument<Value>(argv[1], Kind::type, SetterName(), 2,
                                                 Kind::type_text);
        if (source == nullptr) return nullptr;
        if (record != nullptr && source != &(record->*Member)) {
          // Copied aside first, so a failed copy leaves the record as it was.
          Value copy(*source);
          record->*Member = std::move(copy);
          // The old elements are gone, and with them what their views showed.
          if constexpr (Kind::has_element_views) {
            RetireAllElementViews(&(record->*Member));
          }
        }
      } else {
        Value value{};
        if (!QZPy::Accept(Kind::Convert(argv[1], &value), SetterName(), 2, Kind::type_text)) {
          return nullptr;
        }
        if (record != nullptr) record->*Member = std::move(value);
      }
    } catch (const std::bad_alloc&) {
      // The only failure of a copy; no exception may leave into the interpreter.
      return PyErr_NoMemory();
    }
    return QZPy::None();
  }

  static void Register() {
    const QZPy::MethodRegistration methods{
        {GetterName(), &Get, METH_O, nullptr},
        {SetterName(), &Set, METH_VARARGS, nullptr},
    };
  }
};

// Adds the accessor pairs to the module's method table: `const MemberRegistration kMembers{
// &MemberAccessors<kStem, &Record::field>::Register, ...};` at namespace scope.
class MemberRegistration {
 public:
  MemberRegistration(std::initializer_list<void (*)()> registrations) {
    for (void (*add)() : registrations) add();
  }
};

// new_<C>, delete_<C>, <C>_swigregister of a record class (<C>_swiginit is the shared one).
template <class Record>
struct RecordLifecycle {
  using Class = RecordClass<Record>;

  // A default record in a bare owning wrapper.
  static PyObject* New(PyObject* /*module*/, PyObject* /*no arguments*/) {
    return Guarded([]() -> PyObject* {
      return NewOwnedWrapper(std::make_unique<Record>(), Class::type);
    });
  }

  static PyObject* Delete(PyObject* /*module*/, PyObject* arg) {
    void* pointer = nullptr;
    const QZPy::WrapperObject* wrapper = QZPy::GetWrapper(arg);
    if (wrapper != nullptr && wrapper->own != 0 &&
        QZPy::ConvertPointer(arg, TypeOf(Class::type), &pointer) && pointer != nullptr) {
      RetireViewsInto(*static_cast<const Record*>(pointer));
    }
    return DeleteObject<Record>(arg, Class::type, Class::delete_name, Class::pointer_text);
  }

  static PyObject* Register(PyObject* /*module*/, PyObject* arg) {
    return RegisterClass(arg, Class::type);
  }
};

}  // namespace QZPyMaestro

#endif
