// The rotation matrix and translation kinds of QZTransBase.
#include "chem/model/qztransform.h"

#include <cstdint>  // for uint32_t

namespace QZChem {

namespace {

// Moves packed points in place by either a 3x3 matrix or an offset, with the float and double
// overloads sharing one template loop per kind. Each kind stores just its own part, so its
// GetTransform overloads go through WriteTransform and supply the other part from a constant: the
// identity for an offset, zero for a matrix. Copies and inverses are new objects built from the
// stored values and do not refer back to their source.
template <class Matrix, class Translation>
void WriteTransform(const double m[9], const float t[3], Matrix matrix[9],
                    Translation translation[3]) {
  for (int i = 0; i < 9; ++i) matrix[i] = static_cast<Matrix>(m[i]);
  for (int i = 0; i < 3; ++i) translation[i] = static_cast<Translation>(t[i]);
}

constexpr double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr float kNoOffset[3] = {0, 0, 0};

template <class Coord>
void Rotate(const double m[9], Coord* coords, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i, coords += 3) {
    // The old values are read before the first write, because every row needs all three. A quarter
    // turn about z, with rows (0 -1 0), (1 0 0), (0 0 1), takes (1, 2, 3) to (-2, 1, 3); reading
    // coords[0] again for the second row would give -2 there instead of 1.
    const double x = coords[0], y = coords[1], z = coords[2];
    coords[0] = static_cast<Coord>(m[0] * x + m[1] * y + m[2] * z);
    coords[1] = static_cast<Coord>(m[3] * x + m[4] * y + m[5] * z);
    coords[2] = static_cast<Coord>(m[6] * x + m[7] * y + m[8] * z);
  }
}

// Coord + float keeps float points in float arithmetic and widens the offset for double points.
template <class Coord>
void Translate(const float t[3], Coord* coords, uint32_t n, uint32_t stride) {
  // The stride is both the step between points and the number of offsets used, so with 2 the
  // points are x, y pairs and t[2] is not read.
  for (uint32_t i = 0; i < n; ++i, coords += stride) {
    for (uint32_t axis = 0; axis < stride; ++axis) coords[axis] += t[axis];
  }
}

}  // namespace

QZRotMatrix::QZRotMatrix(const double m[9]) {
  for (int i = 0; i < 9; ++i) m_[i] = m[i];
}

void QZRotMatrix::Transform(float* coords, uint32_t n) const { Rotate(m_, coords, n); }

void QZRotMatrix::Transform(double* coords, uint32_t n) const { Rotate(m_, coords, n); }

void QZRotMatrix::Transform2D(float* coords, uint32_t n) const {
  for (uint32_t i = 0; i < n; ++i, coords += 2) {
    // Only the upper left 2x2 block counts, as if z were 0 and the new z were dropped. A turn out
    // of the plane therefore flattens points: a quarter turn about x takes (1, 2) to (1, 0).
    const double x = coords[0], y = coords[1];
    coords[0] = static_cast<float>(m_[0] * x + m_[1] * y);
    coords[1] = static_cast<float>(m_[3] * x + m_[4] * y);
  }
}

QZTransBase* QZRotMatrix::CreateCopy() const { return new QZRotMatrix(m_); }

QZTransBase* QZRotMatrix::CreateInverse() const {
  // Elements 1 and 3, 2 and 6, and 5 and 7 trade places while the diagonal stays.
  const double transpose[9] = {m_[0], m_[3], m_[6], m_[1], m_[4], m_[7], m_[2], m_[5], m_[8]};
  return new QZRotMatrix(transpose);
}

void QZRotMatrix::GetTransform(double matrix[9], double translation[3]) const {
  WriteTransform(m_, kNoOffset, matrix, translation);
}
void QZRotMatrix::GetTransform(double matrix[9], float translation[3]) const {
  WriteTransform(m_, kNoOffset, matrix, translation);
}
void QZRotMatrix::GetTransform(float matrix[9], double translation[3]) const {
  WriteTransform(m_, kNoOffset, matrix, translation);
}
void QZRotMatrix::GetTransform(float matrix[9], float translation[3]) const {
  WriteTransform(m_, kNoOffset, matrix, translation);
}

QZTranslation::QZTranslation(const double t[3]) {
  for (int i = 0; i < 3; ++i) t_[i] = static_cast<float>(t[i]);
}

QZTranslation::QZTranslation(const float t[3]) {
  for (int i = 0; i < 3; ++i) t_[i] = t[i];
}

void QZTranslation::Transform(float* coords, uint32_t n) const { Translate(t_, coords, n, 3); }

void QZTranslation::Transform(double* coords, uint32_t n) const { Translate(t_, coords, n, 3); }

void QZTranslation::Transform2D(float* coords, uint32_t n) const { Translate(t_, coords, n, 2); }

// t_ holds floats, so this picks the private float constructor and the offsets are copied without
// rounding.
QZTransBase* QZTranslation::CreateCopy() const { return new QZTranslation(t_); }

QZTransBase* QZTranslation::CreateInverse() const {
  // Negation is exact, but float points moved there and back can still differ from the originals
  // by the rounding of the two additions.
  const float negated[3] = {-t_[0], -t_[1], -t_[2]};
  return new QZTranslation(negated);
}

void QZTranslation::GetTransform(double matrix[9], double translation[3]) const {
  WriteTransform(kIdentity, t_, matrix, translation);
}
void QZTranslation::GetTransform(double matrix[9], float translation[3]) const {
  WriteTransform(kIdentity, t_, matrix, translation);
}
void QZTranslation::GetTransform(float matrix[9], double translation[3]) const {
  WriteTransform(kIdentity, t_, matrix, translation);
}
void QZTranslation::GetTransform(float matrix[9], float translation[3]) const {
  WriteTransform(kIdentity, t_, matrix, translation);
}

}  // namespace QZChem
