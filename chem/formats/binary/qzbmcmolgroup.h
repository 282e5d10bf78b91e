// The group record of a multi-conformer molecule, plain ("QZMCMolBase") or compressed whole
// ("zQZMCMolBase" gzip, "zstdQZMCMolBase" zstd): its reader, the reader of the nested "QZMolBase"
// group into a multi-conformer molecule, and the group writer with its children in record order.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBMCMOLGROUP_H
#define QZ_CHEM_FORMATS_BINARY_QZBMCMOLGROUP_H

#include <cstdint>  // for uint64_t
#include <memory>   // for std::unique_ptr

#include "chem/formats/binary/qzbfxn.h"       // for QZSystem::QZReadFxn
#include "chem/formats/binary/qzbgroupfxn.h"  // for QZSystem::QZCollectWriteFxn
#include "chem/model/qzmcmolbase.h"           // for QZChem::QZMCMolBase

namespace QZChem {

inline constexpr const char* QZMCMolRecordName = "QZMCMolBase";
inline constexpr const char* QZMCMolGzipRecordName = "zQZMCMolBase";
inline constexpr const char* QZMCMolZstdRecordName = "zstdQZMCMolBase";

// True for the three names of the group record.
bool QZBIsMCMolRecordName(const char* name);

// One class for the three names: the name it is made with says how the payload is stored, and any
// other name reads no children (Success). The children are read one after the other into the
// molecule until the payload ends or one fails, whose result is returned. IncorrectSize for a short
// payload (with the warning "Missing data for QZMCMolBase record, %lu bytes read, expected %lu
// bytes"); CorruptHeader for a compressed payload that is not one whole gzip member (zstd frame),
// unpacks to nothing, or to more than QZBMaxUncompressedLength bytes.
class QZMCMolBaseReadFxn final : public QZSystem::QZReadFxn<QZMCMolBase> {
 public:
  // name is a text that outlives the function (a literal): it is not copied.
  explicit QZMCMolBaseReadFxn(const char* name) : name_(name) {}

  const char* TagName() const override { return name_; }
  QZMCMolBaseReadFxn* Clone() const override { return new QZMCMolBaseReadFxn(*this); }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMCMolBase& mol, uint64_t length,
                           QZSystem::QZBinaryIOHandler& handler) const override;

 private:
  const char* name_;
};

// "QZMolBase" read into a multi-conformer molecule: each child through the single-molecule
// readers, with the multi-conformer molecule as their molecule. A child that leaves the molecule
// without conformers gets it one empty conformer and ends the read with CorruptHeader.
class QZMCMolBaseGroupReadFxn final : public QZSystem::QZReadFxn<QZMCMolBase> {
 public:
  const char* TagName() const override { return "QZMolBase"; }
  QZMCMolBaseGroupReadFxn* Clone() const override { return new QZMCMolBaseGroupReadFxn; }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMCMolBase& mol, uint64_t length,
                           QZSystem::QZBinaryIOHandler& handler) const override;
};

// The group writer: the molecule without its conformers as a nested "QZMolBase" (through the first
// writer registered for QZMolBase), the first conformer record that applies, the per-conformer
// data, the style list, the per-conformer groups and reaction data, and the records kept from
// reading. zstd wins over gzip; the float compressed torsion record joins only when asked.
std::unique_ptr<QZSystem::QZCollectWriteFxn<QZMCMolBase>> QZBMakeMCMolWriter(
    bool gzip, bool zstd, bool compressedTorsions);

}  // namespace QZChem

#endif
