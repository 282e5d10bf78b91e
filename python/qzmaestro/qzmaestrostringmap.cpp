// StringStringMap: construction (from nothing, a key-comparison object, another map or a dict),
// size, whole-map operations, storing by key and removal by key or position.
#include <Python.h>

#include <memory>
#include <string>

#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroguard.h"
#include "python/qzmaestro/qzmaestroiterator.h"
#include "python/qzmaestro/qzmaestrostringmap.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpymethods.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

namespace {

// Implements the module functions that build, measure, change and delete a string-to-string map.
// Overloaded calls first pick a form from the argument count and types, then resolve the map and
// convert the arguments, and touch the map last. Native work runs inside Guarded, which turns C++
// exceptions into Python errors. The checks used for picking a form leave no Python error behind,
// because a failed match only means that another form may fit.
constexpr const char* kValueText = "std::map< std::string,std::string >::mapped_type const &";
constexpr const char* kPositionText = "std::map< std::string,std::string >::iterator";
constexpr const char* kSourceText = "std::map< std::string,std::string > const &";
// The key-comparison type has no descriptor here: only a module sharing the type table makes one.
constexpr const char* kLessName = "_p_std__lessT_std__string_t";

bool IsMap(PyObject* obj) { return QZPy::CheckPointer(obj, TypeOf(Type::StringStringMap)); }

// The (key, value) texts of one item of a dict's items(); false (no error kept) when the item is
// no pair of texts.
bool ItemTexts(PyObject* item, std::string* key, std::string* value) {
  // PySequence_Size gives -1 on failure, which also differs from 2; the clear then drops its
  // error.
  if (!PySequence_Check(item) || PySequence_Size(item) != 2) {
    PyErr_Clear();
    return false;
  }
  // The second element is fetched only if the first arrived, so no Python call runs with an error
  // pending. None is turned away before ToText sees it.
  PyObject* first = PySequence_GetItem(item, 0);
  PyObject* second = first == nullptr ? nullptr : PySequence_GetItem(item, 1);
  const bool texts = second != nullptr && first != Py_None && second != Py_None &&
                     QZPy::ToText(first, key) == QZPy::ArgStatus::Ok &&
                     QZPy::ToText(second, value) == QZPy::ArgStatus::Ok;
  // Both references are owned here and may be null, hence the X forms.
  Py_XDECREF(first);
  Py_XDECREF(second);
  if (!texts) PyErr_Clear();
  return texts;
}

// Every item of dict.items() into entries (when given; first of equal keys kept). False with no
// error kept when an item is no pair of texts or items() gives no sequence.
bool DictEntries(PyObject* dict, StringMap* entries) {
  // In Python 3 items() returns a view without indexing, so PySequence_Fast turns it into a list.
  // That result holds its own reference, and items can be released at once.
  PyObject* items = PyObject_CallMethod(dict, "items", nullptr);
  PyObject* sequence =
      items == nullptr ? nullptr : PySequence_Fast(items, ".items() didn't return a sequence!");
  Py_XDECREF(items);
  if (sequence == nullptr) {
    PyErr_Clear();
    return false;
  }
  const Py_ssize_t size = PySequence_Size(sequence);
  // A size of -1 makes the result false without entering the loop. An empty dict has size 0 and
  // leaves it true, so {} is a valid source.
  bool all = size >= 0;
  std::string key;
  std::string value;
  for (Py_ssize_t i = 0; all && i < size; ++i) {
    PyObject* item = PySequence_GetItem(sequence, i);
    all = item != nullptr && ItemTexts(item, &key, &value);
    Py_XDECREF(item);
    // Storing an entry can run out of memory. The item is already released at this point, so only
    // the sequence must be given back before the exception travels on to the caller's Guarded.
    try {
      if (all && entries != nullptr) entries->emplace(key, value);
    } catch (...) {
      Py_DECREF(sequence);
      throw;
    }
  }
  Py_DECREF(sequence);
  if (!all) PyErr_Clear();
  return all;
}

// The map-source check of overload dispatch: None, a map object, or a dict of texts.
bool IsMapSource(PyObject* obj) {
  // None counts as a match so that the chosen function can report a null reference instead of a
  // failed overload. With a null target, DictEntries only checks the items and stores nothing.
  if (obj == Py_None || IsMap(obj)) return true;
  return PyDict_Check(obj) && DictEntries(obj, nullptr);
}

PyObject* NewEmpty() {
  return Guarded([] { return QZPy::NewWrapper(new StringMap(), TypeOf(Type::StringStringMap), true); });
}

// The copy constructor; a dict source is converted into a temporary map first.
PyObject* NewCopy(PyObject* source) {
  // The copy stays in a unique_ptr until it is wrapped, so a dict that fails half-way through
  // leaves no partly filled map behind.
  constexpr const char* kFunction = "new_StringStringMap";
  if (source == Py_None) return QZPy::RaiseNullReference(kFunction, 1, kSourceText);
  return Guarded([&]() -> PyObject* {
    std::unique_ptr<StringMap> copy;
    if (IsMap(source)) {
      const StringMap* original =
          ReferenceArgument<StringMap>(source, Type::StringStringMap, kFunction, 1, kSourceText);
      if (original == nullptr) return nullptr;
      copy = std::make_unique<StringMap>(*original);
    } else {
      copy = std::make_unique<StringMap>();
      // Checked again: a dict subclass's items() may differ from what dispatch saw.
      if (!PyDict_Check(source) || !DictEntries(source, copy.get())) {
        return QZPy::RaiseArgumentError(PyExc_TypeError, kFunction, 1, kSourceText);
      }
    }
    return NewOwnedWrapper(std::move(copy), Type::StringStringMap);
  });
}

// Only the type of the wrapper matters; the converted pointer is dropped. None is excluded first,
// so new_StringStringMap(None) goes on to the copy form and its null reference error.
bool IsKeyComparison(PyObject* obj) {
  void* pointer = nullptr;
  QZPy::WrapperObject* wrapper = obj == Py_None ? nullptr : QZPy::GetWrapper(obj);
  return wrapper != nullptr && QZPy::ConvertByName(wrapper, kLessName, &pointer);
}

PyObject* New(PyObject* /*module*/, PyObject* args) {
  PyObject* argv[1] = {nullptr};
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, "new_StringStringMap", 1, argv);
  if (argc == 0) return NewEmpty();
  if (argc == 1) {
    // std::less holds no state, so a map built from a comparison object equals one built from
    // nothing.
    if (IsKeyComparison(argv[0])) return NewEmpty();
    if (IsMapSource(argv[0])) return NewCopy(argv[0]);
  }
  return QZPy::RaiseOverloadError(
      "new_StringStringMap",
      {"std::map< std::string,std::string >::map(std::less< std::string > const &)",
       "std::map< std::string,std::string >::map()",
       "std::map< std::string,std::string >::map(std::map< std::string,std::string > const &)"});
}

