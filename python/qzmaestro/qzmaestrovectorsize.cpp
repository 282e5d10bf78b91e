// Record vectors: construction and destruction, size and capacity, and the operations that replace
// or exchange the whole contents (resize, assign, clear, swap).
#include <Python.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestrovector.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

namespace {

// Builds, frees, measures and wholesale changes std::vector objects of records on behalf of
// Python. The constructors choose an overload in New and finish in Construct or ConstructCopy,
// while the functions that only read go through Query. The mutators first convert their arguments,
// returning nullptr when one fails, and then work inside Guarded. Python may hold element
// references that point straight into a vector's storage, so a mutator changes the vector first
// and then retires the references that no longer fit. Delete has to do this the other way round,
// before the vector is freed.
template <class Record>
using Helpers = VectorHelpers<Record>;

// A null element selects resize, which value-initialises count records; otherwise count copies of
// *element are made. The unique_ptr holds the vector until NewOwnedWrapper takes it over, so an
// exception on the way frees it.
template <class Record>
PyObject* Construct(std::size_t count, const Record* element) {
  return Guarded(
      [&] {
        auto vector = std::make_unique<std::vector<Record>>();
        // The result is not tested, so the check can only stop the work by throwing. It stands
        // before the resize or assign so that an excessive count is met before storage for it is
        // requested.
        Helpers<Record>::CheckSize(*vector, 0, count);
        if (element == nullptr) {
          vector->resize(count);
        } else {
          vector->assign(count, *element);
        }
        return NewOwnedWrapper(std::move(vector), RecordTypes<Record>::vector);
      },
      ContainerErrors::None);
}

// Finishes the one-argument overload once the source has passed its check. Convert gives back
// either &temporary, filled from the items of an iterable, or the address of a vector that already
// exists behind a Python object.
template <class Record>
PyObject* ConstructCopy(VectorSource<Record>& source) {
  const char* function = Helpers<Record>::Texts().Name(VectorOp::New);
  return Guarded(
      [&]() -> PyObject* {
        std::vector<Record> temporary;
        const std::vector<Record>* original =
            source.Convert(function, 1, Helpers<Record>::Texts().source.c_str(), &temporary);
        // None passes the overload check but ends here, because Convert raises the null-reference
        // error for it.
        if (original == nullptr) return nullptr;
        // The address tells whose vector this is. A list of two atoms was copied into temporary,
        // which can be moved from without copying the records again; a wrapped vector is still in
        // use through its own Python object and must be copied.
        return NewOwnedWrapper(original == &temporary
                                   ? std::make_unique<std::vector<Record>>(std::move(temporary))
                                   : std::make_unique<std::vector<Record>>(*original),
                               RecordTypes<Record>::vector);
      },
      ContainerErrors::None);
}

// The functions that only read a number off the vector.
template <class Record, class Read>
PyObject* Query(PyObject* arg, VectorOp op, Read read) {
  const auto* vector = Helpers<Record>::Self(arg, op, true);
  if (vector == nullptr) return nullptr;
  return Guarded([&] { return read(*vector); }, ContainerErrors::None);
}

}  // namespace

// Picks the overload by argument count and type: nothing, a size, a source, or a size with an
// element. Whatever matches none of them reaches the overload error at the end.
template <class Record>
PyObject* VectorSizeFunctions<Record>::New(PyObject* /*module*/, PyObject* args) {
  const VectorTexts& texts = Helpers<Record>::Texts();
  PyObject* argv[2] = {nullptr, nullptr};
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, texts.Name(VectorOp::New), 2, argv);
  std::size_t count = 0;
  if (argc == 0) return Construct<Record>(0, nullptr);
  if (argc == 1) {
    // The size test comes before the source because making a VectorSource may already consume an
    // iterator.
    if (QZPy::IsSize(argv[0])) {
      return QZPy::ToSize(argv[0], &count) == QZPy::ArgStatus::Ok
                 ? Construct<Record>(count, nullptr)
                 : nullptr;
    }
    // One object serves both the check and the conversion. A second VectorSource over the same
    // generator would find it exhausted and give an empty vector.
    VectorSource<Record> source(argv[0]);
    if (source.Passes()) return ConstructCopy(source);
  }
  // Matching and converting are separate steps: once both types fit, a failed conversion returns
  // nullptr and does not fall through to the overload error.
  if (argc == 2 && QZPy::IsSize(argv[0]) && Helpers<Record>::IsElement(argv[1])) {
    if (!Helpers<Record>::Count(argv[0], VectorOp::New, 1, &count)) return nullptr;
    const Record* element = Helpers<Record>::Element(argv[1], VectorOp::New, 2);
    return element == nullptr ? nullptr : Construct<Record>(count, element);
  }
  const auto& p = texts.new_prototypes;
  return QZPy::RaiseOverloadError(texts.Name(VectorOp::New),
                                  {p[0].c_str(), p[1].c_str(), p[2].c_str(), p[3].c_str()});
}

