// The screen records: "QZSubSearchScreen", a screen on its own, and "QZPrimarySubSearchScreen",
// the one screen a single-conformer molecule may carry as generic data of that name. Both hold a
// screen body, numbers big-endian: type id (4 bytes), table version (2), bit count (4), bit data.
//
// Where other tables store the type's version code (144 for every type), the body stores this
// build's table version of the type (QZSubSearchScreenCreatorRegistry::FindTableVersion): a
// screen whose bits were given their meanings by other tables then fails the version check instead
// of being read as if they were ours, and a program with those tables refuses ours the same way.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBSCREENRECORDS_H
#define QZ_CHEM_FORMATS_BINARY_QZBSCREENRECORDS_H

#include <cstdint>  // for uint32_t, uint64_t

#include "chem/formats/binary/qzbfxn.h"                // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/formats/binary/qzbmolrecords.h"         // for QZChem::QZMolChildReadFxn
#include "chem/model/qzmolbase.h"                      // for QZChem::QZMolBase
#include "chem/search/screenbase/qzsubsearchscreen.h"  // for QZChem::QZSubSearchScreen

namespace QZChem {

// The body of a screen that has a type this build's registry knows; nothing (true) for a screen
// without a type or of another type, which no reader could give a type back.
bool QZWriteScreenBody(QZPlatform::qzostream& stream, const QZSubSearchScreen& screen,
                       const char* recordName);
// An empty payload leaves the screen as it is. IncorrectSize for a payload that ends early;
// CheckFailed, after the registry's warning, for a type it does not know or a table version not
// this build's, and for a bit count other than the type's. The screen changes only on Success.
QZSystem::QZBReturn QZReadScreenBody(QZPlatform::qzistream& stream, QZSubSearchScreen& screen,
                                     uint64_t length);

class QZSubSearchScreenReadFxn final : public QZSystem::QZReadFxn<QZSubSearchScreen> {
 public:
  const char* TagName() const override { return "QZSubSearchScreen"; }
  QZSubSearchScreenReadFxn* Clone() const override { return new QZSubSearchScreenReadFxn; }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZSubSearchScreen& screen,
                           uint64_t length, QZSystem::QZBinaryIOHandler& handler) const override;
};

class QZSubSearchScreenWriteFxn final : public QZSystem::QZWriteFxn<QZSubSearchScreen> {
 public:
  const char* TagName() const override { return "QZSubSearchScreen"; }
  QZSubSearchScreenWriteFxn* Clone() const override { return new QZSubSearchScreenWriteFxn; }
  bool Write(QZPlatform::qzostream& stream, const QZSubSearchScreen& screen,
             QZSystem::QZBinaryIOHandler& handler) const override;
};

// The tag "QZPrimarySubSearchScreen", interned once.
uint32_t QZPrimaryScreenTag();
// The screen written for an entry of another type: no type, no bits.
const QZPrimarySubSearchScreen& QZDefaultPrimaryScreen();
// The object's entry under tag becomes screen (after the generic-data type check, which fails
// for an entry of another type), or a new entry holds it.
bool QZSetPrimaryScreenData(QZSystem::QZBase& object, uint32_t tag,
                            const QZPrimarySubSearchScreen& screen);

// Written for a molecule with atoms that is not multi-conformer and has an entry under the tag.
// Read: CheckFailed when the molecule has a primary screen already. A screen the registry refuses
// (another build's tables, an unknown type) is dropped after its warning and the molecule read
// goes on: it is derived from the molecule and can be filled again, while failing the record
// would lose the molecule itself.
struct QZPrimarySubSearchScreenRecord {
  static constexpr const char* Name = "QZPrimarySubSearchScreen";
  static QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                                  QZSystem::QZBinaryIOHandler& handler);
  static bool Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                    QZSystem::QZBinaryIOHandler& handler);
};
using QZPrimarySubSearchScreenReadFxn = QZMolChildReadFxn<QZPrimarySubSearchScreenRecord>;
using QZPrimarySubSearchScreenWriteFxn = QZMolChildWriteFxn<QZPrimarySubSearchScreenRecord>;

}  // namespace QZChem

#endif
