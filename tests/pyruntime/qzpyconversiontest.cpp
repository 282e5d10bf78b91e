/*
 * Checks how wrapped C++ pointers pass between Python and the runtime: conversion with casts,
 * lookup through proxy instances and chains of wrappers, handing over of ownership, wrapped text,
 * and proxy classes registered for results. The tests share a fixture with three type descriptors,
 * one cast from derived to base, and a native destroy function that records addresses without
 * freeing them. That lets ordinary members be wrapped as owned and shows whether a destroy took
 * place. Python snippets and C++ code meet through names that are bound, evaluated and deleted
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpyruntime.h"
#include "qzpytesting.h"

namespace qzpyconversiontest {

namespace {

using QZPyTesting::Bind;
using QZPyTesting::Eval;
using QZPyTesting::Exec;
using QZPyTesting::Object;
using QZPyTesting::TakeError;

struct Base {
  int value = 1;
};
// The base is a member behind a double, not a C++ base class. It therefore lies at a non-zero
// offset, and a conversion that skipped the cast would return a visibly different address.
struct Derived {
  double padding = 0;
  Base base;
};

// Moves the pointer to the embedded base, so a test sees whether the cast was applied.
void* DerivedToBase(void* pointer) { return &static_cast<Derived*>(pointer)->base; }

// Global because the destroy callback receives only the pointer. It outlives a single test, so
// SetUp has to empty it.
std::vector<void*> destroyed;
// Must not free anything: the addresses wrapped in these tests belong to fixture members or
// locals.
void RecordDestroy(void* pointer) { destroyed.push_back(pointer); }

class PyRuntimeConversionTest : public testing::Test {
 protected:
  void SetUp() override {
    destroyed.clear();
    // The target comes first and the source second: a derived pointer becomes acceptable where a
    // base is wanted, not the reverse.
    QZPy::AddCast(&base_, &derived_, &DerivedToBase);
  }
  // The descriptors die with the fixture, so the Python references and cast entries they gathered
  // are dropped here. Py_CLEAR accepts null, which covers types that never had a class registered.
  void TearDown() override {
    for (QZPy::TypeInfo* type : {&base_, &derived_, &twin_}) {
      Py_CLEAR(type->proxy_class);
      Py_CLEAR(type->proxy_new);
      Py_CLEAR(type->proxy_destroy);
      while (type->cast != nullptr) {
        // The successor is read before the entry is deleted, since the link lives inside it.
        QZPy::CastInfo* next = type->cast->next;
        delete type->cast;
        type->cast = next;
      }
    }
    // Holds each test to taking the errors it provokes; a leftover exception fails the test that
    // caused it.
    EXPECT_EQ(TakeError(), "");
  }

  // Gives the bare wrapper, not a proxy instance, which is why some tests may cast the result to
  // WrapperObject and read its fields.
  Object Wrap(void* pointer, QZPy::TypeInfo* type, bool own) {
    return Object(QZPy::NewWrapper(pointer, type, own));
  }

  QZPy::TypeInfo base_{"_p_Test__Base", "Test::Base *", &RecordDestroy};
  QZPy::TypeInfo derived_{"_p_Test__Derived", "Test::Derived *", &RecordDestroy};
  // Another module's descriptor of the derived type: the same name, not the same descriptor.
  QZPy::TypeInfo twin_{"_p_Test__Derived", "Test::Derived *", &RecordDestroy};
  Derived derived_object_;
  Base base_object_;
};

TEST_F(PyRuntimeConversionTest, NoneIdentityCastAndRefusal) {
  // Starts as a valid address, so the null check after converting None proves that the output was
  // written.
  void* pointer = &base_object_;
  EXPECT_TRUE(QZPy::ConvertPointer(Py_None, &base_, &pointer));
  EXPECT_EQ(pointer, nullptr);

  Object base = Wrap(&base_object_, &base_, false);
  EXPECT_TRUE(QZPy::ConvertPointer(base.get(), &base_, &pointer));
  EXPECT_EQ(pointer, &base_object_);

  Object derived = Wrap(&derived_object_, &derived_, false);
  EXPECT_TRUE(QZPy::ConvertPointer(derived.get(), &base_, &pointer));
  // The result is the embedded base, not the start of the derived object, so the registered cast
  // was applied.
  EXPECT_EQ(pointer, &derived_object_.base);
  EXPECT_FALSE(QZPy::CheckPointer(base.get(), &derived_)) << "no cast from base to derived";

  // The cast was registered for derived_, not for twin_. Only the equal name lets this wrapper
  // reach the base, and the address must still be shifted.
  Object twin = Wrap(&derived_object_, &twin_, false);
  EXPECT_TRUE(QZPy::ConvertPointer(twin.get(), &base_, &pointer)) << "cast sources also match by name";
  EXPECT_EQ(pointer, &derived_object_.base);

  Object number = Eval("5");
  EXPECT_FALSE(QZPy::CheckPointer(number.get(), &base_));
}

// Builds outer -> holder -> base wrapper -> derived wrapper, plus an object whose "this" is
// itself. Lookup has to follow nested proxies, then search the chain for a wrapper of a fitting
// type.
TEST_F(PyRuntimeConversionTest, ProxiesAreFollowedThroughThisAndTheirChains) {
  ASSERT_TRUE(Exec(
      "class Holder:\n"
      "    pass\n"
      "holder = Holder()\n"
      "outer = Holder()\n"
      "outer.this = holder\n"
      "looped = Holder()\n"
      "looped.this = looped\n"));
  Object holder = Eval("holder");
  Object base = Wrap(&base_object_, &base_, false);
  Object derived = Wrap(&derived_object_, &derived_, false);
  // The tuple holds the instance and the wrapper. The first call sets "this"; the second finds it
  // taken and appends to the existing wrapper, as the Python assert below confirms.
  Object tuple(PyTuple_Pack(2, holder.get(), base.get()));
  Object result(QZPy::InitProxyInstance(tuple.get()));
  ASSERT_NE(result, nullptr) << TakeError();
  tuple.reset(PyTuple_Pack(2, holder.get(), derived.get()));
  result.reset(QZPy::InitProxyInstance(tuple.get()));
  ASSERT_NE(result, nullptr) << TakeError();
  Bind("base_wrapper", base.get());
  Bind("derived_wrapper", derived.get());
  ASSERT_TRUE(Exec("assert holder.this is base_wrapper and base_wrapper.next() is derived_wrapper\n"));

  void* pointer = nullptr;
  Object outer = Eval("outer");
  EXPECT_TRUE(QZPy::ConvertPointer(outer.get(), &base_, &pointer));
  EXPECT_EQ(pointer, &base_object_);
  // The first wrapper is a base and has no cast to derived, so the search must move on to the next
  // one.
  EXPECT_TRUE(QZPy::ConvertPointer(holder.get(), &derived_, &pointer)) << "second wrapper of the chain";
  EXPECT_EQ(pointer, &derived_object_);
  const Py_ssize_t holder_references = Py_REFCNT(holder.get());
  const Py_ssize_t wrapper_references = Py_REFCNT(base.get());
  // Each pass walks both the nesting and the chain. A reference leaked per call would raise a
  // count by ten.
  for (int i = 0; i < 10; ++i) QZPy::CheckPointer(outer.get(), &derived_);
  EXPECT_EQ(Py_REFCNT(holder.get()), holder_references) << "conversions hold no references";
  EXPECT_EQ(Py_REFCNT(base.get()), wrapper_references);
  Object looped = Eval("looped");
  // The self-reference must end in null and not in endless following, with no Python error left
  // pending.
  EXPECT_EQ(QZPy::GetWrapper(looped.get()), nullptr);
  EXPECT_EQ(TakeError(), "");
  // Drops the references held by these names, which could otherwise keep the wrappers alive beyond
  // the descriptors and objects they point to.
  ASSERT_TRUE(Exec("del holder, outer, looped, base_wrapper, derived_wrapper\n"));
}

// Covers a wrong argument count and a second argument that is no wrapper. After the latter the
// instance must have no "this", so a failed call leaves it unchanged.
TEST_F(PyRuntimeConversionTest, SwiginitCountsAndRefusesNonWrappers) {
  Object one = Eval("(1,)");
  EXPECT_EQ(QZPy::InitProxyInstance(one.get()), nullptr);
  EXPECT_EQ(TakeError(), "TypeError: swiginit expected 2 arguments, got 1");
  ASSERT_TRUE(Exec("class Empty:\n    pass\nempty = Empty()\n"));
  Object pair = Eval("(empty, 3)");
  EXPECT_EQ(QZPy::InitProxyInstance(pair.get()), nullptr);
  EXPECT_EQ(TakeError(), "TypeError: Attempt to append a non SwigPyObject");
  ASSERT_TRUE(Exec("assert not hasattr(empty, 'this')\ndel empty\n"));
}

// An owning wrapper loses both its ownership and its address, because the caller is about to
// destroy the object and the wrapper would be left dangling. A view owned nothing and keeps its
// address. None succeeds with a null pointer.
TEST_F(PyRuntimeConversionTest, DisownClearsOwnershipAndForgetsAnOwnedAddress) {
  Object owner = Wrap(&base_object_, &base_, true);
  void* pointer = nullptr;
  bool was_owned = false;
  ASSERT_TRUE(QZPy::ConvertPointerDisown(owner.get(), &base_, &pointer, &was_owned));
  EXPECT_TRUE(was_owned);
  EXPECT_EQ(pointer, &base_object_);
  auto* wrapper = reinterpret_cast<QZPy::WrapperObject*>(owner.get());
  EXPECT_EQ(wrapper->own, 0);
  EXPECT_EQ(wrapper->pointer, nullptr) << "the caller destroys the object next";

  Object view = Wrap(&base_object_, &base_, false);
  ASSERT_TRUE(QZPy::ConvertPointerDisown(view.get(), &base_, &pointer, &was_owned));
  // The flag was still true from the previous call, so this also shows that it is written on each
  // success.
  EXPECT_FALSE(was_owned);
  EXPECT_EQ(reinterpret_cast<QZPy::WrapperObject*>(view.get())->pointer, &base_object_);

  ASSERT_TRUE(QZPy::ConvertPointerDisown(Py_None, &base_, &pointer, &was_owned));
  EXPECT_FALSE(was_owned);
  EXPECT_EQ(pointer, nullptr);
  owner.reset();
  view.reset();
  // Neither wrapper owned anything when it died, so the native destroy function must not have run.
  EXPECT_TRUE(destroyed.empty());
}

// Release hands the object over exactly once. The first call gives the cast address and empties
// the source; the second finds no ownership and reports NotOwned.
TEST_F(PyRuntimeConversionTest, ReleaseEmptiesTheSourceOnceAndRefusesViews) {
  Object source = Wrap(&derived_object_, &derived_, true);
  void* pointer = nullptr;
  EXPECT_EQ(QZPy::ReleasePointer(source.get(), &base_, &pointer), QZPy::ReleaseResult::Released);
  EXPECT_EQ(pointer, &derived_object_.base);
  auto* wrapper = reinterpret_cast<QZPy::WrapperObject*>(source.get());
  EXPECT_EQ(wrapper->own, 0);
  EXPECT_EQ(wrapper->pointer, nullptr);
  EXPECT_EQ(QZPy::ReleasePointer(source.get(), &base_, &pointer), QZPy::ReleaseResult::NotOwned);

  // Ownership decides, not the address: an owning wrapper around null is still Released and yields
  // null. The output is preset to a valid address to prove the write.
  Object empty_owner = Wrap(nullptr, &base_, true);
  pointer = &base_object_;
  EXPECT_EQ(QZPy::ReleasePointer(empty_owner.get(), &base_, &pointer), QZPy::ReleaseResult::Released);
  EXPECT_EQ(pointer, nullptr);

  Object view = Wrap(&base_object_, &base_, false);
  EXPECT_EQ(QZPy::ReleasePointer(view.get(), &base_, &pointer), QZPy::ReleaseResult::NotOwned);
  // None is refused here although ConvertPointer accepts it, since there is no wrapper to take
  // ownership from.
  EXPECT_EQ(QZPy::ReleasePointer(Py_None, &base_, &pointer), QZPy::ReleaseResult::NotConvertible);
  // This view is neither owned nor convertible to derived. NotConvertible is expected, so the type
  // mismatch takes precedence over the missing ownership.
  EXPECT_EQ(QZPy::ReleasePointer(view.get(), &derived_, &pointer),
            QZPy::ReleaseResult::NotConvertible);
  source.reset();
  EXPECT_TRUE(destroyed.empty());
}

TEST_F(PyRuntimeConversionTest, TextArgumentsAcceptWrappedTextByDescriptorName) {
  // These descriptors are local and unknown to the runtime, so a match can only come from their
  // names. Declared before the wrappers, they are also destroyed after them.
  QZPy::TypeInfo char_type{"_p_char", "char *", nullptr};
  QZPy::TypeInfo string_type{"_p_std__string", "std::string *", nullptr};
  char chars[] = "chars";
  // The explicit length keeps the embedded NUL; without it the string would end after "st". The
  // comparison below then shows that a wrapped string is read by its length.
  std::string text("st\0ring", 7);
  Object wrapped_chars = Wrap(chars, &char_type, false);
  Object wrapped_string = Wrap(&text, &string_type, false);
  Object wrapped_null = Wrap(nullptr, &string_type, false);
  std::string value;
  EXPECT_EQ(QZPy::ToText(wrapped_chars.get(), &value), QZPy::ArgStatus::Ok);
  EXPECT_EQ(value, "chars");
  EXPECT_EQ(QZPy::ToText(wrapped_string.get(), &value), QZPy::ArgStatus::Ok);
  EXPECT_EQ(value, text);
  // The type fits but there is no string behind it, so the status is Null and not TypeMismatch.
  EXPECT_EQ(QZPy::ToText(wrapped_null.get(), &value), QZPy::ArgStatus::Null);
  Object other = Wrap(&base_object_, &base_, false);
  EXPECT_EQ(QZPy::ToText(other.get(), &value), QZPy::ArgStatus::TypeMismatch);
  EXPECT_TRUE(QZPy::IsText(wrapped_chars.get()));
  EXPECT_FALSE(QZPy::IsText(other.get()));
}

// The constructor raises, so a result that comes back at all was made without calling it. The
// class's own destroy function records the address, which shows which of the two destroy functions
// ran.
TEST_F(PyRuntimeConversionTest, RegisteredClassesReceiveResultsWithoutRunningTheirConstructor) {
  ASSERT_TRUE(Exec(
      "destroyed_by_class = []\n"
      "class Base:\n"
      "    def __init__(self):\n"
      "        raise AssertionError('results are made without the constructor')\n"
      "    @staticmethod\n"
      "    def __swig_destroy__(wrapper):\n"
      "        destroyed_by_class.append(int(wrapper))\n"
      "        wrapper.disown()\n"));
  Object cls = Eval("Base");
  Object single(PyTuple_Pack(1, cls.get()));
  Object registered(QZPy::RegisterProxyClass(&base_, single.get()));
  ASSERT_EQ(registered.get(), Py_None) << TakeError();
  EXPECT_EQ(base_.proxy_class, cls.get());
  EXPECT_TRUE(base_.owns_client_data);

  // Taken after registration, which keeps references of its own, and before the result exists.
  // Once the result is gone the count must be back at this value.
  const Py_ssize_t class_references = Py_REFCNT(cls.get());
  Object result(QZPy::NewPointerObject(&base_object_, &base_, true));
  ASSERT_NE(result, nullptr) << TakeError();
  Bind("result", result.get());
  Object address(PyLong_FromVoidPtr(&base_object_));
  Bind("address", address.get());
  ASSERT_TRUE(Exec(
      "assert type(result) is Base\n"
      "assert int(result.this) == address and result.this.own()\n"));
  // Both this reference and the Python name must go before the instance dies and the class's
  // destroy function runs.
  result.reset();
  ASSERT_TRUE(Exec("del result\nassert destroyed_by_class == [address], destroyed_by_class\n"));
  EXPECT_TRUE(destroyed.empty()) << "the class's destroy function replaces the native one";
  EXPECT_EQ(Py_REFCNT(cls.get()), class_references);

  // With no class registered for the type, the result is the bare wrapper.
  Object unregistered(QZPy::NewPointerObject(&derived_object_, &derived_, false));
  EXPECT_TRUE(QZPy::IsWrapper(unregistered.get()));
}

// Ownership was requested, but making the instance fails. The object must not be destroyed on the
// way out, because the caller still has it and a second destroy could follow.
TEST_F(PyRuntimeConversionTest, AFailedResultLeavesTheObjectToTheCaller) {
  ASSERT_TRUE(Exec(
      "class Refusing:\n"
      "    def __new__(cls):\n"
      "        raise MemoryError('no instance')\n"));
  Object cls = Eval("Refusing");
  Object registered(QZPy::RegisterProxyClass(&base_, cls.get()));
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(QZPy::NewPointerObject(&base_object_, &base_, true), nullptr);
  EXPECT_EQ(TakeError(), "MemoryError: no instance");
  EXPECT_TRUE(destroyed.empty());
}

// Registers an instance instead of a class. It is built with object.__new__ because calling
// Factory would run its own __new__, which asserts on a name not yet defined. As a static method
// __new__ gets only what it is passed, so the assert proves that the runtime hands over the
// registered object.
TEST_F(PyRuntimeConversionTest, ARegisteredNonClassMakesInstancesThroughItsNew) {
  ASSERT_TRUE(Exec(
      "class Made:\n"
      "    pass\n"
      "class Factory:\n"
      "    @staticmethod\n"
      "    def __new__(factory):\n"
      "        assert factory is maker\n"
      "        return Made()\n"
      "maker = object.__new__(Factory)\n"));
  Object maker = Eval("maker");
  Object registered(QZPy::RegisterProxyClass(&base_, maker.get()));
  ASSERT_NE(registered, nullptr) << TakeError();
  Object result(QZPy::NewPointerObject(&base_object_, &base_, false));
  ASSERT_NE(result, nullptr) << TakeError();
  Bind("result", result.get());
  ASSERT_TRUE(Exec("assert type(result) is Made and result.this.own() is False\ndel result\n"));
}

TEST_F(PyRuntimeConversionTest, SwigregisterTakesExactlyOneClass) {
  Object pair = Eval("(int, int)");
  EXPECT_EQ(QZPy::RegisterProxyClass(&base_, pair.get()), nullptr);
  EXPECT_EQ(TakeError(), "TypeError: swigregister expected 1 arguments, got 2");
  ASSERT_TRUE(Exec("class Plain:\n    pass\n"));
  Object cls = Eval("Plain");
  Object registered(QZPy::RegisterProxyClass(&base_, cls.get()));
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(base_.proxy_destroy, nullptr) << "a class without __swig_destroy__";
  // Counted after the first registration. The second takes new references and must drop the old
  // ones, so the total stays equal; a leak would raise it.
  const Py_ssize_t before = Py_REFCNT(cls.get());
  registered.reset(QZPy::RegisterProxyClass(&base_, cls.get()));
  EXPECT_EQ(Py_REFCNT(cls.get()), before) << "registering again replaces the old references";
}

}  // namespace

}  // namespace qzpyconversiontest