PyObject* Delete(PyObject* /*module*/, PyObject* arg) {
  return DeleteObject<StringMap>(arg, Type::StringStringMap, "delete_StringStringMap", kMapText);
}

PyObject* Register(PyObject* /*module*/, PyObject* arg) {
  return RegisterClass(arg, Type::StringStringMap);
}

// Shared by __len__ and size, which differ only in the name shown in messages. The functions that
// only read the map pass true to MapSelf; those that change it leave the argument out.
PyObject* Length(PyObject* arg, const char* function) {
  StringMap* map = MapSelf(arg, function, true);
  return map == nullptr ? nullptr : Guarded([&] { return QZPy::FromSize(map->size()); });
}

PyObject* Len(PyObject* /*module*/, PyObject* arg) {
  return Length(arg, "StringStringMap___len__");
}

PyObject* Size(PyObject* /*module*/, PyObject* arg) { return Length(arg, "StringStringMap_size"); }

// The flag says which state answers True. For a map without entries, empty passes true and gets
// True, while __bool__ passes false and gets False.
PyObject* Emptiness(PyObject* arg, const char* function, bool empty) {
  StringMap* map = MapSelf(arg, function, true);
  return map == nullptr ? nullptr
                        : Guarded([&] { return QZPy::FromBool(map->empty() == empty); });
}

PyObject* Bool(PyObject* /*module*/, PyObject* arg) {
  return Emptiness(arg, "StringStringMap___bool__", false);
}

PyObject* Empty(PyObject* /*module*/, PyObject* arg) {
  return Emptiness(arg, "StringStringMap_empty", true);
}

