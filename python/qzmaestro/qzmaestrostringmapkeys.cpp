// StringStringMap: access by key, the listings and the positions (iterators, find and bounds).
#include <Python.h>

#include <stdexcept>
#include <string>

#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroguard.h"
#include "python/qzmaestro/qzmaestroiterator.h"
#include "python/qzmaestro/qzmaestrostringmap.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyMaestro {

namespace {

// The map and the key of a (map, key) argument tuple.
bool MapAndKey(PyObject* args, const char* function, bool read_only, StringMap** map,
               std::string* key) {
  // The two slots are filled by UnpackArguments and may be read only once it has returned true.
  PyObject* argv[2];
  if (!QZPy::UnpackArguments(args, function, 2, argv)) return false;
  *map = MapSelf(argv[0], function, read_only);
  // The null test stands first, so a bad map argument ends the call before the key is converted.
  // Callers must go by the returned bool alone: with a good map and a bad key, *map is already set
  // although the result is false.
  return *map != nullptr && KeyArgument(argv[1], function, 2, key);
}

// Looks the key up with find and not with operator[], which would insert an empty text for a
// missing key. With {"a": "1"}, key "a" gives "1", while key "b" reaches end() and throws inside
// Guarded.
PyObject* GetItem(PyObject* /*module*/, PyObject* args) {
  StringMap* map = nullptr;
  std::string key;
  if (!MapAndKey(args, "StringStringMap___getitem__", false, &map, &key)) return nullptr;
  return Guarded(
      [&] {
        const auto where = map->find(key);
        // The end position has no entry, so this test must come before where->second is read.
        if (where == map->end()) throw std::out_of_range("key not found");
        return QZPy::FromText(where->second);
      },
      ContainerErrors::OutOfRangeAsIndex);
}

// A missing key is an error here, just as in GetItem, and leaves the map unchanged.
PyObject* DelItem(PyObject* /*module*/, PyObject* args) {
  StringMap* map = nullptr;
  std::string key;
  if (!MapAndKey(args, "StringStringMap___delitem__", false, &map, &key)) return nullptr;
  return Guarded(
      [&] {
        const auto where = map->find(key);
        if (where == map->end()) throw std::out_of_range("key not found");
        // Erasing by position saves a second search, but is defined only for a real entry, hence
        // the end() test above. In a std::map this invalidates iterators to the removed entry and
        // leaves those to other entries valid.
        map->erase(where);
        return QZPy::None();
      },
      ContainerErrors::OutOfRangeAsIndex);
}

// Shared body of Contains and HasKey, which differ only in the function name and in the map type
// text that their messages show.
PyObject* ContainsAs(PyObject* args, const char* function, bool read_only) {
  StringMap* map = nullptr;
  std::string key;
  if (!MapAndKey(args, function, read_only, &map, &key)) return nullptr;
  return Guarded([&] { return QZPy::FromBool(map->count(key) != 0); });
}

PyObject* Contains(PyObject* /*module*/, PyObject* args) {
  return ContainsAs(args, "StringStringMap___contains__", false);
}

PyObject* HasKey(PyObject* /*module*/, PyObject* args) {
  return ContainsAs(args, "StringStringMap_has_key", true);
}

// Keys in a std::map are unique, so the result is 0 or 1, returned as a number where ContainsAs
// returns a bool.
PyObject* Count(PyObject* /*module*/, PyObject* args) {
  StringMap* map = nullptr;
  std::string key;
  if (!MapAndKey(args, "StringStringMap_count", true, &map, &key)) return nullptr;
  return Guarded([&] { return QZPy::FromSize(map->count(key)); });
}

// find, lower_bound and upper_bound: a bare position.
template <class Search>
PyObject* SearchPosition(PyObject* args, const char* function, Search&& search) {
  // Unpacks the arguments itself and not through MapAndKey, because the Python object in argv[0]
  // is needed again below, when the iterator is made.
  PyObject* argv[2];
  if (!QZPy::UnpackArguments(args, function, 2, argv)) return nullptr;
  StringMap* map = MapSelf(argv[0], function);
  std::string key;
  if (map == nullptr || !KeyArgument(argv[1], function, 2, &key)) return nullptr;
  return Guarded([&] {
    // The two false values are reverse and bounded, in the order MapPosition passes them. A search
    // that ends at end() still yields an iterator and not an error.
    return NewMapIterator(map, argv[0], search(*map, key), false, false, MapElement::Pair);
  });
}

// For an absent key this gives the same position as End, whereas GetItem raises an error.
PyObject* Find(PyObject* /*module*/, PyObject* args) {
  return SearchPosition(args, "StringStringMap_find",
                        [](StringMap& map, const std::string& key) { return map.find(key); });
}

// First entry whose key is not less than the given one. With keys "a" and "c", "a" gives "a", "b"
// gives "c" and "d" gives the end.
PyObject* LowerBound(PyObject* /*module*/, PyObject* args) {
  return SearchPosition(args, "StringStringMap_lower_bound", [](StringMap& map,
                                                                const std::string& key) {
    return map.lower_bound(key);
  });
}

// First entry whose key is greater than the given one. With keys "a" and "c", "a" gives "c" and
// "c" gives the end; for an absent key the result equals that of LowerBound.
PyObject* UpperBound(PyObject* /*module*/, PyObject* args) {
  return SearchPosition(args, "StringStringMap_upper_bound", [](StringMap& map,
                                                                const std::string& key) {
    return map.upper_bound(key);
  });
}

// The listings: a snapshot in key order. Each entry is made by `item`.
template <class Item>
PyObject* Listing(PyObject* arg, const char* function, Item&& item) {
  StringMap* map = MapSelf(arg, function);
  if (map == nullptr) return nullptr;
  return Guarded([&]() -> PyObject* {
    // Must precede the cast below, since a larger size_t would not fit into Py_ssize_t.
    if (map->size() > static_cast<std::size_t>(PY_SSIZE_T_MAX)) {
      PyErr_SetString(PyExc_OverflowError, "map size not valid in python");
      return nullptr;
    }
    // The list starts with its full length and empty slots, so each slot has to be filled before
    // the list is returned. An empty map gives an empty list.
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(map->size()));
    if (list == nullptr) return nullptr;
    Py_ssize_t index = 0;
    for (const auto& entry : *map) {
      PyObject* element = item(entry);
      // Dropping the list also releases the elements stored so far; slots still empty are allowed
      // at that point.
      if (element == nullptr) {
        Py_DECREF(list);
        return nullptr;
      }
      PyList_SetItem(list, index++, element);  // steals element
    }
    return list;
  });
}

