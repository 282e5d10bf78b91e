// The element references of the record vectors, remembered per vector so that they can be retired
// when their element moves. The table keeps the view's wrapper (not the proxy instance, which holds
// the vector object alive through "__swig_container"), so a forgotten view costs one small object
// until its vector is next changed or the table is swept.
#include <Python.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "python/qzmaestro/qzmaestrovector.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

namespace {

using Views = std::vector<PyObject*>;  // wrappers, one reference each

std::unordered_map<const void*, Views>& Table() {
  static auto* table = new std::unordered_map<const void*, Views>();  // lives with the process
  return *table;
}

std::size_t remembered = 0;   // wrappers in the table
std::size_t sweep_at = 1024;  // the count at which every list is pruned

// A wrapper that only the table still refers to belongs to a view Python has let go.
bool Forgotten(PyObject* wrapper) { return Py_REFCNT(wrapper) == 1; }

void Drop(PyObject* wrapper) {
  --remembered;
  Py_DECREF(wrapper);
}

void Sweep() {
  auto& table = Table();
  for (auto entry = table.begin(); entry != table.end();) {
    Views& views = entry->second;
    std::size_t kept = 0;
    for (PyObject* wrapper : views) {
      if (Forgotten(wrapper)) {
        Drop(wrapper);
      } else {
        views[kept++] = wrapper;
      }
    }
    views.resize(kept);
    entry = views.empty() ? table.erase(entry) : std::next(entry);
  }
  sweep_at = 2 * remembered + 1024;
}

}  // namespace

void RememberElementView(const void* vector, PyObject* view) {
  QZPy::WrapperObject* wrapper = QZPy::GetWrapper(view);
  if (wrapper == nullptr) return;
  PyObject* object = reinterpret_cast<PyObject*>(wrapper);
  if (remembered >= sweep_at) Sweep();
  Table()[vector].push_back(object);
  Py_INCREF(object);
  ++remembered;
}

void RetireElementViews(const void* vector, const void* first, const void* last) {
  auto& table = Table();
  const auto entry = table.find(vector);
  if (entry == table.end()) return;
  const auto low = reinterpret_cast<std::uintptr_t>(first);
  const auto high = reinterpret_cast<std::uintptr_t>(last);
  Views& views = entry->second;
  std::size_t kept = 0;
  for (PyObject* object : views) {
    auto* wrapper = reinterpret_cast<QZPy::WrapperObject*>(object);
    const auto address = reinterpret_cast<std::uintptr_t>(wrapper->pointer);
    if (Forgotten(object)) {
      Drop(object);
    } else if (address < low || address >= high) {
      wrapper->pointer = nullptr;
      wrapper->own = 0;
      Drop(object);
    } else {
      views[kept++] = object;
    }
  }
  views.resize(kept);
  if (views.empty()) table.erase(entry);
}

}  // namespace QZPyMaestro
