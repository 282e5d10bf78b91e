// Rigid transforms of coordinate arrays: the abstract QZTransBase and its two kinds, a 3x3 matrix
// of doubles (QZRotMatrix) and an offset of three floats (QZTranslation).
#ifndef QZ_CHEM_MODEL_QZTRANSFORM_H
#define QZ_CHEM_MODEL_QZTRANSFORM_H

#include <cstdint>  // for uint32_t

namespace QZChem {

// Every operation transforms points in place, n points of x, y, z (or x, y for the plane form)
// stored one after the other; each point's new values are computed from its old ones only. A
// transform never changes after construction.
class QZTransBase {
 public:
  QZTransBase() = default;
  QZTransBase(const QZTransBase&) = delete;
  QZTransBase& operator=(const QZTransBase&) = delete;

  virtual void Transform(float* coords, uint32_t n) const = 0;
  virtual void Transform(double* coords, uint32_t n) const = 0;
  virtual void Transform2D(float* coords, uint32_t n) const = 0;
  virtual ~QZTransBase() = default;
  // New transforms of the caller's, of the same kind.
  virtual QZTransBase* CreateCopy() const = 0;
  virtual QZTransBase* CreateInverse() const = 0;
  // The transform as x' = matrix * x + translation, matrix rows first.
  virtual void GetTransform(double matrix[9], double translation[3]) const = 0;
  virtual void GetTransform(double matrix[9], float translation[3]) const = 0;
  virtual void GetTransform(float matrix[9], double translation[3]) const = 0;
  virtual void GetTransform(float matrix[9], float translation[3]) const = 0;
};

// Nothing checks that the matrix is a rotation; the inverse is the transpose, which undoes it only
// when it is one. Products are computed in double, also for float points.
class QZRotMatrix final : public QZTransBase {
 public:
  // Nine values, rows first (m[0] m[1] m[2] is the first row).
  explicit QZRotMatrix(const double m[9]);

  void Transform(float* coords, uint32_t n) const override;
  void Transform(double* coords, uint32_t n) const override;
  void Transform2D(float* coords, uint32_t n) const override;
  QZTransBase* CreateCopy() const override;
  QZTransBase* CreateInverse() const override;
  // The translation is zero.
  void GetTransform(double matrix[9], double translation[3]) const override;
  void GetTransform(double matrix[9], float translation[3]) const override;
  void GetTransform(float matrix[9], double translation[3]) const override;
  void GetTransform(float matrix[9], float translation[3]) const override;

 private:
  double m_[9];
};

// The offset is kept in single precision: float points are moved in float arithmetic, double points
// by the float offsets widened.
class QZTranslation final : public QZTransBase {
 public:
  // Each value is rounded to the nearest float.
  explicit QZTranslation(const double t[3]);

  void Transform(float* coords, uint32_t n) const override;
  void Transform(double* coords, uint32_t n) const override;
  void Transform2D(float* coords, uint32_t n) const override;
  QZTransBase* CreateCopy() const override;
  QZTransBase* CreateInverse() const override;
  // The matrix is the identity.
  void GetTransform(double matrix[9], double translation[3]) const override;
  void GetTransform(double matrix[9], float translation[3]) const override;
  void GetTransform(float matrix[9], double translation[3]) const override;
  void GetTransform(float matrix[9], float translation[3]) const override;

 private:
  explicit QZTranslation(const float t[3]);

  float t_[3];
};

}  // namespace QZChem

#endif
