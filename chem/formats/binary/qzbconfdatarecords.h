// The per-conformer data records of a multi-conformer molecule's group: each names its conformer by
// position and then carries what the molecule record of the same data carries (SD, PDB and CIF
// block data, groups, group data, reaction data), or the conformer's generic-data body.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBCONFDATARECORDS_H
#define QZ_CHEM_FORMATS_BINARY_QZBCONFDATARECORDS_H

#include <cstdint>  // for uint64_t

#include "chem/formats/binary/qzbkeyvaluerecords.h"  // for QZChem::QZMolSDData, QZMolPDBData
#include "chem/formats/binary/qzbmcmolrecords.h"     // for QZChem::QZMCMolChildReadFxn
#include "chem/formats/binary/qzbmolrecords.h"       // for QZChem::QZMolQZGroupBase
#include "chem/formats/binary/qzbrxnrecord.h"        // for QZChem::QZMolRxnComponent
#include "chem/model/qzmcmolbase.h"                  // for QZChem::QZMCMolBase

namespace QZChem {

// What follows the position: the payload of the molecule record MolRecord writes for the
// conformer; void stands for the conformer's generic-data body (read with the caller's handler).
struct QZConfSDDataBody {
  static constexpr const char* Name = "QZConfSDData";
  using MolRecord = QZMolSDData;
};
struct QZConfPDBDataBody {
  static constexpr const char* Name = "QZConfPDBData";
  using MolRecord = QZMolPDBData;
};
struct QZConfCIFBlockBody {
  static constexpr const char* Name = "QZConfCIFBlock";
  using MolRecord = QZMolCIFBlock;
};
struct QZConfPODBody {
  static constexpr const char* Name = "QZConfPOD";
  using MolRecord = void;
};
struct QZConfGroupBody {
  static constexpr const char* Name = "QZGroup";
  using MolRecord = QZMolQZGroupBase;
};
struct QZConfGroupPODBody {
  static constexpr const char* Name = "QZGroupPOD";
  using MolRecord = QZMolQZGroupPOD;
};
struct QZConfRxnComponentBody {
  static constexpr const char* Name = "QZMolRxnComponent";
  using MolRecord = QZMolRxnComponent;
};

// The position is the conformer's in conformer order when written and its index when read (the
// conformer records before these number the conformers from 0). Read: Success for an empty
// payload, IncorrectSize for a short one or an unreadable position, NoParentClass when no
// conformer has that index, else the body's result. Write: one record per conformer whose body is
// not empty; false when one could not be written.
template <class Body>
struct QZMCMolConfDataRecord {
  static constexpr const char* Name = Body::Name;
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMCMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMCMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};

using QZMCMolConfSDDataReadFxn = QZMCMolChildReadFxn<QZMCMolConfDataRecord<QZConfSDDataBody>>;
using QZMCMolConfSDDataWriteFxn = QZMCMolChildWriteFxn<QZMCMolConfDataRecord<QZConfSDDataBody>>;
using QZMCMolConfPDBDataReadFxn = QZMCMolChildReadFxn<QZMCMolConfDataRecord<QZConfPDBDataBody>>;
using QZMCMolConfPDBDataWriteFxn = QZMCMolChildWriteFxn<QZMCMolConfDataRecord<QZConfPDBDataBody>>;
using QZMCMolConfCIFBlockReadFxn = QZMCMolChildReadFxn<QZMCMolConfDataRecord<QZConfCIFBlockBody>>;
using QZMCMolConfCIFBlockWriteFxn =
    QZMCMolChildWriteFxn<QZMCMolConfDataRecord<QZConfCIFBlockBody>>;
using QZMCMolConfPODReadFxn = QZMCMolChildReadFxn<QZMCMolConfDataRecord<QZConfPODBody>>;
using QZMCMolConfPODWriteFxn = QZMCMolChildWriteFxn<QZMCMolConfDataRecord<QZConfPODBody>>;
using QZMCMolQZGroupBaseReadFxn = QZMCMolChildReadFxn<QZMCMolConfDataRecord<QZConfGroupBody>>;
using QZMCMolQZGroupBaseWriteFxn = QZMCMolChildWriteFxn<QZMCMolConfDataRecord<QZConfGroupBody>>;
using QZMCMolQZGroupPODReadFxn = QZMCMolChildReadFxn<QZMCMolConfDataRecord<QZConfGroupPODBody>>;
using QZMCMolQZGroupPODWriteFxn =
    QZMCMolChildWriteFxn<QZMCMolConfDataRecord<QZConfGroupPODBody>>;
using QZMCMolRxnComponentReadFxn =
    QZMCMolChildReadFxn<QZMCMolConfDataRecord<QZConfRxnComponentBody>>;
using QZMCMolRxnComponentWriteFxn =
    QZMCMolChildWriteFxn<QZMCMolConfDataRecord<QZConfRxnComponentBody>>;

}  // namespace QZChem

#endif
