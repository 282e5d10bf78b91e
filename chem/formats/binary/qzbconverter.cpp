/*
 * Reads the reference conformers stored with a molecule in whichever precision the caller asks
 * for, and handles the rotors that turn them. A converter borrows the value array and takes the
 * atom count from the molecule whenever it splits that array into conformers. Private templates do
 * the copying, value by value through Convert, and the public overloads only forward to them. The
 * free functions list the rotors from the marked bonds, turn one rotor's atoms in a plain
 * coordinate array, and remove the torsion data again.
 */
#include "chem/formats/binary/qzbconverter.h"

#include <cmath>  // for std::isnan

#include "chem/formats/binary/qzbrotorrecord.h"     // for QZChem::QZBGetRotorTag
#include "chem/formats/binary/qzbrotorreference.h"  // for QZChem::QZBMakeRotorEntry, tag ids
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzconfbase.h"                  // for QZChem::QZConfBase, QZCoordType
#include "chem/model/qzgeometry.h"                  // for QZChem::QZAxisRotation
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle

using QZPlatform::QZHalfFloat;

namespace QZChem {

namespace {

// Converts one value between two precisions. The general form is a plain cast; the specializations
// send half floats through QZHalfFloat's own functions.
template <typename Out, typename In>
struct Convert {
  static Out Value(In value) { return static_cast<Out>(value); }
};
template <typename In>
struct Convert<QZHalfFloat, In> {
  static QZHalfFloat Value(In value) { return QZHalfFloat::FromDouble(static_cast<double>(value)); }
};
template <>
struct Convert<QZHalfFloat, float> {
  static QZHalfFloat Value(float value) { return QZHalfFloat::FromFloat(value); }
};
template <typename Out>
struct Convert<Out, QZHalfFloat> {
  static Out Value(QZHalfFloat value) { return static_cast<Out>(QZHalfFloat::ToFloat(value)); }
};
// Needed because half to half matches both partial specializations equally well, which would be
// ambiguous.
template <>
struct Convert<QZHalfFloat, QZHalfFloat> {
  static QZHalfFloat Value(QZHalfFloat value) { return value; }
};

template <typename T>
constexpr uint32_t CoordTypeOf();
template <>
constexpr uint32_t CoordTypeOf<float>() { return QZCoordType::Float; }
template <>
constexpr uint32_t CoordTypeOf<double>() { return QZCoordType::Double; }
template <>
constexpr uint32_t CoordTypeOf<QZHalfFloat>() { return QZCoordType::Half; }

}  // namespace

template <typename T>
uint32_t QZBaseDataConverter<T>::GetCoordType() const {
  return CoordTypeOf<T>();
}

template <typename T>
uint32_t QZBaseDataConverter<T>::NumConfs() const {
  // With 10 atoms a conformer takes 30 values, so 60 values make 2 conformers; should the molecule
  // grow to 12 atoms, the same 60 values give 60 / 36 = 1. Zero atoms must be caught before the
  // division.
  const uint64_t perConf = 3ull * mol_.GetMaxAtomIdx();
  return perConf == 0 ? 0 : static_cast<uint32_t>(count_ / perConf);
}

template <typename T>
template <typename Out>
bool QZBaseDataConverter<T>::Conf(Out* out, uint32_t confIdx) const {
  const uint64_t perConf = 3ull * mol_.GetMaxAtomIdx();
  // Without atoms a conformer has no values, so the call succeeds with nothing copied. If no
  // values are stored either, control falls through to the warning.
  if (perConf == 0 && count_ != 0) return true;
  if (perConf != 0 && confIdx < count_ / perConf) {
    const T* from = values_ + perConf * confIdx;
    for (uint64_t i = 0; i < perConf; ++i) out[i] = Convert<Out, T>::Value(from[i]);
    return true;
  }
  QZSystem::QZErrorHandler::Warning("Attempting to read a reference conformer that doesn't exist");
  return false;
}

template <typename T>
template <typename Out>
bool QZBaseDataConverter<T>::AtomCoords(std::vector<Out>& out,
                                        const std::vector<uint32_t>& atoms) const {
  if (count_ == 0) return false;
  const uint32_t atomCount = mol_.GetMaxAtomIdx();
  for (uint32_t atom : atoms) {
    if (atom >= atomCount) return false;
  }
  const uint64_t confs = NumConfs(), perConf = 3ull * atomCount;
  out.assign(3 * atoms.size() * confs, Out{});
  for (uint64_t k = 0; k < confs; ++k) {
    for (size_t j = 0; j < atoms.size(); ++j) {
      for (unsigned d = 0; d < 3; ++d) {
        // With 10 atoms in the molecule, 2 reference conformers and the list {4, 7}, the z of atom
        // 7 in conformer 1 goes from values_[30 + 21 + 2], index 53, to out[(2 + 1) * 3 + 2],
        // index 11, the last of 12.
        out[(k * atoms.size() + j) * 3 + d] =
            Convert<Out, T>::Value(values_[k * perConf + 3ull * atoms[j] + d]);
      }
    }
  }
  return true;
}

// Copies the whole array without splitting it into conformers, so the result does not depend on
// the atom count.
template <typename T>
template <typename Out>
bool QZBaseDataConverter<T>::Coords(std::vector<Out>& out) const {
  if (count_ == 0) return false;
  out.resize(count_);
  for (uint32_t i = 0; i < count_; ++i) out[i] = Convert<Out, T>::Value(values_[i]);
  return true;
}

// Each precision asked for is one instance of the three conversion templates.
#define QZ_CONVERTER_OUTPUT(Out)                                                                 \
  template <typename T>                                                                          \
  bool QZBaseDataConverter<T>::GetConf(Out* out, uint32_t confIdx) const {                       \
    return Conf(out, confIdx);                                                                   \
  }                                                                                              \
  template <typename T>                                                                          \
  bool QZBaseDataConverter<T>::GetAtomCoords(std::vector<Out>& out,                              \
                                             const std::vector<uint32_t>& atoms) const {         \
    return AtomCoords(out, atoms);                                                               \
  }                                                                                              \
  template <typename T>                                                                          \
  bool QZBaseDataConverter<T>::GetCoords(std::vector<Out>& out) const {                          \
    return Coords(out);                                                                          \
  }

// Virtual functions cannot be templates, so each output type gets its own overloads over the
// shared templates.
QZ_CONVERTER_OUTPUT(double)
QZ_CONVERTER_OUTPUT(float)
QZ_CONVERTER_OUTPUT(QZHalfFloat)

#undef QZ_CONVERTER_OUTPUT

template class QZBaseDataConverter<float>;
template class QZBaseDataConverter<double>;
template class QZBaseDataConverter<QZHalfFloat>;

const char* QZBGetRotorTagName() { return "__rotorTag__"; }

bool QZBHasRotorCartData(const QZMolBase& mol) { return mol.HasData(QZBGetRotorCartTag()); }

uint32_t QZBGetFirstConfCoordType(const QZMCMolBase& mol) {
  const QZConfBase* conf = mol.GetActive();
  if (!conf) {
    QZSystem::QZIterHandle<QZConfBase> first(mol.GetConfs());
    if (!first) return 0;
    conf = first.operator->();
  }
  const void* coords = nullptr;
  return conf->GetCoordsPtr(&coords);
}

// Appends without clearing and returns the whole length: a list that arrives with 2 entries and
// gains 3 returns 5. A conformer's torsion i belongs to entry i, so callers pairing the two need
// to start from an empty list.
uint32_t QZBCollectRotors(std::vector<QZBRotorEntry>& rotors, const QZMolBase& mol) {
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->HasData(QZBGetRotorTag())) rotors.push_back(QZBMakeRotorEntry(mol, **bond));
  }
  return static_cast<uint32_t>(rotors.size());
}

