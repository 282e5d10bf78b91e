// Polymorphic function objects: the one- and two-argument bases, the predicate interface, the and, or
// and not combinators and the constant predicates. Filtering iterators and molecules keep copies of
// these made with CreateCopy.
#ifndef QZ_FOUNDATION_QZFUNCTORS_H
#define QZ_FOUNDATION_QZFUNCTORS_H

#include <memory>  // for std::unique_ptr

namespace QZSystem {

// The two trailing numbers are part of the type's name and carry no behaviour; every function
// object of the toolkit uses 1,1.
template <class A, class R, int = 1, int = 1>
class QZUnaryFunction {
 public:
  using Argument = A;
  using Result = R;

  virtual ~QZUnaryFunction() = default;
  virtual R operator()(const A& argument) const = 0;
  // A new heap object of the most derived class with the same held values; the caller owns it.
  virtual QZUnaryFunction* CreateCopy() const = 0;

 protected:
  QZUnaryFunction() = default;
  QZUnaryFunction(const QZUnaryFunction&) = default;
  QZUnaryFunction& operator=(const QZUnaryFunction&) = default;
};

template <class A, class B, class R, int = 1, int = 1>
class QZBinaryFunction {
 public:
  using FirstArgument = A;
  using SecondArgument = B;
  using Result = R;

  virtual ~QZBinaryFunction() = default;
  virtual R operator()(const A& first, const B& second) const = 0;
  virtual QZBinaryFunction* CreateCopy() const = 0;

 protected:
  QZBinaryFunction() = default;
  QZBinaryFunction(const QZBinaryFunction&) = default;
  QZBinaryFunction& operator=(const QZBinaryFunction&) = default;
};

// A test on an element that never changes the element.
template <class T>
using QZUnaryPredicate = QZUnaryFunction<T, bool, 1, 1>;

// The combinators own copies of their operands, so the caller's predicates may die first.
template <class T>
class QZAnd final : public QZUnaryPredicate<T> {
 public:
  QZAnd(const QZUnaryPredicate<T>& first, const QZUnaryPredicate<T>& second)
      : first_(first.CreateCopy()), second_(second.CreateCopy()) {}
  QZAnd(const QZAnd& other)
      : first_(other.first_->CreateCopy()), second_(other.second_->CreateCopy()) {}
  QZAnd& operator=(const QZAnd&) = delete;

  // The second operand is not asked when the first rejects.
  bool operator()(const T& element) const override {
    return (*first_)(element) && (*second_)(element);
  }
  QZAnd* CreateCopy() const override { return new QZAnd(*this); }

 private:
  std::unique_ptr<QZUnaryPredicate<T>> first_;
  std::unique_ptr<QZUnaryPredicate<T>> second_;
};

template <class T>
class QZOr final : public QZUnaryPredicate<T> {
 public:
  QZOr(const QZUnaryPredicate<T>& first, const QZUnaryPredicate<T>& second)
      : first_(first.CreateCopy()), second_(second.CreateCopy()) {}
  QZOr(const QZOr& other)
      : first_(other.first_->CreateCopy()), second_(other.second_->CreateCopy()) {}
  QZOr& operator=(const QZOr&) = delete;

  // The second operand is not asked when the first accepts.
  bool operator()(const T& element) const override {
    return (*first_)(element) || (*second_)(element);
  }
  QZOr* CreateCopy() const override { return new QZOr(*this); }

 private:
  std::unique_ptr<QZUnaryPredicate<T>> first_;
  std::unique_ptr<QZUnaryPredicate<T>> second_;
};

template <class T>
class QZNot final : public QZUnaryPredicate<T> {
 public:
  explicit QZNot(const QZUnaryPredicate<T>& inner) : inner_(inner.CreateCopy()) {}
  QZNot(const QZNot& other) : inner_(other.inner_->CreateCopy()) {}
  QZNot& operator=(const QZNot&) = delete;

  bool operator()(const T& element) const override { return !(*inner_)(element); }
  QZNot* CreateCopy() const override { return new QZNot(*this); }

 private:
  std::unique_ptr<QZUnaryPredicate<T>> inner_;
};

// A predicate with a fixed answer, for callers that must pass one but want no filtering.
template <class T, bool Answer>
class QZConstantPredicate final : public QZUnaryPredicate<T> {
 public:
  bool operator()(const T&) const override { return Answer; }
  QZConstantPredicate* CreateCopy() const override { return new QZConstantPredicate(*this); }
};

template <class T>
using QZIsTrue = QZConstantPredicate<T, true>;
template <class T>
using QZUnaryTrue = QZConstantPredicate<T, true>;
template <class T>
using QZIsFalse = QZConstantPredicate<T, false>;

}  // namespace QZSystem

#endif