// A failed pointer conversion is not reported by the first block; DeleteObject receives the same
// argument and supplies the result.
template <class Record>
PyObject* VectorSizeFunctions<Record>::Delete(PyObject* /*module*/, PyObject* arg) {
  const VectorTexts& texts = Helpers<Record>::Texts();
  void* pointer = nullptr;
  // The element references of an owned vector die with it; a view's vector is left alone.
  if (arg != Py_None && QZPy::ConvertPointer(arg, TypeOf(RecordTypes<Record>::vector), &pointer)) {
    QZPy::WrapperObject* wrapper = QZPy::GetWrapper(arg);
    // The view table is keyed by the vector's address. Retiring after the free would leave a
    // moment in which references point into released memory, and entries left behind could be
    // taken for those of a later vector at the same address.
    if (wrapper != nullptr && wrapper->own && pointer != nullptr) RetireAllElementViews(pointer);
  }
  return DeleteObject<Vector>(arg, RecordTypes<Record>::vector, texts.Name(VectorOp::Delete),
                              texts.self.c_str());
}

template <class Record>
PyObject* VectorSizeFunctions<Record>::Register(PyObject* /*module*/, PyObject* arg) {
  return RegisterClass(arg, RecordTypes<Record>::vector);
}

template <class Record>
PyObject* VectorSizeFunctions<Record>::Len(PyObject* /*module*/, PyObject* arg) {
  return Query<Record>(arg, VectorOp::Len,
                       [](const Vector& v) { return QZPy::FromSize(v.size()); });
}

// Gives the same number as Len; the two differ only in the VectorOp handed to Self.
template <class Record>
PyObject* VectorSizeFunctions<Record>::Size(PyObject* /*module*/, PyObject* arg) {
  return Query<Record>(arg, VectorOp::Size,
                       [](const Vector& v) { return QZPy::FromSize(v.size()); });
}

template <class Record>
PyObject* VectorSizeFunctions<Record>::Bool(PyObject* /*module*/, PyObject* arg) {
  return Query<Record>(arg, VectorOp::Bool,
                       [](const Vector& v) { return QZPy::FromBool(!v.empty()); });
}

template <class Record>
PyObject* VectorSizeFunctions<Record>::Empty(PyObject* /*module*/, PyObject* arg) {
  return Query<Record>(arg, VectorOp::Empty,
                       [](const Vector& v) { return QZPy::FromBool(v.empty()); });
}

template <class Record>
PyObject* VectorSizeFunctions<Record>::Capacity(PyObject* /*module*/, PyObject* arg) {
  return Query<Record>(arg, VectorOp::Capacity,
                       [](const Vector& v) { return QZPy::FromSize(v.capacity()); });
}

template <class Record>
PyObject* VectorSizeFunctions<Record>::GetAllocator(PyObject* /*module*/, PyObject* arg) {
  return Query<Record>(arg, VectorOp::GetAllocator, [](const Vector& v) {
    // The allocator is copied to the heap and handed over with its ownership, so the result does
    // not point into the vector and may outlive it.
    return OwnedResult(std::make_unique<typename Vector::allocator_type>(v.get_allocator()),
                       VectorRecord<Record>::allocator);
  });
}

template <class Record>
PyObject* VectorSizeFunctions<Record>::Reserve(PyObject* /*module*/, PyObject* args) {
  const char* function = Helpers<Record>::Texts().Name(VectorOp::Reserve);
  PyObject* argv[2];
  if (!QZPy::UnpackArguments(args, function, 2, argv)) return nullptr;
  Vector* vector = Helpers<Record>::Self(argv[0], VectorOp::Reserve, false);
  std::size_t count = 0;
  if (vector == nullptr || !Helpers<Record>::Count(argv[1], VectorOp::Reserve, 2, &count)) {
    return nullptr;
  }
  return Guarded(
      [&] {
        Helpers<Record>::CheckSize(*vector, 0, count);
        // Taken before reserve, since afterwards data() can no longer show whether the storage
        // moved.
        const Record* old_data = vector->data();
        vector->reserve(count);
        // reserve leaves the size alone, so the whole current size is passed as the part that may
        // be kept. With 3 records and a capacity of 4, reserve(4) moves nothing, while reserve(10)
        // reallocates and leaves references to the 3 records dangling.
        Helpers<Record>::Retire(*vector, old_data, vector->size());
        return QZPy::None();
      },
      ContainerErrors::None);
}

