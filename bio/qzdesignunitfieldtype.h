// The data-flow field type of design units, "Chem.DesignUnit:Record": a design unit is stored as
// the binary form of a record that carries the unit's serialised bytes as the blob "PrimaryData"
// and readable summary fields (title, component titles, receptor facts).
#ifndef QZ_BIO_QZDESIGNUNITFIELDTYPE_H
#define QZ_BIO_QZDESIGNUNITFIELDTYPE_H

#include <string>  // for std::string

#include "bio/qzdesignunit.h"            // for QZBio::QZDesignUnit
#include "dataflow/qzrecord.h"           // for QZDataFlow::QZRecord
#include "dataflow/qzrecordfieldtype.h"  // for QZDataFlow::QZRecordFieldTypeBase

namespace QZDataFlow {

// Reading a unit back from its stored form is the payload reader's work: decode the record and
// read "PrimaryData" as a QZB stream.
template <>
class QZFieldType<QZBio::QZDesignUnit> : public QZRecordFieldTypeBase<QZBio::QZDesignUnit> {
 public:
  // The record always has "PrimaryData" (empty when the unit could not be serialised) and the
  // summary fields.
  QZBytes ValueToBytes(const void* value) const override;
  std::string TypeName() const override { return "Chem.DesignUnit:Record"; }
  bool IsCached() const override { return false; }
  bool IsPrimitive() const override { return false; }
};

}  // namespace QZDataFlow

namespace QZBio {

// The version text of the stored form, "1.1".
const std::string& QZDesignUnitRecordVersion();

// Adds to record, in this order: "type_meta_version", "title", one string field per individual or
// user-defined component (its tag, the molecule's title), one "list:" + tag field per list
// component (the titles with commas and backslashes escaped, joined by ","), and for a valid
// receptor "Receptor", "ReceptorPred", "CustomConstraints" and "ProteinConstraints" (the counts
// "(enabled/all)", when there is something to count) and the contour levels above 0. A field of
// the same name and another type is replaced.
void QZDesignUnitToRecordFields(QZDataFlow::QZRecord& record, const QZDesignUnit& unit);

}  // namespace QZBio

#endif
