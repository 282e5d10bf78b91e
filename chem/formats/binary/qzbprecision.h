// What the conformer records need of each stored precision (float, double, QZHalfFloat): the
// conformer coordinate type it serves, the marker byte before its values, and the conversions of
// torsions and reference indices.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBPRECISION_H
#define QZ_CHEM_FORMATS_BINARY_QZBPRECISION_H

#include <cstdint>  // for uint8_t, uint32_t

#include "chem/formats/binary/qzbframing.h"  // for QZSystem::QZBFloatArrayMarker, QZBIntArrayMarker
#include "chem/model/qzconfbase.h"           // for QZChem::QZCoordType
#include "foundation/qzhalffloat.h"          // for QZPlatform::QZHalfFloat

namespace QZChem {

template <typename T>
struct QZBPrecision;

template <>
struct QZBPrecision<float> {
  static constexpr uint32_t CoordType = QZCoordType::Float;
  static uint8_t Marker() { return QZSystem::QZBFloatArrayMarker(); }
  static double Widen(float value) { return value; }
  static float Narrow(double value) { return static_cast<float>(value); }
  static float FromIndex(uint32_t index) { return static_cast<float>(index); }
};

template <>
struct QZBPrecision<double> {
  static constexpr uint32_t CoordType = QZCoordType::Double;
  static uint8_t Marker() { return QZSystem::QZBFloatArrayMarker(); }
  static double Widen(double value) { return value; }
  static double Narrow(double value) { return value; }
  static double FromIndex(uint32_t index) { return index; }
};

template <>
struct QZBPrecision<QZPlatform::QZHalfFloat> {
  static constexpr uint32_t CoordType = QZCoordType::Half;
  static uint8_t Marker() { return QZSystem::QZBIntArrayMarker; }
  static double Widen(QZPlatform::QZHalfFloat value) {
    return QZPlatform::QZHalfFloat::ToFloat(value);
  }
  static QZPlatform::QZHalfFloat Narrow(double value) {
    return QZPlatform::QZHalfFloat::FromDouble(value);
  }
  static QZPlatform::QZHalfFloat FromIndex(uint32_t index) {
    return QZPlatform::QZHalfFloat::FromInt(static_cast<int>(index));
  }
};

}  // namespace QZChem

#endif