// resize and assign copy their element aside first: it may be a reference into this vector.
template <class Record>
PyObject* VectorSizeFunctions<Record>::Resize(PyObject* /*module*/, PyObject* args) {
  const VectorTexts& texts = Helpers<Record>::Texts();
  PyObject* argv[3] = {nullptr, nullptr, nullptr};
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, texts.Name(VectorOp::Resize), 3, argv);
  // The temporary VectorSource serves only as a type test. None or a list of records passes it
  // too, so argv[0] still has to go through Self below.
  const bool candidate = (argc == 2 || argc == 3) && VectorSource<Record>(argv[0]).Passes() &&
                         QZPy::IsSize(argv[1]) &&
                         (argc == 2 || Helpers<Record>::IsElement(argv[2]));
  if (!candidate) {
    const auto& p = texts.resize_prototypes;
    return QZPy::RaiseOverloadError(texts.Name(VectorOp::Resize), {p[0].c_str(), p[1].c_str()});
  }
  Vector* vector = Helpers<Record>::Self(argv[0], VectorOp::Resize, false);
  std::size_t count = 0;
  if (vector == nullptr || !Helpers<Record>::Count(argv[1], VectorOp::Resize, 2, &count)) {
    return nullptr;
  }
  const Record* element = nullptr;
  // After this test a null element can only mean the two-argument form, which is what the lambda
  // relies on to choose its resize.
  if (argc == 3 && (element = Helpers<Record>::Element(argv[2], VectorOp::Resize, 3)) == nullptr) {
    return nullptr;
  }
  return Guarded(
      [&] {
        Helpers<Record>::CheckSize(*vector, 0, count);
        const Record* old_data = vector->data();
        const std::size_t old_size = vector->size();
        if (element == nullptr) {
          vector->resize(count);
        } else {
          const Record value(*element);
          vector->resize(count, value);
        }
        // Only the records present both before and after can keep their references. Going from 5
        // to 3 gives min 3, so references to the last two are dropped; going from 5 to 8 gives 5,
        // provided the storage did not move.
        Helpers<Record>::Retire(*vector, old_data, std::min(old_size, count));
        return QZPy::None();
      },
      ContainerErrors::None);
}

template <class Record>
PyObject* VectorSizeFunctions<Record>::Assign(PyObject* /*module*/, PyObject* args) {
  const char* function = Helpers<Record>::Texts().Name(VectorOp::Assign);
  PyObject* argv[3];
  if (!QZPy::UnpackArguments(args, function, 3, argv)) return nullptr;
  Vector* vector = Helpers<Record>::Self(argv[0], VectorOp::Assign, false);
  std::size_t count = 0;
  if (vector == nullptr || !Helpers<Record>::Count(argv[1], VectorOp::Assign, 2, &count)) {
    return nullptr;
  }
  const Record* element = Helpers<Record>::Element(argv[2], VectorOp::Assign, 3);
  if (element == nullptr) return nullptr;
  return Guarded(
      [&] {
        Helpers<Record>::CheckSize(*vector, 0, count);
        const Record value(*element);
        vector->assign(count, value);
        // Unlike resize, assign replaces the old contents entirely, so no record counts as kept,
        // even when the storage stays where it was.
        Helpers<Record>::Retire(*vector, nullptr, 0);
        return QZPy::None();
      },
      ContainerErrors::None);
}

template <class Record>
PyObject* VectorSizeFunctions<Record>::Clear(PyObject* /*module*/, PyObject* arg) {
  Vector* vector = Helpers<Record>::Self(arg, VectorOp::Clear, false);
  if (vector == nullptr) return nullptr;
  return Guarded(
      [&] {
        vector->clear();
        // clear normally keeps the capacity, so comparing storage addresses would not reveal that
        // the records are gone; the kept count of 0 does.
        Helpers<Record>::Retire(*vector, nullptr, 0);
        return QZPy::None();
      },
      ContainerErrors::None);
}

template <class Record>
PyObject* VectorSizeFunctions<Record>::Swap(PyObject* /*module*/, PyObject* args) {
  const VectorTexts& texts = Helpers<Record>::Texts();
  PyObject* argv[2];
  if (!QZPy::UnpackArguments(args, texts.Name(VectorOp::Swap), 2, argv)) return nullptr;
  Vector* vector = Helpers<Record>::Self(argv[0], VectorOp::Swap, false);
  if (vector == nullptr) return nullptr;
  Vector* other = ReferenceArgument<Vector>(argv[1], RecordTypes<Record>::vector,
                                            texts.Name(VectorOp::Swap), 2, texts.other.c_str());
  if (other == nullptr) return nullptr;
  return Guarded(
      [&] {
        // vector::swap exchanges buffers without moving records: one that belonged to vector keeps
        // its address but now belongs to other. The table would still file its reference under
        // vector, where later changes to other would not find it.
        vector->swap(*other);
        // The storage changed hands, so no reference knows its vector any more.
        RetireAllElementViews(vector);
        RetireAllElementViews(other);
        return QZPy::None();
      },
      ContainerErrors::None);
}

// The member templates are defined in this source file, so another record type needs its own
// instantiation here or its functions will not link.
template struct VectorSizeFunctions<QZMaestro::MaestroAtom>;
template struct VectorSizeFunctions<QZMaestro::MaestroBond>;

}  // namespace QZPyMaestro