PyObject* Clear(PyObject* /*module*/, PyObject* arg) {
  StringMap* map = MapSelf(arg, "StringStringMap_clear");
  if (map == nullptr) return nullptr;
  return Guarded([&] {
    map->clear();
    return QZPy::None();
  });
}

// Exchanges the contents, while each Python object keeps its own map. Iterators to entries survive
// std::map::swap but belong to the other map afterwards.
PyObject* Swap(PyObject* /*module*/, PyObject* args) {
  constexpr const char* kFunction = "StringStringMap_swap";
  PyObject* argv[2];
  if (!QZPy::UnpackArguments(args, kFunction, 2, argv)) return nullptr;
  StringMap* map = MapSelf(argv[0], kFunction);
  if (map == nullptr) return nullptr;
  StringMap* other = ReferenceArgument<StringMap>(argv[1], Type::StringStringMap, kFunction, 2,
                                                  "std::map< std::string,std::string > &");
  if (other == nullptr) return nullptr;
  return Guarded([&] {
    map->swap(*other);
    return QZPy::None();
  });
}

// The allocator is a copy in a wrapper of its own, so it does not depend on the life of the map.
PyObject* GetAllocator(PyObject* /*module*/, PyObject* arg) {
  StringMap* map = MapSelf(arg, "StringStringMap_get_allocator", true);
  if (map == nullptr) return nullptr;
  return Guarded([&] {
    return NewOwnedWrapper(std::make_unique<StringMap::allocator_type>(map->get_allocator()),
                           Type::MapAllocator);
  });
}

PyObject* SetItem(PyObject* /*module*/, PyObject* args) {
  constexpr const char* kFunction = "StringStringMap___setitem__";
  PyObject* argv[3] = {nullptr, nullptr, nullptr};
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, kFunction, 3, argv);
  // Two arguments remove the key and three store a value. IsMapSource also lets None and a dict
  // through, so MapSelf below still has to resolve the first argument.
  const bool removal = argc == 2 && IsMapSource(argv[0]) && QZPy::IsText(argv[1]);
  const bool storing = argc == 3 && IsMapSource(argv[0]) && QZPy::IsText(argv[1]) &&
                       QZPy::IsText(argv[2]);
  if (!removal && !storing) {
    return QZPy::RaiseOverloadError(
        kFunction, {"std::map< std::string,std::string >::__setitem__(std::map< "
                    "std::string,std::string >::key_type const &)",
                    "std::map< std::string,std::string >::__setitem__(std::map< "
                    "std::string,std::string >::key_type const &,std::map< "
                    "std::string,std::string >::mapped_type const &)"});
  }
  StringMap* map = MapSelf(argv[0], kFunction);
  std::string key;
  if (map == nullptr || !KeyArgument(argv[1], kFunction, 2, &key)) return nullptr;
  if (removal) {
    // A key that is not in the map is no error here: the count from erase is dropped and None
    // returned.
    return Guarded([&] {
      map->erase(key);
      return QZPy::None();
    });
  }
  // The value is converted before the map is touched, because operator[] inserts an empty text for
  // a new key and a later failure would leave it there.
  std::string value;
  if (!QZPy::Accept(QZPy::ToText(argv[2], &value), kFunction, 3, kValueText)) return nullptr;
  return Guarded(
      [&] {
        (*map)[key] = value;
        return QZPy::None();
      },
      ContainerErrors::OutOfRangeAsIndex);
}

// A position argument of erase, checked against this map.
bool PositionArgument(PyObject* obj, StringMap* map, int argn, bool allow_end,
                      StringMap::iterator* where) {
  // The type is checked first, since ForwardMapEntry works on a forward map position. Callers
  // return nullptr directly on false.
  if (!IsForwardMapPosition(obj)) {
    QZPy::RaiseArgumentError(PyExc_TypeError, "StringStringMap_erase", argn, kPositionText);
    return false;
  }
  return ForwardMapEntry(obj, map, allow_end, where);
}

// The end position is refused because erasing end() is undefined for std::map.
PyObject* EraseAt(PyObject* position_arg, StringMap* map) {
  StringMap::iterator where;
  if (!PositionArgument(position_arg, map, 2, false, &where)) return nullptr;
  return Guarded([&] {
    map->erase(where);
    return QZPy::None();
  });
}

