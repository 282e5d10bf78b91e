// QZMath::QZSphere: a centre and a radius in single precision, the unit of a receptor constraint
// feature.
#ifndef QZ_BIO_QZSPHERE_H
#define QZ_BIO_QZSPHERE_H

namespace QZMath {

// A new sphere is all zeros. Coordinates and radius in the units of the molecule (Angstrom).
class QZSphere {
 public:
  bool SetCenter(float x, float y, float z) {
    x_ = x;
    y_ = y;
    z_ = z;
    return true;
  }
  bool SetRadius(float radius) {
    radius_ = radius;
    return true;
  }
  float GetX() const { return x_; }
  float GetY() const { return y_; }
  float GetZ() const { return z_; }
  float GetRadius() const { return radius_; }

 private:
  float x_ = 0.0f;
  float y_ = 0.0f;
  float z_ = 0.0f;
  float radius_ = 0.0f;
};

}  // namespace QZMath

#endif