PyObject* Keys(PyObject* /*module*/, PyObject* arg) {
  return Listing(arg, "StringStringMap_keys",
                 [](const StringMap::value_type& entry) { return QZPy::FromText(entry.first); });
}

PyObject* Values(PyObject* /*module*/, PyObject* arg) {
  return Listing(arg, "StringStringMap_values",
                 [](const StringMap::value_type& entry) { return QZPy::FromText(entry.second); });
}

PyObject* Items(PyObject* /*module*/, PyObject* arg) {
  return Listing(arg, "StringStringMap_items", [](const StringMap::value_type& entry) {
    PyObject* key = QZPy::FromText(entry.first);
    // Each step runs only if the one before succeeded, so no Python call is made with a null
    // argument or with an error already pending.
    PyObject* value = key == nullptr ? nullptr : QZPy::FromText(entry.second);
    PyObject* pair = value == nullptr ? nullptr : PyTuple_Pack(2, key, value);
    // PyTuple_Pack takes its own references, so the local ones are released on success and failure
    // alike; Py_XDECREF accepts the nulls of a step that was skipped.
    Py_XDECREF(key);
    Py_XDECREF(value);
    return pair;
  });
}

PyObject* AsDict(PyObject* /*module*/, PyObject* arg) {
  StringMap* map = MapSelf(arg, "StringStringMap_asdict");
  if (map == nullptr) return nullptr;
  return Guarded([&]() -> PyObject* {
    if (map->size() > static_cast<std::size_t>(PY_SSIZE_T_MAX)) {
      PyErr_SetString(PyExc_OverflowError, "map size not valid in python");
      return nullptr;
    }
    PyObject* dict = PyDict_New();
    if (dict == nullptr) return nullptr;
    for (const auto& entry : *map) {
      PyObject* key = QZPy::FromText(entry.first);
      PyObject* value = key == nullptr ? nullptr : QZPy::FromText(entry.second);
      // Unlike PyList_SetItem, PyDict_SetItem does not steal its arguments, so key and value are
      // released below whether or not they were stored.
      const bool stored = value != nullptr && PyDict_SetItem(dict, key, value) == 0;
      Py_XDECREF(key);
      Py_XDECREF(value);
      // One failed entry discards the whole dict, so the caller never receives a partial one.
      if (!stored) {
        Py_DECREF(dict);
        return nullptr;
      }
    }
    return dict;
  });
}