// Removes the half-open range from first up to but not including last. Either may be the end, and
// two equal positions remove nothing.
PyObject* EraseRange(PyObject* first_arg, PyObject* last_arg, StringMap* map) {
  StringMap::iterator first;
  StringMap::iterator last;
  if (!PositionArgument(first_arg, map, 2, true, &first) ||
      !PositionArgument(last_arg, map, 3, true, &last)) {
    return nullptr;
  }
  // Erasing a reversed range would run past the end of the map. The end has no key to read, so it
  // is tested before any comparison. With keys a, b and c, the range from c to a is reversed
  // because "a" < "c"; from the end to b is reversed too, while a range up to the end is not.
  const bool reversed = first == map->end() ? last != map->end()
                                            : last != map->end() && last->first < first->first;
  if (reversed) {
    PyErr_SetString(PyExc_ValueError, "the first position of the range lies after the last");
    return nullptr;
  }
  return Guarded([&] {
    map->erase(first, last);
    return QZPy::None();
  });
}

// Returns the number of entries removed, 0 or 1, since keys are unique.
PyObject* EraseKey(PyObject* key_arg, StringMap* map) {
  std::string key;
  if (!KeyArgument(key_arg, "StringStringMap_erase", 2, &key)) return nullptr;
  return Guarded([&] { return QZPy::FromSize(map->erase(key)); });
}

PyObject* Erase(PyObject* /*module*/, PyObject* args) {
  constexpr const char* kFunction = "StringStringMap_erase";
  PyObject* argv[3] = {nullptr, nullptr, nullptr};
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, kFunction, 3, argv);
  // The form is settled before any conversion, so a call that fits none gets the list of overloads
  // as its error.
  enum class Form { None, Position, Key, Range };
  Form form = Form::None;
  if (argc >= 2 && IsMapSource(argv[0])) {
    if (argc == 2 && IsForwardMapPosition(argv[1])) {
      form = Form::Position;
    } else if (argc == 2 && QZPy::IsText(argv[1])) {
      form = Form::Key;
    } else if (argc == 3 && IsForwardMapPosition(argv[1]) && IsForwardMapPosition(argv[2])) {
      form = Form::Range;
    }
  }
  if (form == Form::None) {
    return QZPy::RaiseOverloadError(
        kFunction,
        {"std::map< std::string,std::string >::erase(std::map< std::string,std::string "
         ">::key_type const &)",
         "std::map< std::string,std::string >::erase(std::map< std::string,std::string "
         ">::iterator)",
         "std::map< std::string,std::string >::erase(std::map< std::string,std::string "
         ">::iterator,std::map< std::string,std::string >::iterator)"});
  }
  StringMap* map = MapSelf(argv[0], kFunction);
  if (map == nullptr) return nullptr;
  switch (form) {
    case Form::Position:
      return EraseAt(argv[1], map);
    case Form::Range:
      return EraseRange(argv[1], argv[2], map);
    // Only Key can arrive here, as None has already returned with the overload error.
    default:
      return EraseKey(argv[1], map);
  }
}

// METH_O functions receive their single argument directly; METH_VARARGS functions receive a tuple
// and unpack it themselves, which the overloaded calls need in order to count arguments.
const QZPy::MethodRegistration kStringMapMethods{
    {"new_StringStringMap", &New, METH_VARARGS, nullptr},
    {"delete_StringStringMap", &Delete, METH_O, nullptr},
    {"StringStringMap___bool__", &Bool, METH_O, nullptr},
    {"StringStringMap___len__", &Len, METH_O, nullptr},
    {"StringStringMap___setitem__", &SetItem, METH_VARARGS, nullptr},
    {"StringStringMap_empty", &Empty, METH_O, nullptr},
    {"StringStringMap_size", &Size, METH_O, nullptr},
    {"StringStringMap_swap", &Swap, METH_VARARGS, nullptr},
    {"StringStringMap_clear", &Clear, METH_O, nullptr},
    {"StringStringMap_get_allocator", &GetAllocator, METH_O, nullptr},
    {"StringStringMap_erase", &Erase, METH_VARARGS, nullptr},
    {"StringStringMap_swigregister", &Register, METH_O, nullptr},
    {"StringStringMap_swiginit", &InitInstance, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyMaestro
