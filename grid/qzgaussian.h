// Three-dimensional Gaussians: a centre, two float parameters and an int parameter, with generic
// data. The system gives the parameters no meaning of its own: they are stored, copied, written and
// read. Containers of Gaussians keep copies in insertion order.
#ifndef QZ_GRID_QZGAUSSIAN_H
#define QZ_GRID_QZGAUSSIAN_H

#include <cstdint>  // for uint32_t, uint64_t
#include <memory>   // for std::unique_ptr
#include <vector>   // for std::vector

#include "foundation/qzbase.h"    // for QZSystem::QZBase
#include "foundation/qziter.h"    // for QZSystem::QZIterBase
#include "foundation/qztypeid.h"  // for QZSystem::QZNameText

namespace QZSystem {

class QZGaussianBase : public QZBase {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZGaussianBase");

  ~QZGaussianBase() override;
  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  QZGaussianBase* CreateCopy() const override = 0;

  virtual void SetParameter1(float value) = 0;
  virtual float GetParameter1() const = 0;
  virtual void SetParameter2(float value) = 0;
  virtual float GetParameter2() const = 0;
  // Three floats; a null pointer changes nothing.
  virtual void SetCenter(const float* center) = 0;
  virtual void SetX(float x) = 0;
  virtual void SetY(float y) = 0;
  virtual void SetZ(float z) = 0;
  virtual void GetCenter(float* center) const = 0;
  virtual float GetX() const = 0;
  virtual float GetY() const = 0;
  virtual float GetZ() const = 0;
  virtual void SetIntParameter(int value) = 0;
  virtual int GetIntParameter() const = 0;

 protected:
  QZGaussianBase() = default;
  QZGaussianBase(const QZGaussianBase&) = default;
  QZGaussianBase& operator=(const QZGaussianBase&) = default;
};

// All six values 0 after default construction; Clear (QZBase's) removes the generic data only.
class QZGaussian : public QZGaussianBase {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZGaussian");

  QZGaussian() = default;
  QZGaussian(const QZGaussian&) = default;
  QZGaussian& operator=(const QZGaussian&) = default;
  ~QZGaussian() override;

  uint64_t GetDataType() const override;
  // Its own identifier, then QZBase's test.
  bool IsDataType(uint64_t id) const override;
  QZGaussian* CreateCopy() const override { return new QZGaussian(*this); }

  void SetParameter1(float value) override { parameter1_ = value; }
  float GetParameter1() const override { return parameter1_; }
  void SetParameter2(float value) override { parameter2_ = value; }
  float GetParameter2() const override { return parameter2_; }
  void SetCenter(const float* center) override;
  void SetX(float x) override { x_ = x; }
  void SetY(float y) override { y_ = y; }
  void SetZ(float z) override { z_ = z; }
  void GetCenter(float* center) const override;
  float GetX() const override { return x_; }
  float GetY() const override { return y_; }
  float GetZ() const override { return z_; }
  void SetIntParameter(int value) override { intParameter_ = value; }
  int GetIntParameter() const override { return intParameter_; }

 private:
  float x_ = 0, y_ = 0, z_ = 0;
  float parameter1_ = 0;
  float parameter2_ = 0;
  int intParameter_ = 0;
};

// The three operations the Gaussian records need of a container.
class QZGaussianContainerBase : public QZBase {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZGaussianContainerBase");

  ~QZGaussianContainerBase() override;
  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;

  virtual uint32_t NumGaussians() const = 0;
  // Adds a copy; the caller keeps its object.
  virtual bool AddGaussian(const QZGaussianBase& gaussian) = 0;
  // The held Gaussians in order; the caller owns the iterator, which must not outlive a change.
  virtual QZIterBase<QZGaussianBase>* GetGaussians() const = 0;

 protected:
  QZGaussianContainerBase() = default;
  QZGaussianContainerBase(const QZGaussianContainerBase&) = default;
};

// Keeps copies in insertion order.
class QZGaussianContainer : public QZGaussianContainerBase {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZGaussianContainer");

  QZGaussianContainer() = default;
  QZGaussianContainer(const QZGaussianContainer& other);
  QZGaussianContainer& operator=(const QZGaussianContainer&) = delete;
  ~QZGaussianContainer() override;

  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  QZGaussianContainer* CreateCopy() const override { return new QZGaussianContainer(*this); }

  uint32_t NumGaussians() const override { return static_cast<uint32_t>(gaussians_.size()); }
  bool AddGaussian(const QZGaussianBase& gaussian) override;
  QZIterBase<QZGaussianBase>* GetGaussians() const override;

 private:
  std::vector<QZGaussianBase*> gaussians_;  // owned
};

}  // namespace QZSystem

#endif
