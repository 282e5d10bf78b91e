// The reference data of torsion-coded conformers: the tag ids, the one "QZMCMolRotorCart" set of
// reference conformers wrapped in a converter of its precision, that set in the conformers'
// precision for a write, and a bond's rotor entry.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBROTORREFERENCE_H
#define QZ_CHEM_FORMATS_BINARY_QZBROTORREFERENCE_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr

#include "chem/formats/binary/qzbconverter.h"  // for QZChem::QZBaseDataConvertorBase, QZBRotorEntry
#include "chem/model/qzbondbase.h"             // for QZChem::QZBondBase
#include "chem/model/qzmcmolbase.h"            // for QZChem::QZMCMolBase
#include "chem/model/qzmolbase.h"              // for QZChem::QZMolBase
#include "foundation/qzbasedata.h"             // for QZSystem::QZBaseData

namespace QZChem {

uint32_t QZBGetConfTorsionTag();
uint32_t QZBGetRotorCartTag();
// QZBGetRotorTag is declared with the rotor record (qzbrotorrecord.h).

class QZBConverterHolder {
 public:
  // Keeps converter, destroying the one held before unless it is the same.
  void SetConverter(QZBaseDataConvertorBase* converter);
  void Reset() { converter_.reset(); }
  // A converter is held and valid.
  bool IsSet() const { return converter_ && converter_->IsValid(); }
  const QZBaseDataConvertorBase* Converter() const { return converter_.get(); }
  // The datum the reference conformers were found in (it stays the molecule's); may be set when
  // no usable converter was made.
  const QZSystem::QZBaseData* Reference() const { return reference_; }
  void SetReference(const QZSystem::QZBaseData* reference) { reference_ = reference; }

 private:
  std::unique_ptr<QZBaseDataConvertorBase> converter_;
  const QZSystem::QZBaseData* reference_ = nullptr;
};

// The molecule's single "QZMCMolRotorCart" array (float, double or half float) in a converter;
// every problem is a warning and leaves the holder without a converter. The holder must not
// outlive a change of the molecule's data.
QZBConverterHolder QZBMakeRotorOffsetReference(const QZMolBase& mol);
// For the time of a write: the molecule's usable reference conformers converted to the precision
// of its conformers (double for double and long double, half float for half float, else float),
// so that the record carries the reference in the precision it rebuilds; the original datum comes
// back afterwards. Nothing changes when there is no usable reference or it has that precision.
class QZBRotorReferenceForWrite {
 public:
  explicit QZBRotorReferenceForWrite(QZMCMolBase& mol);
  QZBRotorReferenceForWrite(const QZBRotorReferenceForWrite&) = delete;
  QZBRotorReferenceForWrite& operator=(const QZBRotorReferenceForWrite&) = delete;
  ~QZBRotorReferenceForWrite();

 private:
  QZMCMolBase& mol_;
  std::unique_ptr<QZSystem::QZBaseData> original_;
};

// The bond's rotor: the pair of its "__rotorTag__" datum and the atoms beyond the second atom. A
// pair naming an atom the molecule lacks leaves that index all ones (callers refuse the entry).
QZBRotorEntry QZBMakeRotorEntry(const QZMolBase& mol, const QZBondBase& bond);

}  // namespace QZChem

#endif
