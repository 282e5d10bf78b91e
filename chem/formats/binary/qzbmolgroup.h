// The "QZMolBase" group record of a single-conformer molecule: its reader, which reads the child
// records one after the other into the molecule, and the group writer built from the child writers
// in the order their records appear inside the group.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBMOLGROUP_H
#define QZ_CHEM_FORMATS_BINARY_QZBMOLGROUP_H

#include <cstdint>  // for uint64_t
#include <memory>   // for std::unique_ptr

#include "chem/formats/binary/qzbfxn.h"       // for QZSystem::QZReadFxn
#include "chem/formats/binary/qzbgroupfxn.h"  // for QZSystem::QZCollectWriteFxn
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase

namespace QZChem {

// Makes the molecule 3D before its first child (a "QZMolDimension" child corrects that), then
// reads children until the payload ends or one fails: IncorrectSize for a short payload, else the
// first child result that is not Success, with what the children before it set kept.
class QZMolBaseReadFxn final : public QZSystem::QZReadFxn<QZMolBase> {
 public:
  const char* TagName() const override { return "QZMolBase"; }
  QZMolBaseReadFxn* Clone() const override { return new QZMolBaseReadFxn; }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                           QZSystem::QZBinaryIOHandler& handler) const override;
};

// The molecule group writer; the integer type arrays of atoms and bonds join it only when asked.
std::unique_ptr<QZSystem::QZCollectWriteFxn<QZMolBase>> QZBMakeMolWriter(bool atomIntTypes,
                                                                         bool bondIntTypes);

}  // namespace QZChem

#endif