// All indexes are checked before the first atom moves, so a failure never leaves a rotor half
// turned. An entry whose axis atoms still hold the default ~0u fails here too.
bool QZBRotateRotor(const QZBRotorEntry& rotor, double* coords, uint32_t atomCount, double angle) {
  if (rotor.first >= atomCount || rotor.second >= atomCount) return false;
  for (uint32_t atom : rotor.moving) {
    if (atom >= atomCount) return false;
  }
  if (angle == 0 || std::isnan(angle)) return true;
  double matrix[9], translation[3];
  // The second atom's point first: right-handed about the direction from first to second.
  if (!QZAxisRotation(matrix, translation, coords + 3ull * rotor.second,
                      coords + 3ull * rotor.first, angle)) {
    return true;
  }
  for (uint32_t atom : rotor.moving) {
    double* point = coords + 3ull * atom;
    // Copied first because the loop overwrites the point row by row; row 1 would otherwise mix the
    // new x with the old y and z.
    const double x = point[0], y = point[1], z = point[2];
    for (unsigned row = 0; row < 3; ++row) {
      point[row] = matrix[3 * row] * x + matrix[3 * row + 1] * y + matrix[3 * row + 2] * z +
                   translation[row];
    }
  }
  return true;
}

// Torsions mean nothing without the reference conformers and the rotor order, so all three go
// together. Converters point into the reference datum removed here and must not be used
// afterwards.
bool QZBStripTorsionData(QZMCMolBase& mol) {
  for (QZSystem::QZIterHandle<QZConfBase> conf(mol.GetConfs()); conf; ++conf) {
    conf->DeleteData(QZBGetConfTorsionTag());
  }
  mol.DeleteData(QZBGetRotorCartTag());
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bond->DeleteData(QZBGetRotorTag());
  }
  return true;
}

}  // namespace QZChem