// The iterator functions and begin/end/rbegin/rend: one map argument, a new owning iterator. A
// reverse position stores the forward position after the entry it designates.
PyObject* MapPosition(PyObject* arg, const char* function, bool at_end, bool reverse,
                      bool bounded, MapElement element) {
  StringMap* map = MapSelf(arg, function);
  if (map == nullptr) return nullptr;
  return Guarded([&] {
    // For a reverse start at_end is true: with keys "a" and "b", RBegin stores end() and
    // designates "b", while REnd stores begin(), which has no entry before it. In an empty map
    // both positions are equal.
    return NewMapIterator(map, arg, at_end ? map->end() : map->begin(), reverse, bounded, element);
  });
}

// Same position and element as Begin, but with bounded set to true.
PyObject* Iterator(PyObject* /*module*/, PyObject* arg) {
  return MapPosition(arg, "StringStringMap_iterator", false, false, true, MapElement::Pair);
}

// Differs from Iterator only in the element chosen, here the key in place of the pair.
PyObject* KeyIterator(PyObject* /*module*/, PyObject* arg) {
  return MapPosition(arg, "StringStringMap_key_iterator", false, false, true, MapElement::Key);
}

PyObject* ValueIterator(PyObject* /*module*/, PyObject* arg) {
  return MapPosition(arg, "StringStringMap_value_iterator", false, false, true,
                     MapElement::Value);
}

PyObject* Begin(PyObject* /*module*/, PyObject* arg) {
  return MapPosition(arg, "StringStringMap_begin", false, false, false, MapElement::Pair);
}

PyObject* End(PyObject* /*module*/, PyObject* arg) {
  return MapPosition(arg, "StringStringMap_end", true, false, false, MapElement::Pair);
}

// at_end and reverse are both true, because the reverse walk starts from the map's end.
PyObject* RBegin(PyObject* /*module*/, PyObject* arg) {
  return MapPosition(arg, "StringStringMap_rbegin", true, true, false, MapElement::Pair);
}

PyObject* REnd(PyObject* /*module*/, PyObject* arg) {
  return MapPosition(arg, "StringStringMap_rend", false, true, false, MapElement::Pair);
}

// The flag must fit how the function reads its second parameter: METH_O hands over the map object
// itself, as Keys expects, and METH_VARARGS a tuple, which GetItem has unpacked. Each name here is
// repeated in the function's own messages, so change both together.
const QZPy::MethodRegistration kStringMapKeyMethods{
    {"StringStringMap_iterator", &Iterator, METH_O, nullptr},
    {"StringStringMap___getitem__", &GetItem, METH_VARARGS, nullptr},
    {"StringStringMap___delitem__", &DelItem, METH_VARARGS, nullptr},
    {"StringStringMap_has_key", &HasKey, METH_VARARGS, nullptr},
    {"StringStringMap_keys", &Keys, METH_O, nullptr},
    {"StringStringMap_values", &Values, METH_O, nullptr},
    {"StringStringMap_items", &Items, METH_O, nullptr},
    {"StringStringMap___contains__", &Contains, METH_VARARGS, nullptr},
    {"StringStringMap_key_iterator", &KeyIterator, METH_O, nullptr},
    {"StringStringMap_value_iterator", &ValueIterator, METH_O, nullptr},
    {"StringStringMap_asdict", &AsDict, METH_O, nullptr},
    {"StringStringMap_begin", &Begin, METH_O, nullptr},
    {"StringStringMap_end", &End, METH_O, nullptr},
    {"StringStringMap_rbegin", &RBegin, METH_O, nullptr},
    {"StringStringMap_rend", &REnd, METH_O, nullptr},
    {"StringStringMap_count", &Count, METH_VARARGS, nullptr},
    {"StringStringMap_find", &Find, METH_VARARGS, nullptr},
    {"StringStringMap_lower_bound", &LowerBound, METH_VARARGS, nullptr},
    {"StringStringMap_upper_bound", &UpperBound, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyMaestro
