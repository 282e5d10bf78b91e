// Torsion-coded conformers: read access to a molecule's reference conformers ("QZMCMolRotorCart")
// in any precision, the per-conformer torsion datum ("QZConfTorsion"), the rotor list built from
// the bonds' "__rotorTag__" marks and the turn of one rotor's moving atoms.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBCONVERTER_H
#define QZ_CHEM_FORMATS_BINARY_QZBCONVERTER_H

#include <cstdint>  // for uint32_t, int32_t
#include <vector>   // for std::vector

#include "chem/model/qzmcmolbase.h"  // for QZChem::QZMCMolBase
#include "chem/model/qzmolbase.h"    // for QZChem::QZMolBase
#include "foundation/qzhalffloat.h"  // for QZPlatform::QZHalfFloat
#include "foundation/qztypeid.h"     // for QZSystem::QZNameText

namespace QZChem {

// A conformer's torsions: one value per rotor of the molecule in rotor-list order, applied to the
// reference conformer of the given index.
struct QZConfTorsion {
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZConfTorsion");
  std::vector<double> torsions;
  int32_t reference = -1;
};

// Reference conformer k holds values k*3M .. k*3M + 3M - 1, M being the molecule's
// GetMaxAtomIdx at the time of the call; atom a has its x, y, z at 3a .. 3a + 2 inside it.
class QZBaseDataConvertorBase {
 public:
  virtual ~QZBaseDataConvertorBase() = default;
  virtual bool IsValid() const = 0;
  // Reference conformer confIdx into out[0 .. 3M - 1]; false (with a warning), out untouched, for
  // one that does not exist.
  virtual bool GetConf(double* out, uint32_t confIdx) const = 0;
  virtual bool GetConf(float* out, uint32_t confIdx) const = 0;
  virtual bool GetConf(QZPlatform::QZHalfFloat* out, uint32_t confIdx) const = 0;
  // The listed atoms of every reference conformer, conformer by conformer; false, out untouched,
  // without reference values or for an atom index at or past M.
  virtual bool GetAtomCoords(std::vector<double>& out, const std::vector<uint32_t>& atoms) const = 0;
  virtual bool GetAtomCoords(std::vector<float>& out, const std::vector<uint32_t>& atoms) const = 0;
  virtual bool GetAtomCoords(std::vector<QZPlatform::QZHalfFloat>& out,
                             const std::vector<uint32_t>& atoms) const = 0;
  // All reference values; false without any.
  virtual bool GetCoords(std::vector<double>& out) const = 0;
  virtual bool GetCoords(std::vector<float>& out) const = 0;
  virtual bool GetCoords(std::vector<QZPlatform::QZHalfFloat>& out) const = 0;
  // QZCoordType::Float, Double or Half.
  virtual uint32_t GetCoordType() const = 0;
  virtual uint32_t NumConfs() const = 0;
};

// T is float, double or QZHalfFloat. Made only by QZBMakeRotorOffsetReference, which validates it.
template <typename T>
class QZBaseDataConverter final : public QZBaseDataConvertorBase {
 public:
  explicit QZBaseDataConverter(const QZMolBase& mol) : mol_(mol) {}
  // The array stays owned by the molecule's datum.
  void SetValues(const T* values, uint32_t count) {
    values_ = values;
    count_ = count;
  }

  bool IsValid() const override { return values_ != nullptr; }
  bool GetConf(double* out, uint32_t confIdx) const override;
  bool GetConf(float* out, uint32_t confIdx) const override;
  bool GetConf(QZPlatform::QZHalfFloat* out, uint32_t confIdx) const override;
  bool GetAtomCoords(std::vector<double>& out, const std::vector<uint32_t>& atoms) const override;
  bool GetAtomCoords(std::vector<float>& out, const std::vector<uint32_t>& atoms) const override;
  bool GetAtomCoords(std::vector<QZPlatform::QZHalfFloat>& out,
                     const std::vector<uint32_t>& atoms) const override;
  bool GetCoords(std::vector<double>& out) const override;
  bool GetCoords(std::vector<float>& out) const override;
  bool GetCoords(std::vector<QZPlatform::QZHalfFloat>& out) const override;
  uint32_t GetCoordType() const override;
  uint32_t NumConfs() const override;

 private:
  template <typename Out>
  bool Conf(Out* out, uint32_t confIdx) const;
  template <typename Out>
  bool AtomCoords(std::vector<Out>& out, const std::vector<uint32_t>& atoms) const;
  template <typename Out>
  bool Coords(std::vector<Out>& out) const;

  const QZMolBase& mol_;
  const T* values_ = nullptr;
  uint32_t count_ = 0;
};

// A bond's rotor: the moving atoms turn about the axis through the first and second atom.
struct QZBRotorEntry {
  uint32_t first = ~0u;
  uint32_t second = ~0u;
  std::vector<uint32_t> moving;
};

// The text "__rotorTag__".
const char* QZBGetRotorTagName();
bool QZBHasRotorCartData(const QZMolBase& mol);
// The coordinate type of the active conformer, else of the first; 0 without conformers.
uint32_t QZBGetFirstConfCoordType(const QZMCMolBase& mol);
// Appends an entry per bond with a "__rotorTag__" datum, in GetBonds order; the list's length.
uint32_t QZBCollectRotors(std::vector<QZBRotorEntry>& rotors, const QZMolBase& mol);
// Turns the moving atoms in coords (3 doubles per atom index, atomCount atoms) by angle radians,
// right-handed about the direction from the first atom to the second. False, nothing moved, when
// an atom index of the rotor is at or past atomCount; true (nothing moved) for an angle of 0 or
// NaN and for coinciding axis atoms.
bool QZBRotateRotor(const QZBRotorEntry& rotor, double* coords, uint32_t atomCount, double angle);
// Removes "QZConfTorsion" from every conformer, "QZMCMolRotorCart" from the molecule and
// "__rotorTag__" from every bond; always true.
bool QZBStripTorsionData(QZMCMolBase& mol);

}  // namespace QZChem

#endif
