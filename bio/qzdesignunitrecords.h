// The QZB records of a design unit: the group "QZDesignUnit" (the unit's generic data as a "QZBase"
// record, then its "QZDesignUnitData_v1" payload, then the records kept from an earlier read that
// no reader knew), the payload record itself, the record "QZBaseQZDesignUnit" of a design unit
// held as generic data, and the default initialiser that gives every handler these and the
// "Receptor" record.
#ifndef QZ_BIO_QZDESIGNUNITRECORDS_H
#define QZ_BIO_QZDESIGNUNITRECORDS_H

#include <cstdint>  // for uint64_t
#include <string>   // for std::string

#include "bio/qzdesignunit.h"                       // for QZBio::QZDesignUnit
#include "chem/formats/binary/qzbfxn.h"             // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/formats/binary/qzbgroupfxn.h"        // for QZSystem::QZGroupReadFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreturn.h"          // for QZSystem::QZBReturn
#include "foundation/qzstream.h"                    // for QZPlatform::qzistream, qzostream

namespace QZBio {

// Writes the payload record, or nothing (false) when a value, a component molecule or the
// receptor could not be written.
class QZDesignUnitWriteFxn : public QZSystem::QZWriteFxn<QZDesignUnit> {
 public:
  const char* TagName() const override { return "QZDesignUnitData_v1"; }
  QZDesignUnitWriteFxn* Clone() const override { return new QZDesignUnitWriteFxn; }
  bool Write(QZPlatform::qzostream& stream, const QZDesignUnit& unit,
             QZSystem::QZBinaryIOHandler& handler) const override;
};

// Adds the payload to the unit it is given (qzdesignunitpayload.h); CheckFailed also for a short
// record.
class QZDesignUnitReadFxn : public QZSystem::QZReadFxn<QZDesignUnit> {
 public:
  const char* TagName() const override { return "QZDesignUnitData_v1"; }
  QZDesignUnitReadFxn* Clone() const override { return new QZDesignUnitReadFxn; }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZDesignUnit& unit, uint64_t length,
                           QZSystem::QZBinaryIOHandler& handler) const override;
};

// Reads the nested records of a "QZDesignUnit" group until its bytes are used. IncorrectSize for
// a short group; otherwise the first nested result that is not Success, so that a unit of which a
// part could not be read never passes for a whole one.
class QZDesignUnitReadOuterFxn : public QZSystem::QZGroupReadFxn<QZDesignUnit, QZDesignUnit> {
 public:
  QZDesignUnitReadOuterFxn() : QZGroupReadFxn("QZDesignUnit") {}
  QZDesignUnitReadOuterFxn* Clone() const override { return new QZDesignUnitReadOuterFxn; }
};

// One record into a design unit through the first reader of its name for design units; a record
// without one is kept in the unit's generic data and written back with it.
QZSystem::QZBReturn QZBReadDesignUnitRecord(QZPlatform::qzistream& stream, QZDesignUnit& unit,
                                            QZSystem::QZBinaryIOHandler& handler);

// Registers the design-unit and receptor readers, the "QZDesignUnit" group writer and the
// receptor writer, then the generic-data record "QZBaseQZDesignUnit"; true. Every handler runs it
// when it is made.
bool QZRegisterDesignUnitBinaryFunctions(QZSystem::QZBinaryIOHandler& handler);
// The data writer and reader of design units held as generic data, under name.
bool QZBRegisterBaseDataFunctions(QZSystem::QZBinaryIOHandler& handler, const char* name);

// The unit as a "QZDesignUnit" group record; false, writing nothing, when it could not be written.
bool QZWriteDesignUnitRecord(QZPlatform::qzostream& out, const QZDesignUnit& unit);
// The bytes of QZWriteDesignUnitRecord; an empty string, with the warning "Unable to write DU: %s
// to string" naming the unit's title, when it could not be written.
std::string QZDesignUnitToString(const QZDesignUnit& unit);

}  // namespace QZBio

#endif
